/*
 * Works out the spell shop's stock, prices and layout without drawing anything. spellShopPlace
 * reads the run or meta store once for a visit. The place it returns feeds scrollCeiling and
 * scrollSeedText, which learnList uses to cap and order the scroll stock, and it feeds the two
 * price functions, whose options pick run prices or base costs. The rect functions derive the
 * list, the leave button, the rows and the action boxes from the window size w × h, the scale s
 * and the header height.
 */
#include "screens/trainer_stock.h"

#include <algorithm>
#include <cmath>

#include "play/party.h"
#include "platform/storage.h"
#include "rules/leveling.h"
#include "rules/rng.h"
#include "ui/game_ui.h"

namespace ui {

SpellShopOpts scrollShopOpts() {
    return {"city.scrolls", "scrolls.learn", "scrolls.upgrade", "scrolls.buyBtn", "scrolls.upgradeBtn",
            true,           true,            true};
}

SpellShopOpts trainerOpts() {
    return {"city.trainer", "trainer.learn", "trainer.upgrade", "trainer.learnBtn", "trainer.upgradeBtn",
            false,          false,           false};
}

SpellShopPlace spellShopPlace(const std::string& nodeId) {
    SpellShopPlace place;
    place.nodeId = nodeId;
    if (place.inRun()) {
        const rpg::RunState& run = store::run();
        double row = 0;
        // The last node with a matching id sets row; when no node matches, row stays 0 and the
        // run's own depth wins. Example: node row 3, run depth 5 gives depth 5.
        for (const rpg::MapNode& node : run.map.nodes) {
            if (node.id == nodeId) row = node.row;
        }
        place.depth = std::max(row, static_cast<double>(run.depth));
    } else {
        place.depth = store::meta().bestDepth;
    }
    place.partyLevel = play::partyLevel(store::partyHeroes());
    return place;
}

// Example: depth 2 and party level 4 give 240 + 70 + 72 = 382.
double scrollCeiling(const SpellShopPlace& place) { return 240 + 35 * place.depth + 18 * place.partyLevel; }

std::string scrollSeedText(const SpellShopPlace& place, const std::string& heroId) {
    if (place.inRun()) return std::to_string(store::run().seed) + "-" + place.nodeId + "-" + heroId;
    return "scrolls-" + heroId + "-" + seedNum(place.depth) + "-" + seedNum(place.partyLevel);
}

std::vector<const rpg::SkillDef*> learnList(const rpg::Hero& hero, const SpellShopOpts& opts,
                                            const SpellShopPlace& place) {
    const std::vector<rpg::SkillDef>& catalogue = rpg::skills();
    const double ceiling = scrollCeiling(place);
    std::vector<const rpg::SkillDef*> list;
    // Indices past the catalogue's end are skipped, so a class list naming a missing skill offers
    // nothing for it.
    for (const std::uint16_t index : rpg::classDef(hero.cls).premium) {
        if (index >= catalogue.size()) continue;
        const rpg::SkillDef& skill = catalogue[index];
        if (rpg::skillLevel(hero, skill.id) >= 1) continue;
        // The cap compares the base learn cost, not the run price the row shows.
        if (opts.scrollStock && rpg::learnCost(skill) > ceiling) continue;
        list.push_back(&skill);
    }
    if (opts.scrollStock) {
        // The same seed text always yields the same order, so the stock holds still from frame to
        // frame and on each return to the same node.
        rpg::Rng rng = rpg::rngFromText(scrollSeedText(place, hero.id));
        rng.shuffle(list);
    }
    return list;
}

std::vector<const rpg::SkillDef*> upgradeList(const rpg::Hero& hero) {
    std::vector<const rpg::SkillDef*> list;
    for (const std::string& id : rpg::unlockedSkills(hero)) {
        // These two are never offered for upgrade.
        if (id == "attack" || id == "defend") continue;
        if (const rpg::SkillDef* skill = rpg::findSkill(id)) list.push_back(skill);
    }
    return list;
}

double learnPriceAt(const rpg::SkillDef& skill, const SpellShopOpts& opts, const SpellShopPlace& place) {
    return opts.runPrices ? rpg::learnPrice(skill, place.partyLevel, place.depth) : rpg::learnCost(skill);
}

double upgradePriceAt(const rpg::SkillDef& skill, int level, const SpellShopOpts& opts,
                      const SpellShopPlace& place) {
    return opts.runPrices ? rpg::upgradePrice(skill, level, place.partyLevel, place.depth)
                          : rpg::upgradeCost(skill, level);
}

double spellTabsTop(double headerH, double s) { return headerH + 4 * s + 28 * s; }

Rect spellListRect(double w, double h, double s, double headerH, bool inRun) {
    const double width = std::min(std::round(0.66 * w), w);
    // The list starts below the tabs' 56s band and a 10s gap. Example: s = 1 and headerH = 60 put
    // the tabs at 92 and the list top at 158.
    const double top = spellTabsTop(headerH, s) + 56 * s + 10 * s;
    // In a run the bottom 66s stay free for the leave button, which spellLeaveRect puts at h −
    // 58s. The max below keeps the height at zero or more on a short window.
    const double bottom = inRun ? h - 66 * s : h - 8 * s;
    return {(w - width) / 2, top, width, std::max(0.0, bottom - top)};
}

Rect spellLeaveRect(double w, double h, double s, double listW) {
    const double width = std::min(420 * s, listW - 24 * s);
    return {(w - width) / 2, h - 58 * s, width, 46 * s};
}

Rect spellRowRect(const Rect& list, double y, double s) { return spellRowRect(list, y, s, kSpellRowHeight * s); }

Rect spellRowRect(const Rect& list, double y, double s, double height) {
    return {list.x + 12 * s, y, list.w - 24 * s, height};
}

Rect spellActionRect(const Rect& row, double s) {
    // A box 134s wide and 32s tall, 10s in from the row's right edge and centred vertically.
    // Example: a 62s row puts it 15s below the row's top.
    return {row.x + row.w - 10 * s - 134 * s, row.y + (row.h - 32 * s) / 2, 134 * s, 32 * s};
}

} // namespace ui
