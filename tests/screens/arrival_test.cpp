// What the game brings on screen by itself (the summary that replaces a
// battle, the map or chest that follows it) takes no click or key for a
// moment: a click aimed at the battle's commands must not press what came
// up under the pointer. What the player opens takes a click at once. Every
// click is a tap where a player would make it, at both window sizes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "screens/battle_scene.h"
#include "tests/screens/battle_fixture.h"
#include "tests/screens/playthrough_fixture.h"

namespace {

namespace battle = ui::battle;
using audio::Sfx;
using playtest::Player;

constexpr std::pair<int, int> kSizes[] = {{1280, 720}, {860, 560}};

struct Point {
    double x, y;
};
Point centre(const ui::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// Where the Skills button stood in the battle's command panel.
Point skillsPlace(harness::ScreenHarness& h) {
    const ui::Ctx& c = h.ctx();
    return centre(battle::commandButton(c.width, c.height, c.uiScale, 1));
}

bool clicked(const harness::ScreenHarness& h) {
    return std::count(h.sounds().begin(), h.sounds().end(), Sfx::Click) > 0;
}

// Frames until the battle has handed over and the screen it handed over
// to has drawn its first frame.
void untilHandedOver(harness::ScreenHarness& h) {
    const double end = h.now() + 60;
    while (h.top().screen == ui::kBattle && h.now() < end) h.frame();
    h.frame();
}

// A lone warrior whose runes make every blow fatal, on the map of a fresh
// run, opened from the city by clicks.
void warriorOnTheMap(harness::ScreenHarness& h, Player& p) {
    playtest::formParty({playtest::freshHero("w", rpg::ClassId::Warrior)});
    playtest::socketRunes(playtest::kMightyRunes);
    playtest::beginRun(99);
    ui::GameState menu;
    menu.screen = ui::kMenu;
    h.start(menu);
    h.frame();
    ASSERT_TRUE(p.playFromMenu());
    ASSERT_TRUE(p.openRun());
}

// The map the player opens from the city takes the click on a node in its
// first frames: the battle opens at once.
TEST(ArrivalHold, WhatThePlayerOpensTakesAClickAtOnce) {
    harness::ScreenHarness h(&ui::Game::instance());
    Player p(h);
    warriorOnTheMap(h, p);
    const double shown = h.now();
    const std::string node = rpg::nodesInRow(store::run().map, 0).front()->id;
    h.tap(centre(*p.nodeTile(node)).x, centre(*p.nodeTile(node)).y);
    h.frame();
    EXPECT_EQ(h.top().screen, ui::kBattle);
    EXPECT_LT(h.now() - shown, ui::kArrivalHold);
}

// The warrior's sweep kills the last monster; the click the player meant
// for Skills comes as the victory replaces the battle, whose Continue sits
// there. Neither it nor Return skips the experience summary; once the
// summary has stood a moment the same click continues. The map it returns
// to is held as well: a quick click does not enter the node just cleared.
TEST(ArrivalHold, AClickMeantForTheSkillsDoesNotSkipTheVictory) {
    for (const auto& [w, hgt] : kSizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
        harness::ScreenHarness h(&ui::Game::instance(), w, hgt);
        h.setFrameStep(1.0 / 30);
        Player p(h);
        warriorOnTheMap(h, p);
        const std::string node = rpg::nodesInRow(store::run().map, 0).front()->id;
        ASSERT_TRUE(p.enterNode(node));
        battle::Scene* sc = &battletest::liveBattle()->scene();
        ASSERT_TRUE(battletest::waitForTurnOf(h, *sc, "w"));
        const Point skills = skillsPlace(h);
        h.tap(skills.x, skills.y);
        ASSERT_EQ(sc->submenu, battle::Submenu::Skills);
        const battle::SubmenuBox box =
            battle::submenuBox(*sc, battle::Submenu::Skills, h.ctx(), rpg::currentActor(sc->state));
        ASSERT_FALSE(box.rows.empty());
        h.tap(centre(box.rows[0].row).x, centre(box.rows[0].row).y);
        ASSERT_TRUE(sc->pending.armed);
        ASSERT_EQ(rpg::findSkill(sc->pending.skill)->target, rpg::TargetAllFoes);

        untilHandedOver(h);
        ASSERT_EQ(h.top().screen, ui::kReward);
        const ui::Rect next = ui::rewardContinueButton(h.ctx().width, h.ctx().height, h.ctx().uiScale);
        ASSERT_TRUE(next.contains(skills.x, skills.y)) << "Continue stands where Skills stood";
        h.clearSounds();
        h.tap(skills.x, skills.y);
        h.key(SDLK_RETURN).frame();
        h.tap(skills.x, skills.y);
        EXPECT_EQ(h.top().screen, ui::kReward);
        EXPECT_FALSE(h.top().xpRows.empty());
        EXPECT_FALSE(clicked(h));

        h.skip(ui::kArrivalHold);
        h.tap(skills.x, skills.y);
        h.frame();
        ASSERT_EQ(h.top().screen, ui::kMap);
        EXPECT_TRUE(clicked(h));
        const Point cleared = centre(*p.nodeTile(node));
        h.tap(cleared.x, cleared.y);
        h.frame();
        EXPECT_EQ(h.top().screen, ui::kMap) << "no replay of the battle just won";
    }
}

// The same after a defeat: the grave stays until it has stood a moment,
// then the click at the same spot leads back to the city.
TEST(ArrivalHold, AClickMeantForTheCommandsDoesNotSkipTheGrave) {
    for (const auto& [w, hgt] : kSizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
        harness::ScreenHarness h(&ui::Game::instance(), w, hgt);
        h.setFrameStep(0.1);
        h.start(battletest::battleEntry(battletest::startHopelessRun(), rpg::NodeType::Elite));
        h.frame();
        const Point defend = centre(battle::commandButton(w, hgt, h.ctx().uiScale, 3));
        for (int i = 0; i < 600 && h.top().screen == ui::kBattle; ++i) h.tap(defend.x, defend.y);
        untilHandedOver(h);
        ASSERT_EQ(h.top().screen, ui::kRunResult);

        const Point skills = skillsPlace(h);
        const double s = h.ctx().uiScale;
        const double bw = std::min(420 * s, w - 48 * s);
        const ui::Rect back{(w - bw) / 2, hgt - 80 * s, bw, 48 * s};
        ASSERT_TRUE(back.contains(skills.x, skills.y)) << "the way back stands where Skills stood";
        h.clearSounds();
        h.tap(skills.x, skills.y);
        h.key(SDLK_RETURN).frame();
        EXPECT_EQ(h.top().screen, ui::kRunResult);
        EXPECT_FALSE(clicked(h));

        h.skip(ui::kArrivalHold);
        h.tap(skills.x, skills.y);
        EXPECT_EQ(h.top().screen, ui::kCity);
        EXPECT_TRUE(clicked(h));
    }
}

} // namespace
