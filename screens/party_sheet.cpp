// The upper half of the party sheet: recruit button, the hero's header with
// gear score and experience, stat points, set bonuses, the combat summary,
// the battle row and the final stats.
#include <algorithm>
#include <string>

#include "platform/i18n.h"
#include "platform/storage.h"
#include "rules/leveling.h"
#include "rules/runes.h"
#include "screens/party.h"
#include "ui/audio.h"
#include "ui/draw.h"
#include "ui/game_ui.h"
#include "ui/legible.h"
#include "ui/sprite.h"
#include "ui/theme.h"
#include "ui/widgets.h"

namespace ui {

namespace {

// The points panel leaves room under its second row of stat buttons, and a
// set block under its last line, so that neither touches the frame.
constexpr double kPointsPanelH = 102;
// Added to the 24 units of a set block's title band. At s = 1, a block with a 16-unit bonus line
// and no next line is 30 + 16 = 46 high.
constexpr double kSetBlockPad = 6;

// "HP +40, DEF +14" for a set tier's bonus; empty for an all-zero block.
std::string statLine(const rpg::Stats& bonus) {
    std::string line;
    for (rpg::StatId stat : rpg::kAllocatable) {
        const double v = rpg::statValue(bonus, stat);
        if (v == 0) continue;
        // The separator goes only between entries, so a single stat reads without one, and the
        // language decides what joins them.
        if (!line.empty()) line += i18n::listSeparator();
        line += statBonus(stat, v);
    }
    return line;
}

} // namespace

// Always advances 42 + 12 = 54 units, drawn or not, so the rows below keep their place as it
// scrolls away. A click only sets openRecruit_.
double PartyScreen::recruitButton(Sheet& sh, double y) {
    const double s = sh.s;
    // The && keeps menuButton from running when the row is off view, so a hidden button cannot
    // take a click.
    if (sh.shows(y, 42 * s) && menuButton(sh.ctx, {sh.x, y, sh.w, 42 * s}, i18n::tr("shop.recruit"), false)) {
        audio::play(audio::Sfx::Click);
        openRecruit_ = true;
    }
    return y + 42 * s + 12 * s;
}

// Returns the same advance whether or not the block is drawn, so skipping it leaves the layout
// below unchanged.
double PartyScreen::heroBlock(Sheet& sh, double y) {
    const double s = sh.s;
    const double height = 90 * s;
    if (!sh.shows(y, height)) return y + height + 12 * s;
    cairo_t* cr = sh.ctx.cr;
    const rpg::Hero& hero = sh.hero;
    pixelPanel(sh.ctx, {sh.x, y, sh.w, height}, false);
    const double right = sh.x + sh.w - 12 * s;
    const double textX = sh.x + 90 * s;
    drawSpriteCairo(cr, sh.cls.id, sh.x + 12 * s, y + 12 * s, 66 * s, 66 * s, nullptr,
                    static_cast<int>(2 * sh.ctx.now) % 2, false, 1.0);
    const std::string className = i18n::tr(sh.cls.nameKey);
    // An unnamed hero is headed by its class name instead.
    drawText(cr, textX, y + 12 * s, hero.name.empty() ? className : hero.name,
             TextStyle{.size = 18 * s,
                       .bold = true,
                       .color = theme::kCreamText,
                       .fitWidth = 0.6 * (right - textX),
                       .upperCase = true});
    // The score is drawn right-aligned against the same right edge that bounds the name and class
    // line.
    drawText(cr, right, y + 15 * s, gearScoreLabel(rpg::gearScore(rpg::equipBonus(hero.equipment))),
             TextStyle{.size = 13 * s, .bold = true, .color = theme::kLightGold, .align = Align::Right});
    const std::string classLine = className + separator() + i18n::tr("common.level") + " " + num(hero.level) +
                                  separator() + i18n::tr(roleKey(sh.cls.role));
    drawText(cr, textX, y + 36 * s, classLine,
             TextStyle{.size = 12 * s, .color = theme::kMutedText, .fitWidth = right - textX});
    // levelProgress is scaled by need, so the bar gets its value and maximum in experience units.
    // With need 200 and progress 0.25 it shows 50 of 200.
    const double need = rpg::xpToNext(hero.level);
    // Tall enough for its label at the size the label can be read at.
    const double barH = std::max(14 * s, 1.3 * legibleUnitsOfLanguage());
    statBar(sh.ctx, {textX, y + 58 * s, right - textX, barH}, rpg::levelProgress(hero) * need, need, theme::kGold,
            theme::kBarTrack, i18n::tr("common.xp"));
    return y + height + 12 * s;
}

// A hero with no points to spend gets no panel, and the returned y is unchanged, so it takes no
// room at all.
double PartyScreen::pointsPanel(Sheet& sh, double y) {
    const double s = sh.s;
    rpg::Hero& hero = sh.hero;
    if (hero.points <= 0) return y;
    const double height = kPointsPanelH * s;
    if (!sh.shows(y, height)) return y + height + 12 * s;
    const double x = sh.x;
    const double w = sh.w;
    pixelPanel(sh.ctx, {x, y, w, height}, false);
    // The count is measured and drawn before the button may spend it.
    drawText(sh.ctx.cr, x + 10 * s, y + 10 * s, countText("party.pointsOpen", "count", hero.points),
             TextStyle{.size = 13 * s, .bold = true, .color = theme::kLightGold, .fitWidth = w - 170 * s});
    // Only records the wish in pending_; no points change while the sheet is drawn.
    if (plainButton(sh.ctx, {x + w - 150 * s, y + 6 * s, 140 * s, 28 * s}, i18n::tr("party.autoAlloc"), false)) {
        audio::play(audio::Sfx::Place);
        pending_.autoAssign = true;
    }
    // Four columns share the width after 10-unit margins on both sides and three 6-unit gaps (10 +
    // 10 + 18 = 38). For example, w = 400 at s = 1 gives bw = 90.5, and 10 + 4·90.5 + 18 + 10 =
    // 400.
    const double bw = (w - 38 * s) / 4;
    for (std::size_t i = 0; i < rpg::kAllocatable.size(); ++i) {
        // Stats fill rows of four. Index 5 lands in column 1 of row 1, at y + 70. That second row
        // ends at 40 + 30 + 24 = 94, inside the panel's 102.
        const double col = static_cast<double>(i % 4);
        const double row = static_cast<double>(i / 4);
        statButton(sh, {x + 10 * s + col * (bw + 6 * s), y + 40 * s + row * 30 * s, bw, 24 * s},
                   rpg::kAllocatable[i]);
    }
    return y + height + 12 * s;
}

// Key stats get a gold outline, a star and bold text. The label shows the step one click adds, and
// the click is only recorded in pending_.stat.
void PartyScreen::statButton(Sheet& sh, const Rect& r, rpg::StatId stat) {
    const double s = sh.s;
    cairo_t* cr = sh.ctx.cr;
    const bool key = sh.isKey(stat);
    fillRect(cr, r, theme::kDarkerPanel, 1.0);
    strokeRoundedRect(cr, r, 0, 2 * s, key ? theme::kGold : theme::kBevelDark, 1.0);
    std::string label = statBonus(stat, rpg::allocStep(stat));
    if (key) label += " ★";
    drawTextCentered(cr, r.x + r.w / 2, r.y + r.h / 2, label,
                     TextStyle{.size = 11 * s,
                               .bold = key,
                               .color = key ? theme::kLightGold : theme::kMutedText,
                               .align = Align::Centre,
                               .fitWidth = r.w - 4 * s});
    if (sh.ctx.takeClick(r)) {
        audio::play(audio::Sfx::Place);
        pending_.stat = stat;
    }
}

// One framed block per set the hero wears pieces of. Each block's height is worked out from the
// measured lines before drawing, so the advance is the same whether the block is shown or skipped.
double PartyScreen::setBlocks(Sheet& sh, double y) {
    const double s = sh.s;
    const double x = sh.x;
    const double w = sh.w;
    for (const rpg::SetPieceCount& worn : rpg::setPieces(sh.hero.equipment)) {
        const rpg::SetDef* set = rpg::findSet(worn.setId);
        // Set ids that findSet does not know are passed over and take no room.
        if (!set) continue;
        const rpg::SetTier* reached = nullptr;
        const rpg::SetTier* next = nullptr;
        // reached ends as the last tier in array order that the worn count meets, and next as the
        // first tier it does not. With tiers of 2, 4 and 6 pieces and 3 worn, reached is the
        // 2-piece tier and next the 4-piece, one piece away.
        for (int t = 0; t < set->tierCount; ++t) {
            const rpg::SetTier& tier = set->tiers[static_cast<std::size_t>(t)];
            if (tier.pieces <= worn.count) reached = &tier;
            else if (!next) next = &tier;
        }
        cairo_t* cr = sh.ctx.cr;
        const TextStyle bonusStyle{.size = 11 * s, .color = theme::kLightGold, .fitWidth = w - 20 * s};
        const TextStyle nextStyle{.size = 10 * s, .color = theme::kMutedText, .fitWidth = w - 20 * s};
        const std::string bonusLine =
            reached ? i18n::tr("set.bonusTier", {{"bonus", i18n::tr("set.bonus")},
                                                 {"pieces", num(reached->pieces)},
                                                 {"stats", statLine(reached->bonus)}})
                    : "";
        // With no tier reached or none left, the matching line is empty, and lineH then gives it
        // no height.
        const std::string nextLine =
            next ? countText("set.next", "n", next->pieces - worn.count, {{"stats", statLine(next->bonus)}}) : "";
        // Each line as tall as it comes out, at least as the lines were drawn.
        auto lineH = [&](const std::string& text, const TextStyle& st, double least) {
            double h = 0;
            if (!text.empty()) measureText(cr, text, st, nullptr, &h);
            // Empty text takes no height. Otherwise the line gets its measured height plus 2
            // units, but never less than the height it was laid out with.
            return text.empty() ? 0.0 : std::max(least, h + 2 * s);
        };
        const double bonusH = lineH(bonusLine, bonusStyle, 16 * s);
        const double nextH = lineH(nextLine, nextStyle, 15 * s);
        const double height = (24 + kSetBlockPad) * s + bonusH + nextH;
        if (sh.shows(y, height)) {
            const Rect r{x, y, w, height};
            fillRect(cr, r, theme::kDarkPanel, 1.0);
            strokeRoundedRect(cr, r, 0, 2 * s, theme::kSetRed, 1.0);
            drawText(cr, x + 10 * s, y + 6 * s, i18n::tr(set->nameKey),
                     TextStyle{.size = 13 * s, .bold = true, .color = theme::kSetRed, .fitWidth = 0.6 * w});
            drawText(cr, x + w - 10 * s, y + 6 * s,
                     i18n::tr("set.pieces", {{"have", num(worn.count)}, {"total", num(6)}}),
                     TextStyle{.size = 13 * s, .bold = true, .color = theme::kLightGold, .align = Align::Right});
            drawText(cr, x + 10 * s, y + 26 * s, bonusLine, bonusStyle);
            drawText(cr, x + 10 * s, y + 26 * s + bonusH, nextLine, nextStyle);
        }
        // Advances past the block even when it was not drawn, so the blocks below keep their
        // positions.
        y += height + 12 * s;
    }
    return y;
}

// Three columns are centred at the thirds of the width; with w = 300 the centres are 50, 150 and
// 250. Each label ends 4 units left of its centre, and its value starts 4 units right of it.
double PartyScreen::summaryStrip(Sheet& sh, double y) {
    const double s = sh.s;
    const double height = 38 * s;
    if (!sh.shows(y, height)) return y + height + 12 * s;
    pixelPanel(sh.ctx, {sh.x, y, sh.w, height}, true);
    const rpg::Stats& f = sh.finalStats;
    struct Column {
        const char* key;
        double value;
        std::uint32_t color;
    };
    const Column columns[] = {
        {"stat.hp", f.maxHp, theme::kRedText},
        {"stat.mp", f.maxMp, theme::kManaText},
        {"stat.dmg", std::max(f.atk, f.mag), theme::kLightGold},
    };
    for (int i = 0; i < 3; ++i) {
        const double cx = sh.x + (i + 0.5) * sh.w / 3;
        // The text's top sits 10 units above the strip's middle at 19, which centres the 15-unit
        // text in the 38-unit strip.
        const double top = y + 19 * s - 10 * s;
        drawText(sh.ctx.cr, cx - 4 * s, top, i18n::tr(columns[i].key),
                 TextStyle{.size = 15 * s, .bold = true, .color = columns[i].color, .align = Align::Right});
        drawText(sh.ctx.cr, cx + 4 * s, top, num(columns[i].value),
                 TextStyle{.size = 15 * s, .bold = true, .color = theme::kCreamText});
    }
    return y + height + 12 * s;
}

double PartyScreen::rowChoice(Sheet& sh, double y) {
    const double s = sh.s;
    if (!sh.shows(y, 32 * s)) return y + 32 * s + 12 * s;
    cairo_t* cr = sh.ctx.cr;
    drawText(cr, sh.x, y + 8 * s, i18n::tr("party.row"),
             TextStyle{.size = 12 * s, .color = theme::kMutedText, .fitWidth = 64 * s, .upperCase = true});
    const char* const labels[] = {"party.front", "party.back"};
    // The button index is compared directly with hero.row, so 0 is the front row and 1 the back.
    // The buttons start at x + 70 and x + 180, clear of the 64-unit label.
    for (std::uint8_t choice = 0; choice < 2; ++choice) {
        const Rect r{sh.x + 70 * s + choice * 110 * s, y, 100 * s, 32 * s};
        const bool chosen = sh.hero.row == choice;
        fillRect(cr, r, chosen ? theme::kDeepGold : theme::kDarkPanel, 1.0);
        strokeRoundedRect(cr, r, 0, 2 * s, chosen ? theme::kLightGold : theme::kBevelDark, 1.0);
        drawTextCentered(cr, r.x + r.w / 2, r.y + r.h / 2, i18n::tr(labels[choice]),
                         TextStyle{.size = 12 * s,
                                   .bold = true,
                                   .color = chosen ? theme::kPaleGold : theme::kCreamText,
                                   .align = Align::Centre,
                                   .fitWidth = r.w - 8 * s,
                                   .upperCase = true});
        if (sh.ctx.takeClick(r)) {
            audio::play(audio::Sfx::Click);
            // Only the choice is recorded; hero.row is left as it is while drawing.
            pending_.row = choice;
        }
    }
    return y + 32 * s + 12 * s;
}

double PartyScreen::statsGrid(Sheet& sh, double y) {
    const double s = sh.s;
    cairo_t* cr = sh.ctx.cr;
    const TextStyle valueStyle{.size = 16 * s, .bold = true, .color = theme::kCreamText, .align = Align::Centre};
    auto labelStyle = [&](bool key) {
        return TextStyle{.size = 10 * s,
                         .bold = key,
                         .color = key ? theme::kLightGold : theme::kMutedText,
                         .align = Align::Centre,
                         .fitWidth = (sh.w - 16 * s) / 4 - 4 * s,
                         .upperCase = true};
    };
    // A cell is a label over its value, each as tall as it comes out.
    double labelH = 0, valueH = 0;
    // Labels are measured in the bold key style, so every cell shares one height however its label
    // is drawn.
    for (rpg::StatId stat : rpg::kAllocatable) {
        double h = 0;
        measureText(cr, i18n::tr(rpg::statLabelKey(stat)), labelStyle(true), nullptr, &h);
        labelH = std::max(labelH, h);
    }
    measureText(cr, num(0), valueStyle, nullptr, &valueH);  // in the language's digits
    // A unit of air: Arabic marks under a label would meet the figure.
    const double valueTop = std::max(13 * s, labelH + s);
    // At s = 1, with labels 12 high and values 18 high: valueTop is max(13, 13) = 13, rowH is
    // max(36, 33) = 36, and the panel is max(84, 8 + 36 + 13 + 18 + 8 = 83) = 84.
    const double rowH = std::max(36 * s, valueTop + valueH + 2 * s);
    // Room for two rows of cells: the first row's full height, then the second row's label and
    // value, with 8 units of padding above and below.
    const double height = std::max(84 * s, 8 * s + rowH + valueTop + valueH + 8 * s);
    // The advance also covers the starred hint drawn under the panel, 4 units below it with 18
    // units for the line.
    const double below = y + height + 4 * s + 18 * s;
    // Off view, nothing is measured beyond the heights and nothing is drawn, but the full advance
    // is still returned.
    if (!sh.shows(y, below - y)) return below;
    pixelPanel(sh.ctx, {sh.x, y, sh.w, height}, true);
    // The rune bonus comes from the stored rune circle, not from the hero, so it is the same for
    // every hero shown.
    const rpg::Stats runes = rpg::runeBonus(store::meta().runeCircle);
    const double cw = (sh.w - 16 * s) / 4;
    for (std::size_t i = 0; i < rpg::kAllocatable.size(); ++i) {
        const rpg::StatId stat = rpg::kAllocatable[i];
        const bool key = sh.isKey(stat);
        const double cx = sh.x + 8 * s + static_cast<double>(i % 4) * cw + cw / 2;
        // Cells fill rows of four, with centres cw apart; index 5 is column 1, row 1.
        const double top = y + 8 * s + static_cast<double>(i / 4) * rowH;
        drawTextTop(cr, cx, top, (key ? "★" : "") + i18n::tr(rpg::statLabelKey(stat)), labelStyle(key));
        const std::string value = num(rpg::statValue(sh.finalStats, stat));
        drawTextTop(cr, cx, top + valueTop, value, valueStyle);
        // The rune share sits beside the value: a line under it would run
        // into the next row of cells.
        const double rune = rpg::statValue(runes, stat);
        // Only a positive rune share is shown; zero or negative shares leave the value alone.
        if (rune > 0) {
            double vw = 0;
            double vh = 0;
            measureText(cr, value, valueStyle, &vw, &vh);
            // Half an em of the share's own size apart: at the smallest
            // window a script raised to its readable size (Persian digits)
            // would otherwise read as one number with the value.
            const TextStyle runeStyle{.size = 11 * s, .bold = true, .color = theme::kLightGold};
            const std::string share = signedNum(rune);
            const double gap = std::max(4 * s, 0.5 * fittedSize(cr, share, runeStyle));
            // The value is centred on cx, so its right edge is at cx + vw / 2. The share starts
            // one gap beyond that and 4 units lower.
            drawMarkedText(cr, cx + vw / 2 + gap, top + valueTop + 4 * s, share, runeStyle);
        }
    }
    TextStyle hint{.size = 10 * s, .color = theme::kMutedText, .align = Align::Centre, .fitWidth = sh.w};
    hint.italic = true;
    // The star here explains the star put before key stats' labels in the grid.
    drawTextTop(cr, sh.x + sh.w / 2, y + height + 4 * s, "★ " + i18n::tr("reward.keyStatHint"), hint);
    return below;
}

} // namespace ui
