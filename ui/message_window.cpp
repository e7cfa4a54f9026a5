#include "ui/message_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/i18n.h"
#include "ui/app.h"
#include "ui/draw.h"
#include "ui/widgets.h"

namespace ui {
namespace {

// A window idle between events still looks at the termination flag this often.
constexpr Uint32 kIdleWaitMs = 100;
// The dialog dims its window to three tenths: this ground comes out as the
// game's own dark ground round the panel (theme::kScreenFill).
constexpr std::uint32_t kGroundBeforeDim = 0x5A4335;

// Measures as the window's frames lay out: at scale 1, whatever the display.
Ctx measuringCtx(cairo_t* cr, double width, double height) {
    Ctx ctx;
    ctx.cr = cr;
    ctx.width = width;
    ctx.height = height;
    ctx.uiScale = 1.0;
    return ctx;
}

// The window's picture, drawn on an image surface of its size in pixels and
// copied onto the window's own surface (whatever its pixel format).
struct Canvas {
    cairo_surface_t* image = nullptr;
    int w = 0, h = 0;

    ~Canvas() {
        if (image) cairo_surface_destroy(image);
    }
    bool fit(int width, int height) {
        if (image && w == width && h == height) return true;
        if (image) cairo_surface_destroy(image);
        image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        w = width;
        h = height;
        return cairo_surface_status(image) == CAIRO_STATUS_SUCCESS;
    }
    bool show(SDL_Window* window, SDL_Surface* target) {
        cairo_surface_flush(image);
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(image), w, h, 32,
                                                               cairo_image_surface_get_stride(image),
                                                               SDL_PIXELFORMAT_ARGB8888);
        if (!from) return false;
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
        const bool ok = SDL_BlitSurface(from, nullptr, target, nullptr) == 0 && SDL_UpdateWindowSurface(window) == 0;
        SDL_FreeSurface(from);
        return ok;
    }
};

// The frame's input from the window's events; false once the window is
// closed (its close button, Ctrl+Q).
bool readInput(SDL_Window* window, Ctx& ctx, double& lastRelease) {
    bool open = true;
    bool clicked = false;
    int clickX = 0, clickY = 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
            clicked = true;
            clickX = e.button.x;
            clickY = e.button.y;
        }
        if (applyEvent(e, ctx.input, nowSeconds(), lastRelease) == EventEffect::Quit) open = false;
    }
    int x = 0, y = 0;
    const Uint32 buttons = SDL_GetMouseState(&x, &y);
    // A tap comes without motion before it: where it landed is where the
    // button went down, whatever the pointer was last known to be.
    if (clicked) {
        x = clickX;
        y = clickY;
    }
    ctx.input.x = x;
    ctx.input.y = y;
    ctx.input.leftDown = (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0;
    const SDL_Keymod mods = SDL_GetModState();
    ctx.ctrl = (mods & KMOD_CTRL) != 0;
    ctx.shift = (mods & KMOD_SHIFT) != 0;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    ctx.width = w;
    ctx.height = h;
    ctx.now = nowSeconds();
    ctx.settleInput();
    return open;
}

// Draws the frame onto the window; false when the window has no surface to
// show it on. answered tells whether the frame was answered.
bool drawFrame(SDL_Window* window, Canvas& canvas, Ctx& ctx, const Message& m, bool& answered) {
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target || !canvas.fit(target->w, target->h)) return false;
    const double ratio = ctx.width > 0 ? target->w / ctx.width : 1.0;
    setTextPixelRatio(ratio);
    cairo_t* cr = cairo_create(canvas.image);
    cairo_scale(cr, ratio, ratio);
    ctx.cr = cr;
    answered = messageWindowFrame(ctx, m);
    ctx.cr = nullptr;
    cairo_destroy(cr);
    return canvas.show(window, target);
}

} // namespace

Message alreadyRunningMessage() {
    return {i18n::tr("app.alreadyRunningTitle"), i18n::tr("app.alreadyRunning"), i18n::tr("common.ok")};
}

Size messageWindowSize(cairo_t* cr, const Message& m) {
    const double width = kMessageDialogWidth + 2 * kDialogMargin;
    // Measured in a window too tall to cut the panel short.
    const DialogRects d = messageDialogRects(measuringCtx(cr, width, 1e6), m.title, m.text, false);
    return {static_cast<int>(width), static_cast<int>(std::ceil(d.panel.h + 2 * kDialogMargin))};
}

bool messageWindowFrame(Ctx& ctx, const Message& m) {
    fillRect(ctx.cr, {0, 0, ctx.width, ctx.height}, kGroundBeforeDim);
    // The dialog is all the window holds: it takes every input.
    ctx.beginOverlayModal();
    // Keypad Enter answers as Return does.
    const bool keypadEnter = ctx.input.hasKey(SDLK_KP_ENTER);
    const DialogAnswer answer = messageDialog(ctx, m.title, m.text, m.ok, std::string(), DialogDefault::Confirm);
    const bool answered = keypadEnter || answer != DialogAnswer::Open;
    ctx.endOverlayModal(!answered);
    return answered;
}

MessageShown showMessageWindow(const Message& m) {
    if (noDisplay(SDL_GetCurrentVideoDriver(), nullptr)) return MessageShown::Nowhere;
    registerBundledFonts();
    Size size;
    {
        cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cairo_t* cr = cairo_create(scratch);
        size = messageWindowSize(cr, m);
        cairo_destroy(cr);
        cairo_surface_destroy(scratch);
    }
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) size.h = std::min(size.h, usable.h);
    // The click that brings the window to the front is the player's answer
    // too: SDL would drop a press that it reads within a few milliseconds of
    // the window gaining focus, as it does when both wait in one batch of
    // events on a busy machine, however far apart they came.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Hidden until its first frame is drawn: SDL may make the window anew
    // when it first hands out the window's surface (to draw it through the
    // GPU), and a click on the window it replaced would be lost; shown only
    // then, the window's first click also finds OK laid out.
    SDL_Window* window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return MessageShown::NoWindow;

    Canvas canvas;
    Ctx ctx = measuringCtx(nullptr, size.w, size.h);
    double lastRelease = -10;
    bool answered = false;
    bool shown = false;
    while (!terminationRequested()) {
        ctx.beginFrame();
        const bool open = readInput(window, ctx, lastRelease);
        if (!drawFrame(window, canvas, ctx, m, answered)) break;
        if (!shown) {
            SDL_ShowWindow(window);
            // It comes up over the game that holds the lock, where the player looks.
            SDL_RaiseWindow(window);
            shown = true;
        }
        if (!open) answered = true;
        if (answered) break;
        SDL_WaitEventTimeout(nullptr, kIdleWaitMs);
    }
    SDL_DestroyWindow(window);
    if (!shown && !terminationRequested()) return MessageShown::NoWindow;
    return answered ? MessageShown::Answered : MessageShown::Ended;
}

} // namespace ui
