// Every script of the game's languages must draw with a real glyph from a
// bundled font, never a missing-glyph box.
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/i18n.h"
#include "platform/paths.h"
#include "tests/ui/ui_fixture.h"
#include "ui/draw.h"
#include "rules/items.h"
#include "rules/skills.h"
#include "ui/game_ui.h"

namespace {

using uitest::Canvas;

struct RunInfo {
    std::set<std::string> families;  // of runs that hold more than spaces
    std::vector<std::pair<std::string, std::string>> runs;  // each run's text and face
    int glyphs = 0;
    int missing = 0;
};

// Lays text out the way the interface does (with the family list it picks
// for the text) and reports which fonts Pango chose and whether any glyph is
// the unknown-character box or .notdef.
RunInfo inspect(cairo_t* cr, const char* text, const char* family) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, ui::fontFamilyFor(text, family).c_str());
    pango_font_description_set_absolute_size(desc, 20 * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_layout_set_text(layout, text, -1);
    RunInfo info;
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
        if (!run) continue;
        const std::string runText(text + run->item->offset, run->item->length);
        if (runText.find_first_not_of(' ') != std::string::npos) {
            PangoFontDescription* used = pango_font_describe(run->item->analysis.font);
            info.families.insert(pango_font_description_get_family(used));
            pango_font_description_free(used);
        }
        PangoFontDescription* used = pango_font_describe(run->item->analysis.font);
        info.runs.emplace_back(runText, pango_font_description_get_family(used));
        pango_font_description_free(used);
        for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
            PangoGlyph g = run->glyphs->glyphs[i].glyph;
            ++info.glyphs;
            if ((g & PANGO_GLYPH_UNKNOWN_FLAG) || g == 0) ++info.missing;
        }
    } while (pango_layout_iter_next_run(it));
    pango_layout_iter_free(it);
    pango_font_description_free(desc);
    g_object_unref(layout);
    return info;
}

struct LanguageGuard {
    explicit LanguageGuard(const char* code) { i18n::setLanguage(code); }
    ~LanguageGuard() { i18n::setLanguage("en"); }
};

class Scripts : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(uitest::fontsReady()); }
};

TEST_F(Scripts, EachScriptDrawsRealGlyphsFromItsBundledFace) {
    struct Case {
        const char* language;
        const char* text;
        const char* family;  // null: any font, as long as every glyph is real
    };
    const Case cases[] = {
        {"ja", "冒険者ギルドへようこそ", "Velmorandine CJK"},
        {"zh", "欢迎来到冒险者公会", "Velmorandine CJK"},
        {"zh_TW", "歡迎來到冒險者公會", "Velmorandine CJK"},
        {"ko", "모험가 길드에 오신 것을 환영합니다", "Velmorandine CJK"},
        {"hi", "साहसी संघ में स्वागत है", "Velmorandine Deva"},
        {"ne", "साहसी संघमा स्वागत छ", "Velmorandine Deva"},
        {"bn", "অভিযাত্রী সংঘে স্বাগতম", "Velmorandine Beng"},
        {"th", "ยินดีต้อนรับสู่กิลด์นักผจญภัย", "Velmorandine Thai"},
        {"ar", "مرحبا بك في نقابة المغامرين", "Velmorandine Arab"},
        {"fa", "به انجمن ماجراجویان خوش آمدید", "Velmorandine Arab"},
        {"ur", "مہم جوؤں کی انجمن میں خوش آمدید", "Velmorandine Arab"},
        {"he", "ברוכים הבאים לגילדת ההרפתקנים", "DejaVu Sans"},
        {"de", "Willkommen in der Abenteurergilde", "DejaVu Sans Mono"},
        {"ru", "Добро пожаловать в гильдию", "DejaVu Sans Mono"},
        {"el", "Καλώς ήρθατε στη συντεχνία", "DejaVu Sans Mono"},
        {"pl", "Witaj w gildii poszukiwaczy przygód", "DejaVu Sans Mono"},
        {"vi", "Chào mừng đến hội mạo hiểm giả", nullptr},
    };
    Canvas cv(700, 60);
    for (const auto& c : cases) {
        for (const char* family : {ui::kFontMono, ui::kFontSans}) {
            RunInfo info = inspect(cv.cr, c.text, family);
            EXPECT_GT(info.glyphs, 0) << c.language;
            EXPECT_EQ(info.missing, 0) << c.language << " has missing glyphs";
            if (c.family && family == ui::kFontMono) {
                EXPECT_EQ(info.families, std::set<std::string>{c.family}) << c.language;
            }
        }
        Canvas drawn(700, 60);
        ui::TextStyle st;
        st.size = 20;
        ui::drawText(drawn.cr, 5, 5, c.text, st);
        EXPECT_GT(drawn.ink().w, 100) << c.language << " drew no ink";
    }
}

