// The battle screen: building the fight, pacing, settling and handing over,
// and where the units stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "play/battle.h"
#include "play/party.h"
#include "platform/storage.h"
#include "rules/classes.h"
#include "rules/combat.h"
#include "screens/battle_layout.h"
#include "screens/battle_scene.h"
#include "screens/common.h"
#include "tests/screens/battle_fixture.h"
#include "ui/sprites.h"
#include "ui/widgets.h"

namespace {

using battletest::hero;
using rpg::ClassId;
using rpg::NodeType;
namespace battle = ui::battle;

// Attack the monster a plain attack would strike.
void heroesAttack(harness::ScreenHarness& h, battle::Scene& sc) {
    // Does nothing unless a hero is due to act; otherwise it attacks the single enemy that
    // preferredEnemy picks.
    if (!battletest::heroToAct(sc)) return;
    battle::act(sc, h.ctx(), "attack", {battle::preferredEnemy(sc)});
}

// Every monster falls at once and the battle is won, whatever it was.
void winNow(battle::Scene& sc) {
    // Zeroes every monster's hit points and sets the outcome to won directly, without going
    // through the engine, so no combat events are produced.
    for (rpg::Combatant& c : sc.state.combatants)
        if (c.side == rpg::Side::Enemies) c.hp = 0;
    sc.state.outcome = rpg::OutcomeWon;
}

// Three level-12 heroes of different classes; the flow tests count on this party winning a plain
// battle.
std::vector<rpg::Hero> strongParty() {
    return {hero("w", ClassId::Warrior, 12), hero("m", ClassId::Mage, 12), hero("c", ClassId::Cleric, 12)};
}

TEST(BattleSettle, WorkedExampleOfExperienceReachesTheRewardEntry) {
    harness::ScreenHarness h(&ui::Game::instance(), 860, 560);
    battletest::startRun({hero("a", ClassId::Warrior, 3), hero("b", ClassId::Mage, 3), hero("c", ClassId::Rogue, 4)},
                         7, 4);
    const std::string node = battletest::nodeOfRow(4);
    h.start(battletest::battleEntry(node, NodeType::Elite));
    h.frame();
    battle::Scene& sc = battletest::liveBattle()->scene();
    // The reward is forced to 40 experience, so the per-hero numbers below are fixed. Gold stays
    // whatever the scene rolled.
    sc.state.rewardXp = 40;
    const double gold = sc.state.rewardGold;
    winNow(sc);
    h.frame();
    // The frame that saw the win. Frames then run until the screen changes or 2 s pass.
    const double endSeen = h.now();
    while (h.top().screen == ui::kBattle && h.now() < endSeen + 2) h.frame();

    // The result must hold for at least 1.2 s; 1e-9 allows for clock rounding.
    EXPECT_GE(h.now() - endSeen, 1.2 - 1e-9) << "the result stays on screen for 1.2 s";
    const ui::GameState& e = h.top();
    ASSERT_EQ(e.screen, ui::kReward);
    EXPECT_EQ(e.nodeId, node);
    EXPECT_EQ(e.nodeType, static_cast<std::uint8_t>(NodeType::Elite));
    EXPECT_EQ(e.xp, 40);
    EXPECT_EQ(e.gold, gold);
    EXPECT_FALSE(e.boss);
    EXPECT_EQ(e.depth, 4);
    EXPECT_EQ(e.lost, 0);
    ASSERT_EQ(e.xpRows.size(), 3u);
    // 40 experience becomes 75 each for the two level-3 heroes and 58 for the level-4 rogue, so
    // the higher level gets less. None of the three gains a level.
    const double want[] = {75, 75, 58};
    for (int i = 0; i < 3; ++i) {
        // "abc"[i] builds the one-letter ids in party order.
        EXPECT_EQ(e.xpRows[i].heroId, std::string(1, "abc"[i]));
        EXPECT_EQ(e.xpRows[i].xp, want[i]);
        EXPECT_EQ(e.xpRows[i].levelBefore, e.xpRows[i].levelAfter) << "no level reached";
    }
    // After a reload the heroes' experience is still there, so it was written to disk and not only
    // kept in memory.
    h.reloadStores();
    EXPECT_EQ(store::heroById("a")->xp, 75);
    EXPECT_EQ(store::heroById("c")->xp, 58);
}

TEST(BattleSettle, BossAndEliteBonusesAndTheOneXpFloor) {
    harness::ScreenHarness h;
    battletest::startRun({hero("a", ClassId::Warrior, 10)}, 3, 0);
    // Level 10 against an encounter of level round(0 + 10 + bonus).
    EXPECT_EQ(play::grantXp(100, 0, NodeType::Battle)[0].xp, 100);
    EXPECT_EQ(play::grantXp(100, 0, NodeType::Boss)[0].xp, std::round(100 * std::pow(1.5, 0.9)));
    EXPECT_EQ(play::grantXp(100, 0, NodeType::Elite)[0].xp, std::round(100 * std::pow(1.2, 0.9)));
    EXPECT_EQ(play::grantXp(0.2, 0, NodeType::Battle)[0].xp, 1) << "never below one point";
}

TEST(BattleSettle, ALevelUpRefillsFromRuneBoostedMaxima) {
    harness::ScreenHarness h;
    // A rune filling the MaxHp place of the circle adds 50 to the heroes' maxima.
    store::meta().runeCircle.filled[rpg::MaxHp] = true;
    store::meta().runeCircle.stones[rpg::MaxHp] = {"rune-x", rpg::MaxHp, 50};
    battletest::startRun({hero("up", ClassId::Warrior, 1), hero("stay", ClassId::Mage, 30)}, 3, 0);
    // Every member is left at 1 hp and 1 mp, so any refill shows.
    for (rpg::PartyMember& m : store::run().party) m.hp = m.mp = 1;
    // 500 experience lifts the level-1 hero and leaves the level-30 one where it stands; both
    // conditions are asserted before they are relied on.
    const std::vector<play::XpGain> rows = play::grantXp(500, 0, NodeType::Battle);
    ASSERT_GT(rows[0].levelAfter, rows[0].levelBefore);
    ASSERT_EQ(rows[1].levelAfter, rows[1].levelBefore);
    const rpg::Stats maxima = play::maxima(*store::heroById("up"));
    // The refill goes to play::maxima, which is above deriveStats, so the rune's bonus is
    // included.
    EXPECT_EQ(store::run().party[0].hp, maxima.maxHp);
    EXPECT_EQ(store::run().party[0].mp, maxima.maxMp);
    EXPECT_GT(maxima.maxHp, rpg::deriveStats(*store::heroById("up")).maxHp) << "the runes count";
    EXPECT_EQ(store::run().party[1].hp, 1) << "no level, no refill";
}

TEST(BattleBuild, TheSameRunNodeAndPartyBuildTheSameBattle) {
    harness::ScreenHarness h;
    battletest::startRun(strongParty(), 4242, 2);
    const std::string node = battletest::nodeOfRow(2);
    // The battle seed is the run seed and the node id joined by "-".
    EXPECT_EQ(play::battleSeedText(4242, node), "4242-" + node);
    battle::Scene a, b, other;
    battle::buildScene(&a, battletest::battleEntry(node, NodeType::Elite));
    battle::buildScene(&b, battletest::battleEntry(node, NodeType::Elite));
    battle::buildScene(&other, battletest::battleEntry(battletest::nodeOfRow(3), NodeType::Elite));
    ASSERT_EQ(a.state, b.state);
    EXPECT_NE(a.state, other.state) << "the node id is part of the seed";
    // The same commands roll the same results.
    for (int turn = 0; turn < 12 && a.state.outcome == rpg::OutcomeRunning; ++turn) {
        rpg::advance(a.state, a.rng);
        rpg::advance(b.state, b.rng);
        const rpg::Combatant* actor = rpg::currentActor(a.state);
        if (!actor) continue;
        const std::string id = actor->id;
        const rpg::AiAction choice = rpg::aiChooseAction(a.state, id, a.rng);
        rpg::aiChooseAction(b.state, id, b.rng);
        EXPECT_EQ(rpg::performAction(a.state, id, choice.skill, choice.targets, a.rng).events,
                  rpg::performAction(b.state, id, choice.skill, choice.targets, b.rng).events);
    }
    EXPECT_EQ(a.state, b.state);
}

TEST(BattleFlow, AWonBattlePaysOnceClearsTheNodeOnceAndAgainOnlyPays) {
    harness::ScreenHarness h(&ui::Game::instance(), 860, 560);
    // Each frame advances the clock by 0.1 s.
    h.setFrameStep(0.1);
    battletest::startRun(strongParty(), 99, 3);
    // Meta gold 100 and best depth 1 are saved, so the reload below shows what the win added.
    store::meta().gold = 100;
    store::meta().bestDepth = 1;
    store::saveMeta();
    const std::string node = battletest::nodeOfRow(3);
    h.start(battletest::battleEntry(node, NodeType::Battle));
    h.frame();
    const double gold = battletest::liveBattle()->scene().state.rewardGold;
    ASSERT_GT(gold, 0);
    battletest::playUntilHandOver(h, 600, [&](battle::Scene& sc) { heroesAttack(h, sc); });
    ASSERT_EQ(h.top().screen, ui::kReward) << "the party wins this battle";
    h.reloadStores();
    // The win pays the gold into both the meta and the run purses, clears the node exactly once,
    // moves the run to the node, and raises the best depth to this row's 3.
    EXPECT_EQ(store::meta().gold, 100 + gold);
    EXPECT_EQ(store::run().gold, gold);
    EXPECT_EQ(std::count(store::run().cleared.begin(), store::run().cleared.end(), node), 1);
    EXPECT_EQ(store::run().pos, node);
    EXPECT_EQ(store::meta().bestDepth, 3);

    // The same node once more: paid again, progress unchanged.
    store::run().pos = "start";
    store::saveRun();
    h.start(battletest::battleEntry(node, NodeType::Battle));
    h.frame();
    winNow(battletest::liveBattle()->scene());
    battletest::playUntilHandOver(h, 3, [](battle::Scene&) {});
    ASSERT_EQ(h.top().screen, ui::kReward);
    h.reloadStores();
    // The second win pays again into both purses, but the node stays cleared once and the position
    // stays "start".
    EXPECT_EQ(store::meta().gold, 100 + 2 * gold);
    EXPECT_EQ(store::run().gold, 2 * gold);
    EXPECT_EQ(std::count(store::run().cleared.begin(), store::run().cleared.end(), node), 1);
    EXPECT_EQ(store::run().pos, "start");
}

// Every battle's units carry the ids of the last one's ("e0", the heroes'
// ids): a new battle's bars stand at their values from its first frame,
// not where the last battle left the bars of the same ids.
TEST(BattleFlow, ANewBattlesBarsStartWhereTheirValuesAre) {
    harness::ScreenHarness h(&ui::Game::instance(), 860, 560);
    h.setFrameStep(0.1);
    battletest::startRun(strongParty(), 99, 3);
    const ui::GameState entry = battletest::battleEntry(battletest::nodeOfRow(3), NodeType::Battle);
    // Clamps a value's share of its maximum to [0, 1], the point where a bar should rest.
    const auto fraction = [](double v, double max) { return std::clamp(v / max, 0.0, 1.0); };
    const auto hpLook = [&](const rpg::Combatant& c) {
        return ui::animBarStep(h.ctx(), battle::hpBarKey(c.id), c.hp, c.stats.maxHp);
    };
    const auto mpLook = [&](const rpg::Combatant& c) {
        return ui::animBarStep(h.ctx(), battle::mpBarKey(c.id), c.mp, c.stats.maxMp);
    };
    h.start(entry);
    h.frame();
    // The first battle's first monster and every hero's mana brought low,
    // and their bars settled there.
    for (rpg::Combatant& c : battletest::liveBattle()->scene().state.combatants) {
        // e0 is put at 40 % hp and every hero at 30 % mp. Twelve frames of 0.1 s then let the bars
        // settle, and the assertion shows that e0's bar truly stands low before the second battle
        // starts.
        if (c.id == "e0") c.hp = 0.4 * c.stats.maxHp;
        if (c.side == rpg::Side::Heroes) c.mp = 0.3 * c.stats.maxMp;
    }
    for (int i = 0; i < 12; ++i) h.frame();
    const rpg::Combatant* hurt = rpg::combatant(battletest::liveBattle()->scene().state, "e0");
    ASSERT_TRUE(hurt);
    ASSERT_LT(hpLook(*hurt).shown, 0.5) << "the first battle's bar stands low";

    // The same entry again, so the new units reuse the same bar keys. On the very first frame each
    // bar must already rest at its own value.
    h.start(entry);
    h.frame();
    const battle::Scene& sc = battletest::liveBattle()->scene();
    ASSERT_TRUE(rpg::combatant(sc.state, "e0"));
    for (const rpg::Combatant& c : sc.state.combatants) {
        EXPECT_TRUE(hpLook(c).atRest(fraction(c.hp, c.stats.maxHp))) << c.id;
        // Mana is checked only for units that have a mana maximum, since the fraction divides by
        // it.
        if (c.stats.maxMp > 0) {
            EXPECT_TRUE(mpLook(c).atRest(fraction(c.mp, c.stats.maxMp))) << c.id;
        }
    }
}

// An effect plays over a unit's body and beneath what is read on it: a
// shield ring cast on a hero (it spans the hero's chips and bars) leaves
// every pixel of them as it was, while it shows over the hero.
TEST(BattleFlow, EffectsPlayBeneathTheChipsAndBarsOfTheUnits) {
    harness::ScreenHarness h(&ui::Game::instance(), 860, 560);
    h.setFrameStep(0);  // the clock held: only the effect changes the frame
    battletest::startRun(strongParty(), 99, 3);
    h.start(battletest::battleEntry(battletest::nodeOfRow(3), NodeType::Battle));
    h.frame();
    battle::Scene& sc = battletest::liveBattle()->scene();
    rpg::Combatant* hero = nullptr;
    for (rpg::Combatant& c : sc.state.combatants)
        if (c.side == rpg::Side::Heroes && !hero) hero = &c;
    ASSERT_TRUE(hero);
    // Two statuses give the hero chips. Two frames let the layout place them before they are
    // measured.
    hero->statuses = {{rpg::StatusKind::DefUp, 3, 5}, {rpg::StatusKind::Burn, 2, 4}};
    h.frames(2);
    const battle::Slot* slot = nullptr;
    for (const battle::Slot& s : sc.slots)
        if (s.id == hero->id) slot = &s;
    ASSERT_TRUE(slot);
    const battle::UnitParts parts = slot->parts;
    ASSERT_GT(parts.chips.w, 0);
    // The inside of the chips and bars, clear of their rounded corners.
    auto inside = [](const ui::Rect& r) {
        std::vector<std::pair<int, int>> at;
        for (int y = static_cast<int>(r.y) + 3; y < static_cast<int>(r.y + r.h) - 3; ++y)
            for (int x = static_cast<int>(r.x) + 4; x < static_cast<int>(r.x + r.w) - 4; ++x) at.push_back({x, y});
        return at;
    };
    std::vector<std::pair<int, int>> read = inside(parts.bars);
    // Only the left half of the chips rect, minus 2, is sampled, as the first chip.
    const ui::Rect firstChip{parts.chips.x, parts.chips.y, parts.chips.w / 2 - 2, parts.chips.h};
    for (const auto& p : inside(firstChip)) read.push_back(p);
    // At least 100 sampled pixels, so a zero change count means something.
    ASSERT_GT(read.size(), 100u);
    std::vector<std::uint32_t> before;
    for (const auto& [x, y] : read) before.push_back(h.overlayPixel(x, y));
    double x = 0, y = 0;
    ASSERT_TRUE(battle::posOf(sc, h.ctx(), hero->id, &x, &y));
    // A probe 11 × uiScale above the hero's position, read before the aura is added.
    const std::uint32_t ringBefore = h.overlayPixel(static_cast<int>(x), static_cast<int>(y - 11 * h.ctx().uiScale));
    // The aura is dated 0.2 s in the past so it is under way on the held clock.
    sc.fx.aura.push_back({h.now() - 0.2, x, y, rpg::AuraShield, 0x5FB6D8, 0xF4C95A, 3});
    h.frame();
    EXPECT_NE(h.overlayPixel(static_cast<int>(x), static_cast<int>(y - 11 * h.ctx().uiScale)), ringBefore)
        << "the ring shows over the hero";
    int changed = 0;
    // Each comparison adds 1 when a pixel differs; the chips and bars must show no change at all.
    for (std::size_t i = 0; i < read.size(); ++i) changed += h.overlayPixel(read[i].first, read[i].second) != before[i];
    EXPECT_EQ(changed, 0) << "of " << read.size() << " pixels of the chips and bars";
}

// A lost battle ends the run in the frame the defeat is seen: a program
// ended during the "defeated" banner must not find the run going on, with
// every hero at 0 hit points, at its next start.
TEST(BattleFlow, ADefeatEndsTheRunInTheFrameItIsSeenAndHandsOverLost) {
    harness::ScreenHarness h(&ui::Game::instance(), 860, 560);
    h.setFrameStep(0.1);
    // The hopeless run returns the node to fight. A wooden shield is added to the bag and saved,
    // and best depth 2 is stored.
    const std::string node = battletest::startHopelessRun();
    store::run().inventory.push_back(rpg::makeItem("woodenShield"));
    store::saveRun();
    store::meta().bestDepth = 2;
    store::saveMeta();
    h.start(battletest::battleEntry(node, NodeType::Elite));
    h.frame();
    battle::Scene* sc = &battletest::liveBattle()->scene();
    // Heroes defend every turn, for up to 3000 frames, until the battle is no longer running.
    for (int i = 0; i < 3000 && sc->state.outcome == rpg::OutcomeRunning; ++i) {
        if (battletest::heroToAct(*sc)) battle::act(*sc, h.ctx(), "defend", {});
        h.frame();
    }
    // The frame that saw the defeat has ended; the program may end now.
    ASSERT_EQ(sc->state.outcome, rpg::OutcomeLost);
    ASSERT_EQ(h.top().screen, ui::kBattle) << "still showing the defeat";
    // The run file is already gone while the defeat is still on screen.
    EXPECT_FALSE(h.hasDataFile("run.dat"));
    h.reloadStores();
    EXPECT_FALSE(store::hasRun()) << "no run to continue, no party to revive";
    // After a reload there is no run. The shield has moved to the stash, the best depth has risen
    // to 6, the depth the hand-over in the next test carries, and ascension stays 0.
    ASSERT_EQ(store::meta().stash.size(), 1u);
    EXPECT_EQ(store::meta().stash[0].defId, "woodenShield");
    EXPECT_EQ(store::meta().bestDepth, 6);
    EXPECT_EQ(store::meta().ascension, 0);
}

TEST(BattleFlow, TheDefeatsHandOverCarriesTheEndedRun) {
    harness::ScreenHarness h(&ui::Game::instance(), 860, 560);
    h.setFrameStep(0.1);
    const std::string node = battletest::startHopelessRun();
    store::run().gold = 35;
    store::saveRun();
    h.start(battletest::battleEntry(node, NodeType::Elite));
    battletest::playUntilHandOver(h, 300, [&](battle::Scene& sc) {
        if (battletest::heroToAct(sc)) battle::act(sc, h.ctx(), "defend", {});
    });
    // The hand-over after a defeat goes to the run result: lost is 1, depth is 6, the gold is the
    // run's 35, and there is no node and no experience rows.
    const ui::GameState& e = h.top();
    ASSERT_EQ(e.screen, ui::kRunResult);
    EXPECT_EQ(e.lost, 1);
    EXPECT_EQ(e.depth, 6) << "the run is gone: its depth travels with the entry";
    EXPECT_EQ(e.gold, 35);
    EXPECT_TRUE(e.nodeId.empty());
    EXPECT_TRUE(e.xpRows.empty());
}

TEST(BattleFlow, AMonsterWaitsForItsPauseAndADroppedActOnlySteps) {
    harness::ScreenHarness h(&ui::Game::instance(), 860, 560);
    h.setFrameStep(0.05);
    battletest::startRun(strongParty(), 11, 1);
    h.start(battletest::battleEntry(battletest::nodeOfRow(1), NodeType::Battle));
    h.frame();
    battle::Scene* sc = &battletest::liveBattle()->scene();
    // Heroes defend until a monster's turn comes.
    for (int i = 0; i < 400; ++i) {
        const rpg::Combatant* actor = rpg::currentActor(sc->state);
        // Heroes defend until a monster is the current actor with no act yet armed.
        if (actor && actor->side == rpg::Side::Enemies && !sc->pending.armed) break;
        if (battletest::heroToAct(*sc)) battle::act(*sc, h.ctx(), "defend", {});
        h.frame();
    }
    const rpg::Combatant* monster = rpg::currentActor(sc->state);
    ASSERT_TRUE(monster && monster->side == rpg::Side::Enemies);
    const std::string monsterId = monster->id;
    const double lastStep = sc->lastStep;
    // For 0.5 s after the engine's last step, the monster's act must not be armed. 0.1 s later it
    // is armed for that monster, so its pause falls between the two.
    while (h.now() - lastStep < 0.5) {
        h.frame();
        ASSERT_FALSE(sc->pending.armed) << "acted " << h.now() - lastStep << " s after the step";
    }
    h.runFor(0.1);
    ASSERT_TRUE(sc->pending.armed);
    EXPECT_EQ(sc->pending.actor, monsterId);

    // An act whose actor is not the current one is dropped; the engine steps.
    const std::vector<rpg::Combatant> units = sc->state.combatants;
    // Points the armed act at an actor that is not the current one and makes it due at once.
    sc->pending.actor = "nobody";
    sc->pending.due = 0;
    const double t = h.now();
    h.frame();
    EXPECT_FALSE(sc->pending.armed);
    // The dropped act changes no unit's hit points, and lastStep moves to the frame's time because
    // the engine stepped instead.
    for (std::size_t i = 0; i < units.size(); ++i) EXPECT_EQ(sc->state.combatants[i].hp, units[i].hp);
    EXPECT_EQ(sc->lastStep, t) << "the engine stepped instead";
}

TEST(BattleFlow, EmptyStoresLoseAtOnceWithoutACrash) {
    harness::ScreenHarness h(&ui::Game::instance());
    h.setFrameStep(0.1);
    // No run was started: a boss entry on empty stores must reach the run result within 4 s and
    // leave no run behind.
    h.start(battletest::battleEntry("n0_0", NodeType::Boss));
    h.runFor(4);
    EXPECT_EQ(h.top().screen, ui::kRunResult);
    EXPECT_FALSE(store::hasRun());
}

// --- Layout ---

TEST(BattleLayout, ColumnsOfARow) {
    // want[n - 1] lists the columns that rowColumn gives n units. One unit takes column 3; six
    // fill 0..5; seven put two units in column 3.
    const std::vector<std::vector<int>> want = {
        {3}, {1, 4}, {1, 3, 5}, {0, 2, 3, 5}, {0, 1, 3, 4, 5}, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 3, 4, 5},
    };
    for (std::size_t n = 1; n <= want.size(); ++n) {
        std::vector<int> got;
        for (int i = 0; i < static_cast<int>(n); ++i) got.push_back(battle::rowColumn(i, static_cast<int>(n)));
        EXPECT_EQ(got, want[n - 1]) << n << " units";
    }
}

