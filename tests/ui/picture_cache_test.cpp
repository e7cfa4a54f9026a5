// Kept pictures land as the drawing they keep, wherever and at whatever
// scale they stand, and a key that shows something else is painted afresh.
#include "ui/picture_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <variant>

#include "tests/ui/ui_fixture.h"
#include "ui/draw.h"

namespace {

// A chip-like plate (antialiased rounded fill, a stroke, a translucent
// dot and a label) or a translucent ring.
struct Plate {
    std::uint32_t colour = 0xC2382F;
    double w = 22, h = 16;
    std::string label;
    friend bool operator==(const Plate&, const Plate&) = default;
    std::size_t hash() const { return ui::hashOf(colour, w, h, label); }
};
struct Ring {
    double r = 6;
    friend bool operator==(const Ring&, const Ring&) = default;
    std::size_t hash() const { return ui::hashOf(r); }
};
Plate plate(std::uint32_t colour = 0xC2382F, double w = 22, std::string label = {}) {
    return {colour, w, 16, std::move(label)};
}
using Picture = std::variant<Plate, Ring>;
using Cache = ui::PictureCache<Picture>;

void paint(cairo_t* cr, const Picture& picture) {
    if (const Plate* p = std::get_if<Plate>(&picture)) {
        ui::fillRoundedRect(cr, {0, 0, p->w, p->h}, 3, p->colour);
        ui::strokeRoundedRect(cr, {0, 0, p->w, p->h}, 3, 1, 0x3A0F0F);
        ui::fillCircle(cr, 7, 8, 4.3, 0x140F0A, 0.8);
        if (!p->label.empty()) ui::drawText(cr, 3, 2, p->label, ui::TextStyle{.size = 10, .color = 0xF0E2C0});
        return;
    }
    const Ring& ring = std::get<Ring>(picture);
    ui::strokeCircle(cr, ring.r, ring.r, ring.r - 1, 1.5, 0x7FD4FF, 0.7);
}

ui::Rect areaOf(const Picture& picture, double x, double y) {
    if (const Plate* p = std::get_if<Plate>(&picture)) return {x, y, p->w, p->h};
    const double d = 2 * std::get<Ring>(picture).r;
    return {x, y, d, d};
}

void backdrop(uitest::Canvas& c, int w, int h) {
    ui::fillRect(c.cr, {0, 0, static_cast<double>(w), static_cast<double>(h)}, 0x2A5A3A, 0.7);
}

int maxChannelDiff(uitest::Canvas& a, uitest::Canvas& b, int w, int h) {
    int worst = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                                 static_cast<int>((q >> shift) & 0xFF)));
        }
    return worst;
}

TEST(PictureCache, AKeptPictureLandsAsTheDrawingAtAnyFractionAndScale) {
    uitest::fontsReady();
    struct Case {
        double ratio, x, y;
    };
    const Picture three = plate(0xC2382F, 22, "3");
    for (const Case& k : {Case{1, 10, 12}, Case{1, 10.37, 12.5}, Case{1.5, 7.2, 9.9}, Case{2, 3.75, 4.25}}) {
        const int w = static_cast<int>(60 * k.ratio), h = static_cast<int>(40 * k.ratio);
        uitest::Canvas direct(w, h), kept(w, h);
        backdrop(direct, w, h);
        backdrop(kept, w, h);
        cairo_scale(direct.cr, k.ratio, k.ratio);
        cairo_scale(kept.cr, k.ratio, k.ratio);
        Cache cache{paint};
        const ui::Rect area = areaOf(three, k.x, k.y);
        cache.drawDirectly(direct.cr, three, area);
        cache.draw(kept.cr, three, area);
        const std::string what = "ratio " + std::to_string(k.ratio) + " at " + std::to_string(k.x);
        EXPECT_LE(maxChannelDiff(direct, kept, w, h), 2) << what;
        // Drawn again from the image, over the same: as the drawing twice.
        cache.drawDirectly(direct.cr, three, area);
        cache.draw(kept.cr, three, area);
        EXPECT_LE(maxChannelDiff(direct, kept, w, h), 3) << what;
        EXPECT_EQ(cache.painted(), 1u) << what;
    }
}

