// The units on the floor: their slots this frame, where effects aim at them,
// their sprites with animations, cards, chips, names and bars, and the
// clicks on them.
#include <glib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fx/fx.h"
#include "platform/i18n.h"
#include "rules/skills.h"
#include "screens/battle_scene.h"
#include "ui/draw.h"
#include "ui/game_ui.h"
#include "ui/beneath.h"
#include "ui/legible.h"
#include "ui/theme.h"
#include "ui/sprite.h"
#include "ui/widgets.h"

namespace ui::battle {
namespace {

const Slot* slotOf(const Scene& sc, const std::string& id) {
    for (const Slot& slot : sc.slots)
        if (slot.id == id) return &slot;
    return nullptr;
}

const Slot* lastSlotOf(const Scene& sc, const std::string& id) {
    const Slot* found = nullptr;
    for (const Slot& slot : sc.slots)
        if (slot.id == id) found = &slot;
    return found;
}

// --- Parts of a unit ---

constexpr double kRowGap = 4;  // times s: between one row's lowest part and the next row's highest
constexpr double kChipW = 22, kChipH = 16, kChipGap = 3;  // times s
// Of kChipH: the width of the dark tab at the chip's left that holds the
// icon, and the icon's size there. In a frame of its own, as tall as the
// chip, a flame or a drop never reads as a digit beside the rounds (Persian
// "۵", a loop); a round badge would.
constexpr double kChipTab = 0.95, kChipIcon = 0.62;
constexpr double kChipTabAir = 2;  // times s: between the tab and the rounds
constexpr double kChipPad = 3;                            // times s: right of the rounds
constexpr double kChipFigure = 11;                        // the rounds' font size at UI scale 1

TextStyle chipFigureStyle(double size) {
    return TextStyle{.family = kFontFigures, .size = size, .bold = true, .color = theme::kChipInk, .align = Align::Right};
}
constexpr int kMaxChips = 6;
constexpr double kNameMinFit = 0.7;  // smallest shrink of a name before it is cut
constexpr double kNamePad = 2;       // times s: the frame's room either side of a name wider than the card
// In font sizes: the air a level label on a line of its own keeps within
// its room, so that labels of units side by side stand clearly further
// apart than a label's word from its number ("Lv 12   Lv 9", never
// "Lv 12 Lv 9"); a label without it shows its number alone.
constexpr double kLevelAir = 1.5;

double bottomOf(const Rect& r) { return r.y + r.h; }

Rect unite(const Rect& a, const Rect& b) {
    if (a.w <= 0 && a.h <= 0) return b;
    const double x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(bottomOf(a), bottomOf(b)) - y};
}

// --- Bars ---

constexpr double kBarH = 13;          // times s: a bar's height where its figures fit it
constexpr double kBarGap = 2;         // times s: between the hit-point and the mana bar
constexpr double kFigureShare = 0.62;  // of kBarH: the figures' font size where their script reads at it

double barFrame(double s) { return std::max(2 * s, 1.0); }

TextStyle barFigureStyle(double size) {
    return TextStyle{.family = kFontFigures, .size = size, .color = theme::kCreamText, .align = Align::Centre};
}

// The figures written on the bars and the bars' height: the figures at 0.62
// of a 13s bar in the figure face, raised to the size the digits the
// language writes numbers in read at alone, grown with the layout
// (ui/legible.h), and the bar as tall as their ink needs
// inside its frame with half a pixel of air above and below (their ink's
// box is whole pixels already). A bar that kept its height would cut
// figures raised past 0.62 of it with its frame.
struct BarFigures {
    double size = 0;    // their font size (the style's; drawing keeps it)
    double barH = 0;    // a bar's height
    std::string widest;  // the widest of the language's digits at that size
};

// A measurement of figures kept while the language, the layout's scale and
// the text pixel ratio stay: one per type T, made anew by make(ctx, s).
template <typename T, typename Make>
T keptFigures(Ctx& ctx, Make make) {
    struct Kept {
        std::string language;
        double s = 0, ratio = 0;
        T figures;
    };
    static Kept kept;
    const double s = ctx.uiScale, ratio = textPixelRatio();
    if (kept.language != i18n::currentLanguage() || kept.s != s || kept.ratio != ratio)
        kept = {i18n::currentLanguage(), s, ratio, make(ctx, s)};
    return kept.figures;
}

BarFigures barFigures(Ctx& ctx) {
    return keptFigures<BarFigures>(ctx, [](Ctx& c, double s) {
        BarFigures f;
        // Every glyph a figure is written with: the digits, the group mark, the slash.
        const std::string sample = num(1234567890) + "/";
        f.size = figureSize(sample, kFigureShare * kBarH, s);
        const Rect ink = inkBox(c.cr, sample, barFigureStyle(f.size));
        f.barH = std::max(kBarH * s, ink.h + 2 * (barFrame(s) + 0.5 / textPixelRatio()));
        double widest = -1;
        for (int d = 0; d <= 9; ++d) {
            const std::string digit = num(d);
            const double w = measured(c.cr, digit, barFigureStyle(f.size)).w;
            if (w > widest) {
                widest = w;
                f.widest = digit;
            }
        }
        return f;
    });
}

// The number written as the language writes it, every digit the widest:
// as wide as any number of as many digits can be (the digits of a face are
// not all equally wide).
std::string widestLike(double value, const std::string& widest) {
    const std::string n = num(value);
    std::string out;
    for (const char* p = n.c_str(); *p; p = g_utf8_next_char(p)) {
        if (g_unichar_isdigit(g_utf8_get_char(p))) out += widest;
        else out.append(p, static_cast<std::size_t>(g_utf8_next_char(p) - p));
    }
    return out;
}

// A unit's figures, "value/max", or its value alone where the bars have
// no room for the whole figures.
std::string barFigure(double value, double max, bool valueOnly) {
    return valueOnly ? num(std::ceil(value)) : num(std::ceil(value)) + "/" + num(max);
}

// The bars' height: one bar, or the mana bar below the hit-point bar.
double barsHeight(const BarFigures& f, bool mana, double s) { return mana ? 2 * f.barH + kBarGap * s : f.barH; }

// How wide the bars are and what their figures show: as wide as the card
// allows (at most 1.6 of the sprite's width) or as their widest figures need
// (a value has no more digits than its maximum), up to the room the unit has
// in its row; where even that is too narrow, the values alone.
struct BarsFit {
    double w = 0;
    bool valueOnly = false;
};

BarsFit fitBars(Ctx& ctx, const rpg::Combatant& c, double preferred, double room) {
    const double s = ctx.uiScale;
    const BarFigures f = barFigures(ctx);
    const TextStyle st = barFigureStyle(f.size);
    const double pad = 2 * (barFrame(s) + s);
    auto widestFigure = [&](double max, bool valueOnly) {
        const std::string value = widestLike(max, f.widest);
        return measured(ctx.cr, valueOnly ? value : value + "/" + num(max), st).w;
    };
    auto need = [&](bool valueOnly) {
        double w = widestFigure(c.stats.maxHp, valueOnly);
        if (c.stats.maxMp > 0) w = std::max(w, widestFigure(c.stats.maxMp, valueOnly));
        return w + pad;
    };
    const double whole = need(false);
    if (whole <= std::max(preferred, room)) return {std::max(preferred, whole), false};
    return {std::min(std::max(preferred, need(true)), std::max(preferred, room)), true};
}

// The rounds written on the chips: at the size their digits read at alone
// (ui/legible.h), whatever the chips shrink to, in the figure face; their
// ink's height and the widest digit's width, which the chips grow to hold.
struct ChipFigures {
    double size = 0;
    double inkH = 0;
    double digitW = 0;
};

ChipFigures chipFigures(Ctx& ctx) {
    return keptFigures<ChipFigures>(ctx, [](Ctx& c, double s) {
        ChipFigures f;
        const std::string digits = i18n::localDigits("0123456789");
        f.size = figureSize(digits, kChipFigure, s);
        f.inkH = inkBox(c.cr, digits, chipFigureStyle(f.size)).h;
        for (int d = 0; d <= 9; ++d)
            f.digitW = std::max(f.digitW, measured(c.cr, num(d), chipFigureStyle(f.size)).w);
        return f;
    });
}

// Digits of the longest rounds among the first n statuses (0: none shows rounds).
int roundsDigits(const std::vector<rpg::StatusInstance>& statuses, int n) {
    int most = 0;
    for (int i = 0; i < n && i < static_cast<int>(statuses.size()); ++i) {
        const int rounds = statuses[static_cast<std::size_t>(i)].rounds;
        if (rounds > 0) most = std::max(most, static_cast<int>(std::to_string(rounds).size()));
    }
    return most;
}

struct ChipFit {
    int count = 0, perLine = 1, lines = 1;
    double k = 1;       // the icons' shrink
    double w = 0, h = 0;  // one chip
};

// A chip at shrink k: its icon at the left, and right of it the rounds
// (`digits` of them, 0 for none) with a pixel and a half of air around
// their ink; never smaller than the chip of kChipW × kChipH at that shrink.
ChipFit chipAt(const ChipFigures& f, int digits, double k, double s) {
    const double u = k * s;
    const double tab = kChipTab * kChipH * u;
    const double air = 1.5 / textPixelRatio();
    ChipFit fit;
    fit.k = k;
    fit.w = std::max(kChipW * u, digits > 0 ? tab + kChipTabAir * u + digits * f.digitW + kChipPad * u : 0.0);
    fit.h = std::max(kChipH * u, digits > 0 ? f.inkH + 2 * (air + 1) : 0.0);
    return fit;
}

// The chips in one line where they fit the card at three quarters of their
// size or more, else in one line as wide as the unit's room, else (where
// `maxLines` allows) in two lines down to 0.55 of it (in the card, else in
// the room), else as many as fit the room that way. Their rounds keep their size: a chip shrinks only
// to what its icon and rounds still hold.
ChipFit fitChips(Ctx& ctx, const std::vector<rpg::StatusInstance>& statuses, double card, double room, int maxLines) {
    const double s = ctx.uiScale;
    const int n = std::min(static_cast<int>(statuses.size()), kMaxChips);
    const ChipFigures f = chipFigures(ctx);
    // Room for a line of chips with rounds is kept where none shows.
    if (n <= 0) {
        ChipFit none = chipAt(f, 1, 1, s);
        none.count = 0;
        return none;
    }
    const int digits = roundsDigits(statuses, n);
    auto lineW = [&](const ChipFit& c, int per) { return per * c.w + (per - 1) * kChipGap * c.k * s; };
    for (int lines = 1; lines <= maxLines; ++lines) {
        const int per = (n + lines - 1) / lines;
        const double least = lines == 1 ? 0.75 : 0.55;
        for (const double width : {card, std::max(card, room)}) {
            // The largest shrink, in twentieths, whose line fits.
            for (double k = 1; k >= least - 1e-9; k -= 0.05) {
                ChipFit c = chipAt(f, digits, k, s);
                if (lineW(c, per) > width) continue;
                c.count = n;
                c.perLine = per;
                c.lines = lines;
                return c;
            }
        }
    }
    const double width = std::max(card, room);
    ChipFit c = chipAt(f, digits, 0.55, s);
    const int per = std::max(1, static_cast<int>(std::floor((width + kChipGap * c.k * s) / (c.w + kChipGap * c.k * s))));
    c.count = std::min(n, maxLines * per);
    c.perLine = per;
    c.lines = (c.count + per - 1) / per;
    return c;
}

Label placed(Ctx& ctx, std::string text, double x, double y, double size, bool level) {
    const TextStyle st{.size = size, .bold = level};
    const TextSize m = measured(ctx.cr, text, st);
    const Rect ink = inkBox(ctx.cr, text, st);
    return {std::move(text), x, y, m.w, m.h, size, level, ink};
}

// In device pixels: the least air between the letters of a name's lines.
constexpr double kLineAirPx = 1.5;

// Moves a line of a name down until its letters keep clear of those of the
// line above: marks stacked over a letter ("ồ", "ấ") reach above their
// line's box, into the descenders of the line before.
void keepBelow(Label* l, const Label& above) {
    if (l->ink.h <= 0 || above.ink.h <= 0) return;
    const double air = kLineAirPx / textPixelRatio();
    l->y = std::max(l->y, above.y + above.ink.y + above.ink.h + air - l->ink.y);
}

constexpr std::string_view kSoftHyphen = "\u00AD";

bool hasBlank(const std::string& text) { return text.find(' ') != std::string::npos; }

// Where a name may go on to another line: at a blank, and at the soft hyphen
// that joins a compound's stem to its name ("Frost" and "wolf").
bool hasBreak(const std::string& text) { return hasBlank(text) || text.find(kSoftHyphen) != std::string::npos; }

// A piece of a name and what joins it to the piece before on one line.
struct Piece {
    std::string text;
    std::string glue;
};

std::vector<Piece> words(const std::string& text) {
    std::vector<Piece> out;
    std::string glue;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t blank = std::min(text.find(' ', at), text.size());
        const std::size_t hyphen = std::min(text.find(kSoftHyphen, at), text.size());
        const std::size_t end = std::min(blank, hyphen);
        if (end > at) out.push_back({text.substr(at, end - at), out.empty() ? std::string() : glue});
        glue = end == hyphen && end < text.size() ? std::string(kSoftHyphen) : " ";
        at = end + (end == hyphen ? kSoftHyphen.size() : 1);
    }
    return out;
}

