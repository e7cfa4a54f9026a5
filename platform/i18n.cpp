#include "platform/i18n.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>

#include "platform/i18n_data.h"

namespace i18n {
namespace {

constexpr int kEnglish = 1;

struct State {
    int active = kEnglish;
    std::map<std::string, const char*> lookup;  // texts stay in the tables
};

State& state() {
    static State s;
    return s;
}

void buildLookup() {
    State& s = state();
    s.lookup.clear();
    const i18n_data::Catalog& c = i18n_data::kCatalogs[s.active];
    for (int i = 0; i < c.count; ++i) s.lookup[c.entries[i].key] = c.entries[i].text;
}

int catalogIndex(const std::string& code) {
    for (int i = 0; i < i18n_data::kCatalogCount; ++i) {
        if (code == i18n_data::kCatalogs[i].code) return i;
    }
    return -1;
}

std::string lowerAscii(std::string s) {
    for (char& ch : s) {
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    }
    return s;
}

bool isTraditionalChinese(const std::string& lower) {
    if (lower.rfind("zh", 0) != 0) return false;
    for (const char* mark : {"hant", "_tw", "-tw", "_hk", "-hk", "_mo", "-mo"}) {
        if (lower.find(mark) != std::string::npos) return true;
    }
    return false;
}

// The catalogue code one locale piece names, or empty. A piece is never
// compared whole: "pt_BR" names "pt"; "zh_TW" is reached only by its marks.
std::string codeOfPiece(const std::string& piece) {
    std::string lower = lowerAscii(piece);
    if (isTraditionalChinese(lower)) return "zh_TW";
    std::string prefix = lower.substr(0, lower.find_first_of("-.@_"));
    if (!prefix.empty() && catalogIndex(prefix) >= 0) return prefix;
    return {};
}

std::string codeOfValue(const std::string& value) {
    size_t start = 0;
    while (true) {
        size_t colon = value.find(':', start);
        std::string code = codeOfPiece(value.substr(start, colon - start));
        if (!code.empty()) return code;
        if (colon == std::string::npos) return {};
        start = colon + 1;
    }
}

} // namespace

void setLanguage(const std::string& code) {
    const std::string candidate = code.empty() ? detectSystemLanguage() : code;
    int index = catalogIndex(candidate);
    state().active = index >= 0 ? index : catalogIndex("en");
    buildLookup();
}

std::string tr(const std::string& key) {
    State& s = state();
    if (s.lookup.empty()) buildLookup();
    auto it = s.lookup.find(key);
    return it == s.lookup.end() ? key : markSigns(it->second);
}

std::string tr(const std::string& key,
               std::initializer_list<std::pair<const char*, std::string>> values) {
    return tr(key, std::span(values.begin(), values.size()));
}

std::string tr(const std::string& key, std::span<const std::pair<const char*, std::string>> values) {
    std::string text = tr(key);
    for (const auto& [name, value] : values) {
        const std::string pattern = std::string("{{") + name + "}}";
        size_t pos = text.find(pattern);
        while (pos != std::string::npos) {
            text.replace(pos, pattern.size(), value);
            pos = text.find(pattern, pos + value.size());
        }
    }
    // A value may have put a number behind a sign of the text.
    return markSigns(text);
}

const std::vector<Language>& languages() {
    static const std::vector<Language> list = [] {
        std::vector<Language> out;
        for (const i18n_data::Catalog& c : i18n_data::kCatalogs) {
            out.push_back({c.code, c.nativeName, c.englishName, c.rtl});
        }
        return out;
    }();
    return list;
}

std::string detectSystemLanguage() {
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value) continue;
        std::string code = codeOfValue(value);
        if (!code.empty()) return code;
    }
    return "en";
}

const std::string& currentLanguage() {
    static std::string code;
    code = i18n_data::kCatalogs[state().active].code;
    return code;
}

bool currentIsRtl() { return i18n_data::kCatalogs[state().active].rtl; }

bool currentPrefixAfterBase() { return i18n_data::kCatalogs[state().active].prefixAfterBase; }

