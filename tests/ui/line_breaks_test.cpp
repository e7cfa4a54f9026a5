// Wrapped texts of the languages that write words without spaces between
// them (Japanese, Chinese) or whose syllables Pango would part (Korean)
// break between phrases, never inside a word or a name.
#include <gtest/gtest.h>
#include <glib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/i18n.h"
#include "platform/i18n_data.h"
#include "rules/classes.h"
#include "rules/items.h"
#include "rules/stats.h"
#include "tests/ui/ui_fixture.h"
#include "ui/draw.h"
#include "ui/game_ui.h"

namespace {

using uitest::Canvas;

struct LanguageGuard {
    explicit LanguageGuard(const char* code) { i18n::setLanguage(code); }
    ~LanguageGuard() { i18n::setLanguage("en"); }
};

const i18n_data::Catalog& catalogue(const std::string& code) {
    for (const i18n_data::Catalog& c : i18n_data::kCatalogs) {
        if (code == c.code) return c;
    }
    return i18n_data::kCatalogs[1];
}

enum class Kind { Other, Han, Katakana, Hiragana, Hangul };

Kind kindOf(gunichar ch) {
    if (ch == 0x30FC) return Kind::Katakana;  // the prolonged sound mark of "ローグ"
    switch (g_unichar_get_script(ch)) {
    case G_UNICODE_SCRIPT_HAN: return Kind::Han;
    case G_UNICODE_SCRIPT_KATAKANA: return Kind::Katakana;
    case G_UNICODE_SCRIPT_HIRAGANA: return Kind::Hiragana;
    case G_UNICODE_SCRIPT_HANGUL: return Kind::Hangul;
    default: return Kind::Other;
    }
}

// Whether a line that starts at byte `at` parts a word: a kanji or katakana
// compound ("破/壊力", "ロー/グ"), a Korean word, or a Japanese word from
// the ending or particle that closes it ("強/く"). Chinese words are not
// marked in the text, so only its names are checked (below).
bool partsAWord(const std::string& text, int at, const std::string& language) {
    const gunichar after = g_utf8_get_char(text.c_str() + at);
    const gunichar before = g_utf8_get_char(g_utf8_prev_char(text.c_str() + at));
    const Kind a = kindOf(before);
    const Kind b = kindOf(after);
    if (language == "ko") return a == Kind::Hangul && b == Kind::Hangul;
    if (language != "ja") return false;
    if (a == b && (a == Kind::Han || a == Kind::Katakana)) return true;
    return b == Kind::Hiragana && (a == Kind::Han || a == Kind::Katakana);
}

ui::TextStyle wrapped(double width) {
    ui::TextStyle st;
    st.size = 13;
    st.wrapWidth = width;
    return st;
}

class LineBreaks : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(uitest::fontsReady()); }
};

// Every text of the Japanese and Korean catalogues, in boxes as narrow as a
// hero card's blurb and as wide as a shop's description.
TEST_F(LineBreaks, JapaneseAndKoreanTextsNeverBreakInsideAWord) {
    Canvas cv(10, 10);
    for (const char* language : {"ja", "ko"}) {
        LanguageGuard guard(language);
        const i18n_data::Catalog& c = catalogue(language);
        int wrappedTexts = 0;
        for (int i = 0; i < c.count; ++i) {
            const std::string text = c.entries[i].text;
            for (double width : {170.0, 260.0}) {
                const std::vector<int> starts = ui::lineStarts(cv.cr, text, wrapped(width));
                if (starts.size() > 1) ++wrappedTexts;
                for (std::size_t k = 1; k < starts.size(); ++k) {
                    EXPECT_FALSE(partsAWord(text, starts[k], language))
                        << language << " " << c.entries[i].key << " at " << width << ": …"
                        << text.substr(0, starts[k]) << " / " << text.substr(starts[k]);
                }
            }
        }
        EXPECT_GT(wrappedTexts, 100) << language << ": the boxes must be narrow enough to wrap";
    }
}

// The shops list the classes an item fits, joined by the language's comma:
// a class name that fits the box never starts a line half-way through.
TEST_F(LineBreaks, ClassListsBreakBetweenNames) {
    Canvas cv(10, 10);
    for (const char* language : {"ja", "zh", "zh_TW", "ko"}) {
        LanguageGuard guard(language);
        std::vector<std::string> names;
        for (int k = 0; k < rpg::kClassCount; ++k) names.push_back(ui::className(static_cast<rpg::ClassId>(k)));
        const std::string list = i18n::joinList(names);
        std::vector<int> nameStarts;
        int at = 0;
        for (const std::string& name : names) {
            nameStarts.push_back(at);
            at += static_cast<int>(name.size() + std::string(i18n::listSeparator()).size());
        }
        for (double width : {100.0, 130.0, 180.0}) {
            const std::vector<int> starts = ui::lineStarts(cv.cr, list, wrapped(width));
            EXPECT_GT(starts.size(), 1u) << language << " " << width;
            for (int start : starts) {
                // A line starts with a name, or with the space after a comma
                // that Pango leaves at the end of the line before.
                const bool atName = std::find(nameStarts.begin(), nameStarts.end(), start) != nameStarts.end();
                EXPECT_TRUE(atName) << language << " at " << width << ": " << list.substr(start);
            }
        }
    }
}

