// A battle's settlement, a bag item spent in it, and the chests: each pays
// once, and what ends the run ends it in the same step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "play/battle.h"
#include "play/chest.h"
#include "play/party.h"
#include "play/trade.h"
#include "rules/run.h"
#include "tests/play/play_fixture.h"

namespace {

using play::ChestKind;
using play::Next;
using play::Sound;
using layertest::PlayTest;
using rpg::ClassId;
using rpg::NodeType;

// Each test builds a battle that is already decided and passes it straight to play::settleBattle,
// so no fight is run; party, run, reachable and reload are helpers inherited from PlayTest.
class Settle : public PlayTest {
protected:
    // The battle of the node, decided: won or lost, with this pay.
    static rpg::BattleState decided(const std::string& nodeId, NodeType type, bool won, double gold) {
        // The battle starts from play::buildBattle for the node, so its combatants are those of
        // that node. Only the outcome, the pay, the xp and the heroes' hp are set here.
        rpg::BattleState s = play::buildBattle(nodeId, type).state;
        s.outcome = won ? rpg::OutcomeWon : rpg::OutcomeLost;
        s.rewardGold = gold;
        s.rewardXp = 10;
        // Heroes end on 4 hp after a win and 0 after a loss. The first test reads the 4 back from
        // the saved party to show the party keeps what it ended with.
        for (rpg::Combatant& c : s.combatants)
            if (c.side == rpg::Side::Heroes) c.hp = won ? 4 : 0;
        return s;
    }
};

TEST_F(Settle, AVictoryPaysAndClearsItsNodeOnceAndAgainOnlyPays) {
    party({ClassId::Warrior, ClassId::Mage}, 3, 100);
    run();
    const std::string node = reachable();
    play::enterNode(node);
    const play::BattleEnd end = play::settleBattle(decided(node, NodeType::Battle, true, 30), node, NodeType::Battle);
    EXPECT_TRUE(end.won);
    ASSERT_EQ(end.rows.size(), 2u);
    // The rows follow the party's order, and the first hero made by party() has the id h0.
    EXPECT_EQ(end.rows[0].heroId, "h0");
    reload();
    // The lasting purse started at 100 and gains the 30 of pay, giving 130. The run's purse holds
    // only the 30 won in this run.
    EXPECT_EQ(store::meta().gold, 130);
    EXPECT_EQ(store::run().gold, 30);
    EXPECT_TRUE(rpg::isCleared(store::run(), node));
    EXPECT_EQ(store::run().party[0].hp, 4) << "the party keeps what it ended with";
    EXPECT_EQ(store::heroById("h0")->xp, end.rows[0].xp);

    // Moving back to start and settling the same node again pays a second time (130 + 30 = 160).
    // The position does not change, and the node is not cleared twice.
    store::run().pos = "start";
    play::settleBattle(decided(node, NodeType::Battle, true, 30), node, NodeType::Battle);
    reload();
    EXPECT_EQ(store::meta().gold, 160) << "paid again";
    EXPECT_EQ(store::run().pos, "start") << "but no progress moves";
    EXPECT_EQ(std::count(store::run().cleared.begin(), store::run().cleared.end(), node), 1);
}

TEST_F(Settle, ADefeatEndsTheRunAtOnce) {
    party({ClassId::Warrior}, 1, 20);
    run();
    const std::string node = reachable();
    play::enterNode(node);
    // The run's depth, gold and one shield are set before the loss, so the defeat's report,
    // bestDepth and the stash can each be checked against a known value.
    store::run().depth = 3;
    store::run().gold = 12;
    store::run().inventory.push_back(rpg::makeItem("woodenShield"));
    const play::BattleEnd end = play::settleBattle(decided(node, NodeType::Battle, false, 30), node, NodeType::Battle);
    EXPECT_FALSE(end.won);
    EXPECT_TRUE(end.run.settled);
    EXPECT_EQ(end.run.depth, 3);
    EXPECT_EQ(end.run.gold, 12);
    reload();
    EXPECT_FALSE(store::hasRun());
    EXPECT_EQ(store::meta().gold, 20) << "a defeat pays nothing";
    EXPECT_EQ(store::meta().bestDepth, 3);
    ASSERT_EQ(store::meta().stash.size(), 1u);
    EXPECT_EQ(store::meta().ascension, 0);

    // Once the defeat has ended the run, a later settlement finds no run: settled comes back false
    // and the gold stays at 20.
    EXPECT_FALSE(play::settleBattle(decided(node, NodeType::Battle, true, 30), node, NodeType::Battle).run.settled);
    reload();
    EXPECT_EQ(store::meta().gold, 20) << "no run, nothing settled";
}

// The data folder's place taken by a file (a folder restored wrongly): the
// victory stands in the game, nothing on disk is touched, and the first
// move after the folder is back writes it with everything since.
TEST_F(Settle, AVictoryTheDiskRefusesIsWrittenWithTheNextMove) {
    party({ClassId::Warrior}, 3, 100);
    run();
    const std::string node = reachable();
    play::enterNode(node);
    // The files are snapshotted before the folder is moved away, so they can be compared with what
    // is left in the moved copy after the refused save.
    const layertest::Files before = files();
    const std::string away = dir + ".away";
    std::filesystem::rename(dir, away);
    // A plain file now sits at the data folder's path, so every write into the folder fails while
    // the state in memory goes on.
    std::ofstream(dir) << "not a folder";

    // The refused save reports on stderr, and capturing it keeps the test's output quiet. The
    // capture ends only after the next move has written everything.
    testing::internal::CaptureStderr();
    const play::BattleEnd end = play::settleBattle(decided(node, NodeType::Battle, true, 30), node, NodeType::Battle);
    EXPECT_TRUE(end.won);
    EXPECT_EQ(store::meta().gold, 130);
    EXPECT_TRUE(rpg::isCleared(store::run(), node));
    EXPECT_TRUE(layertest::readFiles(away) == before);

    // The stray file has to be removed before the real folder can be renamed back to its path.
    std::filesystem::remove(dir);
    std::filesystem::rename(away, dir);
    const std::string next = reachable();
    // Entering the next node is the first save after the folder returns. The reload shows that the
    // earlier victory (gold 130, the node cleared) was written along with the new position.
    const play::Result step = play::enterNode(next);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(step.done);
    reload();
    EXPECT_EQ(store::meta().gold, 130);
    EXPECT_TRUE(rpg::isCleared(store::run(), node));
    EXPECT_EQ(store::run().pos, next);
}

TEST_F(Settle, ABagItemIsSpentAndSavedAtOnce) {
    party({ClassId::Warrior});
    store::meta().roster[0].bag = {rpg::makeItem("potionHp"), rpg::makeItem("potionMp")};
    // Index 1 is the mana potion, so only the health potion stays in the bag.
    const play::Result spent = play::spendBagItem("h0", 1);
    EXPECT_TRUE(spent.done);
    reload();
    ASSERT_EQ(store::meta().roster[0].bag.size(), 1u);
    EXPECT_EQ(store::meta().roster[0].bag[0].defId, "potionHp");
    // The bag now holds one item, so index 1 is out of range and is refused. An unknown hero is
    // refused too.
    EXPECT_FALSE(play::spendBagItem("h0", 1).done);
    EXPECT_FALSE(play::spendBagItem("nobody", 0).done);
}

// A steal's loot as the engine reports it, from the battle of a reachable
// node whose first monster the rogue has just robbed.
class Steal : public PlayTest {
protected:
    // A rogue at level 12 with 50 lasting gold is set against the battle of a reachable node. The
    // first monster is marked robbed, as the engine leaves it after a steal, so the loot passes
    // the check on robbed targets.
    void SetUp() override {
        PlayTest::SetUp();
        party({ClassId::Rogue}, 12, 50);
        run();
        battle = play::buildBattle(reachable(), NodeType::Battle).state;
        victim().robbed = true;
    }
    rpg::Combatant& thief() { return *rpg::combatant(battle, "h0"); }
    rpg::Combatant& victim() { return *rpg::combatant(battle, "e0"); }
    // Builds a Steal event from h0 to e0 carrying the gold, the item id and the item's level. The
    // default empty item with level 0 means gold only.
    static rpg::CombatEvent loot(double gold, const std::string& item = {}, std::int32_t level = 0) {
        rpg::CombatEvent e;
        e.kind = rpg::CombatEvent::Steal;
        e.actor = "h0";
        e.target = "e0";
        e.amount = gold;
        e.item = item;
        e.itemLevel = level;
        return e;
    }
    // The tier is derived from the thief's level, so the potion cases follow any change to the
    // rogue's level.
    std::int32_t tier() { return rpg::potionTierFor(thief().level); }

