/*
 * Rolls chests and hands them out from the run in the store. rollChest draws every roll from text
 * built from the run seed, a kind tag and the node id or boss depth, so rolling twice gives the
 * same loot and the screen can show it before it is taken. takeChest checks through canTake that
 * the chest is still owed, distributes the loot, and then either clears the node or ends the run.
 * winGame marks a game of chance done and records the owed lucky chest that canTake later looks
 * for.
 */
#include "play/chest.h"

#include <algorithm>
#include <span>

#include "play/detail.h"
#include "play/party.h"
#include "platform/storage.h"
#include "rules/rng.h"

namespace play {
namespace {

// The row of the node (the last node of that id), at least 0.
int nodeDepth(const std::string& nodeId) {
    // A node id the map lacks gives row 0.
    int row = 0;
    for (const rpg::MapNode& n : store::run().map.nodes) {
        if (n.id == nodeId) row = std::max(0, n.row);
    }
    return row;
}

// Dice, shell, memory, whack and coin: the nodes whose win owes a chest.
bool isGameOfChance(rpg::NodeType type) { return type >= rpg::NodeType::Dice && type <= rpg::NodeType::Coin; }

// Each kind is owed in a different state of its node: a treasure before it is cleared, a boss only
// after, and a lucky chest while owedChest names exactly this node. An inactive run or an id the
// map lacks owes nothing.
bool canTake(ChestKind kind, const std::string& nodeId) {
    const rpg::RunState& run = store::run();
    if (!run.active || !rpg::nodeById(run.map, nodeId)) return false;
    switch (kind) {
    case ChestKind::Treasure: return !rpg::isCleared(run, nodeId);
    case ChestKind::Lucky: return run.owedChest == nodeId;  // the won game owes it until it is taken
    case ChestKind::Boss: return rpg::isCleared(run, nodeId);
    }
    // Reached only for a value outside the enumeration.
    return false;
}

} // namespace

ChestLoot rollChest(ChestKind kind, const std::string& nodeId, int bossDepth) {
    const std::vector<rpg::Hero> party = partyCopies();
    const bool boss = kind == ChestKind::Boss;
    // The boss chest ignores the node's row and uses the depth it is given.
    const int depth = boss ? bossDepth : nodeDepth(nodeId);
    // The party copies are taken fresh, so the loot follows the party as it is when rolled.
    rpg::LootCtx ctx = rpg::partyLootCtx(party, depth, store::meta().ascension);
    const std::string seed = std::to_string(store::run().seed);
    ChestLoot loot;
    rpg::LootResult chest;
    if (boss) {
        // The boss chest rolls 4 rows deeper and the lucky chest 2: a boss at depth 10 rolls as
        // 14, a lucky chest on row 3 as 5.
        ctx.depth = depth + 4;
        rpg::Rng rng = rpg::rngFromText(seed + "-boss-" + std::to_string(depth));
        chest = rpg::rollTreasure(ctx, rng, rpg::LootQuality::Jackpot);
        // The stone has its own generator, so drawing it does not shift the items' draws.
        rpg::Rng runeRng = rpg::rngFromText(seed + "-bossrune-" + std::to_string(depth));
        loot.rune = rpg::rollRunestone(depth, runeRng);
    } else if (kind == ChestKind::Lucky) {
        ctx.depth = depth + 2;
        rpg::Rng rng = rpg::rngFromText(seed + "-luck-" + nodeId);
        chest = rpg::rollTreasure(ctx, rng, rpg::LootQuality::Jackpot);
    } else {
        rpg::Rng rng = rpg::rngFromText(seed + "-tr-" + nodeId);
        // Treasure passes no quality, leaving rollTreasure's default.
        chest = rpg::rollTreasure(ctx, rng);
    }
    loot.items = std::move(chest.items);
    loot.gold = chest.gold;
    loot.outcome = chest.quality;
    return loot;
}

ChestTake takeChest(ChestKind kind, const std::string& nodeId, int bossDepth, const ChestLoot& loot) {
    ChestTake take;
    if (!canTake(kind, nodeId)) {
        take.result = refused(Sound::None);
        return take;
    }
    store::Meta& meta = store::meta();
    rpg::RunState& run = store::run();
    // Without a recipient, every consumable goes to the run's inventory.
    rpg::Hero* bagOwner = detail::bagRecipient();
    for (const rpg::ItemInstance& item : loot.items) {
        const rpg::ItemDef* def = rpg::findItem(item.defId);
        // An item whose definition is unknown counts as non-consumable and goes to the inventory.
        if (def && def->slot == rpg::ItemSlot::Consumable && bagOwner) bagOwner->bag.push_back(item);
        else run.inventory.push_back(item);
    }
    meta.gold = addedGold(meta.gold, loot.gold);
    run.gold = addedGold(run.gold, loot.gold);
    if (kind == ChestKind::Boss) {
        if (loot.rune.value > 0) meta.runeInventory.push_back(loot.rune);
        // A boss chest ends the run instead of marking a node, and leaves owedChest as it is.
        take.run = detail::endRun(true, bossDepth);
    } else {
        detail::markNodeDone(nodeId);
        // Once cleared, canTake refuses the lucky chest on the next attempt.
        run.owedChest.clear();
    }
    store::saveMetaAndRun();
    take.result = done(Sound::Coin, kind == ChestKind::Boss ? Next::RunResult : Next::Back);
    return take;
}

Result winGame(const std::string& nodeId) {
    rpg::RunState& run = store::run();
    // An inactive run is treated like a missing node.
    const rpg::MapNode* node = run.active ? rpg::nodeById(run.map, nodeId) : nullptr;
    if (!node || !isGameOfChance(node->type) || rpg::isCleared(run, nodeId)) return refused(Sound::None);
    detail::markNodeDone(nodeId);
    // owedChest holds a single node id; it stays this node's until takeChest clears it.
    run.owedChest = nodeId;
    // Only the run is saved, since meta is unchanged here.
    store::saveRun();
    return done(Sound::None, Next::LuckyChest);
}

} // namespace play