// A separator stays with the item before it: no wrapped detail line starts
// with one, whatever the script and the width. The lines are the ones the
// shop and the treasure screen build: stat bonuses and affixes joined by the
// separator, the level, gear score and hands joined by its wide form.
TEST_F(LineBreaks, NoWrappedDetailLineStartsWithASeparator) {
    Canvas cv(10, 10);
    const rpg::Stats stats{120, 40, 15, 9, 12, 7, 3, 6};
    const std::vector<rpg::StatId> ids(rpg::kAllocatable.begin(), rpg::kAllocatable.end());
    rpg::ItemInstance item;
    item.affixes = {rpg::ItemAffix{0, 4}, rpg::ItemAffix{1, 6}, rpg::ItemAffix{2, 30, rpg::StatusKind::Burn}};
    for (const char* language : {"en", "de", "ja", "zh", "ko", "ar", "he", "fa", "hi", "th", "ru"}) {
        LanguageGuard guard(language);
        const std::string lines[] = {
            ui::bonusLine(stats, ids) + ui::separator() + ui::affixLine(item),
            ui::levelLabel(12) + ui::wideSeparator() + ui::gearScoreLabel(140) + ui::wideSeparator() +
                i18n::tr("equip.twoHand") + ui::wideSeparator() + ui::className(rpg::ClassId::Warrior),
        };
        for (const std::string& text : lines) {
            for (double width = 50; width <= 400; width += 7) {
                for (int start : ui::lineStarts(cv.cr, text, wrapped(width))) {
                    const std::string line = text.substr(start);
                    const std::size_t first = line.find_first_not_of(" ");
                    EXPECT_FALSE(line.compare(first, 2, "\u00b7") == 0 || line.compare(first, 4, "\u00a0\u00b7") == 0 ||
                                 line.compare(first, 4, "\u00a0\u00a0") == 0)
                        << language << " at " << width << ": " << text.substr(0, start) << " / " << line;
                }
            }
        }
    }
}

// A Japanese compound that ends a word in kana and goes on in kanji
// ("薙ぎ払い", "吸い取り", "打たれ弱い") is one word: the hero blurbs of a
// small window never part it where kana meets kanji, as they may between
// phrases.
// The compounds held by a word joiner stay whole, whether the language's
// breaks come from our phrase rules (Japanese) or Pango's dictionary (Thai).
TEST_F(LineBreaks, CompoundsStayWholeInHeroBlurbs) {
    Canvas cv(10, 10);
    const struct {
        const char* language;
        rpg::ClassId cls;
        const char* compound;
    } cases[] = {
        {"ja", rpg::ClassId::Warrior, "薙ぎ払い"},
        {"ja", rpg::ClassId::Vampire, "吸い取り"},
        {"ja", rpg::ClassId::Mage, "打たれ弱い"},
        {"th", rpg::ClassId::Warrior, "ฟันกวาด"},
    };
    for (const auto& c : cases) {
        LanguageGuard guard(c.language);
        const std::string text = i18n::tr(rpg::classDef(c.cls).blurbKey);
        // The compound's bytes in the text, with whatever joins its halves.
        std::string bare;
        std::vector<int> at;  // byte offset in text of each byte of bare
        for (std::size_t i = 0; i < text.size(); i = g_utf8_next_char(text.c_str() + i) - text.c_str()) {
            if (g_utf8_get_char(text.c_str() + i) == 0x2060) continue;
            const std::size_t len = g_utf8_next_char(text.c_str() + i) - (text.c_str() + i);
            for (std::size_t k = 0; k < len; ++k) at.push_back(static_cast<int>(i + k));
            bare.append(text, i, len);
        }
        const std::size_t found = bare.find(c.compound);
        ASSERT_NE(found, std::string::npos) << c.compound;
        const int from = at[found];
        const int to = at[found + std::strlen(c.compound) - 1];
        int broken = 0;
        for (double width = 90; width <= 260; width += 2) {
            ui::TextStyle st = wrapped(width);
            st.size = 10;
            st.align = ui::Align::Centre;
            const std::vector<int> starts = ui::lineStarts(cv.cr, text, st);
            broken += static_cast<int>(starts.size()) - 1;
            for (int start : starts) {
                EXPECT_FALSE(start > from && start <= to)
                    << c.compound << " at " << width << ": " << text.substr(0, start) << " / " << text.substr(start);
            }
        }
        EXPECT_GT(broken, 20) << "the boxes must be narrow enough to wrap";
    }
}

// A word wider than its box still breaks inside the box rather than run
// past its edge.
TEST_F(LineBreaks, AWordWiderThanItsBoxStillWrapsInsideIt) {
    Canvas cv(10, 10);
    for (const char* language : {"ja", "zh", "ko"}) {
        LanguageGuard guard(language);
        const std::string word = language == std::string("ko") ? "모험가길드의전설적인영웅들이모였다" : "永劫原初鋼鉄暗黒虚空暴風猛毒疫病";
        const ui::TextStyle st = wrapped(90);
        double w = 0;
        ui::measureText(cv.cr, word, st, &w, nullptr);
        EXPECT_LE(w, 91) << language;
        EXPECT_GT(ui::lineStarts(cv.cr, word, st).size(), 1u) << language;
    }
}

// In the other languages Pango's own line breaking stands: a long Latin word
// may still break inside when nothing else fits.
TEST_F(LineBreaks, OtherLanguagesKeepPangosBreaking) {
    Canvas cv(10, 10);
    LanguageGuard guard("en");
    const std::vector<int> starts = ui::lineStarts(cv.cr, "Velmorandinevelmorandinevelmorandine", wrapped(90));
    EXPECT_GT(starts.size(), 1u);
    EXPECT_EQ(ui::lineStarts(cv.cr, "One line", wrapped(0)), std::vector<int>{0});
}

} // namespace