// Builds bare combatants: heroes h0.. with the given back-row flags first, then monsters e0..
// marked as enemies. The monster count may be zero and the flag list may be empty.
std::vector<rpg::Combatant> units(int monsters, const std::vector<bool>& heroBackRows) {
    std::vector<rpg::Combatant> out;
    for (std::size_t i = 0; i < heroBackRows.size(); ++i) {
        rpg::Combatant c;
        c.id = "h" + std::to_string(i);
        c.backRow = heroBackRows[i];
        out.push_back(c);
    }
    for (int i = 0; i < monsters; ++i) {
        rpg::Combatant c;
        c.id = "e" + std::to_string(i);
        c.side = rpg::Side::Enemies;
        out.push_back(c);
    }
    return out;
}

// Four or more monsters share the row evenly (in the columns four would
// crowd the middle two together, seven would stack two), and no two cards
// meet, in the small window and the large.
TEST(BattleLayout, FourOrMoreShareTheRowEvenlyAndTheirCardsKeepApart) {
    for (const auto& [w, h] : {std::pair{1280.0, 720.0}, std::pair{860.0, 560.0}}) {
        // For each window the scale comes from uiScaleFor, and the floor is centred 0.72 × height
        // wide, as in the battle tests.
        const double s = ui::uiScaleFor(w, h);
        const battle::Floor floor{(w - 0.72 * h) / 2, 0.72 * h, h};
        for (int n = 1; n <= 7; ++n) {
            SCOPED_TRACE(std::to_string(n) + " monsters at " + std::to_string(static_cast<int>(w)));
            std::vector<battle::Slot> slots;
            battle::layoutSlots(&slots, units(n, {false}), floor, s);
            std::vector<const battle::Slot*> row;
            for (const battle::Slot& slot : slots)
                if (slot.row == 0) row.push_back(&slot);
            ASSERT_EQ(row.size(), static_cast<std::size_t>(n));
            for (int i = 1; i < n; ++i) {
                const double apart = row[i]->x - row[i - 1]->x;
                // The gap between neighbouring centres, minus a card's size, must be at least 6 ×
                // s. From four monsters on, every gap must also equal the first one.
                EXPECT_GE(apart - row[i]->size, 6 * s - 1e-9) << "cards " << i - 1 << " and " << i;
                if (n >= 4) {
                    EXPECT_NEAR(apart, row[1]->x - row[0]->x, 1e-9) << "evenly";
                }
            }
        }
    }
}

