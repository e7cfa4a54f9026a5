#include "ui/beneath.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "ui/app.h"
#include "ui/draw.h"

namespace ui::beneath {

struct Access {
    static SDL_Texture* texture(const Picture& p) { return p.texture_; }
    static cairo_surface_t* image(const Picture& p) { return p.image_; }
    static const PictureTexts* texts(const Picture& p) { return p.texts_.get(); }
};

namespace {

// Without a GPU layer: the picture as its texture would hold it, painted
// the way the GPU layer paints one, then kept in plain pixels so that
// drawing it only has to stretch them.
// With texts, the texts painted are kept there.
cairo_surface_t* paintImage(int pw, int ph, GpuPainter painter, void* user, PictureTexts* texts = nullptr) {
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(img);
        return nullptr;
    }
    cairo_surface_set_device_scale(img, gpuScale(), gpuScale());
    cairo_t* cr = cairo_create(img);
    if (painter && texts) {
        const TextCapture capture(texts);
        painter(cr, user);
    } else if (painter) {
        painter(cr, user);
    }
    cairo_destroy(cr);
    cairo_surface_flush(img);
    cairo_surface_set_device_scale(img, 1, 1);
    return img;
}

// The image with every channel multiplied by the tint's, as the GPU
// modulates a texture's colour.
cairo_surface_t* tinted(cairo_surface_t* img, uint32_t tint) {
    const int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(out);
        return nullptr;
    }
    cairo_surface_flush(out);
    const int from = cairo_image_surface_get_stride(img), to = cairo_image_surface_get_stride(out);
    const unsigned char* src = cairo_image_surface_get_data(img);
    unsigned char* dst = cairo_image_surface_get_data(out);
    const uint32_t r = tint >> 16 & 0xFF, g = tint >> 8 & 0xFF, b = tint & 0xFF;
    auto mul = [](uint32_t p, int shift, uint32_t k) { return ((p >> shift & 0xFF) * k + 127) / 255 << shift; };
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(src + y * from);
        auto* o = reinterpret_cast<uint32_t*>(dst + y * to);
        for (int x = 0; x < w; ++x)
            o[x] = (in[x] & 0xFF000000u) | mul(in[x], 16, r) | mul(in[x], 8, g) | mul(in[x], 0, b);
    }
    cairo_surface_mark_dirty(out);
    return out;
}

// The image stretched over a w by h box whose top-left corner is at (x, y),
// flipped within the box, then turned about the pivot (relative to that
// corner), tinted and faded; sampled as the GPU samples a texture (linear,
// its edges held).
struct Placing {
    double x, y, w, h;
    double pivotX = 0, pivotY = 0, degrees = 0;
    bool flipX = false, flipY = false;
    const uint32_t* tint = nullptr;
    double alpha = 1;
};

// From the box's units (its top-left corner at the origin, before the
// stretch) to the user space: placed, turned and flipped.
cairo_matrix_t boxPlacement(const Placing& p) {
    cairo_matrix_t m, step;
    cairo_matrix_init_translate(&m, -p.w / 2, -p.h / 2);
    cairo_matrix_init_scale(&step, p.flipX ? -1 : 1, p.flipY ? -1 : 1);
    cairo_matrix_multiply(&m, &m, &step);
    cairo_matrix_init_translate(&step, p.w / 2 - p.pivotX, p.h / 2 - p.pivotY);
    cairo_matrix_multiply(&m, &m, &step);
    cairo_matrix_init_rotate(&step, p.degrees * kDegree);
    cairo_matrix_multiply(&m, &m, &step);
    cairo_matrix_init_translate(&step, p.x + p.pivotX, p.y + p.pivotY);
    cairo_matrix_multiply(&m, &m, &step);
    return m;
}

void stretch(cairo_t* cr, cairo_surface_t* img, const Placing& p) {
    if (!cr || !img || !(p.w > 0) || !(p.h > 0) || !(p.alpha > 0)) return;
    cairo_surface_t* shown = p.tint ? tinted(img, *p.tint) : cairo_surface_reference(img);
    if (!shown) return;
    SavedState keep(cr);
    const cairo_matrix_t placement = boxPlacement(p);
    cairo_transform(cr, &placement);
    cairo_rectangle(cr, 0, 0, p.w, p.h);
    cairo_clip(cr);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(shown);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, cairo_image_surface_get_width(img) / p.w, cairo_image_surface_get_height(img) / p.h);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, pattern);
    cairo_paint_with_alpha(cr, std::min(1.0, p.alpha));
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(shown);
}

