/*
 * Lets PictureCache keep drawings as images that land pixel for pixel where direct drawing would.
 * gridOf splits the area's transformed corner into whole device pixels and a fraction. paintImage
 * paints at that fraction inside a padded image. compositeImage places the image at the whole
 * pixels with no transform. showTexts maps the same placement back into user space for the text
 * probe.
 */
#include "ui/picture_cache.h"

#include <cmath>

#include "ui/draw.h"

namespace ui::picture_detail {
namespace {

// Room around the area for antialiased edges and strokes that reach out.
constexpr int kPadPx = 2;

} // namespace

bool gridOf(cairo_t* cr, const Rect& area, Grid* grid) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Only a pure positive scale plus translation keeps a picture's pixels reusable; flips,
    // rotations, skews and empty areas are refused.
    if (area.w <= 0 || area.h <= 0 || m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0) return false;
    // Example: xx=2, x0=0, area.x=10.3 gives dx=20.6, so pixelX=20 and fracX=0.6.
    const double dx = m.xx * area.x + m.x0, dy = m.yy * area.y + m.y0;
    grid->xx = m.xx;
    grid->yy = m.yy;
    grid->pixelX = std::floor(dx);
    grid->pixelY = std::floor(dy);
    grid->fracX = dx - grid->pixelX;
    grid->fracY = dy - grid->pixelY;
    return true;
}

Image paintImage(const Grid& grid, const Rect& area, const std::function<void(cairo_t*)>& paint, PictureTexts* texts,
                 const std::vector<bool>* drawn) {
    // Example: w=10.5 at xx=2 with fracX=0.6 gives ceil(21.6)=22, plus 4 for the padding on both
    // sides, so 26.
    const int w = static_cast<int>(std::ceil(area.w * grid.xx + grid.fracX)) + 2 * kPadPx;
    const int h = static_cast<int>(std::ceil(area.h * grid.yy + grid.fracY)) + 2 * kPadPx;
    Image image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_t* pc = cairo_create(image.get());
    // The area's corner lands on the image's pixels as on the overlay's,
    // shifted by whole pixels only.
    cairo_matrix_t m;
    cairo_matrix_init(&m, grid.xx, 0, 0, grid.yy, grid.fracX + kPadPx, grid.fracY + kPadPx);
    cairo_set_matrix(pc, &m);
    if (texts) {
        // The capture is alive only while paint runs, so it records just this picture's texts.
        const TextCapture capture(texts, drawn);
        paint(pc);
    } else {
        paint(pc);
    }
    cairo_destroy(pc);
    cairo_surface_flush(image.get());
    return image;
}

void compositeImage(cairo_t* cr, cairo_surface_t* image, const Grid& grid) {
    cairo_save(cr);
    // With the identity matrix, image pixels map one to one onto device pixels; subtracting the
    // pad undoes the offset paintImage added.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, image, grid.pixelX - kPadPx, grid.pixelY - kPadPx);
    cairo_paint(cr);
    cairo_restore(cr);
}

bool textsWatched() { return textProbe != nullptr; }

std::vector<bool> showTexts(cairo_t* cr, const PictureTexts& texts, const Grid& grid) {
    // The image's pixels land on whole device pixels; back to cr's user space.
    cairo_matrix_t toUser;
    cairo_get_matrix(cr, &toUser);
    cairo_matrix_invert(&toUser);
    cairo_matrix_t placed;
    cairo_matrix_init_translate(&placed, grid.pixelX - kPadPx, grid.pixelY - kPadPx);
    // Applies the placement first and then toUser, taking image pixels to device pixels and on
    // into cr's user space.
    cairo_matrix_multiply(&placed, &placed, &toUser);
    return probePictureTexts(cr, texts, placed, false);
}

} // namespace ui::picture_detail
