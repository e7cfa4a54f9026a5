// Numbers, clock and date texts: numbers as each language writes them, and
// the one form that seed texts use in every language.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <string>

#include "platform/i18n.h"
#include "ui/game_ui.h"

namespace {

struct LanguageGuard {
    explicit LanguageGuard(const char* code) { i18n::setLanguage(code); }
    ~LanguageGuard() { i18n::setLanguage("en"); }
};

TEST(DisplayText, SeedNumRoundsAndGroupsWithDotsInEveryLanguage) {
    LanguageGuard english("en");
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {0.4, "0"},
        {-0.4, "0"},  // no "-0"
        {-0.5, "-1"},
        {999, "999"},
        {-999, "-999"},
        {1000, "1.000"},
        {1000.5, "1.001"},
        {-1000, "-1.000"},  // never a separator right after the sign
        {-1234, "-1.234"},
        {123456, "123.456"},
        {1234567.49, "1.234.567"},
        {1e6, "1.000.000"},
        {-100000, "-100.000"},
        {std::nan(""), "0"},
        {1e30, "9.223.372.036.854.775.807"},
        {-1e30, "-9.223.372.036.854.775.808"},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::seedNum(c.value), c.text) << c.value;
    for (const char* code : {"de", "fr", "fa", "hi", "bn", "ne", "ja"}) {
        i18n::setLanguage(code);
        EXPECT_EQ(ui::seedNum(-1234567.5), "-1.234.568") << code;
    }
}

TEST(DisplayText, NumRoundsLikeTheSeedFormAndGroupsAsEnglishDoes) {
    LanguageGuard english("en");
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.4, "0"},        {-0.4, "0"},          {-0.5, "-1"},
        {999, "999"},      {1000.5, "1,001"},    {-1000, "-1,000"},
        {123456, "123,456"}, {std::nan(""), "0"}, {-1e30, "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::num(c.value), c.text) << c.value;
}

// How each language writes a thousand, twelve thousand and minus a million
// and a bit: a dot only where it is the thousands mark, no-break spaces
// (narrow in French), lakhs in South Asia, Persian, Bengali and Devanagari
// digits, and four digits left whole in Spanish, Polish and Bulgarian.
TEST(DisplayText, NumGroupsAsEachLanguageWrites) {
    using Forms = std::array<const char*, 3>;  // 1234, 12345, -1234567
    const Forms dot{"1.234", "12.345", "-1.234.567"};
    const Forms comma{"1,234", "12,345", "-1,234,567"};
    const Forms space{"1\u00a0234", "12\u00a0345", "-1\u00a0234\u00a0567"};
    const Forms spaceFrom5{"1234", "12\u00a0345", "-1\u00a0234\u00a0567"};
    const Forms lakhs{"1,234", "12,345", "-12,34,567"};
    const Forms bengali{"\u09e7,\u09e8\u09e9\u09ea", "\u09e7\u09e8,\u09e9\u09ea\u09eb",
                        "-\u09e7\u09e8,\u09e9\u09ea,\u09eb\u09ec\u09ed"};
    const Forms devanagari{"\u0967,\u0968\u0969\u096a", "\u0967\u0968,\u0969\u096a\u096b",
                           "-\u0967\u0968,\u0969\u096a,\u096b\u096c\u096d"};
    // Right to left, a left-to-right mark keeps the sign at the digits' left.
    const Forms commaRtl{"1,234", "12,345", "\u200e-1,234,567"};
    const std::map<std::string, Forms> expected = {
        {"de", dot},        {"en", comma},     {"es", {"1234", "12.345", "-1.234.567"}},
        {"fr", {"1\u202f234", "12\u202f345", "-1\u202f234\u202f567"}},
        {"it", dot},        {"pt", dot},       {"nl", dot},        {"pl", spaceFrom5}, {"cs", space},
        {"hu", space},      {"ro", dot},       {"sv", space},      {"da", dot},        {"fi", space},
        {"el", dot},        {"tr", dot},       {"ru", space},      {"ja", comma},      {"zh", comma},
        {"ko", comma},      {"ar", commaRtl},     {"he", commaRtl},      {"bg", spaceFrom5}, {"bn", bengali},
        {"ca", dot},        {"hi", lakhs},     {"hr", dot},        {"id", dot},        {"lt", space},
        {"lv", space},      {"ms", comma},     {"nb", space},      {"ne", devanagari}, {"sk", space},
        {"sl", dot},        {"sr", dot},       {"sw", comma},      {"th", comma},      {"tl", comma},
        {"uk", space},      {"ur", {"1,234", "12,345", "\u200e-12,34,567"}},     {"vi", dot},        {"zh_TW", comma},
        {"fa", {"\u06f1\u066c\u06f2\u06f3\u06f4", "\u06f1\u06f2\u066c\u06f3\u06f4\u06f5",
                "\u061c\u2212\u06f1\u066c\u06f2\u06f3\u06f4\u066c\u06f5\u06f6\u06f7"}},
    };
    LanguageGuard english("en");
    for (const i18n::Language& language : i18n::languages()) {
        SCOPED_TRACE(language.code);
        const auto it = expected.find(language.code);
        ASSERT_NE(it, expected.end()) << "no expected numbers for this language";
        i18n::setLanguage(language.code);
        EXPECT_EQ(ui::num(1234), it->second[0]);
        EXPECT_EQ(ui::num(12345), it->second[1]);
        EXPECT_EQ(ui::num(-1234567), it->second[2]);
        const std::map<std::string, std::string> ownDigits{
            {"fa", "\u06f9\u06f9\u06f9"}, {"bn", "\u09ef\u09ef\u09ef"}, {"ne", "\u096f\u096f\u096f"}};
        const auto own = ownDigits.find(language.code);
        EXPECT_EQ(ui::num(999), own == ownDigits.end() ? "999" : own->second);
    }
}

