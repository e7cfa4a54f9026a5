// The contrast check on small drawn scenes: each is drawn twice through the
// headless harness (GPU layer and overlay), once recorded and once with its
// texts left out, and every text is judged as the screenshot tool judges it.
#include "tools/screenshots/contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "fx/scene.h"
#include "screens/shop.h"
#include "tests/support/screen_harness.h"
#include "ui/beneath.h"
#include "ui/draw.h"
#include "ui/picture_cache.h"
#include "ui/theme.h"

namespace {

using Draw = std::function<void(ui::Ctx&)>;

// Both layers as the player sees them: the overlay over the GPU layer.
std::vector<std::uint32_t> composite(harness::ScreenHarness& h, int w, int hgt) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * hgt);
    SDL_RenderReadPixels(h.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
    cairo_surface_t* out = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                                CAIRO_FORMAT_RGB24, w, hgt, w * 4);
    cairo_t* cr = cairo_create(out);
    cairo_surface_flush(h.overlay());
    cairo_set_source_surface(cr, h.overlay(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(out);
    cairo_surface_destroy(out);
    return pixels;
}

struct Judged {
    std::vector<contrast::SeenText> texts;     // as recorded, shadows marked
    std::map<std::string, double> figures;     // by text, shadows and hidden texts left out
    std::set<std::string> covered;             // partly under something drawn over them
    bool boxOpen = false;                      // a box hides half a text or more
};

// Draws the scene twice, as the screenshot tool does a frame, and judges
// it; first `unwatched` frames that nothing records.
Judged check(const Draw& draw, int unwatched = 0) {
    constexpr int kW = 320, kH = 120;
    harness::ScreenHarness h(nullptr, kW, kH);
    h.setBody(draw);
    for (int i = 0; i < unwatched; ++i) h.frame();
    contrast::Recorder rec;
    Judged out;
    rec.begin(h.overlay(), contrast::Pass::Record);
    h.frame();
    out.texts = rec.end();
    contrast::markShadows(out.texts);
    const std::vector<std::uint32_t> finished = composite(h, kW, kH);
    rec.begin(h.overlay(), contrast::Pass::Backdrop, &out.texts);
    h.frame();
    EXPECT_TRUE(contrast::sameTexts(out.texts, rec.end()));
    const std::vector<std::uint32_t> pixels = composite(h, kW, kH);
    const contrast::Picture backdrop{pixels.data(), kW, kH, kW};
    const contrast::Picture done{finished.data(), kW, kH, kW};
    out.boxOpen = contrast::boxOpen(out.texts, done, backdrop);
    for (const contrast::SeenText& t : out.texts) {
        if (t.shadow || contrast::hidden(t, done, backdrop)) continue;
        out.figures[t.text] = contrast::judge(t, backdrop).figure;
        if (contrast::covered(t, done, backdrop)) out.covered.insert(t.text);
    }
    return out;
}

ui::TextStyle label(std::uint32_t color, double alpha = 1) {
    ui::TextStyle st;
    st.size = 14;
    st.bold = true;
    st.color = color;
    st.alpha = alpha;
    return st;
}

constexpr std::uint32_t kSky = 0x8FB4D8;
constexpr ui::Rect kPlate{40, 30, 200, 40};

void sky(ui::Ctx& c) { ui::fillRect(c.cr, {0, 0, c.width, c.height}, kSky); }

// The tavern's greyed service button over the painted sky: as it was drawn
// (its label 0x6E5D44 on a plate at 0.6) and as the shop draws it now.
TEST(ContrastCheck, FailsTheGreyedTavernLabelInItsOldColourAndPassesItNow) {
    const Judged old = check([](ui::Ctx& c) {
        ui::sceneBackdrop(c, ui::SceneOpts{});
        ui::fillRect(c.cr, kPlate, theme::kDarkerPanel, 0.6);
        ui::drawTextIn(c.cr, kPlate, "Heal all",
                       ui::TextStyle{.size = 14, .color = 0x6E5D44, .fitWidth = kPlate.w - 16});
    });
    ASSERT_EQ(old.figures.count("Heal all"), 1u);
    EXPECT_LT(old.figures.at("Heal all"), contrast::kMinRatio);
    const Judged now = check([](ui::Ctx& c) {
        ui::sceneBackdrop(c, ui::SceneOpts{});
        ui::drawPricePlate(c, kPlate, "Heal all", 14, false);
    });
    ASSERT_EQ(now.figures.count("Heal all"), 1u);
    EXPECT_GE(now.figures.at("Heal all"), contrast::kMinRatio);
}

// What lies under a text counts as the player sees it; what lies beside it
// does not; a text's own shadow is part of what it stands on.
TEST(ContrastCheck, JudgesEachTextByWhatLiesUnderItsLetters) {
    struct Case {
        const char* name;
        Draw draw;
        bool passes;
    };
    const Case cases[] = {
        {"gold over the bare sky",
         [](ui::Ctx& c) {
             sky(c);
             ui::drawText(c.cr, 50, 40, "Ascension", label(theme::kLightGold));
         },
         false},
        {"gold over a dark plate whose bright rim runs beside the letters",
         [](ui::Ctx& c) {
             sky(c);
             ui::fillRect(c.cr, kPlate, theme::kDarkerPanel);
             ui::drawTextIn(c.cr, kPlate, "Ascension", label(theme::kLightGold));
             ui::fillRect(c.cr, {kPlate.x, kPlate.y + 9, kPlate.w, 2}, 0xFFFFFF);
         },
         true},
        {"gold with a black copy one pixel down and right",
         [](ui::Ctx& c) {
             sky(c);
             ui::drawText(c.cr, 51, 41, "Ascension", label(0x000000));
             ui::drawText(c.cr, 50, 40, "Ascension", label(theme::kLightGold));
         },
         true},
        {"cream on a dark plate, a bright bubble drawn over the letters afterwards",
         [](ui::Ctx& c) {
             ui::fillRect(c.cr, kPlate, theme::kDarkerPanel);
             ui::drawTextIn(c.cr, kPlate, "Ascension", label(theme::kCreamText));
             ui::fillCircle(c.cr, kPlate.x + kPlate.w / 2, kPlate.y + kPlate.h / 2, 30, 0xFFF4DC, 0.85);
         },
         false},
        {"muted text on a dark panel at full opacity",
         [](ui::Ctx& c) {
             ui::fillRect(c.cr, kPlate, theme::kDarkPanel);
             ui::drawTextIn(c.cr, kPlate, "Ascension", label(theme::kMutedText));
         },
         true},
        {"the same at 0.55 opacity",
         [](ui::Ctx& c) {
             ui::fillRect(c.cr, kPlate, theme::kDarkPanel);
             ui::drawTextIn(c.cr, kPlate, "Ascension", label(theme::kMutedText, 0.55));
         },
         false},
        {"painted from its mask over the bare sky",
         [](ui::Ctx& c) {
             sky(c);
             ui::drawTextMasked(c.cr, 50, 40, "Ascension", label(theme::kLightGold));
         },
         false},
    };
    for (const Case& k : cases) {
        const Judged j = check(k.draw);
        ASSERT_EQ(j.figures.count("Ascension"), 1u) << k.name;
        EXPECT_EQ(j.figures.at("Ascension") >= contrast::kMinRatio, k.passes)
            << k.name << ": " << j.figures.at("Ascension");
    }
}

// Only the copies under a text are its shadow or outline: not a text drawn
// twice in one colour, not a different text, not a far copy.
TEST(ContrastCheck, TellsShadowsAndOutlinesFromOtherTexts) {
    const Judged outlined = check([](ui::Ctx& c) {
        sky(c);
        for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
            ui::drawText(c.cr, 50 + dx, 40 + dy, "Outlined", label(0x000000));
        ui::drawText(c.cr, 50, 40, "Outlined", label(0xFFFFFF));
        ui::drawText(c.cr, 50, 70, "Twice", label(theme::kCreamText));
        ui::drawText(c.cr, 50, 70, "Twice", label(theme::kCreamText));
        ui::drawText(c.cr, 200, 40, "Far", label(0x000000));
        ui::drawText(c.cr, 200, 80, "Far", label(0xFFFFFF));
    });
    std::vector<std::pair<std::string, bool>> marks;
    for (const contrast::SeenText& t : outlined.texts) marks.push_back({t.text, t.shadow});
    const std::vector<std::pair<std::string, bool>> want{
        {"Outlined", true}, {"Outlined", true}, {"Outlined", true}, {"Outlined", true}, {"Outlined", false},
        {"Twice", false},   {"Twice", false},   {"Far", false},     {"Far", false}};
    EXPECT_EQ(marks, want);
    EXPECT_GE(outlined.figures.at("Outlined"), contrast::kMinRatio);
}

// A text that an opaque box covers whole is not on screen and not judged;
// one that shows at the box's edge is.
TEST(ContrastCheck, LeavesTextsHiddenUnderAnOpaqueBoxUnjudged) {
    const Judged j = check([](ui::Ctx& c) {
        ui::fillRect(c.cr, {0, 0, c.width, c.height}, theme::kDarkerPanel);
        ui::drawText(c.cr, 50, 40, "Under", label(0x140F0A));
        ui::drawText(c.cr, 185, 40, "Edge", label(0x140F0A));
        ui::fillRect(c.cr, {40, 30, 160, 30}, theme::kDarkerPanel);
    });
    EXPECT_EQ(j.figures.count("Under"), 0u);
    ASSERT_EQ(j.figures.count("Edge"), 1u);
    EXPECT_LT(j.figures.at("Edge"), contrast::kMinRatio);
}

// A text whose letters an opaque strip or the next row of a list hides in
// part is covered; one the strip only comes near, a faint one, or one
// mostly under a box opened over it, is not, and that box is seen open.
TEST(ContrastCheck, NamesATextPartlyUnderAStripDrawnOverIt) {
    const auto scene = [](bool box) {
        return [box](ui::Ctx& c) {
            ui::fillRect(c.cr, {0, 0, c.width, c.height}, theme::kDarkerPanel);
            ui::drawText(c.cr, 20, 20, "Under the strip", label(theme::kCreamText));
            ui::drawText(c.cr, 20, 60, "Clear of it", label(theme::kCreamText));
            ui::drawText(c.cr, 200, 60, "Boxed", label(theme::kCreamText));
            ui::drawText(c.cr, 20, 90, "Faint", label(theme::kCreamText, 0.4));
            ui::fillRect(c.cr, {0, 0, c.width, 26}, theme::kDarkPanel);  // over the top of the first line
            ui::fillRect(c.cr, {0, 50, 150, 8}, theme::kDarkPanel);      // just above the second
            ui::fillRect(c.cr, {0, 86, 150, 6}, theme::kDarkPanel);      // over the top of the faint one
            if (box) ui::fillRect(c.cr, {190, 50, 80, 20}, theme::kDarkPanel);  // over most of the third
        };
    };
    const Judged strips = check(scene(false));
    EXPECT_EQ(strips.covered, std::set<std::string>{"Under the strip"});
    EXPECT_FALSE(strips.boxOpen);
    const Judged boxed = check(scene(true));
    EXPECT_EQ(boxed.covered, std::set<std::string>{"Under the strip"}) << "the boxed text is under the box";
    EXPECT_TRUE(boxed.boxOpen);
}

// Side by side, two texts touch when their inks come closer than a quarter
// of the font's size (closer than a space); anywhere, when a letter of one
// lies right next to a letter of the other.
TEST(ContrastCheck, TextsTouchSideBySideOrWhereTheirLettersMeet) {
    auto text = [](int x, int y, int w, int h) {
        contrast::SeenText t;
        t.box = {x, y, w, h};
        t.pixels = 12;  // a quarter: 3 pixels of air
        t.cover.assign(static_cast<std::size_t>(w) * h, 255);
        return t;
    };
    // Boxes one above the other whose letters stand apart: the upper one's
    // ink only in its left half, the lower one's only in its right half.
    contrast::SeenText upper = text(0, 0, 40, 10), lower = text(0, 10, 40, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x) {
            upper.cover[static_cast<std::size_t>(y * 40 + x)] = x < 15 ? 255 : 0;
            lower.cover[static_cast<std::size_t>(y * 40 + x)] = x >= 25 ? 255 : 0;
        }
    struct Case {
        const char* name;
        contrast::SeenText a, b;
        bool touch;
    } cases[] = {
        {"side by side, meeting", text(0, 0, 20, 10), text(20, 1, 20, 10), true},
        {"side by side, 2 pixels apart", text(0, 0, 20, 10), text(22, 1, 20, 10), true},
        {"side by side, 3 pixels apart", text(0, 0, 20, 10), text(23, 1, 20, 10), false},
        {"stacked, meeting", text(0, 0, 40, 10), text(5, 10, 30, 10), true},
        {"stacked, a pixel apart", text(0, 0, 40, 10), text(5, 11, 30, 10), false},
        {"stacked boxes meeting, letters apart", upper, lower, false},
        {"corners meeting", text(0, 0, 20, 10), text(20, 10, 20, 10), true},
        {"inks crossing: an overlap, not a touch", text(0, 0, 20, 10), text(10, 5, 20, 10), false},
    };
    for (const Case& k : cases) EXPECT_EQ(contrast::touching(k.a, k.b), k.touch) << k.name;
}

// A row that its view's edge cuts off where it would go on under the
// footer's line runs under it; one cut where the footer is further off,
// or a row left whole, does not.
TEST(ContrastCheck, NamesARowCutOffWhereItWouldRunUnderTheFooter) {
    harness::ScreenHarness h(nullptr, 320, 120);
    h.setBody([](ui::Ctx& c) {
        ui::fillRect(c.cr, {0, 0, c.width, c.height}, theme::kDarkerPanel);
        for (const auto& [x, footer] : {std::pair{10.0, 58.0}, std::pair{170.0, 80.0}}) {
            cairo_save(c.cr);
            cairo_rectangle(c.cr, x, 0, 140, 58);
            cairo_clip(c.cr);
            ui::drawText(c.cr, x, 20, "Whole row", label(theme::kCreamText));
            ui::drawText(c.cr, x, 50, "Cut row", label(theme::kCreamText));
            cairo_restore(c.cr);
            ui::drawText(c.cr, x, footer, "Footer", label(theme::kMutedText));
        }
    });
    contrast::Recorder rec;
    rec.begin(h.overlay(), contrast::Pass::Record);
    h.frame();
    const std::vector<contrast::SeenText> texts = rec.end();
    std::vector<std::string> under;
    for (const contrast::SeenText& a : texts)
        for (const contrast::SeenText& b : texts)
            if (&a != &b && contrast::runsUnder(a, b)) under.push_back(a.text + (a.box.x < 160 ? " left" : " right"));
    EXPECT_EQ(under, std::vector<std::string>{"Cut row left"}) << "its letters would go on under the footer";
}

// A text drawn into an image of its own (a cached picture, a texture)
// while texts are left out is still drawn into it: texts on other surfaces
// are neither recorded nor left out.
TEST(ContrastCheck, LeavesTextsOnOtherSurfacesAlone) {
    harness::ScreenHarness h(nullptr, 200, 80);
    h.setBody([&](ui::Ctx& c) {
        cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 60, 30);
        cairo_t* tc = cairo_create(tile);
        ui::drawText(tc, 4, 4, "Tile", label(0xFFFFFF));
        cairo_destroy(tc);
        cairo_set_source_surface(c.cr, tile, 120, 40);
        cairo_paint(c.cr);
        cairo_surface_destroy(tile);
        ui::drawText(c.cr, 20, 20, "Screen", label(0xFFFFFF));
    });
    const auto tileInk = [&] {
        int most = 0;
        for (int y = 40; y < 70; ++y)
            for (int x = 120; x < 180; ++x) most = std::max(most, static_cast<int>(h.overlayPixel(x, y) >> 24));
        return most;
    };
    contrast::Recorder rec;
    const std::vector<contrast::SeenText> none;
    rec.begin(h.overlay(), contrast::Pass::Backdrop, &none);
    h.frame();
    const std::vector<contrast::SeenText> left = rec.end();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].text, "Screen");
    EXPECT_GT(tileInk(), 200) << "the tile's text is drawn in the backdrop pass";
    rec.begin(h.overlay(), contrast::Pass::Record);
    h.frame();
    const std::vector<contrast::SeenText> drawn = rec.end();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, "Screen");
    EXPECT_GT(tileInk(), 200);
}

