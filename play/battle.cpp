/*
 * Builds a battle from the run and lasting progress in the store, applies its steals and bag items
 * to the store as they happen, and settles its end. buildBattle first enlists any unlisted party
 * heroes, then seeds the battle's generator from the run seed and node id. During the fight,
 * takeStolen adds loot to the run in memory only, while spendBagItem removes a bag item and saves
 * the lasting progress at once. settleBattle copies hit points and mana back into the run's party,
 * then either ends the run or pays experience and gold, and saves meta and run together.
 */
#include "play/battle.h"

#include <algorithm>
#include <cmath>

#include "play/detail.h"
#include "play/party.h"
#include "platform/storage.h"
#include "rules/difficulty.h"
#include "rules/encounters.h"
#include "rules/leveling.h"
#include "rules/runes.h"

namespace play {
namespace {

// The bonus encounterXpLevel receives for the node kind: 5 for a boss, 2 for an elite, 0 for every
// other kind, so harder nodes can shift each hero's experience factor.
double nodeBonus(rpg::NodeType type) {
    if (type == rpg::NodeType::Boss) return 5;
    if (type == rpg::NodeType::Elite) return 2;
    return 0;
}

// A hero who rose a level leaves with the maxima it fights with now.
void refill(const rpg::Hero& hero) {
    // Maxima are computed after gainXp has already raised the hero, and every run member with that
    // id gets them, not just the first.
    const rpg::Stats max = maxima(hero);
    for (rpg::PartyMember& m : store::run().party) {
        if (m.heroId != hero.id) continue;
        m.hp = max.maxHp;
        m.mp = max.maxMp;
    }
}

} // namespace

// Seed 7 and node "n3" give "7-n3"; this text alone fixes the battle's random draws.
std::string battleSeedText(std::uint32_t runSeed, const std::string& nodeId) {
    return std::to_string(runSeed) + "-" + nodeId;
}

Battle buildBattle(const std::string& nodeId, rpg::NodeType type) {
    // A party hero the run does not list yet (a run saved before it tracked
    // every change of the party) fights from his maxima and is tracked from
    // this battle on.
    detail::enlistParty();
    Battle b;
    // Copied after enlistParty, so each copied hero has a member alongside it in run.party.
    b.heroes = partyCopies();
    const rpg::RunState& run = store::run();
    const store::Meta& meta = store::meta();
    // The generator is kept in the Battle, so its state after buildBattle is where every later
    // draw of the fight starts.
    b.rng = rpg::rngFromText(battleSeedText(run.seed, nodeId));
    // Difficulty comes from the run's depth, the lasting ascension and the rune circle's bonus;
    // the run's members supply their stored hit points and mana.
    b.state = rpg::buildBattle(b.heroes, run.party, type, run.depth, b.rng, meta.ascension,
                               rpg::runeBonus(meta.runeCircle));
    return b;
}

double itemAmount(const rpg::ItemInstance& item, const rpg::ItemDef& def, const rpg::Combatant& target,
                  const rpg::Hero& owner) {
    // Potions scale with the target's maximum (hit points for HealHp, mana for RestoreMp) and the
    // owner's level; every other effect returns the definition's fixed power, whatever the target
    // and owner.
    if (def.effect == rpg::ConsumableEffect::HealHp) return rpg::consumableHeal(item, target.stats.maxHp, owner.level);
    if (def.effect == rpg::ConsumableEffect::RestoreMp)
        return rpg::consumableHeal(item, target.stats.maxMp, owner.level);
    return def.power;
}

Result spendBagItem(const std::string& heroId, std::size_t index) {
    rpg::Hero* hero = store::heroById(heroId);
    // The bag is addressed by position, so the index must be read from the bag as it is now.
    if (!hero || index >= hero->bag.size()) return refused(Sound::None);
    hero->bag.erase(hero->bag.begin() + static_cast<std::ptrdiff_t>(index));
    // Only the lasting progress is saved, since the bag belongs to the roster hero and not to the
    // run.
    store::saveMeta();
    return done(Sound::None);
}

namespace {

// The event must be a Steal whose actor is a hero and whose target is an enemy, both found in
// state, with the target marked robbed and the event not already looted.
bool stolenFairly(const rpg::BattleState& state, const rpg::CombatEvent& e) {
    const rpg::Combatant* thief = rpg::combatant(state, e.actor);
    const rpg::Combatant* victim = rpg::combatant(state, e.target);
    if (e.kind != rpg::CombatEvent::Steal || !thief || !victim || thief->side != rpg::Side::Heroes ||
        victim->side != rpg::Side::Enemies || !victim->robbed || e.looted)
        return false;
    // Gold must be a finite whole number of zero or more: 2.5, -1, NaN and infinity are all
    // refused before the cap is checked.
    const bool wholeGold = std::isfinite(e.amount) && e.amount >= 0 && e.amount == std::floor(e.amount);
    if (!wholeGold || e.amount > rpg::maxStolenGold(victim->stats.maxHp)) return false;
    // No item passes; a named item must be stealable at that item level by a thief of this level.
    return e.item.empty() || rpg::isStealableItem(e.item, e.itemLevel, thief->level);
}

} // namespace

Result takeStolen(const rpg::BattleState& state, const rpg::CombatEvent& steal) {
    if (!store::hasRun() || !stolenFairly(state, steal)) return refused(Sound::None);
    // A steal that took nothing (gold 0, no item) is refused too, so the caller plays no Coin for
    // it.
    if (steal.amount == 0 && steal.item.empty()) return refused(Sound::None);
    rpg::RunState& run = store::run();
    // Only the run's gold rises here; a victory's reward, by contrast, also pays the lasting gold.
    run.gold = addedGold(run.gold, steal.amount);
    if (!steal.item.empty()) {
        rpg::ItemInstance item = rpg::makeItem(steal.item);
        // An item level of 0 or less keeps whatever makeItem chose.
        if (steal.itemLevel > 0) item.ilvl = steal.itemLevel;
        run.inventory.push_back(std::move(item));
    }
    return done(Sound::Coin);
}

void copyBackParty(const rpg::BattleState& state) {
    for (rpg::PartyMember& m : store::run().party) {
        const rpg::Combatant* c = rpg::combatant(state, m.heroId);
        // A member with no combatant of its id in state keeps its stored values.
        if (!c) continue;
        m.hp = c->hp;
        m.mp = c->mp;
    }
}

std::vector<XpGain> grantXp(double rewardXp, int depth, rpg::NodeType type) {
    const std::vector<rpg::Hero*> heroes = store::partyHeroes();
    // One enemy level serves the whole party, built from the depth, the party's rounded mean level
    // and the node bonus; each hero's factor then compares its own level with it.
    const int enemyLevel = rpg::encounterXpLevel(depth, partyLevel(heroes), nodeBonus(type));
    std::vector<XpGain> rows;
    for (rpg::Hero* hero : heroes) {
        const int before = hero->level;
        const double factor = rpg::xpFactorFor(before, enemyLevel);
        // Rounded, then floored at 1: with factor 0.1 and a reward of 4, 0.4 rounds to 0 and
        // becomes 1.
        const double xp = std::max(std::round(factor * rewardXp), 1.0);
        // A positive return from gainXp counts as a level-up, and only then are the hero's run
        // members refilled.
        if (rpg::gainXp(hero, xp) > 0) refill(*hero);
        // levelBefore was read before gainXp, so a hero who rose once shows, for example, 3 to 4.
        rows.push_back({hero->id, xp, before, hero->level});
    }
    return rows;
}

BattleEnd settleBattle(const rpg::BattleState& state, const std::string& nodeId, rpg::NodeType type) {
    BattleEnd end;
    // won is set before the run check, so a caller without a run still learns the outcome.
    end.won = state.outcome == rpg::OutcomeWon;
    if (!store::hasRun()) return end;
    // Hit points and mana are copied back on defeat as well as on victory.
    copyBackParty(state);
    if (!end.won) {
        end.run = detail::endRun(false, 0);
        store::saveMetaAndRun();
        return end;
    }
    rpg::RunState& run = store::run();
    store::Meta& meta = store::meta();
    // grantXp runs after copyBackParty, so a level-up's full bars are not overwritten by the
    // battle's end values.
    end.rows = grantXp(state.rewardXp, run.depth, type);
    meta.gold = addedGold(meta.gold, state.rewardGold);
    run.gold = addedGold(run.gold, state.rewardGold);
    // A node won again pays but neither marks it nor raises bestDepth.
    if (!rpg::isCleared(run, nodeId)) {
        detail::markNodeDone(nodeId);
        meta.bestDepth = std::max(meta.bestDepth, run.depth);
    }
    // Meta and run are saved together, so the rewards and the cleared node are stored in the same
    // step.
    store::saveMetaAndRun();
    return end;
}

} // namespace play