// A right-to-left sentence takes its punctuation from the face of its
// letters: a monospaced full stop after Arabic letters reads as a gap
// ("بالمجد ."), and no face of the monospaced list holds Hebrew.
TEST_F(Scripts, RightToLeftSentencesTakeTheirPunctuationFromTheirScriptsFace) {
    Canvas cv(10, 10);
    const struct {
        const char* text;
        const char* family;
    } cases[] = {
        {"بالمجد. هيا: تقدّم، الآن!", "Velmorandine Arab"},
        {"ברוכים הבאים, גיבור!", "DejaVu Sans"},
    };
    for (const auto& c : cases) {
        for (const char* list : {ui::kFontMono, ui::kFontSans}) {
            RunInfo info = inspect(cv.cr, c.text, list);
            EXPECT_EQ(info.missing, 0) << c.text;
            EXPECT_EQ(info.families, std::set<std::string>{c.family}) << c.text;
        }
    }
}

TEST_F(Scripts, ArabicFaceLeavesLatinLettersAndDigitsAlone) {
    Canvas cv(10, 10);
    EXPECT_EQ(inspect(cv.cr, "Level 10: Gold 250!", ui::kFontMono).families,
              std::set<std::string>{"DejaVu Sans Mono"});
    EXPECT_EQ(inspect(cv.cr, "Gold 250 ذهب", ui::kFontMono).families,
              (std::set<std::string>{"DejaVu Sans Mono", "Velmorandine Arab"}));
    EXPECT_EQ(inspect(cv.cr, "Gold 250 ذهب", ui::kFontSans).families,
              (std::set<std::string>{"DejaVu Sans", "Velmorandine Arab"}));
    EXPECT_EQ(inspect(cv.cr, "Level 10", ui::kFontSans).families, std::set<std::string>{"DejaVu Sans"});
}

// Korean puts Latin punctuation and spaces between its words: from the
// monospaced face each would be a cell 0.6 em wide, a hole in the line
// ("전열.  베어"). Digits and Latin letters stay with the Latin face.
TEST_F(Scripts, KoreanSentencesTakeTheirPunctuationAndSpacesFromTheCjkFace) {
    Canvas cv(10, 10);
    for (const char* list : {ui::kFontMono, ui::kFontSans}) {
        RunInfo info = inspect(cv.cr, "강인한 전열. 베어 넘기고, 기절시키고! (정말?)", list);
        EXPECT_EQ(info.missing, 0);
        EXPECT_EQ(info.families, std::set<std::string>{"Velmorandine CJK"});
    }
    EXPECT_EQ(inspect(cv.cr, "레벨 15 달성", ui::kFontMono).families,
              (std::set<std::string>{"Velmorandine CJK", "DejaVu Sans Mono"}));
    EXPECT_EQ(inspect(cv.cr, "Level 10: Gold 250!", ui::kFontMono).families,
              std::set<std::string>{"DejaVu Sans Mono"});

    ui::TextStyle st;
    st.size = 20;
    double joined = 0, spaced = 0;
    ui::measureText(cv.cr, "전열베어", st, &joined, nullptr);
    ui::measureText(cv.cr, "전열. 베어", st, &spaced, nullptr);
    EXPECT_LT(spaced - joined, 0.7 * st.size) << "a full stop and a space, not two monospaced cells";
}

