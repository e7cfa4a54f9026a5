/*
 * Draws the kit's buttons, switch, slider, back button and the two modal dialogs onto ctx.cr, each
 * call rendering one frame and returning its result at once. Clickable widgets draw inside a
 * SavedState scope and only then ask kit::takeButtonClick (the slider sets ctx.clickTaken itself),
 * so the drawing never depends on who gets the click. Both dialogs share one path: compute
 * DialogRects, open the modal with ctx.beginModal, draw the dimmed window and parchment panel,
 * take the pointer's answer that a key may override, then end the modal with whether the dialog is
 * still open. The message dialog sizes its panel from the text heights that messageLayout
 * measures, and its drawing reuses that layout so the two agree.
 */
#include "ui/widgets.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/i18n.h"
#include "ui/game_ui.h"
#include "ui/theme.h"
#include "ui/widget_base.h"

namespace ui {
namespace {

using namespace theme;

// Scales r by k about its centre, keeping the middle fixed: r {0, 0, 100, 40} with k 1.02 gives
// {-1, -0.4, 102, 40.8}.
Rect scaledAbout(const Rect& r, double k) {
    const double w = r.w * k;
    const double h = r.h * k;
    return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}

// Three outlines around the body, the widest first; beat in -1..1 makes them all grow and brighten
// together. At beat 1 the outer ring (n 3) lies 15.6·s out at alpha 0.077 and the inner ring (n 1)
// 5.2·s out at alpha 0.175, so the glow fades outward.
void drawArcadeGlow(cairo_t* cr, const Rect& body, double beat, double s) {
    for (int n = 3; n >= 1; --n) {
        const double grow = 4 * n * s * (0.7 + 0.3 * (beat + 1));
        const double alpha = (0.16 - 0.035 * n) * (0.5 + 0.45 * (beat + 1));
        strokeRoundedRect(cr, kit::grown(body, grow), 0, 3 * s, kLightGold, alpha);
    }
}

// The gradient runs vertically from a lightened gold at the top, through gold, to deep gold at the
// bottom, and a bevel of at least 2 pixels follows. The pattern can be destroyed after the fill
// because cairo_set_source keeps its own reference.
void drawArcadeBody(cairo_t* cr, const Rect& body, double s) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, body.y, 0, body.y + body.h);
    addColorStop(g, 0, lighten(kLightGold, 0.25));
    addColorStop(g, 0.5, kGold);
    addColorStop(g, 1, kDeepGold);
    cairo_rectangle(cr, body.x, body.y, body.w, body.h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    drawBevel(cr, body, std::max(3 * s, 2.0), lighten(kLightGold, 0.4), kBevelDark, 1.0);
}

// The message dialog's panel and its texts, from the top: padding, title,
// gap, message, gap, buttons, padding.
struct MessageLayout {
    TextStyle title, body;
    double titleH = 0, bodyH = 0;
};
// Logical units, multiplied by uiScale. messageDialogRects sums all five with the measured
// heights, so sizing and drawing stay in step only while both read these.
constexpr double kMessageTopPad = 26, kMessageGap = 14, kMessageButtonGap = 22, kButtonH = 46, kMessageBottomPad = 20;

MessageLayout messageLayout(const Ctx& ctx, double panelW, const std::string& title, const std::string& message) {
    const double s = ctx.uiScale;
    MessageLayout m;
    m.title = TextStyle{
        .size = 20 * s, .bold = true, .color = kParchmentTitle, .align = Align::Centre, .fitWidth = panelW - 48 * s};
    m.body = TextStyle{.size = 14 * s, .color = kDarkText, .align = Align::Centre};
    m.body.wrapWidth = panelW - 44 * s;
    measureText(ctx.cr, title, m.title, nullptr, &m.titleH);
    measureText(ctx.cr, message, m.body, nullptr, &m.bodyH);
    return m;
}

// The default answer's button is gold with a dark label, the other dark
// with a cream one and a border.
void drawDialogButton(Ctx& ctx, const Rect& r, const std::string& label, bool highlighted) {
    cairo_t* cr = ctx.cr;
    const double s = ctx.uiScale;
    // Hover raises the opacity to full, so the pointer shows which button a release would hit.
    const bool hovered = ctx.hover(r);
    if (highlighted) {
        fillRoundedRect(cr, r, 12 * s, kGold, hovered ? 1.0 : 0.92);
    } else {
        fillRoundedRect(cr, r, 12 * s, kHeaderBrown, hovered ? 1.0 : 0.85);
        strokeRoundedRect(cr, r, 12 * s, 1.2 * s, kBrownBorder, 0.9);
    }
    // Dark on gold, as on the kit's gold buttons: a light label there
    // cannot be read.
    drawTextIn(cr, r, label,
               TextStyle{.size = 15 * s,
                         .bold = true,
                         .color = highlighted ? kDarkText : kCreamText,
                         .align = Align::Centre,
                         .fitWidth = r.w - 16 * s});
}

void drawDialogButtons(Ctx& ctx, const DialogRects& d, const std::string& confirmLabel,
                       const std::string& cancelLabel, DialogDefault byDefault) {
    // The highlighted look marks what Return answers. With no cancel button (zero width), confirm
    // is always highlighted, even for a Cancel default, because it is the only button.
    const bool cancelFirst = byDefault == DialogDefault::Cancel;
    if (d.cancel.w > 0) drawDialogButton(ctx, d.cancel, cancelLabel, cancelFirst);
    drawDialogButton(ctx, d.confirm, confirmLabel, !cancelFirst || d.cancel.w <= 0);
}

// The window dimmed and the parchment panel over it.
void drawDialogPanel(Ctx& ctx, const Rect& p, double opacity) {
    const double s = ctx.uiScale;
    // The probe runs before the dim fill, so everything drawn up to this point lies beneath it and
    // everything after belongs to the dialog.
    if (dialogDimProbe) dialogDimProbe();
    // Black at 70% over the whole window mutes whatever was drawn beneath.
    fillRect(ctx.cr, {0, 0, ctx.width, ctx.height}, 0x000000, 0.7);
    fillRoundedRect(ctx.cr, p, 18 * s, kParchment, opacity);
    strokeRoundedRect(ctx.cr, p, 18 * s, 1.4 * s, kBrownBorder, 0.9);
}

// The confirm dialog uses a fixed layout: the title sits 40·s and the message 108·s below the
// panel top, and confirm always has the default look.
void drawDialog(Ctx& ctx, const DialogRects& d, const std::string& title, const std::string& message,
                const std::string& confirmLabel, const std::string& cancelLabel) {
    cairo_t* cr = ctx.cr;
    const double s = ctx.uiScale;
    const Rect& p = d.panel;
    drawDialogPanel(ctx, p, 0.98);
    // Dark text: gold or cream on the parchment panel cannot be read.
    drawTextTop(
        cr, p.x + p.w / 2, p.y + 40 * s, title,
        TextStyle{
            .size = 20 * s, .bold = true, .color = kParchmentTitle, .align = Align::Centre, .fitWidth = p.w - 48 * s});
    TextStyle body{.size = 14 * s, .color = kDarkText, .align = Align::Centre};
    body.wrapWidth = p.w - 44 * s;
    drawTextTop(cr, p.x + 22 * s, p.y + 108 * s, message, body);
    drawDialogButtons(ctx, d, confirmLabel, cancelLabel, DialogDefault::Confirm);
}

void drawMessageDialog(Ctx& ctx, const DialogRects& d, const std::string& title, const std::string& message,
                       const std::string& confirmLabel, const std::string& cancelLabel, DialogDefault byDefault) {
    cairo_t* cr = ctx.cr;
    const double s = ctx.uiScale;
    const Rect& p = d.panel;
    // Opaque: nothing beneath may show through a longer text.
    drawDialogPanel(ctx, p, 1.0);
    // This is the same layout messageDialogRects sized the panel with, so the message starts right
    // under the measured title, kMessageGap below it.
    const MessageLayout m = messageLayout(ctx, p.w, title, message);
    const double titleTop = p.y + kMessageTopPad * s;
    drawTextTop(cr, p.x + p.w / 2, titleTop, title, m.title);
    drawTextTop(cr, p.x + 22 * s, titleTop + m.titleH + kMessageGap * s, message, m.body);
    drawDialogButtons(ctx, d, confirmLabel, cancelLabel, byDefault);
}

DialogAnswer dialogPointerAnswer(Ctx& ctx, const DialogRects& d) {
    // There is no answer unless the left button came up this frame and no earlier widget took the
    // click.
    if (!ctx.input.leftReleased || ctx.clickTaken) return DialogAnswer::Open;
    DialogAnswer answer = DialogAnswer::Open;
    // A lone button is the only way out by pointer: a notice is not lost
    // to a stray click beside it.
    const bool outsideCloses = d.cancel.w > 0;
    // Confirm is tested first. Any other release on cancel, or off the panel when there are two
    // buttons, cancels.
    if (ctx.hover(d.confirm)) answer = DialogAnswer::Confirmed;
    else if (ctx.hover(d.cancel) || (outsideCloses && !ctx.hover(d.panel))) answer = DialogAnswer::Cancelled;
    // The sound plays only for an answer, never for a release that leaves the dialog open.
    if (answer != DialogAnswer::Open) audio::play(audio::Sfx::Click);
    return answer;
}

// Starts from the pointer's answer and lets keys override it. Escape is checked last, so when
// Return and Escape come in the same frame the dialog cancels.
DialogAnswer dialogKeyAnswer(const Ctx& ctx, DialogAnswer answer, DialogDefault byDefault) {
    if (ctx.input.hasKey(SDLK_RETURN) || ctx.input.hasKey(SDLK_RETURN2))
        answer = byDefault == DialogDefault::Cancel ? DialogAnswer::Cancelled : DialogAnswer::Confirmed;
    if (ctx.input.hasKey(SDLK_ESCAPE)) answer = DialogAnswer::Cancelled;
    return answer;
}

} // namespace