    rpg::BattleState battle;
};

TEST_F(Steal, TheLootIsTheRunsAndSavedWithTheBattlesEnd) {
    // maxStolenGold of the victim's max hp is the largest amount a steal may carry. This case
    // takes exactly that amount.
    const double most = rpg::maxStolenGold(victim().stats.maxHp);
    const layertest::Files before = files();
    const play::Result r = play::takeStolen(battle, loot(most, "potionMp", tier()));
    EXPECT_TRUE(r.done);
    EXPECT_EQ(r.sound, Sound::Coin);
    EXPECT_TRUE(play::takeStolen(battle, loot(0, "woodenRing")).done) << "an item alone";
    // Nothing is written when the loot is taken. It reaches disk only through the battle's
    // settlement below.
    EXPECT_EQ(files(), before) << "a battle broken off now is fought afresh, its steals with it";

    battle.outcome = rpg::OutcomeWon;
    play::settleBattle(battle, reachable(), NodeType::Battle);
    reload();
    // The run's purse holds the stolen gold plus the battle's pay. The lasting purse gets only the
    // pay on top of its 50.
    EXPECT_EQ(store::run().gold, most + battle.rewardGold);
    EXPECT_EQ(store::meta().gold, 50 + battle.rewardGold) << "the stolen gold is not the lasting gold";
    ASSERT_EQ(store::run().inventory.size(), 2u);
    EXPECT_EQ(store::run().inventory[0].defId, "potionMp");
    EXPECT_EQ(store::run().inventory[0].ilvl, tier());
    EXPECT_EQ(store::run().inventory[1].defId, "woodenRing");
    EXPECT_EQ(store::run().inventory[1].ilvl, rpg::makeItem("woodenRing").ilvl) << "gear keeps its own level";
}

// Nothing the battle cannot have given is taken, and nothing is written.
TEST_F(Steal, WhatTheBattleCannotHaveGivenIsRefused) {
    // This guards the antidote case: a level-25 thief must have a tier above 10, otherwise that
    // case would not test the bound.
    ASSERT_GT(rpg::potionTierFor(25), 10);
    const double most = rpg::maxStolenGold(victim().stats.maxHp);
    struct Case {
        const char* what;
        rpg::CombatEvent event;
        std::function<void()> before;
    };
    // The three lambdas are called at once, each turning a valid event into an invalid one: a
    // target already looted, an event of the wrong kind, and a monster robbing a hero.
    const auto looted = [] {
        rpg::CombatEvent e = loot(10);
        e.looted = true;
        return e;
    }();
    const auto damage = [] {
        rpg::CombatEvent e = loot(10);
        e.kind = rpg::CombatEvent::Damage;
        return e;
    }();
    const auto byMonster = [] {
        rpg::CombatEvent e = loot(10);
        e.actor = "e0";
        e.target = "h0";
        return e;
    }();
    const Case cases[] = {
        {"gold past the bound", loot(most + 1), {}},
        {"a fraction of gold", loot(9.5), {}},
        {"gold below nothing", loot(-5), {}},
        {"gold that is no number", loot(std::nan("")), {}},
        {"nothing to take", loot(0), {}},
        {"an item no steal yields", loot(10, "ironSword"), {}},
        {"an item the catalogue lacks", loot(10, "noSuchThing"), {}},
        {"a potion off the thief's tier", loot(10, "potionHp", 0), {}},
        {"gear with a level", loot(10, "leatherCap", 3), {}},
        {"an antidote above tier 10", loot(10, "antidote", rpg::potionTierFor(25)),
         [this] { thief().level = 25; }},
        {"a target robbed before", looted, {}},
        {"a target never robbed", loot(10), [this] { victim().robbed = false; }},
        {"no steal at all", damage, {}},
        {"a monster stealing", byMonster, {}},
        {"no run", loot(10), [] { store::run().active = false; }},
    };
    // Before each case the store is reloaded and the battle is rebuilt, so a case's change to the
    // store, such as the run made inactive, does not carry into the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reload();
        battle = play::buildBattle(reachable(), NodeType::Battle).state;
        victim().robbed = true;
        // The hook runs after victim().robbed is set, so the "never robbed" case can undo it.
        if (c.before) c.before();
        const layertest::Files before = files();
        const play::Result r = play::takeStolen(battle, c.event);
        EXPECT_FALSE(r.done);
        EXPECT_EQ(r.sound, Sound::None);
        EXPECT_EQ(files(), before);
        EXPECT_EQ(store::run().gold, 0);
        EXPECT_TRUE(store::run().inventory.empty());
    }
}