// Syllables of the alphabets that write vowels (Latin, Greek, Cyrillic):
// the vowels, accents set aside.
bool isVowel(gunichar ch) {
    if (ch == 0) return false;
    gunichar parts[4];
    const gunichar lower = g_unichar_tolower(ch);
    if (lower == U'й') return false;
    const gsize n = g_unichar_fully_decompose(lower, FALSE, parts, 4);
    static constexpr std::u32string_view kVowels = U"aeiouyæøœаеёиоуыэюяіїєαεηιουω";
    return kVowels.find(n > 0 ? parts[0] : lower) != std::u32string_view::npos;
}

bool isConsonant(gunichar ch) {
    const GUnicodeScript script = g_unichar_get_script(ch);
    const bool alphabet = script == G_UNICODE_SCRIPT_LATIN || script == G_UNICODE_SCRIPT_CYRILLIC ||
                          script == G_UNICODE_SCRIPT_GREEK;
    const gunichar lower = g_unichar_tolower(ch);
    return alphabet && g_unichar_isalpha(ch) && !isVowel(ch) && lower != U'ь' && lower != U'ъ';
}

// Whether the letters may open a syllable together: a consonant and r or l
// ("dr", "pl"), or one of the pairs and the triple that write one sound
// ("ch", "th", "sz", "sch").
bool isOnset(std::u32string_view letters) {
    if (letters.size() == 1) return true;
    for (std::u32string_view pair : {U"ch", U"ck", U"ph", U"sh", U"th", U"sz", U"cz", U"rz", U"dz", U"zs", U"cs"})
        if (letters == pair) return true;
    if (letters == U"sch") return true;
    return letters.size() == 2 && std::u32string_view(U"bcdfgkptv").find(letters[0]) != std::u32string_view::npos &&
           (letters[1] == U'r' || letters[1] == U'l');
}