// The panel is a fixed 240·s high and at most 420·s wide, keeps 32·s to each side and is centred.
// In an 800-wide window at scale 1: pw is 420 and the panel x is 190; each button is (420 − 60) /
// 2 = 180 wide, with cancel at 210 and confirm at 410, which gives 20-unit margins and a 20-unit
// gap. The buttons sit 20·s above the panel bottom.
DialogRects confirmDialogRects(const Ctx& ctx) {
    const double s = ctx.uiScale;
    const double pw = std::min(ctx.width - 64 * s, 420 * s);
    const double ph = 240 * s;
    DialogRects d;
    d.panel = {(ctx.width - pw) / 2, (ctx.height - ph) / 2, pw, ph};
    const double bw = (pw - 60 * s) / 2;
    const double by = d.panel.y + ph - 66 * s;
    d.cancel = {d.panel.x + 20 * s, by, bw, 46 * s};
    d.confirm = {d.panel.x + 20 * s + bw + 20 * s, by, bw, 46 * s};
    return d;
}

bool menuButton(Ctx& ctx, const Rect& r, const std::string& text, bool gold) {
    cairo_t* cr = ctx.cr;
    const double s = ctx.uiScale;
    // The press state is read before drawing, so the pressed look shows in the same frame.
    const kit::Press p = kit::pressOf(ctx, r);
    {
        SavedState keep(cr);
        if (gold) fillRect(cr, r, kGold, p.pressed ? 0.7 : 1.0);
        else fillRect(cr, r, kDarkPanel, p.pressed ? 0.672 : 0.96);
        uint32_t light = gold ? kLightGold : kBevelLight;
        uint32_t dark = gold ? kDeepGold : kBevelDark;
        // Swapping the bevel's light and dark edges makes the dark button look sunk in while it is
        // held.
        if (!gold && p.pressed) std::swap(light, dark);
        drawBevel(cr, r, std::max(3 * s, 2.0), light, dark, p.pressed ? 0.7 : 1.0);
        if (p.outlined()) strokeRoundedRect(cr, r, 0, 2 * s, kLightGold, 0.6);
        // The label size is 0.42 of the height, capped at 18·s: a 40-high button at scale 1 gets
        // 16.8.
        drawTextCentered(cr, r.x + r.w / 2, r.y + r.h / 2, text,
                         TextStyle{.size = std::min(0.42 * r.h, 18 * s),
                                   .bold = true,
                                   .color = gold ? kDarkText : kCreamText,
                                   .align = Align::Centre,
                                   .fitWidth = r.w - 24 * s});
    }
    return kit::takeButtonClick(ctx, r);
}

