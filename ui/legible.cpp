#include "ui/legible.h"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/i18n.h"
#include "ui/app.h"
#include "ui/draw.h"

namespace ui {
namespace {

constexpr double kLatin = 9;    // also Greek, Cyrillic, Western digits and symbols
constexpr double kHebrew = 10;
// Arabic, Thai, Lao, the Indic scripts, CJK; also the digits of those
// scripts within a text of words.
constexpr double kDense = 11;
// Digits read alone (see legible.h).
constexpr double kWesternFigure = 9;
constexpr double kPersianFigure = 13;
constexpr double kDevanagariFigure = 16;
constexpr double kBengaliFigure = 17;
// Bengali and Devanagari digits among words (see legible.h).
constexpr double kIndicDigitAmongWords = 15;
// A text of ASCII alone is read at the Latin size, figures or not.
static_assert(kWesternFigure <= kLatin);
// A number alone needs at least what its digits need among words.
static_assert(kIndicDigitAmongWords <= kDevanagariFigure && kIndicDigitAmongWords <= kBengaliFigure);

double pixelsOf(gunichar ch) {
    switch (g_unichar_get_script(ch)) {
    case G_UNICODE_SCRIPT_HEBREW: return kHebrew;
    case G_UNICODE_SCRIPT_ARABIC:
    case G_UNICODE_SCRIPT_SYRIAC:
    case G_UNICODE_SCRIPT_THAANA:
    case G_UNICODE_SCRIPT_THAI:
    case G_UNICODE_SCRIPT_LAO:
    case G_UNICODE_SCRIPT_KHMER:
    case G_UNICODE_SCRIPT_MYANMAR:
    case G_UNICODE_SCRIPT_DEVANAGARI:
    case G_UNICODE_SCRIPT_BENGALI:
    case G_UNICODE_SCRIPT_GURMUKHI:
    case G_UNICODE_SCRIPT_GUJARATI:
    case G_UNICODE_SCRIPT_ORIYA:
    case G_UNICODE_SCRIPT_TAMIL:
    case G_UNICODE_SCRIPT_TELUGU:
    case G_UNICODE_SCRIPT_KANNADA:
    case G_UNICODE_SCRIPT_MALAYALAM:
    case G_UNICODE_SCRIPT_SINHALA:
    case G_UNICODE_SCRIPT_HAN:
    case G_UNICODE_SCRIPT_HIRAGANA:
    case G_UNICODE_SCRIPT_KATAKANA:
    case G_UNICODE_SCRIPT_HANGUL:
    case G_UNICODE_SCRIPT_BOPOMOFO: return kDense;
    default: return kLatin;
    }
}

// The size a digit reads at alone; 0 for a character that is no digit.
double figurePixelsOf(gunichar ch) {
    if (!g_unichar_isdigit(ch)) return 0;
    switch (g_unichar_get_script(ch)) {
    case G_UNICODE_SCRIPT_BENGALI: return kBengaliFigure;
    case G_UNICODE_SCRIPT_DEVANAGARI: return kDevanagariFigure;
    case G_UNICODE_SCRIPT_ARABIC: return kPersianFigure;  // the Arabic-Indic sets alike
    case G_UNICODE_SCRIPT_COMMON: return kWesternFigure;
    default: return pixelsOf(ch);
    }
}

// Calls f with each character of the valid UTF-8 start of the text.
template <typename F>
void forEachChar(std::string_view text, F f) {
    const char* end = text.data() + text.size();
    for (const char* p = text.data(); p < end; p = g_utf8_next_char(p)) {
        const gunichar ch = g_utf8_get_char_validated(p, end - p);
        if (ch == static_cast<gunichar>(-1) || ch == static_cast<gunichar>(-2)) return;
        f(ch);
    }
}

} // namespace

double legiblePixels(std::string_view text) {
    double most = kLatin;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        if (static_cast<unsigned char>(*p) < 0x80) {  // ASCII: Latin or common
            ++p;
            continue;
        }
        const gunichar ch = g_utf8_get_char_validated(p, end - p);
        if (ch == static_cast<gunichar>(-1) || ch == static_cast<gunichar>(-2)) break;
        most = std::max(most, pixelsOf(ch));
        if (most >= kDense) break;
        p = g_utf8_next_char(p);
    }
    return most;
}

bool isFigure(std::string_view text) {
    bool digit = false, letter = false;
    forEachChar(text, [&](gunichar ch) {
        digit = digit || g_unichar_isdigit(ch);
        letter = letter || g_unichar_isalpha(ch);
    });
    return digit && !letter;
}

double legibleFigurePixels(std::string_view text) {
    double most = legiblePixels(text);
    forEachChar(text, [&](gunichar ch) { most = std::max(most, figurePixelsOf(ch)); });
    return most;
}

double digitAmongWordsPixels(char32_t ch) {
    if (!g_unichar_isdigit(ch)) return 0;
    switch (g_unichar_get_script(ch)) {
    case G_UNICODE_SCRIPT_BENGALI:
    case G_UNICODE_SCRIPT_DEVANAGARI: return kIndicDigitAmongWords;
    default: return 0;
    }
}

double digitsAmongWordsPixels(std::string_view text) {
    double most = 0;
    forEachChar(text, [&](gunichar ch) { most = std::max(most, digitAmongWordsPixels(ch)); });
    return most;
}

double legibleTextPixels(std::string_view text) {
    // Western digits read alone at the Latin letters' size: an ASCII text
    // needs no second look.
    if (std::all_of(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }))
        return kLatin;
    return isFigure(text) ? legibleFigurePixels(text) : legiblePixels(text);
}

double legiblePixelsOfLanguage() {
    // The language's name in itself is written in its script.
    static std::string code;
    static double pixels = kLatin;
    const std::string& current = i18n::currentLanguage();
    if (current != code) {
        code = current;
        pixels = kLatin;
        for (const i18n::Language& l : i18n::languages()) {
            if (l.code == code) pixels = legiblePixels(l.nativeName);
        }
    }
    return pixels;
}

double legibleUnits(std::string_view text) { return legiblePixels(text) / textPixelRatio(); }

double legibleUnitsOfLanguage() { return legiblePixelsOfLanguage() / textPixelRatio(); }

double legibleFigureUnits(std::string_view text) { return legibleFigurePixels(text) / textPixelRatio(); }

double figureSize(std::string_view sample, double size, double s) {
    const double ratio = textPixelRatio();
    // Half the style's growth: the rest of a unit grows with the layout
    // too, and figures grown by all of it would crowd the rows of a full
    // battle out of the window.
    const double grown = legibleFigurePixels(sample) + 0.5 * size * std::max(0.0, s - kLeastUiScale) * ratio;
    return std::max(std::round(size * s), std::round(grown) / ratio);
}

double lineHeightOfLanguage(double size) { return lineHeight(std::max(size, legibleUnitsOfLanguage())); }

double lineHeightOfLatin(double size) { return lineHeight(std::max(size, kLatin / textPixelRatio())); }

double lineHeightOfFigures(double size) {
    static std::string code;
    static double pixels = kLatin;
    const std::string& current = i18n::currentLanguage();
    if (current != code) {
        code = current;
        pixels = legibleFigurePixels(i18n::localDigits("0123456789"));
    }
    return lineHeight(std::max(size, pixels / textPixelRatio()));
}

} // namespace ui
