// Rows that stack a name, a detail line and a bar, or set a figure beside a
// word, in the smallest window and in the scripts whose letters come out
// tallest and widest there: no text runs into, touches or lies under
// another thing, measured on the texts' real ink as the screenshot check
// measures it. The gear slots' names stand a clear gap before their values.
#include <gtest/gtest.h>
#include <glib.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "play/party.h"
#include "play/trade.h"
#include "platform/i18n.h"
#include "platform/storage.h"
#include "rules/hero.h"
#include "rules/run.h"
#include "rules/runes.h"
#include "rules/skills.h"
#include "tests/support/screen_harness.h"
#include "tools/screenshots/contrast.h"
#include "ui/screens.h"

namespace {

using rpg::ClassId;

struct LanguageGuard {
    explicit LanguageGuard(const std::string& code) { i18n::setLanguage(code); }
    ~LanguageGuard() { i18n::setLanguage("en"); }
};

// Four heroes of the levels a second run brings, with short names (a tag
// after the name then stands over the longer line below it), two stones in
// the rune circle (their shares stand beside the stats they raise), and
// `parked` heroes of level 6 outside the party.
void party(std::initializer_list<ClassId> parked = {}) {
    store::Meta& meta = store::meta();
    meta.initialized = true;
    meta.gold = 12345;
    meta.ascension = 2;
    const std::tuple<ClassId, const char*, int> members[] = {
        {ClassId::Warrior, "Skarn", 14}, {ClassId::Mage, "Pell", 13}, {ClassId::Cleric, "Hew", 12},
        {ClassId::Archer, "Liora", 13}};
    for (const auto& [cls, name, level] : members) {
        meta.roster.push_back(rpg::makeHero(cls, name, level));
        meta.partyIds.push_back(meta.roster.back().id);
    }
    for (ClassId cls : parked) meta.roster.push_back(rpg::makeHero(cls, "", 6));
    meta.runeCircle.filled[rpg::Atk] = true;
    meta.runeCircle.stones[rpg::Atk] = {"rune-atk-1-000001", rpg::Atk, 6};
    meta.runeCircle.filled[rpg::MaxHp] = true;
    meta.runeCircle.stones[rpg::MaxHp] = {"rune-maxHp-1-000002", rpg::MaxHp, 40};
    store::saveMeta();
}

// A run whose second hero is wounded and whose third has fallen.
void woundedRun() {
    store::run() = rpg::createRun(play::partyCopies(), 5, rpg::runeBonus(store::meta().runeCircle),
                                  store::meta().ascension);
    store::run().party[1].hp *= 0.2;
    store::run().party[2].hp = 0;
    store::saveRun();
}

// The city at the bottom and the screen over it, settled for a moment.
void openOverCity(harness::ScreenHarness& h, int screen, int subMode = 0, const std::string& heroId = "") {
    ui::GameState city;
    city.screen = ui::kCity;
    h.start(city);
    ui::GameState top;
    top.screen = screen;
    top.subMode = subMode;
    top.heroId = heroId;
    ui::Game::instance().push(top);
    h.runFor(0.5);
}

struct Picture {
    std::vector<std::uint32_t> pixels;
    contrast::Picture view(cairo_surface_t* surface) const {
        return {pixels.data(), cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
                cairo_image_surface_get_stride(surface) / 4};
    }
};

Picture pictureOf(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const auto* data = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
    const std::size_t n = static_cast<std::size_t>(cairo_image_surface_get_stride(surface) / 4) *
                          static_cast<std::size_t>(cairo_image_surface_get_height(surface));
    return {std::vector<std::uint32_t>(data, data + n)};
}

// The frame's texts with their ink, and what the frame shows with them and
// without them (the screen stands still, so two frames draw the same).
struct Frame {
    std::vector<contrast::SeenText> texts;
    Picture finished, backdrop;
    bool same = false;  // the second frame drew the same texts
};

Frame recordFrame(harness::ScreenHarness& h) {
    Frame f;
    contrast::Recorder rec;
    rec.begin(h.overlay(), contrast::Pass::Record);
    h.frame();
    f.texts = rec.end();
    contrast::markShadows(f.texts);
    f.finished = pictureOf(h.overlay());
    rec.begin(h.overlay(), contrast::Pass::Backdrop, &f.texts);
    h.frame();
    f.same = contrast::sameTexts(f.texts, rec.end());
    f.backdrop = pictureOf(h.overlay());
    return f;
}

// Every text that runs into or touches another, or lies partly under
// something drawn over it, one line each; empty when none does.
std::string crowded(harness::ScreenHarness& h, const Frame& f) {
    const contrast::Picture done = f.finished.view(h.overlay());
    const contrast::Picture under = f.backdrop.view(h.overlay());
    std::vector<const contrast::SeenText*> shown;
    for (const contrast::SeenText& t : f.texts)
        if (!t.shadow && t.box.w > 0 && !contrast::hidden(t, done, under)) shown.push_back(&t);
    std::string out;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const contrast::SeenText& a = *shown[i];
        if (contrast::covered(a, done, under)) out += "\"" + a.text + "\" lies under something\n";
        for (std::size_t j = 0; j < i; ++j) {
            const contrast::SeenText& b = *shown[j];
            if (contrast::inkOverlap(a, b) >= 3 || contrast::touching(a, b))
                out += "\"" + a.text + "\" meets \"" + b.text + "\"\n";
        }
    }
    return out;
}