// Step by step, each changing one thing the picture shows or where it
// lands: the kept picture always draws what drawing it directly draws, and
// only a move by whole pixels keeps the picture painted before.
TEST(PictureCache, AfterEachChangeTheKeptPictureIsTheDrawnOne) {
    uitest::fontsReady();
    struct Step {
        const char* what;
        Picture picture;
        double ratio, x, y;
        bool painted;  // a new picture is painted
    };
    const Step steps[] = {
        {"a plate", plate(), 1, 10, 10, true},
        {"in another colour", plate(0x3A72B2), 1, 10, 10, true},
        {"wider", plate(0x3A72B2, 30), 1, 10, 10, true},
        {"with a label", plate(0x3A72B2, 30, "4"), 1, 10, 10, true},
        {"with another label", plate(0x3A72B2, 30, "1"), 1, 10, 10, true},
        {"moved by whole pixels", plate(0x3A72B2, 30, "1"), 1, 33, 14, false},
        {"moved by part of a pixel", plate(0x3A72B2, 30, "1"), 1, 33.5, 14, true},
        {"at twice the scale", plate(0x3A72B2, 30, "1"), 2, 10, 10, true},
        {"a ring", Ring{}, 1, 10, 10, true},
        {"a larger ring", Ring{.r = 9}, 1, 10, 10, true},
        {"the first plate again", plate(), 1, 10, 10, false},
    };
    Cache cache{paint};
    for (const Step& step : steps) {
        constexpr int kW = 160, kH = 100;
        uitest::Canvas direct(kW, kH), kept(kW, kH);
        backdrop(direct, kW, kH);
        backdrop(kept, kW, kH);
        cairo_scale(direct.cr, step.ratio, step.ratio);
        cairo_scale(kept.cr, step.ratio, step.ratio);
        const ui::Rect area = areaOf(step.picture, step.x, step.y);
        const std::size_t before = cache.painted();
        cache.draw(kept.cr, step.picture, area);
        cache.drawDirectly(direct.cr, step.picture, area);
        EXPECT_LE(maxChannelDiff(direct, kept, kW, kH), 2) << step.what;
        EXPECT_EQ(cache.painted() > before, step.painted) << step.what;
    }
}

int textsSeen = 0;
bool seeEveryText(cairo_t*, const ui::ProbedText&) {
    ++textsSeen;
    return true;
}

TEST(PictureCache, StaysWithinItsCapacityAndPaintsDirectlyWhatItCannotKeep) {
    uitest::fontsReady();
    Cache cache{paint, 8};
    uitest::Canvas c(80, 80);
    for (int i = 0; i < 50; ++i) {
        cache.draw(c.cr, plate(0xC2382F, 4.0 + i), {2, 2, 4.0 + i, 16});
        EXPECT_LE(cache.entries(), 8u);
    }
    // The most recently drawn survive a drop.
    const std::size_t painted = cache.painted();
    cache.draw(c.cr, plate(0xC2382F, 53), {2, 2, 53, 16});
    EXPECT_EQ(cache.painted(), painted);

    // A rotated transform and an empty area paint directly and keep nothing.
    Cache direct{paint};
    uitest::Canvas tilted(80, 80);
    cairo_rotate(tilted.cr, 0.3);
    direct.draw(tilted.cr, plate(), {20, 10, 22, 16});
    EXPECT_GT(tilted.ink().w, 0);
    direct.draw(c.cr, plate(), {20, 10, 0, 16});
    EXPECT_EQ(direct.entries(), 0u);
    EXPECT_EQ(direct.painted(), 0u);

    // A tool watching the texts sees a kept picture's label each time the
    // picture is drawn; one kept before it watched is painted once more for it.
    Cache watched{paint};
    watched.draw(c.cr, plate(0xC2382F, 22, "7"), {20, 10, 22, 16});
    ui::textProbe = seeEveryText;
    for (int i = 0; i < 3; ++i) watched.draw(c.cr, plate(0xC2382F, 22, "7"), {20, 10, 22, 16});
    ui::textProbe = nullptr;
    EXPECT_EQ(textsSeen, 3);
    EXPECT_EQ(watched.painted(), 2u);
    EXPECT_EQ(watched.entries(), 1u);
}

} // namespace
