#pragma once
// The game's own layer over every screen, about what is kept on disk. The
// first failed save of a failing streak opens a notice over the screen:
// which file, why, what to do, and that the game keeps trying. While
// anything is unsaved a mark stays in the window's corner; it goes by itself
// with the first save that leaves nothing unsaved. A quit asked while
// something is unsaved tries once more to save, and when that fails too,
// asks whether to stay or to quit anyway; staying is what Return and
// Escape answer.
//
// It also tells of the save files that were there at start-up but could
// not be read (store::unreadableFiles): their notice opens over the first
// frame, whatever screen that shows, and stands until OK or a key answers it.
//
// The screen stack does not know of it: whoever runs the real game lays it
// over the screens with Game::setOverlay(&updateSaveGuard).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/storage.h"
#include "ui/rect.h"

namespace ui {

struct Ctx;
struct DialogRects;

class SaveGuard {
public:
    enum class Dialog : std::uint8_t { None, Notice, QuitQuestion, Unreadable };

    // After the top screen's update, over what it drew: answers the frame's
    // quit asked, then draws the mark and the open dialog.
    void update(Ctx& ctx);

    Dialog dialog() const { return dialog_; }
    // Where the open dialog lies in this window: confirm is a notice's OK
    // or the question's "Quit anyway", cancel the question's "Stay".
    DialogRects dialogRects(const Ctx& ctx) const;
    // Where the mark lies; empty while nothing is unsaved.
    Rect markRect(const Ctx& ctx) const;
    // Closes the dialog and forgets which streak and which unreadable files
    // were told, for tools and tests that play the screens again from fresh
    // stores.
    void reset();

private:
    void answerQuit(Ctx& ctx);
    void open(Dialog dialog);
    void drawMark(Ctx& ctx) const;
    void drawDialog(Ctx& ctx);
    std::string title() const;
    std::string message() const;

    Dialog dialog_ = Dialog::None;
    // What the open dialog tells: the store's word when it opened.
    store::SaveHealth told_;
    // The failing streak the player was last told of: one notice each.
    std::uint64_t toldStreak_ = 0;
    // The unreadable files have been looked for (once: they are the
    // start-up's) and told of, if there were any.
    bool unreadableTold_ = false;
};

// What the notice of unreadable save files says, the files named one a line.
std::string unreadableSavesText(const std::vector<std::string>& files);

// The one guard of the process.
SaveGuard& saveGuard();
// Its update, as the screen stack's overlay.
void updateSaveGuard(Ctx& ctx);

} // namespace ui
