// The numbers a battle writes alone (the figures on the hit-point and mana
// bars, the rounds on the status chips, the damage and heal floats) as the
// legibility check sees them on screen, painted into the units' kept
// pictures or over the floor: in the scripts whose digits need the most
// room, at both window sizes, each stands inside its bar's frame or its
// chip at least at the size its digits read at alone, and the larger
// window draws each larger.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/i18n.h"
#include "screens/battle_scene.h"
#include "tests/screens/battle_fixture.h"
#include "tools/screenshots/contrast.h"
#include "ui/game_ui.h"
#include "ui/legible.h"
#include "ui/theme.h"

namespace {

namespace battle = ui::battle;
using ui::Rect;

struct LanguageGuard {
    explicit LanguageGuard(const std::string& code) { i18n::setLanguage(code); }
    ~LanguageGuard() { i18n::setLanguage("en"); }
};

// A party of `heroes` against `monsters`, each with a wounded and a whole
// bar: a group mark in the longest figures, and wounded values written
// with wider digits than their maxima ("১২৮/১৬৭"). The first hero and
// the first monster carry statuses with rounds, among them the digits that
// read as others when small (3 as 0, 9 as 6 or 5).
std::vector<rpg::Combatant> battleOf(int heroes, int monsters) {
    std::vector<rpg::Combatant> out;
    for (int i = 0; i < heroes; ++i) {
        rpg::Combatant c = battletest::unit("h" + std::to_string(i), rpg::Side::Heroes, 297, 623);
        c.backRow = i >= 3;
        c.level = 14;
        c.mp = 27;
        c.stats.maxMp = 28;
        if (i == 0) c.statuses = {{rpg::StatusKind::Poison, 3, 5}, {rpg::StatusKind::Regen, 9, 5}};
        out.push_back(c);
    }
    for (int i = 0; i < monsters; ++i) {
        rpg::Combatant c = i % 2 == 0 ? battletest::unit("e" + std::to_string(i), rpg::Side::Enemies, 1070, 1070)
                                      : battletest::unit("e" + std::to_string(i), rpg::Side::Enemies, 128, 167);
        c.level = 18;
        if (i == 0) c.statuses = {{rpg::StatusKind::Burn, 3, 5}, {rpg::StatusKind::Slow, 5, 5}};
        out.push_back(c);
    }
    return out;
}

bool inside(const contrast::Box& b, const Rect& r) {
    return b.x >= std::floor(r.x) && b.y >= std::floor(r.y) && b.x + b.w <= std::ceil(r.x + r.w) &&
           b.y + b.h <= std::ceil(r.y + r.h);
}

std::string str(const contrast::Box& b) {
    return std::to_string(b.x) + "," + std::to_string(b.y) + " " + std::to_string(b.w) + "x" + std::to_string(b.h);
}

std::string str(const Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

// The recorded text nearest the point, among those that read `text`.
const contrast::SeenText* seenNear(const std::vector<contrast::SeenText>& texts, const std::string& text, double x,
                                   double y) {
    const contrast::SeenText* best = nullptr;
    double bestD = 1e9;
    for (const contrast::SeenText& t : texts) {
        if (t.shadow || t.text != text) continue;
        const double d = std::hypot(t.box.x + t.box.w / 2.0 - x, t.box.y + t.box.h / 2.0 - y);
        if (d < bestD) {
            best = &t;
            bestD = d;
        }
    }
    return best;
}

// The chips of a unit, as its parts lay them out: lines of chipsPerLine,
// each line centred, the same gap between chips and between lines.
std::vector<Rect> chipRects(const battle::UnitParts& p) {
    std::vector<Rect> out;
    const int per = std::max(1, p.chipsPerLine);
    const double gap = per > 1 ? (p.chips.w - per * p.chipW) / (per - 1) : 0;
    for (int i = 0; i < p.chipCount; ++i) {
        const int line = i / per, col = i % per;
        const int inLine = std::min(per, p.chipCount - line * per);
        const double x = p.chips.x + p.chips.w / 2 - (inLine * p.chipW + (inLine - 1) * gap) / 2 + col * (p.chipW + gap);
        out.push_back({x, p.chips.y + line * (p.chipH + gap), p.chipW, p.chipH});
    }
    return out;
}

// What one language's figures came out at in one window: the font size of
// each kind of figure, the smallest of its kind.
struct Sizes {
    double bars = 1e9, chips = 1e9, floats = 1e9;
    int floatInk = 1 << 20;  // the floats' ink height in device pixels, the least
};

// Draws the battle, the floats of a hit and a heal over it, and checks
// every figure of it; the sizes they came out at go into *sizes.
void checkFigures(harness::ScreenHarness& h, const std::string& where, int heroes, int monsters, Sizes* out) {
    Sizes& sizes = *out;
    battle::Scene sc;
    sc.state.combatants = battleOf(heroes, monsters);
    const std::vector<std::pair<std::string, std::string>> hits = {{"e0", i18n::minusSign() + ui::num(239)},
                                                                   {"h0", "+" + ui::num(95)}};
    bool floated = false;
    h.setBody([&](ui::Ctx& c) {
        sc.floor = {(c.width - 0.72 * c.height) / 2, 0.72 * c.height, c.height};
        battle::layout(sc, c);
        if (!floated) {
            for (const auto& [id, text] : hits) {
                double x = 0, y = 0;
                battle::posOf(sc, c, id, &x, &y);
                battle::addFloat(sc, c, text, x, y, theme::kHpRed);
            }
            floated = true;
        }
        battle::drawCombatants(sc, c);
        battle::drawFloats(sc, c);
    });
    h.frame();  // the pictures are kept before the check looks
    contrast::Recorder rec;
    rec.begin(h.overlay(), contrast::Pass::Record);
    h.frame();
    std::vector<contrast::SeenText> texts = rec.end();
    contrast::markShadows(texts);
    for (const contrast::SeenText& t : texts) {
        if (t.shadow) continue;
        EXPECT_FALSE(contrast::tooSmall(t))
            << where << ": \"" << t.text << "\" at " << t.pixels << " px";
        if (ui::isFigure(t.text)) {
            EXPECT_FALSE(contrast::tooSmall(t.pixels, ui::legibleFigurePixels(t.text)))
                << where << ": the figures \"" << t.text << "\" at " << t.pixels << " px";
        }
    }
    const double s = h.ctx().uiScale;
    for (const battle::Slot& slot : sc.slots) {
        const rpg::Combatant& c = *rpg::combatant(sc.state, slot.id);
        const battle::UnitParts& p = slot.parts;
        const Rect& bars = p.bars;
        const double barH = (bars.h - 2 * s) / 2;  // every unit has both bars
        const double frame = std::max(2 * s, 1.0);
        const std::pair<std::string, Rect> figures[] = {
            {ui::num(c.hp) + (p.barValuesOnly ? "" : "/" + ui::num(c.stats.maxHp)), {bars.x, bars.y, bars.w, barH}},
            {ui::num(c.mp) + (p.barValuesOnly ? "" : "/" + ui::num(c.stats.maxMp)),
             {bars.x, bars.y + bars.h - barH, bars.w, barH}}};
        for (const auto& [text, bar] : figures) {
            const std::string what = where + ", " + slot.id + ": \"" + text + "\"";
            const contrast::SeenText* t = seenNear(texts, text, bar.x + bar.w / 2, bar.y + bar.h / 2);
            ASSERT_NE(t, nullptr) << what << " is not seen";
            sizes.bars = std::min(sizes.bars, t->pixels);
            const Rect inner{bar.x + frame, bar.y + frame, bar.w - 2 * frame, bar.h - 2 * frame};
            EXPECT_TRUE(inside(t->box, inner)) << what << " at " << str(t->box) << " outside its bar's frame " << str(inner);
        }
        const std::vector<Rect> chips = chipRects(p);
        EXPECT_EQ(static_cast<int>(chips.size()), std::min<int>(static_cast<int>(c.statuses.size()), 6))
            << where << ", " << slot.id << ": every status a chip";
        for (std::size_t i = 0; i < chips.size(); ++i) {
            const std::string rounds = ui::num(c.statuses[i].rounds);
            const Rect& chip = chips[i];
            const std::string what = where + ", " + slot.id + "'s chip " + std::to_string(i) + ": \"" + rounds + "\"";
            const contrast::SeenText* t = seenNear(texts, rounds, chip.x + chip.w / 2, chip.y + chip.h / 2);
            ASSERT_NE(t, nullptr) << what << " is not seen";
            sizes.chips = std::min(sizes.chips, t->pixels);
            EXPECT_TRUE(inside(t->box, chip)) << what << " at " << str(t->box) << " outside its chip " << str(chip);
        }
    }
    for (const auto& [id, text] : hits) {
        const contrast::SeenText* t = seenNear(texts, text, h.ctx().width / 2, h.ctx().height / 2);
        ASSERT_NE(t, nullptr) << where << ": the float \"" << text << "\" is not seen";
        sizes.floats = std::min(sizes.floats, t->pixels);
        sizes.floatInk = std::min(sizes.floatInk, t->box.h);
        // Kept off every sprite, whose colours would swallow its strokes.
        for (const battle::Slot& slot : sc.slots) {
            const Rect& sp = slot.parts.sprite;
            // A pixel's grace: the ink's box is in whole pixels.
            const bool apart = t->box.x + 1 >= sp.x + sp.w || t->box.x + t->box.w - 1 <= sp.x ||
                               t->box.y + 1 >= sp.y + sp.h || t->box.y + t->box.h - 1 <= sp.y;
            EXPECT_TRUE(apart) << where << ": the float \"" << text << "\" at " << str(t->box) << " over " << slot.id
                               << "'s sprite " << str(sp);
        }
    }
}

// A float stands as tall in every script as in English (Persian digits,
// short and thin in their face, stood about half as tall as "40").
TEST(BattleFigures, StandInTheirBarsAndChipsAtTheSizeTheirDigitsReadAtAndGrowWithTheWindow) {
    std::map<std::string, Sizes> small;
    for (const auto& [w, hgt] : {std::pair{860, 560}, std::pair{1280, 720}}) {
        harness::ScreenHarness h(nullptr, w, hgt);
        std::map<std::string, int> floatInk;
        for (const char* code : {"en", "bn", "ne", "fa", "hi", "ar", "th", "ja"}) {
            const LanguageGuard language(code);
            Sizes least;
            for (const auto& [heroes, monsters] : {std::pair{2, 1}, std::pair{6, 6}}) {
                const std::string where = std::to_string(w) + "x" + std::to_string(hgt) + " " + code + ", " +
                                          std::to_string(heroes + monsters) + " units";
                checkFigures(h, where, heroes, monsters, &least);
            }
            floatInk[code] = least.floatInk;
            EXPECT_GE(least.floatInk, floatInk["en"])
                << w << "x" << hgt << " " << code << ": floats as tall as English";
            if (w == 860) {
                small[code] = least;
                continue;
            }
            // The larger window's layout is larger, and so are its figures.
            const Sizes& before = small[code];
            EXPECT_GT(least.bars, before.bars) << code << ": bars";
            EXPECT_GT(least.chips, before.chips) << code << ": chips";
            EXPECT_GT(least.floats, before.floats) << code << ": floats";
        }
    }
}

} // namespace
