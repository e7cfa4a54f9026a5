/*
 * Lays out the merchant screen and works out what each item card says and how tall it comes out.
 * shopGrid picks the shelf area, column count and card width; shopCardRect places a card by its
 * index and the scroll offset; and shopActionRect sets the price button in the card's foot.
 * shopCardText stacks a card's name, bonus, requirement and affix lines from the top.
 * cardContentHeight adds the button's room to that stack, and shopCardHeight gives every card the
 * tallest card's height so the grid's lines stay even. Wrapped text heights go through a cache
 * kept across frames.
 */
#include "screens/shop_layout.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "play/party.h"
#include "platform/i18n.h"
#include "platform/storage.h"
#include "rules/combat.h"
#include "ui/draw.h"
#include "ui/game_ui.h"
#include "ui/theme.h"

namespace ui {
namespace {

// Indexed by the value shopKindFor returns, so the keys follow the shop kinds in order, with the
// map node's merchant last.
constexpr const char* kTitleKeys[] = {"city.weaponsmith", "city.armorer", "city.apothecary", "city.tavern",
                                      "map.node.shop"};

// Wrapped text heights are measured once per text, size and width: the
// shelf asks for every card's height on every frame.
double wrappedHeight(cairo_t* cr, const std::string& text, double size, double width) {
    // Static, so measures survive from frame to frame and are shared by every caller.
    static std::unordered_map<std::string, double> cache;
    std::string key = text;
    // The unit-separator character keeps text, size and width apart in the key. Sizes that differ
    // only past std::to_string's six decimals share an entry.
    key += '\x1f' + std::to_string(size) + '\x1f' + std::to_string(width);
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    // Past 1024 entries the whole cache is dropped rather than trimmed, which bounds its memory;
    // later texts are simply measured again.
    if (cache.size() > 1024) cache.clear();
    TextStyle st;
    st.size = size;
    st.wrapWidth = width;
    double height = 0;
    measureText(cr, text, st, nullptr, &height);
    cache.emplace(std::move(key), height);
    return height;
}

double textHeight(cairo_t* cr, const std::string& text, const TextStyle& st) {
    // Only wrapped styles go through the cache. The cached height is measured with a default style
    // carrying just the size and wrap width, so boldness or font in st do not change it.
    if (st.wrapWidth > 0) return wrappedHeight(cr, text, st.size, st.wrapWidth);
    double h = 0;
    measureText(cr, text, st, nullptr, &h);
    return h;
}

// The text with its spaces made no-break ones: a wrapped line breaks
// between such pieces, never inside one ("ATK +12", "Item Lv. 10").
std::string unbroken(std::string text) {
    std::string out;
    for (char c : text) {
        // Each ASCII space becomes the no-break space's bytes. A multibyte UTF-8 character never
        // contains a space byte, so it is copied intact.
        if (c == ' ') out += "\u00A0";
        else out += c;
    }
    return out;
}

// What a consumable does. A potion restores a share of the drinker's
// maximum that shrinks when he is above its level: the share shown is the
// one for the party's level.
std::string useWords(const rpg::ItemDef& def, const rpg::ItemInstance& item) {
    using rpg::ConsumableEffect;
    // A lambda, so the party's level is only looked up for the two healing cases. With a maximum
    // of 100, the amount returned reads as the percentage shown.
    auto share = [&] { return num(rpg::consumableHeal(item, 100, play::partyLevel(store::partyHeroes()))); };
    const std::string power = num(def.power);
    const std::string rounds = num(rpg::kTonicRounds);
    switch (def.effect) {
    case ConsumableEffect::HealHp: return i18n::tr("consumable.healHp", {{"n", share()}});
    case ConsumableEffect::RestoreMp: return i18n::tr("consumable.restoreMp", {{"n", share()}});
    case ConsumableEffect::Revive: return i18n::tr("consumable.revive", {{"n", power}});
    case ConsumableEffect::Purify: return i18n::tr("battle.itemDesc.cure");
    case ConsumableEffect::AttackUp: return i18n::tr("consumable.attackUp", {{"n", power}, {"rounds", rounds}});
    case ConsumableEffect::DefenceUp: return i18n::tr("consumable.defenseUp", {{"n", power}, {"rounds", rounds}});
    case ConsumableEffect::None: break;
    }
    // Reached for None and for any effect the switch does not name; bonusWords then shows an empty
    // bonus line.
    return {};
}

// The item's bonus in words: what a consumable does, else its weapon class
// and every stat it changes.
std::string bonusWords(const rpg::ItemDef& def, const rpg::ItemInstance& item) {
    if (def.effect != rpg::ConsumableEffect::None) return useWords(def, item);
    // The weapon class comes first when the item has one.
    std::string line = def.weaponClassKey ? i18n::tr(def.weaponClassKey) : std::string();
    const rpg::Stats bonus = rpg::itemBonus(item);
    // Stats are walked in StatId order and zero ones are skipped. Two spaces between unbroken
    // pieces make a wrap fall between stats.
    for (int i = 0; i < rpg::kStatCount; ++i) {
        const auto stat = static_cast<rpg::StatId>(i);
        const double v = rpg::statValue(bonus, stat);
        if (v == 0) continue;
        if (!line.empty()) line += "  ";
        line += unbroken(statBonus(stat, v));
    }
    return line;
}

double cardContentHeight(cairo_t* cr, const rpg::ItemInstance& item, double cardW, double s) {
    const rpg::ItemDef* def = rpg::findItem(item.defId);
    // An unknown item takes the minimum card height.
    if (!def) return 134 * s;
    // The price button and the margins under it.
    return shopCardText(cr, *def, item, cardW, s).bottom + 8 * s + 34 * s + 10 * s;
}

} // namespace

play::ShopKind shopKindFor(int subMode) {
    // Example: -1, or any value at or past kShopWanderer, gives the wandering merchant.
    return subMode >= 0 && subMode < play::kShopWanderer ? static_cast<play::ShopKind>(subMode) : play::kShopWanderer;
}

const char* shopTitleKey(play::ShopKind kind) { return kTitleKeys[shopKindFor(kind)]; }

double shopBodyTop(double headerH, double s) { return headerH + 32 * s; }

Rect shopTabRect(double w, double s, double headerH, ShopTab tab) {
    // Example: w=800, s=1 gives tabW=min(383,220)=220. Buy starts at 175 and Sell at 405, leaving
    // a 10-unit gap centred on 400.
    const double tabW = std::min(0.5 * (w - 34 * s), 220 * s);
    const double i = tab == ShopTab::Buy ? 0 : 1;
    return {0.5 * w - tabW - 5 * s + i * (tabW + 10 * s), shopBodyTop(headerH, s), tabW, 38 * s};
}

Rect shopLeaveRect(double w, double h, double s) {
    // Up to 420s wide, keeping 12s of margin on each side of a narrow screen, with 12s free under
    // it.
    const double bw = std::min(420 * s, w - 24 * s);
    return {(w - bw) / 2, h - 58 * s, bw, 46 * s};
}

// Example: 600 units wide at s=1 gives 2 columns.
int shopColumns(double gridWidth, double s) { return std::clamp(static_cast<int>(gridWidth / (250 * s)), 1, 3); }

ShopGrid shopGrid(double w, double h, double s, double headerH, bool inRun) {
    double top = shopBodyTop(headerH, s);
    if (!inRun) top += 44 * s;  // the buy and sell tabs
    const double panel = std::min(std::round(0.66 * w), w);
    ShopGrid g;
    // In a run the area stops 66s above the bottom to clear the leave button; its height is never
    // negative.
    g.area = {(w - panel) / 2 + 12 * s, top, panel - 24 * s, std::max(0.0, h - top - (inRun ? 66 : 10) * s)};
    g.columns = shopColumns(g.area.w, s);
    // Example: area.w=504, s=1 gives 2 columns and floor((504-10)/2)=247.
    g.cardW = std::floor((g.area.w - (g.columns - 1) * 10 * s) / g.columns);
    return g;
}

Rect shopCardRect(const ShopGrid& grid, int index, double cardH, double s, double scroll) {
    const int column = index % grid.columns;
    const int line = index / grid.columns;
    return {grid.area.x + column * (grid.cardW + 10 * s), grid.area.y - scroll + line * (cardH + 10 * s), grid.cardW,
            cardH};
}

Rect shopActionRect(const Rect& card, double s) {
    // The button's foot is 10s above the card's bottom. This must stay in step with the 8+34+10
    // that cardContentHeight reserves.
    return {card.x + 10 * s, card.y + card.h - 44 * s, card.w - 20 * s, 34 * s};
}

double shopCardHeight(cairo_t* cr, std::span<const rpg::ItemInstance* const> items, double cardW, double s) {
    double height = 134 * s;
    for (const rpg::ItemInstance* item : items) height = std::max(height, cardContentHeight(cr, *item, cardW, s));
    return height;
}

std::string equipInfo(const rpg::ItemDef& def, const rpg::ItemInstance& item) {
    // Consumables and valuables get no info line, so shopCardText gives it no height.
    if (def.slot == rpg::ItemSlot::Consumable || def.slot == rpg::ItemSlot::Valuable) return {};
    std::string info = unbroken(i18n::tr("party.reqLevel", {{"n", num(rpg::itemLevel(item))}})) + wideSeparator() +
                       unbroken(gearScoreLabel(rpg::gearScore(item)));
    if (def.slot == rpg::ItemSlot::Weapon) {
        info += wideSeparator() + unbroken(i18n::tr(def.twoHanded ? "equip.twoHand" : "equip.oneHand"));
    }
    info += wideSeparator();
    const std::vector<rpg::ClassId> classes = rpg::equipClasses(def);
    // A list holding every class is replaced by a single word.
    if (classes.size() == static_cast<std::size_t>(rpg::kClassCount)) return info + i18n::tr("equip.allClasses");
    std::vector<std::string> names;
    for (rpg::ClassId cls : classes) names.push_back(className(cls));
    return info + i18n::joinList(names);
}

ShopCardText shopCardText(cairo_t* cr, const rpg::ItemDef& def, const rpg::ItemInstance& item, double cardW, double s) {
    ShopCardText t;
    t.left = 10 * s;
    const double textW = cardW - 2 * t.left;
    t.name = itemName(item);
    t.bonus = bonusWords(def, item);
    t.info = equipInfo(def, item);
    t.affixes = affixLine(item);
    t.nameStyle = {.size = 14 * s, .bold = true, .color = rarityTextColor(def.rarity), .fitWidth = textW};
    t.bonusStyle = {.size = 10 * s, .color = theme::kMutedText, .wrapWidth = textW};
    t.infoStyle = {.size = 9 * s, .color = theme::kGold, .wrapWidth = textW};
    t.affixStyle = {.size = 9 * s, .color = theme::kManaText, .fitWidth = textW};
    // Each line's height and gap are added only when its text is non-empty, so a missing line
    // takes no room. The name and affixes shrink to fit one line, while the bonus and info wrap.
    double y = 10 * s;
    t.nameTop = y;
    y += textHeight(cr, t.name, t.nameStyle) + 2 * s;
    t.bonusTop = y;
    if (!t.bonus.empty()) y += textHeight(cr, t.bonus, t.bonusStyle) + 3 * s;
    t.infoTop = y;
    if (!t.info.empty()) y += textHeight(cr, t.info, t.infoStyle) + 4 * s;
    t.affixTop = y;
    if (!t.affixes.empty()) y += textHeight(cr, t.affixes, t.affixStyle) + 4 * s;
    t.bottom = y;
    return t;
}

} // namespace ui
