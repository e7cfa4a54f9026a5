// The figures on a battle's hit-point and mana bars as the legibility check
// sees them on screen, painted into the units' kept pictures: in the scripts
// whose digits need the most room, at both window sizes, each stands inside
// its bar's frame at least at the size its digits read at alone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/i18n.h"
#include "screens/battle_scene.h"
#include "tests/screens/battle_fixture.h"
#include "tools/screenshots/contrast.h"
#include "ui/game_ui.h"
#include "ui/legible.h"

namespace {

namespace battle = ui::battle;
using ui::Rect;

struct LanguageGuard {
    explicit LanguageGuard(const std::string& code) { i18n::setLanguage(code); }
    ~LanguageGuard() { i18n::setLanguage("en"); }
};

// A party of `heroes` against `monsters`, each with a wounded and a whole
// bar: a group mark in the longest figures, and wounded values written
// with wider digits than their maxima ("১২৮/১৬৭").
std::vector<rpg::Combatant> battleOf(int heroes, int monsters) {
    std::vector<rpg::Combatant> out;
    for (int i = 0; i < heroes; ++i) {
        rpg::Combatant c = battletest::unit("h" + std::to_string(i), rpg::Side::Heroes, 297, 623);
        c.backRow = i >= 3;
        c.level = 14;
        c.mp = 27;
        c.stats.maxMp = 28;
        out.push_back(c);
    }
    for (int i = 0; i < monsters; ++i) {
        rpg::Combatant c = i % 2 == 0 ? battletest::unit("e" + std::to_string(i), rpg::Side::Enemies, 1070, 1070)
                                      : battletest::unit("e" + std::to_string(i), rpg::Side::Enemies, 128, 167);
        c.level = 18;
        out.push_back(c);
    }
    return out;
}

bool inside(const contrast::Box& b, const Rect& r) {
    return b.x >= std::floor(r.x) && b.y >= std::floor(r.y) && b.x + b.w <= std::ceil(r.x + r.w) &&
           b.y + b.h <= std::ceil(r.y + r.h);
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

TEST(BattleFigures, StandInsideTheirBarsAtTheSizeTheirDigitsReadAt) {
    for (const auto& [w, hgt] : {std::pair{1280, 720}, std::pair{860, 560}}) {
        harness::ScreenHarness h(nullptr, w, hgt);
        for (const char* code : {"bn", "ne", "hi", "fa", "ar", "th", "ja", "en"}) {
            const LanguageGuard language(code);
            for (const auto& [heroes, monsters] : {std::pair{2, 1}, std::pair{6, 6}}) {
                battle::Scene sc;
                sc.state.combatants = battleOf(heroes, monsters);
                h.setBody([&](ui::Ctx& c) {
                    sc.floor = {(c.width - 0.72 * c.height) / 2, 0.72 * c.height, c.height};
                    battle::layout(sc, c);
                    battle::drawCombatants(sc, c);
                });
                h.frame();  // the pictures are kept before the check looks
                contrast::Recorder rec;
                rec.begin(h.overlay(), contrast::Pass::Record);
                h.frame();
                std::vector<contrast::SeenText> texts = rec.end();
                contrast::markShadows(texts);
                const double s = h.ctx().uiScale;
                for (const battle::Slot& slot : sc.slots) {
                    const rpg::Combatant& c = *rpg::combatant(sc.state, slot.id);
                    const Rect& bars = slot.parts.bars;
                    const double barH = (bars.h - 2 * s) / 2;  // every unit has both bars
                    const double frame = std::max(2 * s, 1.0);
                    const std::pair<std::string, Rect> figures[] = {
                        {ui::num(c.hp) + (slot.parts.barValuesOnly ? "" : "/" + ui::num(c.stats.maxHp)),
                         {bars.x, bars.y, bars.w, barH}},
                        {ui::num(c.mp) + (slot.parts.barValuesOnly ? "" : "/" + ui::num(c.stats.maxMp)),
                         {bars.x, bars.y + bars.h - barH, bars.w, barH}}};
                    for (const auto& [text, bar] : figures) {
                        const std::string where = std::to_string(w) + "x" + std::to_string(hgt) + " " + code + ", " +
                                                  slot.id + " of " + std::to_string(heroes + monsters) + ": \"" +
                                                  text + "\"";
                        const contrast::SeenText* t = seenNear(texts, text, bar.x + bar.w / 2, bar.y + bar.h / 2);
                        ASSERT_NE(t, nullptr) << where << " is not seen";
                        EXPECT_FALSE(contrast::tooSmall(t->pixels, ui::legibleFigurePixels(text)))
                            << where << " at " << t->pixels << " px";
                        const Rect inner{bar.x + frame, bar.y + frame, bar.w - 2 * frame, bar.h - 2 * frame};
                        EXPECT_TRUE(inside(t->box, inner))
                            << where << " at " << t->box.x << "," << t->box.y << " " << t->box.w << "x" << t->box.h
                            << " is not inside its bar's frame " << inner.x << "," << inner.y << " " << inner.w
                            << "x" << inner.h;
                    }
                }
            }
        }
    }
}

} // namespace