// A Devanagari, Bengali or Thai line takes its spaces from its script's face:
// from the monospaced face each would be a cell 0.6 em wide, a hole in the
// line ("के लिए   3   नायक"). That face has no Western digits, so they come
// from the proportional Latin face, as wide as the monospaced one's; the
// script's own digits (Nepali "३", Bengali "৩") come from its face, in a line
// and in a number alone, whose grouping comma is the Latin face's.
TEST_F(Scripts, IndicAndThaiLinesTakeTheirSpacesFromTheirScriptsFace) {
    Canvas cv(10, 10);
    const struct {
        const char* text;
        const char* joined;  // the same without its spaces
        const char* face;
    } cases[] = {
        {"के लिए 3 नायक", "केलिए3नायक", "Velmorandine Deva"},
        {"३ जना नायक 3", "३जनानायक3", "Velmorandine Deva"},
        {"জন্য 3 বীর", "জন্য3বীর", "Velmorandine Beng"},
        {"৩ জন বীর ১২০", "৩জনবীর১২০", "Velmorandine Beng"},
        {"สำหรับ 3 ฮีโร่", "สำหรับ3ฮีโร่", "Velmorandine Thai"},
    };
    for (const auto& c : cases) {
        for (const char* list : {ui::kFontMono, ui::kFontSans}) {
            const RunInfo info = inspect(cv.cr, c.text, list);
            EXPECT_EQ(info.missing, 0) << c.text;
            for (const auto& [text, face] : info.runs) {
                const bool digits = text.find_first_of("0123456789") != std::string::npos;
                EXPECT_EQ(face, digits ? "DejaVu Sans" : c.face) << c.text << ": \"" << text << "\"";
            }
        }
        ui::TextStyle st;
        st.size = 20;
        double spaced = 0, joined = 0;
        ui::measureText(cv.cr, c.text, st, &spaced, nullptr);
        ui::measureText(cv.cr, c.joined, st, &joined, nullptr);
        const int spaces = static_cast<int>(std::count(c.text, c.text + std::strlen(c.text), ' '));
        EXPECT_LT(spaced - joined, spaces * 0.4 * st.size) << c.text << ": no monospaced cells between the words";
    }
    for (const auto& [language, face] : {std::pair{"bn", "Velmorandine Beng"}, std::pair{"ne", "Velmorandine Deva"}}) {
        LanguageGuard guard(language);
        const std::string number = ui::num(1234567);
        for (const char* list : {ui::kFontMono, ui::kFontSans}) {
            const RunInfo info = inspect(cv.cr, number.c_str(), list);
            EXPECT_EQ(info.missing, 0) << number;
            for (const auto& [text, used] : info.runs) {
                EXPECT_EQ(used, text == "," ? "DejaVu Sans" : face) << number << ": \"" << text << "\"";
            }
        }
    }
}

// Canvas pixels of a text drawn at (4, 4), for comparing two drawings.
std::string pixels(const char* text, const ui::TextStyle& st) {
    Canvas cv(420, 60);
    ui::drawText(cv.cr, 4, 4, text, st);
    cairo_surface_flush(cv.surface);
    const unsigned char* data = cairo_image_surface_get_data(cv.surface);
    return std::string(reinterpret_cast<const char*>(data),
                       cairo_image_surface_get_stride(cv.surface) * cairo_image_surface_get_height(cv.surface));
}

