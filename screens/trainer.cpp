// The spell shop's frame and lists: the scroll shop's stock is capped by
// price and shuffled per hero, the trainer teaches every skill of a hero's
// class at base cost. Both let a hero learn new skills and improve the ones
// it has, for lasting gold.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "play/run.h"
#include "play/trade.h"
#include "platform/i18n.h"
#include "platform/storage.h"
#include "rules/leveling.h"
#include "screens/common.h"
#include "screens/trainer.h"
#include "ui/audio.h"
#include "ui/draw.h"
#include "ui/game_ui.h"
#include "ui/gpu.h"
#include "ui/legible.h"
#include "ui/screens.h"
#include "ui/theme.h"
#include "ui/widgets.h"

namespace ui {

using namespace theme;

namespace {

// A wrapped line breaks after a figure's word, never between the two:
// "(1 Runde)" and "(২ দফা)" stay whole, in whatever digits they are written.
std::string figuresKeptWithTheirWords(const std::string& text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t digit = i18n::digitAt(text, i);
        if (digit == 0) {
            out += text[i++];
            continue;
        }
        out.append(text, i, digit);
        i += digit;
        if (i < text.size() && text[i] == ' ') {
            out += "\u00a0";
            ++i;
        }
    }
    return out;
}

} // namespace

SpellShopScreen::SpellShopScreen(const SpellShopOpts& opts, const GameState& state) : opts_(opts), state_(state) {
    const std::vector<rpg::Hero*> party = store::partyHeroes();
    if (!party.empty()) selected_ = party.front()->id;
}

void SpellShopScreen::update(Ctx& ctx) {
    const double s = ctx.uiScale;
    gpuFillRect(0, 0, ctx.width, ctx.height, theme::kScreenFill, 1.0);
    bool back = false;
    const double headerH = gameHeader(ctx, i18n::tr(opts_.titleKey), &back, false);
    if (ctx.backAsked(back)) {
        leave();
        return;
    }
    const std::vector<rpg::Hero*> party = store::partyHeroes();
    if (party.empty()) {
        Game::instance().pop();
        return;
    }
    if (!store::heroById(selected_)) selected_ = party.front()->id;
    drawGoldLine(ctx, headerH + 4 * s, 16 * s, pulse_.factor(store::meta().gold, ctx.now));
    const std::string tab = heroTabs(ctx, party, spellTabsTop(headerH, s), selected_);
    if (!tab.empty()) selected_ = tab;
    const SpellShopPlace place = spellShopPlace(state_.nodeId);
    const Rect list = spellListRect(ctx.width, ctx.height, s, headerH, place.inRun());
    drawLists(ctx, list, place);
    if (place.inRun() &&
        menuButton(ctx, spellLeaveRect(ctx.width, ctx.height, s, list.w), i18n::tr("common.leave"), true)) {
        leave();
        return;
    }
    if (pending_) buy(*pending_);
}

// A row's texts and how tall they come out. The description stands on one
// line under the name, or, too long for that at the smallest size it may
// shrink to, on two lines from right under the name; the row grows to hold
// them (a long healing skill in a tall script).
struct SpellShopScreen::RowTexts {
    std::string name, desc;
    TextStyle nameStyle, descStyle;
    double nameW = 0, nameH = 0;
    double descTop = 0;  // from the row's top
    double height = 0;   // of the row they need
};