namespace {

// Languages whose punctuation is not the Latin one; all others use ", ",
// "!" and a space between words.
struct Punctuation {
    const char* code;
    const char* listSeparator;
    const char* exclamation;
    const char* wordGap;
    const char* exclamationOpen = "";
};

constexpr Punctuation kLatinPunctuation{"", ", ", "!", " "};
constexpr Punctuation kPunctuation[] = {
    {"ar", "\u060C ", "!", " "},
    {"fa", "\u060C ", "!", " "},
    {"ur", "\u060C ", "!", " "},
    {"ja", "\u3001", "\uFF01", ""},
    {"zh", "\u3001", "\uFF01", ""},
    {"zh_TW", "\u3001", "\uFF01", ""},
    // Thai writes the words of a phrase together and parts list items
    // with a space.
    {"th", " ", "!", ""},
    {"fr", ", ", "\u202F!", " "},
    {"es", ", ", "!", " ", "\u00A1"},
};

const Punctuation& punctuation() {
    const char* code = i18n_data::kCatalogs[state().active].code;
    for (const Punctuation& p : kPunctuation) {
        if (std::strcmp(p.code, code) == 0) return p;
    }
    return kLatinPunctuation;
}

} // namespace

const char* listSeparator() { return punctuation().listSeparator; }

std::string joinList(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += listSeparator();
        out += items[i];
    }
    return out;
}

std::string leftToRight(const std::string& text) {
    return currentIsRtl() ? "\u2066" + text + "\u2069" : text;
}

std::string exclaim(const std::string& words) {
    const Punctuation& p = punctuation();
    return p.exclamationOpen + words + p.exclamation;
}

const char* wordGap() { return punctuation().wordGap; }