// Only letters that stand apart are spaced. Letters that join (Arabic,
// Persian, Urdu), hang from one headstroke and stack into conjuncts
// (Devanagari, Bengali) or carry their vowels above and below (Thai) draw
// exactly as unspaced, conjuncts and all (no bare halant in "सेटिंग्स"), and
// so do Hebrew's letters of one width, which spaced out read as a
// typewriter's; a Latin name in a Hindi line is still spaced, and the Hindi
// words around it are not.
TEST_F(Scripts, LetterSpacingPartsOnlyLettersThatStandApart) {
    ui::TextStyle plain;  // as a wooden button's label
    plain.size = 17;
    plain.bold = true;
    plain.upperCase = true;
    ui::TextStyle spaced = plain;
    spaced.letterSpacing = 3;
    const char* joined[] = {"अपने नायक", "आक्रमण", "सेटिंग्स", "नयाँ खेल", "আক্রমণ করুন", "โจมตี ป้องกัน",
                            "هجوم الأبطال", "حمله کنید", "حملہ کریں", "המשך משחק", "תקיפה"};
    for (const char* text : joined) EXPECT_TRUE(pixels(text, spaced) == pixels(text, plain)) << text;

    Canvas cv(10, 10);
    auto widened = [&](const char* text) {
        double a = 0, b = 0;
        ui::measureText(cv.cr, text, spaced, &a, nullptr);
        ui::measureText(cv.cr, text, plain, &b, nullptr);
        return a - b;
    };
    for (const char* text : {"Attack", "Атака", "攻撃する", "공격하기"}) {
        EXPECT_GE(widened(text), 3 * 3 - 1) << text;
    }
    // "Arin " takes about five gaps' worth; the nine Hindi letters after it none.
    const double mixed = widened("Arin के लिए नायक");
    EXPECT_GE(mixed, 3 * 3 - 1);
    EXPECT_LE(mixed, 3 * 5 + 1);
}

// Scripts without italics are never drawn slanted: their text that asks for
// italics has the ink of the upright text, and a lighter colour sets it
// apart from the plain text around it. Latin and Cyrillic still slant, and
// a Latin name in a Japanese line stands upright with it.
TEST_F(Scripts, ScriptsWithoutItalicsStandUprightInALighterColour) {
    ui::TextStyle upright;
    upright.size = 20;
    upright.color = 0x808080;
    ui::TextStyle italic = upright;
    italic.italic = true;
    auto alphaOf = [](std::string image) {
        for (std::size_t i = 0; i < image.size(); i += 4) image[i] = image[i + 1] = image[i + 2] = 0;
        return image;
    };
    // The red channel of the most opaque pixel: the ink's own colour.
    auto inkRed = [](const std::string& image) {
        std::size_t best = 0;
        for (std::size_t i = 0; i < image.size(); i += 4) {
            if (static_cast<unsigned char>(image[i + 3]) > static_cast<unsigned char>(image[best + 3])) best = i;
        }
        return static_cast<int>(static_cast<unsigned char>(image[best + 2]));
    };
    const char* noItalics[] = {"★ クラスの主要能力", "★ 职业主属性", "★ 핵심 능력치", "★ मुख्य क्षमता",
                                "★ কী স্ট্যাট", "★ ค่าหลัก", "★ السمة الرئيسية", "★ תכונת מפתח", "Arin のクラス"};
    for (const char* text : noItalics) {
        const std::string asked = pixels(text, italic);
        EXPECT_TRUE(alphaOf(asked) == alphaOf(pixels(text, upright))) << text << " is slanted";
        EXPECT_GT(inkRed(asked), 0x90) << text << " is not set apart";
    }
    for (const char* text : {"Key stat", "Ключевая"}) {
        const std::string asked = pixels(text, italic);
        EXPECT_FALSE(alphaOf(asked) == alphaOf(pixels(text, upright))) << text << " is not slanted";
        EXPECT_EQ(inkRed(asked), 0x80) << text;
    }
}