SpellShopScreen::RowTexts SpellShopScreen::rowTexts(cairo_t* cr, double s, double rowW, const rpg::SkillDef& skill,
                                                    bool learn, int level) {
    RowTexts t;
    const double fit = rowW - 164 * s;
    t.name = i18n::tr(skill.nameKey);
    t.nameStyle = TextStyle{.size = 14 * s, .bold = true, .color = learn ? kLightGold : kCreamText, .fitWidth = fit};
    measureText(cr, t.name, t.nameStyle, &t.nameW, &t.nameH);
    // Under the name as tall as it comes out in its script.
    t.descTop = std::max(28 * s, 9 * s + t.nameH + 2 * s);
    // A skill to learn reads as it will be bought, at level 1; one to improve
    // shows what the next level changes.
    t.desc = learn ? skillDescription(skill, 1) : skillUpgradeDescription(skill, level);
    if (learn && skill.manaCost > 0) t.desc = withManaCost(t.desc, skill.manaCost);
    t.descStyle = TextStyle{.size = 11 * s, .color = kMutedText, .fitWidth = fit};
    double descW = 0, descH = 0;
    measureText(cr, t.desc, t.descStyle, &descW, &descH);
    if (descW > fit) {
        t.descTop = std::max(9 * s + lineHeightOfLanguage(14 * s), t.descTop - 2 * s);
        t.desc = figuresKeptWithTheirWords(t.desc);
        t.descStyle = TextStyle{.size = 11 * s * t.descStyle.minFit, .color = kMutedText, .wrapWidth = fit};
        measureText(cr, t.desc, t.descStyle, nullptr, &descH);
    }
    t.height = std::max(kSpellRowHeight * s, t.descTop + descH + 8 * s);
    return t;
}

// A list's rows, all as tall as its tallest needs, so that they stay in step.
SpellShopScreen::Section SpellShopScreen::sectionRows(cairo_t* cr, double s, const Rect& list,
                                                     const std::vector<const rpg::SkillDef*>& skills,
                                                     const rpg::Hero& hero, bool learn) {
    Section sec;
    sec.rowHeight = kSpellRowHeight * s;
    const double rowW = spellRowRect(list, 0, s).w;
    for (const rpg::SkillDef* skill : skills) {
        sec.rows.push_back(rowTexts(cr, s, rowW, *skill, learn, learn ? 0 : rpg::skillLevel(hero, skill->id)));
        sec.rowHeight = std::max(sec.rowHeight, sec.rows.back().height);
    }
    const double step = sec.rowHeight + (kSpellRowStep - kSpellRowHeight) * s;
    sec.height =
        kSpellSectionHead * s + (skills.empty() ? kSpellEmptyNote * s : static_cast<double>(skills.size()) * step);
    return sec;
}

void SpellShopScreen::drawLists(Ctx& ctx, const Rect& list, const SpellShopPlace& place) {
    const double s = ctx.uiScale;
    // The caller has just made sure the selected hero exists; nothing
    // changes the roster before the purchase after drawing.
    const rpg::Hero& hero = *store::heroById(selected_);
    const std::vector<const rpg::SkillDef*> learn = learnList(hero, opts_, place);
    const std::vector<const rpg::SkillDef*> upgrade = upgradeList(hero);
    const Section learnRows = sectionRows(ctx.cr, s, list, learn, hero, true);
    const Section upgradeRows = sectionRows(ctx.cr, s, list, upgrade, hero, false);
    const double content = 12 * s + learnRows.height + upgradeRows.height;
    scroll_ = beginScroll(ctx, "spells.list", list, content, scroll_);
    pending_.reset();
    double y = list.y + 12 * s - scroll_;
    if (opts_.learnFirst) {
        y = section(ctx, list, y, opts_.learnHeaderKey, learn, learnRows, hero, true, "scrolls.soldOut", place);
        section(ctx, list, y, opts_.upgradeHeaderKey, upgrade, upgradeRows, hero, false, "trainer.noneYet", place);
    } else {
        y = section(ctx, list, y, opts_.upgradeHeaderKey, upgrade, upgradeRows, hero, false, "trainer.noneYet",
                    place);
        section(ctx, list, y, opts_.learnHeaderKey, learn, learnRows, hero, true, "scrolls.soldOut", place);
    }
    // A learnt skill leaves its list: the second click of a double click
    // would buy the one that moves up.
    if (pending_) ctx.changedUnderPointer();
    endScroll(ctx);
}