// A picture kept as an image (as the battle keeps its units' names and
// bars) and a texture beneath the overlay shown at half its size (as the
// menu's title swells), both painted before the check began: the check sees
// each label once, where it is shown and as large as it is shown. The kept
// label is left out of the backdrop and judged over its plate; the baked one
// fails at half size.
struct Labelled {
    const char* text;
    friend bool operator==(const Labelled&, const Labelled&) = default;
    std::size_t hash() const { return ui::hashOf(std::string_view(text)); }
};
constexpr ui::Rect kKeptArea{40, 30, 120, 30};
constexpr ui::Rect kBakedArea{180, 60, 120, 30};

void paintLabelled(cairo_t* cr, const Labelled& l) {
    ui::fillRect(cr, {0, 0, kKeptArea.w, kKeptArea.h}, theme::kDarkerPanel);
    ui::drawText(cr, 10, 6, l.text, label(theme::kCreamText));
}

void paintBaked(cairo_t* cr, void*) { ui::drawText(cr, 20, 12, "Baked", label(theme::kCreamText)); }

TEST(ContrastCheck, SeesTheTextsOfPicturesWhereAndAsLargeAsTheyAreShown) {
    ui::PictureCache<Labelled> kept{paintLabelled};
    const Judged j = check(
        [&](ui::Ctx& c) {
            sky(c);
            kept.draw(c.cr, Labelled{"Kept"}, kKeptArea);
            ui::beneath::draw(c, ui::beneath::Picture("bakedlabel", 240, 60, paintBaked, nullptr), kBakedArea);
        },
        2);
    const Judged direct = check([](ui::Ctx& c) {
        sky(c);
        ui::drawText(c.cr, kKeptArea.x + 10, kKeptArea.y + 6, "Kept", label(theme::kCreamText));
    });
    std::map<std::string, std::vector<const contrast::SeenText*>> seen;
    for (const contrast::SeenText& t : j.texts) seen[t.text].push_back(&t);
    ASSERT_EQ(seen["Kept"].size(), 1u);
    ASSERT_EQ(seen["Baked"].size(), 1u);
    const contrast::SeenText& k = *seen["Kept"][0];
    const contrast::SeenText& b = *seen["Baked"][0];
    ASSERT_EQ(direct.texts.size(), 1u);
    const contrast::Box& at = direct.texts[0].box;
    EXPECT_EQ(std::tuple(k.box.x, k.box.y, k.box.w, k.box.h), std::tuple(at.x, at.y, at.w, at.h));
    EXPECT_DOUBLE_EQ(k.pixels, 14);
    EXPECT_FALSE(k.baked);
    ASSERT_EQ(j.figures.count("Kept"), 1u);
    EXPECT_GE(j.figures.at("Kept"), contrast::kMinRatio);

    EXPECT_TRUE(b.baked);
    EXPECT_NEAR(b.pixels, 7, 0.01);
    EXPECT_TRUE(contrast::tooSmall(b.pixels, contrast::legiblePixels(b)));
    EXPECT_GE(b.box.x, kBakedArea.x + 10 - 1);
    EXPECT_GE(b.box.y, kBakedArea.y + 6 - 1);
    EXPECT_LE(b.box.x + b.box.w, kBakedArea.x + kBakedArea.w);
    EXPECT_LE(b.box.y + b.box.h, kBakedArea.y + kBakedArea.h);
    EXPECT_NEAR(b.box.h, k.box.h / 2.0, 2) << "the same letters at half size";
}