TEST(BattleLayout, HeroesSplitIntoTwoRowsOnlyWithFourAndSomeoneInEach) {
    const battle::Floor floor{100, 500, 720};
    struct Case {
        std::vector<bool> backRows;
        bool twoRows;
    };
    // Three heroes stay in one row even with one at the back. Four all in front, or four all at
    // the back, also stay in one row. Four or six with someone in each row split into two.
    const Case cases[] = {
        {{false, true, false}, false},
        {{false, false, false, false}, false},
        {{true, true, true, true}, false},
        {{false, true, false, false}, true},
        {{true, false, true, true, false, true}, true},
    };
    for (const Case& c : cases) {
        std::vector<battle::Slot> slots;
        battle::layoutSlots(&slots, units(2, c.backRows), floor, 1);
        ASSERT_EQ(slots.size(), c.backRows.size() + 2);
        EXPECT_EQ(slots[0].id, "e0") << "monsters first";
        // Monsters come first, at 0.328 × 720 = 236.16 and scale 0.82.
        EXPECT_DOUBLE_EQ(slots[0].y, 0.328 * 720);
        EXPECT_DOUBLE_EQ(slots[0].scale, 0.82);
        std::vector<double> ys, scales;
        for (std::size_t i = 2; i < slots.size(); ++i) {
            ys.push_back(slots[i].y);
            scales.push_back(slots[i].scale);
            // The slot id "hN" gives index N into the back-row flags.
            const bool back = c.backRows[std::stoul(slots[i].id.substr(1))];
            if (!c.twoRows) continue;
            // In two rows, the back stands at 504 with scale 0.92 and the front at 374.4 with
            // scale 1.05.
            EXPECT_DOUBLE_EQ(slots[i].y, (back ? 0.70 : 0.52) * 720);
            EXPECT_DOUBLE_EQ(slots[i].scale, back ? 0.92 : 1.05);
        }
        if (!c.twoRows) {
            // In one row every hero stands at 0.616 × 720 = 443.52 with scale 1.0. The check below
            // looks only at the first hero slot: it may be a back hero only if h0 is one too.
            EXPECT_TRUE(std::all_of(ys.begin(), ys.end(), [](double y) { return y == 0.616 * 720; }));
            EXPECT_TRUE(std::all_of(scales.begin(), scales.end(), [](double k) { return k == 1.0; }));
            // Front heroes stand first in the one row.
            EXPECT_FALSE(c.backRows[std::stoul(slots[2].id.substr(1))] && !c.backRows[0]);
        }
    }
}