// A box of w by h centred on (cx, cy), turned about its centre.
Placing centred(double cx, double cy, double w, double h, double degrees = 0) {
    return {cx - w / 2, cy - h / 2, w, h, w / 2, h / 2, degrees};
}

bool textsWatched() { return textProbe != nullptr; }

// The texts of the pictures painted on the GPU layer while a tool watched,
// by key and pixel size: the key names everything its painter draws, so
// they stay true for the key's texture whenever it was painted.
std::shared_ptr<const PictureTexts> keptTexts(std::string_view key, int pw, int ph, GpuPainter painter, void* user) {
    static std::unordered_map<std::string, std::shared_ptr<const PictureTexts>> kept;
    std::string name(key);
    name += "|" + std::to_string(pw) + "x" + std::to_string(ph);
    auto it = kept.find(name);
    if (it != kept.end()) return it->second;
    // The texture in the cache may be older than the tool: painted once
    // more, as its painter paints it, for the texts alone.
    auto texts = std::make_shared<PictureTexts>();
    if (cairo_surface_t* img = paintImage(pw, ph, painter, user, texts.get())) cairo_surface_destroy(img);
    return kept.emplace(std::move(name), std::move(texts)).first->second;
}

// The texts of a pw by ph pixel picture to the watching tool, the picture
// stretched into the placing's box.
void showTexts(const Ctx& ctx, const PictureTexts* texts, int pw, int ph, const Placing& p) {
    if (!texts || texts->empty() || !textsWatched() || !ctx.cr || !(p.w > 0) || !(p.h > 0)) return;
    cairo_matrix_t placed;
    cairo_matrix_init_scale(&placed, p.w / pw, p.h / ph);
    const cairo_matrix_t box = boxPlacement(p);
    cairo_matrix_multiply(&placed, &placed, &box);
    probePictureTexts(ctx.cr, *texts, placed, true);
}

void showTexts(const Ctx& ctx, const Picture& picture, const Placing& p) {
    showTexts(ctx, Access::texts(picture), picture.pixelWidth(), picture.pixelHeight(), p);
}

} // namespace

bool onGpu() { return gpuRenderer() != nullptr; }

Picture::Picture(std::string_view key, int pw, int ph, GpuPainter painter, void* user) : pw_(pw), ph_(ph) {
    if (pw < 1 || ph < 1) return;
    if (onGpu()) {
        texture_ = gpuTexture(key, pw, ph, painter, user);
        if (texture_ && textsWatched()) texts_ = keptTexts(key, pw, ph, painter, user);
    } else if (textsWatched()) {
        auto texts = std::make_shared<PictureTexts>();
        image_ = paintImage(pw, ph, painter, user, texts.get());
        texts_ = std::move(texts);
    } else {
        image_ = paintImage(pw, ph, painter, user);
    }
}

Picture::~Picture() {
    if (image_) cairo_surface_destroy(image_);
}

Picture::Picture(const Picture& other)
    : texture_(other.texture_), image_(other.image_ ? cairo_surface_reference(other.image_) : nullptr),
      pw_(other.pw_), ph_(other.ph_), texts_(other.texts_) {}

Picture& Picture::operator=(const Picture& other) {
    if (this == &other) return *this;
    if (image_) cairo_surface_destroy(image_);
    texture_ = other.texture_;
    image_ = other.image_ ? cairo_surface_reference(other.image_) : nullptr;
    pw_ = other.pw_;
    ph_ = other.ph_;
    texts_ = other.texts_;
    return *this;
}

void draw(const Ctx& ctx, const Picture& picture, const Rect& r, double alpha) {
    Placing p{r.x, r.y, r.w, r.h};
    p.alpha = alpha;
    if (alpha > 0) showTexts(ctx, picture, p);
    if (SDL_Texture* tex = Access::texture(picture)) return gpuBlit(tex, r.x, r.y, r.w, r.h, alpha);
    stretch(ctx.cr, Access::image(picture), p);
}

void drawTinted(const Ctx& ctx, const Picture& picture, const Rect& r, uint32_t tint, double alpha) {
    Placing p{r.x, r.y, r.w, r.h};
    p.tint = &tint;
    p.alpha = alpha;
    if (alpha > 0) showTexts(ctx, picture, p);
    if (SDL_Texture* tex = Access::texture(picture)) return gpuBlitTinted(tex, r.x, r.y, r.w, r.h, tint, alpha);
    stretch(ctx.cr, Access::image(picture), p);
}

