#pragma once
// The contrast check: is every text on screen readable over what is really
// behind it?
//
// Also: is every text drawn at least at the legible size of its script
// (ui/legible.h)? The size is the font's, in device pixels, as each text is
// drawn.
//
// A frame is drawn twice, the same way: once as it is, with every text it
// draws on the screen's surface recorded (its ink in device pixels, its
// colour and opacity), and once with those texts left out. The second
// picture, GPU layer and overlay composited, is what each text stands on:
// plates, skies, clouds, effects drawn over it and its own shadow (a text
// drawn just before the same text, a little offset, is its shadow or outline
// and stays in the picture).
//
// A text's figure: every pixel its ink covers at least half of is judged by
// the WCAG contrast between the text's colour there (laid over the backdrop
// at its opacity, see markFading) and the best-contrasting backdrop pixel
// among that pixel and its neighbours (one pixel round for body text, up to
// four for a large sign); the figure is the contrast that four fifths of
// those pixels reach. Judging at the letters rather than over the box keeps
// a plate's bright rim beside a label from counting, while a cloud under a
// fifth of the letters does count; the neighbours let a letter be read by
// its edge, so a shadow one pixel off counts where it lies.
//
// Texts drawn before a dialog dimmed the window are left unjudged: the
// player is not to read them while it is open.
//
// Texts painted into pictures (kept images, textures beneath the overlay)
// are recorded each time a picture is shown, where and as large as it shows
// them; a kept image is painted without the texts left out of the backdrop,
// a texture beneath keeps them (its texts are baked).
//
//   contrast::Recorder rec;                    // installs the text probe
//   rec.begin(surface, contrast::Pass::Record);
//   draw(cr);                                  // texts drawn and recorded
//   auto texts = rec.end();
//   contrast::markShadows(texts);
//   rec.begin(surface, contrast::Pass::Backdrop, &texts);
//   draw(cr);                                  // texts left out, shadows kept
//   rec.end();
//   ... read the composited picture, then judge() each text
#include <cairo.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace contrast {

// Below this a text fails.
inline constexpr double kMinRatio = 3.0;

// WCAG contrast, (lighter + 0.05) / (darker + 0.05) of the relative
// luminances: 1 to 21.
double ratio(std::uint32_t a, std::uint32_t b);
// a laid over b at opacity alpha.
std::uint32_t over(std::uint32_t a, double alpha, std::uint32_t b);

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

struct SeenText {
    std::string text;
    std::uint32_t color = 0;
    double alpha = 1;
    Box box;                          // the ink's bounds in device pixels
    double pixels = 0;                // its font size in device pixels
    // The smallest font size its digits among words are drawn at (they may
    // be larger than its letters), in device pixels; 0: at `pixels`.
    double digitPixels = 0;
    std::vector<std::uint8_t> cover;  // box.w × box.h ink coverage, 0-255
    bool shadow = false;              // drawn under a text as its shadow or outline
    bool fading = false;              // its opacity changes from frame to frame
    bool beneathDialog = false;       // drawn before a dialog dimmed the window: not to be read now
    // Painted into a picture beneath the overlay and shown with it (see
    // ui::ProbedText): in the backdrop too, so what it stands on cannot be
    // seen and its contrast is not judged; its size and place are.
    bool baked = false;
    // When the clip of its view cut some of it off: its ink as it would have
    // landed without the clip (the box and coverage as above); else empty.
    Box uncut;
    std::vector<std::uint8_t> uncutCover;
};

enum class Pass {
    Record,    // texts drawn as usual and recorded
    Backdrop,  // texts recorded but left out, except the shadows of the record pass
};

// While it lives, every text drawn goes past it, those of the pictures shown
// on the screen included; texts drawn on other surfaces than the screen's
// are drawn and not recorded. One at a time.
class Recorder {
public:
    Recorder();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Starts a frame on screen. In a backdrop pass, `recorded` is the
    // record pass's list of the same frame, shadows marked: the nth text
    // drawn is kept when the nth recorded one is the same text and a shadow.
    // screen: the surface the frame draws on.
    void begin(cairo_surface_t* screen, Pass pass, const std::vector<SeenText>* recorded = nullptr);
    // Ends the frame: the texts seen in it, in drawing order; texts with no
    // ink on screen are left out.
    std::vector<SeenText> end();

    struct State;

private:
    State* state_;
};

// Marks each text that a later text of the next few draws repeats (same
// text, same ink size, offset by a few pixels at most, another colour).
void markShadows(std::vector<SeenText>& texts);