// Names and bars lie on the overlay, over every sprite: with the heroes in
// two rows, the front row's cards must leave the back row's figures in
// sight, at the usual window size and at the smallest.
TEST(BattleLayout, FrontRowCardsLeaveTheBackRowInSight) {
    const rpg::ClassId classes[] = {rpg::ClassId::Warrior, rpg::ClassId::Vampire, rpg::ClassId::Rogue,
                                    rpg::ClassId::Mage,    rpg::ClassId::Cleric,  rpg::ClassId::Druide};
    for (const auto& [w, hgt] : {std::pair{1280, 720}, std::pair{860, 560}}) {
        harness::ScreenHarness h(nullptr, w, hgt);
        battle::Scene sc;
        for (int i = 0; i < 6; ++i) {
            rpg::Combatant c = battletest::unit("h" + std::to_string(i), rpg::Side::Heroes);
            c.sprite = rpg::classDef(classes[i]).id;
            c.backRow = i >= 3;
            sc.state.combatants.push_back(c);
        }
        sc.state.combatants.push_back(battletest::unit("e0", rpg::Side::Enemies));
        h.setBody([&](ui::Ctx& c) {
            // The floor and layout are computed inside the body, so they use the frame's own
            // context and size.
            sc.floor = {(c.width - 0.72 * c.height) / 2, 0.72 * c.height, c.height};
            battle::layout(sc, c);
            battle::drawCombatants(sc, c);
        });
        h.frame();
        const double s = h.ctx().uiScale;
        for (const battle::Slot& back : sc.slots) {
            // Back-row slots are picked by their scale of 0.92, the back-row scale the previous
            // test fixes.
            if (back.scale != 0.92) continue;
            // Every opaque cell of the sprite's frame, at its place on screen.
            const pixel::Sprite* sp = pixel::find(rpg::combatant(sc.state, back.id)->sprite);
            ASSERT_NE(sp, nullptr);
            const battle::SpriteSize size = battle::spriteSize(sp->name, s, back.scale);
            // Picks which of the sprite's two frames to sample, from the clock and the slot's x,
            // when a second frame exists.
            const bool second = static_cast<int>(2 * h.ctx().now + back.x) % 2 == 1 && sp->rows2;
            const char* const* rows = second ? sp->rows2 : sp->rows;
            int cells = 0, covered = 0;
            for (int r = 0; r < sp->height; ++r) {
                for (int col = 0; col < sp->width; ++col) {
                    const char* key = std::strchr(sp->paletteKeys, rows[r][col]);
                    // Cells with no palette key, or with a palette colour of 0, are skipped as
                    // empty.
                    if (!key || sp->paletteColours[key - sp->paletteKeys] == 0) continue;
                    const int x = static_cast<int>(back.x - size.w / 2 + (col + 0.5) * size.px);
                    const int y = static_cast<int>(battle::unitTop(back, s) + (r + 0.5) * size.px);
                    ++cells;
                    // Half opaque at least: the unit's own shadow is fainter.
                    if (h.overlayPixel(x, y) >> 24 >= 128) ++covered;
                }
            }
            ASSERT_GT(cells, 0) << back.id;
            // At most a tenth of a back-row figure may lie under the front row's cards.
            EXPECT_LE(covered, cells / 10) << w << "x" << hgt << ": " << covered << " of " << cells << " cells of "
                                           << back.id << " lie under the front row's cards";
        }
    }
}

