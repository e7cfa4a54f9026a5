// The shell game, monster memory and whack-a-monster.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

#include "rules/monsters.h"
#include "tests/screens/minigame_fixture.h"
#include "tests/screens/save_watch.h"

namespace {

using minitest::findSeed;
using minitest::MinigameTest;

// The node types passed to open, one for each game here.
constexpr int kShellNode = 8;
constexpr int kMemoryNode = 9;
constexpr int kWhackNode = 10;

// --- Shell ---

TEST(ShellDealTest, SwapsStayInTheirRangeAndDeepRunsShuffleMore) {
    // Four depths times 300 seeds each; SCOPED_TRACE names the failing pair.
    for (int depth : {0, 7, 24, 40}) {
        for (std::uint32_t seed = 1; seed <= 300; ++seed) {
            SCOPED_TRACE(testing::Message() << "depth " << depth << " seed " << seed);
            rpg::Rng rng{seed};
            const play::ShellDeal d = play::dealShell(rng, depth);
            ASSERT_GE(d.swapCount, 5);
            ASSERT_LE(d.swapCount, 16);
            // A deal counts as quick when its base swap time is under 0.31 s. From depth 24, a
            // quick deal must use the full 16 swaps. At depth 0, a quick deal allows at most 14
            // swaps and a slow one at most 8.
            const bool quick = d.baseDuration < 0.31;
            if (depth >= 24 && quick) {
                ASSERT_EQ(d.swapCount, 16);
            }
            if (depth == 0) {
                ASSERT_LE(d.swapCount, quick ? 14 : 8);
            }
            // This runs over kShellSwapsMax rather than swapCount, so unused trailing entries must
            // also have two different cups and a duration of at least 0.12 s.
            for (int k = 0; k < play::kShellSwapsMax; ++k) {
                ASSERT_NE(d.swapFrom[k], d.swapTo[k]);
                ASSERT_GE(d.swapDuration[k], 0.12);
            }
        }
    }
}

// The stake follows from the levels alone. An empty party and one level-1 hero both pay 50. {6, 6}
// and {4, 6, 8} have the same mean of 6 and both give 70. {1, 2} gives 54 and a lone level 20
// gives 126.
TEST(ShellDealTest, TheStakeGrowsWithThePartysMeanLevel) {
    struct Case {
        std::vector<int> levels;
        double stake;
    } cases[] = {
        {{}, 50}, {{1}, 50}, {{6, 6}, 70}, {{4, 6, 8}, 70}, {{1, 2}, 54}, {{20}, 126},
    };
    for (const Case& c : cases) {
        std::vector<rpg::Hero> heroes;
        // All heroes are pushed before any pointer is taken, so later growth of the vector cannot
        // move them out from under the pointers.
        for (int level : c.levels) heroes.push_back(rpg::makeHero(rpg::ClassId::Rogue, "", level));
        std::vector<rpg::Hero*> party;
        for (rpg::Hero& hero : heroes) party.push_back(&hero);
        EXPECT_EQ(play::shellStake(party), c.stake) << c.levels.size() << " heroes";
    }
}

class ShellTest : public MinigameTest {
protected:
    // Plays the watching and the shuffle; returns the position of the nut's cup.
    int watchTheShuffle(std::uint32_t seed) {
        // Deals again from the same seed and run depth to know what the screen dealt; this assumes
        // the screen deals from exactly these two inputs.
        rpg::Rng rng{seed};
        const play::ShellDeal deal = play::dealShell(rng, store::run().depth);
        // The shuffle ends 1.5 s after opening plus each swap's duration and a 0.06 s gap after
        // it. For example, five swaps of 0.2 s end at 1.5 + 5 × 0.26 = 2.8 s.
        double end = 1.5;
        for (int k = 0; k < deal.swapCount; ++k) end += deal.swapDuration[k] + 0.06;
        h->setFrameStep(1.0 / 30);
        // The callers later expect the game still running, so this early click on the prize must
        // not have counted as a pick.
        clickCup(deal.prizeCup);  // while the cups are still shown: nothing happens
        // now() already includes the time since opening; the extra 0.1 s lets the last swap finish
        // at a 1/30 s step.
        h->runFor(end - h->now() + 0.1);
        EXPECT_EQ(count(audio::Sfx::Shuffle), deal.swapCount);
        // The cup order after every swap; the prize cup's index in it is the position the player
        // has to click.
        const std::array<int, 3> order = play::cupsAfter(deal, deal.swapCount);
        return static_cast<int>(std::find(order.begin(), order.end(), deal.prizeCup) - order.begin());
    }
    void clickCup(int position) {
        const ui::ShellLayout L = ui::shellLayout(width(), scale(), area());
        // The cup at that position's x, with a vertical offset of 0.
        click(L.cup(L.x[position], 0));
    }
};

TEST_F(ShellTest, AWrongPickCostsTheStakeAtOnceButNeverBelowZero) {
    struct Case {
        double gold;
        double left;
    } cases[] = {{100, 30}, {40, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        // The mean level is 6, so the stake is 70: 100 gold leaves 30, while 40 gold stops at 0
        // instead of going to −30.
        partyLevels = {4, 6, 8};  // mean 6: a stake of 70
        gold = c.gold;
        const std::uint32_t seed = 777;
        open(ui::kShell, kShellNode, seed);
        const int prize = watchTheShuffle(seed);
        EXPECT_EQ(game().outcome(), ui::MiniOutcome::Playing);
        {
            // The watch is scoped to the wrong pick alone, so the one save it counts is the
            // payment.
            const savetest::SaveWatch watch(*h);
            // (prize + 1) % 3 is always a different position than the prize's.
            clickCup((prize + 1) % 3);
            EXPECT_EQ(watch.saves(), 1);
            EXPECT_TRUE(watch.savedAfterDrawing()) << "paid while the frame was being drawn";
        }
        EXPECT_EQ(game().outcome(), ui::MiniOutcome::Lost);
        h->reloadStores();
        EXPECT_EQ(store::meta().gold, c.left);
        EXPECT_FALSE(nodeCleared()) << "the node is settled only on the way out";
    }
}

TEST_F(ShellTest, TheRightCupWinsAndCostsNothing) {
    gold = 100;
    const std::uint32_t seed = 4711;
    open(ui::kShell, kShellNode, seed);
    clickCup(watchTheShuffle(seed));
    EXPECT_EQ(game().outcome(), ui::MiniOutcome::Won);
    h->reloadStores();
    // Gold is still 100 after reloading, so winning wrote no payment.
    EXPECT_EQ(store::meta().gold, 100);
}

// --- Memory ---

TEST(MemoryDealTest, SixDistinctNormalMonstersInPairs) {
    const std::vector<std::uint16_t>& normal = rpg::normalMonsters();
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        rpg::Rng rng{seed};
        const play::MemoryDeal d = play::dealMemory(rng);
        // Six different faces, each one a normal monster, and every pair index 0–5 on exactly two
        // cards.
        EXPECT_EQ(std::set<std::uint16_t>(d.faces.begin(), d.faces.end()).size(), 6u);
        for (std::uint16_t face : d.faces) EXPECT_NE(std::find(normal.begin(), normal.end(), face), normal.end());
        for (int pair = 0; pair < 6; ++pair) EXPECT_EQ(std::count(d.cards.begin(), d.cards.end(), pair), 2);
    }
}

class MemoryTest : public MinigameTest {
protected:
    // The same deal the screen makes from this seed, so the test knows where each pair lies.
    play::MemoryDeal deal(std::uint32_t seed) const {
        rpg::Rng rng{seed};
        return play::dealMemory(rng);
    }
    void clickCard(int i) { click(ui::memoryLayout(width(), scale(), area()).cardRect(i)); }
    // The other card of card i's pair.
    static int partner(const play::MemoryDeal& d, int i) {
        // cardOf gives the nth card of a pair. If the pair's first card is i itself, the partner
        // is the second.
        const int first = minitest::cardOf(d, d.cards[i], 0);
        return first == i ? minitest::cardOf(d, d.cards[i], 1) : first;
    }
};

TEST_F(MemoryTest, AllPairsWithoutAMistakeWin) {
    const std::uint32_t seed = 99;
    const play::MemoryDeal d = deal(seed);
    open(ui::kMemory, kMemoryNode, seed);
    h->setFrameStep(0.05);
    clickCard(0);  // face down during the countdown: not taken
    // Up to 3.5 s there are three countdown ticks and then one Success sound, and clicks on
    // face-down cards are ignored.
    h->runFor(3.5 - h->now());
    EXPECT_EQ(count(audio::Sfx::Click), 3) << "one tick per countdown number";
    EXPECT_EQ(count(audio::Sfx::Success), 1);
    clickCard(0);  // shown during the preview: not taken either
    // Up to 4.05 s the preview still shows every card, and a click still turns nothing.
    h->runFor(4.05 - h->now());
    EXPECT_EQ(count(audio::Sfx::CardFlip), 0);

    std::set<int> done;
    for (int i = 0; i < play::kMemoryCards; ++i) {
        if (done.count(i)) continue;
        clickCard(i);
        // The repeated clicks check that open and matched cards take no click: only the first
        // click on each card and on its partner flips, so 6 pairs give 12 flips.
        clickCard(i);  // already open: silent
        clickCard(partner(d, i));
        clickCard(i);  // matched: silent
        done.insert({i, partner(d, i)});
    }
    EXPECT_EQ(count(audio::Sfx::CardFlip), 12);
    EXPECT_EQ(count(audio::Sfx::Match), 6);
    EXPECT_EQ(game().outcome(), ui::MiniOutcome::Won);
    EXPECT_EQ(h->sounds().back(), audio::Sfx::WinGlare);
}

TEST_F(MemoryTest, AWrongPairLosesAfterAMomentAndNoThirdCardTurns) {
    const std::uint32_t seed = 123;
    const play::MemoryDeal d = deal(seed);
    open(ui::kMemory, kMemoryNode, seed);
    h->setFrameStep(1.0 / 60);
    h->wait(4.1);
    h->frame();
    // Cards 0 and 1 may be a pair; card 2 then cannot be another card of it, so the second pick is
    // always wrong.
    const int wrong = d.cards[1] == d.cards[0] ? 2 : 1;
    clickCard(0);
    clickCard(wrong);
    // The release happened in the frame before now(), one 1/60 s step back.
    const double mismatch = h->now() - 1.0 / 60;  // the release frame turned it
    // A third card clicked while the wrong pair is open must not turn.
    clickCard(partner(d, 0));
    EXPECT_EQ(count(audio::Sfx::CardFlip), 2) << "no card turns while the wrong pair is open";
    while (h->now() < mismatch + 0.76 - 1e-9) h->frame();
    // The loss comes 0.76 s after the mismatch: frames up to just under that mark still play, and
    // the next frame crosses it.
    EXPECT_EQ(game().outcome(), ui::MiniOutcome::Playing);
    h->frame();
    EXPECT_EQ(game().outcome(), ui::MiniOutcome::Lost);
    EXPECT_EQ(h->sounds().back(), audio::Sfx::Defeat);
}

// Two variants of one creature share the sprite: only the recolouring tells
// their cards apart, so it must show on the card.
TEST_F(MemoryTest, VariantsOfOneCreatureLookDifferent) {
    // Looks for a seed whose deal holds two pairs of the same creature.
    const std::uint32_t seed =
        findSeed([](rpg::Rng& rng) { return minitest::sameCreaturePairs(play::dealMemory(rng)).first >= 0; });
    const play::MemoryDeal d = deal(seed);
    const auto [pairA, pairB] = minitest::sameCreaturePairs(d);
    auto cardOf = [&](int pair, int nth) { return minitest::cardOf(d, pair, nth); };

    open(ui::kMemory, kMemoryNode, seed);
    h->wait(3.5);
    h->frame();  // the preview: every card face up
    const ui::MemoryLayout L = ui::memoryLayout(width(), scale(), area());
    // The mean colour of a card's picture, channel by channel.
    auto meanColour = [&](int card) {
        // Averages only the inner part of the card, 10 units in from each side, so the border does
        // not count.
        const ui::Rect r = L.cardRect(card);
        std::array<double, 3> sum{};
        int n = 0;
        for (int y = int(r.y + 10 * scale()); y < int(r.y + r.h - 10 * scale()); ++y)
            for (int x = int(r.x + 10 * scale()); x < int(r.x + r.w - 10 * scale()); ++x, ++n)
                for (int c = 0; c < 3; ++c) sum[c] += h->overlayPixel(x, y) >> (16 - 8 * c) & 0xFF;
        for (double& v : sum) v /= n;
        return sum;
    };
    auto distance = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
        // The summed absolute difference over the three channels.
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    };
    const auto a0 = meanColour(cardOf(pairA, 0));
    // A pair's two cards must be within 3 of each other, while the two variants must be more than
    // 15 apart.
    EXPECT_LT(distance(a0, meanColour(cardOf(pairA, 1))), 3) << "the two cards of a pair look alike";
    EXPECT_GT(distance(a0, meanColour(cardOf(pairB, 0))), 15)
        << rpg::monsters()[d.faces[pairA]].id << " and " << rpg::monsters()[d.faces[pairB]].id << " look the same";
}

