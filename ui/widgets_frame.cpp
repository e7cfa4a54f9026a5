// Framing widgets: footer, panels, value bars, the pill and the wavy title.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/storage.h"
#include "platform/version.h"
#include "ui/game_ui.h"
#include "ui/theme.h"
#include "ui/widget_base.h"
#include "ui/widgets.h"

namespace ui {
namespace {

using namespace theme;

constexpr const char* kMakerLine = "\u00A9 2025 Harlowen Software";

// --- Animated bars ---

constexpr double kRiseTime = 0.32;   // s
// A fall runs quicker than a rise. The trail, when one is left, waits kTrailHold before it starts
// to follow.
constexpr double kFallTime = 0.26;   // s
constexpr double kTrailHold = 0.24;  // s before the trail starts to follow
constexpr double kTrailEnd = 0.8;    // s when the trail reaches the target
constexpr double kFlashTime = 0.42;  // s
// A target that moved by less than this counts as unchanged, so float noise does not restart the
// animation.
constexpr double kSameTarget = 1e-9;

// Per-key animation state. A shown value below zero marks a key that has never been drawn.
struct BarState {
    double shown = -1;   // fraction drawn now; -1 until first seen
    double trail = -1;   // pale trail left by a fall
    double from = 0;     // fraction the running animation started at
    // A start of -100 puts the elapsed time of a fresh key far past every duration (for any clock
    // reading above about -99 s), so its first advance lands straight on the target.
    double start = -100; // frame time the running animation started
    double lastTarget = 0;
    bool rising = false;
};

// One entry per key for the life of the program; a key names one bar.
std::map<std::string, BarState>& barStates() {
    // A function-local static, built on the first call and shared by every animated bar. Entries
    // stay until forgetAnimBar or forgetAnimBars removes them.
    static std::map<std::string, BarState> states;
    return states;
}

// A quadratic ease-out that is fast at first and slows to a stop: u 0.5 gives 0.75.
double easeOut(double u) { return 1 - (1 - u) * (1 - u); }

// Only a changed target restarts the animation, from wherever the bar is drawn now. A fresh key
// (shown below zero) only sets its trail and from to the target; its start time is left alone.
void retarget(BarState& b, double target, double now) {
    if (b.shown < 0) {
        b.trail = b.from = target;
    } else if (std::fabs(target - b.lastTarget) > kSameTarget) {
        b.from = b.shown;
        // rising still holds the previous animation's direction here, because it is updated two
        // lines on.
        b.trail = b.rising ? target : std::max(target, b.shown);
        b.start = now;
        // A target equal to the current shown value counts as a fall.
        b.rising = target > b.shown;
    }
    b.lastTarget = target;
}

// A rise eases shown from from to target over kRiseTime and holds the trail at the target. Going
// from 0.2 to 0.8, at e 0.16 the ease gives 0.75, so shown is 0.65.
void advanceBar(BarState& b, double target, double e) {
    if (b.rising) {
        b.shown = e >= kRiseTime ? target : b.from + (target - b.from) * easeOut(e / kRiseTime);
        b.trail = target;
        return;
    }
    // A fall eases the same way, over kFallTime instead.
    b.shown = e >= kFallTime ? target : b.from + (target - b.from) * easeOut(e / kFallTime);
    // The trail creeps by a share of the gap each frame, so its pace follows
    // the frame rate; it always lands on the target at the end.
    if (e >= kTrailEnd) b.trail = target;
    else if (e >= kTrailHold)
        b.trail += 0.35 * (target - b.trail) * easeOut((e - kTrailHold) / (kTrailEnd - kTrailHold));
}

// On a rise the flash starts at 0.7 opacity and fades quadratically to 0 at kFlashTime: at e 0.21,
// k is 0.5 and the flash is 0.175.
BarLook lookOf(const BarState& b, double e) {
    BarLook look;
    look.shown = b.shown;
    look.trail = b.trail;
    if (b.rising && e < kFlashTime) {
        const double k = 1 - e / kFlashTime;
        look.flash = 0.7 * k * k;
    }
    return look;
}

// --- Pill ---

void fillVertical(cairo_t* cr, double y0, double y1, uint32_t top, double topAlpha, uint32_t bottom,
                  double bottomAlpha) {
    // Fills the path the caller has just set, with the top colour at y0 and the bottom colour at
    // y1. cairo_fill consumes the path, so each call needs a fresh one.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    addColorStop(g, 0, top, topAlpha);
    addColorStop(g, 1, bottom, bottomAlpha);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// --- Wavy title ---

// The text cut into UTF-8 characters by their lead bytes; a character that
// runs past the end is cut there.
std::vector<std::string> splitCharacters(const std::string& text) {
    // A lead byte from 0xF0 starts a four-byte character, from 0xE0 three bytes and from 0xC0 two.
    // Anything else, continuation bytes included, counts as one byte. 'é' as 0xC3 0xA9 stays one
    // piece, and substr stops at the end of text.
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// The coin stays put whatever the amount's width.
void drawLastingGold(Ctx& ctx, double bar) {
    const double s = ctx.uiScale;
    // The coin sits 112·s from the right edge while the amount is right-aligned 16·s from it, so a
    // longer amount grows leftward toward the coin.
    drawCoinIcon(ctx.cr, ctx.width - 112 * s, bar / 2, 15 * s, 1.0);
    drawText(ctx.cr, ctx.width - 16 * s, bar / 2 - 10 * s, num(store::meta().gold),
             TextStyle{.size = 18 * s, .bold = true, .color = kLightGold, .align = Align::Right});
}

} // namespace

// The bar is a brown fill at 0.92 with a 2·s border line along its bottom edge.
double gameHeader(Ctx& ctx, const std::string& title, bool* backClicked, bool showGold) {
    cairo_t* cr = ctx.cr;
    const double s = ctx.uiScale;
    const double bar = kHeaderHeight * s;
    bool back = false;
    {
        SavedState keep(cr);
        fillRect(cr, {0, 0, ctx.width, bar}, kHeaderBrown, 0.92);
        fillRect(cr, {0, bar - 2 * s, ctx.width, 2 * s}, kBrownBorder, 1.0);
    }
    // The back button is drawn after the bar and before the title, outside the saved blocks,
    // because backButton saves its own state. Its click is reported only at the end.
    if (backClicked) back = backButton(ctx, bar);
    {
        SavedState keep(cr);
        // The title is centred on the bar and fitted to half the window's width.
        drawTextCentered(
            cr, ctx.width / 2, bar / 2, title,
            TextStyle{
                .size = 22 * s, .bold = true, .color = kLightGold, .align = Align::Centre, .fitWidth = ctx.width / 2});
        if (showGold) drawLastingGold(ctx, bar);
    }
    if (backClicked) *backClicked = back;
    return bar;
}

// The back button is always drawn here; backClicked only decides whether its click is reported.
// Content starts at 52·s in the compact layout and at 60·s otherwise.
double screenHeader(Ctx& ctx, const std::string& title, bool* backClicked) {
    const double s = ctx.uiScale;
    const bool compact = kit::isCompact(ctx);
    const double bar = (compact ? 52 : 60) * s;
    const bool back = backButton(ctx, bar);
    if (backClicked) *backClicked = back;
    SavedState keep(ctx.cr);
    drawTextCentered(
        ctx.cr, ctx.width / 2, bar / 2, title,
        TextStyle{.size = (compact ? 20 : 24) * s, .bold = true, .color = kCreamText, .align = Align::Centre});
    return bar;
}

namespace {

std::string versionLine() {
    char version[64];
    // snprintf truncates a version line longer than 63 characters instead of overrunning the
    // buffer.
    std::snprintf(version, sizeof version, "v%s Build %d", platform::kVersion, platform::kBuild);
    return version;
}

TextStyle footerStyle(double s) { return TextStyle{.size = 12 * s, .color = kMutedText, .align = Align::Centre}; }

} // namespace

// Stacks upward from y: the version line's bottom lies 6·s above y, and the maker line ends 2·s
// above the version line.
void footer(Ctx& ctx, double y) {
    cairo_t* cr = ctx.cr;
    const double s = ctx.uiScale;
    const std::string version = versionLine();
    const TextStyle st = footerStyle(s);
    SavedState keep(cr);
    double vh = 0;
    double mh = 0;
    measureText(cr, version, st, nullptr, &vh);
    measureText(cr, kMakerLine, st, nullptr, &mh);
    const double versionTop = y - 6 * s - vh;
    drawTextTop(cr, ctx.width / 2, versionTop, version, st);
    drawTextTop(cr, ctx.width / 2, versionTop - 2 * s - mh, kMakerLine, st);
}

// Measures the same two lines in the same style as footer, so 6·s, both heights and the 2·s gap
// add up to exactly the block footer draws.
double footerHeight(const Ctx& ctx) {
    const double s = ctx.uiScale;
    const TextStyle st = footerStyle(s);
    double vh = 0;
    double mh = 0;
    measureText(ctx.cr, versionLine(), st, nullptr, &vh);
    measureText(ctx.cr, kMakerLine, st, nullptr, &mh);
    return 6 * s + vh + 2 * s + mh;
}

void pixelPanel(Ctx& ctx, const Rect& r, bool sunken) {
    SavedState keep(ctx.cr);
    fillRect(ctx.cr, r, sunken ? kDarkerPanel : kDarkPanel, 1.0);
    // The bevel is at least 2 pixels wide. Sunken swaps its light and dark edges so the panel
    // reads as pressed in.
    const double b = std::max(3 * ctx.uiScale, 2.0);
    if (sunken) drawBevel(ctx.cr, r, b, kBevelDark, kBevelLight, 1.0);
    else drawBevel(ctx.cr, r, b, kBevelLight, kBevelDark, 1.0);
}

void parchmentCard(Ctx& ctx, const Rect& r) {
    cairo_t* cr = ctx.cr;
    const double s = ctx.uiScale;
    SavedState keep(cr);
    fillRect(cr, r, kParchment, 1.0);
    // A darker strip b wide along the bottom and right edges gives the card a shadowed edge, at
    // least 2 pixels even at small scales.
    const double b = std::max(2 * s, 2.0);
    fillRect(cr, {r.x, r.y + r.h - b, r.w, b}, 0xC9B487, 1.0);
    fillRect(cr, {r.x + r.w - b, r.y, b, r.h}, 0xC9B487, 1.0);
    strokeRoundedRect(cr, r, 0, std::max(1.5 * s, 1.0), kBrownBorder, 1.0);
}

void statBar(Ctx& ctx, const Rect& r, double value, double max, uint32_t topColor, uint32_t baseColor,
             const std::string& text) {
    cairo_t* cr = ctx.cr;
    const double s = ctx.uiScale;
    SavedState keep(cr);
    fillRect(cr, r, kBarTrack, 1.0);
    // A max of zero or less draws only the track, which avoids dividing by zero.
    if (max > 0) {
        // f is capped at 1 but not floored; a value at or below zero leaves the bar empty through
        // the f > 0 test.
        const double f = std::min(value / max, 1.0);
        if (f > 0) {
            fillRect(cr, {r.x, r.y, f * r.w, r.h}, baseColor, 1.0);
            // The top colour covers the upper 55% of the fill, over the base colour.
            fillRect(cr, {r.x, r.y, f * r.w, 0.55 * r.h}, topColor, 1.0);
        }
    }
    strokeRoundedRect(cr, r, 0, std::max(s, 1.0), kBevelDark, 1.0);
    // The label size is 0.68 of the height, rounded: a 20-high bar draws size-14 text.
    if (!text.empty() && r.h >= 12 * s) {
        drawTextIn(cr, r, text,
                   TextStyle{.size = std::round(0.68 * r.h),
                             .bold = true,
                             .color = kCreamText,
                             .align = Align::Centre,
                             .fitWidth = r.w - 4 * s});
    }
}

void forgetAnimBars() { barStates().clear(); }

void forgetAnimBar(const std::string& key) { barStates().erase(key); }

void drawBarLook(cairo_t* cr, const Rect& r, const BarLook& look, uint32_t color, double s) {
    fillRect(cr, r, kBarTrack, 1.0);
    // The fill area is inset 2·s on each side, and its width is scaled by the given fraction.
    auto inner = [&](double f) { return Rect{r.x + 2 * s, r.y + 2 * s, (r.w - 4 * s) * f, r.h - 4 * s}; };
    // The trail is drawn first, so the solid fill covers its lower part and only the lost portion
    // shows pale.
    if (look.trail > look.shown) fillRect(cr, inner(look.trail), 0xFFF0D6, 0.55);
    if (look.shown > 0) fillRect(cr, inner(look.shown), color, 1.0);
    // The flash tints the filled part green, over the bar's colour.
    if (look.flash > 0) fillRect(cr, inner(look.shown), kGainGreen, look.flash);
    drawBevel(cr, r, std::max(2 * s, 1.0), kBevelDark, kBevelLight, 1.0);
}

BarLook animBarStep(Ctx& ctx, const std::string& key, double value, double max) {
    // A non-positive max gives an empty bar. Otherwise the target is value/max clamped to 0..1: 30
    // of 120 gives 0.25.
    const double target = max > 0 ? std::clamp(value / max, 0.0, 1.0) : 0.0;
    // operator[] creates the state for a key seen for the first time.
    BarState& b = barStates()[key];
    // Retargeting comes before e is computed, because a changed target resets start.
    retarget(b, target, ctx.now);
    const double e = ctx.now - b.start;
    advanceBar(b, target, e);
    return lookOf(b, e);
}

void animBar(Ctx& ctx, const std::string& key, const Rect& r, double value, double max, uint32_t color,
             bool showNumbers) {
    const double s = ctx.uiScale;
    const BarLook look = animBarStep(ctx, key, value, max);
    SavedState keep(ctx.cr);
    drawBarLook(ctx.cr, r, look, color, s);
    // Numbers are skipped on bars lower than 10·s.
    if (!showNumbers || r.h < 10 * s) return;
    // The value is rounded up, so 0.4 shows as 1.
    const std::string text = num(std::ceil(value)) + "/" + num(max);
    TextStyle st{.size = std::round(0.62 * r.h), .color = 0x000000, .align = Align::Centre};
    const double cx = r.x + r.w / 2;
    const double cy = r.y + r.h / 2;
    drawTextCentered(ctx.cr, cx + 1, cy + 1, text, st);  // the shadow's offset is one pixel at any scale
    st.color = kCreamText;
    drawTextCentered(ctx.cr, cx, cy, text, st);
}

double statusChips(Ctx& ctx, double x, double y, double size, const std::vector<rpg::StatusInstance>& statuses) {
    cairo_t* cr = ctx.cr;
    const double s = ctx.uiScale;
    // cx is the centre of the current chip and moves on by size + 10·s per chip. The return value
    // is where a next chip would centre.
    double cx = x + size / 2;
    SavedState keep(cr);
    for (const rpg::StatusInstance& st : statuses) {
        // A backing square 2·s larger than the chip on each side.
        fillRect(cr, {cx - size / 2 - 2 * s, y - 2 * s, size + 4 * s, size + 4 * s}, kBarTrack, 0.7);
        // A kind outside the table has no row to take a colour from (and no glyph).
        const bool known = static_cast<int>(st.kind) < rpg::kStatusCount;
        const uint32_t colour = known ? rpg::statusDesc(st.kind).colour : 0;
        drawStatusIcon(cr, st.kind, cx, y + size / 2, 0.8 * size, colour, 1.0);
        if (st.rounds > 0 && st.kind != rpg::StatusKind::Shield) {
            drawText(cr, cx + size / 2, y + 0.45 * size, num(st.rounds),
                     TextStyle{.size = std::round(0.55 * size), .bold = true, .color = kCreamText});
        }
        cx += size + 10 * s;
    }
    return cx;
}

void hudPill(Ctx& ctx, const Rect& r, const std::string& text, const std::string& value, uint32_t fill,
             uint32_t border, uint32_t valueColor, uint32_t labelColor, double iconWidth) {
    cairo_t* cr = ctx.cr;
    // The corner radius is 0.42 of the height, which nearly rounds the ends fully.
    const double rad = 0.42 * r.h;
    SavedState keep(cr);
    roundedRectPath(cr, r, rad);
    // The body grades from a lighter to a darker shade of fill, both at 0.92 opacity.
    fillVertical(cr, r.y, r.y + r.h, lighten(fill, 0.22), 0.92, darken(fill, 0.18), 0.92);
    // A gloss band over 10% to 50% of the height fades from 30% white to clear.
    const Rect gloss{r.x + 0.35 * rad, r.y + 0.1 * r.h, r.w - 0.7 * rad, 0.4 * r.h};
    roundedRectPath(cr, gloss, 0.2 * r.h);
    fillVertical(cr, gloss.y, gloss.y + gloss.h, 0xFFFFFF, 0.3, 0xFFFFFF, 0.0);
    strokeRoundedRect(cr, r, rad, std::max(0.045 * r.h, 1.0), border, 0.85);

    // Text is centred in the area right of iconWidth; fit leaves 6 units on either side of it.
    const double cx = r.x + iconWidth + (r.w - iconWidth) / 2;
    const double fit = (r.w - iconWidth) - 12;
    // Without a label, the value alone is centred at mid-height in a larger size.
    if (text.empty()) {
        drawTextCentered(cr, cx, r.y + r.h / 2, value,
                         TextStyle{.size = std::min(0.52 * r.h, 18.0),
                                   .bold = true,
                                   .color = valueColor,
                                   .align = Align::Centre,
                                   .fitWidth = fit});
        return;
    }
    drawTextCentered(
        cr, cx, r.y + 0.3 * r.h, text,
        TextStyle{.size = std::min(0.28 * r.h, 11.0), .color = labelColor, .align = Align::Centre, .fitWidth = fit});
    drawTextCentered(cr, cx, r.y + 0.68 * r.h, value,
                     TextStyle{.size = std::min(0.42 * r.h, 17.0),
                               .bold = true,
                               .color = valueColor,
                               .align = Align::Centre,
                               .fitWidth = fit});
}

void wavyTitle(Ctx& ctx, double cx, double y, const std::string& text, double size,
               const std::vector<uint32_t>* palette) {
    cairo_t* cr = ctx.cr;
    TextStyle st{.size = size, .bold = true, .color = kGold, .align = Align::Centre};
    const std::vector<std::string> chars = splitCharacters(text);
    // Works in two passes: every character is measured first so the line can be centred, then
    // drawn.
    std::vector<double> widths(chars.size());
    double total = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        // A plain space measures as nothing; the no-break space keeps its room.
        measureText(cr, chars[i] == " " ? "\u00A0" : chars[i], st, &widths[i], nullptr);
        // Each character is followed by 2 units of spacing, and the draw loop adds the same
        // amount.
        total += widths[i] + 2;
    }
    SavedState keep(cr);
    double x = cx - total / 2;
    size_t drawn = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] != " ") {
            // Colours are picked by the count of non-space characters drawn so far, so spaces do
            // not use up palette entries.
            if (palette && !palette->empty()) st.color = (*palette)[drawn % palette->size()];
            ++drawn;
            // Each letter bobs 0.2·size up and down with a period of 2.8 s and sways ±6° every 4
            // s. The phase step of 0.45 per index (spaces included) makes the wave travel along
            // the title.
            const double dy = 0.2 * size * std::sin(2 * kPi * ctx.now / 2.8 + 0.45 * i);
            const double angle = 6 * kDegree * std::sin(2 * kPi * ctx.now * 0.25 + 0.45 * i);
            // The save and restore around the translate and rotate let each letter start from the
            // untouched matrix.
            cairo_save(cr);
            cairo_translate(cr, x + widths[i] / 2, y + dy);
            cairo_rotate(cr, angle);
            drawTextCentered(cr, 0, 0, chars[i], st);
            cairo_restore(cr);
        }
        x += widths[i] + 2;
    }
}

} // namespace ui
