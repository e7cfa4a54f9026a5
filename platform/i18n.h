#pragma once
// Translated texts: the active catalogue, language detection from the
// environment and lookups by dotted key with "{{name}}" placeholders.
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace i18n {

struct Language {
    std::string code;
    std::string nativeName;
    std::string englishName;
    bool rtl = false;
};

// Activates the catalogue of `code` (exact, case-sensitive); an empty code
// means the language detected from the environment; an unknown code falls
// back to English.
void setLanguage(const std::string& code);

// The key's text in the active catalogue, or the key itself when missing.
// Before any setLanguage call the English catalogue answers.
std::string tr(const std::string& key);

// The same text with every "{{name}}" replaced by its value, pair by pair in
// the order given; inserted values are not searched for their own pattern.
std::string tr(const std::string& key,
               std::initializer_list<std::pair<const char*, std::string>> values);
std::string tr(const std::string& key, std::span<const std::pair<const char*, std::string>> values);

// All catalogues in table order, built on first use.
const std::vector<Language>& languages();

// From LANGUAGE, LC_ALL, LC_MESSAGES and LANG, in that order; "en" when
// nothing matches. Always a catalogue code.
std::string detectSystemLanguage();

const std::string& currentLanguage();
bool currentIsRtl();
// Whether the active language puts a monster's name prefix after the base
// name ("Loup glaciaire") rather than before it ("Frost Wolf").
bool currentPrefixAfterBase();

// The active language's own punctuation, for texts the code puts together.
// The list comma with its space: ", ", "، " (Arabic script), "、" (Japanese,
// Chinese), or a bare space in Thai.
const char* listSeparator();
// The items joined by the list comma: "Warrior, Rogue", "戦士、ローグ".
std::string joinList(const std::vector<std::string>& items);
// A short exclamation in the language's own marks: "Stunned!", the
// full-width "！" in Chinese and Japanese, a narrow space before it in
// French, and Spanish's opening "¡" as well.
std::string exclaim(const std::string& words);
// What stands between two words the code joins, such as a monster's prefix
// and name: a space, or nothing in scripts written without spaces.
const char* wordGap();
// The invisible mark that keeps a number's sign where the active language's
// readers look for it in a right-to-left line; empty in the others. Hebrew,
// Arabic and Urdu write Western digits, a left-to-right unit whose sign
// stands at its left as in Latin ("+15"): a left-to-right mark. Persian
// writes its own digits, read with the line, the sign first (on the right):
// an Arabic letter mark, which holds it there whatever stands around it.
// Without a mark the bidirectional algorithm would put a Hebrew sign behind
// its digits ("15+") and move an Arabic one by the words around it.
const char* signMark();
// An invisible letter of the active right-to-left language's own script:
// the Arabic letter mark in Arabic, Persian and Urdu, the right-to-left mark
// in Hebrew; empty in the others. A figure after it reads as one after the
// language's words does: in an Arabic-script line Western digits after a
// letter are an Arabic number, their "%" standing at their left ("%70"),
// where after the right-to-left mark they would read as Latin ("70%").
const char* scriptMark();
// The text with signMark() before every sign that stands in front of a
// number ("+15", "−4", "+{{n}}"); a sign between two numbers ("10-15") is
// left alone. In Arabic and Urdu a signed figure's percent sign ("+10%")
// is set apart from the figure by scriptMark(), so it stands where the
// line's unsigned figures have theirs. Every catalogue text passes through
// it.
std::string markSigns(const std::string& text);
// A text that reads left to right whatever surrounds it (a file's path),
// held apart in a right-to-left line so its slashes stay where they are;
// unchanged in a left-to-right language.
std::string leftToRight(const std::string& text);
// A whole number as the active language writes it: its digits, grouped by
// its own mark: "12.345", "12,345", "12\u202F345", "۱۲٬۳۴۵", lakhs as in
// "1,23,456" (Bengali "১,২৩,৪৫৬", Nepali "१,२३,४५६"), and "1234" left whole
// where four digits stay ungrouped. A negative number carries the sign mark
// and the language's minusSign().
std::string formatWhole(long long value);
// The sign of a negative figure: the hyphen, or where the zero is a dot
// (Persian "۰") the minus sign U+2212, as wide as a digit: a hyphen there is
// as small as the zero and beside "۱" reads "۱۰".
const char* minusSign();
// The text with its Western digits written in the active language's own
// (Persian, Bengali, Devanagari), for figures the code formats itself, such
// as a clock; unchanged where the language writes Western digits.
std::string localDigits(std::string_view text);
// The length in bytes of the decimal digit that starts at `at`: Western,
// Arabic-Indic, Persian, Bengali or Devanagari; 0 for anything else.
std::size_t digitAt(std::string_view text, std::size_t at);

} // namespace i18n