// Persian, Bengali and Nepali write every figure in their own digits, the
// number itself, its sign and the clock alike; Hindi keeps Western digits.
// 1234567890 holds all ten digits.
TEST(DisplayText, FiguresComeInTheLanguagesOwnDigits) {
    const struct {
        const char* code;
        const char* whole;
        const char* negative;
        const char* plus;
        const char* clock;
    } cases[] = {
        {"en", "1,234,567,890", "-5", "+12", "1:01:01"},
        {"hi", "1,23,45,67,890", "-5", "+12", "1:01:01"},
        {"fa", "\u06f1\u066c\u06f2\u06f3\u06f4\u066c\u06f5\u06f6\u06f7\u066c\u06f8\u06f9\u06f0",
         "\u061c\u2212\u06f5", "\u061c+\u06f1\u06f2", "\u06f1:\u06f0\u06f1:\u06f0\u06f1"},
        {"bn", "\u09e7,\u09e8\u09e9,\u09ea\u09eb,\u09ec\u09ed,\u09ee\u09ef\u09e6", "-\u09eb",
         "+\u09e7\u09e8", "\u09e7:\u09e6\u09e7:\u09e6\u09e7"},
        {"ne", "\u0967,\u0968\u0969,\u096a\u096b,\u096c\u096d,\u096e\u096f\u0966", "-\u096b",
         "+\u0967\u0968", "\u0967:\u0966\u0967:\u0966\u0967"},
    };
    LanguageGuard english("en");
    for (const auto& c : cases) {
        i18n::setLanguage(c.code);
        EXPECT_EQ(ui::num(1234567890), c.whole) << c.code;
        EXPECT_EQ(ui::num(-5), c.negative) << c.code;
        EXPECT_EQ(ui::signedNum(12), c.plus) << c.code;
        EXPECT_EQ(ui::formatTime(3661000), c.clock) << c.code;
    }
}

// Where the zero is a dot, a hyphen is as small as the zero: "سرعت -۱" on an
// axe read "سرعت ۱۰". Every negative figure there takes the minus sign, as
// wide as a digit; elsewhere the hyphen stays.
TEST(DisplayText, ANegativeFigureWhereTheZeroIsADotTakesTheMinusSign) {
    LanguageGuard english("en");
    for (const char* code : {"fa", "en", "ar", "bn"}) {
        i18n::setLanguage(code);
        const bool dot = std::string(code) == "fa";
        const std::string bonus = ui::statBonus(rpg::StatId::Spd, -1);
        EXPECT_NE(bonus.find(std::string(dot ? "\u2212" : "-") + ui::num(1)), std::string::npos)
            << code << ": " << bonus;
        EXPECT_EQ(bonus.find('-') == std::string::npos, dot) << code << ": " << bonus;
        EXPECT_EQ(ui::signedNum(-94).find("\u2212") != std::string::npos, dot) << code;
        EXPECT_EQ(i18n::minusSign(), std::string(dot ? "\u2212" : "-")) << code;
    }
}

TEST(DisplayText, FormatTimeSwitchesAtTheHour) {
    const struct {
        long long ms;
        const char* text;
    } cases[] = {
        {0, "00:00"},
        {999, "00:00"},
        {61000, "01:01"},
        {3599999, "59:59"},
        {3600000, "1:00:00"},
        {3661000, "1:01:01"},
        {360000000, "100:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::formatTime(c.ms), c.text) << c.ms;
}

// Sets TZ for one scope and puts the old value back.
class ScopedZone {
public:
    explicit ScopedZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedZone() {
        if (old_) setenv("TZ", old_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};

TEST(DisplayText, FormatDateTimeInLocalTime) {
    const struct {
        const char* zone;
        long long ms;
        const char* text;
    } cases[] = {
        {"UTC0", 0, "01.01.1970 00:00"},
        {"UTC0", 1700000000999, "14.11.2023 22:13"},
        {"XYZ-2", 0, "01.01.1970 02:00"},  // two hours east of Greenwich
        {"XYZ+5", 0, "31.12.1969 19:00"},
    };
    for (const auto& c : cases) {
        ScopedZone zone(c.zone);
        EXPECT_EQ(ui::formatDateTime(c.ms), c.text) << c.zone << " " << c.ms;
    }
}

} // namespace