// A text whose opacity moves from frame to frame is judged as it stands at
// full opacity; one held at a low opacity is judged at it.
TEST(ContrastCheck, JudgesFadingTextsAtFullOpacityAndSteadyOnesAtTheirs) {
    const std::vector<std::uint32_t> panel(16 * 16, theme::kDarkPanel);
    const contrast::Picture backdrop{panel.data(), 16, 16, 16};
    auto text = [](const char* words, double alpha, int x) {
        contrast::SeenText t;
        t.text = words;
        t.color = theme::kMutedText;
        t.alpha = alpha;
        t.box = {x, 4, 4, 4};
        t.cover.assign(16, 255);
        return t;
    };
    struct Case {
        const char* name;
        contrast::SeenText before;
        bool fading;
    };
    const Case cases[] = {
        {"fading in", text("Fade", 0.3, 4), true},
        {"risen a few pixels as it fades", text("Fade", 0.5, 9), true},
        {"held at the same opacity", text("Fade", 0.4, 4), false},
        {"another text before", text("Other", 0.3, 4), false},
        {"the same text far away", text("Fade", 0.3, 40), false},
    };
    for (const Case& k : cases) {
        std::vector<contrast::SeenText> now{text("Fade", 0.4, 4)};
        contrast::markFading(now, {k.before});
        EXPECT_EQ(now[0].fading, k.fading) << k.name;
        EXPECT_EQ(contrast::judge(now[0], backdrop).figure >= contrast::kMinRatio, k.fading) << k.name;
    }
}