TEST(BattleLayout, OneMonsterStandsRightOfTheMiddleAndSlotSizesClamp) {
    const battle::Floor floor{100, 500, 720};
    std::vector<battle::Slot> slots;
    battle::layoutSlots(&slots, units(1, {}), floor, 1);
    // left = 100 + 250 − 195.5 = 154.5. The one monster stands at 154.5 + 3.5 / 6 × 391 ≈ 382.6,
    // right of the floor's middle at 350.
    const double left = 100 + 250 - 0.391 * 500;
    EXPECT_DOUBLE_EQ(slots[0].x, left + 3.5 / 6 * 2 * 0.391 * 500);
    EXPECT_GT(slots[0].x, 350);
    // One unit gets the largest slot, 118. Seven are held at 54. Passing 2 doubles it to 108. Five
    // at 0.457 give 2 × 0.457 × 500 / 5 − 6 = 85.4.
    EXPECT_DOUBLE_EQ(battle::rowSlotSize(0.391, 500, 1, 1), 118) << "one unit: the largest slot";
    EXPECT_DOUBLE_EQ(battle::rowSlotSize(0.391, 500, 7, 1), 54) << "seven: never below 54s";
    EXPECT_DOUBLE_EQ(battle::rowSlotSize(0.391, 500, 7, 2), 108);
    EXPECT_DOUBLE_EQ(battle::rowSlotSize(0.457, 500, 5, 1), 2 * 0.457 * 500 / 5 - 6);
}