class Chest : public PlayTest {
protected:
    // The first game of chance on the run's map.
    std::string gameNode() const {
        // Games of chance are the node types from Dice to Coin in NodeType's order. The first such
        // node on the map is used.
        for (const rpg::MapNode& n : store::run().map.nodes) {
            if (n.type >= NodeType::Dice && n.type <= NodeType::Coin) return n.id;
        }
        // When there is none, the test is marked failed and an empty id is returned, which no
        // later call accepts.
        ADD_FAILURE() << "no game of chance on the map";
        return {};
    }

    static play::ChestLoot loot(double gold) {
        play::ChestLoot l;
        l.gold = gold;
        // Every chest loot holds a potion and a shield. The tests check that the potion goes to a
        // hero's bag and the shield to the run's inventory.
        l.items = {rpg::makeItem("potionHp"), rpg::makeItem("woodenShield")};
        return l;
    }
};

TEST_F(Chest, ATreasureNodesChestPaysOnceAndLeavesTheNode) {
    party({ClassId::Warrior, ClassId::Mage}, 1, 5);
    run();
    const std::string node = nodeOf(NodeType::Treasure);
    const play::ChestTake t = play::takeChest(ChestKind::Treasure, node, 0, loot(40));
    EXPECT_EQ(t.result.sound, Sound::Coin);
    EXPECT_EQ(t.result.next, Next::Back);
    reload();
    // The lasting purse started at 5, and the chest adds 40.
    EXPECT_EQ(store::meta().gold, 45);
    EXPECT_EQ(store::run().gold, 40);
    EXPECT_EQ(store::run().pos, node);
    EXPECT_TRUE(rpg::isCleared(store::run(), node));
    ASSERT_EQ(store::run().inventory.size(), 1u);
    EXPECT_EQ(store::run().inventory[0].defId, "woodenShield");
    EXPECT_EQ(store::heroById("h0")->bag.size() + store::heroById("h1")->bag.size(), 1u) << "the potion to a bag";

    const layertest::Files after = files();
    // Once the node is cleared its chest is refused, and so is a node the map lacks. The file
    // snapshot shows that neither refusal writes anything.
    EXPECT_FALSE(play::takeChest(ChestKind::Treasure, node, 0, loot(40)).result.done) << "never twice";
    EXPECT_FALSE(play::takeChest(ChestKind::Treasure, "nowhere", 0, loot(40)).result.done);
    EXPECT_EQ(files(), after);
}

