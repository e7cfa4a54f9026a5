#include "ui/save_guard.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/i18n.h"
#include "ui/draw.h"
#include "ui/theme.h"
#include "ui/widgets.h"

namespace ui {
namespace {

// The system's words as one piece: a line may break at their spaces but not
// after a slash ("Input/output error").
std::string heldWhole(std::string text) {
    for (std::size_t at = text.find('/'); at != std::string::npos; at = text.find('/', at + 1))
        text.insert(at + 1, "\u2060");
    return text;
}

// Why, in the player's language; a reason without words of its own says
// that the system refused and then what the system said.
std::string reasonText(int err) {
    switch (err) {
    case ENOSPC:
    case EDQUOT: return i18n::tr("app.saveReasonFull");
    case EACCES:
    case EPERM:
    case EROFS: return i18n::tr("app.saveReasonDenied");
    case ENOENT:
    case ENOTDIR: return i18n::tr("app.saveReasonNoFolder");
    case EFBIG: return i18n::tr("app.saveReasonTooLarge");
    default: return i18n::tr("app.saveReasonOther", {{"error", heldWhole(std::strerror(err))}});
    }
}

// One line per kind of thing that is unsaved.
std::string lostLines(const store::SaveHealth& h) {
    std::string lines;
    const auto add = [&lines](const char* key) { lines += (lines.empty() ? "• " : "\n• ") + i18n::tr(key); };
    if (h.progress) add("app.unsavedProgress");
    if (h.run) add("app.unsavedRun");
    if (h.settings) add("app.unsavedSettings");
    return lines;
}

constexpr double kMarkInset = 8;
constexpr double kMarkTextSize = 12;

TextStyle markStyle(double s) {
    return TextStyle{.size = kMarkTextSize * s, .bold = true, .color = theme::kLossPlateText};
}

} // namespace

void SaveGuard::update(Ctx& ctx) {
    if (ctx.quitAsked) answerQuit(ctx);
    if (!unreadableTold_ && dialog_ == Dialog::None) {
        unreadableTold_ = true;
        if (!store::unreadableFiles().empty()) {
            dialog_ = Dialog::Unreadable;
            // A key or click of the moment (the player hurrying past the
            // start) must not close it unread.
            ctx.holdInput(kArrivalHold, Ctx::HoldFor::Overlay);
        }
    }
    const store::SaveHealth health = store::saveHealth();
    if (dialog_ == Dialog::None && health.failing() && health.streak != toldStreak_) {
        open(Dialog::Notice);
        // The notice comes by itself, mostly under a click just made: that
        // click's follow-up must not dismiss it unread, not even when the
        // click also opened another screen beneath.
        ctx.holdInput(kArrivalHold, Ctx::HoldFor::Overlay);
    }
    if (health.failing()) drawMark(ctx);
    if (dialog_ != Dialog::None) drawDialog(ctx);
}

// Nothing unsaved, or saved now: the program ends. Otherwise the player
// chooses; the notice, if open, gives way to the question.
void SaveGuard::answerQuit(Ctx& ctx) {
    if (!store::saveHealth().failing() || store::retryUnsaved()) {
        ctx.quit = true;
        return;
    }
    open(Dialog::QuitQuestion);
}

void SaveGuard::open(Dialog dialog) {
    dialog_ = dialog;
    told_ = store::saveHealth();
    toldStreak_ = told_.streak;
    // On standard error too, for a player who started the game from a
    // terminal (and whoever reads its log).
    std::fprintf(stderr, "%s\n%s\n", title().c_str(), message().c_str());
    std::fflush(stderr);
}

void SaveGuard::reset() {
    dialog_ = Dialog::None;
    told_ = {};
    toldStreak_ = 0;
    unreadableTold_ = false;
}

std::string SaveGuard::title() const {
    switch (dialog_) {
    case Dialog::QuitQuestion: return i18n::tr("app.quitUnsavedTitle");
    case Dialog::Unreadable: return i18n::tr("app.saveUnreadableTitle");
    default: return i18n::tr("app.saveFailedTitle");
    }
}

std::string SaveGuard::message() const {
    if (dialog_ == Dialog::Unreadable) return unreadableSavesText(store::unreadableFiles());
    const store::SaveHealth& h = told_;
    const std::string reason = reasonText(h.error);
    const std::string file = i18n::leftToRight(h.path);
    if (dialog_ == Dialog::QuitQuestion)
        return i18n::tr("app.quitUnsaved", {{"file", file}, {"reason", reason}, {"lost", lostLines(h)}});
    // Free space and folder rights do not help against a size limit: that
    // notice has advice of its own.
    if (h.error == EFBIG) return i18n::tr("app.saveFailedTooLarge", {{"file", file}});
    return i18n::tr("app.saveFailed", {{"file", file}, {"reason", reason}});
}

DialogRects SaveGuard::dialogRects(const Ctx& ctx) const {
    if (dialog_ == Dialog::None) return {};
    return messageDialogRects(ctx, title(), message(), dialog_ == Dialog::QuitQuestion);
}

// Bottom left: the corner the screens keep emptiest.
Rect SaveGuard::markRect(const Ctx& ctx) const {
    if (!store::saveHealth().failing()) return {};
    const double s = ctx.uiScale;
    double tw = 0, th = 0;
    measureText(ctx.cr, i18n::tr("app.saveFailedMark"), markStyle(s), &tw, &th);
    const double h = th + 8 * s;
    const double w = tw + h + 14 * s;
    return {kMarkInset * s, ctx.height - kMarkInset * s - h, w, h};
}

void SaveGuard::drawMark(Ctx& ctx) const {
    cairo_t* cr = ctx.cr;
    const double s = ctx.uiScale;
    const Rect r = markRect(ctx);
    SavedState keep(cr);
    fillRoundedRect(cr, r, r.h / 2, theme::kPlateDark, 0.92);
    strokeRoundedRect(cr, r, r.h / 2, 1.5 * s, theme::kDangerRed, 0.95);
    // A warning sign: a triangle with an exclamation mark.
    const double cx = r.x + r.h / 2 + 3 * s, cy = r.y + r.h / 2, a = 0.36 * r.h;
    cairo_move_to(cr, cx, cy - a);
    cairo_line_to(cr, cx + a, cy + 0.8 * a);
    cairo_line_to(cr, cx - a, cy + 0.8 * a);
    cairo_close_path(cr);
    setColor(cr, theme::kPlateRed);
    cairo_fill(cr);
    fillRect(cr, {cx - 0.7 * s, cy - 0.45 * a, 1.4 * s, 0.7 * a}, theme::kPlateDark);
    fillRect(cr, {cx - 0.7 * s, cy + 0.4 * a, 1.4 * s, 1.4 * s}, theme::kPlateDark);
    drawText(cr, r.x + r.h + 6 * s, r.y + 4 * s, i18n::tr("app.saveFailedMark"), markStyle(s));
}

void SaveGuard::drawDialog(Ctx& ctx) {
    const bool question = dialog_ == Dialog::QuitQuestion;
    ctx.beginOverlayModal();
    // Quitting anyway loses what was played: it takes a click on its own
    // button, and the keys stay.
    const DialogAnswer answer =
        messageDialog(ctx, title(), message(), i18n::tr(question ? "app.quitUnsavedQuit" : "common.ok"),
                      question ? i18n::tr("app.quitUnsavedStay") : std::string(),
                      question ? DialogDefault::Cancel : DialogDefault::Confirm);
    if (answer != DialogAnswer::Open) dialog_ = Dialog::None;
    if (question && answer == DialogAnswer::Confirmed) ctx.quit = true;
    ctx.endOverlayModal(dialog_ != Dialog::None);
}

std::string unreadableSavesText(const std::vector<std::string>& files) {
    std::string list;
    for (const std::string& file : files) list += (list.empty() ? "" : "\n") + i18n::leftToRight(file);
    return i18n::tr("app.saveUnreadable", {{"files", list}});
}

SaveGuard& saveGuard() {
    static SaveGuard guard;
    return guard;
}

void updateSaveGuard(Ctx& ctx) { saveGuard().update(ctx); }

} // namespace ui