// Where a word too long for any line may be parted: before the consonants
// that open a syllable (the longest run before its vowel that may), two
// letters or more from either end, as near the middle as the word allows
// ("Sala-mander", "Kristall-", "tings-drottning"); npos where no such place is.
std::size_t syllableBreak(const std::string& word) {
    std::u32string letters;
    std::vector<std::size_t> offsets;
    for (const char* p = word.c_str(); *p; p = g_utf8_next_char(p)) {
        letters.push_back(g_unichar_tolower(g_utf8_get_char(p)));
        offsets.push_back(static_cast<std::size_t>(p - word.c_str()));
    }
    const std::size_t n = letters.size();
    std::size_t best = std::string::npos, bestWider = n;
    // A word that has its own hyphen ("Labah-labah") parts after it first.
    for (std::size_t at = 2; at + 2 <= n; ++at) {
        if (letters[at - 1] != U'-') continue;
        const std::size_t wider = std::max(at, n - at);
        if (wider < bestWider) {
            best = offsets[at];
            bestWider = wider;
        }
    }
    if (best != std::string::npos) return best;
    for (std::size_t v = 1; v < n; ++v) {
        if (!isVowel(letters[v]) || !isConsonant(letters[v - 1])) continue;
        std::size_t first = v - 1;  // the run of consonants before the vowel
        while (first > 0 && isConsonant(letters[first - 1])) --first;
        if (first == 0) continue;  // the word's own first letters
        std::size_t at = first;
        while (at + 1 < v && !isOnset(std::u32string_view(letters).substr(at, v - at))) ++at;
        if (at < 2 || at + 2 > n) continue;
        const std::size_t wider = std::max(at, n - at);
        if (wider < bestWider) {
            best = offsets[at];
            bestWider = wider;
        }
    }
    return best;
}

// The piece as it may stand on lines `width` wide: whole where it fits (with
// the hyphen a break after it would add), else parted at syllables, each
// part joined to the one before by a soft hyphen.
void appendSyllables(cairo_t* cr, const Piece& piece, bool hyphenAfter, double size, double width,
                     std::vector<Piece>* out, int depth = 0) {
    const bool addsHyphen = hyphenAfter && !piece.text.ends_with("-");
    const double w = measured(cr, addsHyphen ? piece.text + "-" : piece.text, TextStyle{.size = size}).w;
    const std::size_t cut = depth < 3 && w > width ? syllableBreak(piece.text) : std::string::npos;
    if (cut == std::string::npos) {
        out->push_back(piece);
        return;
    }
    appendSyllables(cr, {piece.text.substr(0, cut), piece.glue}, true, size, width, out, depth + 1);
    appendSyllables(cr, {piece.text.substr(cut), std::string(kSoftHyphen)}, hyphenAfter, size, width, out, depth + 1);
}

