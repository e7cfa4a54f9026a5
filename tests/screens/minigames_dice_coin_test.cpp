// The minigame base (the way out to the chest or the map) through the dice
// duel, and the coin toss.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "screens/treasure_roll.h"
#include "tests/screens/minigame_fixture.h"
#include "tests/support/language.h"
#include "tests/support/shown_texts.h"

namespace {

using minitest::findSeed;
using minitest::MinigameTest;

constexpr int kDiceNode = 7;
constexpr int kCoinNode = 11;

bool tie(rpg::Rng& rng) {
    const play::DiceRoll d = play::rollDice(rng);
    return play::playerSum(d) == play::rogueSum(d);
}
bool rogueAhead(rpg::Rng& rng) { return !play::diceWon(play::rollDice(rng)); }

class DiceTest : public MinigameTest {
protected:
    // Rolls and plays the reveal to its end; the result, come up by
    // itself, has stood its moment and takes clicks.
    void rollAndReveal() {
        click(ui::diceLayout(width(), scale(), area()).button);
        h->skip(4.7 + ui::kArrivalHold);
    }
};

TEST_F(DiceTest, ATieWinsAndTheChestOpensAsALuckyTreasureOfTheNode) {
    open(ui::kDice, kDiceNode, findSeed(tie));
    rollAndReveal();
    ASSERT_EQ(game().outcome(), ui::MiniOutcome::Won);
    EXPECT_EQ(count(audio::Sfx::WinGlare), 1);

    h->key(SDLK_RETURN).frame();
    const ui::GameState& top = h->top();
    EXPECT_EQ(top.screen, ui::kTreasure);
    EXPECT_EQ(top.nodeId, nodeId);
    EXPECT_EQ(top.nodeType, kDiceNode);
    EXPECT_TRUE(top.firstFlag);
    EXPECT_TRUE(top.lucky);
    EXPECT_TRUE(top.autoOpen);
    EXPECT_EQ(ui::Game::instance().stack().size(), 3u) << "the chest replaces the game above the map";
    EXPECT_EQ(count(audio::Sfx::ChestOpen), 1);
    h->reloadStores();
    EXPECT_TRUE(nodeCleared());
}

// The game ends while the won chest opens (a window closed, a crash): on
// the next start the map brings the chest back by itself, held a moment
// like anything that comes unasked, and leaving it takes it, once.
TEST_F(DiceTest, AWonChestLeftOpeningComesBackOnTheMapAndPaysOnce) {
    open(ui::kDice, kDiceNode, findSeed(tie));
    rollAndReveal();
    h->key(SDLK_RETURN).frame();
    ASSERT_EQ(h->top().screen, ui::kTreasure);
    h->skip(0.5);  // opening, not yet revealed

    // Everything a chest can have given: the run's inventory and the party's bags.
    const auto carried = [] {
        std::size_t n = store::run().inventory.size();
        for (const rpg::Hero* hero : store::partyHeroes()) n += hero->bag.size();
        return n;
    };
    const auto startAgain = [this] {
        h->reloadStores();
        ui::GameState city, map;
        city.screen = ui::kCity;
        map.screen = ui::kMap;
        h->start(city);
        ui::Game::instance().push(map);
        h->frames(2);
    };
    startAgain();
    ASSERT_EQ(h->top().screen, ui::kTreasure) << "the map brings the chest back";
    EXPECT_EQ(h->top().nodeId, nodeId);
    EXPECT_TRUE(h->top().lucky);
    EXPECT_TRUE(h->top().autoOpen);
    EXPECT_EQ(ui::Game::instance().stack().size(), 3u) << "above the map";
    EXPECT_EQ(store::meta().gold, gold) << "nothing was paid before";
    const play::ChestLoot loot = ui::rollChest(h->top());
    const std::size_t had = carried();

    h->key(SDLK_ESCAPE).frame();
    EXPECT_EQ(h->top().screen, ui::kTreasure) << "it came unasked: a key at once does not reach it";
    h->skip(ui::kArrivalHold);
    h->key(SDLK_ESCAPE).frame();
    EXPECT_EQ(h->top().screen, ui::kMap);
    h->reloadStores();
    EXPECT_EQ(store::meta().gold, gold + loot.gold);
    EXPECT_EQ(store::run().gold, loot.gold);
    EXPECT_EQ(carried(), had + loot.items.size());

    startAgain();
    EXPECT_EQ(h->top().screen, ui::kMap) << "taken once, it does not come back";
    EXPECT_EQ(store::meta().gold, gold + loot.gold);
    EXPECT_EQ(carried(), had + loot.items.size());
}

TEST_F(DiceTest, ALossSettlesTheNodeAndReturnsToTheMap) {
    open(ui::kDice, kDiceNode, findSeed(rogueAhead));
    rollAndReveal();
    ASSERT_EQ(game().outcome(), ui::MiniOutcome::Lost);
    EXPECT_EQ(count(audio::Sfx::Defeat), 1);

    const ui::DiceLayout L = ui::diceLayout(width(), scale(), area());
    click({0.5 * width() - 20, L.button.y + 46 * scale(), 40, 48 * scale()});  // the banner's leave button
    EXPECT_EQ(h->top().screen, ui::kMap);
    h->reloadStores();
    EXPECT_TRUE(nodeCleared());
    EXPECT_EQ(store::run().pos, nodeId);
}

TEST_F(DiceTest, LeavingKeepsTheNodeOpenUnlessTheGameIsOver) {
    struct Case {
        const char* name;
        bool roll;     // roll and wait
        double wait;   // seconds after the roll
        bool cleared;  // the node is settled (as lost) on the way out
    } cases[] = {
        {"before the roll", false, 0, false},
        {"during the reveal", true, 2.0, false},
        {"after a won game", true, 4.7 + ui::kArrivalHold, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(ui::kDice, kDiceNode, findSeed(tie));
        const std::string before = runFile();
        if (c.roll) {
            click(ui::diceLayout(width(), scale(), area()).button);
            h->skip(c.wait);
        }
        h->key(SDLK_ESCAPE).frame();
        EXPECT_EQ(h->top().screen, ui::kMap);
        h->reloadStores();
        EXPECT_EQ(nodeCleared(), c.cleared);
        if (!c.cleared) {
            EXPECT_EQ(runFile(), before) << "nothing was saved";
        }
        EXPECT_EQ(count(audio::Sfx::ChestOpen), 0);
    }
}

TEST_F(DiceTest, DiceRollAndLandOneByOneAndTheOutcomeComesAfterTheSixth) {
    for (double step : {1.0 / 60, 1.0 / 30}) {
        SCOPED_TRACE(step);
        open(ui::kDice, kDiceNode, findSeed(tie));
        h->setFrameStep(step);
        click(ui::diceLayout(width(), scale(), area()).button);
        const double rolled = h->now() - step;  // the release frame rolled
        h->clearSounds();
        while (h->now() < rolled + 4.62 - 1e-9) h->frame();
        EXPECT_EQ(game().outcome(), ui::MiniOutcome::Playing) << "still revealing before 4.62 s";
        EXPECT_EQ(count(audio::Sfx::DiceRoll), 6);
        EXPECT_EQ(count(audio::Sfx::DiceLand), 6);
        h->frame();
        EXPECT_EQ(game().outcome(), ui::MiniOutcome::Won);
        EXPECT_EQ(h->sounds().back(), audio::Sfx::WinGlare);
    }
}

// The result comes up by itself under the roll: a click on its button as
// it comes, meant for the table, does not leave; once the result has stood
// a moment the same click does.
TEST_F(DiceTest, AClickAsTheResultComesUpDoesNotLeave) {
    open(ui::kDice, kDiceNode, findSeed(rogueAhead));
    const ui::DiceLayout L = ui::diceLayout(width(), scale(), area());
    click(L.button);
    for (int i = 0; i < 600 && game().running(); ++i) h->frame();
    ASSERT_EQ(game().outcome(), ui::MiniOutcome::Lost);
    const double x = 0.5 * width(), y = L.button.y + 46 * scale() + 24 * scale();  // the banner's leave button
    h->tap(x, y);
    EXPECT_EQ(h->top().screen, ui::kDice);
    h->skip(ui::kArrivalHold);
    h->tap(x, y);
    EXPECT_EQ(h->top().screen, ui::kMap);
}

TEST_F(DiceTest, ReturnOnlyActsOnTheFinishedScreen) {
    open(ui::kDice, kDiceNode, findSeed(rogueAhead));
    h->key(SDLK_RETURN).frame();
    EXPECT_EQ(h->top().screen, ui::kDice);
    rollAndReveal();
    h->key(SDLK_RETURN).frame();
    EXPECT_EQ(h->top().screen, ui::kMap);
}

class CoinTest : public MinigameTest {
protected:
    ui::CoinLayout layout() const { return ui::coinLayout(width(), height(), scale(), area(), false); }
};

TEST_F(CoinTest, TheTossWaitsForACallAndTheCallIsFixedInTheAir) {
    const std::uint32_t seed = findSeed([](rpg::Rng& r) { return play::tossHeads(r); });
    open(ui::kCoin, kCoinNode, seed);
    click(layout().button);
    h->skip(3);
    EXPECT_EQ(count(audio::Sfx::CoinFlip), 0);
    EXPECT_EQ(game().outcome(), ui::MiniOutcome::Playing);

    click(layout().cards[1]);  // tails first, then changed to heads
    click(layout().cards[0]);
    EXPECT_EQ(count(audio::Sfx::Click), 2);
    click(layout().button);
    EXPECT_EQ(count(audio::Sfx::CoinFlip), 1);
    click(layout().cards[1]);  // in the air: too late
    h->skip(2.3);
    EXPECT_EQ(count(audio::Sfx::CoinLand), 1);
    EXPECT_EQ(game().outcome(), ui::MiniOutcome::Won) << "heads was called and heads came";
}

// The side that bears the crown is heads: its card, the call that wins when
// the coin lands crown up, and the word under the landed coin all read
// "Face" in French, the crownless side "Pile".
TEST_F(CoinTest, InFrenchTheCrownedSideIsFace) {
    const harness::Language french("fr");
    open(ui::kCoin, kCoinNode, findSeed([](rpg::Rng& r) { return play::tossHeads(r); }));
    harness::ShownTexts shown;
    h->frame();
    // Each call card draws its mark, then its word.
    auto wordUnder = [&](const char* mark) {
        const auto& all = shown.all();
        const auto at = std::find(all.begin(), all.end(), mark);
        return at == all.end() || at + 1 == all.end() ? std::string() : *(at + 1);
    };
    EXPECT_EQ(wordUnder("♛"), "Face");
    EXPECT_EQ(wordUnder("✦"), "Pile");

    click(layout().cards[0]);
    click(layout().button);
    h->skip(2.3);
    ASSERT_EQ(game().outcome(), ui::MiniOutcome::Won) << "the crowned card's call wins when heads comes";
    shown.clear();
    h->frame();
    EXPECT_TRUE(shown.has("♛")) << "the coin lies crown up";
    EXPECT_TRUE(shown.has("Face"));
    EXPECT_FALSE(shown.has("Pile"));
}

TEST_F(CoinTest, EitherCallWinsAboutHalfTheTime) {
    int wins = 0;
    constexpr int kGames = 80;
    for (int i = 0; i < kGames; ++i) {
        open(ui::kCoin, kCoinNode, 1000 + 7919 * i, 860, 560);
        click(layout().cards[i % 2]);
        click(layout().button);
        h->wait(2.3);
        h->frame();
        ASSERT_NE(game().outcome(), ui::MiniOutcome::Playing);
        wins += game().outcome() == ui::MiniOutcome::Won;
    }
    EXPECT_GT(wins, kGames * 3 / 10);
    EXPECT_LT(wins, kGames * 7 / 10);
}

} // namespace