// --- Whack ---

class WhackTest : public MinigameTest {
protected:
    // The layout differs while the game is still playing, so it is worked out again at each call.
    ui::WhackLayout layout() const { return ui::whackLayout(width(), scale(), area(), game().outcome() == ui::MiniOutcome::Playing); }
    void clickHole(int i) { click(layout().holeRect(i)); }
};

TEST_F(WhackTest, TheStrikeNeedsAPickAndFixesIt) {
    const std::uint32_t seed = 31337;
    rpg::Rng rng{seed};
    // The same seed gives the hole the screen hides the monster in.
    const int monster = play::hideMonster(rng);
    open(ui::kWhack, kWhackNode, seed);
    click(layout().button);
    EXPECT_EQ(count(audio::Sfx::Whack), 0) << "nothing to strike yet";
    // (monster + 4) % 9 is always another of the nine holes; the next click replaces this pick.
    clickHole((monster + 4) % 9);
    clickHole(monster);  // a new pick moves it
    click(layout().button);
    EXPECT_EQ(count(audio::Sfx::Whack), 1);
    // After the strike, the pick is fixed: this click is ignored and the game is still won.
    clickHole((monster + 1) % 9);  // too late to change
    h->runFor(1.4);
    EXPECT_EQ(game().outcome(), ui::MiniOutcome::Won);
}

TEST_F(WhackTest, TheResultComesAtTheSameMomentAtAnyFrameRate) {
    for (double fps : {30.0, 144.0}) {
        SCOPED_TRACE(fps);
        const std::uint32_t seed = 2024;
        rpg::Rng rng{seed};
        // Always a hole next to the monster's, so the strike misses.
        const int miss = (play::hideMonster(rng) + 1) % 9;
        open(ui::kWhack, kWhackNode, seed);
        h->setFrameStep(1 / fps);
        clickHole(miss);
        click(layout().button);
        const double struck = h->now() - 1 / fps;  // the release frame struck
        h->clearSounds();
        while (h->now() < struck + 1.28 - 1e-9) h->frame();
        // At both 30 and 144 frames per second, the game is still running until 1.28 s after the
        // strike, and the next frame ends it.
        EXPECT_EQ(game().outcome(), ui::MiniOutcome::Playing);
        EXPECT_EQ(h->sounds(), std::vector{audio::Sfx::Pop}) << "the monster peeks out first";
        h->frame();
        EXPECT_EQ(game().outcome(), ui::MiniOutcome::Lost);
        EXPECT_EQ(h->sounds().back(), audio::Sfx::Defeat);
    }
}

} // namespace