namespace {

// The digits a language writes its numbers in: its everyday form, the one
// its readers meet in print and on screens.
enum class Digits { Western, Persian, Bengali, Devanagari };

// How each language writes a number: its digits and how it groups them. A
// dot reads as a decimal point to most of the world, so only the languages
// that write "12.345" get it; the others take a comma or a no-break space,
// which a wrapped line never breaks.
struct NumberStyle {
    const char* separator;
    bool lakhs = false;        // groups of two above the last three: 12,34,567
    int fewestGrouped = 4;     // shorter numbers stay whole
    Digits digits = Digits::Western;
};

constexpr NumberStyle kDot{"."};
constexpr NumberStyle kDotFrom5{".", false, 5};
constexpr NumberStyle kComma{","};
constexpr NumberStyle kLakhs{",", true};
constexpr NumberStyle kSpace{"\u00A0"};
constexpr NumberStyle kSpaceFrom5{"\u00A0", false, 5};
constexpr NumberStyle kNarrowSpace{"\u202F"};
// Persian writes its own digits with the Arabic thousands mark; Arabic and
// Urdu keep the digits their catalogues are written with.
constexpr NumberStyle kPersian{"\u066C", false, 4, Digits::Persian};
// Bengali and Nepali write their own digits in lakhs; Hindi keeps Western
// digits, as its readers mostly meet them today.
constexpr NumberStyle kBengali{",", true, 4, Digits::Bengali};
constexpr NumberStyle kDevanagari{",", true, 4, Digits::Devanagari};

struct LanguageNumbers {
    const char* code;
    NumberStyle style;
};

constexpr LanguageNumbers kNumbers[] = {
    {"de", kDot},     {"en", kComma},   {"fr", kNarrowSpace}, {"es", kDotFrom5},    {"it", kDot},
    {"pt", kDot},     {"nl", kDot},     {"pl", kSpaceFrom5},  {"cs", kSpace},       {"hu", kSpace},
    {"ro", kDot},     {"sv", kSpace},   {"da", kDot},         {"fi", kSpace},       {"el", kDot},
    {"tr", kDot},     {"ru", kSpace},   {"ja", kComma},       {"zh", kComma},       {"ko", kComma},
    {"ar", kComma},   {"he", kComma},   {"bg", kSpaceFrom5},  {"bn", kBengali},     {"ca", kDot},
    {"fa", kPersian}, {"hi", kLakhs},   {"hr", kDot},         {"id", kDot},         {"lt", kSpace},
    {"lv", kSpace},   {"ms", kComma},   {"nb", kSpace},       {"ne", kDevanagari},  {"sk", kSpace},
    {"sl", kDot},     {"sr", kDot},     {"sw", kComma},       {"th", kComma},       {"tl", kComma},
    {"uk", kSpace},   {"ur", kLakhs},   {"vi", kDot},         {"zh_TW", kComma},
};

const NumberStyle& numberStyle() {
    const char* code = i18n_data::kCatalogs[state().active].code;
    for (const LanguageNumbers& n : kNumbers) {
        if (std::strcmp(n.code, code) == 0) return n.style;
    }
    return kComma;
}

// Whether a separator stands before the digit that has `left` digits from
// it to the end of the number.
bool groupStartsAt(std::size_t left, bool lakhs) {
    if (lakhs) return left == 3 || (left > 3 && (left - 3) % 2 == 0);
    return left % 3 == 0;
}

// Each set's ten digits as UTF-8, in the order of Digits.
constexpr const char* kDigitGlyphs[][10] = {
    {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
    {"\u06F0", "\u06F1", "\u06F2", "\u06F3", "\u06F4", "\u06F5", "\u06F6", "\u06F7", "\u06F8", "\u06F9"},
    {"\u09E6", "\u09E7", "\u09E8", "\u09E9", "\u09EA", "\u09EB", "\u09EC", "\u09ED", "\u09EE", "\u09EF"},
    {"\u0966", "\u0967", "\u0968", "\u0969", "\u096A", "\u096B", "\u096C", "\u096D", "\u096E", "\u096F"},
};

// The zeros of the digit sets beyond the Western one that a number may be
// written in; each of their digits is two or three bytes of UTF-8.
constexpr char32_t kDigitZeros[] = {0x0660 /* Arabic-Indic */, 0x06F0, 0x09E6, 0x0966};

void appendDigit(std::string* out, int value, Digits digits) {
    *out += kDigitGlyphs[static_cast<int>(digits)][value];
}

// The code point of the two- or three-byte character at `at`, or 0.
char32_t wideCharAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const unsigned lead = byte(at);
    if ((lead & 0xE0) == 0xC0 && (byte(at + 1) & 0xC0) == 0x80)
        return static_cast<char32_t>((lead & 0x1F) << 6 | (byte(at + 1) & 0x3F));
    if ((lead & 0xF0) == 0xE0 && (byte(at + 1) & 0xC0) == 0x80 && (byte(at + 2) & 0xC0) == 0x80)
        return static_cast<char32_t>((lead & 0x0F) << 12 | (byte(at + 1) & 0x3F) << 6 | (byte(at + 2) & 0x3F));
    return 0;
}

} // namespace

std::string formatWhole(long long value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", value);
    const bool negative = buf[0] == '-';
    const char* digits = negative ? buf + 1 : buf;
    const std::size_t count = std::strlen(digits);
    const NumberStyle& style = numberStyle();
    const bool grouped = count >= static_cast<std::size_t>(style.fewestGrouped);
    std::string out = negative ? std::string(signMark()) + minusSign() : "";
    for (std::size_t i = 0; i < count; ++i) {
        if (grouped && i > 0 && groupStartsAt(count - i, style.lakhs)) out += style.separator;
        appendDigit(&out, digits[i] - '0', style.digits);
    }
    return out;
}

const char* minusSign() { return numberStyle().digits == Digits::Persian ? "\u2212" : "-"; }

std::string localDigits(std::string_view text) {
    const Digits digits = numberStyle().digits;
    if (digits == Digits::Western) return std::string(text);
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        if (ch >= '0' && ch <= '9') appendDigit(&out, ch - '0', digits);
        else out += ch;
    }
    return out;
}

std::size_t digitAt(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    if (text[at] >= '0' && text[at] <= '9') return 1;
    const char32_t ch = wideCharAt(text, at);
    for (const char32_t zero : kDigitZeros) {
        if (ch >= zero && ch <= zero + 9) return ch < 0x800 ? 2 : 3;
    }
    return 0;
}

