// The heroes' commands: skills and items, choosing targets, using a bag item
// and the banner that names every action.
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/i18n.h"
#include "platform/storage.h"
#include "rules/items.h"
#include "screens/battle_scene.h"
#include "ui/draw.h"
#include "ui/game_ui.h"
#include "ui/theme.h"

namespace ui::battle {
namespace {

struct FlaskColors {
    std::uint32_t a, b;
};

// The core and glow colours of the flask effect shown on the target. Any effect not listed here
// gets the generic item pair.
FlaskColors flaskColors(rpg::ConsumableEffect effect) {
    switch (effect) {
    case rpg::ConsumableEffect::HealHp: return {theme::kHealCore, theme::kHealGlow};
    case rpg::ConsumableEffect::RestoreMp: return {theme::kManaCore, theme::kManaGlow};
    case rpg::ConsumableEffect::Revive: return {theme::kReviveCore, theme::kReviveGlow};
    case rpg::ConsumableEffect::Purify: return {theme::kPurifyCore, theme::kPurifyGlow};
    case rpg::ConsumableEffect::AttackUp: return {theme::kAttackUpCore, theme::kAttackUpGlow};
    default: return {theme::kItemCore, theme::kItemGlow};
    }
}

// Starts the action at once when the actor is the one whose turn it is.
void startNow(Scene& sc, Ctx& ctx, const rpg::SkillDef& skill, const std::vector<std::string>& targets) {
    // Uses the combatant at the cursor rather than a passed one. When the cursor names nobody,
    // nothing starts.
    const rpg::Combatant* current = rpg::currentActor(sc.state);
    if (!current) return;
    announce(sc, ctx, *current, skill, targets);
    spawnFx(sc, ctx, *current, skill, targets);
}

// Clears every part of a hero's half-made choice: the open box, its page, the skill waiting for a
// target, and the chosen item.
void resetChoosing(Scene& sc) {
    sc.submenu = Submenu::None;
    sc.page = 0;
    sc.pendingSkill.clear();
    sc.item = PendingItem{};
}

// --- Panel ---

constexpr double kRowH = 30;      // times s
constexpr double kRowStep = 34;   // times s
constexpr double kBoxMaxH = 300;  // times s
constexpr double kPagerW = 44;    // times s: each of the pager's buttons

// The skills a hero's skills box lists.
std::vector<const rpg::SkillDef*> menuSkills(const rpg::Combatant& actor) {
    // Attack and defend are left out because they have buttons of their own, and unknown ids are
    // dropped. Row indices therefore point into this list, not into actor.skills.
    std::vector<const rpg::SkillDef*> out;
    for (const std::string& id : actor.skills) {
        if (id == "attack" || id == "defend") continue;
        if (const rpg::SkillDef* skill = rpg::findSkill(id)) out.push_back(skill);
    }
    return out;
}

// The number of entries the box lists: menu skills for Skills, and bag items of the actor's hero
// for Items. It is 0 when there is no actor, or when the hero cannot be found.
std::size_t entryCount(Submenu submenu, const rpg::Combatant* actor) {
    if (!actor) return 0;
    if (submenu == Submenu::Skills) return menuSkills(*actor).size();
    const rpg::Hero* hero = store::heroById(actor->heroId);
    return submenu == Submenu::Items && hero ? hero->bag.size() : 0;
}

// True when any hero stands at 0 hit points or below; this is what a revive item needs.
bool anyoneFallen(const Scene& sc) {
    return std::any_of(sc.state.combatants.begin(), sc.state.combatants.end(),
                       [](const rpg::Combatant& c) { return c.side == rpg::Side::Heroes && c.hp <= 0; });
}

// The battle's bevelled button; true when it takes the frame's click.
bool panelButton(Ctx& ctx, const Rect& r, const std::string& label, bool selected) {
    // The bevel is 3s thick but never below 2. Light edges on the top and left and dark edges on
    // the bottom and right make the button look raised; a selected button gets gold for its light
    // edges. Returns true when the click falls in the button.
    const double s = ctx.uiScale;
    cairo_t* cr = ctx.cr;
    const double t = std::max(3 * s, 2.0);
    fillRect(cr, r, selected ? theme::kDarkerPanel : theme::kDarkPanel);
    const std::uint32_t light = selected ? theme::kDeepGold : theme::kBevelLight;
    fillRect(cr, {r.x, r.y, r.w, t}, light);
    fillRect(cr, {r.x, r.y, t, r.h}, light);
    fillRect(cr, {r.x, r.y + r.h - t, r.w, t}, theme::kBevelDark);
    fillRect(cr, {r.x + r.w - t, r.y, t, r.h}, theme::kBevelDark);
    if (ctx.hover(r)) strokeRoundedRect(cr, r, 0, 1.5 * s, theme::kLightGold, 0.6);
    TextStyle st;
    st.size = std::round(15 * s);
    st.bold = true;
    st.upperCase = true;
    st.letterSpacing = s;
    st.color = selected ? theme::kLightGold : theme::kCreamText;
    st.fitWidth = r.w - 16 * s;
    drawTextCenteredMasked(cr, r.x + r.w / 2, r.y + r.h / 2, label, st);
    return ctx.takeClick(r);
}

// The label is the chosen item's name, or else the pending skill's name. Cancel clears both, so
// the command buttons return on the next frame.
void drawTargeting(Scene& sc, Ctx& ctx, double y) {
    const double s = ctx.uiScale;
    std::string label = sc.item.name;
    if (!sc.item.active) {
        const rpg::SkillDef* skill = rpg::findSkill(sc.pendingSkill);
        label = skill ? i18n::tr(skill->nameKey) : std::string();
    }
    TextStyle st;
    st.size = std::round(15 * s);
    st.bold = true;
    st.color = theme::kLightGold;
    st.letterSpacing = s;
    st.fitWidth = ctx.width - 40 * s;
    drawTextCenteredMasked(ctx.cr, ctx.width / 2, y + 12 * s + 13 * s, "\xC2\xBB " + label + " \xC2\xAB", st);
    const double bw = commandButtonWidth(ctx.width, ctx.uiScale);
    if (panelButton(ctx, {ctx.width / 2 - bw / 2, y + 44 * s, bw, 40 * s}, i18n::tr("common.cancel"), false)) {
        audio::play(audio::Sfx::Click);
        sc.pendingSkill.clear();
        sc.item = PendingItem{};
    }
}

// One row of a box: its name from x + 8s and, right-aligned, a note (the
// mana cost or why the entry is blocked); the name takes what the note leaves.
void drawRow(Ctx& ctx, const Rect& row, const std::string& name, std::uint32_t nameColor,
             const std::string& note, std::uint32_t noteColor) {
    // The note may take at most 55% of the row and is elided to fit. Its width, plus a 12s gap, is
    // taken from the space left for the name, which never drops below 1. In a row 400 wide at s 1,
    // the note gets at most 220.
    const double s = ctx.uiScale;
    TextStyle ns;
    ns.size = std::round(12 * s);
    ns.color = noteColor;
    ns.align = Align::Right;
    ns.fitWidth = 0.55 * row.w;
    ns.minFit = 0.75;
    const std::string noteText = elided(ctx.cr, note, ns, 0.55 * row.w);
    const double noteW = note.empty() ? 0 : measured(ctx.cr, noteText, ns).w + 12 * s;
    if (!note.empty()) drawTextMasked(ctx.cr, row.x + row.w - 8 * s, row.y + row.h / 2 - 6 * s, noteText, ns);
    TextStyle st;
    st.size = std::round(13 * s);
    st.color = nameColor;
    st.fitWidth = std::max(row.w - 16 * s - noteW, 1.0);
    drawTextMasked(ctx.cr, row.x + 8 * s, row.y + row.h / 2 - 7 * s, elided(ctx.cr, name, st, st.fitWidth), st);
}

// Closed rows are drawn at half opacity and never light up under the pointer.
void fillRow(Ctx& ctx, const Rect& row, bool open) {
    fillRect(ctx.cr, row, open && ctx.hover(row) ? theme::kDarkPanel : theme::kDarkerPanel, open ? 1 : 0.5);
}

// e.index points into menuSkills, the same list that submenuBox counted. Blocked rows ignore
// clicks. A click on an affordable row closes the box and uses the skill. A click on an
// unaffordable row shows a floating warning and keeps the box open.
void drawSkillRows(Scene& sc, Ctx& ctx, const SubmenuBox& box, const rpg::Combatant& actor) {
    const std::vector<const rpg::SkillDef*> skills = menuSkills(actor);
    for (const BoxEntry& e : box.rows) {
        const rpg::SkillDef& skill = *skills[e.index];
        const char* block = skillBlock(sc, actor, skill);
        const bool affordable = actor.mp >= skill.manaCost;
        const bool open = affordable && !block;
        fillRow(ctx, e.row, open);
        std::string note;
        if (block) note = i18n::tr(block);
        else if (skill.manaCost > 0) note = num(skill.manaCost) + " " + i18n::tr("stat.mp");
        const std::uint32_t noteColor = block ? theme::kMutedText : affordable ? theme::kManaText : theme::kDimText;
        drawRow(ctx, e.row, i18n::tr(skill.nameKey), open ? theme::kCreamText : theme::kDimText, note, noteColor);
        if (block || !ctx.takeClick(e.row)) continue;
        if (!affordable) {
            audio::play(audio::Sfx::Error);
            addFloat(sc, ctx, i18n::tr("battle.noMp"), e.row.x + e.row.w / 2, e.row.y + e.row.h / 2, theme::kDangerRed,
                     true);
            continue;
        }
        sc.submenu = Submenu::None;
        useSkill(sc, ctx, actor, skill.id);
        // Stops after the first click used, so no other row takes one in the same frame.
        return;
    }
}

// An empty bag, or a hero that cannot be found, shows a message in the box. A click on an item
// does not use it yet: it records the owner, the bag index, the name and the effect in sc.item,
// and clickUnit then waits for a target.
void drawItemRows(Scene& sc, Ctx& ctx, const SubmenuBox& box, const rpg::Combatant& actor) {
    const double s = ctx.uiScale;
    const rpg::Hero* hero = store::heroById(actor.heroId);
    if (!hero || hero->bag.empty()) {
        TextStyle st;
        st.size = std::round(13 * s);
        st.color = theme::kMutedText;
        drawTextCenteredMasked(ctx.cr, box.box.x + box.box.w / 2, box.box.y + box.box.h / 2, i18n::tr("party.bagEmpty"),
                              st);
        return;
    }
    for (const BoxEntry& e : box.rows) {
        const rpg::ItemInstance& item = hero->bag[e.index];
        const char* block = itemBlock(sc, item);
        fillRow(ctx, e.row, !block);
        drawRow(ctx, e.row, itemName(item), block ? theme::kDimText : theme::kCreamText,
                block ? i18n::tr(block) : "", theme::kMutedText);
        if (block || !ctx.takeClick(e.row)) continue;
        audio::play(audio::Sfx::Click);
        sc.submenu = Submenu::None;
        const rpg::ItemDef* def = rpg::findItem(item.defId);
        sc.item = {true, hero->id, itemName(item), e.index, def ? def->effect : rpg::ConsumableEffect::None};
        return;
    }
}

// "‹  2 / 3  ›" in the box's last row; the arrows turn the page.
void drawPager(Scene& sc, Ctx& ctx, const SubmenuBox& box) {
    const double s = ctx.uiScale;
    TextStyle st;
    st.size = std::round(12 * s);
    st.color = theme::kCreamText;
    const double cy = box.prev.y + box.prev.h / 2;
    drawTextCenteredMasked(ctx.cr, box.box.x + box.box.w / 2, cy,
                          num(box.page + 1) + " / " + num(box.pages), st);
    const Rect* const buttons[] = {&box.prev, &box.next};
    for (int i = 0; i < 2; ++i) {
        const Rect& r = *buttons[i];
        // Back is open past the first page, and forward is open before the last page.
        const bool open = i == 0 ? box.page > 0 : box.page + 1 < box.pages;
        fillRow(ctx, r, open);
        drawTriangleIcon(ctx.cr, r.x + r.w / 2, cy, 12 * s, i == 0 ? 3 : 1, open ? theme::kLightGold : theme::kDimText);
        if (!open || !ctx.takeClick(r)) continue;
        audio::play(audio::Sfx::Click);
        // The new page is clamped by submenuBox on the next frame.
        sc.page = box.page + (i == 0 ? -1 : 1);
    }
}

// A box without height (no skills to list) draws nothing. The clamped page is written back, so the
// stored page stays in range.
void drawSubmenu(Scene& sc, Ctx& ctx, const rpg::Combatant& actor) {
    const double s = ctx.uiScale;
    const SubmenuBox box = submenuBox(sc, sc.submenu, ctx, &actor);
    if (box.box.h <= 0) return;
    sc.page = box.page;
    fillRoundedRect(ctx.cr, box.box, 6 * s, theme::kPlateDark);  // opaque: the units under it do not show through
    strokeRoundedRect(ctx.cr, box.box, 6 * s, 2 * s, theme::kBrownBorder);
    if (box.pages > 1) drawPager(sc, ctx, box);
    // The rows are drawn, and take their clicks, before the whole box swallows what is left below.
    if (sc.submenu == Submenu::Skills) drawSkillRows(sc, ctx, box, actor);
    else drawItemRows(sc, ctx, box, actor);
    // The box is solid: a click on a blocked row or between rows does nothing.
    ctx.takeClick(box.box);
}

void drawCommands(Scene& sc, Ctx& ctx) {
    // The four buttons in order: attack, skills, item, defend; the middle
    // two open their box.
    struct Command {
        const char* key;
        Submenu opens;
        const char* skill;
    };
    static constexpr Command kCommands[] = {{"battle.attack", Submenu::None, "attack"},
                                            {"battle.skills", Submenu::Skills, nullptr},
                                            {"battle.item", Submenu::Items, nullptr},
                                            {"battle.defend", Submenu::None, "defend"}};
    for (int i = 0; i < 4; ++i) {
        const Command& cmd = kCommands[i];
        const bool opensBox = cmd.opens != Submenu::None;
        const std::string label = opensBox ? i18n::tr(cmd.key) + "  " + moreMark() : i18n::tr(cmd.key);
        const Rect r = commandButton(ctx.width, ctx.height, ctx.uiScale, i);
        if (!panelButton(ctx, r, label, opensBox && sc.submenu == cmd.opens)) continue;
        audio::play(audio::Sfx::Click);
        // The acting hero, looked up again: the pointer the frame holds may not outlive a step.
        const rpg::Combatant* actor = rpg::currentActor(sc.state);
        if (opensBox) {
            // A second click on the same button closes its box; opening a box always starts on its
            // first page.
            sc.submenu = sc.submenu == cmd.opens ? Submenu::None : cmd.opens;
            sc.page = 0;
            continue;
        }
        sc.submenu = Submenu::None;
        // Attack and defend go through useSkill like any other skill, after the box has been
        // closed.
        if (actor) useSkill(sc, ctx, *actor, cmd.skill);
        return;
    }
}

} // namespace

// The remembered enemy is used while it lives; otherwise the first living enemy in combatant
// order. Empty when no enemy lives.
std::string preferredEnemy(const Scene& sc) {
    const rpg::Combatant* remembered = rpg::combatant(sc.state, sc.rememberedEnemy);
    if (remembered && remembered->side == rpg::Side::Enemies && remembered->hp > 0) return remembered->id;
    for (const rpg::Combatant& c : sc.state.combatants)
        if (c.side == rpg::Side::Enemies && c.hp > 0) return c.id;
    return {};
}

// Only skills aimed at fallen allies are ever blocked, and only while they have no legal target.
const char* skillBlock(const Scene& sc, const rpg::Combatant& actor, const rpg::SkillDef& skill) {
    if (skill.target == rpg::TargetFallenAlly && rpg::legalTargets(sc.state, actor.id, skill.id).empty())
        return "battle.nobodyFallen";
    return nullptr;
}

// An unknown item, or one without a battle effect, is blocked. A revive is blocked while every
// hero lives.
const char* itemBlock(const Scene& sc, const rpg::ItemInstance& item) {
    const rpg::ItemDef* def = rpg::findItem(item.defId);
    if (!def || def->effect == rpg::ConsumableEffect::None) return "battle.notInBattle";
    if (def->effect == rpg::ConsumableEffect::Revive && !anyoneFallen(sc)) return "battle.nobodyFallen";
    return nullptr;
}

// Mana is checked here, with an error sound when short. All-foes, all-allies and self skills start
// at once on every legal target. A single-foe skill goes straight at the preferred enemy, and
// waits for a click only when no enemy lives. Every other target kind waits in pendingSkill for a
// click on a unit.
void useSkill(Scene& sc, Ctx& ctx, const rpg::Combatant& actor, const std::string& skillId) {
    const rpg::SkillDef* skill = rpg::findSkill(skillId);
    if (!skill) return;
    if (skill->manaCost > actor.mp) {
        audio::play(audio::Sfx::Error);
        return;
    }
    audio::play(audio::Sfx::Click);
    switch (skill->target) {
    case rpg::TargetAllFoes:
    case rpg::TargetAllAllies:
    case rpg::TargetSelf: startNow(sc, ctx, *skill, rpg::legalTargets(sc.state, actor.id, skillId)); return;
    case rpg::TargetFoe: {
        const std::string target = preferredEnemy(sc);
        if (target.empty()) sc.pendingSkill = skillId;
        else startNow(sc, ctx, *skill, {target});
        return;
    }
    default: sc.pendingSkill = skillId; return;
    }
}

void useItem(Scene& sc, Ctx& ctx, rpg::Hero* owner, std::size_t index, const std::string& targetId) {
    if (!owner || index >= owner->bag.size()) return;
    // A copy of the bag entry, so the later checks and amount do not read the bag again.
    const rpg::ItemInstance item = owner->bag[index];
    const rpg::ItemDef* def = rpg::findItem(item.defId);
    if (!def || def->effect == rpg::ConsumableEffect::None) return;
    const rpg::Combatant* target = rpg::combatant(sc.state, targetId);
    if (!target) return;
    // The amount is fixed now, from the item, its owner and the target as they stand.
    const double amount = play::itemAmount(item, *def, *target, *owner);
    audio::play(audio::Sfx::Success);
    double x = 0, y = 0;
    if (posOf(sc, ctx, targetId, &x, &y)) {
        const FlaskColors c = flaskColors(def->effect);
        sc.fx.flask.push_back({ctx.now, x, y, c.a, c.b});
    }
    const rpg::Combatant* current = rpg::currentActor(sc.state);
    const std::string actorId = current ? current->id : std::string();
    // The user is the combatant at the cursor. performDueAct applies the use only if that is still
    // the turn's actor when the act falls due.
    if (current) startActorAnim(sc, ctx, actorId, false, std::string());
    // The bag entry is removed at the end of update, through spendUsedItem, not here.
    sc.spent = SpentItem{owner->id, index};
    PendingAct& p = sc.pending;
    p = PendingAct{};
    p.armed = true;
    // The engine change waits 0.26 s, so the flask effect can start first.
    p.due = ctx.now + 0.26;
    p.actor = actorId;
    p.targets = {targetId};
    p.itemUse = true;
    p.effect = def->effect;
    p.amount = amount;
}

void spendUsedItem(Scene& sc) {
    if (!sc.spent) return;
    // Cleared before spending, so an item is spent once.
    const SpentItem spent = *std::exchange(sc.spent, std::nullopt);
    play::spendBagItem(spent.owner, spent.index);
}

// An item can target heroes only: a revive targets fallen ones, every other item living ones. A
// skill targets enemies when it is a single-foe skill and heroes otherwise, fallen ones only for
// fallen-ally skills. With nothing pending, no unit is targetable.
bool targetable(const Scene& sc, const rpg::Combatant& unit) {
    const bool alive = unit.hp > 0;
    if (sc.item.active) {
        if (unit.side != rpg::Side::Heroes) return false;
        return sc.item.effect == rpg::ConsumableEffect::Revive ? !alive : alive;
    }
    const rpg::SkillDef* skill = sc.pendingSkill.empty() ? nullptr : rpg::findSkill(sc.pendingSkill);
    if (!skill) return false;
    const rpg::Side side = skill->target == rpg::TargetFoe ? rpg::Side::Enemies : rpg::Side::Heroes;
    if (unit.side != side) return false;
    return skill->target == rpg::TargetFallenAlly ? !alive : alive;
}

// A pending item takes the click first, then a pending skill. Its owner and bag index are checked
// again, because the bag may have changed since the item was chosen. A skill aimed at an enemy, or
// a plain click on a living enemy, remembers that enemy for later single-foe skills.
void clickUnit(Scene& sc, Ctx& ctx, const std::string& id) {
    const rpg::Combatant* unit = rpg::combatant(sc.state, id);
    if (!unit) return;
    if (sc.item.active && targetable(sc, *unit)) {
        const PendingItem item = std::exchange(sc.item, PendingItem{});
        rpg::Hero* owner = store::heroById(item.owner);
        if (owner && item.index < owner->bag.size()) useItem(sc, ctx, owner, item.index, id);
        return;
    }
    if (!sc.pendingSkill.empty() && targetable(sc, *unit)) {
        const std::string skill = std::exchange(sc.pendingSkill, std::string());
        if (unit->side == rpg::Side::Enemies) sc.rememberedEnemy = id;
        act(sc, ctx, skill, {id});
        return;
    }
    if (unit->side == rpg::Side::Enemies && unit->hp > 0) {
        sc.rememberedEnemy = id;
        audio::play(audio::Sfx::Click);
    }
}

void announce(Scene& sc, Ctx& ctx, const rpg::Combatant& actor, const rpg::SkillDef& skill,
              const std::vector<std::string>& targets) {
    // One target is named; several are shown as all; none leaves the arrow out.
    std::string target;
    if (targets.size() == 1) {
        if (const rpg::Combatant* t = rpg::combatant(sc.state, targets.front())) target = combatantName(*t);
    } else if (targets.size() > 1) {
        target = i18n::tr("battle.allTargets");
    }
    // A right-to-left language reads the line from the right even when it
    // opens with a hero's Latin name: the mark sets the line's direction.
    sc.banner = i18n::currentIsRtl() ? "\u200F" : "";
    sc.banner += combatantName(actor) + wideSeparator() + i18n::tr(skill.nameKey);
    if (!target.empty()) sc.banner += std::string("  ") + targetArrow() + "  " + target;
    sc.bannerTime = ctx.now;
}

// Drawn while a monster acts or an act is pending. It also clears the hero's half-made choice, so
// none carries over to a later turn.
void drawEmptyPanel(Scene& sc, Ctx& ctx) {
    const double s = ctx.uiScale;
    const double y = ctx.height - kPanelH * s;
    fillRect(ctx.cr, {0, y, ctx.width, kPanelH * s}, theme::kPlateDark, 0.88);
    fillRect(ctx.cr, {0, y, ctx.width, 3 * s}, theme::kBevelDark);
    resetChoosing(sc);
}

// Skills with no entries give an empty box of zero height. An items box is at least 48s tall, so
// the empty-bag message has room. The box is at most 420s wide and never wider than half the
// window, and it sits 8s above the panel.
SubmenuBox submenuBox(const Scene& sc, Submenu submenu, Ctx& ctx, const rpg::Combatant* actor) {
    SubmenuBox out;
    if (submenu == Submenu::None) return out;
    const double s = ctx.uiScale;
    const std::size_t n = entryCount(submenu, actor);
    if (submenu == Submenu::Skills && n == 0) return out;
    const double step = kRowStep * s;
    // The number of rows that fit in 300s. At s 1 this is floor((300 − 12 + 4) / 34) = 8.
    const std::size_t fit = static_cast<std::size_t>(std::floor((kBoxMaxH * s - 12 * s + 4 * s) / step + 1e-9));
    // With n 10 and fit 8, one row goes to the pager: perPage is 7, so there are 2 pages and the
    // box is 8 × 34 + 12 = 284 tall.
    const std::size_t perPage = n > fit ? fit - 1 : fit;  // the last row turns the pages
    out.pages = n > fit ? static_cast<int>((n + perPage - 1) / perPage) : 1;
    out.page = std::clamp(sc.page, 0, out.pages - 1);
    const double h = std::max((n > fit ? fit : n) * step + 12 * s, submenu == Submenu::Items ? 48 * s : 0.0);
    const double w = std::min(420 * s, ctx.width / 2);
    out.box = {ctx.width / 2 - w / 2, ctx.height - kPanelH * s - h - 8 * s, w, h};
    Rect row{out.box.x + 6 * s, out.box.y + 6 * s, w - 12 * s, kRowH * s};
    const std::size_t first = static_cast<std::size_t>(out.page) * perPage;
    for (std::size_t i = first; i < n && i < first + perPage; ++i, row.y += step) out.rows.push_back({i, row});
    if (out.pages > 1) {
        // The pager sits in the last row that fits, below the last entry row.
        const double y = out.box.y + 6 * s + static_cast<double>(fit - 1) * step;
        out.prev = {row.x, y, kPagerW * s, kRowH * s};
        out.next = {row.x + row.w - kPagerW * s, y, kPagerW * s, kRowH * s};
    }
    return out;
}

double submenuH(const Scene& sc, Submenu submenu, Ctx& ctx, const rpg::Combatant* actor) {
    return submenuBox(sc, submenu, ctx, actor).box.h;
}

// With no actor the half-made choice is cleared. While a skill or item waits for a target, the
// targeting line and its cancel button replace the commands. Otherwise the open box is drawn
// first, so its clicks are taken before the command buttons'.
void drawPanel(Scene& sc, Ctx& ctx, double panelH, const rpg::Combatant* actor) {
    const double s = ctx.uiScale;
    const double y = ctx.height - panelH;
    fillRect(ctx.cr, {0, y, ctx.width, panelH}, theme::kPlateDark, 0.88);
    fillRect(ctx.cr, {0, y, ctx.width, 3 * s}, theme::kBevelDark);
    if (!actor) {
        resetChoosing(sc);
        return;
    }
    if (sc.item.active || !sc.pendingSkill.empty()) {
        drawTargeting(sc, ctx, y);
        return;
    }
    if (sc.submenu != Submenu::None) drawSubmenu(sc, ctx, *actor);
    drawCommands(sc, ctx);
}

} // namespace ui::battle