bool plainButton(Ctx& ctx, const Rect& r, const std::string& text, bool active) {
    cairo_t* cr = ctx.cr;
    const double s = ctx.uiScale;
    {
        SavedState keep(cr);
        // The active look ignores hover; only the inactive face brightens, from 0.85 to 1.0, under
        // the pointer.
        if (active) {
            fillRect(cr, r, kGold, 1.0);
            strokeRoundedRect(cr, r, 0, 2 * s, kLightGold, 1.0);
        } else {
            fillRect(cr, r, kDarkPanel, ctx.hover(r) ? 1.0 : 0.85);
            strokeRoundedRect(cr, r, 0, 1.2 * s, kBrownBorder, 0.7);
        }
        drawTextCentered(cr, r.x + r.w / 2, r.y + r.h / 2, text,
                         TextStyle{.size = 15 * s,
                                   .bold = active,
                                   .color = active ? kDarkText : kCreamText,
                                   .align = Align::Centre,
                                   .fitWidth = r.w - 16 * s});
    }
    return kit::takeButtonClick(ctx, r);
}

bool arcadeStartButton(Ctx& ctx, const Rect& r, const std::string& title, const std::string& subtitle) {
    cairo_t* cr = ctx.cr;
    const double s = ctx.uiScale;
    // beat swings in -1..1 with a period of 2π / 3.2, about 1.96 s, and drives both the pulse and
    // the glow.
    const double beat = std::sin(3.2 * ctx.now);
    const kit::Press p = kit::pressOf(ctx, r);
    // The body breathes between 0.98 and 1.02 of r, and shrinks a further 2% while pressed.
    const Rect body = scaledAbout(r, (1 + 0.02 * beat) * (p.pressed ? 0.98 : 1.0));
    {
        SavedState keep(cr);
        drawArcadeGlow(cr, body, beat, s);
        drawArcadeBody(cr, body, s);
        if (p.hovered) strokeRoundedRect(cr, body, 0, 2 * s, kCreamText, 0.7);
        const double cx = body.x + body.w / 2;
        const double cy = body.y + body.h / 2;
        // Text sizes come from r, not from the pulsing body, and are rounded to whole sizes. The
        // label therefore moves with the body but keeps its size.
        if (subtitle.empty()) {
            drawTextCentered(cr, cx, cy, title,
                             TextStyle{.size = std::round(std::min(0.52 * r.h, 24 * s)),
                                       .bold = true,
                                       .color = kDarkText,
                                       .align = Align::Centre,
                                       .fitWidth = r.w - 28 * s});
        } else {
            drawTextCentered(cr, cx, cy - 0.13 * body.h, title,
                             TextStyle{.size = std::round(std::min(0.4 * r.h, 24 * s)),
                                       .bold = true,
                                       .color = kDarkText,
                                       .align = Align::Centre,
                                       .fitWidth = r.w - 28 * s});
            drawTextCentered(cr, cx, cy + 0.22 * body.h, subtitle,
                             TextStyle{.size = std::round(std::min(0.24 * r.h, 14 * s)),
                                       .color = darken(kDeepGold, 0.35),
                                       .align = Align::Centre,
                                       .fitWidth = r.w - 28 * s});
        }
    }
    // The click is taken over the scaled body, so the hit area pulses along with what is drawn.
    return kit::takeButtonClick(ctx, body);
}