// A name of a language written without spaces in pieces: where its prefix
// meets the name ("หมาป่า" + "น้ำแข็ง", "冰霜" + "野狼"), where its script
// changes ("氷結" + "オオカミ"), and a piece wider than the box where its
// lines would break in it.
std::vector<Piece> phrasePieces(cairo_t* cr, const std::string& name, double size, double width) {
    std::vector<std::string> runs;
    GUnicodeScript last = G_UNICODE_SCRIPT_INVALID_CODE;
    bool join = false;
    for (const char* p = name.c_str(); *p; p = g_utf8_next_char(p)) {
        const gunichar ch = g_utf8_get_char(p);
        if (ch == 0x200B) {  // where a prefix meets the name
            join = true;
            continue;
        }
        GUnicodeScript script = g_unichar_get_script(ch);
        if (script == G_UNICODE_SCRIPT_COMMON || script == G_UNICODE_SCRIPT_INHERITED) script = last;  // "ー", marks
        if (runs.empty() || join || script != last) runs.emplace_back();
        runs.back().append(p, static_cast<std::size_t>(g_utf8_next_char(p) - p));
        last = script;
        join = false;
    }
    std::vector<Piece> out;
    for (const std::string& run : runs) {
        if (measured(cr, run, TextStyle{.size = size}).w <= width) {
            out.push_back({run, ""});
            continue;
        }
        const std::vector<int> starts = lineStarts(cr, run, TextStyle{.size = size, .wrapWidth = width});
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const std::size_t from = static_cast<std::size_t>(starts[i]);
            const std::size_t to = i + 1 < starts.size() ? static_cast<std::size_t>(starts[i + 1]) : run.size();
            if (to > from) out.push_back({run.substr(from, to - from), ""});
        }
    }
    return out;
}

int letters(const std::string& text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char ch) { return (ch & 0xC0) != 0x80; }));
}

// The name and level from y down, centred on x within width: side by side
// on one line (shrunk, then cut), or, where stacking is allowed and the pair
// is too wide, the name on as few lines as fit (one when it fits alone,
// else its words packed line by line, or in a language written without
// spaces its phrases) with the level below (its number alone where the
// label does not fit). A name the level would leave fewer than three
// letters of on one line goes above the level anyway.
std::vector<Label> nameLabels(Ctx& ctx, const rpg::Combatant& c, double x, double y, double width, bool stack) {
    const double base = std::round(10 * ctx.uiScale);
    const std::string name = combatantName(c);
    const std::string level = c.level >= 1 ? "  " + levelLabel(c.level) : std::string();
    const double nameW = measured(ctx.cr, name, TextStyle{.size = base}).w;
    const double levelW =
        level.empty() ? 0 : measured(ctx.cr, level, TextStyle{.size = base, .bold = true}).w;
    const bool unspaced = !hasBlank(name) && *i18n::wordGap() == '\0';
    std::vector<Label> out;
    auto stacked = [&](const std::vector<Piece>& pieces) {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Piece& piece = pieces[i];
            // Room is kept for the hyphen should the line end before the next piece.
            const bool hyphenAfter = i + 1 < pieces.size() && pieces[i + 1].glue == kSoftHyphen;
            const std::string joined = lines.empty() ? piece.text : lines.back() + piece.glue + piece.text;
            const bool addsHyphen = hyphenAfter && !joined.ends_with("-");
            if (!lines.empty() &&
                measured(ctx.cr, addsHyphen ? joined + "-" : joined, TextStyle{.size = base}).w <= width) {
                lines.back() = joined;
                continue;
            }
            // A word parted at a join or a syllable shows the hyphen its soft one stands for.
            // A line that already ends in the word's own hyphen takes no second one.
            if (!lines.empty() && piece.glue == kSoftHyphen && !lines.back().ends_with("-")) lines.back() += "-";
            lines.push_back(piece.text);
        }
        double at = y;
        for (const std::string& line : lines) {
            const double w = measured(ctx.cr, line, TextStyle{.size = base}).w;
            const double size = w > width ? base * std::max(width / w, kNameMinFit) : base;
            const std::string cut = elided(ctx.cr, line, TextStyle{.size = size}, width);
            Label l = placed(ctx, cut, x, at, size, false);
            l.x = x - l.w / 2;
            if (!out.empty()) keepBelow(&l, out.back());
            at = l.y + l.h;
            out.push_back(std::move(l));
        }
        // The level alone when its label would not leave the air between
        // its neighbours' that pairs each number with its own unit.
        std::string below = level.substr(2);
        if (measured(ctx.cr, below, TextStyle{.size = base, .bold = true}).w > width - kLevelAir * base)
            below = num(c.level);
        Label l = placed(ctx, below, x, at, base, true);
        l.x = x - l.w / 2;
        if (!out.empty()) keepBelow(&l, out.back());
        out.push_back(std::move(l));
        return out;
    };
    if (stack && nameW + levelW > width && !level.empty() && (nameW <= width || hasBreak(name) || unspaced)) {
        if (nameW <= width) return stacked({{name, ""}});
        if (unspaced) return stacked(phrasePieces(ctx.cr, name, base, width));
        const std::vector<Piece> parts = words(name);
        std::vector<Piece> pieces;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const bool hyphenAfter = i + 1 < parts.size() && parts[i + 1].glue == kSoftHyphen;
            appendSyllables(ctx.cr, parts[i], hyphenAfter, base, width, &pieces);
        }
        return stacked(pieces);
    }
    const double pair = nameW + levelW;
    const double size = pair > width && pair > 0 ? base * std::max(width / pair, kNameMinFit) : base;
    Label lv = level.empty() ? Label{} : placed(ctx, level, x, y, size, true);
    const std::string cut =
        elided(ctx.cr, name, TextStyle{.size = size}, std::max(width - lv.w, 0.0));
    const int shown = letters(cut) - (cut == name ? 0 : 1);  // the ellipsis is no letter of the name
    if (!level.empty() && shown < std::min(3, letters(name))) return stacked({{name, ""}});
    Label nm = placed(ctx, cut, x, y, size, false);
    nm.x = x - (nm.w + lv.w) / 2;
    lv.x = nm.x + nm.w;
    if (i18n::currentIsRtl() && !level.empty()) {
        // Read from the right: the name, then the level, whose leading
        // spaces stand at its right end in a right-to-left line.
        lv.x = x - (nm.w + lv.w) / 2;
        nm.x = lv.x + lv.w;
    }
    out.push_back(std::move(nm));
    if (!level.empty()) out.push_back(std::move(lv));
    return out;
}

// How wide the unit's name may be: its card, or as far as half the way to
// the nearest unit of its row on either side (the whole floor for a unit
// alone in its row), so that neighbours' names never meet.
double nameRoom(const Scene& sc, const Slot& slot, double cardW, double s) {
    double nearest = sc.floor.w > 0 ? sc.floor.w : 1e9;
    for (const Slot& o : sc.slots)
        if (&o != &slot && o.row == slot.row) nearest = std::min(nearest, std::abs(o.x - slot.x));
    return std::max(cardW, nearest - 2 * kNamePad * s);
}

