// The barracks' frame: a row's click moves its hero into or out of the
// party, the gear button opens the party screen, and the cross dismisses a
// hero for good, after asking, with its gear going to the stash.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "play/party.h"
#include "platform/i18n.h"
#include "platform/storage.h"
#include "screens/common.h"
#include "screens/kaserne.h"
#include "ui/audio.h"
#include "ui/draw.h"
#include "ui/game_ui.h"
#include "ui/gpu.h"
#include "ui/screens.h"
#include "ui/sprite.h"
#include "ui/theme.h"
#include "ui/widgets.h"

namespace ui {
namespace {

using namespace theme;

// Linear search of the meta's party ids, asked once for each visible row; membership is decided by
// the stored id alone.
bool inParty(const store::Meta& meta, const std::string& id) {
    return std::find(meta.partyIds.begin(), meta.partyIds.end(), id) != meta.partyIds.end();
}

} // namespace

// Each frame draws the counts and the roster, collects at most the row clicks drawList reports,
// and applies them only after endScroll, so the dismissal dialog is drawn outside the scrolled
// list.
void KaserneScreen::update(Ctx& ctx) {
    const double s = ctx.uiScale;
    gpuFillRect(0, 0, ctx.width, ctx.height, theme::kScreenFill, 1.0);
    bool back = false;
    const double headerH = gameHeader(ctx, i18n::tr("city.kaserne"), &back, false);
    // Leaving returns before the roster is read, so nothing of this frame's list is drawn or
    // clicked.
    if (ctx.backAsked(back)) {
        Game::instance().pop();
        return;
    }
    const store::Meta& meta = store::meta();
    // The layout is rebuilt from the roster every frame, so a dismissal or a party change shows up
    // in the next frame's lines and content height.
    const KaserneLayout lay = kaserneLayout(meta.roster, ctx.width, ctx.height, s, headerH);
    // The counts sit just under the header, above the scroll area, so they do not move with the
    // list.
    drawCounts(ctx, lay.list, headerH + 6 * s);
    // The bar stands clear of the rows' right edges and their outlines.
    scroll_ = beginScroll(ctx, "kaserne.roster", lay.list, lay.content, scroll_, 8 * s);
    const RosterClick click = drawList(ctx, lay);
    endScroll(ctx);
    apply(ctx, click);
}

void KaserneScreen::drawCounts(Ctx& ctx, const Rect& list, double y) {
    const double s = ctx.uiScale;
    const store::Meta& meta = store::meta();
    const double party = static_cast<double>(meta.partyIds.size());
    // Parked heroes are the roster minus the party: with 7 heroes and 4 in the party this shows 4
    // active and 3 parked, and the cap comes from the ascension through rpg::partyCap.
    const double parked = static_cast<double>(meta.roster.size()) - party;
    const double cap = rpg::partyCap(static_cast<double>(meta.ascension));
    drawText(ctx.cr, list.x + 16 * s, y, i18n::tr("kaserne.active", {{"n", num(party)}, {"cap", num(cap)}}),
             TextStyle{.size = 13 * s, .bold = true, .color = kGold});
    drawText(ctx.cr, list.x + list.w - 16 * s, y, i18n::tr("kaserne.parked", {{"n", num(parked)}}),
             TextStyle{.size = 13 * s, .bold = true, .color = kMutedText, .align = Align::Right});
}

KaserneScreen::RosterClick KaserneScreen::drawList(Ctx& ctx, const KaserneLayout& lay) {
    cairo_t* cr = ctx.cr;
    const double s = ctx.uiScale;
    const store::Meta& meta = store::meta();
    // Dismissing needs at least two heroes, so a lone hero's cross is still drawn but its rect
    // takes no click.
    const bool canDismiss = meta.roster.size() >= 2;
    const Rect& L = lay.list;
    RosterClick click;
    TextStyle head{.size = 13 * s, .bold = true, .color = kLightGold};
    head.upperCase = true;
    for (const KaserneLine& line : lay.lines) {
        // A line without a hero is a class heading made of the class name, the separator and the
        // count; it scrolls with the list but is not culled like the rows.
        if (!line.hero) {
            drawText(cr, L.x + 16 * s, line.y - scroll_ + 4 * s,
                     className(line.cls) + separator() + num(line.count), head);
            continue;
        }
        const Rect r = kaserneRowRect(lay, line, s, scroll_);
        // Rows wholly above or below the visible list are skipped, so they neither draw nor take a
        // click hidden under the header.
        if (r.y + r.h <= L.y || r.y >= L.y + L.h) continue;
        const rpg::Hero& hero = *line.hero;
        row(ctx, r, hero, inParty(meta, hero.id));
        // The gear and cross rects are tried before the whole row, so a click on either is
        // consumed there instead of also toggling the hero in or out of the party.
        if (ctx.takeClick(kaserneGearRect(r, s))) {
            click.gearId = hero.id;
        } else if (canDismiss && ctx.takeClick(kaserneCrossRect(r, s))) {
            click.dismissId = hero.id;
            click.dismissName = hero.name;
        } else if (ctx.takeClick(r)) {
            click.toggled = hero.id;
        }
    }
    return click;
}

// Draws one row only; its hit testing lives in drawList, which passes whether the hero is in the
// party.
void KaserneScreen::row(Ctx& ctx, const Rect& R, const rpg::Hero& hero, bool member) {
    cairo_t* cr = ctx.cr;
    const double s = ctx.uiScale;
    pixelPanel(ctx, R, true);
    if (member) strokeRoundedRect(cr, R, 0, 2 * s, theme::kGainGreen);
    // Truncating 2 * now + R.y modulo 2 flips the sprite twice a second, with rows at different
    // heights out of step: now = 1.3 and R.y = 100.2 give 102, so frame 0.
    const int frame = static_cast<int>(2 * ctx.now + R.y) % 2;
    drawSpriteCairo(cr, rpg::classDef(hero.cls).id, R.x + 10 * s, R.y + 8 * s, 48 * s, 48 * s, nullptr, frame,
                    false, 1.0);
    // A hero with an empty name is shown by its class name.
    const std::string name = hero.name.empty() ? className(hero.cls) : hero.name;
    // The name's fit width leaves room for the sprite column on the left and for the tag, gear and
    // cross on the right.
    const TextStyle nameStyle{.size = 14 * s, .bold = true, .color = kCreamText, .fitWidth = R.w - 216 * s};
    const std::string detail = className(hero.cls) + separator() + i18n::tr("common.level") + " " + num(hero.level);
    const TextStyle detailStyle{.size = 11 * s, .color = kMutedText};
    // The name, the detail line and the bar below one another as tall as the
    // texts come out in their script, so that no letter's tail meets the bar.
    double nameH = 0, detailH = 0;
    measureText(cr, name, nameStyle, nullptr, &nameH);
    measureText(cr, detail, detailStyle, nullptr, &detailH);
    // The detail line is at least 26 units below the row top, lower when the name measures taller:
    // with s = 1 and nameH = 22 it is max(26, 31), so R.y + 31.
    const double detailTop = std::max(R.y + 26 * s, R.y + 8 * s + nameH + s);
    // The bar follows the same rule: with detailTop at R.y + 31 and detailH = 14, max(44, 47) puts
    // it at R.y + 47.
    const double barTop = std::max(R.y + 44 * s, detailTop + detailH + 2 * s);
    drawText(cr, R.x + 66 * s, R.y + 8 * s, name, nameStyle);
    TextStyle tag{
        .size = 9 * s, .bold = true, .color = member ? theme::kGainGreen : theme::kDimText, .align = Align::Right};
    tag.upperCase = true;
    drawText(cr, R.x + R.w - 70 * s, R.y + 10 * s, i18n::tr(member ? "kaserne.inParty" : "kaserne.parkedTag"),
             tag);
    drawText(cr, R.x + 66 * s, detailTop, detail, detailStyle);
    const play::Vitals v = play::vitals(hero);
    // Hit points are clamped at zero for the bar, and the key carries the hero id so each row
    // keeps its own animation state.
    animBar(ctx, "kaserne." + hero.id, {R.x + 66 * s, barTop, R.w - 136 * s, 10 * s}, std::max(0.0, v.hp), v.maxHp,
            theme::kHpRed, false);
    TextStyle gear{.size = 20 * s, .color = kGold};
    gear.family = kFontSans;
    drawTextCentered(cr, R.x + R.w - 50 * s, R.y + 32 * s, "\u2699", gear);
    TextStyle cross{.size = 18 * s, .bold = true, .color = theme::kHpRed};
    cross.family = kFontSans;
    drawTextCentered(cr, R.x + R.w - 18 * s, R.y + 32 * s, "\u2715", cross);
}

// The dismissal's question is the dialog drawn last, above the list; it
// opens in the frame of the cross's click.
void KaserneScreen::apply(Ctx& ctx, const RosterClick& click) {
    if (!click.toggled.empty()) ui::answer(play::toggleParty(click.toggled));
    // The gear pushes the party screen and returns, so no dialog is drawn this frame; a pending
    // dismissal stays stored and its dialog shows again when this screen next updates.
    if (click.gearId) {
        audio::play(audio::Sfx::Click);
        // The row's own hero, in the party or in reserve.
        GameState party;
        party.screen = kParty;
        party.heroId = *click.gearId;
        Game::instance().push(party);
        return;
    }
    // A new cross click replaces any pending dismissal; the id and name are kept across frames
    // because the dialog must be drawn every frame until it is answered.
    if (!click.dismissId.empty()) {
        pendingId_ = click.dismissId;
        pendingName_ = click.dismissName;
    }
    if (pendingId_.empty()) return;
    const DialogAnswer answer = confirmDialog(ctx, i18n::tr("kaserne.dismiss"),
                                              i18n::tr("kaserne.dismissConfirm", {{"name", pendingName_}}),
                                              i18n::tr("common.confirm"), i18n::tr("common.cancel"));
    if (answer == DialogAnswer::Confirmed) ui::answer(play::dismissHero(pendingId_));
    // Only an open dialog keeps the pending id; confirming or cancelling clears it, so each cross
    // click asks once.
    if (answer != DialogAnswer::Open) pendingId_.clear();
}

std::unique_ptr<Screen> makeKaserneScreen() { return std::make_unique<KaserneScreen>(); }

} // namespace ui
