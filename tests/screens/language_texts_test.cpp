// What the screens show in the other languages: no English or German left
// over from the code, no label glued to its number, no number grouped with a
// dot where a dot is a decimal point, and in right-to-left languages no
// Latin list comma and no arrow pointing against the reading.
#include <glib.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/i18n.h"
#include "platform/storage.h"
#include "play/trade.h"
#include "screens/battle_scene.h"
#include "tests/screens/battle_fixture.h"
#include "tests/screens/progress_fixture.h"
#include "tests/support/screen_harness.h"
#include "tests/support/shown_texts.h"
#include "ui/app.h"
#include "ui/draw.h"
#include "ui/game_ui.h"

namespace {

struct LanguageGuard {
    explicit LanguageGuard(const std::string& code) { i18n::setLanguage(code); }
    ~LanguageGuard() { i18n::setLanguage("en"); }
};

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Texts the code once put on screen in English or German whatever the
// language, and labels glued to their numbers.
std::string offence(const std::string& text) {
    for (const char* word : {"The Velmorandine team", "aus Noto", "eigene Arbeit", "Pixelkunst und Spielregeln",
                             "Musik: \u201ECalm", "Klangeffekte (eigene", "LAME-Projekt"}) {
        if (text.find(word) != std::string::npos) return word;
    }
    for (const char* label : {"Lv ", "Gear score ", "  L"}) {
        const std::size_t at = text.find(label);
        const std::size_t after = at + std::string(label).size();
        if (at != std::string::npos && after < text.size() && isDigit(text[after])) return label;
    }
    const std::string level = i18n::tr("common.lvl");
    const std::size_t at = text.find(level);
    if (at != std::string::npos && at + level.size() < text.size() && isDigit(text[at + level.size()]))
        return "level label without a space";
    return {};
}

// A digit, a dot and three more digits: a number grouped the German way.
bool dotGrouped(const std::string& text) {
    for (std::size_t i = 0; i + 4 < text.size(); ++i) {
        if (!isDigit(text[i]) || text[i + 1] != '.') continue;
        if (isDigit(text[i + 2]) && isDigit(text[i + 3]) && isDigit(text[i + 4])) return true;
    }
    return false;
}

// In a right-to-left line: the Latin comma of Arabic script, and the marks
// that point right (Unicode mirrors ">" only by the text around it, so the
// text and the screen would disagree on its direction).
std::string rightToLeftOffence(const std::string& text) {
    const std::string& code = i18n::currentLanguage();
    const bool arabicScript = code == "ar" || code == "fa" || code == "ur";
    if (arabicScript && text.find(", ") != std::string::npos) return "Latin comma";
    for (const char* arrow : {"\u2192", ">"}) {
        if (text.find(arrow) != std::string::npos) return arrow;
    }
    return {};
}

struct Scene {
    const char* name;
    ui::GameState entry;
    bool englishTable;  // the licences are English in every language
};

std::vector<Scene> scenes() {
    using progresstest::entryFor;
    using progresstest::firstNodeOf;
    const std::string battle = firstNodeOf(rpg::NodeType::Battle)->id;
    const std::string treasure = firstNodeOf(rpg::NodeType::Treasure)->id;
    ui::GameState party = entryFor(ui::kParty, "");
    party.heroId = "h1";
    ui::GameState shop = entryFor(ui::kShop, "");
    shop.subMode = 1;
    return {
        {"menu", entryFor(ui::kMenu, ""), false},
        {"city", entryFor(ui::kCity, ""), false},
        {"map", entryFor(ui::kMap, ""), false},
        {"party", party, false},
        {"shop", shop, false},
        {"battle", entryFor(ui::kBattle, battle), false},
        {"treasure", entryFor(ui::kTreasure, treasure), false},
        {"about", entryFor(ui::kAbout, ""), false},
        {"licences", entryFor(ui::kLicenses, ""), true},
    };
}

TEST(LanguageTexts, NoScreenShowsLeftoverWordsOrBackwardPunctuation) {
    for (const char* language : {"de", "ar", "ja", "he", "fa", "ur", "zh", "ko"}) {
        LanguageGuard guard(language);
        harness::ScreenHarness h(&ui::Game::instance());
        progresstest::addPartyHero(rpg::ClassId::Warrior, 18, "h1");
        progresstest::addPartyHero(rpg::ClassId::Rogue, 12, "h2");
        progresstest::startRun(7);
        store::meta().gold = 12345;
        const bool dotIsDecimal = ui::num(1000).find('.') == std::string::npos;
        int goldShown = 0;
        for (const Scene& scene : scenes()) {
            SCOPED_TRACE(std::string(language) + " " + scene.name);
            harness::ShownTexts rec;
            h.start(scene.entry);
            h.frames(3);
            EXPECT_GT(rec.all().size(), 3u) << "the screen drew its texts";
            for (const std::string& text : rec.all()) {
                EXPECT_EQ(offence(text), "") << text;
                if (dotIsDecimal) {
                    EXPECT_FALSE(dotGrouped(text)) << text;
                }
                goldShown += text.find(ui::num(12345)) != std::string::npos;
                if (i18n::currentIsRtl() && !scene.englishTable) {
                    EXPECT_EQ(rightToLeftOffence(text), "") << text;
                }
            }
        }
        EXPECT_GT(goldShown, 0) << language << ": the gold as the language writes it";
    }
}

// A dot-like mark (the middle dot, a bullet, a full stop) beside a figure,
// with only spaces and direction marks between them: where the language's
// zero is itself a dot, it reads as one more digit ("جنگجو · ۱" as "۱۰").
std::string dotBesideFigure(const std::string& text) {
    std::vector<gunichar> chars;
    for (const char* p = text.c_str(); *p; p = g_utf8_next_char(p)) {
        const gunichar ch = g_utf8_get_char(p);
        if (!g_unichar_isspace(ch) && g_unichar_type(ch) != G_UNICODE_FORMAT) chars.push_back(ch);
    }
    const auto dotLike = [](gunichar ch) {
        return ch == '.' || ch == 0x00B7 || ch == 0x2022 || ch == 0x2219 || ch == 0x22C5 || ch == 0x30FB;
    };
    for (std::size_t i = 0; i + 1 < chars.size(); ++i) {
        if ((dotLike(chars[i]) && g_unichar_isdigit(chars[i + 1])) ||
            (g_unichar_isdigit(chars[i]) && dotLike(chars[i + 1])))
            return "a dot beside a figure";
    }
    return {};
}

// The action banner names its target behind an arrow that points the way the
// line reads: ">" in Latin text, "→" between Chinese, Japanese or Korean
// phrases, "←" right to left; the actor and the skill stand apart as the
// items of the language's other lines do (Persian, whose zero is a dot,
// with the Arabic comma: "Skarn ۲ · شکافتن" read as "Skarn ۲۰").
TEST(LanguageTexts, TheBattleBannerPointsAlongTheLine) {
    battletest::Stage st;
    const struct {
        const char* language;
        const char* arrow;
        const char* apart = "\u00B7";
    } cases[] = {{"en", "  >  "},       {"de", "  >  "},       {"ar", "  \u2190  "}, {"he", "  \u2190  "},
                 {"fa", "  \u2190  ", "\u060C"}, {"ur", "  \u2190  "}, {"ja", "  \u2192  "}, {"zh", "  \u2192  "},
                 {"ko", "  \u2192  "}};
    for (const auto& c : cases) {
        LanguageGuard guard(c.language);
        st.sc.pending = {};
        ui::battle::useSkill(st.sc, st.ctx(), st.at("h1"), "attack");
        const std::string& banner = st.sc.banner;
        EXPECT_NE(banner.find(c.arrow), std::string::npos) << c.language << ": " << banner;
        EXPECT_NE(banner.find(c.apart), std::string::npos) << c.language << ": " << banner;
        if (ui::num(0) == "\u06F0") {
            EXPECT_EQ(dotBesideFigure(banner), "") << c.language << ": " << banner;
        }
        for (const char* other : {"  >  ", "  \u2190  ", "  \u2192  "}) {
            if (std::string(other) != c.arrow) {
                EXPECT_EQ(banner.find(other), std::string::npos) << c.language;
            }
        }
    }
}

// In Persian, whose zero is a dot, what parts the items of a line (a class
// and its count in the barracks, a class and a level on a hero's sheet and
// in the tavern) is no dot beside a figure.
TEST(LanguageTexts, NoDotStandsBesideAFigureWhereTheZeroIsADot) {
    LanguageGuard guard("fa");
    ASSERT_EQ(ui::num(0), "\u06F0");
    harness::ScreenHarness h(&ui::Game::instance());
    progresstest::addPartyHero(rpg::ClassId::Warrior, 18, "h1");
    progresstest::addPartyHero(rpg::ClassId::Warrior, 7, "h2");
    progresstest::addPartyHero(rpg::ClassId::Cleric, 12, "h3");
    progresstest::startRun(7);
    ui::GameState party = progresstest::entryFor(ui::kParty, "");
    party.heroId = "h1";
    ui::GameState tavern = progresstest::entryFor(ui::kShop, "");
    tavern.subMode = play::kShopTavern;
    const std::pair<const char*, ui::GameState> screens[] = {
        {"barracks", progresstest::entryFor(ui::kKaserne, "")}, {"party", party}, {"tavern", tavern}};
    for (const auto& [name, entry] : screens) {
        SCOPED_TRACE(name);
        harness::ShownTexts rec;
        h.start(entry);
        h.frames(3);
        int figures = 0;
        for (const std::string& text : rec.all()) {
            EXPECT_EQ(dotBesideFigure(text), "") << text;
            figures += text.find(ui::num(7)) != std::string::npos || text.find(ui::num(2)) != std::string::npos;
        }
        EXPECT_GT(figures, 0) << "the screen showed its counts and levels";
    }
}

} // namespace