TEST(BattleLayout, SpriteScaleAndAnimationTracks) {
    // Narrow sprites get three units a pixel, wide ones two.
    const battle::SpriteSize slime = battle::spriteSize("slime", 1, 1);
    // The slime's pixel size is 3 if its sprite is narrower than 24 cells, otherwise 2.
    EXPECT_DOUBLE_EQ(slime.px, pixel::find("slime")->width < 24 ? 3 : 2);
    EXPECT_DOUBLE_EQ(battle::spriteSize("no such sprite", 2, 0.5).w, slime.w) << "unknown draws the slime";

    battle::UnitAnim lunge;
    lunge.start = 10;
    lunge.aimX = 100;
    lunge.aimY = -50;
    // The lunge toward (100, −50), started at 10: dx is −16 at 0.1 s, dy is −44 at 0.215 s, and
    // flash is 0.65 at 0.095 s. From 0.6 s the pose is at rest.
    EXPECT_NEAR(battle::unitPose(lunge, 10.1, 1).dx, -16, 1e-9);
    EXPECT_NEAR(battle::unitPose(lunge, 10.215, 1).dy, -44, 1e-9);
    EXPECT_NEAR(battle::unitPose(lunge, 10.095, 1).flash, 0.65, 1e-9);
    EXPECT_EQ(battle::unitPose(lunge, 10.6, 1).dx, 0) << "the track ends after 600 ms";
    battle::UnitAnim cast;
    cast.start = 0;
    cast.cast = true;
    // The cast rises to dy −28 at 0.21 s at scale 2, and its body factor is 0.9 at 0.09 s; it
    // never moves sideways.
    EXPECT_NEAR(battle::unitPose(cast, 0.21, 2).dy, -28, 1e-9);
    EXPECT_NEAR(battle::unitPose(cast, 0.09, 1).body, 0.9, 1e-9);
    EXPECT_EQ(battle::unitPose(cast, 0.1, 1).dx, 0) << "a cast does not move sideways";
    battle::UnitAnim hit;
    hit.hit = 1;
    // A hit at time 1 shakes 8 at 1.045 and flashes fully at 1.06, with no flash left by 1.3.
    EXPECT_NEAR(battle::unitPose(hit, 1.045, 1).shake, 8, 1e-9);
    EXPECT_NEAR(battle::unitPose(hit, 1.06, 1).flash, 1, 1e-9);
    EXPECT_EQ(battle::unitPose(hit, 1.3, 1).flash, 0);
    // deathProgress is clamped: 0 long before the death, 0.25 at 0.31 s after it, 1 well past it.
    EXPECT_EQ(battle::deathProgress(-100, 5), 0);
    EXPECT_NEAR(battle::deathProgress(5, 5.31), 0.25, 1e-9);
    EXPECT_EQ(battle::deathProgress(5, 9), 1);
}

} // namespace

