#pragma once
// Drawings that look the same from frame to frame (a battle unit's status
// chips, its name, its bars at rest) painted once into an image and then
// composited onto the overlay where they stand, at the same point of the
// frame's drawing order, so nothing changes layers. A dozen units would
// otherwise fill, stroke and lay out some hundred small shapes and texts
// every frame.
//
// The cache is made with its painter, and the painter draws from the key
// alone: the key is a struct of everything the picture shows (what the
// painter would read from elsewhere, such as the language, goes into it
// too), so a picture is never kept under a key that leaves out what changed
// it. A key type has operator== and hash() (hashOf over its fields); a
// std::variant of key types is a key too.
//
//   struct Plate {
//       std::uint32_t colour;
//       double w, h;
//       friend bool operator==(const Plate&, const Plate&) = default;
//       std::size_t hash() const { return ui::hashOf(colour, w, h); }
//   };
//   ui::PictureCache<Plate> plates{[](cairo_t* cr, const Plate& p) { ... }};
//   plates.draw(cr, Plate{0xC2382F, 22, 16}, {x, y, 22, 16});
#include <cairo.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "ui/draw.h"
#include "ui/rect.h"

namespace ui {

namespace picture_detail {

inline std::size_t mix(std::size_t h, std::size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); }

template <class T>
struct IsVariant : std::false_type {};
template <class... T>
struct IsVariant<std::variant<T...>> : std::true_type {};

template <class T>
std::size_t hashOne(const T& v) {
    if constexpr (requires { v.hash(); }) {
        return v.hash();
    } else if constexpr (IsVariant<T>::value) {
        return mix(v.index(), std::visit([](const auto& alt) { return hashOne(alt); }, v));
    } else if constexpr (std::is_enum_v<T>) {
        return std::hash<std::underlying_type_t<T>>{}(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::hash<std::string_view>{}(v);
    } else if constexpr (requires { v.begin(); v.end(); }) {
        std::size_t h = 0;
        for (const auto& e : v) h = mix(h, hashOne(e));
        return h;
    } else {
        return std::hash<T>{}(v);
    }
}

// The image of a picture, and its painting and compositing, which do not
// depend on the key's type.
struct FreeSurface {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Image = std::unique_ptr<cairo_surface_t, FreeSurface>;

// Where a picture of area lands on cr's pixel grid: its scale and the
// fraction of a pixel its corner stands at are part of the picture, the
// whole pixels only place it. False for a transform that rotates or skews,
// or an empty area: such a picture is painted directly.
struct Grid {
    double xx = 1, yy = 1;
    double fracX = 0, fracY = 0;
    double pixelX = 0, pixelY = 0;
};
bool gridOf(cairo_t* cr, const Rect& area, Grid* grid);
// A new image holding what paint draws with the area's corner at the
// origin, as it would land on the grid; null when no image can be made.
// With texts, the texts painted are kept there (ui::TextCapture), and
// `drawn` may leave some of them out.
Image paintImage(const Grid& grid, const Rect& area, const std::function<void(cairo_t*)>& paint,
                 PictureTexts* texts = nullptr, const std::vector<bool>* drawn = nullptr);
void compositeImage(cairo_t* cr, cairo_surface_t* image, const Grid& grid);
// Whether a tool watches every text as drawn (ui::textProbe).
bool textsWatched();
// Shows the texts of a picture composited on the grid to the watching tool;
// whether each is to be drawn.
std::vector<bool> showTexts(cairo_t* cr, const PictureTexts& texts, const Grid& grid);

} // namespace picture_detail

// The hash of a key's fields, in order: numbers, enums, strings, keys of
// their own, variants of keys and sequences of any of these.
template <class... T>
std::size_t hashOf(const T&... fields) {
    std::size_t h = 0;
    ((h = picture_detail::mix(h, picture_detail::hashOne(fields))), ...);
    return h;
}

template <class Key>
class PictureCache {
public:
    // Draws the picture of a key with the area's top-left corner at the origin.
    using Painter = void (*)(cairo_t* cr, const Key& key);

    explicit PictureCache(Painter paint, std::size_t capacity = 160) : paint_(paint), capacity_(capacity) {}

    // Draws the key's picture into area (user units of cr): from its image
    // when there is one for this scale and fraction of a pixel, else painted
    // into a new image first. A rotating or skewing transform or an empty
    // area paints directly.
    //
    // While a tool watches the texts, it is shown the picture's texts each
    // time the picture is drawn, where they land; a picture painted before
    // it watched is painted again to keep them. When the tool leaves texts
    // out (to see what is behind them), this frame's picture is painted
    // without them.
    void draw(cairo_t* cr, Key key, const Rect& area) {
        picture_detail::Grid grid;
        if (!enabled_ || !picture_detail::gridOf(cr, area, &grid)) {
            drawDirectly(cr, key, area);
            return;
        }
        const bool watched = picture_detail::textsWatched();
        Placed placed{std::move(key), grid.xx, grid.yy, grid.fracX, grid.fracY, area.w, area.h};
        const auto paint = [&](cairo_t* pc) { paint_(pc, placed.key); };
        ++clock_;
        auto it = pictures_.find(placed);
        if (it == pictures_.end() || (watched && !it->second.textsKept)) {
            if (it == pictures_.end() && pictures_.size() >= capacity_) dropOlderHalf();
            Picture picture;
            picture.textsKept = watched;
            picture.image = picture_detail::paintImage(grid, area, paint, watched ? &picture.texts : nullptr);
            if (!picture.image) {
                drawDirectly(cr, placed.key, area);
                return;
            }
            it = pictures_.insert_or_assign(placed, std::move(picture)).first;
            ++painted_;
        }
        it->second.used = clock_;
        if (watched && !it->second.texts.empty()) {
            const std::vector<bool> drawn = picture_detail::showTexts(cr, it->second.texts, grid);
            if (std::find(drawn.begin(), drawn.end(), false) != drawn.end()) {
                PictureTexts again;
                const picture_detail::Image without = picture_detail::paintImage(grid, area, paint, &again, &drawn);
                if (without) picture_detail::compositeImage(cr, without.get(), grid);
                return;
            }
        }
        picture_detail::compositeImage(cr, it->second.image.get(), grid);
    }

    // Paints the key's picture into area and keeps nothing: for a look
    // that lasts one frame (a bar on the move).
    void drawDirectly(cairo_t* cr, const Key& key, const Rect& area) {
        cairo_save(cr);
        cairo_translate(cr, area.x, area.y);
        paint_(cr, key);
        cairo_restore(cr);
    }

    std::size_t entries() const { return pictures_.size(); }
    // How many pictures were painted into images.
    std::size_t painted() const { return painted_; }
    // Test seam: with pictures off every draw paints directly.
    void setEnabled(bool on) { enabled_ = on; }

private:
    struct Placed {
        Key key;
        double xx, yy, fracX, fracY, w, h;
        friend bool operator==(const Placed&, const Placed&) = default;
    };
    struct PlacedHash {
        std::size_t operator()(const Placed& p) const { return hashOf(p.key, p.xx, p.yy, p.fracX, p.fracY, p.w, p.h); }
    };
    struct Picture {
        picture_detail::Image image;
        std::uint64_t used = 0;
        PictureTexts texts;      // what it shows of them, when kept
        bool textsKept = false;  // painted while a tool watched the texts
    };

    // Keeps the most recently used half.
    void dropOlderHalf() {
        std::vector<std::uint64_t> uses;
        uses.reserve(pictures_.size());
        for (const auto& [placed, picture] : pictures_) uses.push_back(picture.used);
        std::nth_element(uses.begin(), uses.begin() + uses.size() / 2, uses.end());
        const std::uint64_t median = uses[uses.size() / 2];
        std::erase_if(pictures_, [&](const auto& entry) { return entry.second.used < median; });
    }

    Painter paint_;
    std::size_t capacity_;
    std::unordered_map<Placed, Picture, PlacedHash> pictures_;
    std::uint64_t clock_ = 0;
    std::size_t painted_ = 0;
    bool enabled_ = true;
};

} // namespace ui