// A won game's chest is owed from the win until it is taken: a program
// ended in between finds it on disk, and it pays once.
TEST_F(Chest, AWonGamesChestIsOwedAcrossARestartAndPaysOnce) {
    party({ClassId::Warrior, ClassId::Mage}, 1, 5);
    run();
    const std::string node = gameNode();
    const play::Result won = play::winGame(node);
    EXPECT_TRUE(won.done);
    EXPECT_EQ(won.next, Next::LuckyChest);

    reload();  // the program ends before the chest is taken
    // The win itself writes the owed chest, the cleared node and the position, but pays nothing.
    // That is why these values survive the reload.
    EXPECT_EQ(store::run().owedChest, node);
    EXPECT_TRUE(rpg::isCleared(store::run(), node));
    EXPECT_EQ(store::run().pos, node);
    EXPECT_EQ(store::meta().gold, 5) << "nothing paid yet";

    const play::ChestTake t = play::takeChest(ChestKind::Lucky, node, 0, loot(25));
    EXPECT_TRUE(t.result.done);
    EXPECT_EQ(t.result.sound, Sound::Coin);
    EXPECT_EQ(t.result.next, Next::Back);
    reload();
    // 5 + 25 = 30. The inventory holds 1 because the chest's potion went to a bag and only the
    // shield stayed in the run.
    EXPECT_EQ(store::meta().gold, 30);
    EXPECT_EQ(store::run().gold, 25);
    EXPECT_EQ(store::run().inventory.size(), 1u);
    EXPECT_TRUE(store::run().owedChest.empty());

    const layertest::Files after = files();
    const play::ChestTake again = play::takeChest(ChestKind::Lucky, node, 0, loot(25));
    EXPECT_FALSE(again.result.done) << "never twice";
    EXPECT_EQ(again.result.sound, Sound::None);
    // A won node stays cleared, so a second win, which would owe a new chest, is refused.
    EXPECT_FALSE(play::winGame(node).done) << "its node is done: no second win, no second chest";
    EXPECT_EQ(files(), after);
}

