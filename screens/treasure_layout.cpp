/*
 * Computes where the treasure screen's pieces go from the window size, the scale and the loot. The
 * line steps grow with the language's line height, so chestItemHeight and chestContentHeight add
 * up to what the drawing code advances by. treasureRevealedLayout stacks the chest, title, panel
 * and button into one block, and loot taller than the panel scrolls.
 */
#include "screens/treasure_layout.h"

#include <algorithm>
#include <cmath>

#include "rules/stats.h"
#include "ui/draw.h"
#include "ui/legible.h"

namespace ui {

using rpg::LootQuality;

namespace {

// True when any allocatable stat of the item's bonus is nonzero, the same test that decides
// whether the stat line has any text.
bool hasStatLine(const rpg::ItemInstance& item) {
    const rpg::Stats bonus = rpg::itemBonus(item);
    return std::any_of(rpg::kAllocatable.begin(), rpg::kAllocatable.end(),
                       [&](rpg::StatId id) { return rpg::statValue(bonus, id) != 0; });
}

} // namespace

double chestTitleStep(double s) { return std::max(20 * s, lineHeightOfLanguage(14 * s) + 2 * s); }
double chestDetailStep(double s) { return std::max(15 * s, lineHeightOfLanguage(11 * s) + s); }
double chestRuneValueTop(double s) { return std::max(16 * s, lineHeightOfLanguage(11 * s) + 2 * s); }

double chestItemHeight(const rpg::ItemInstance& item, double s) {
    // An item has zero, one or two detail lines: stats and affixes.
    const double details = (hasStatLine(item) ? 1 : 0) + (item.affixes.empty() ? 0 : 1);
    return chestTitleStep(s) + details * chestDetailStep(s) + 6 * s;
}

double chestContentHeight(const play::ChestLoot& loot, double s) {
    const double rune = std::max(40 * s, chestRuneValueTop(s) + lineHeightOfLanguage(15 * s) + 4 * s);
    // 20s of padding, plus 24s when a gold line shows, which is the same step the loot lines move
    // down by after gold.
    double h = 20 * s + (loot.gold > 0 ? 24 * s : 0) + (loot.rune.value > 0 ? rune : 0);
    for (const rpg::ItemInstance& item : loot.items) h += chestItemHeight(item, s);
    return h;
}

Rect treasureOpenButton(double w, double h, double s, double now) {
    // Swells by up to 4% either way over a 1.6 s period. The top stays at h − 96s while the width
    // is re-centred.
    const double k = 1 + 0.04 * std::sin(2 * kPi * now / 1.6);
    const double bw = std::min(320 * s, 0.5 * w) * k;
    return {(w - bw) / 2, h - 96 * s, bw, 50 * s * k};
}

double treasureClosedChestY(double h, double header) { return header + 0.42 * (h - header); }

double treasurePanelWidth(double w, double s, bool trap, double linesWidth) {
    if (trap) return std::min(std::max(0.8 * w, 300 * s), 520 * s);
    return std::min(std::max(linesWidth, 300 * s), std::min(0.8 * w, 520 * s));
}

TreasureRevealed treasureRevealedLayout(double w, double h, double s, double header, const play::ChestLoot& loot,
                                        double panelW) {
    TreasureRevealed lay;
    const bool trap = loot.outcome == LootQuality::Trap;
    lay.titleH = (trap ? 58 : loot.outcome == LootQuality::Jackpot ? 34 : 26) * s;
    lay.content = chestContentHeight(loot, s);
    // The room left for the panel after the header, a 24s margin, the 220s chest band, the title
    // and two 48s bands for the button and its gap.
    const double room = h - header - 24 * s - 220 * s - lay.titleH - 48 * s - 48 * s;
    const double panelH = std::min(room > 60 * s ? room : 60 * s, lay.content);
    // Example: h = 800, s = 1, header = 60, titleH = 26 and content = 300 give room 374 and panelH
    // 300. The block's top is then 60 + 49 = 109, which puts chestY at 219 and titleY at 341.
    const double top = header + std::max(0.5 * (h - header - (lay.titleH + 220 * s + panelH + 96 * s)), 8 * s);
    lay.chestY = top + 110 * s;
    lay.titleY = top + 232 * s;
    lay.panel = {0.5 * w - 0.5 * panelW, lay.titleY + lay.titleH, panelW, panelH};
    const double bw = std::min(std::max(panelW, 280 * s), 360 * s);
    lay.button = {(w - bw) / 2, lay.panel.y + panelH + 16 * s, bw, 48 * s};
    return lay;
}

} // namespace ui