namespace {

constexpr const char* kLeftToRightMark = "\u200E";
constexpr const char* kArabicLetterMark = "\u061C";
constexpr const char* kRightToLeftMark = "\u200F";

// The length of the sign that starts at `at` (+, - or the minus sign U+2212),
// or 0.
std::size_t signAt(const std::string& text, std::size_t at) {
    if (text[at] == '+' || text[at] == '-') return 1;
    return text.compare(at, 3, "\u2212") == 0 ? 3 : 0;
}

// Whether a number (or a placeholder that will hold one) starts at `at`.
bool numberAt(const std::string& text, std::size_t at) {
    return digitAt(text, at) > 0 || (at < text.size() && text.compare(at, 2, "{{") == 0);
}

// Whether what ends at `at` lets a sign that follows stand in front of a
// number: the start, a space (a no-break one too) or an opening bracket;
// after a digit or a letter it joins two words or numbers ("10-15").
bool signMayFollow(const std::string& text, std::size_t at) {
    if (at == 0) return true;
    const char before = text[at - 1];
    if (before == ' ' || before == '\n' || before == '(' || before == '[') return true;
    const std::string_view head(text.data(), at);
    return head.ends_with("\u00A0") || head.ends_with("\u202F") || head.ends_with("\uFF08");
}

} // namespace

const char* signMark() {
    if (!currentIsRtl()) return "";
    return numberStyle().digits == Digits::Persian ? kArabicLetterMark : kLeftToRightMark;
}

const char* scriptMark() {
    if (!currentIsRtl()) return "";
    const std::string_view code = i18n_data::kCatalogs[state().active].code;
    const bool arabicScript = code == "ar" || code == "fa" || code == "ur";
    return arabicScript ? kArabicLetterMark : kRightToLeftMark;
}

namespace {

// Where the digits of a figure that starts at `at` end: digits, and a
// grouping or decimal mark between two of them ("1,250").
std::size_t figureEnd(const std::string& text, std::size_t at) {
    std::size_t end = at;
    while (const std::size_t digit = digitAt(text, end)) {
        end += digit;
        for (const std::string_view between : {",", ".", "\u066B", "\u066C"}) {
            if (text.compare(end, between.size(), between) == 0 && digitAt(text, end + between.size()) > 0) {
                end += between.size();
                break;
            }
        }
    }
    return end;
}

bool percentAt(const std::string& text, std::size_t at) {
    return text.compare(at, 1, "%") == 0 || text.compare(at, 2, "\u066A") == 0;
}

// The mark that parts a signed figure from the percent sign right after it,
// or "" where the sign and the percent sign already read as the line's other
// figures do. Arabic and Urdu read Western digits after their letters as an
// Arabic number, its percent sign at its left ("%125"), but the sign mark
// makes a signed figure a left-to-right run, which would take its percent
// sign along to its right ("+10%"): the line's own letter mark between them
// leaves the percent sign to the line, at the figure's left as everywhere
// in it ("%+10"). Persian's signed figures read with the line already, and
// a Hebrew line reads every figure left to right, percent sign and all.
std::string_view percentMark() {
    if (std::string_view(signMark()) != kLeftToRightMark) return "";
    return std::string_view(scriptMark()) == kArabicLetterMark ? kArabicLetterMark : "";
}

} // namespace

std::string markSigns(const std::string& text) {
    const std::string_view mark = signMark();
    if (mark.empty()) return text;
    const std::string_view beforePercent = percentMark();
    std::string out;
    out.reserve(text.size() + 8);
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t sign = signAt(text, i);
        if (sign == 0) {
            out += text[i++];
            continue;
        }
        // A sign marked before (by the catalogue's first pass, a filled-in
        // value or a formatted number) stays marked once.
        bool marked = std::string_view(out).ends_with(mark);
        if (!marked && numberAt(text, i + sign) && signMayFollow(text, i)) {
            out += mark;
            marked = true;
        }
        out.append(text, i, sign);
        i += sign;
        if (!marked || beforePercent.empty()) continue;
        const std::size_t end = figureEnd(text, i);
        if (end == i || !percentAt(text, end)) continue;
        out.append(text, i, end - i);
        out += beforePercent;
        i = end;
    }
    return out;
}

} // namespace i18n