// Only a won game owes a chest, and only on its own node.
TEST_F(Chest, NoLuckyChestIsOwedButAWonGamesOwn) {
    party({ClassId::Warrior});
    EXPECT_FALSE(play::winGame("n0_0").done) << "no run";
    run();
    const std::string game = gameNode();
    const std::string battle = nodeOf(NodeType::Battle);
    for (const std::string& id : {std::string("nowhere"), battle}) EXPECT_FALSE(play::winGame(id).done) << id;

    // Leaving the game node clears it without a win, which is why the later win is refused as
    // being on a node already cleared.
    play::leaveNode(game);  // the game was lost
    const layertest::Files lost = files();
    EXPECT_FALSE(play::takeChest(ChestKind::Lucky, game, 0, loot(25)).result.done) << "a lost game";
    EXPECT_FALSE(play::winGame(game).done) << "a node already cleared";
    EXPECT_EQ(files(), lost);

    // Removing the node from cleared lets it be won, so that a chest is owed on it.
    store::run().cleared.pop_back();  // played afresh, and won
    ASSERT_TRUE(play::winGame(game).done);
    EXPECT_FALSE(play::takeChest(ChestKind::Lucky, battle, 0, loot(25)).result.done) << "another node";
    reload();
    // The starting gold is 0, and no chest was paid, so the lasting gold is still 0 after the
    // reload.
    EXPECT_EQ(store::meta().gold, 0);
    EXPECT_EQ(store::run().owedChest, game);
}

TEST_F(Chest, TheBossChestEndsTheRunInTheSameStep) {
    party({ClassId::Warrior}, 1, 10);
    run();
    const std::string boss = nodeOf(NodeType::Boss);
    play::ChestLoot l = loot(60);
    l.rune = {"rune-boss", rpg::Atk, 4};
    // The boss chest is refused while the boss node is not cleared, and the run goes on.
    EXPECT_FALSE(play::takeChest(ChestKind::Boss, boss, 8, l).result.done) << "the boss is not beaten yet";
    EXPECT_TRUE(store::hasRun());

    store::run().cleared.push_back(boss);
    store::run().inventory.push_back(rpg::makeItem("ironSword"));
    // The take settles the run in the same step: the run's sword and the chest's shield go to the
    // stash, the rune to runeInventory, and the lasting gold becomes 10 + 60 = 70.
    const play::ChestTake t = play::takeChest(ChestKind::Boss, boss, 8, l);
    EXPECT_EQ(t.result.next, Next::RunResult);
    EXPECT_TRUE(t.run.won);
    EXPECT_EQ(t.run.depth, 8);
    EXPECT_EQ(t.run.gold, 60);
    reload();
    EXPECT_FALSE(store::hasRun());
    EXPECT_EQ(store::meta().gold, 70);
    EXPECT_EQ(store::meta().ascension, 1);
    EXPECT_EQ(store::meta().bestDepth, 8);
    ASSERT_EQ(store::meta().runeInventory.size(), 1u);
    ASSERT_EQ(store::meta().stash.size(), 2u) << "the run's sword and the chest's shield";
    EXPECT_EQ(store::meta().stash[0].defId, "ironSword");

    EXPECT_FALSE(play::takeChest(ChestKind::Boss, boss, 8, l).result.done) << "never twice";
    reload();
    EXPECT_EQ(store::meta().gold, 70);
}