// A word fading out over a light sprite with the dark ring that fades with
// it (drawn at twice its opacity) is judged as it stood whole: against its
// ring at full strength, not the ring's last trace. Only its own shadows
// count so; another text there is no ring of it.
TEST(ContrastCheck, JudgesAFadingTextAgainstTheRingThatFadesWithIt) {
    constexpr std::uint32_t kSprite = 0xD1D1D1, kGreen = 0x5A9C3A;
    auto text = [](const char* words, std::uint32_t color, double alpha) {
        contrast::SeenText t;
        t.text = words;
        t.color = color;
        t.alpha = alpha;
        t.box = {4, 4, 4, 4};
        t.cover.assign(16, 255);
        return t;
    };
    contrast::SeenText word = text("+0", kGreen, 0.05);
    word.fading = true;
    contrast::SeenText ring = text("+0", 0x000000, 0.1);
    ring.shadow = true;
    contrast::SeenText other = ring;
    other.shadow = false;
    // The backdrop as drawn: the ring at its opacity over the sprite.
    std::vector<std::uint32_t> pixels(16 * 16, kSprite);
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x) pixels[static_cast<std::size_t>(y * 16 + x)] = contrast::over(0, 0.1, kSprite);
    const contrast::Picture backdrop{pixels.data(), 16, 16, 16};
    struct Case {
        const char* name;
        std::vector<contrast::SeenText> frame;
        bool passes;
    };
    const Case cases[] = {
        {"with its ring", {ring, word}, true},
        {"alone", {word}, false},
        {"beside a text that is not its shadow", {other, word}, false},
    };
    for (const Case& k : cases) {
        const double figure = contrast::judge(k.frame.back(), backdrop, &k.frame).figure;
        EXPECT_EQ(figure >= contrast::kMinRatio, k.passes) << k.name << ": " << figure;
    }
    EXPECT_LT(contrast::judge(word, backdrop).figure, contrast::kMinRatio) << "without the frame";
}