bool letterButton(Ctx& ctx, const Rect& r, const std::string& letter, bool used) {
    cairo_t* cr = ctx.cr;
    const double s = ctx.uiScale;
    const double radius = std::min(0.45 * r.h, 16 * s);
    {
        SavedState keep(cr);
        // A used tile never brightens, since it takes no click.
        const double fill = (!used && ctx.hover(r)) ? 0.8 : 0.6;
        fillRoundedRect(cr, r, radius, kParchment, fill);
        strokeRoundedRect(cr, r, radius, 1.2 * s, 0xFFFFFF, 0.4);
        drawTextCentered(cr, r.x + r.w / 2, r.y + r.h / 2, letter,
                         TextStyle{.size = std::min(0.5 * r.h, 20 * s),
                                   .bold = true,
                                   .color = used ? kMutedText : kCreamText,
                                   .align = Align::Centre});
    }
    // Returning before takeButtonClick leaves the frame's click for any widget drawn after this
    // one.
    if (used) return false;
    return kit::takeButtonClick(ctx, r);
}

bool toggleRow(Ctx& ctx, const Rect& r, const std::string& text, bool value) {
    cairo_t* cr = ctx.cr;
    const double s = ctx.uiScale;
    {
        SavedState keep(cr);
        drawText(cr, r.x, r.y + r.h / 2 - 10 * s, text,
                 TextStyle{.size = 15 * s, .color = kCreamText, .fitWidth = r.w - 110 * s});
        // The track sits 6·s in from the row's right edge, 52·s wide and 28·s tall, centred
        // vertically. The knob's centre is 14·s from whichever end matches value.
        const Rect track{r.x + r.w - 58 * s, r.y + r.h / 2 - 14 * s, 52 * s, 28 * s};
        if (value) fillRoundedRect(cr, track, 14 * s, kGold, 1.0);
        else fillRoundedRect(cr, track, 14 * s, kParchment, 0.7);
        strokeRoundedRect(cr, track, 14 * s, 1.2 * s, 0xFFFFFF, 0.4);
        const double knobX = value ? track.x + track.w - 14 * s : track.x + 14 * s;
        fillCircle(cr, knobX, track.y + track.h / 2, 11 * s, 0xFFFFFF, 1.0);
    }
    // A click anywhere on r flips the value; otherwise it comes back unchanged.
    return kit::takeButtonClick(ctx, r) ? !value : value;
}

