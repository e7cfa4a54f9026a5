#pragma once
// The smallest size a text may be drawn at and still be read: a property of
// the script it is written in, not of the screen. Latin, Greek and Cyrillic
// letters stay readable down to 9 device pixels; Hebrew, whose letters
// differ by a short stroke, needs 10; Arabic (its dots and joins), Thai and
// the Indic scripts (marks above and below the letters) and the CJK scripts
// (many strokes in one square) need 11.
//
// Text drawing (ui/draw.h) never lays a text out smaller, whatever its style
// asks for (a number written alone: never smaller than its digits read at,
// below); layouts that plan rows before they have the text use the
// language's figure.
#include <string_view>

namespace ui {

// In device pixels of the font size: the largest figure among the scripts
// the text holds (a Japanese label with Latin digits needs the kanji's).
double legiblePixels(std::string_view text);

// The figure of the active language's own script.
double legiblePixelsOfLanguage();

// A number written alone (the figures on a bar, a chip's rounds, a damage
// float) is read digit by digit, with no word around it to guess from:
// its digits must stand apart by themselves. The size they do in the
// bundled faces, per digit set, looked at 1:1 and enlarged:
// - Western digits, 9, in a face whose zero is a plain oval (kFontFigures);
// - Persian digits, 13: ۲ and ۳ differ by one tooth and ۴ and ۶ by a
//   curl, which run together below;
// - Devanagari digits, 16: they stand no taller than the letters' body,
//   and ९ and ५, ८ and ५ part only from 16 (14 and 15 draw alike);
// - Bengali digits, 17: as small, and the hook that tells ৩ from ০ and the
//   tail that tells ৯ from ৬ are a pixel's speck up to 16.
// Whether the text is such a number: digits, with no letter among them
// (signs, slashes, group marks, spaces and bidi marks may stand with them).
bool isFigure(std::string_view text);
// The size the text's digits read at alone, and at least its letters' size.
double legibleFigurePixels(std::string_view text);
// The size the text is read at: its digits' for a number alone, else its
// script's. What text drawing holds every text to.
double legibleTextPixels(std::string_view text);
double legibleFigureUnits(std::string_view text);
// The font size, in logical units, of figures (`sample`: every glyph they
// may be written with) that a style asks `size` for at UI scale 1, on a
// layout of UI scale s: the style's size, or the size their digits read at
// on the smallest layout grown by half as much as the style grows from
// there, so a larger window draws them larger rather than at the same
// floor. In whole device pixels.
double figureSize(std::string_view sample, double size, double s);

// Digits among words are read with the words around them, but Bengali and
// Devanagari digits stand no taller than their letters' body: at the
// letters' size the hook that tells ৩ from ০ is a speck and ८, ९ and ५ run
// together ("স্তর ১৩" read "স্তর ১০"). Looked at line by line in the
// bundled faces, they part from 14 px and read plainly from 15, so within a
// line of words they are drawn at least at that size, the letters around
// them at theirs (ui/draw.h). 0 for a character that is no such digit.
double digitAmongWordsPixels(char32_t ch);
// The largest of those among the text's characters; 0 when it has none.
double digitsAmongWordsPixels(std::string_view text);

// The same in logical units, at the text pixel ratio (ui/draw.h): what a
// layout plans with.
double legibleUnits(std::string_view text);
double legibleUnitsOfLanguage();
// The height of a line at a style's font size once raised to the legible
// size of the active language's script, or of Latin letters and digits.
double lineHeightOfLanguage(double size);
double lineHeightOfLatin(double size);
// The same for a number written alone in the active language's digits.
double lineHeightOfFigures(double size);

} // namespace ui