// Each text's font size is recorded in device pixels as it lands on screen,
// and one below its script's legible size fails: drawn under a shrinking
// transform or painted from a mask made small. A style that asks for less
// is raised to the size by the drawing itself.
TEST(ContrastCheck, FailsATextDrawnBelowItsScriptsLegibleSize) {
    auto scaled = [](double k, const char* text, double size) {
        return [=](ui::Ctx& c) {
            cairo_save(c.cr);
            cairo_scale(c.cr, k, k);
            ui::drawText(c.cr, 20, 20, text, label(0xFFFFFF));
            ui::TextStyle st = label(0xFFFFFF);
            st.size = size;
            ui::drawText(c.cr, 20, 20, text, st);
            cairo_restore(c.cr);
        };
    };
    struct Case {
        const char* name;
        Draw draw;
        double pixels;  // of the last text drawn
        bool fails;
    };
    const Case cases[] = {
        {"Latin as asked", scaled(1, "Ascension", 14), 14, false},
        {"Latin at half scale", scaled(0.5, "Ascension", 14), 7, true},
        {"Latin at 0.75: 10.5 px reads", scaled(0.75, "Ascension", 14), 10.5, false},
        {"kanji at 0.75: 10.5 px does not", scaled(0.75, "攻撃力", 14), 10.5, true},
        {"Arabic at 0.75", scaled(0.75, "الهجوم", 14), 10.5, true},
        {"a style asking for 5 px", scaled(1, "Ascension", 5), 9, false},
        {"kanji asking for 5 px", scaled(1, "攻撃力", 5), 11, false},
        {"a masked text at half scale",
         [](ui::Ctx& c) {
             cairo_save(c.cr);
             cairo_scale(c.cr, 0.5, 0.5);
             ui::drawTextMasked(c.cr, 50, 40, "Ascension", label(0xFFFFFF));
             cairo_restore(c.cr);
         },
         7, true},
    };
    for (const Case& k : cases) {
        const Judged j = check(k.draw);
        ASSERT_FALSE(j.texts.empty()) << k.name;
        const contrast::SeenText& t = j.texts.back();
        EXPECT_NEAR(t.pixels, k.pixels, 0.01) << k.name;
        EXPECT_EQ(contrast::tooSmall(t.pixels, contrast::legiblePixels(t)), k.fails) << k.name << ": " << t.pixels;
    }
}