double slider(Ctx& ctx, const Rect& r, double value) {
    cairo_t* cr = ctx.cr;
    const double s = ctx.uiScale;
    {
        SavedState keep(cr);
        const Rect track{r.x, r.y + r.h / 2 - 4 * s, r.w, 8 * s};
        fillRoundedRect(cr, track, 4 * s, kDarkerPanel, 0.95);
        // Only the drawing clamps value. It is returned untouched when no drag applies, even if it
        // lies outside 0..1.
        const double fillW = r.w * std::clamp(value, 0.0, 1.0);
        if (fillW > 0) fillRoundedRect(cr, {track.x, track.y, fillW, track.h}, 4 * s, kGold, 1.0);
        fillCircle(cr, r.x + fillW, r.y + r.h / 2, 10 * s, kGold, 1.0);
        fillCircle(cr, r.x + fillW, r.y + r.h / 2, 6 * s, 0xFFFFFF, 1.0);
    }
    // The grab zone is wider than the track so the ends are easy to reach;
    // the press may have started anywhere.
    const Rect zone{r.x - 12 * s, r.y - 10 * s, r.w + 24 * s, r.h + 20 * s};
    // Requiring r.w above zero keeps the division below finite. The drag follows whenever the
    // button is held over the zone, not only on the frame the press began.
    if (!ctx.input.leftDown || r.w <= 0 || !ctx.hover(zone)) return value;
    ctx.clickTaken = true;
    // Pointer x maps linearly across the track: with r.x 100 and r.w 200, a pointer at 150 gives
    // 0.25, and a pointer at 90, inside the slack, gives 0.
    return std::clamp((ctx.input.x - r.x) / r.w, 0.0, 1.0);
}

Rect backButtonRect(const Ctx& ctx, double barHeight) {
    const double s = ctx.uiScale;
    // At scale 1 a bar of 52 gives h 34 and y max(9, 4) = 9, which centres the button. The 4·s
    // floor keeps it off the top of a bar thinner than the button.
    const double bar = barHeight <= 0 ? kHeaderHeight * s : barHeight;
    const double h = 34 * s;
    return {kit::isCompact(ctx) ? 12 * s : 16 * s, std::max((bar - h) / 2, 4 * s), 130 * s, h};
}