// Every part of the unit at its slot, from its line and scale.
UnitParts placeParts(Scene& sc, Ctx& ctx, const Slot& slot, const rpg::Combatant& c, bool stack, int chipLines) {
    const double s = ctx.uiScale;
    const SpriteSize size = spriteSize(c.sprite, s, slot.scale);
    const double top = unitTop(slot, s);
    const double cardW = slot.size > 0 ? slot.size : std::max(1.35 * size.w, 54 * s);
    UnitParts p;
    p.sprite = {slot.x - size.w / 2, top, size.w, size.h};
    const double room = nameRoom(sc, slot, cardW, s);
    const ChipFit chips = fitChips(ctx, c.statuses, cardW, room, chipLines);
    p.chipCount = chips.count;
    p.chipsPerLine = chips.perLine;
    p.chipScale = chips.k;
    p.chipW = chips.w;
    p.chipH = chips.h;
    const double gap = kChipGap * chips.k * s;
    const int per = std::min(chips.perLine, std::max(chips.count, 1));
    const double chipsW = chips.count > 0 ? per * chips.w + (per - 1) * gap : 0;
    const double chipsH = chips.lines * chips.h + (chips.lines - 1) * gap;
    p.chips = {slot.x - chipsW / 2, top - chipsH, chipsW, chipsH};
    p.marker = {slot.x - 6 * s, p.chips.y - 17 * s, 12 * s, 16 * s};
    p.labels = nameLabels(ctx, c, slot.x, top + size.h + 2 * s, room, stack);
    // The labels' boxes, and the marks and descenders their letters reach
    // above and below them.
    for (const Label& l : p.labels) {
        p.name = unite(p.name, {l.x, l.y, l.w, l.h});
        if (l.ink.h > 0) p.name = unite(p.name, {l.x, l.y + l.ink.y, l.w, l.ink.h});
    }
    const double barTop = (p.labels.empty() ? top + size.h : bottomOf(p.name)) + 3 * s;
    const BarsFit bars = fitBars(ctx, c, std::min(cardW, 1.6 * size.w), room);
    p.bars = {slot.x - bars.w / 2, barTop, bars.w, barsHeight(barFigures(ctx), c.stats.maxMp > 0, s)};
    p.barValuesOnly = bars.valueOnly;
    const double cardTop = p.chips.y - 4 * s;
    // Round a name or bars wider than the card too.
    const double frameW =
        std::max({cardW, p.name.w + 2 * kNamePad * s, bars.w + 2 * kNamePad * s, p.chips.w + 2 * kNamePad * s});
    p.card = {slot.x - frameW / 2, cardTop, frameW, bottomOf(p.bars) + 3 * s - cardTop};
    p.hit = unite(unite(p.card, p.marker), p.sprite);
    return p;
}

void shiftParts(UnitParts* p, double dy) {
    for (Rect* r : {&p->marker, &p->chips, &p->sprite, &p->name, &p->bars, &p->card, &p->hit}) r->y += dy;
    for (Label& l : p->labels) l.y += dy;
}

// One attempt at the rows: every unit at f times its row's scale (and no
// wider than its card), names stacked or not, chips in up to `chipLines`
// lines; rows pushed down where one
// reaches into the next, then up from the panel. False when the top row
// then rises into the turn line.
bool arrangeRows(Scene& sc, Ctx& ctx, const std::vector<Slot>& preferred, double f, bool stack, int chipLines) {
    const double s = ctx.uiScale;
    constexpr int kRows = 3;
    double line[kRows] = {}, above[kRows] = {}, below[kRows] = {};
    bool used[kRows] = {};
    double narrow[kRows] = {1, 1, 1};  // so the widest sprite of the row fits its card
    for (const Slot& slot : preferred) {
        const rpg::Combatant* c = rpg::combatant(sc.state, slot.id);
        const double w = spriteSize(c ? c->sprite : std::string("slime"), s, slot.scale).w;
        if (slot.size > 0 && w > slot.size) narrow[slot.row] = std::min(narrow[slot.row], slot.size / w);
    }
    sc.slots = preferred;
    for (Slot& slot : sc.slots) {
        const int r = std::clamp(slot.row, 0, kRows - 1);
        slot.scale *= f * narrow[r];
        const rpg::Combatant* c = rpg::combatant(sc.state, slot.id);
        if (!c) continue;
        slot.parts = placeParts(sc, ctx, slot, *c, stack, chipLines);
        const double up = slot.y - slot.parts.hit.y, down = bottomOf(slot.parts.hit) - slot.y;
        above[r] = used[r] ? std::max(above[r], up) : up;
        below[r] = used[r] ? std::max(below[r], down) : down;
        line[r] = slot.y;
        used[r] = true;
    }
    std::vector<int> rows;
    for (int r = 0; r < kRows; ++r)
        if (used[r]) rows.push_back(r);
    if (rows.empty()) return true;
    const double gap = kRowGap * s;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const int a = rows[i - 1], b = rows[i];
        line[b] = std::max(line[b], line[a] + below[a] + gap + above[b]);
    }
    const double floorLimit = ctx.height - kPanelH * s - 2 * s;
    const int last = rows.back();
    if (line[last] + below[last] > floorLimit) line[last] = floorLimit - below[last];
    for (std::size_t i = rows.size() - 1; i > 0; --i) {
        const int a = rows[i - 1], b = rows[i];
        line[a] = std::min(line[a], line[b] - above[b] - gap - below[a]);
    }
    for (Slot& slot : sc.slots) {
        const int r = std::clamp(slot.row, 0, kRows - 1);
        const double dy = line[r] - slot.y;
        slot.y = line[r];
        shiftParts(&slot.parts, dy);
    }
    // Below the round header, the turn line and the banner.
    return line[rows.front()] - above[rows.front()] >= kUnitsTop * s;
}

// --- Sprite ---

struct Shadow {
    double rx, ry;
};

void paintShadow(cairo_t* cr, void* user) {
    const Shadow& sh = *static_cast<const Shadow*>(user);
    cairo_translate(cr, sh.rx, sh.ry);
    cairo_scale(cr, 1, sh.ry / sh.rx);
    fillCircle(cr, 0, 0, sh.rx, theme::kShadowBlack, 1.0);
}