// A number written alone is judged against the size its digits read at,
// not its script's letters: a battle chip's rounds in Bengali as they were
// drawn, at the letters' 11 px, fail; the same figures at their digits'
// size pass. Bengali and Devanagari digits among words are judged by the
// size they read at there: a level drawn as it was ("স্তর ১৩" whole at the
// letters' 11 px, under a transform, where drawing cannot raise them) fails.
TEST(ContrastCheck, JudgesANumberWrittenAloneAgainstItsDigitsSize) {
    struct Case {
        const char* name;
        const char* text;
        double pixels;  // as it lands on screen
        bool fails;
    };
    const Case cases[] = {
        {"a Bengali chip's rounds as drawn until now", "\u09E9", 11, true},
        {"a Bengali bar's figures at 13 px", "\u09E8\u09EF\u09ED/\u09EC\u09E8\u09E9", 13, true},
        {"a Bengali chip's rounds at their digits' size", "\u09E9", 17, false},
        {"a Nepali bar's figures at 11 px", "\u0968\u0966\u096F/\u0968\u0966\u096F", 11, true},
        {"a Nepali bar's figures at 16 px", "\u0968\u0966\u096F/\u0968\u0966\u096F", 16, false},
        {"a Persian float at 11 px", "-\u06F2\u06F3", 11, true},
        {"a Bengali level among words at the letters' size", "\u09B8\u09CD\u09A4\u09B0 \u09E7\u09E9", 11, true},
        {"a Nepali level among words at the letters' size", "\u0924\u0939 \u0967\u096E", 11, true},
        {"a Bengali level among words at 15 px", "\u09B8\u09CD\u09A4\u09B0 \u09E7\u09E9", 15, false},
        {"Persian digits among words at the letters' size", "\u0633\u0637\u062D \u06F1\u06F3", 11, false},
        {"Western figures at 9 px", "807/807", 9, false},
    };
    for (const Case& k : cases) {
        // Drawn at 20 under a transform that lands it at the size asked:
        // drawing itself raises a number to its digits' size.
        const Judged j = check([&](ui::Ctx& c) {
            cairo_save(c.cr);
            cairo_scale(c.cr, k.pixels / 20, k.pixels / 20);
            ui::TextStyle st = label(0xFFFFFF);
            st.size = 20;
            ui::drawText(c.cr, 20, 20, k.text, st);
            cairo_restore(c.cr);
        });
        ASSERT_EQ(j.texts.size(), 1u) << k.name;
        const contrast::SeenText& t = j.texts.back();
        EXPECT_NEAR(t.pixels, k.pixels, 0.01) << k.name;
        EXPECT_EQ(contrast::tooSmall(t), k.fails) << k.name;
    }
}

