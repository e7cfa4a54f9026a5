// The refused second copy's own window: the game's dialog with its one OK,
// answered by OK (a click, or a tap with no motion before it), Return,
// keypad Enter and Escape, and by nothing else.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/language.h"
#include "tests/support/screen_harness.h"
#include "tests/support/shown_texts.h"
#include "ui/message_window.h"
#include "ui/widgets.h"

namespace {

// Measures the window on a throwaway 1×1 surface, because `messageWindowSize` needs a cairo
// context before any window exists; the context is destroyed before the surface it draws on.
ui::Size windowSizeFor(const ui::Message& m) {
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    const ui::Size size = ui::messageWindowSize(cr, m);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return size;
}

// Each case gets a fresh harness sized by `windowSizeFor`, so an answer or a pressed key from one
// case cannot carry into the next.
TEST(MessageWindow, OkAndTheKeysAnswerItAndNothingElseDoes) {
    using Act = std::function<void(harness::ScreenHarness&, const ui::DialogRects&)>;
    const auto centre = [](const ui::Rect& r) { return std::make_pair(r.x + r.w / 2, r.y + r.h / 2); };
    struct Case {
        const char* what;
        Act act;
        bool answers;
    };
    const Case cases[] = {
        {"Return", [](auto& h, auto&) { h.key(SDLK_RETURN).frame(); }, true},
        {"keypad Enter", [](auto& h, auto&) { h.key(SDLK_KP_ENTER).frame(); }, true},
        {"Escape", [](auto& h, auto&) { h.key(SDLK_ESCAPE).frame(); }, true},
        {"a click on OK",
         [&](auto& h, auto& d) {
             // The pointer moves onto OK and a frame runs before the click, so this click follows
             // motion, unlike the tap case below.
             const auto [x, y] = centre(d.confirm);
             h.moveTo(x, y).frame();
             h.click(x, y);
         },
         true},
        {"a tap on OK", [&](auto& h, auto& d) { h.tap(centre(d.confirm).first, centre(d.confirm).second); }, true},
        {"a click on the text",
         [&](auto& h, auto& d) { h.click(d.panel.x + d.panel.w / 2, d.panel.y + d.panel.h / 2); }, false},
        {"a click beside the dialog", [](auto& h, auto&) { h.click(4, 4); }, false},
        {"another key", [](auto& h, auto&) { h.key(SDLK_SPACE).frame(); }, false},
    };
    const ui::Message m = ui::alreadyRunningMessage();
    const ui::Size size = windowSizeFor(m);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A UI scale of 1.0 keeps the rects from `messageDialogRects` in the same pixels the
        // frames draw at.
        harness::ScreenHarness h(nullptr, size.w, size.h);
        h.setUiScale(1.0);
        harness::ShownTexts texts;
        bool answered = false;
        // The `|| answered` keeps a true answer from an earlier frame, so a later frame that
        // returns false cannot hide it.
        h.setBody([&](ui::Ctx& ctx) { answered = ui::messageWindowFrame(ctx, m) || answered; });
        // One frame with no input shows the dialog, which must not answer on its own.
        h.frame();
        ASSERT_FALSE(answered);
        EXPECT_TRUE(texts.has(m.title));
        EXPECT_TRUE(texts.has(m.text));
        EXPECT_TRUE(texts.has(m.ok));
        // The rects come from the harness's own context after that frame, so OK's centre and the
        // panel's centre are where the dialog was drawn.
        c.act(h, ui::messageDialogRects(h.ctx(), m.title, m.text, false));
        EXPECT_EQ(answered, c.answers);
    }
}

// The window is as large as its dialog needs: the panel stands whole inside
// it with the dialog's margin all round, however long the language's words.
TEST(MessageWindow, TheDialogStandsWholeInItsWindow) {
    for (const char* lang : {"en", "de", "ar", "th", "ja", "bn"}) {
        SCOPED_TRACE(lang);
        harness::Language language(lang);
        const ui::Message m = ui::alreadyRunningMessage();
        const ui::Size size = windowSizeFor(m);
        harness::ScreenHarness h(nullptr, size.w, size.h);
        h.setUiScale(1.0);
        const ui::DialogRects d = ui::messageDialogRects(h.ctx(), m.title, m.text, false);
        // Each edge is checked against `kDialogMargin` to within one pixel.
        EXPECT_NEAR(d.panel.x, ui::kDialogMargin, 1);
        EXPECT_NEAR(d.panel.y, ui::kDialogMargin, 1);
        EXPECT_NEAR(size.w - d.panel.x - d.panel.w, ui::kDialogMargin, 1);
        EXPECT_NEAR(size.h - d.panel.y - d.panel.h, ui::kDialogMargin, 1);
    }
}

} // namespace