TEST(CrowdedRows, NoTextMeetsAnotherInTheTallestScriptsAtTheSmallestWindow) {
    struct Scene {
        const char* name;
        std::function<void()> setUp;
        int screen;
        int subMode;
        std::vector<const char*> languages;
        bool everyHero = false;  // each party hero's page in turn
    };
    const Scene scenes[] = {
        {"barracks", [] { party({ClassId::Rogue, ClassId::Vampire, ClassId::Dieb}); }, ui::kKaserne, 0, {"fa", "ar"}},
        {"tavern", [] { party(); woundedRun(); }, ui::kShop, play::kShopTavern, {"fa", "ar"}},
        {"party sheet", [] { party(); }, ui::kParty, 0, {"fa", "ar"}, true},
        {"trainer", [] { party(); }, ui::kTrainer, 0, {"bn", "hi"}},
    };
    for (const Scene& scene : scenes) {
        for (const char* code : scene.languages) {
            for (int hero = 0; hero < (scene.everyHero ? 4 : 1); ++hero) {
                const LanguageGuard language(code);
                harness::ScreenHarness h(&ui::Game::instance(), 860, 560);
                scene.setUp();
                const std::string heroId = scene.everyHero ? store::meta().partyIds[static_cast<std::size_t>(hero)] : "";
                openOverCity(h, scene.screen, scene.subMode, heroId);
                const Frame f = recordFrame(h);
                ASSERT_TRUE(f.same) << scene.name << " " << code;
                ASSERT_GT(f.texts.size(), 5u) << scene.name << " " << code;
                EXPECT_EQ(crowded(h, f), "") << scene.name << " " << hero + 1 << " in " << code;
            }
        }
    }
}

std::string upper(const std::string& text) {
    gchar* up = g_utf8_strup(text.c_str(), -1);
    std::string out = up;
    g_free(up);
    return out;
}