// One list under its header; returns the y below it.
double SpellShopScreen::section(Ctx& ctx, const Rect& list, double y, const char* headerKey,
                                const std::vector<const rpg::SkillDef*>& skills, const Section& rows,
                                const rpg::Hero& hero, bool learn, const char* emptyKey, const SpellShopPlace& place) {
    cairo_t* cr = ctx.cr;
    const double s = ctx.uiScale;
    TextStyle head{.size = 13 * s, .bold = true, .color = kGold};
    head.upperCase = true;
    drawText(cr, list.x + 12 * s, y + 4 * s, i18n::tr(headerKey), head);
    y += kSpellSectionHead * s;
    if (skills.empty()) {
        drawText(cr, list.x + 12 * s, y + 6 * s, i18n::tr(emptyKey),
                 TextStyle{.size = 12 * s, .color = kMutedText, .fitWidth = list.w - 24 * s});
        return y + kSpellEmptyNote * s;
    }
    for (std::size_t i = 0; i < skills.size(); ++i) {
        const Rect row = spellRowRect(list, y, s, rows.rowHeight);
        y += rows.rowHeight + (kSpellRowStep - kSpellRowHeight) * s;
        if (row.y + row.h <= list.y || row.y >= list.y + list.h) continue;
        drawRow(ctx, row, *skills[i], rows.rows[i], hero, learn, place);
    }
    return y;
}

void SpellShopScreen::drawRow(Ctx& ctx, const Rect& row, const rpg::SkillDef& skill, const RowTexts& t,
                              const rpg::Hero& hero, bool learn, const SpellShopPlace& place) {
    cairo_t* cr = ctx.cr;
    const double s = ctx.uiScale;
    pixelPanel(ctx, row, false);
    const double fit = row.w - 164 * s;
    drawText(cr, row.x + 10 * s, row.y + 9 * s, t.name, t.nameStyle);
    const int level = learn ? 0 : rpg::skillLevel(hero, skill.id);
    if (!learn) {
        // A word's space after the name at the size it came out, the feet
        // of both on one line: a script whose letters reach past their
        // advance (Bengali) would otherwise run the name into the level.
        const TextStyle levelStyle{.size = 11 * s, .color = kMutedText};
        const std::string label = levelLabel(level);
        double levelH = 0;
        measureText(cr, label, levelStyle, nullptr, &levelH);
        const double gap = std::max(6 * s, 0.5 * fittedSize(cr, t.name, t.nameStyle));
        drawText(cr, row.x + 10 * s + std::min(t.nameW, fit) + gap, row.y + 9 * s + t.nameH - levelH, label,
                 levelStyle);
    }
    drawText(cr, row.x + 10 * s, row.y + t.descTop, t.desc, t.descStyle);

    const Rect box = spellActionRect(row, s);
    if (!learn && level >= rpg::maxSkillLevel(skill)) {
        fillRoundedRect(cr, box, 3 * s, kDarkerPanel);
        drawTextIn(cr, box, i18n::tr("trainer.max"), TextStyle{.size = 11 * s, .bold = true, .color = kLightGold});
        return;
    }
    const double price = learn ? learnPriceAt(skill, opts_, place) : upgradePriceAt(skill, level, opts_, place);
    const std::string label = i18n::tr(learn ? opts_.buyButtonKey : opts_.upgradeButtonKey) + " \u25C9 " + num(price);
    if (store::meta().gold < price) {
        fillRect(cr, box, kDarkerPanel, 0.6);
        drawTextIn(cr, box, label, TextStyle{.size = 12 * s, .color = theme::kFaintLabel, .fitWidth = box.w - 6 * s});
        return;
    }
    if (plainButton(ctx, box, label, false)) pending_ = play::SkillOffer{skill.id, learn, level, price};
}

// Pays the price shown and raises the skill of the hero the store holds.
// Only the lasting progress changes: a run shop's run is saved on leaving.
void SpellShopScreen::buy(const play::SkillOffer& offer) { answer(play::trainSkill(selected_, offer)); }

// A run's scroll shop is done however it is left.
void SpellShopScreen::leave() {
    if (!state_.nodeId.empty()) play::leaveNode(state_.nodeId);
    Game::instance().pop();
}

std::unique_ptr<Screen> makeScrollShopScreen(const GameState& s) {
    return std::make_unique<SpellShopScreen>(scrollShopOpts(), s);
}

std::unique_ptr<Screen> makeTrainerScreen() { return std::make_unique<SpellShopScreen>(trainerOpts(), GameState{}); }

} // namespace ui