namespace {

// Opacity of the floor texture painted for a pixel size at a device scale.
// With a band given, only its rows are painted, into a texture that high.
struct PaintedFloor {
    // Owns a Cairo ARGB32 surface. w and h are device pixels, the logical size times the scale,
    // truncated.
    cairo_surface_t* surface;
    int w, h;
    PaintedFloor(int logicalW, int logicalH, double scale, battle::RowBand band = {})
        : w(static_cast<int>(logicalW * scale)), h(static_cast<int>(logicalH * scale)) {
        // A band bottom of 0 means the whole height. The surface is only band.bottom − band.top
        // rows high, and its device scale lets painting in logical units fill the device pixels.
        if (band.bottom == 0) band.bottom = h;
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, band.bottom - band.top);
        cairo_surface_set_device_scale(surface, scale, scale);
        cairo_t* cr = cairo_create(surface);
        // The picture is given the full size and the band's top row, so paintFloor can shift its
        // rows into the shorter texture.
        battle::FloorPicture picture{w, h, band.top};
        battle::paintFloor(cr, &picture);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    // Returns device row y, stepping by the surface stride rather than by w × 4.
    const std::uint32_t* row(int y) const {
        return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                      y * cairo_image_surface_get_stride(surface));
    }
    ~PaintedFloor() { cairo_surface_destroy(surface); }
    // Takes fractions of w and h. Shifting right by 24 yields the alpha byte of Cairo's
    // native-endian ARGB32 pixel.
    int alphaAt(double fx, double fy) const {
        const unsigned char* row = cairo_image_surface_get_data(surface) +
                                   static_cast<int>(fy * h) * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const std::uint32_t*>(row)[static_cast<int>(fx * w)] >> 24;
    }
};