// A window as narrow as the smallest (the same UI scale) and tall enough to
// show every gear slot of the sheet without scrolling.
TEST(CrowdedRows, GearValuesStartAClearGapAfterTheWidestSlotName) {
    for (const char* code : {"de", "fr", "en"}) {
        const LanguageGuard language(code);
        harness::ScreenHarness h(&ui::Game::instance(), 860, 2400);
        party();
        openOverCity(h, ui::kParty);
        const Frame f = recordFrame(h);
        int pairs = 0;
        for (int i = 0; i < rpg::kEquipSlotCount; ++i) {
            const std::string label =
                upper(i18n::tr(std::string("party.slot.") + rpg::equipSlotKey(static_cast<rpg::EquipSlot>(i))));
            for (const contrast::SeenText& a : f.texts) {
                if (a.shadow || a.text != label) continue;
                // What the slot holds: the next text to the right on the same line.
                const contrast::SeenText* value = nullptr;
                for (const contrast::SeenText& b : f.texts) {
                    const bool sameLine = b.box.y < a.box.y + a.box.h && a.box.y < b.box.y + b.box.h;
                    if (&b == &a || b.shadow || !sameLine || b.box.x <= a.box.x + a.box.w) continue;
                    if (!value || b.box.x < value->box.x) value = &b;
                }
                ASSERT_NE(value, nullptr) << code << " " << label;
                ++pairs;
                // The boxes hold a pixel of margin round the ink.
                const int gap = (value->box.x + 1) - (a.box.x + a.box.w - 1);
                // More than a word's space: one and a half letters of the name.
                EXPECT_GE(gap, 1.5 * a.pixels) << code << ": \"" << label << "\" then \"" << value->text << "\"";
            }
        }
        EXPECT_EQ(pairs, rpg::kEquipSlotCount) << code;
    }
}

// A healer's long descriptions (two lines in a tall script) stand on their
// rows' panels: no text that starts at a skill's name column reaches the
// dark edge under its row or the gap beyond it.
TEST(CrowdedRows, ASkillsDescriptionStaysOnItsRow) {
    for (const char* code : {"th", "en", "bn"}) {
        const LanguageGuard language(code);
        harness::ScreenHarness h(&ui::Game::instance(), 860, 560);
        party();
        std::vector<std::string>& ids = store::meta().partyIds;
        std::rotate(ids.begin(), ids.begin() + 2, ids.end());  // the cleric's page first
        store::saveMeta();
        openOverCity(h, ui::kTrainer);
        const Frame f = recordFrame(h);
        std::vector<const contrast::SeenText*> names;
        for (const contrast::SeenText& t : f.texts) {
            if (t.shadow) continue;
            for (const rpg::SkillDef& skill : rpg::skills())
                if (t.text == i18n::tr(skill.nameKey)) names.push_back(&t);
        }
        std::sort(names.begin(), names.end(), [](auto* a, auto* b) { return a->box.y < b->box.y; });
        ASSERT_GE(names.size(), 6u) << code;
        const contrast::Picture under = f.backdrop.view(h.overlay());
        // Darker than the panel's fill by a third: its bottom edge, or the
        // window between the rows.
        const auto dark = [&under](int x, int y) {
            const std::uint32_t p = under.at(x, y);
            return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < (0x3A + 0x2A + 0x1C) * 2 / 3;
        };
        int descriptions = 0;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const int below = i + 1 < names.size() ? names[i + 1]->box.y : under.height;
            for (const contrast::SeenText& t : f.texts) {
                // A row the list's edge cuts off is judged where it shows whole.
                const bool column = std::abs(t.box.x - names[i]->box.x) <= 4;
                if (t.shadow || t.uncut.w > 0 || !column || t.box.y <= names[i]->box.y || t.box.y >= below) continue;
                ++descriptions;
                int off = 0;
                for (int y = std::max(t.box.y, 0); y < std::min(t.box.y + t.box.h, under.height); ++y)
                    for (int x = std::max(t.box.x, 0); x < std::min(t.box.x + t.box.w, under.width); ++x)
                        off += dark(x, y);
                EXPECT_EQ(off, 0) << code << ": \"" << t.text << "\" under \"" << names[i]->text << "\"";
            }
        }
        EXPECT_GE(descriptions, 6) << code;
    }
}

} // namespace