// The shadow and the status rings beneath the overlay, painted once: beneath
// the sprite that stands on them, as the ground is.
void drawGround(Ctx& ctx, const Slot& slot, const rpg::Combatant& c, const Rect& sprite) {
    const double s = ctx.uiScale;
    const double feet = bottomOf(sprite);
    const Shadow sh{0.28 * sprite.w * slot.scale, 0.32 * 0.28 * sprite.w * slot.scale};
    if (sh.rx > 0) {
        char key[64];
        std::snprintf(key, sizeof key, "unitshadow|%.3f", sh.rx);
        beneath::still(ctx, key, {slot.x - sh.rx, feet - 2 * s - sh.ry, 2 * sh.rx, 2 * sh.ry}, paintShadow,
                       const_cast<Shadow*>(&sh), 0.3);
    }
    if (!c.statuses.empty()) drawStatusAura(ctx, c.statuses, slot.x, feet - 2 * s, sprite.w, AuraPart::Rings);
}

// The soul rising from a falling unit; p is the fall's progress.
void drawSoul(Ctx& ctx, double x, const Rect& sprite, double p) {
    const double s = ctx.uiScale;
    const double a = std::max(0.0, p < 0.18 ? 0.85 * p / 0.18 : 0.85 * (1 - (p - 0.18) / 0.82));
    const double cy = sprite.y + 0.3 * sprite.h - 52 * s * p;
    const double r = (1 - 0.45 * p) * 6 * s;
    fillCircle(ctx.cr, x, cy, r, theme::kSoulFill, a);
    strokeCircle(ctx.cr, x, cy, r, 2 * s, theme::kSoulEdge, a);
}

// How far a dead unit has fallen; a living one is not dying (so it can die again).
double fallOf(UnitAnim& anim, const rpg::Combatant& c, double now) {
    if (c.hp > 0) {
        anim.fade = -100;
        return 0;
    }
    if (anim.fade < -50) anim.fade = now;
    return deathProgress(anim.fade, now);
}

void drawBody(Scene& sc, Ctx& ctx, const Slot& slot, const rpg::Combatant& c) {
    const double s = ctx.uiScale;
    const Rect& sprite = slot.parts.sprite;
    UnitAnim& anim = sc.anims[c.id];
    const bool alive = c.hp > 0;
    const double p = fallOf(anim, c, ctx.now);
    const Pose pose = unitPose(anim, ctx.now, s);
    const int frame = static_cast<int>(2 * ctx.now + slot.x) % 2;
    const bool mirror = c.side == rpg::Side::Enemies;
    const pixel::Recolor recolor = recolorOf(c.colours[0], c.colours[1], c.colours[2], c.colours[3]);
    const pixel::Recolor* rc = c.recolour ? &recolor : nullptr;
    const double feet = bottomOf(sprite);
    if (alive) drawGround(ctx, slot, c, sprite);
    if (pose.afterImage > 0) {
        drawSpritePivot(c.sprite, slot.x, feet, sprite.w, sprite.h, 0, mirror, pose.afterImage, rc, frame, true);
    }
    const double w = (1 + 0.55 * (1 - pose.body)) * sprite.w;
    const double h = pose.body * sprite.h;
    const double x = slot.x + pose.dx + pose.shake;
    const double y = feet + pose.dy + 16 * s * p;
    const double angle = alive ? 0 : (mirror ? -78 : 78) * p;
    const double alpha = alive ? 1 : 0.75 * (1 - p);
    if (alpha > 0.01) drawSpritePivot(c.sprite, x, y, w, h, angle, mirror, alpha, rc, frame, false);
    if (pose.flash > 0.01) drawSpritePivot(c.sprite, x, y, w, h, angle, mirror, pose.flash, rc, frame, true);
    // The motes rise over the sprite.
    if (alive && !c.statuses.empty())
        drawStatusAura(ctx, c.statuses, slot.x, feet - 2 * s, sprite.w, AuraPart::Motes);
    if (p > 0.01) drawSoul(ctx, slot.x, sprite, p);
}

// --- Card ---

void drawHighlight(Scene& sc, Ctx& ctx, const rpg::Combatant& c, const Rect& card) {
    const double s = ctx.uiScale;
    cairo_t* cr = ctx.cr;
    const bool running = sc.state.outcome == rpg::OutcomeRunning;
    const rpg::Combatant* actor = rpg::currentActor(sc.state);
    if (targetable(sc, c)) {
        fillRoundedRect(cr, card, 4 * s, theme::kDangerRed, 0.22);
        strokeRoundedRect(cr, card, 4 * s, 2 * s, theme::kDangerRed);
    } else if (running && actor && actor->id == c.id) {
        fillRoundedRect(cr, card, 4 * s, theme::kGold, 0.18);
        strokeRoundedRect(cr, card, 4 * s, 2 * s, theme::kLightGold);
    } else if (running && actor && actor->side == rpg::Side::Heroes && !sc.pending.armed &&
               c.id == preferredEnemy(sc)) {
        const double dash[] = {6 * s, 5 * s};
        SavedState keep(cr);
        cairo_set_dash(cr, dash, 2, 0);
        strokeRoundedRect(cr, card, 4 * s, 2 * s, theme::kDangerRed, 0.9);
    }
}

// --- Pictures of a unit: chips, name, bars ---
//
// Each is painted from its picture's key alone, with the picture's corner at
// the origin, and kept in the scene's pictures while it looks the same.

void paintPicture(cairo_t* cr, const ChipsPicture& pic) {
    const double k = pic.k;
    const double cw = pic.chipW, ch = pic.chipH, gap = kChipGap * k;
    const TextStyle rounds = chipFigureStyle(pic.figure);
    const int count = static_cast<int>(pic.chips.size());
    for (int i = 0; i < count; ++i) {
        const ChipsPicture::Chip& st = pic.chips[static_cast<std::size_t>(i)];
        if (static_cast<int>(st.kind) >= rpg::kStatusCount) continue;
        const int line = i / pic.perLine, col = i % pic.perLine;
        const int inLine = std::min(pic.perLine, count - line * pic.perLine);
        const double cx = pic.w / 2 - (inLine * cw + (inLine - 1) * gap) / 2 + col * (cw + gap);
        const double y = line * (ch + gap);
        const rpg::StatusDef& d = rpg::statusDesc(st.kind);
        const Rect chip{cx, y, cw, ch};
        const double tab = kChipTab * kChipH * k;
        fillRoundedRect(cr, chip, 3 * k, d.colour);
        {
            SavedState keep(cr);
            roundedRectPath(cr, chip, 3 * k);
            cairo_clip(cr);
            fillRect(cr, {cx, y, tab, ch}, theme::kChipInk);
        }
        strokeRoundedRect(cr, chip, 3 * k, 1, d.positive ? theme::kBuffChipEdge : theme::kDebuffChipEdge);
        drawStatusIcon(cr, st.kind, cx + tab / 2, y + ch / 2, kChipIcon * kChipH * k, d.colour);
        if (st.rounds > 0) {
            // Centred by their ink: a script's digits sit high or low in their line.
            const std::string n = num(st.rounds);
            const Rect ink = inkBox(cr, n, rounds);
            drawText(cr, cx + cw - kChipPad * k, y + ch / 2 - (ink.y + ink.h / 2), n, rounds);
        }
    }
}

