/*
 * Deals the random setups of the games of chance (dice, coin, shell cups, memory cards and a
 * hidden monster) from a generator the caller passes in, so a given generator state always gives
 * the same deal. payShellStake is the one function that changes and saves the store.
 */
#include "play/minigames.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "play/party.h"
#include "platform/storage.h"
#include "rules/monsters.h"

namespace play {

DiceRoll rollDice(rpg::Rng& rng) {
    DiceRoll dice{};
    // Each die gets 1 to 6; the first three are the player's and the last three the rogue's.
    for (int& d : dice) d = rng.index(6) + 1;
    return dice;
}

int playerSum(const DiceRoll& dice) { return dice[0] + dice[1] + dice[2]; }
int rogueSum(const DiceRoll& dice) { return dice[3] + dice[4] + dice[5]; }
// A tie goes to the player: 3+4+5 against 6+5+1 is 12 to 12, a win.
bool diceWon(const DiceRoll& dice) { return playerSum(dice) >= rogueSum(dice); }

bool tossHeads(rpg::Rng& rng) { return rng.uniform() < 0.5; }

ShellDeal dealShell(rpg::Rng& rng, int depth) {
    ShellDeal d;
    d.prizeCup = rng.index(3);
    // Every 4 rows of depth add one swap, so depth 9 adds 2; a negative depth adds none.
    const int q = std::max(depth, 0) / 4;
    // Half the deals are fast (10 to 14 swaps around 0.23 to 0.30 s each), half slow (5 to 8 swaps
    // around 0.33 to 0.45 s), before the depth bonus and the cap.
    if (rng.uniform() < 0.5) {
        d.swapCount = std::min(10 + rng.index(5) + q, kShellSwapsMax);
        d.baseDuration = (rng.index(70) + 230) / 1000.0;
    } else {
        d.swapCount = std::min(5 + rng.index(4) + q, kShellSwapsMax);
        d.baseDuration = (rng.index(120) + 330) / 1000.0;
    }
    // Every slot up to kShellSwapsMax is filled, not just swapCount, so cupsAfter can read any
    // slot below the cap.
    for (int k = 0; k < kShellSwapsMax; ++k) {
        d.swapFrom[k] = rng.index(3);
        // Redrawn until the two cups differ, so every swap moves something.
        do {
            d.swapTo[k] = rng.index(3);
        } while (d.swapTo[k] == d.swapFrom[k]);
        // Each swap varies by -0.04 to +0.039 s around the base and never drops below 0.12 s.
        d.swapDuration[k] = std::max(d.baseDuration + rng.index(80) / 1000.0 - 0.04, 0.12);
    }
    return d;
}

std::array<int, 3> cupsAfter(const ShellDeal& deal, int swaps) {
    std::array<int, 3> order{0, 1, 2};
    // A count above the cap stops at the cap, and 0 or less returns 0, 1, 2.
    for (int k = 0; k < std::min(swaps, kShellSwapsMax); ++k) std::swap(order[deal.swapFrom[k]], order[deal.swapTo[k]]);
    return order;
}

double shellStake(const std::vector<rpg::Hero*>& party) {
    const int level = partyLevel(party);
    // Party level 1 stakes 50, and each level above adds 8 %: level 6 gives round(1.4 * 50) = 70.
    return level > 1 ? std::round((1 + 0.08 * (level - 1)) * 50) : 50;
}

Result payShellStake() {
    store::Meta& meta = store::meta();
    // The stake is taken even when gold runs short; gold stops at 0, and the result is done either
    // way.
    meta.gold = std::max(meta.gold - shellStake(store::partyHeroes()), 0.0);
    store::saveMeta();
    return done(Sound::None);
}

MemoryDeal dealMemory(rpg::Rng& rng) {
    const std::vector<std::uint16_t>& normal = rpg::normalMonsters();
    std::vector<int> order(normal.size());
    std::iota(order.begin(), order.end(), 0);
    rng.shuffle(order);
    MemoryDeal deal;
    for (int k = 0; k < 6; ++k) deal.faces[k] = normal[order[k]];
    // Each face index appears twice before the twelve cards are shuffled.
    deal.cards = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
    rng.shuffle(deal.cards);
    return deal;
}

int hideMonster(rpg::Rng& rng) { return rng.index(9); }

} // namespace play