bool backButton(Ctx& ctx, double barHeight) {
    cairo_t* cr = ctx.cr;
    const double s = ctx.uiScale;
    const Rect r = backButtonRect(ctx, barHeight);
    {
        SavedState keep(cr);
        const bool hovered = ctx.hover(r);
        fillRect(cr, r, kDarkPanel, hovered ? 1.0 : 0.9);
        strokeRoundedRect(cr, r, 0, 1.2 * s, hovered ? kLightGold : kBrownBorder, hovered ? 0.95 : 0.85);
        const double cy = r.y + r.h / 2;
        // 0.42 × 34 is 14.28, so the chevron is capped at 11·s; the label size below works out to
        // min(14.96, 15)·s.
        drawChevronIcon(cr, r.x + 14 * s, cy, std::min(0.42 * 34 * s, 11 * s), 3, kGold, 1.0);
        const std::string text = i18n::tr("common.back");
        const TextStyle st{
            .size = std::min(0.44 * 34 * s, 15 * s), .bold = true, .color = kCreamText, .fitWidth = 130 * s - 30 * s};
        double th = 0;
        // drawText is given cy − th / 2, so the measured height centres the label on the bar's
        // middle.
        measureText(cr, text, st, nullptr, &th);
        drawText(cr, r.x + 24 * s, cy - th / 2, text, st);
    }
    return kit::takeButtonClick(ctx, r);
}

DialogRects messageDialogRects(const Ctx& ctx, const std::string& title, const std::string& message,
                               bool twoButtons) {
    const double s = ctx.uiScale;
    // The panel width is the smaller of 520·s and the window less 32·s per side.
    const double pw = std::min(ctx.width - 2 * kDialogMargin * s, kMessageDialogWidth * s);
    const MessageLayout m = messageLayout(ctx, pw, title, message);
    // The height is the fixed paddings and gaps (128 units in all) plus the measured text: at
    // scale 1, a titleH of 24 and a bodyH of 60 need 212.
    const double need = (kMessageTopPad + kMessageGap + kMessageButtonGap + kButtonH + kMessageBottomPad) * s +
                        m.titleH + m.bodyH;
    // Clamped to the window less 24·s, so even a very long message gets a panel no taller than
    // that.
    const double ph = std::min(need, ctx.height - 24 * s);
    DialogRects d;
    d.panel = {(ctx.width - pw) / 2, (ctx.height - ph) / 2, pw, ph};
    // The buttons stand kMessageBottomPad·s above the panel's bottom, however tall the panel is.
    const double by = d.panel.y + ph - (kButtonH + kMessageBottomPad) * s;
    // Two buttons split the width the same way confirmDialogRects does. A lone confirm is at most
    // 220·s wide and centred, and cancel stays an empty rectangle.
    if (twoButtons) {
        const double bw = (pw - 60 * s) / 2;
        d.cancel = {d.panel.x + 20 * s, by, bw, kButtonH * s};
        d.confirm = {d.panel.x + 40 * s + bw, by, bw, kButtonH * s};
    } else {
        const double bw = std::min(220 * s, pw - 40 * s);
        d.confirm = {d.panel.x + (pw - bw) / 2, by, bw, kButtonH * s};
    }
    return d;
}

DialogAnswer messageDialog(Ctx& ctx, const std::string& title, const std::string& message,
                           const std::string& confirmLabel, const std::string& cancelLabel,
                           DialogDefault byDefault) {
    // The modal opens before anything is drawn or hit-tested, so this frame's layout and answer
    // both go through it.
    ctx.beginModal();
    // An empty cancelLabel selects the single-button layout, which also stops a click outside from
    // closing the dialog.
    const DialogRects d = messageDialogRects(ctx, title, message, !cancelLabel.empty());
    {
        // The save keeps the dialog's drawing from changing ctx.cr for the caller.
        SavedState keep(ctx.cr);
        drawMessageDialog(ctx, d, title, message, confirmLabel, cancelLabel, byDefault);
    }
    // The pointer's answer is taken first, so a key pressed in the same frame overrides it.
    const DialogAnswer answer = dialogKeyAnswer(ctx, dialogPointerAnswer(ctx, d), byDefault);
    // endModal is passed true while no answer has come.
    ctx.endModal(answer == DialogAnswer::Open);
    return answer;
}

DialogAnswer confirmDialog(Ctx& ctx, const std::string& title, const std::string& message, const std::string& confirmLabel,
                  const std::string& cancelLabel) {
    ctx.beginModal();
    const DialogRects d = confirmDialogRects(ctx);
    {
        SavedState keep(ctx.cr);
        drawDialog(ctx, d, title, message, confirmLabel, cancelLabel);
    }
    // This dialog always treats Return as Confirm.
    const DialogAnswer answer = dialogKeyAnswer(ctx, dialogPointerAnswer(ctx, d), DialogDefault::Confirm);
    ctx.endModal(answer == DialogAnswer::Open);
    return answer;
}

} // namespace ui