// The text laid out by Pango as a paragraph of the language's direction.
PangoLayout* paragraph(cairo_t* cr, const std::string& text, bool rtl) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_context_set_base_dir(pango_layout_get_context(layout), rtl ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
    pango_layout_context_changed(layout);
    pango_layout_set_auto_dir(layout, FALSE);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, ui::fontFamilyFor(text, ui::kFontMono).c_str());
    pango_font_description_set_absolute_size(desc, 20 * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

// A paragraph laid out as above, asked where the characters of its text land.
class Laid {
public:
    Laid(cairo_t* cr, const std::string& text, bool rtl) : text_(text), layout_(paragraph(cr, text, rtl)) {}
    ~Laid() { g_object_unref(layout_); }
    Laid(const Laid&) = delete;
    Laid& operator=(const Laid&) = delete;

    double centre(const char* p) const {
        PangoRectangle r;
        pango_layout_index_to_pos(layout_, static_cast<int>(p - text_.c_str()), &r);
        return r.x + r.width / 2.0;
    }
    // -1 when the character at p stands left of the span lo..hi, +1 right.
    int side(const char* p, double lo, double hi) const {
        const double c = centre(p);
        return c < lo ? -1 : c > hi ? 1 : 0;
    }

private:
    const std::string& text_;
    PangoLayout* layout_;
};

// Where the sign of each signed number in the text stands against its
// digits when Pango lays the text out as a paragraph of the language's
// direction: -1 left of them, +1 right.
std::vector<int> signSides(cairo_t* cr, const std::string& text, bool rtl) {
    const Laid laid(cr, text, rtl);
    auto centre = [&laid](const char* p) { return laid.centre(p); };
    auto isDigit = [](gunichar ch) { return g_unichar_isdigit(ch); };
    auto isMark = [](gunichar ch) { return ch == 0x200E || ch == 0x200F || ch == 0x061C; };
    std::vector<int> sides;
    for (const char* p = text.c_str(); *p; p = g_utf8_next_char(p)) {
        const gunichar ch = g_utf8_get_char(p);
        if (ch != '+' && ch != '-' && ch != 0x2212) continue;
        const char* q = g_utf8_next_char(p);
        if (!isDigit(g_utf8_get_char(q))) continue;
        double lo = 1e9, hi = -1e9;
        // The digits only: a mark among or after them may stand apart.
        for (; isDigit(g_utf8_get_char(q)) || isMark(g_utf8_get_char(q)); q = g_utf8_next_char(q)) {
            if (isMark(g_utf8_get_char(q))) continue;
            lo = std::min(lo, centre(q));
            hi = std::max(hi, centre(q));
        }
        sides.push_back(laid.side(p, lo, hi));
    }
    return sides;
}

// A signed number in a right-to-left line keeps its sign where the
// language's readers look for it. Hebrew, Arabic and Urdu write Western
// digits, read as a left-to-right unit with the sign at its left ("+15", not
// "15+", which reads like an age rating); Persian writes its own digits and
// reads the sign first, at their right. Every text the game builds carries
// that with it: a bonus line, an affix line, a skill description, a negative
// number in a sentence.
TEST_F(Scripts, SignedNumbersKeepTheirSignWhereRightToLeftReadersLookForIt) {
    Canvas cv(10, 10);
    rpg::ItemInstance item;
    item.affixes = {rpg::ItemAffix{1, 3}};
    const rpg::Stats stats{0, 0, 15, -2, 0, 0, 0, 6};
    const std::vector<rpg::StatId> ids{rpg::Atk, rpg::Def, rpg::Crit};
    const struct {
        const char* language;
        int side;
    } cases[] = {{"he", -1}, {"ar", -1}, {"ur", -1}, {"fa", 1}, {"en", -1}};
    for (const auto& c : cases) {
        LanguageGuard guard(c.language);
        const bool rtl = i18n::currentIsRtl();
        const std::string texts[] = {
            ui::bonusLine(stats, ids),
            ui::affixLine(item),
            i18n::tr("skill.iceLance.desc"),
            i18n::tr("skill.ambush.desc"),
            i18n::tr("common.gold") + " " + ui::num(-250),
            ui::className(rpg::ClassId::Warrior) + " " + ui::signedNum(12),
        };
        int signs = 0;
        for (const std::string& text : texts) {
            for (int side : signSides(cv.cr, text, rtl)) {
                EXPECT_EQ(side, c.side) << c.language << ": " << text;
                ++signs;
            }
        }
        EXPECT_GE(signs, 8) << c.language;
    }
}

// Where the character at `at` lands, laid out as a paragraph of the
// language's direction.
double xOfByte(cairo_t* cr, const std::string& text, bool rtl, std::size_t at) {
    PangoLayout* layout = paragraph(cr, text, rtl);
    PangoRectangle r;
    pango_layout_index_to_pos(layout, static_cast<int>(at), &r);
    g_object_unref(layout);
    return r.x + r.width / 2.0;
}

// What a right-to-left reader meets first stands rightmost: the old figure
// of a skill's upgrade before the new one, and a file's path still reads
// from its first slash on the left to the file's name on the right.
TEST_F(Scripts, UpgradesAndPathsReadInOrderInRightToLeftLines) {
    Canvas cv(10, 10);
    const rpg::SkillDef* barkskin = rpg::findSkill("barkskin");
    ASSERT_NE(barkskin, nullptr);
    for (const char* language : {"he", "ar", "ur", "fa", "en"}) {
        LanguageGuard guard(language);
        const bool rtl = i18n::currentIsRtl();
        const std::string step = ui::skillUpgradeDescription(*barkskin, 1);  // defence +12 → +14
        const std::size_t from = step.find(ui::num(12)), to = step.find(ui::num(14));
        ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << language << ": " << step;
        const double old = xOfByte(cv.cr, step, rtl, from), next = xOfByte(cv.cr, step, rtl, to);
        EXPECT_EQ(rtl, old > next) << language << ": " << step;

        const std::string told = i18n::tr(
            "app.saveFailed",
            {{"file", i18n::leftToRight("/tmp/velmorandine/saves.dat")}, {"reason", i18n::tr("app.saveReasonFull")}});
        const std::size_t slash = told.find("/tmp"), name = told.find("saves.dat");
        ASSERT_TRUE(slash != std::string::npos && name != std::string::npos) << language;
        EXPECT_LT(xOfByte(cv.cr, told, rtl, slash), xOfByte(cv.cr, told, rtl, name)) << language << ": " << told;
    }
}

// Where each percent sign that stands against a figure (an invisible mark
// between them aside) lands beside the figure's digits when Pango lays the
// text out as a paragraph of the language's direction: -1 left of them, +1
// right.
std::vector<int> percentSides(cairo_t* cr, const std::string& text, bool rtl) {
    const Laid laid(cr, text, rtl);
    auto centre = [&laid](const char* p) { return laid.centre(p); };
    auto isDigit = [](const char* p) { return p && g_unichar_isdigit(g_utf8_get_char(p)); };
    auto isMark = [](const char* p) {
        const gunichar ch = p ? g_utf8_get_char(p) : 0;
        return ch == 0x200E || ch == 0x200F || ch == 0x061C;
    };
    std::vector<int> sides;
    for (const char* p = text.c_str(); *p; p = g_utf8_next_char(p)) {
        const gunichar ch = g_utf8_get_char(p);
        if (ch != '%' && ch != 0x066A) continue;
        double lo = 1e9, hi = -1e9;
        const char* d = g_utf8_find_prev_char(text.c_str(), p);
        while (isMark(d)) d = g_utf8_find_prev_char(text.c_str(), d);
        for (; isDigit(d); d = g_utf8_find_prev_char(text.c_str(), d)) {
            lo = std::min(lo, centre(d));
            hi = std::max(hi, centre(d));
        }
        d = g_utf8_next_char(p);
        while (isMark(d)) d = g_utf8_next_char(d);
        for (; lo > hi && isDigit(d); d = g_utf8_next_char(d)) {
            lo = std::min(lo, centre(d));
            hi = std::max(hi, centre(d));
        }
        if (lo > hi) continue;  // no figure beside it
        sides.push_back(laid.side(p, lo, hi));
    }
    return sides;
}

// The old and the new figure of an upgrade read alike: their percent signs
// stand on the same side of their digits, as the Arabic-script line reads
// its numbers after its letters ("%130 ← %153", never "%130 ← 153%").
TEST_F(Scripts, AnUpgradesTwoFiguresCarryTheirPercentSignsOnOneSide) {
    Canvas cv(10, 10);
    const rpg::SkillDef* arrowShot = rpg::findSkill("arrowShot");
    ASSERT_NE(arrowShot, nullptr);
    for (const char* language : {"ar", "fa", "ur", "he", "en"}) {
        LanguageGuard guard(language);
        const std::string step = ui::skillUpgradeDescription(*arrowShot, 1);  // 130% → 153%
        const std::vector<int> sides = percentSides(cv.cr, step, i18n::currentIsRtl());
        ASSERT_GE(sides.size(), 2u) << language << ": " << step;
        EXPECT_NE(sides[0], 0) << language << ": " << step;
        EXPECT_EQ(sides[0], sides[1]) << language << ": " << step;
    }
}

// Every percent sign in a skill's line, plain or upgraded, stands on one side
// of its figure: an Arabic-script line reads its figures after its letters,
// the percent sign at their left ("%125"), a signed one too ("%+10" beside
// "%125", never "+10%"), while a Hebrew or Latin line reads "125%" and
// "+10%".
TEST_F(Scripts, EveryPercentSignOfASkillsLineStandsOnOneSideOfItsFigure) {
    Canvas cv(10, 10);
    const struct {
        const char* language;
        int side;
    } cases[] = {{"ar", -1}, {"ur", -1}, {"fa", -1}, {"he", 1}, {"en", 1}};
    for (const auto& c : cases) {
        LanguageGuard guard(c.language);
        const bool rtl = i18n::currentIsRtl();
        int mixed = 0;  // lines with a signed and a plain percentage
        for (const rpg::SkillDef& skill : rpg::skills()) {
            for (const std::string& line : {ui::skillDescription(skill, 1), ui::skillUpgradeDescription(skill, 1)}) {
                const std::vector<int> sides = percentSides(cv.cr, line, rtl);
                for (int side : sides) EXPECT_EQ(side, c.side) << c.language << " " << skill.id << ": " << line;
                if (skill.critBonus > 0 && sides.size() >= 2) ++mixed;
            }
        }
        // The seventeen skills with a critical bonus, each in both forms.
        EXPECT_GE(mixed, 2 * 17) << c.language;
    }
}

// The CJK face holds Chinese, Japanese and Traditional Chinese forms of the
// same characters and draws the ones of the text's language: a Japanese "！"
// stands centred, a Simplified Chinese one to the left. (Korean texts hold no
// ideographs, and Pango takes the language of ideographs in a Korean text
// from the user's locale.)
TEST_F(Scripts, TheActiveLanguageChoosesTheCjkFacesRegionalForms) {
    auto drawn = [](const char* language) {
        LanguageGuard guard(language);
        Canvas cv(120, 40);
        ui::TextStyle st;
        st.size = 28;
        ui::drawText(cv.cr, 2, 2, "\uff01\u9aa8", st);  // "！骨"
        cairo_surface_flush(cv.surface);
        const unsigned char* data = cairo_image_surface_get_data(cv.surface);
        return std::string(reinterpret_cast<const char*>(data),
                           cairo_image_surface_get_stride(cv.surface) * cairo_image_surface_get_height(cv.surface));
    };
    const std::string chinese = drawn("zh");
    EXPECT_TRUE(drawn("en") == chinese) << "a language without forms of its own keeps the default ones";
    for (const char* language : {"ja", "zh_TW"}) {
        EXPECT_TRUE(drawn(language) != chinese) << language;
    }
}

// The mark between an item's weapon class and its hands ("短剣・片手",
// "短剑、单手") is the CJK face's full-width mark, as wide as the kanji on
// either side of it: the Japanese middle dot of that face's regional forms
// is a narrow bullet that reads as a Latin one.
TEST_F(Scripts, TheMarkBetweenAnItemsKindAndHandsIsAsWideAsTheKanji) {
    const rpg::ItemDef* weapon = nullptr;
    for (const rpg::ItemDef& def : rpg::items()) {
        if (def.weaponClassKey && !def.twoHanded) weapon = &def;
    }
    ASSERT_NE(weapon, nullptr);
    Canvas cv(10, 10);
    ui::TextStyle st;
    st.size = 20;
    for (const char* language : {"ja", "zh", "zh_TW"}) {
        LanguageGuard guard(language);
        const std::string kind = i18n::tr(weapon->weaponClassKey);
        const std::string text = ui::withWeaponKind("", *weapon);
        const std::size_t from = text.find(kind) + kind.size();
        const std::size_t to = text.find(i18n::tr("equip.oneHand"), from);
        ASSERT_TRUE(text.find(kind) != std::string::npos && to != std::string::npos && to > from) << text;
        std::string without = text;
        without.erase(from, to - from);
        double with = 0, bare = 0;
        ui::measureText(cv.cr, text, st, &with, nullptr);
        ui::measureText(cv.cr, without, st, &bare, nullptr);
        EXPECT_GE(with - bare, 0.9 * st.size) << language << ": " << text;
    }
}

// The mark of a button that opens more choices points the way the line
// reads on screen: in a right-to-left language the chevron's tip is its
// leftmost ink, a single run of pixels where ">" would show its two arms.
TEST_F(Scripts, TheMoreMarkPointsAlongARightToLeftLine) {
    const struct {
        const char* language;
        const char* label;
    } cases[] = {{"ar", "المهارات"}, {"he", "מיומנויות"}, {"fa", "مهارت‌ها"}};
    for (const auto& c : cases) {
        LanguageGuard guard(c.language);
        Canvas cv(300, 50);
        ui::TextStyle st;
        st.size = 30;
        st.bold = true;
        ui::drawText(cv.cr, 4, 4, std::string(c.label) + "  " + ui::moreMark(), st);
        const ui::Rect ink = cv.ink();
        ASSERT_GT(ink.w, 0) << c.language;
        const int x = static_cast<int>(ink.x);
        int runs = 0;
        bool inside = false;
        for (int y = 0; y < 50; ++y) {
            const bool on = cv.alpha(x, y) > 60;
            if (on && !inside) ++runs;
            inside = on;
        }
        EXPECT_EQ(runs, 1) << c.language << ": the leftmost ink is the chevron's tip";
    }
}

TEST_F(Scripts, AFontThatCannotBeRegisteredIsReportedAndSkipped) {
    namespace fs = std::filesystem;
    const fs::path fonts = fs::path(uitest::assetRoot()) / "assets" / "fonts";
    if (paths::assetDir() != uitest::assetRoot() || uitest::assetRoot().rfind(testenv::root(), 0) != 0) {
        GTEST_SKIP() << "the asset directory is not this test's own";
    }
    const fs::path thai = fonts / "VelmorandineThai.ttf";
    const fs::path aside = fonts / "VelmorandineThai.away";
    fs::rename(thai, aside);
    testing::internal::CaptureStderr();
    const bool all = ui::registerBundledFonts();
    const std::string err = testing::internal::GetCapturedStderr();
    fs::rename(aside, thai);
    EXPECT_FALSE(all);
    EXPECT_EQ(err, "[fonts] konnte " + paths::asset("assets/fonts/VelmorandineThai.ttf") + " nicht anmelden\n");
}

} // namespace