// Marks each text whose opacity differs from that of the same text (same
// words, a few pixels away at most) in the frame before: it is fading in or
// out, or pulsing, and is judged as it stands at full opacity. A text at a
// steady opacity is judged at that opacity.
void markFading(std::vector<SeenText>& texts, const std::vector<SeenText>& before);

// The frame's composited picture, 0x??RRGGBB per pixel.
struct Picture {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int stride = 0;  // pixels per row
    std::uint32_t at(int x, int y) const { return pixels[y * stride + x] & 0xFFFFFF; }
};

struct Verdict {
    double figure = 21;       // 21 when the text has no ink pixel inside the picture
    std::uint32_t under = 0;  // the backdrop at the pixel that sets the figure
};
// The figure of a text over the backdrop (see above). A fading text is
// judged at full opacity, and with the frame's texts (`frame`, shadows
// marked) its outlines, which fade with it (a ring drawn at twice its
// opacity), count at the opacity they have beside it then: a word fading
// out over a light sprite read against its dark ring while it read at all.
Verdict judge(const SeenText& t, const Picture& backdrop, const std::vector<SeenText>* frame = nullptr);
// Nothing of the text shows in the finished picture: at nearly all of its
// ink pixels it is the same as the backdrop, as under an opaque box drawn
// over it. Such a text is not judged. (An effect that hides a text only
// in part leaves it judged, and failing.) The pixels that the ink of
// `besides` covers do not count: a text left out of the backdrop that lies
// over t would show there. `share`: of its ink pixels that must be hidden.
bool hidden(const SeenText& t, const Picture& finished, const Picture& backdrop, const SeenText* besides = nullptr,
            double share = 0.97);
// The share of its ink pixels that nothing of the text shows at (as for
// hidden()); 0 for a text without ink pixels.
double hiddenShare(const SeenText& t, const Picture& finished, const Picture& backdrop,
                   const SeenText* besides = nullptr);
// Some of its letters hidden by something opaque drawn over them (more than
// the rim a box's edge leaves), whatever shows of the rest.
bool partlyHidden(const SeenText& t, const Picture& finished, const Picture& backdrop);
// Partly under something opaque drawn over it, as a text that runs under a
// strip, a footer's plate or the next row of a list: some of its letters
// are hidden, most of them show. A text mostly under a box (a list opened
// over the scene) is under that box, not covered; a faint text is not
// judged.
bool covered(const SeenText& t, const Picture& finished, const Picture& backdrop);
// A box is open over the scene (a list, a bag): it hides at least half of a
// text drawn at full strength. Texts it cuts at its edge go with it.
bool boxOpen(const std::vector<SeenText>& texts, const Picture& finished, const Picture& backdrop);

// The smallest font size it is read at, in device pixels: its script's, or
// for a number written alone its digits' (ui/legible.h), which in some
// scripts stand far smaller than the letters.
double legiblePixels(const SeenText& t);
// A text whose script is read from `legible` pixels on is drawn too small
// at `pixels`.
bool tooSmall(double pixels, double legible);
// The size a text is drawn at and the size it needs: its letters' (for a
// number alone, its digits'), or where its digits among words fall further
// short of the size they read at (ui/legible.h), theirs.
struct Sizes {
    double pixels = 0, legible = 0;
};
Sizes judgedSizes(const SeenText& t);
// Too small, letters or digits.
bool tooSmall(const SeenText& t);

// Device pixels that the inks of two texts both cover (at least half each):
// letters of one text running into another's.
int inkOverlap(const SeenText& a, const SeenText& b);
// Side by side on one line with less air between their inks than a quarter
// of the smaller font's size (closer than a space): two words that read as
// one ("Lv. 13Lv. 12"); or, anywhere, a letter of one right next to a letter
// of the other: lines whose letters meet. A lone punctuation mark set beside
// a word (a coloured apostrophe) belongs to it. Inks that overlap are
// inkOverlap's, not this.
bool touching(const SeenText& a, const SeenText& b);

// Cut off by the clip of its view where the part cut off would have run
// into the other text or touched it: a row that goes on under a footer.
// A view's edge with room before the next thing cuts nothing of this kind.
bool runsUnder(const SeenText& cut, const SeenText& other);

// The two lists of a frame name the same texts in the same order.
bool sameTexts(const std::vector<SeenText>& a, const std::vector<SeenText>& b);

} // namespace contrast