// Drawn as the screens draw them, at their letters' size: the Bengali and
// Nepali digits among words are laid out at the size they read at there,
// the letters and the Latin signs beside them at theirs, and the check
// sees each size as it lands.
TEST(ContrastCheck, SeesDigitsAmongWordsAtTheSizeTheyAreDrawn) {
    struct Case {
        const char* text;
        double digits;  // px the digits land at
    };
    const Case cases[] = {
        {"\u09B8\u09CD\u09A4\u09B0 \u09E7\u09E9", 15},                  // স্তর ১৩
        {"\u09B0\u0995\u09CD\u09B7\u09BE +\u09E9\u09E8", 15},           // রক্ষা +৩২
        {"\u0924\u0939 \u0967\u096E \u0938\u0941\u0928 \u096F", 15},  // तह १८ सुन ९
        {"Level 13", 11},                                                   // Western digits: the letters' size
    };
    for (const Case& k : cases) {
        const Judged j = check([&](ui::Ctx& c) {
            ui::TextStyle st = label(0xFFFFFF);
            st.size = 11;
            ui::drawText(c.cr, 20, 20, k.text, st);
        });
        ASSERT_EQ(j.texts.size(), 1u) << k.text;
        const contrast::SeenText& t = j.texts.back();
        EXPECT_NEAR(t.pixels, 11, 0.01) << k.text;
        EXPECT_NEAR(t.digitPixels, k.digits, 0.01) << k.text;
        EXPECT_FALSE(contrast::tooSmall(t)) << k.text;
    }
    // The grown digits stand in the line the letters keep: a box no taller.
    double plain = 0, grown = 0;
    check([&](ui::Ctx& c) {
        const ui::TextStyle st{.size = 11};
        ui::measureText(c.cr, "\u09B8\u09CD\u09A4\u09B0 \u0995", st, nullptr, &plain);
        ui::measureText(c.cr, "\u09B8\u09CD\u09A4\u09B0 \u09E7\u09E9", st, nullptr, &grown);
    });
    ASSERT_GT(plain, 0);
    EXPECT_EQ(grown, plain);
}

TEST(ContrastCheck, LaysColoursOverEachOtherAtTheirOpacity) {
    EXPECT_DOUBLE_EQ(contrast::ratio(0xFFFFFF, 0x000000), 21);
    EXPECT_DOUBLE_EQ(contrast::ratio(0x000000, 0xFFFFFF), 21);
    EXPECT_EQ(contrast::over(0xFFFFFF, 0.5, 0x000000), 0x808080u);
    EXPECT_EQ(contrast::over(0x123456, 1.5, 0xABCDEF), 0x123456u);
    EXPECT_EQ(contrast::over(0x123456, -1, 0xABCDEF), 0xABCDEFu);
}

} // namespace
