/*
 * Keeps the roster, the party and each hero's points and gear in the lasting progress, and keeps
 * the run's party list in step with them. Each public action looks up the hero, checks the change,
 * makes it in memory and saves; saveParty also saves the run when enlistParty or a removal changed
 * the run's party. Maxima come from deriveStats with worn items and the rune circle, and vitals
 * and enlistParty read or seed run members from them. The sheet's recorded actions are taken out
 * and cleared by applyPartyActions, then applied in a fixed order through the file-local helpers.
 */
#include "play/party.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "play/detail.h"
#include "platform/storage.h"
#include "rules/runes.h"

namespace play {
namespace {

using Items = std::vector<rpg::ItemInstance>;

// Appends the item to the stash and leaves an empty slot behind.
void stashWorn(rpg::ItemInstance& worn, Items& stash) {
    stash.push_back(worn);
    // worn is a reference into the equipment, so it is copied out before it is reset.
    worn = rpg::ItemInstance{};
}

bool applyStat(std::optional<rpg::StatId> pick, rpg::Hero& hero) {
    // A missing stat or one outside 0 to kStatCount-1 is ignored, and spendPointOn still refuses a
    // hero without points.
    if (!pick || *pick < 0 || *pick >= rpg::kStatCount) return false;
    return spendPointOn(hero, *pick);
}

bool applyRow(std::optional<std::uint8_t> pick, rpg::Hero& hero) {
    if (!pick) return false;
    // Any value other than 1 means the front row: 7 becomes 0.
    hero.row = *pick == 1 ? 1 : 0;
    return true;
}

bool applyUnequip(std::optional<rpg::EquipSlot> pick, rpg::Hero& hero, Items& stash) {
    if (!pick || static_cast<int>(*pick) >= rpg::kEquipSlotCount) return false;
    rpg::ItemInstance& worn = hero.equipment[*pick];
    // An empty slot changes nothing, so a click on a bare slot asks for no save.
    if (worn.defId.empty()) return false;
    stashWorn(worn, stash);
    return true;
}

bool canWear(const rpg::Hero& hero, const rpg::ItemDef* def, rpg::EquipSlot slot) {
    // classMask has one bit per class: class 2 checks the bit of value 4.
    const unsigned classBit = 1u << static_cast<unsigned>(hero.cls);
    // A null definition (an item the catalogue lacks) can never be worn.
    return def && fitsSlot(*def, slot) && (def->classMask & classBit) != 0 && !isSlotLocked(hero, slot);
}

// The worn item goes to the stash first; a two-handed main hand then sends
// the off hand after it.
void applyEquip(const std::string& uid, rpg::EquipSlot slot, rpg::Hero& hero, Items& stash) {
    if (static_cast<int>(slot) >= rpg::kEquipSlotCount) return;
    auto it = std::find_if(stash.begin(), stash.end(), [&](const rpg::ItemInstance& i) { return i.uid == uid; });
    if (it == stash.end()) return;
    const rpg::ItemDef* def = rpg::findItem(it->defId);
    if (!canWear(hero, def, slot)) return;
    // Copied before erase, since the erase invalidates the iterator.
    const rpg::ItemInstance incoming = *it;
    stash.erase(it);
    rpg::ItemInstance& worn = hero.equipment[slot];
    if (!worn.defId.empty()) stashWorn(worn, stash);
    rpg::ItemInstance& offHand = hero.equipment[rpg::EquipSlot::OffHand];
    // Applies only when the new main hand is two-handed; canWear has already refused an off-hand
    // item under a two-handed main hand.
    if (slot == rpg::EquipSlot::MainHand && def->twoHanded && !offHand.defId.empty()) stashWorn(offHand, stash);
    worn = incoming;
}

// The first item of that definition moves; one potion of a pile, not all.
void applyMove(const std::string& defId, bool toBag, rpg::Hero& hero, Items& stash) {
    // toBag picks the direction: true moves from stash to bag, false from bag to stash.
    Items& from = toBag ? stash : hero.bag;
    Items& to = toBag ? hero.bag : stash;
    auto it = std::find_if(from.begin(), from.end(), [&](const rpg::ItemInstance& i) { return i.defId == defId; });
    if (it == from.end()) return;
    to.push_back(*it);
    from.erase(it);
}

// A change of the party that the run had to follow is one step with it.
bool saveParty(bool runChanged) { return runChanged ? store::saveMetaAndRun() : store::saveMeta(); }

} // namespace

namespace detail {

// Adds a run member at full maxima for each party hero the run does not list, while listed heroes
// keep their stored values. It returns whether any hero was added, so callers know the run must be
// saved; without a run nothing happens.
bool enlistParty() {
    if (!store::hasRun()) return false;
    std::vector<rpg::PartyMember>& members = store::run().party;
    bool joined = false;
    for (const rpg::Hero* hero : store::partyHeroes()) {
        const bool listed = std::any_of(members.begin(), members.end(),
                                        [&](const rpg::PartyMember& m) { return m.heroId == hero->id; });
        if (listed) continue;
        const rpg::Stats max = maxima(*hero);
        members.push_back({hero->id, max.maxHp, max.maxMp});
        joined = true;
    }
    return joined;
}

} // namespace detail

rpg::Stats maxima(const rpg::Hero& hero) {
    // Reads the rune circle from meta, so maxima change whenever the circle does, with no change
    // to the hero.
    return rpg::deriveStats(hero, rpg::equipBonus(hero.equipment), rpg::runeBonus(store::meta().runeCircle));
}

Vitals vitals(const rpg::Hero& hero) {
    const rpg::Stats max = maxima(hero);
    Vitals v{max.maxHp, max.maxMp, max.maxHp, max.maxMp};
    if (!store::hasRun()) return v;
    for (const rpg::PartyMember& m : store::run().party) {
        if (m.heroId != hero.id) continue;
        v.hp = m.hp;
        v.mp = m.mp;
    }
    return v;
}

int partyLevel(std::span<const rpg::Hero* const> heroes) {
    if (heroes.empty()) return 1;
    double sum = 0;
    for (const rpg::Hero* h : heroes) sum += h->level;
    // Levels 1, 2 and 2 average 1.67 and give 2; levels 1 and 2 average 1.5 and also give 2.
    return static_cast<int>(std::round(sum / static_cast<double>(heroes.size())));
}

std::vector<rpg::Hero> partyCopies() {
    std::vector<rpg::Hero> party;
    // The copies hold the party as it is now; later roster changes do not reach them.
    for (const rpg::Hero* hero : store::partyHeroes()) party.push_back(*hero);
    return party;
}

Result toggleParty(const std::string& heroId) {
    store::Meta& meta = store::meta();
    std::vector<std::string>& ids = meta.partyIds;
    const auto it = std::find(ids.begin(), ids.end(), heroId);
    const int cap = rpg::partyCap(static_cast<double>(meta.ascension));
    // Leaving needs at least two in the party, so the last hero cannot leave; joining needs room
    // under the cap and a hero the roster has.
    const bool allowed = it != ids.end() ? ids.size() > 1
                                         : static_cast<int>(ids.size()) < cap && store::heroById(heroId) != nullptr;
    if (!allowed) return refused();
    if (it != ids.end()) ids.erase(it);
    else ids.push_back(heroId);
    // A hero who leaves keeps his place in the run, so he returns as he left.
    saveParty(detail::enlistParty());
    // Done regardless of the save's result; a refused write stays with the store.
    return done(Sound::Click);
}

double recruitPrice(std::span<const rpg::Hero> roster) {
    const double n = static_cast<double>(roster.size());
    // A roster of 5 costs 40 * (1 + 2) = 120; with a mean level of 3, 120 * 1.16 = 139.2, rounded
    // to 139.
    double price = 40 * (1 + std::max(0.0, n - 3));
    std::vector<const rpg::Hero*> heroes;
    // partyLevel takes pointers, so the roster's heroes are gathered as pointers first.
    for (const rpg::Hero& hero : roster) heroes.push_back(&hero);
    const int level = partyLevel(heroes);
    if (level > 1) price *= 1 + 0.08 * (level - 1);
    return std::round(price);
}

Result recruit(rpg::ClassId cls) {
    store::Meta& meta = store::meta();
    // The price is reckoned on the roster before the new hero joins.
    const double price = recruitPrice(meta.roster);
    if (cls == rpg::ClassId::None || price > meta.gold) return refused();
    meta.gold -= price;
    meta.roster.push_back(rpg::makeHero(cls, "", 1));
    store::saveMeta();
    return done(Sound::Success);
}

Result dismissHero(const std::string& heroId) {
    store::Meta& meta = store::meta();
    const auto it =
        std::find_if(meta.roster.begin(), meta.roster.end(), [&](const rpg::Hero& h) { return h.id == heroId; });
    // The last hero cannot be dismissed, so the roster never becomes empty.
    if (meta.roster.size() < 2 || it == meta.roster.end()) return refused(Sound::None);
    for (const rpg::ItemInstance& worn : it->equipment.slots) {
        if (!worn.defId.empty()) meta.stash.push_back(worn);
    }
    // Every non-empty slot goes to the lasting stash first, then the whole bag.
    meta.stash.insert(meta.stash.end(), it->bag.begin(), it->bag.end());
    // The id may live in the erased hero: the rest of the way works on a copy.
    const std::string id = heroId;
    meta.roster.erase(it);
    std::erase(meta.partyIds, id);
    // When the dismissed hero was the party's only member, the first remaining roster hero takes
    // over.
    if (meta.partyIds.empty() && !meta.roster.empty()) meta.partyIds.push_back(meta.roster.front().id);
    // Only the dismissed hero's run member is removed; the others keep their values.
    bool runChanged = store::hasRun() && std::erase_if(store::run().party, [&](const rpg::PartyMember& m) {
                                              return m.heroId == id;
                                          }) > 0;
    // enlistParty stands first in the || so it always runs, giving a hero who filled an empty
    // party a run member; either change means the run is saved.
    runChanged = detail::enlistParty() || runChanged;
    saveParty(runChanged);
    return done(Sound::Place);
}

Result formFirstParty(const std::vector<rpg::ClassId>& classes) {
    if (classes.empty()) return refused(Sound::None);
    store::Meta& meta = store::meta();
    meta.roster.clear();
    meta.partyIds.clear();
    for (const rpg::ClassId cls : classes) {
        rpg::Hero hero = rpg::makeHero(cls, "", 1);
        // The party takes every new hero, in class order.
        meta.partyIds.push_back(hero.id);
        meta.roster.push_back(std::move(hero));
    }
    meta.initialized = true;
    store::saveMeta();
    return done(Sound::Success);
}

bool spendPointOn(rpg::Hero& hero, rpg::StatId stat) {
    // Zero or negative points spend nothing.
    if (hero.points <= 0) return false;
    rpg::addStat(&hero.alloc, stat, rpg::allocStep(stat));
    --hero.points;
    return true;
}

bool assignPoints(rpg::Hero& hero) {
    const rpg::ClassDef& cls = rpg::classDef(hero.cls);
    const std::size_t n = cls.keyStats.size();
    // A class without key stats is refused here, which also guards the modulo below.
    if (n == 0) return false;
    // Cycles the key stats until spendPointOn refuses: 5 points over key stats A and B go to A, B,
    // A, B, A.
    for (std::size_t k = 0; spendPointOn(hero, cls.keyStats[k % n]); ++k) {
    }
    return true;
}

Result spendPoint(const std::string& heroId, rpg::StatId stat) {
    rpg::Hero* hero = store::heroById(heroId);
    if (!hero || !spendPointOn(*hero, stat)) return refused();
    store::saveMeta();
    return done(Sound::Place);
}

Result autoAssign(const std::string& heroId) {
    rpg::Hero* hero = store::heroById(heroId);
    // Zero points is refused here, even though assignPoints would report true for it.
    if (!hero || hero->points <= 0 || !assignPoints(*hero)) return refused();
    store::saveMeta();
    return done(Sound::Place);
}

bool fitsSlot(const rpg::ItemDef& def, rpg::EquipSlot slot) {
    using rpg::EquipSlot;
    using rpg::ItemSlot;
    switch (slot) {
    case EquipSlot::MainHand: return def.slot == ItemSlot::Weapon;
    // A two-handed weapon fits only the main hand.
    case EquipSlot::OffHand: return def.slot == ItemSlot::Shield || (def.slot == ItemSlot::Weapon && !def.twoHanded);
    case EquipSlot::Helm: return def.slot == ItemSlot::Helm;
    case EquipSlot::Armor: return def.slot == ItemSlot::Armor;
    case EquipSlot::Belt: return def.slot == ItemSlot::Belt;
    case EquipSlot::Boots: return def.slot == ItemSlot::Boots;
    case EquipSlot::Ring1:
    case EquipSlot::Ring2: return def.slot == ItemSlot::Ring;
    case EquipSlot::Amulet: return def.slot == ItemSlot::Amulet;
    }
    return false;
}

bool isSlotLocked(const rpg::Hero& hero, rpg::EquipSlot slot) {
    if (slot != rpg::EquipSlot::OffHand) return false;
    const rpg::ItemInstance& main = hero.equipment[rpg::EquipSlot::MainHand];
    // An empty main hand skips the lookup, and an unknown definition does not lock the off hand.
    const rpg::ItemDef* def = main.defId.empty() ? nullptr : rpg::findItem(main.defId);
    return def && def->twoHanded;
}

bool applyPartyActions(PartyActions* actions, rpg::Hero* hero, std::vector<rpg::ItemInstance>* stash) {
    // The actions are taken out and the caller's are reset first, so each recorded action is
    // applied on this frame only.
    PartyActions a = std::exchange(*actions, PartyActions{});
    bool save = applyStat(a.stat, *hero);
    // The step stands before the || with save, so it runs even when save is already true.
    save = (a.autoAssign && hero->points > 0 && assignPoints(*hero)) || save;
    save = applyRow(a.row, *hero) || save;
    save = applyUnequip(a.unequip, *hero, *stash) || save;
    if (!a.equipId.empty()) {
        applyEquip(a.equipId, a.equipSlot, *hero, *stash);
        save = true;
    }
    if (!a.moveId.empty()) {
        applyMove(a.moveId, a.moveToBag, *hero, *stash);
        save = true;
    }
    return save;
}

Result applySheet(const std::string& heroId, PartyActions* actions) {
    rpg::Hero* hero = store::heroById(heroId);
    if (!hero) {
        *actions = PartyActions{};
        return refused(Sound::None);
    }
    // With nothing to save there is no write, and the result is refused.
    if (!applyPartyActions(actions, hero, &store::meta().stash)) return refused(Sound::None);
    store::saveMeta();
    return done(Sound::None);
}

} // namespace play