void drawChips(Scene& sc, Ctx& ctx, const rpg::Combatant& c, const UnitParts& p) {
    if (p.chipCount <= 0) return;
    ChipsPicture pic;
    pic.k = ctx.uiScale * p.chipScale;
    pic.w = p.chips.w;
    pic.chipW = p.chipW;
    pic.chipH = p.chipH;
    pic.figure = chipFigures(ctx).size;
    pic.perLine = p.chipsPerLine;
    for (int i = 0; i < p.chipCount; ++i) {
        const rpg::StatusInstance& st = c.statuses[static_cast<std::size_t>(i)];
        pic.chips.push_back({st.kind, st.rounds});
    }
    pic.language = i18n::currentLanguage();
    sc.pictures.draw(ctx.cr, std::move(pic), p.chips);
}

void drawMarks(Ctx& ctx, const Scene& sc, const rpg::Combatant& c, const Slot& slot) {
    const double s = ctx.uiScale;
    const double x = slot.x;
    const Rect& sprite = slot.parts.sprite;
    const bool stunned = std::any_of(c.statuses.begin(), c.statuses.end(),
                                     [](const rpg::StatusInstance& st) { return st.kind == rpg::StatusKind::Stun; });
    if (c.hp <= 0) {
        const double cy = sprite.y + 0.3 * sprite.h;
        drawLine(ctx.cr, x - 9 * s, cy - 9 * s, x + 9 * s, cy + 9 * s, 3 * s, theme::kDangerRed);
        drawLine(ctx.cr, x + 9 * s, cy - 9 * s, x - 9 * s, cy + 9 * s, 3 * s, theme::kDangerRed);
        return;
    }
    if (stunned) {
        const double base = 2 * kPi * (ctx.now / 1.1 - std::floor(ctx.now / 1.1));
        for (int i = 0; i < 3; ++i) {
            const double a = base + i * 2 * kPi / 3;
            drawStatusIcon(ctx.cr, rpg::StatusKind::Stun, x + 0.34 * sprite.w * std::cos(a),
                           sprite.y - 6 * s + 5 * s * std::sin(a), 10 * s, theme::kSparkYellow);
        }
    }
    const rpg::Combatant* actor = rpg::currentActor(sc.state);
    if (actor && actor->id == c.id && sc.state.outcome == rpg::OutcomeRunning) {
        const Rect& m = slot.parts.marker;
        drawTriangleIcon(ctx.cr, x, m.y + m.h / 2 + 2 * s * std::sin(4 * ctx.now), 12 * s, 2, theme::kLightGold);
    }
}

// --- Name, level and bars ---

void paintPicture(cairo_t* cr, const NamePicture& pic) {
    for (const NamePicture::Line& l : pic.lines) {
        const TextStyle st{.size = l.size, .bold = l.level, .color = l.level ? theme::kLightGold : theme::kCreamText};
        drawShadowedText(cr, l.x, l.y, l.text, st, {.dx = pic.s, .dy = pic.s, .alpha = 0.8});
    }
}

// The name and level with their shadows: one picture in place of four
// texts a unit.
void drawName(Scene& sc, Ctx& ctx, const UnitParts& p) {
    if (p.labels.empty()) return;
    const double s = ctx.uiScale;
    // Room for ink beyond the labels' boxes and for the shadow's offset.
    constexpr double kInk = 2;
    const Rect area{p.name.x - kInk, p.name.y - kInk, p.name.w + 2 * kInk + s, p.name.h + 2 * kInk + s};
    NamePicture pic;
    pic.s = s;
    for (const Label& l : p.labels) pic.lines.push_back({l.text, l.x - area.x, l.y - area.y, l.size, l.level});
    pic.language = i18n::currentLanguage();
    sc.pictures.draw(ctx.cr, std::move(pic), area);
}

// The figures on a bar, their ink in its middle (a figure without the
// slash and the group mark, of the digits' face alone, stands on another
// line than one with them), never shrunk: the bar is as wide as they can
// come out. Masked, as a bar on the move is painted every frame.
void barNumbers(cairo_t* cr, const BarsPicture& b, const Rect& r, const std::string& text) {
    const TextStyle st = barFigureStyle(b.figure);
    const Rect ink = inkBox(cr, text, st);
    drawShadowedTextMasked(cr, r.x + r.w / 2, r.y + r.h / 2 - (ink.y + ink.h / 2), text, st);
}

void paintPicture(cairo_t* cr, const BarsPicture& b) {
    SavedState keep(cr);
    drawBarLook(cr, b.hp, b.hpLook, theme::kHpRed, b.s);
    barNumbers(cr, b, b.hp, b.hpText);
    if (b.mpText.empty()) return;
    drawBarLook(cr, b.mp, b.mpLook, theme::kManaBlue, b.s);
    barNumbers(cr, b, b.mp, b.mpText);
}

// Bars that neither move nor flash come from the pictures; a bar on the
// move is painted as it stands this frame.
void drawBars(Scene& sc, Ctx& ctx, const rpg::Combatant& c, const UnitParts& p) {
    const double s = ctx.uiScale;
    const BarFigures f = barFigures(ctx);
    const Rect& area = p.bars;
    BarsPicture b;
    b.s = s;
    b.figure = f.size;
    b.hp = {0, 0, area.w, f.barH};
    b.hpLook = animBarStep(ctx, hpBarKey(c.id), c.hp, c.stats.maxHp);
    b.hpText = barFigure(c.hp, c.stats.maxHp, p.barValuesOnly);
    const auto target = [](double v, double max) { return max > 0 ? std::clamp(v / max, 0.0, 1.0) : 0.0; };
    bool still = b.hpLook.atRest(target(c.hp, c.stats.maxHp));
    if (c.stats.maxMp > 0) {
        b.mp = {0, f.barH + kBarGap * s, area.w, f.barH};
        b.mpLook = animBarStep(ctx, mpBarKey(c.id), c.mp, c.stats.maxMp);
        b.mpText = barFigure(c.mp, c.stats.maxMp, p.barValuesOnly);
        still = still && b.mpLook.atRest(target(c.mp, c.stats.maxMp));
    }
    b.language = i18n::currentLanguage();
    if (still) sc.pictures.draw(ctx.cr, std::move(b), area);
    else sc.pictures.drawDirectly(ctx.cr, b, area);
}