void drawTurned(const Ctx& ctx, const Picture& picture, double cx, double cy, double w, double h, double degrees,
                double alpha, bool mirror) {
    Placing p = centred(cx, cy, w, h, degrees);
    p.flipX = mirror;
    p.alpha = alpha;
    if (alpha > 0) showTexts(ctx, picture, p);
    if (SDL_Texture* tex = Access::texture(picture))
        return gpuBlitMirrored(tex, cx, cy, w, h, degrees, mirror, alpha);
    stretch(ctx.cr, Access::image(picture), p);
}

void drawPivoted(const Ctx& ctx, const Picture& picture, const Rect& r, double pivotX, double pivotY,
                 double degrees, double alpha, bool mirror) {
    Placing p{r.x, r.y, r.w, r.h, pivotX, pivotY, degrees, mirror};
    p.alpha = alpha;
    if (alpha > 0) showTexts(ctx, picture, p);
    if (SDL_Texture* tex = Access::texture(picture))
        return gpuBlitPivot(tex, r.x, r.y, r.w, r.h, pivotX, pivotY, degrees, mirror, alpha);
    stretch(ctx.cr, Access::image(picture), p);
}

void drawQuads(const Ctx& ctx, const Picture& picture, const GpuQuad* quads, int n, uint32_t tint, double alpha) {
    if (!quads || n <= 0) return;
    auto placing = [&](const GpuQuad& q) {
        Placing p = centred(q.cx, q.cy, q.w, q.h);
        p.flipX = q.flipX;
        p.flipY = q.flipY;
        p.tint = &tint;
        p.alpha = alpha * q.fade;
        return p;
    };
    for (int i = 0; i < n; ++i)
        if (alpha * quads[i].fade > 0) showTexts(ctx, picture, placing(quads[i]));
    if (SDL_Texture* tex = Access::texture(picture)) return gpuBlitQuads(tex, quads, n, tint, alpha);
    for (int i = 0; i < n; ++i) stretch(ctx.cr, Access::image(picture), placing(quads[i]));
}

void still(const Ctx& ctx, std::string_view key, const Rect& r, GpuPainter painter, void* user, double alpha) {
    if (onGpu()) {
        if (textsWatched() && painter && r.w > 0 && r.h > 0 && alpha > 0) {
            // Its texts as a picture of the same pixels would hold them.
            const double g = gpuScale();
            const int pw = static_cast<int>(std::ceil(r.w * g)), ph = static_cast<int>(std::ceil(r.h * g));
            const auto texts = keptTexts(std::string(key) + "|still", pw, ph, painter, user);
            showTexts(ctx, texts.get(), pw, ph, Placing{r.x, r.y, pw / g, ph / g});
        }
        return gpuPicture(key, r.x, r.y, r.w, r.h, painter, user, alpha);
    }
    cairo_t* cr = ctx.cr;
    if (!cr || !painter || !(r.w > 0) || !(r.h > 0) || !(alpha > 0) || !std::isfinite(r.x) || !std::isfinite(r.y))
        return;
    SavedState keep(cr);
    cairo_translate(cr, r.x, r.y);
    cairo_rectangle(cr, 0, 0, r.w, r.h);
    cairo_clip(cr);
    cairo_push_group(cr);
    painter(cr, user);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, std::min(1.0, alpha));
}

void fill(const Ctx& ctx, const Rect& r, uint32_t color, double alpha) {
    if (onGpu()) return gpuFillRect(r.x, r.y, r.w, r.h, color, alpha);
    if (ctx.cr && r.w > 0 && r.h > 0) fillRect(ctx.cr, r, color, std::clamp(alpha, 0.0, 1.0));
}

Clip::Clip(const Ctx& ctx, const Rect& r) {
    if (onGpu()) {
        gpuSetClip(r.x, r.y, r.w, r.h);
        return;
    }
    cr_ = ctx.cr;
    if (!cr_) return;
    cairo_save(cr_);
    cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
    cairo_clip(cr_);
}

Clip::~Clip() {
    if (cr_) cairo_restore(cr_);
    else gpuClearClip();
}

} // namespace ui::beneath
