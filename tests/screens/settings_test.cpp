// The settings page: every change is applied at once and lands in
// settings.dat; a volume drag is written when the button is let go; the
// reset wipes progress and the run after asking.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "play/settings.h"
#include "platform/i18n.h"
#include "platform/storage.h"
#include "rules/difficulty.h"
#include "rules/hero.h"
#include "rules/run.h"
#include "screens/settings_layout.h"
#include "tests/screens/nav_support.h"
#include "ui/audio.h"
#include "ui/screens.h"
#include "ui/widgets.h"

namespace {

// Fixture for the settings page. Clicks on the page change the active difficulty and the language
// for the whole process, so each test's changes are undone in TearDown.
class SettingsScreenTest : public testing::Test {
protected:
    // Language and difficulty are reset after every test, so a test that switched to German or
    // Brutal does not carry that choice into the next test.
    void TearDown() override {
        i18n::setLanguage("en");
        rpg::setActiveDifficulty(difficulty_);
    }

    // Opens settings above the menu, which is why Escape and a confirmed reset both end on
    // ui::kMenu below.
    static void open(harness::ScreenHarness& h) { navtest::openOverMenu(h, ui::kSettings); }

    // Rebuilds the layout the screen uses from the same context and header edge. scroll must match
    // how far the page has actually been scrolled, or the rects will not match what is drawn.
    static ui::SettingsLayout layout(harness::ScreenHarness& h, double scroll = 0) {
        return ui::settingsLayout(h.ctx(), navtest::headerBottom(h), scroll);
    }

