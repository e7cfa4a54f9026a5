/*
 * Places a battle's combatants on a trapezoid floor, works out their animation poses, and paints
 * the floor and side trees with cairo. layoutSlots sorts units into a monster row and one or two
 * hero rows. placeRow then gives each unit an x from rowPlace/rowColumn and a card width bounded
 * by rowSlotSize and the gap to its nearest neighbour. unitPose looks up fixed tables of eased
 * segments against the milliseconds since a unit's action and hit times. edgeY and edgeHalf are
 * shared by the chequer and the grid so that cells and lines coincide.
 */
#include "screens/battle_layout.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "ui/draw.h"
#include "ui/sprites.h"
#include "ui/theme.h"

namespace ui::battle {
namespace {

// --- Rows ---

struct RowSpec {
    double yFrac;   // of the floor height
    double spread;  // half the row's width, as a fraction of the floor's
    double scale;
};
constexpr RowSpec kMonsterRow{0.328, 0.391, 0.82};
constexpr RowSpec kSingleHeroRow{0.616, 0.457, 1.0};
constexpr RowSpec kFrontRow{0.52, 0.435, 1.05};
// Low enough that the front row's names and bars end above the back row's
// heads (the bars lie on the overlay, over every sprite).
constexpr RowSpec kBackRow{0.70, 0.457, 0.92};
constexpr int kColumns = 6;

void placeRow(std::vector<Slot>* slots, const std::vector<const rpg::Combatant*>& row, const RowSpec& spec,
              const Floor& floor, double s, int rowIndex) {
    const int n = static_cast<int>(row.size());
    // Example: floor.x 0, w 1000, spread 0.391 give width 782 and left 109, so the row spans
    // 109..891.
    const double width = 2 * spec.spread * floor.w;
    const double left = floor.x + floor.w / 2 - spec.spread * floor.w;
    // The nearest neighbours bound the card's width, so that cards never meet.
    double nearest = width;
    // With n ≤ 1 the loop never runs and nearest stays the whole width. For n 2, columns 1 and 4
    // sit at 0.25 and 0.75, so nearest is 0.5·width.
    for (int i = 1; i < n; ++i) nearest = std::min(nearest, (rowPlace(i, n) - rowPlace(i - 1, n)) * width);
    // Taking the min lets the neighbour bound push the size below rowSlotSize's 54s floor.
    const double size = std::min(rowSlotSize(spec.spread, floor.w, n, s), nearest - 6 * s);
    for (int i = 0; i < n; ++i) {
        Slot slot;
        slot.id = row[static_cast<std::size_t>(i)]->id;
        slot.x = left + rowPlace(i, n) * width;
        // Measured from the floor's top, without any offset.
        slot.y = spec.yFrac * floor.h;
        slot.scale = spec.scale;
        slot.size = size;
        slot.row = rowIndex;
        slots->push_back(std::move(slot));
    }
}

// --- Animation tracks ---

enum class Ease { Linear, Out, In };

// One piece of a track: from v0 to v1 between t0 and t1 milliseconds.
struct Seg {
    double t0, t1, v0, v1;
    Ease ease = Ease::Linear;
};

// At u 0.5, Out gives 0.75 (fast start) and In gives 0.25 (slow start).
double eased(double u, Ease e) {
    switch (e) {
    case Ease::Out: return 1 - (1 - u) * (1 - u);
    case Ease::In: return u * u;
    case Ease::Linear: break;
    }
    return u;
}

// The track's value at t ms; after its last piece it holds the last value.
double track(std::span<const Seg> segs, double t) {
    // Segments must be ordered by t1 with t1 > t0. Finished ones are skipped, and the clamp holds
    // v0 before a segment's t0.
    for (const Seg& g : segs) {
        if (t >= g.t1) continue;
        const double u = std::clamp((t - g.t0) / (g.t1 - g.t0), 0.0, 1.0);
        return g.v0 + (g.v1 - g.v0) * eased(u, g.ease);
    }
    // segs must not be empty. Example: kCastRise at t 150 skips the first piece, then u = 60/120 =
    // 0.5 gives 3 − 17·0.5 = −5.5.
    return segs.back().v1;
}

constexpr Seg kCastBody[] = {{0, 90, 1, 0.90}, {90, 210, 0.90, 1.05}, {210, 380, 1.05, 1.00}};
// Negative values raise the sprite, since y grows downward.
constexpr Seg kCastRise[] = {{0, 90, 0, 3}, {90, 210, 3, -14}, {210, 380, -14, 0}};  // units of s
// Pulls back to 16% of the aim away from the target, reaches 88% toward it at 215 ms, recoils to
// 68%, and is home by 560 ms.
constexpr Seg kLungeReach[] = {{0, 100, 0, -0.16, Ease::Out},
                               {100, 215, -0.16, 0.88, Ease::In},
                               {215, 300, 0.88, 0.68, Ease::Out},
                               {300, 560, 0.68, 0, Ease::Out}};  // fractions of the aim
constexpr Seg kLungeBody[] = {{0, 100, 1, 0.86, Ease::Out}, {100, 215, 0.86, 1.07, Ease::In},
                              {215, 435, 1.07, 1.00, Ease::Out}};
constexpr Seg kLungeFlash[] = {{0, 95, 0, 0.65}, {95, 245, 0.65, 0}};
constexpr Seg kHitShake[] = {{0, 45, 0, 8}, {45, 90, 8, -8}, {90, 130, -8, 5}, {130, 170, 5, 0}};  // units of s
constexpr Seg kHitFlash[] = {{0, 60, 0, 1}, {60, 230, 1, 0}};
// Longer than every action track (the last ends at 560 ms), so each one settles before the pose
// drops back to rest.
constexpr double kActionMs = 600;
// Covers the shake (170 ms) and the flash (230 ms).
constexpr double kHitMs = 260;

double afterImage(double t) {
    if (t < 105) return 0.55;
    // Holds 0.55 for 105 ms, then fades quadratically toward zero at 625 ms. At t 599 the action
    // window is still open, k ≈ 0.05 and the opacity ≈ 0.0014.
    const double k = 1 - (t - 105) / 520;
    return 0.55 * k * k;
}

// --- Trees ---

void drawTree(cairo_t* cr, double cx, double cy, double z) {
    // The crown spans cy−32z..cy−12z and the trunk cy−7z..cy+7z; treeBounds depends on these
    // extents.
    const Rect crown{cx - 15 * z, cy - 32 * z, 30 * z, 20 * z};
    fillRoundedRect(cr, crown, 12 * z, theme::kTreeCrown);
    strokeRoundedRect(cr, crown, 12 * z, 2, theme::kTreeCrownEdge);
    fillRoundedRect(cr, {cx - 11 * z, cy - 20 * z, 22 * z, 15 * z}, 10 * z, theme::kTreeCrownLight);
    fillRect(cr, {cx - 3 * z, cy - 7 * z, 6 * z, 14 * z}, theme::kTreeTrunk);
}

// --- Floor ---

constexpr double kFloorBottom = 0.76;
constexpr double kFloorTop = 0.28;
constexpr int kFloorRows = 5;

// Height and half width of row edge i (0 at the bottom) of the chequer.
double edgeY(int i, double h) { return (kFloorBottom - (kFloorBottom - kFloorTop) * i / kFloorRows) * h; }
// From 0.49w at the bottom edge (i 0) to 0.38w at the top (i 5). This matches paintGrid's slanted
// lines: 0.98w wide at the bottom and 0.76w at the top.
double edgeHalf(int i, double w) { return (0.49 - 0.11 * i / kFloorRows) * w; }

void paintChequer(cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    // Every cell joins one path, which is filled once below in this colour.
    setColor(cr, theme::kShineWhite, 0.05);
    for (int i = 0; i < kFloorRows; ++i) {
        const double y0 = edgeY(i, h), y1 = edgeY(i + 1, h);
        const double h0 = edgeHalf(i, w), h1 = edgeHalf(i + 1, w);
        for (int j = 0; j < kColumns; ++j) {
            // Cells with even i + j stay bare, giving the chequer.
            if ((i + j) % 2 == 0) continue;
            cairo_move_to(cr, cx - h0 + 2 * h0 * j / kColumns, y0);
            cairo_line_to(cr, cx - h0 + 2 * h0 * (j + 1) / kColumns, y0);
            cairo_line_to(cr, cx - h1 + 2 * h1 * (j + 1) / kColumns, y1);
            cairo_line_to(cr, cx - h1 + 2 * h1 * j / kColumns, y1);
            cairo_close_path(cr);
        }
    }
    cairo_fill(cr);
}

// All lines form one path, stroked once with the given width and colour.
void paintGrid(cairo_t* cr, double w, double h, double width, uint32_t colour, double alpha) {
    for (int i = 0; i <= kFloorRows; ++i) {
        const double y = edgeY(i, h), half = edgeHalf(i, w);
        cairo_move_to(cr, w / 2 - half, y);
        cairo_line_to(cr, w / 2 + half, y);
    }
    for (int j = 0; j <= kColumns; ++j) {
        cairo_move_to(cr, 0.01 * w + j * 0.98 * w / kColumns, kFloorBottom * h);
        cairo_line_to(cr, 0.12 * w + j * 0.76 * w / kColumns, kFloorTop * h);
    }
    setColor(cr, colour, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

} // namespace

// Four buttons plus three 10s gaps fill w − 30s, leaving 15s at each side, up to 200s a button.
// Example: w 800, s 1 gives 185.
double commandButtonWidth(double w, double s) { return std::min((w - 60 * s) / 4, 200 * s); }

Rect commandButton(double w, double h, double s, int i) {
    const double bw = commandButtonWidth(w, s);
    const double x0 = w / 2 - (4 * bw + 30 * s) / 2;
    // Centres the 46s-high button on the panel's middle line.
    return {x0 + i * (bw + 10 * s), h - kPanelH * s / 2 - 23 * s, bw, 46 * s};
}

int rowColumn(int i, int n) {
    // Guards the division for an empty row.
    if (n < 1) return 0;
    // n 1 gives column 3; n 3 gives 1, 3, 5; n 2 gives 1, 4.
    return std::clamp(static_cast<int>(std::floor((i + 0.5) * kColumns / n)), 0, kColumns - 1);
}

// Up to three units stand in their columns; more share the row evenly, as
// the columns would crowd two of them together (four: 0, 2, 3, 5) or stack
// them (seven share a column).
double rowPlace(int i, int n) {
    if (n <= 3) return (rowColumn(i, n) + 0.5) / kColumns;
    return (i + 0.5) / n;
}

double rowSlotSize(double k, double floorW, int n, double s) {
    // max guards n 0. Example: k 0.391, floorW 1000, n 5, s 1 gives 150.4, which clamps to 118.
    return std::clamp(2 * k * floorW / std::max(n, 1) - 6 * s, 54 * s, 118 * s);
}

void layoutSlots(std::vector<Slot>* slots, const std::vector<rpg::Combatant>& units, const Floor& floor, double s) {
    slots->clear();
    std::vector<const rpg::Combatant*> monsters, front, back;
    for (const rpg::Combatant& c : units) {
        if (c.side == rpg::Side::Enemies) monsters.push_back(&c);
        else (c.backRow ? back : front).push_back(&c);
    }
    placeRow(slots, monsters, kMonsterRow, floor, s, 0);
    // The back units are appended after the front ones, so in a single row they stand to the
    // right.
    if (front.size() + back.size() < 4 || front.empty() || back.empty()) {
        front.insert(front.end(), back.begin(), back.end());
        placeRow(slots, front, kSingleHeroRow, floor, s, 1);
        return;
    }
    placeRow(slots, front, kFrontRow, floor, s, 1);
    placeRow(slots, back, kBackRow, floor, s, 2);
}

SpriteSize spriteSize(const std::string& sprite, double s, double scale) {
    const pixel::Sprite* sp = pixel::find(sprite);
    if (!sp) sp = pixel::find("slime");
    // If even the fallback sprite is absent, a 16×16 sprite at 3 units a pixel is assumed.
    if (!sp) return {3 * s * scale, 16 * 3 * s * scale, 16 * 3 * s * scale};
    // Example: a 32-pixel-wide sprite at s 1, scale 1 gets px 2 and w 64.
    const double px = (sp->width < 24 ? 3 : 2) * s * scale;
    return {px, sp->width * px, sp->height * px};
}

Pose unitPose(const UnitAnim& anim, double now, double s) {
    Pose p;
    // Times are in seconds; the tracks use milliseconds. With the −100 defaults the window has
    // long passed.
    const double t = (now - anim.start) * 1000;
    if (t >= 0 && t < kActionMs) {
        if (anim.cast) {
            p.body = track(kCastBody, t);
            p.dy = track(kCastRise, t) * s;
        } else {
            const double reach = track(kLungeReach, t);
            // The reach scales the aim vector, so its negative start steps away from the target.
            p.dx = reach * anim.aimX;
            p.dy = reach * anim.aimY;
            p.body = track(kLungeBody, t);
            p.flash = track(kLungeFlash, t);
            p.afterImage = afterImage(t);
        }
    }
    const double th = (now - anim.hit) * 1000;
    if (th >= 0 && th < kHitMs) {
        p.shake = track(kHitShake, th) * s;
        // The larger flash wins, so a hit during a lunge is never dimmed.
        p.flash = std::max(p.flash, track(kHitFlash, th));
    }
    return p;
}

double deathProgress(double fade, double now) {
    if (fade < -50) return 0;
    // Example: 0.31 s after the fade began, u is 0.5 and the progress is 0.25.
    const double u = std::clamp((now - fade) / 0.62, 0.0, 1.0);
    return u * u;
}

std::vector<TreeSpot> sideTreeSpots(const Floor& floor, double width, double height, double s) {
    const double left = floor.x + 0.06 * floor.w - 8 * s;
    const double right = floor.x + 0.94 * floor.w;
    // Each strip keeps an 8s margin from the window's edge.
    const double rightW = width - 8 * s - right;
    std::vector<TreeSpot> spots;
    for (const auto& [fx, fy, scale] : kTreeSpots) {
        const double z = floor.w / 259 * scale;
        // A strip narrower than 60s gets no trees.
        if (left >= 60 * s) spots.push_back({8 * s + left * fx, height * fy, z});
        if (rightW >= 60 * s) spots.push_back({right + rightW * fx, height * fy, z});
    }
    return spots;
}

void drawTree(cairo_t* cr, const TreeSpot& t) { drawTree(cr, t.cx, t.cy, t.z); }

Rect treeBounds(const TreeSpot& t) {
    // The crown's outline is 2 units wide, half of it outside the crown, and
    // antialiasing reaches a pixel further.
    constexpr double kMargin = 2;
    // Covers 39z, from the crown's top (cy−32z) to the trunk's foot (cy+7z).
    return {t.cx - 15 * t.z - kMargin, t.cy - 32 * t.z - kMargin, 30 * t.z + 2 * kMargin, 39 * t.z + 2 * kMargin};
}

RowBand floorBand(int h, double pixelRatio) {
    // The widest grid line reaches 1.25 units past its edge, antialiasing a
    // pixel further.
    const double margin = 2 * pixelRatio + 1;
    return {std::max(0, static_cast<int>(std::floor(kFloorTop * h - margin))),
            std::min(h, static_cast<int>(std::ceil(kFloorBottom * h + margin)))};
}

void paintFloor(cairo_t* cr, void* user) {
    const FloorPicture& p = *static_cast<const FloorPicture*>(user);
    double sx = 1, sy = 1;
    // p's sizes are in pixels; dividing by the device scale gives the logical units the surface
    // paints in.
    cairo_surface_get_device_scale(cairo_get_target(cr), &sx, &sy);
    const double w = p.w / sx;
    const double h = p.h / sy;
    // Shifts by the band's top so picture row top lands on the texture's first row; top must come
    // from floorBand.
    cairo_translate(cr, 0, -p.top / sy);
    cairo_move_to(cr, 0.01 * w, kFloorBottom * h);
    cairo_line_to(cr, 0.99 * w, kFloorBottom * h);
    cairo_line_to(cr, 0.88 * w, kFloorTop * h);
    cairo_line_to(cr, 0.12 * w, kFloorTop * h);
    cairo_close_path(cr);
    setColor(cr, theme::kFieldShade, 0.22);
    cairo_fill(cr);
    paintChequer(cr, w, h);
    // The dark, wider line goes first so that the light line lies over its middle.
    paintGrid(cr, w, h, 2.5, theme::kShadowBlack, 0.13);
    paintGrid(cr, w, h, 1.2, theme::kShineWhite, 0.16);
}

} // namespace ui::battle