// A dead unit takes a click only from what revives it.
bool clickable(const Scene& sc, const rpg::Combatant& c) { return c.hp > 0 || targetable(sc, c); }

// What is read on a unit (its chips, marks, name and bars) stands over
// every unit's body and over the effects that play on them.
void drawUnitBody(Scene& sc, Ctx& ctx, const Slot& slot, const rpg::Combatant& c) {
    drawBody(sc, ctx, slot, c);
    drawHighlight(sc, ctx, c, slot.parts.card);
}

void drawUnitLabels(Scene& sc, Ctx& ctx, const Slot& slot, const rpg::Combatant& c) {
    drawChips(sc, ctx, c, slot.parts);
    drawMarks(ctx, sc, c, slot);
    drawName(sc, ctx, slot.parts);
    drawBars(sc, ctx, c, slot.parts);
}

} // namespace

void paintUnitPicture(cairo_t* cr, const UnitPicture& picture) {
    std::visit([cr](const auto& p) { paintPicture(cr, p); }, picture);
}

TextSize measured(cairo_t* cr, std::string_view text, const TextStyle& st) {
    TextSize size;
    measureText(cr, text, st, &size.w, &size.h);
    return size;
}

std::string elided(cairo_t* cr, std::string_view text, const TextStyle& st, double maxW) {
    auto widthOf = [&](std::string_view t) { return measured(cr, t, st).w; };
    if (widthOf(text) <= maxW) return std::string(text);
    // Cut points: the starts of UTF-8 characters after the first.
    std::vector<std::size_t> cuts;
    for (std::size_t i = 1; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) cuts.push_back(i);
    auto candidate = [&](std::size_t n) {
        std::string_view head = text.substr(0, n);
        while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
        return std::string(head) + "\xE2\x80\xA6";
    };
    // The longest head that still fits; at least one character.
    std::size_t lo = 0, hi = cuts.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        if (widthOf(candidate(cuts[mid - 1])) <= maxW) lo = mid;
        else hi = mid - 1;
    }
    return candidate(lo > 0 ? cuts[lo - 1] : (cuts.empty() ? text.size() : cuts[0]));
}

void layout(Scene& sc, Ctx& ctx) {
    layoutSlots(&sc.slots, sc.state.combatants, sc.floor, ctx.uiScale);
    // Stacked names first, then smaller units, then names on one line and
    // smaller still, until the rows fit between the turn line and the panel;
    // at the last, the chips that fit one line (their rounds, at the size
    // their digits read at, make two lines of them as tall as a sprite).
    struct Try {
        double f;
        bool stack;
        int chipLines;
    };
    constexpr Try kTries[] = {{1, true, 2},    {0.9, true, 2},  {0.8, true, 2}, {0.7, true, 2}, {0.6, true, 2},  {1, false, 2},
                              {0.9, false, 2}, {0.8, false, 2}, {0.7, false, 2}, {0.6, false, 2},
                              {0.5, false, 2}, {0.4, false, 2}, {0.5, false, 1}, {0.4, false, 1}};
    const std::vector<Slot> preferred = sc.slots;
    for (const Try& t : kTries)
        if (arrangeRows(sc, ctx, preferred, t.f, t.stack, t.chipLines)) return;
}

bool posOf(const Scene& sc, Ctx& ctx, const std::string& id, double* x, double* y) {
    const Slot* slot = slotOf(sc, id);
    if (!slot) return false;
    const rpg::Combatant* c = rpg::combatant(sc.state, id);
    const double s = ctx.uiScale;
    const SpriteSize size = spriteSize(c ? c->sprite : std::string("slime"), s, slot->scale);
    *x = slot->x;
    *y = unitTop(*slot, s) + size.h / 2;
    return true;
}

void startActorAnim(Scene& sc, Ctx& ctx, const std::string& id, bool lunge, const std::string& target) {
    UnitAnim& a = sc.anims[id];
    a.start = ctx.now;
    a.aimX = a.aimY = 0;
    a.cast = !lunge;
    if (!lunge || target.empty()) return;
    const Slot* from = lastSlotOf(sc, id);
    const Slot* to = lastSlotOf(sc, target);
    if (!from || !to) return;
    a.aimX = to->x - from->x;
    a.aimY = to->y - from->y;
}

std::string unitAt(const Scene& sc, double x, double y) {
    // Later slots are drawn over earlier ones.
    for (auto it = sc.slots.rbegin(); it != sc.slots.rend(); ++it)
        if (it->parts.hit.contains(x, y) && rpg::combatant(sc.state, it->id)) return it->id;
    return {};
}

void drawCombatants(Scene& sc, Ctx& ctx) {
    for (const Slot& slot : sc.slots) {
        if (const rpg::Combatant* c = rpg::combatant(sc.state, slot.id)) drawUnitBody(sc, ctx, slot, *c);
    }
    // A shield ring or a burst over a unit would hide its chips and figures.
    profBegin("battle.fx");
    drawFx(ctx, &sc.fx);
    profEnd("battle.fx");
    for (const Slot& slot : sc.slots) {
        if (const rpg::Combatant* c = rpg::combatant(sc.state, slot.id)) drawUnitLabels(sc, ctx, slot, *c);
    }
    if (sc.state.outcome != rpg::OutcomeRunning || sc.overPanel) return;
    const std::string id = unitAt(sc, ctx.input.x, ctx.input.y);
    const rpg::Combatant* c = id.empty() ? nullptr : rpg::combatant(sc.state, id);
    if (!c || !clickable(sc, *c)) return;
    const Slot* slot = lastSlotOf(sc, id);
    if (ctx.takeClick(slot->parts.hit)) clickUnit(sc, ctx, id);
}

} // namespace ui::battle
