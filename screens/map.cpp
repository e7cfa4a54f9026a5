/*
 * Runs the run map's frame: scenery, header, the gold line and party strip, then the scrolled rows
 * with road, tiles and the walking traveller, and last either the owed chest or the node clicked
 * this frame. The traveller's walk lives in the screen's fields; startMove sets its start and end
 * whenever the run's position changes, and drawTraveler eases between them each frame. Entering
 * copies the node before play::enterNode changes the run, then pushes the boss chest or the node's
 * screen.
 */
#include "screens/map.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "play/party.h"
#include "platform/i18n.h"
#include "platform/storage.h"
#include "rules/classes.h"
#include "screens/common.h"
#include "screens/treasure_roll.h"
#include "ui/audio.h"
#include "ui/draw.h"
#include "ui/game_ui.h"
#include "ui/screens.h"
#include "ui/sprite.h"
#include "ui/theme.h"
#include "ui/widgets.h"

namespace ui {

void MapScreen::update(Ctx& ctx) {
    const rpg::RunState& run = store::run();
    // The world number is the ascension plus one; it names the title and seeds the scenery.
    const int world = store::meta().ascension + 1;
    const double s = ctx.uiScale;
    const std::int32_t active = rpg::activeRow(run);
    drawScenery(ctx, world, active, run.map.rows);

    bool back = false;
    const double header = gameHeader(ctx, i18n::tr("map.worldTitle", {{"n", num(world)}}), &back, false);
    if (ctx.backAsked(back)) {
        Game::instance().pop();
        return;
    }
    drawGoldLine(ctx, header + 4 * s, 15 * s);
    drawPartyStrip(ctx, header + 28 * s);

    MapLayout l = mapLayout(ctx.width, ctx.height, s, run.map.rows, scroll_);
    // On the first frame the map scrolls so the active row is in view; later frames keep the
    // player's own scroll.
    if (!scrollReady_) {
        scrollReady_ = true;
        scroll_ = mapInitialScroll(run.map.rows, active, s, l.view.h);
    }
    scroll_ = beginScroll(ctx, "map.rows", l.view, l.contentHeight(), scroll_);
    // The layout is computed again with the scroll beginScroll returned, so the trail and tiles
    // match this frame's scroll; the first call only sized the view.
    l = mapLayout(ctx.width, ctx.height, s, run.map.rows, scroll_);
    const SortedRows rows = sortedRows(run.map);
    drawTrail(ctx.cr, l, active);
    const rpg::MapNode* entered = drawRows(ctx, l, rows, run);
    drawTraveler(ctx, l, rows, run);
    endScroll(ctx);
    // An owed chest comes first, and a node clicked in the same frame is then not entered.
    if (!run.owedChest.empty()) reopenOwedChest(run);
    else if (entered) enter(*entered);
}

// A won game whose chest was never taken (the game ended while it opened):
// the chest comes back before anything else is done on the map. It came by
// itself, so a click aimed at the map does not land on it.
void MapScreen::reopenOwedChest(const rpg::RunState& run) {
    const rpg::MapNode* node = rpg::nodeById(run.map, run.owedChest);
    // A chest id that names no node opens nothing.
    if (!node) return;
    Game::instance().push(luckyChestEntry(node->id, static_cast<std::uint8_t>(node->type)), Arrival::Unasked);
}

void MapScreen::startMove(double tx, double ty, const std::string& pos, double now, double s) {
    // The first move of this screen starts at its target, so the traveller appears in place; later
    // moves start where it was last drawn, even in the middle of a walk.
    if (movedFor_.empty()) {
        drawnX_ = tx;
        drawnY_ = ty;
    }
    fromX_ = drawnX_;
    fromY_ = drawnY_;
    toX_ = tx;
    toY_ = ty;
    movedFor_ = pos;
    moveStart_ = now;
    moveTime_ = travelDuration(std::hypot(tx - fromX_, ty - fromY_), s);
    // The sprite mirrors only when moving left by more than 4 scaled units, so straight or slight
    // moves keep it facing right.
    mirrored_ = tx - fromX_ < -4 * s;
}

void MapScreen::drawTraveler(Ctx& ctx, const MapLayout& l, const SortedRows& rows, const rpg::RunState& run) {
    const rpg::MapNode* here = rpg::nodeById(run.map, run.pos);
    // A node whose row lies outside -1 to rows - 1 has no tile, so no traveller is drawn.
    if (!here || here->row < -1 || here->row >= l.rows) return;
    const std::vector<const rpg::MapNode*>& row = rows.at(here->row);
    const int index = static_cast<int>(std::find(row.begin(), row.end(), here) - row.begin());
    const Rect tile = l.tile(here->row, index, static_cast<int>(row.size()));
    const double s = ctx.uiScale;
    const double tx = tile.x + tile.w / 2;
    const double ty = tile.y + 6 * s;

    const std::vector<rpg::Hero*> heroes = store::partyHeroes();
    // With no party a star marks the position instead, and no walk is started.
    if (heroes.empty()) {
        const TextStyle star{.family = kFontSans, .size = 16 * s, .color = theme::kLightGold};
        drawTextTop(ctx.cr, tx, ty - 16 * s, "✦", star);
        return;
    }
    const rpg::Hero* figure = heroes.front();
    // The first living hero walks; when all are down, the first hero does.
    for (const rpg::Hero* h : heroes) {
        if (play::vitals(*h).hp > 0) {
            figure = h;
            break;
        }
    }

    if (run.pos != movedFor_) {
        startMove(tx, ty, run.pos, ctx.now, s);
    } else {
        toX_ = tx;  // follows scrolling and resizing
        toY_ = ty;
    }
    // Progress runs from 0 to 1 over the move; a zero move time counts as already arrived.
    const double p = moveTime_ > 0 ? std::clamp((ctx.now - moveStart_) / moveTime_, 0.0, 1.0) : 1.0;
    // Ease in and out: p = 0.25 gives 0.125 and p = 0.75 gives 0.875, slow at both ends.
    const double e = p < 0.5 ? 2 * p * p : 1 - 2 * (1 - p) * (1 - p);
    drawnX_ = fromX_ + e * (toX_ - fromX_);
    drawnY_ = fromY_ + e * (toY_ - fromY_);
    const int frame = static_cast<int>(std::floor(2 * ctx.now)) % 2;
    drawSpriteCairo(ctx.cr, rpg::classDef(figure->cls).id, drawnX_ - 16 * s, drawnY_ - 32 * s, 32 * s, 32 * s,
                    nullptr, frame, mirrored_, 1.0);
}

void MapScreen::enter(const rpg::MapNode& node) {
    const rpg::MapNode target = node;  // the run is changed below; keep our own copy
    const play::Result r = play::enterNode(target.id);
    // When answer returns false, no screen is pushed.
    if (!answer(r)) return;
    // The boss chest takes the run's depth as it stands after entering.
    if (r.next == play::Next::BossChest) Game::instance().push(bossChestEntry(target.id, store::run().depth));
    else if (const auto entry = mapNodeEntry(target)) Game::instance().push(*entry);
}

std::unique_ptr<Screen> makeMapScreen() { return std::make_unique<MapScreen>(); }

} // namespace ui