    // Clicks the centre of r: a rect at x 100 with w 60 is clicked at x 130.
    static void clickIn(harness::ScreenHarness& h, const ui::Rect& r) { h.click(r.x + r.w / 2, r.y + r.h / 2); }

private:
    // Read when the fixture is constructed, before the test body runs, so it holds the difficulty
    // from before any click.
    rpg::Difficulty difficulty_ = rpg::activeDifficulty();
};

// Tall enough for the whole page to show without scrolling.
constexpr int kTall = 1100;

TEST_F(SettingsScreenTest, DifficultyAndSoundAreAppliedAndSaved) {
    // At 1100 tall nothing is scrolled, so the rects from layout(h) with no scroll are where the
    // controls are drawn.
    harness::ScreenHarness h(&ui::Game::instance(), 1280, kTall);
    open(h);
    const ui::SettingsLayout l = layout(h);

    // Index 2 is Brutal. The click applies it at once, and the reload from disk shows it was saved
    // too.
    clickIn(h, l.difficulty[2]);
    EXPECT_EQ(rpg::activeDifficulty(), rpg::Difficulty::Brutal);
    h.reloadStores();
    EXPECT_EQ(store::settings().difficulty, rpg::Difficulty::Brutal);

    // clearData removes the files, so settings.dat reappearing proves that clicking the
    // already-chosen button writes again.
    h.clearData();
    clickIn(h, l.difficulty[2]);  // the chosen one again: saved again, still active
    EXPECT_TRUE(h.hasDataFile("settings.dat"));
    EXPECT_EQ(rpg::activeDifficulty(), rpg::Difficulty::Brutal);

    clickIn(h, l.soundSwitch);
    h.reloadStores();
    EXPECT_FALSE(store::settings().soundOn);
    // Clears the recorded effects so that only what the next click plays is checked.
    h.clearSounds();
    clickIn(h, l.difficulty[0]);
    EXPECT_TRUE(h.sounds().empty()) << "effects fall silent at once";
    // Checked in memory without a reload: switching sound back on takes effect at once.
    clickIn(h, l.soundSwitch);
    EXPECT_TRUE(store::settings().soundOn);
    clickIn(h, l.difficulty[0]);
    EXPECT_EQ(h.sounds(), std::vector{audio::Sfx::Click}) << "and play again at once";
}

// A dragged knob is heard at once and settled in the settings (and their
// file) when it is let go, or when the page is left while it is held.
TEST_F(SettingsScreenTest, VolumeDragIsHeardAtOnceAndWrittenOnRelease) {
    harness::ScreenHarness h(&ui::Game::instance(), 1280, kTall);
    // Both volumes start at 0.5 on disk, so reading 0.5 from the file later shows nothing has been
    // written yet.
    store::settings().musicVolume = 0.5;
    store::settings().sfxVolume = 0.5;
    store::saveSettings();
    open(h);
    const ui::Rect music = layout(h).musicSlider;
    const double y = music.y + music.h / 2;

    // Press at half the slider's width, then drag to 80 percent. The 0.8 expected after the
    // release shows the volume follows the knob's position along the slider.
    h.moveTo(music.x + 0.5 * music.w, y).press().frame();
    h.moveTo(music.x + 0.8 * music.w, y).frame();
    h.reloadStores();
    EXPECT_NEAR(store::settings().musicVolume, 0.5, 1e-9) << "the file waits for the release";
    h.frame();  // still held: the knob stays under the pointer
    // Only the release writes the dragged value to the file.
    h.release().frame();
    h.reloadStores();
    EXPECT_NEAR(store::settings().musicVolume, 0.8, 1e-9);

    const ui::Rect sfx = layout(h).sfxSlider;
    h.moveTo(sfx.x + 0.5 * sfx.w, sfx.y + sfx.h / 2).press().frame();
    // Dragged to the slider's left edge, which is volume 0.
    h.moveTo(sfx.x, sfx.y + sfx.h / 2).frame();
    h.clearSounds();
    // An effect played directly while the knob is held at 0 records nothing: the held value is
    // applied before any release.
    audio::play(audio::Sfx::Click);
    EXPECT_TRUE(h.sounds().empty()) << "effects fall silent while the knob is held at 0";
    // Escape while the knob is still held leaves for the menu. The held 0 is saved on the way out,
    // and the music's earlier 0.8 is kept.
    h.key(SDLK_ESCAPE).frame();
    EXPECT_EQ(h.top().screen, ui::kMenu);
    h.reloadStores();
    EXPECT_EQ(store::settings().sfxVolume, 0) << "settled on the way out";
    EXPECT_NEAR(store::settings().musicVolume, 0.8, 1e-9);
}

TEST_F(SettingsScreenTest, VolumesAreSavedWithinTheirRange) {
    // No screen is shown here; play::setVolumes is called directly.
    harness::ScreenHarness h;
    // Values outside [0, 1] are clamped: 1.7 becomes 1 and -0.2 becomes 0.
    play::setVolumes(1.7, -0.2);
    EXPECT_EQ(store::settings().musicVolume, 1);
    EXPECT_EQ(store::settings().sfxVolume, 0);
    // A NaN music volume keeps the previous 1, while the sound effects still take 0.3. The reload
    // shows both reached the file.
    play::setVolumes(std::nan(""), 0.3);
    EXPECT_EQ(store::settings().musicVolume, 1) << "no number keeps the volume";
    h.reloadStores();
    EXPECT_EQ(store::settings().musicVolume, 1);
    EXPECT_NEAR(store::settings().sfxVolume, 0.3, 1e-9);
}

TEST_F(SettingsScreenTest, LanguageSwitchRebuildsThePageInTheNewLanguage) {
    harness::ScreenHarness h(&ui::Game::instance(), 1280, kTall);
    open(h);
    const auto& langs = i18n::languages();
    const auto de = std::find_if(langs.begin(), langs.end(), [](const i18n::Language& l) { return l.code == "de"; });
    ASSERT_NE(de, langs.end());
    // Kept to prove that a new screen object replaces the old one after the switch.
    const ui::Screen* before = ui::Game::instance().current();

    // Cell 0 is the system-language entry, so the language at list index i sits in cell i + 1. If
    // "de" were at index 3, the click would go to cell 4.
    clickIn(h, layout(h).languageCell(1 + static_cast<int>(de - langs.begin())));
    // One more frame lets the rebuilt page appear.
    h.frame();
    EXPECT_NE(ui::Game::instance().current(), before) << "built anew";
    EXPECT_EQ(h.top().screen, ui::kSettings);
    EXPECT_EQ(i18n::currentLanguage(), "de");
    h.reloadStores();
    EXPECT_EQ(store::settings().language, "de");

    // Choosing cell 0 saves an empty language code.
    clickIn(h, layout(h).languageCell(0));
    h.reloadStores();
    EXPECT_EQ(store::settings().language, "") << "the system language";
}

TEST_F(SettingsScreenTest, ResetAsksThenWipesProgressAndRun) {
    harness::ScreenHarness h(&ui::Game::instance(), 1280, kTall);
    store::Meta& m = store::meta();
    // Seeds progress to wipe: one level-3 cleric in the party, 90 gold, and a saved run.
    m.initialized = true;
    m.roster.push_back(rpg::makeHero(rpg::ClassId::Cleric, "", 3));
    m.partyIds.push_back(m.roster.back().id);
    m.gold = 90;
    store::saveMeta();
    store::run() = rpg::createRun(m.roster, 11, rpg::Stats{}, 0);
    store::saveRun();
    open(h);
    const ui::Rect reset = layout(h).resetButton;

    // The first click only opens the confirmation. Escape dismisses it, and the reload shows
    // nothing was wiped.
    clickIn(h, reset);
    h.key(SDLK_ESCAPE).frame();
    EXPECT_EQ(h.top().screen, ui::kSettings) << "Escape closes the dialog only";
    h.reloadStores();
    EXPECT_EQ(store::meta().roster.size(), 1u);
    EXPECT_TRUE(store::hasRun());

    // Return confirms the reset. It leaves the menu as the only screen on the stack and deletes
    // run.dat.
    clickIn(h, reset);
    h.key(SDLK_RETURN).frame();
    EXPECT_EQ(h.top().screen, ui::kMenu);
    EXPECT_EQ(ui::Game::instance().stack().size(), 1u);
    h.reloadStores();
    EXPECT_FALSE(store::meta().initialized);
    EXPECT_TRUE(store::meta().roster.empty());
    EXPECT_EQ(store::meta().gold, 0);
    EXPECT_FALSE(store::hasRun());
    EXPECT_FALSE(h.hasDataFile("run.dat"));
}

TEST_F(SettingsScreenTest, EscapeLeavesWhenNoDialogIsOpen) {
    harness::ScreenHarness h(&ui::Game::instance(), 1280, kTall);
    open(h);
    h.key(SDLK_ESCAPE).frame();
    EXPECT_EQ(h.top().screen, ui::kMenu);
}

// Controls scrolled up under the header are not clickable there.
TEST_F(SettingsScreenTest, ControlsScrolledOutOfThePageTakeNoClicks) {
    // At 720 tall the page has to scroll.
    harness::ScreenHarness h(&ui::Game::instance(), 1280, 720);
    open(h);
    const ui::SettingsLayout l0 = layout(h);
    // Drags 40 units up from near the page's right edge, so layout(h, 40) matches the scrolled
    // page.
    navtest::dragBy(h, l0.page.x + l0.page.w - 4, l0.hintTop, -40);
    const ui::SettingsLayout l = layout(h, 40);
    const ui::Rect hard = l.difficulty[1];
    ASSERT_LT(hard.y, l.page.y) << "the button reaches above the page";
    // Clicks halfway between the button's top and the page's top, on the part hidden by the
    // header. The difficulty stays Easy.
    navtest::clickStill(h, hard.x + hard.w / 2, (hard.y + l.page.y) / 2);
    EXPECT_EQ(rpg::activeDifficulty(), rpg::Difficulty::Easy);
    // Two units below the page top, the visible part of the same button takes the click.
    navtest::clickStill(h, hard.x + hard.w / 2, l.page.y + 2);
    EXPECT_EQ(rpg::activeDifficulty(), rpg::Difficulty::Hard) << "the visible part still works";
}

} // namespace

namespace {

// The page ends with clear air above the footer, so that a language row cut
// at its edge does not seem to run on under the maker's line: in both
// windows and in the scripts whose lines come out tallest.
TEST_F(SettingsScreenTest, ThePageEndsClearAboveTheFooter) {
    // Each window size and script gets a fresh harness. The harness variable is named in full so
    // that h can stay the window height.
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{860, 560}}) {
        for (const char* code : {"en", "ja", "ar"}) {
            SCOPED_TRACE(std::string(code) + " " + std::to_string(w));
            i18n::setLanguage(code);
            harness::ScreenHarness harness(&ui::Game::instance(), w, h);
            open(harness);
            const ui::SettingsLayout l = layout(harness);
            // The 10-unit margin scales with the UI scale: at scale 1 the page must end at least
            // 10 units above the footer's top.
            const double s = harness.ctx().uiScale;
            EXPECT_LE(l.page.y + l.page.h + 10 * s, h - ui::footerHeight(harness.ctx()));
        }
    }
}

} // namespace
