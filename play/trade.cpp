/*
 * Stocks shops, sells items and runestones, trains skills and moves runestones between the
 * inventory and the rune circle, all against the meta store. Shop stock is rolled from a text
 * seed, so the same run node, or the same city shop kind, best depth and party level, yields the
 * same offers each time. A purchase clones the offer and stows it; consumables go first to a party
 * member's bag. Each operation validates gold or indices before changing anything and then saves.
 */
#include "play/trade.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "play/detail.h"
#include "play/party.h"
#include "platform/storage.h"
#include "rules/leveling.h"
#include "rules/loot.h"
#include "rules/rng.h"
#include "rules/runes.h"
#include "rules/skills.h"

namespace play {
namespace {

// One row per shop kind, indexed directly by the kind number that shopStock receives.
struct KindRow {
    const char* seedWord;  // null: no stock
    rpg::Merchant merchant;
};
constexpr KindRow kKinds[] = {
    {"weapon", rpg::Merchant::Weaponsmith},
    {"armor", rpg::Merchant::Armorer},
    {"apothecary", rpg::Merchant::Apothecary},
    {nullptr, rpg::Merchant::Wanderer},  // the tavern rolls nothing
    {"wander", rpg::Merchant::Wanderer},
};

// A whole number as the seed texts write it: no fraction, no grouping.
std::string wholeText(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }

// The deepest of the node's row (the last node of that id counts) and the
// run's depth.
std::int32_t runShopDepth(const rpg::RunState& run, const std::string& nodeId) {
    // With no node of that id the row stays 0, leaving the run's depth.
    std::int32_t row = 0;
    for (const rpg::MapNode& node : run.map.nodes) {
        if (node.id == nodeId) row = node.row;
    }
    return std::max(row, run.depth);
}

// Consumables go to the bag of the party hero who carries least; the rest to
// the run's inventory, or the stash in the city.
void stowItem(rpg::ItemInstance item, bool inRun) {
    const rpg::ItemDef* def = rpg::findItem(item.defId);
    if (def && def->slot == rpg::ItemSlot::Consumable) {
        // An unknown item definition, or no bag recipient, falls through to the run inventory or
        // the stash.
        if (rpg::Hero* hero = detail::bagRecipient()) {
            hero->bag.push_back(std::move(item));
            return;
        }
    }
    (inRun ? store::run().inventory : store::meta().stash).push_back(std::move(item));
}

} // namespace

bool shopNodeOpensScrollShop(std::string_view nodeId) {
    std::uint32_t h = 0;
    // This is a base-31 hash over the id's bytes, wrapping in 32 bits. Its last three decimal
    // digits below 400 open the scroll shop, so about 40% of ids do and an id always gets the same
    // answer. For "a" the hash is 97, giving 0.097, so it opens.
    for (const char c : nodeId) h = h * 31 + static_cast<unsigned char>(c);
    return (h % 1000) / 1000.0 < 0.4;
}

std::vector<rpg::ItemInstance> shopStock(int kind, const std::string& nodeId) {
    // Out-of-range kinds, the tavern row and an empty party give no stock.
    if (kind < 0 || kind > kShopWanderer) return {};
    const KindRow& row = kKinds[kind];
    if (!row.seedWord) return {};
    const std::vector<rpg::Hero> party = partyCopies();
    if (party.empty()) return {};
    const store::Meta& meta = store::meta();
    std::int32_t depth = meta.bestDepth;
    std::string seedText;
    // A node id marks an in-run shop and reads the current run for depth and seed. A city shop
    // seeds on kind word, best depth and party level, so its stock changes only when one of those
    // does.
    if (!nodeId.empty()) {
        depth = runShopDepth(store::run(), nodeId);
        seedText = std::to_string(store::run().seed) + "-" + nodeId;
    } else {
        seedText = std::string("shop-") + row.seedWord + "-" + wholeText(meta.bestDepth) + "-" +
                   wholeText(partyLevel(store::partyHeroes()));
    }
    const rpg::LootCtx ctx = rpg::partyLootCtx(party, depth, static_cast<double>(meta.ascension));
    rpg::Rng rng = rpg::rngFromText(seedText);
    return rpg::rollShopOffers(row.merchant, ctx, rng);
}

Result buyOffer(const rpg::ItemInstance& offer, bool inRun) {
    store::Meta& meta = store::meta();
    const double price = rpg::buyPrice(offer);
    if (price > meta.gold) return refused();
    // The purchase counts as in-run only when a run exists. That decides where non-consumables go
    // and what is saved.
    const bool run = inRun && store::hasRun();
    meta.gold -= price;
    stowItem(rpg::cloneItem(offer), run);  // the offer stays on the shelf
    if (run) store::saveMetaAndRun();
    else store::saveMeta();
    return done(Sound::Success);
}

Result sellFromStash(std::size_t index, const std::string& uid) {
    store::Meta& meta = store::meta();
    // The uid must match the item at the index, so an index gone stale after the stash shifted is
    // refused rather than selling another item.
    if (index >= meta.stash.size() || meta.stash[index].uid != uid) return refused(Sound::None);
    meta.gold = addedGold(meta.gold, rpg::sellPrice(meta.stash[index]));
    meta.stash.erase(meta.stash.begin() + static_cast<std::ptrdiff_t>(index));
    store::saveMeta();
    return done(Sound::Place);
}

Result trainSkill(const std::string& heroId, const SkillOffer& offer) {
    store::Meta& meta = store::meta();
    rpg::Hero* hero = store::heroById(heroId);
    const rpg::SkillDef* skill = rpg::findSkill(offer.skillId);
    if (!hero || !skill || offer.price < 0 || meta.gold < offer.price) return refused(Sound::None);
    // A new skill must be offered at level 0 and not yet be known. An upgrade must match the
    // current level, be at least 1 and stay below the skill's maximum. A level-2 skill with
    // maximum 5, offered at level 2, becomes level 3.
    const int level = offer.learn ? 0 : rpg::skillLevel(*hero, offer.skillId);
    if (level != offer.level || (!offer.learn && (level < 1 || level >= rpg::maxSkillLevel(*skill))))
        return refused(Sound::None);
    if (offer.learn && rpg::skillLevel(*hero, offer.skillId) >= 1) return refused(Sound::None);
    meta.gold -= offer.price;
    hero->skillLevels[offer.skillId] = level + 1;
    store::saveMeta();
    return done(Sound::Success);
}

Result socketRune(std::size_t index) {
    store::Meta& meta = store::meta();
    if (index >= meta.runeInventory.size()) return refused(Sound::None);
    // The stone is copied and erased before the slot is filled. A displaced stone then goes to the
    // end of the inventory, and no index is read after the erase.
    const rpg::Runestone stone = meta.runeInventory[index];
    meta.runeInventory.erase(meta.runeInventory.begin() + static_cast<std::ptrdiff_t>(index));
    const int slot = rpg::runeSlot(stone.stat);
    if (meta.runeCircle.filled[slot]) meta.runeInventory.push_back(meta.runeCircle.stones[slot]);
    meta.runeCircle.filled[slot] = true;
    meta.runeCircle.stones[slot] = stone;
    store::saveMeta();
    return done(Sound::Star2);
}

Result unsocketRune(int socket) {
    store::Meta& meta = store::meta();
    // The emptied socket is reset to a default stone.
    if (socket < 0 || socket >= rpg::kStatCount || !meta.runeCircle.filled[socket]) return refused(Sound::None);
    meta.runeInventory.push_back(meta.runeCircle.stones[socket]);
    meta.runeCircle.filled[socket] = false;
    meta.runeCircle.stones[socket] = rpg::Runestone{};
    store::saveMeta();
    return done(Sound::Click);
}

Result sellRune(std::size_t index) {
    store::Meta& meta = store::meta();
    if (index >= meta.runeInventory.size()) return refused(Sound::None);
    meta.gold = addedGold(meta.gold, rpg::runeSellValue(meta.runeInventory[index]));
    meta.runeInventory.erase(meta.runeInventory.begin() + static_cast<std::ptrdiff_t>(index));
    store::saveMeta();
    return done(Sound::Coin);
}

} // namespace play
