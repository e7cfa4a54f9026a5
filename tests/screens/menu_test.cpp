// The main menu: which buttons it offers with and without a saved game,
// where they lead, and the new-game confirmation.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/storage.h"
#include "rules/hero.h"
#include "screens/menu_layout.h"
#include "tests/support/screen_harness.h"
#include "tests/support/language.h"
#include "tests/support/shown_texts.h"
#include "ui/screens.h"

namespace {

// The three save states the menu tests start from; InitialisedButNoHeroes has a written,
// initialised store with gold but no hero, and the cases below expect the menu to treat it like no
// save at all.
enum class Progress { None, Saved, InitialisedButNoHeroes };

// None leaves the store as it is. The other two mark it initialised with 250 gold, and Saved also
// adds one level-1 warrior to both the party ids and the roster. saveMeta writes the result, so
// the menu reads it as a stored game.
void makeProgress(Progress p) {
    if (p == Progress::None) return;
    store::Meta& m = store::meta();
    m.initialized = true;
    m.gold = 250;
    if (p == Progress::Saved) {
        rpg::Hero hero = rpg::makeHero(rpg::ClassId::Warrior, "", 1);
        m.partyIds.push_back(hero.id);
        m.roster.push_back(hero);
    }
    store::saveMeta();
}

// Starts the harness with the menu as the only state and runs one frame, so it has drawn (and laid
// out its buttons) before anything is clicked.
void startMenu(harness::ScreenHarness& h) {
    ui::GameState menu;
    menu.screen = ui::kMenu;
    h.start(menu);
    h.frame();
}

// The layout comes from the same menuLayout call with the same saved flag, so index n is the n-th
// button as drawn; the click lands on its centre. A failed ASSERT_LT returns only from this
// helper, and the caller's own checks then fail.
void clickButton(harness::ScreenHarness& h, bool saved, int index) {
    const ui::MenuLayout l = ui::menuLayout(h.ctx(), saved);
    ASSERT_LT(index, static_cast<int>(l.buttons.size()));
    const ui::Rect r = l.buttons[index];
    h.click(r.x + r.w / 2, r.y + r.h / 2);
}

// A saved game adds New Game at index 1, so Settings moves from 1 to 2 and About from 2 to 3;
// index 1 with a save is covered by the New Game test below.
TEST(MenuScreen, ButtonsFollowTheSavedGame) {
    struct Case {
        Progress progress;
        int button;
        int opens;
    };
    const Case cases[] = {
        {Progress::None, 0, ui::kHeroSelect},
        {Progress::None, 1, ui::kSettings},  // no New Game: Settings moves up
        {Progress::None, 2, ui::kAbout},
        {Progress::InitialisedButNoHeroes, 0, ui::kHeroSelect},
        {Progress::InitialisedButNoHeroes, 1, ui::kSettings},
        {Progress::Saved, 0, ui::kCity},
        {Progress::Saved, 2, ui::kSettings},
        {Progress::Saved, 3, ui::kAbout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "progress " << static_cast<int>(c.progress) << ", button " << c.button);
        harness::ScreenHarness h(&ui::Game::instance());
        makeProgress(c.progress);
        startMenu(h);
        // Only Saved uses the longer layout; InitialisedButNoHeroes is clicked with the short one,
        // like None.
        clickButton(h, c.progress == Progress::Saved, c.button);
        EXPECT_EQ(h.top().screen, c.opens);
        // Size 2 is the menu plus the opened screen, so the button pushed its screen rather than
        // replacing the menu.
        EXPECT_EQ(ui::Game::instance().stack().size(), 2u) << "pushed above the menu";
    }
}

// With heroes to go back to, the first button goes on with them: beside
// New Game, "Play" would read as a second fresh start.
TEST(MenuScreen, TheFirstButtonContinuesOnlyWhereThereIsProgress) {
    const struct {
        Progress progress;
        const char* language;
        const char* first;
        const char* notShown;
    } cases[] = {
        {Progress::None, "en", "PLAY", "CONTINUE"},
        {Progress::InitialisedButNoHeroes, "en", "PLAY", "CONTINUE"},
        {Progress::Saved, "en", "CONTINUE", "PLAY"},
        {Progress::None, "de", "SPIELEN", "FORTSETZEN"},
        {Progress::Saved, "de", "FORTSETZEN", "SPIELEN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << ", progress " << static_cast<int>(c.progress));
        // The language stays set for this iteration only, until the object goes out of scope.
        const harness::Language language(c.language);
        harness::ScreenHarness h(&ui::Game::instance());
        makeProgress(c.progress);
        // Created before startMenu so it records the texts of the menu's first frame.
        harness::ShownTexts shown;
        startMenu(h);
        EXPECT_TRUE(shown.has(c.first));
        EXPECT_FALSE(shown.has(c.notShown));
    }
}

TEST(MenuScreen, LeaveEndsTheProgram) {
    // Leave is the last button: index 3 without a save, 4 with one.
    for (const bool saved : {false, true}) {
        harness::ScreenHarness h(&ui::Game::instance());
        makeProgress(saved ? Progress::Saved : Progress::None);
        startMenu(h);
        // Checked first so the quit flag can only have come from the click.
        EXPECT_FALSE(h.ctx().quit);
        clickButton(h, saved, saved ? 4 : 3);
        EXPECT_TRUE(h.ctx().quit);
        // Leaving sets the quit flag and leaves the stack as it was.
        EXPECT_EQ(h.top().screen, ui::kMenu);
    }
}

TEST(MenuScreen, NewGameAsksThenWipesProgressAndOpensHeroSelection) {
    harness::ScreenHarness h(&ui::Game::instance());
    makeProgress(Progress::Saved);
    startMenu(h);

    // Index 1 in the saved layout is New Game, which asks for confirmation before anything is
    // wiped.
    clickButton(h, true, 1);
    h.key(SDLK_ESCAPE).frame();
    // Reloading reads back what was written, so the checks see the saved file rather than memory.
    h.reloadStores();
    EXPECT_EQ(store::meta().roster.size(), 1u) << "cancelling keeps everything";
    EXPECT_EQ(h.top().screen, ui::kMenu);

    clickButton(h, true, 1);
    // Return confirms the question this time.
    h.key(SDLK_RETURN).frame();
    EXPECT_EQ(h.top().screen, ui::kHeroSelect);
    h.reloadStores();
    // Every field makeProgress set is back to empty: not initialised, no heroes, no party, and 250
    // gold back to 0.
    EXPECT_FALSE(store::meta().initialized);
    EXPECT_TRUE(store::meta().roster.empty());
    EXPECT_TRUE(store::meta().partyIds.empty());
    EXPECT_EQ(store::meta().gold, 0);
}

} // namespace