TEST(BattleLayout, TheFloorFillsTheSameShareOfItsTextureAtAnyPixelRatio) {
    // The same fractions must hold at scales 1 and 2: filled at the centre and the wide bottom
    // corner, empty below, above and outside the narrow top.
    for (double scale : {1.0, 2.0}) {
        const PaintedFloor f(300, 400, scale);
        EXPECT_GT(f.alphaAt(0.5, 0.5), 0) << scale;
        EXPECT_GT(f.alphaAt(0.03, 0.75), 0) << "the wide bottom edge, at " << scale;
        EXPECT_EQ(f.alphaAt(0.5, 0.85), 0) << "below the floor, at " << scale;
        EXPECT_EQ(f.alphaAt(0.5, 0.2), 0) << "above the floor, at " << scale;
        EXPECT_EQ(f.alphaAt(0.05, 0.3), 0) << "outside the narrow top, at " << scale;
    }
}

// The texture holds only the floor's band of rows: the same pixels as those
// rows of the whole picture, and nothing of the picture lies outside it.
TEST(BattleLayout, TheFloorsBandHoldsAllOfItsPicture) {
    // At scales 1, 1.5 and 2 the band must lie strictly inside the texture. Every pixel inside it
    // must match the whole picture, and every pixel outside it must be 0.
    for (double scale : {1.0, 1.5, 2.0}) {
        const PaintedFloor whole(300, 400, scale);
        const battle::RowBand band = battle::floorBand(whole.h, scale);
        ASSERT_GT(band.top, 0) << scale;
        ASSERT_LT(band.bottom, whole.h) << scale;
        const PaintedFloor part(300, 400, scale, band);
        for (int y = 0; y < whole.h; ++y) {
            const bool inside = y >= band.top && y < band.bottom;
            for (int x = 0; x < whole.w; ++x) {
                if (inside) {
                    ASSERT_EQ(part.row(y - band.top)[x], whole.row(y)[x]) << scale << " at " << x << "," << y;
                } else {
                    ASSERT_EQ(whole.row(y)[x], 0u) << scale << " painted outside the band at " << x << "," << y;
                }
            }
        }
    }
}

} // namespace