// A purse near the largest amount it can hold takes a gain that would
// overflow it by stopping there: a sum past it would be saved as 0.
TEST_F(Chest, GainsStopAtTheLargestPurseInsteadOfOverflowing) {
    // 1.7e308 + 1e308 is past the largest double and would come out as infinity in double
    // arithmetic, so each gain must stop at this value.
    constexpr double kMost = std::numeric_limits<double>::max();
    struct Case {
        const char* what;
        std::function<void()> gain;
        bool runGold;  // the run's purse gains too
    } cases[] = {
        {"a stone sold for more than a purse holds",
         [] {
             store::meta().runeInventory.push_back({"rune-huge", rpg::Atk, 1e308});
             play::sellRune(store::meta().runeInventory.size() - 1);
         },
         false},
        {"a battle won",
         [] {
             rpg::BattleState s = play::buildBattle(rpg::reachableFrom(store::run()).front(), NodeType::Battle).state;
             s.outcome = rpg::OutcomeWon;
             s.rewardGold = 1e308;
             play::settleBattle(s, rpg::reachableFrom(store::run()).front(), NodeType::Battle);
         },
         true},
        {"a chest taken", [this] { play::takeChest(ChestKind::Treasure, nodeOf(NodeType::Treasure), 0, loot(1e308)); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store::meta() = store::Meta{};
        store::clearRun();
        // Each case starts both purses at 1.7e308, and the run's purse is saved first so that the
        // reload can tell whether the gain touched it.
        party({ClassId::Warrior}, 1, 1.7e308);
        run();
        store::run().gold = 1.7e308;
        store::saveRun();
        c.gain();
        reload();
        EXPECT_EQ(store::meta().gold, kMost);
        // Selling a rune pays only the lasting purse, so there the run's purse keeps 1.7e308.
        EXPECT_EQ(store::run().gold, c.runGold ? kMost : 1.7e308);
    }
}

TEST_F(Chest, AscensionsStopAtTheirLargestCount) {
    party({ClassId::Warrior});
    store::meta().ascension = rpg::kMaxAscension;
    store::saveMeta();
    run();
    // The win would raise the ascension past kMaxAscension. It is checked before and after the
    // reload, as the message says.
    ASSERT_TRUE(play::settleRun(true, 8).won);
    EXPECT_EQ(store::meta().ascension, rpg::kMaxAscension) << "held as it changes, not only when loaded";
    reload();
    EXPECT_EQ(store::meta().ascension, rpg::kMaxAscension);
}

TEST_F(Chest, TheSameChestOfTheSameRunHoldsTheSameLoot) {
    party({ClassId::Warrior, ClassId::Cleric}, 4);
    run(3);
    const std::string node = nodeOf(NodeType::Treasure);
    for (ChestKind kind : {ChestKind::Treasure, ChestKind::Lucky, ChestKind::Boss}) {
        // The chest is rolled twice with the same kind, node and depth. Equal gold, outcome and
        // item ids show the loot is derived from the run rather than drawn afresh at each roll.
        const play::ChestLoot a = play::rollChest(kind, node, 8);
        const play::ChestLoot b = play::rollChest(kind, node, 8);
        EXPECT_EQ(a.gold, b.gold);
        EXPECT_EQ(a.outcome, b.outcome);
        ASSERT_EQ(a.items.size(), b.items.size());
        for (std::size_t i = 0; i < a.items.size(); ++i) EXPECT_EQ(a.items[i].defId, b.items[i].defId);
        EXPECT_EQ(a.rune.value > 0, kind == ChestKind::Boss) << "only the boss rolls a stone";
    }
    // With 0 in place of 8, a lucky chest on this node rolls a Jackpot.
    EXPECT_EQ(play::rollChest(ChestKind::Lucky, node, 0).outcome, rpg::LootQuality::Jackpot);
}

} // namespace
