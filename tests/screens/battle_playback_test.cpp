// Playback of the engine's events: numbers, words, impacts, sounds, loot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/i18n.h"
#include "platform/storage.h"
#include "screens/battle_scene.h"
#include "tests/screens/battle_fixture.h"

namespace {

namespace battle = ui::battle;
using audio::Sfx;
using Event = rpg::CombatEvent;
using rpg::StatusKind;

// Builds a CombatEvent with only kind, actor, target and amount set. Every other field (crit,
// mana, status, item, looted, itemLevel) keeps the value a default-constructed event gives it
// until a test sets it, as the crit, mana and steal events below do.
Event ev(Event::Kind kind, const std::string& actor, const std::string& target, double amount = 0) {
    Event e;
    e.kind = kind;
    e.actor = actor;
    e.target = target;
    e.amount = amount;
    return e;
}

// Takes the event by value and returns the copy with a status attached. Both hasStatus and status
// are set, because the StatusApplied and Tick rows below differ only by status kind and expect
// different words and colours for each.
Event with(Event e, StatusKind kind) {
    e.hasStatus = true;
    e.status = kind;
    return e;
}

// A snapshot of what one event left on the scene: each float's text and colour in the order they
// were added, the sizes of the burst, column and link effect lists, and the sounds the harness
// recorded.
struct Shown {
    std::vector<std::pair<std::string, std::uint32_t>> floats;
    std::size_t bursts = 0, columns = 0, links = 0;
    std::vector<Sfx> sounds;
};

// Resets the stage before consuming, so each event starts from an empty scene and an empty sound
// log; without the reset, counts and floats would pile up across the cases of a loop. {{e}} passes
// an outcome whose event list holds e alone.
Shown play(battletest::Stage& st, const Event& e) {
    st.reset();
    battle::consume(st.sc, st.ctx(), {{e}});
    Shown out;
    for (const battle::Float& f : st.sc.floats) out.floats.emplace_back(f.text, f.color);
    out.bursts = st.sc.fx.burst.size();
    out.columns = st.sc.fx.column.size();
    out.links = st.sc.fx.link.size();
    out.sounds = st.h.sounds();
    return out;
}

// Each row fixes one event and everything it must show. A zero hit still reads "-0", and 1500 is
// written "+1,500" with a thousands separator. A heal with an actor raises a column, while a heal
// with an empty actor raises a burst instead. A purify with amount 0 shows no word but still a
// burst and a link. Death, executed and stunned rows show no burst at all.
TEST(BattlePlayback, EachEventShowsItsTextImpactAndSound) {
    Event crit = ev(Event::Damage, "h1", "e0", 12);
    crit.crit = true;
    Event mana = ev(Event::Heal, "h1", "h2", 7);
    mana.mana = true;
    Event manaTick = with(ev(Event::Tick, "", "h2", 4), StatusKind::Regen);
    manaTick.mana = true;
    struct Case {
        const char* what;
        Event e;
        std::vector<std::pair<std::string, std::uint32_t>> floats;
        std::size_t bursts, columns, links;
        std::vector<Sfx> sounds;
    };
    // Status words are the translated name of the status with "!" appended, so these expectations
    // follow the current language rather than fixed text. Their colours come from the same
    // statusDesc entry.
    const std::string poisonName = i18n::tr(rpg::statusDesc(StatusKind::Poison).nameKey) + "!";
    const std::string shieldName = i18n::tr(rpg::statusDesc(StatusKind::Shield).nameKey) + "!";
    const Case cases[] = {
        {"hit", ev(Event::Damage, "h1", "e0", 0), {{"-0", 0xC2382F}}, 1, 0, 0, {Sfx::HitPhys}},
        {"critical hit", crit, {{"-12", 0xF4C95A}}, 1, 0, 0, {Sfx::Crit}},
        {"healed by a skill", ev(Event::Heal, "h2", "h2", 1500), {{"+1,500", 0x5A9C3A}}, 0, 1, 0, {Sfx::Heal}},
        {"healed by an item", ev(Event::Heal, "", "h2", 30), {{"+30", 0x5A9C3A}}, 1, 0, 0, {Sfx::Heal}},
        {"mana", mana, {{"+7", 0x3A72B2}}, 0, 1, 0, {Sfx::Heal}},
        {"curse", with(ev(Event::StatusApplied, "e0", "h1"), StatusKind::Poison),
         {{poisonName, rpg::statusDesc(StatusKind::Poison).colour}}, 1, 0, 1, {Sfx::Buff}},
        {"shield", with(ev(Event::StatusApplied, "h2", "h1"), StatusKind::Shield),
         {{shieldName, rpg::statusDesc(StatusKind::Shield).colour}}, 1, 0, 1, {Sfx::Buff}},
        {"regeneration", with(ev(Event::StatusApplied, "h2", "h1"), StatusKind::Regen),
         {{i18n::tr(rpg::statusDesc(StatusKind::Regen).nameKey) + "!", rpg::statusDesc(StatusKind::Regen).colour}},
         1, 1, 0, {Sfx::Buff}},
        {"purified", ev(Event::Purified, "h2", "h1", 2), {{i18n::tr("battle.purified"), 0x5A9C3A}}, 1, 0, 1, {}},
        {"nothing to purify", ev(Event::Purified, "h2", "h1", 0), {}, 1, 0, 1, {}},
        {"death", ev(Event::Death, "h1", "e0"), {}, 0, 0, 0, {Sfx::Death}},
        {"revive", ev(Event::Revive, "h2", "h1", 50), {}, 1, 1, 0, {Sfx::Revive}},
        {"poison tick", with(ev(Event::Tick, "", "h1", 5), StatusKind::Poison), {{"-5", 0x7BBF3A}}, 1, 0, 0, {}},
        {"burn tick", with(ev(Event::Tick, "", "h1", 6), StatusKind::Burn), {{"-6", 0x7BBF3A}}, 1, 0, 0, {}},
        {"regen tick", with(ev(Event::Tick, "", "h1", 3), StatusKind::Regen), {{"+3", 0x5A9C3A}}, 1, 0, 0, {}},
        {"mana tick", manaTick, {{"+4", 0x3A72B2}}, 1, 0, 0, {}},
        {"stunned", ev(Event::StunnedSkip, "", "e1"), {{i18n::tr("battle.stunnedSkip"), 0xF4C95A}}, 0, 0, 0, {}},
        {"executed", ev(Event::Executed, "h1", "e1"), {}, 0, 0, 0, {}},
        {"unknown kind", ev(static_cast<Event::Kind>(12), "h1", "e1", 5), {}, 0, 0, 0, {}},
    };
    // One stage serves every row, and play resets it between rows.
    battletest::Stage st;
    for (const Case& c : cases) {
        const Shown s = play(st, c.e);
        // Each expectation streams c.what, so a failure names the row that broke.
        EXPECT_EQ(s.floats, c.floats) << c.what;
        EXPECT_EQ(s.bursts, c.bursts) << c.what;
        EXPECT_EQ(s.columns, c.columns) << c.what;
        EXPECT_EQ(s.links, c.links) << c.what;
        EXPECT_EQ(s.sounds, c.sounds) << c.what;
    }
}

TEST(BattlePlayback, BurstsGrowWithTheShareOfHitPointsAndTicksTakeTheirColour) {
    battletest::Stage st;
    // Damage of 100 yields a burst of 18 particles, radius 50, with a ring.
    Event full = ev(Event::Damage, "h1", "e0", 100);
    battle::consume(st.sc, st.ctx(), {{full}});
    EXPECT_EQ(st.sc.fx.burst.at(0).count, 18);
    EXPECT_EQ(st.sc.fx.burst[0].radius, 50);
    EXPECT_TRUE(st.sc.fx.burst[0].ring);
    // The same amount as a critical hit grows the burst to 24 particles and radius 64.
    full.crit = true;
    st.reset();
    battle::consume(st.sc, st.ctx(), {{full}});
    EXPECT_EQ(st.sc.fx.burst.at(0).count, 24);
    EXPECT_EQ(st.sc.fx.burst[0].radius, 64);
    st.reset();
    // A 20-point hit still bursts, but without the ring.
    battle::consume(st.sc, st.ctx(), {{ev(Event::Damage, "h1", "e0", 20)}});
    EXPECT_FALSE(st.sc.fx.burst.at(0).ring) << "a small hit has no ring";
    // The struck unit's hit time is set to no earlier than the context's clock. operator[] would
    // create an entry if consume had made none, so the comparison also proves that the entry was
    // written.
    EXPECT_GE(st.sc.anims["e0"].hit, st.ctx().now) << "the struck unit shakes";
    st.reset();
    battle::consume(st.sc, st.ctx(), {{with(ev(Event::Tick, "", "h1", 5), StatusKind::Burn)}});
    // The burst of a burn tick takes 0xE3692A, while the table above expects its float in
    // 0x7BBF3A; the impact and the word are coloured separately.
    EXPECT_EQ(st.sc.fx.burst.at(0).color, 0xE3692Au);
    // Without a slot the text stands in the middle of the window.
    st.reset();
    // "ghost" has no slot. No burst is made, and the single float falls back to width / 2 and
    // height / 2 of the context.
    battle::consume(st.sc, st.ctx(), {{ev(Event::Damage, "h1", "ghost", 5)}});
    EXPECT_TRUE(st.sc.fx.burst.empty());
    ASSERT_EQ(st.sc.floats.size(), 1u);
    EXPECT_EQ(st.sc.floats[0].x, st.ctx().width / 2);
    EXPECT_EQ(st.sc.floats[0].y, st.ctx().height / 2);
}

// The loot is the run's (saved with the battle's end); what the rules could
// not have given is neither taken nor announced, and every steal rings the coin.
TEST(BattlePlayback, StealsFillTheRunsPurseAndBag) {
    battletest::Stage st;
    // The run starts with one level-20 rogue, and 10 gold is written to disk, so a later reload
    // can tell the stored value from the value in memory.
    battletest::startRun({battletest::hero("h1", rpg::ClassId::Rogue, 20)}, 5, 1);
    store::run().gold = 10;
    store::saveRun();
    st.at("h1").level = 20;
    st.at("e0").robbed = true;  // as the engine leaves a monster it stole from
    // The tier is derived from level 20, the same level the hero is given above, so the item steal
    // carries the tier the rules allow for this thief.
    const std::int32_t tier = rpg::potionTierFor(20);
    Event item = ev(Event::Steal, "h1", "e0");
    item.item = "potionHp";
    item.itemLevel = tier;
    Event gold = ev(Event::Steal, "h1", "e0", 18);
    // Asks for one more gold than maxStolenGold(100) allows. It must be neither paid nor
    // announced.
    Event greedy = ev(Event::Steal, "h1", "e0", rpg::maxStolenGold(100) + 1);
    Event unknown = ev(Event::Steal, "h1", "e0");
    unknown.item = "noSuchThing";
    Event looted = ev(Event::Steal, "h1", "e0");
    looted.looted = true;
    // Six steals: an item, 18 gold, too much gold, an unknown item id, a steal marked looted, and
    // a bare steal on e1 with no amount or item.
    battle::consume(st.sc, st.ctx(), {{item, gold, greedy, unknown, looted, ev(Event::Steal, "h1", "e1")}});

    // Only the potion enters the bag, at the tier it was stolen with; the unknown id adds nothing.
    ASSERT_EQ(store::run().inventory.size(), 1u);
    EXPECT_EQ(store::run().inventory[0].defId, "potionHp");
    EXPECT_EQ(store::run().inventory[0].ilvl, tier);
    // 10 + 18 = 28; the greedy steal adds nothing.
    EXPECT_EQ(store::run().gold, 28);
    // Of the six steals only three leave a word. The gold text joins the amount and the gold word
    // with a non-breaking space (U+00A0).
    const std::vector<std::pair<std::string, std::uint32_t>> want = {
        {i18n::tr("battle.stolen", {{"what", "18\u00a0" + i18n::tr("common.gold")}}), 0xF4C95A},
        {i18n::tr("battle.alreadyLooted"), 0xA8987A},
        {i18n::tr("battle.stealFail"), 0xC2382F},
    };
    std::vector<std::pair<std::string, std::uint32_t>> got;
    for (const battle::Float& f : st.sc.floats) got.emplace_back(f.text, f.color);
    EXPECT_EQ(got, want) << "an item steal shows no text, nor does an unknown item or gold past the bound";
    // Six coin sounds, one for each steal, whether it paid, failed or was dropped.
    EXPECT_EQ(st.h.sounds(), std::vector<Sfx>(6, Sfx::Coin));
    // The meta purse was never given gold in this test, so 0 shows that none of the stolen gold
    // reached it.
    EXPECT_EQ(store::meta().gold, 0) << "stolen gold is the run's alone";
    // Rereads the stores from disk. Gold is back to 10, because consume changed only the run held
    // in memory.
    st.h.reloadStores();
    EXPECT_EQ(store::run().gold, 10) << "not on disk before the battle ends";
}

TEST(BattlePlayback, ImpactsComeBeforeTextsAndFloatsFadeOut) {
    battletest::Stage st;
    battle::consume(st.sc, st.ctx(),
                    {{ev(Event::Damage, "e0", "h1", 10), ev(Event::Damage, "e0", "h2", 10), ev(Event::Death, "e0", "h2")}});
    EXPECT_EQ(st.sc.fx.burst.size(), 2u);
    EXPECT_EQ(st.h.sounds(), (std::vector<Sfx>{Sfx::HitPhys, Sfx::HitPhys, Sfx::Death}));
    ASSERT_EQ(st.sc.floats.size(), 2u);
    // The first float belongs to h1. It stands at h1's slot x, 30 × uiScale above the slot's y.
    const auto [x, y] = std::pair{st.sc.floats[0].x, st.sc.floats[0].y};
    const ui::battle::Slot& slot = *std::find_if(st.sc.slots.begin(), st.sc.slots.end(),
                                                 [](const ui::battle::Slot& s) { return s.id == "h1"; });
    EXPECT_EQ(x, slot.x);
    EXPECT_EQ(y, slot.y - 30 * st.ctx().uiScale);
    // Floats are only drawn, and dropped once their life is over, inside drawFloats. So the fade
    // is driven through frames: both floats are still there after 1.0 s and both are gone after
    // 1.2 s.
    st.h.setBody([&](ui::Ctx& c) { battle::drawFloats(st.sc, c); });
    st.h.wait(1.0);
    st.h.frame();
    EXPECT_EQ(st.sc.floats.size(), 2u);
    st.h.wait(0.2);
    st.h.frame();
    EXPECT_TRUE(st.sc.floats.empty()) << "gone after 1.1 s";
}

// Words on neighbouring monsters and several on one unit stand apart, each
// whole inside the window.
TEST(BattlePlayback, FloatsOfOneMomentNeverRunTogether) {
    battletest::Stage st;
    // Replaces the fixture's combatants with one hero and six monsters e0..e5. relayout must
    // follow, so that the slots match the new list.
    st.sc.state.combatants = {battletest::unit("h1", rpg::Side::Heroes)};
    for (int i = 0; i < 6; ++i) st.sc.state.combatants.push_back(battletest::unit("e" + std::to_string(i), rpg::Side::Enemies));
    st.relayout();
    // The run is started after the layout; the steals need a run to pay into.
    battletest::startRun({battletest::hero("h1", rpg::ClassId::Rogue, 1)}, 5, 1);
    st.at("e1").robbed = true;
    rpg::ActionOutcome out;
    // Steals on e0, e1, e2 and e5. Index 1 is e1, already robbed, and gets 16 gold. The damage and
    // the poison then also land on e5, so e5 carries three words among the six floats.
    for (const char* id : {"e0", "e1", "e2", "e5"}) out.events.push_back(ev(Event::Steal, "h1", id));
    out.events[1].amount = 16;
    out.events.push_back(ev(Event::Damage, "h1", "e5", 12));
    out.events.push_back(with(ev(Event::StatusApplied, "h1", "e5"), StatusKind::Poison));
    battle::consume(st.sc, st.ctx(), out);
    st.h.setBody([&](ui::Ctx& c) { battle::drawFloats(st.sc, c); });
    st.h.frame();
    ASSERT_EQ(st.sc.floats.size(), 6u);
    const ui::Ctx& c = st.ctx();
    // Every float must lie wholly within the window's width and not above its top; its bottom is
    // not checked. The inner loop over j < i compares each pair once, at the frame's time c.now.
    for (std::size_t i = 0; i < st.sc.floats.size(); ++i) {
        const ui::Rect a = battle::floatRect(st.ctx(), st.sc.floats[i], c.now);
        EXPECT_TRUE(a.x >= 0 && a.x + a.w <= c.width && a.y >= 0) << st.sc.floats[i].text;
        for (std::size_t j = 0; j < i; ++j) {
            const ui::Rect b = battle::floatRect(st.ctx(), st.sc.floats[j], c.now);
            const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << st.sc.floats[i].text << " runs into " << st.sc.floats[j].text;
        }
    }
}

// Words on a unit under status chips never run into the chips: one that
// starts below them stops under them as it rises, and they stay apart. Here
// the sprite fills the room below the chips, and no word covers a sprite:
// both start above the chips.
TEST(BattlePlayback, FloatsStopUnderTheStatusChips) {
    battletest::Stage st;
    rpg::Combatant burning = battletest::unit("e0", rpg::Side::Enemies);
    // Two statuses on e0, so its chips rect has a width, which the test asserts before relying on
    // it.
    burning.statuses = {{StatusKind::Burn, 2, 5}, {StatusKind::Slow, 1, 3}};
    st.sc.state.combatants = {battletest::unit("h1", rpg::Side::Heroes), burning};
    st.relayout();
    battle::consume(st.sc, st.ctx(),
                    {{with(ev(Event::StatusApplied, "h1", "e0"), StatusKind::Burn), ev(Event::Damage, "h1", "e0", 9)}});
    st.h.setBody([&](ui::Ctx& c) { battle::drawFloats(st.sc, c); });
    st.h.frame();
    ASSERT_EQ(st.sc.floats.size(), 2u);
    const auto isE0 = [](const ui::battle::Slot& s) { return s.id == "e0"; };
    const ui::battle::UnitParts& parts = std::find_if(st.sc.slots.begin(), st.sc.slots.end(), isE0)->parts;
    const ui::Rect chips = parts.chips;
    ASSERT_GT(chips.w, 0);
    const auto apart = [](const ui::Rect& a, const ui::Rect& b) {
        return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
    };
    for (const battle::Float& f : st.sc.floats) {
        // Whether a float starts below the chips is decided at its start. Such a float must then
        // stay below them for its whole life, sampled every 0.05 s up to kFloatLife.
        const bool under = battle::floatRect(st.ctx(), f, f.start).y >= chips.y + chips.h;
        // The sprite is checked only at the start. A word that starts clear of the sprite may rise
        // past it later, since only the chips are checked over time.
        EXPECT_TRUE(apart(battle::floatRect(st.ctx(), f, f.start), parts.sprite)) << f.text << " over the sprite";
        for (double t = 0; t <= battle::kFloatLife; t += 0.05) {
            const ui::Rect r = battle::floatRect(st.ctx(), f, f.start + t);
            EXPECT_TRUE(apart(r, chips)) << f.text << " at " << t << " s";
            if (under) {
                EXPECT_GE(r.y, chips.y + chips.h) << f.text << " at " << t << " s";
            }
        }
    }
    // Both floats are compared at the same absolute moments, counted from the first float's start.
    for (double t = 0; t <= battle::kFloatLife; t += 0.05) {
        const double now = st.sc.floats[0].start + t;
        EXPECT_TRUE(apart(battle::floatRect(st.ctx(), st.sc.floats[0], now),
                          battle::floatRect(st.ctx(), st.sc.floats[1], now)))
            << "at " << t << " s the words run together";
    }
}

// A word on a back-row hero starts where the front row's bars and names
// stand above it: it never covers a unit's bars or name, its own included,
// as it rises; the words over the top row never rise into the round, turn
// and banner lines above the units. In the smallest window, in Bengali,
// where the rows stand close and a run of hits finds no clear line above or
// below its unit, the words stand beside it.
TEST(BattlePlayback, FloatsKeepClearOfEveryUnitsBarsAndNameAndOfTheHeader) {
    // Two windows are tested: 1280×720 in English with one monster and four hits, and the
    // smallest, 860×560, in Bengali with three monsters and six hits, where the rows crowd.
    struct Case {
        int w, h;
        const char* language;
        int monsters, hits;
    };
    for (const Case& k : {Case{1280, 720, "en", 1, 4}, Case{860, 560, "bn", 3, 6}}) {
        // Each case gets its own harness, with no game, and its own scene.
        harness::ScreenHarness h(nullptr, k.w, k.h);
        i18n::setLanguage(k.language);
        battle::Scene sc;
        for (int i = 0; i < 6; ++i) {
            rpg::Combatant c = battletest::unit("h" + std::to_string(i), rpg::Side::Heroes);
            // h3..h5 stand in the back row.
            c.backRow = i >= 3;
            sc.state.combatants.push_back(c);
        }
        for (int i = 0; i < k.monsters; ++i)
            sc.state.combatants.push_back(battletest::unit("e" + std::to_string(i), rpg::Side::Enemies));
        ui::Ctx& ctx = h.ctx();
        // The floor's first value centres a span 0.72 × height wide, the same floor the layout
        // tests build.
        sc.floor = {(ctx.width - 0.72 * ctx.height) / 2, 0.72 * ctx.height, ctx.height};
        battle::layout(sc, ctx);
        rpg::ActionOutcome out;
        // Six DefUp words, one heal on h4, k.hits hits on e0 and one burn, which makes 8 + k.hits
        // floats.
        for (int i = 0; i < 6; ++i)
            out.events.push_back(with(ev(Event::StatusApplied, "h0", "h" + std::to_string(i)), StatusKind::DefUp));
        out.events.push_back(ev(Event::Heal, "h0", "h4", 30));
        for (int i = 0; i < k.hits; ++i) out.events.push_back(ev(Event::Damage, "h0", "e0", 10 + i));
        out.events.push_back(with(ev(Event::StatusApplied, "h0", "e0"), StatusKind::Burn));
        battle::consume(sc, ctx, out);
        h.setBody([&](ui::Ctx& c) { battle::drawFloats(sc, c); });
        h.frame();
        const std::string where = std::to_string(k.w) + "x" + std::to_string(k.h) + " " + k.language + ": ";
        ASSERT_EQ(sc.floats.size(), 8u + k.hits) << where;
        // The header ends at (kUnitsTop - 2) × uiScale. A float's top may sit 0.01 above that to
        // allow for rounding.
        const double headerBottom = (battle::kUnitsTop - 2) * ctx.uiScale;
        const auto apart = [](const ui::Rect& a, const ui::Rect& b) {
            return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
        };
        for (const battle::Float& f : sc.floats) {
            for (double t = 0; t <= battle::kFloatLife; t += 0.05) {
                const ui::Rect r = battle::floatRect(ctx, f, f.start + t);
                EXPECT_GE(r.y, headerBottom - 0.01) << where << f.text << " in the header at " << t << " s";
                // Every ordered pair is checked, each float at the same offset t from its own
                // start. Every float is also kept clear of every slot's bars and name, its own
                // unit's included.
                for (const battle::Float& o : sc.floats) {
                    if (&o == &f) continue;
                    EXPECT_TRUE(apart(r, battle::floatRect(ctx, o, o.start + t)))
                        << where << f.text << " runs into " << o.text << " at " << t << " s";
                }
                for (const battle::Slot& u : sc.slots) {
                    EXPECT_TRUE(apart(r, u.parts.bars))
                        << where << f.text << " over the bars of " << u.id << " at " << t << " s";
                    EXPECT_TRUE(apart(r, u.parts.name))
                        << where << f.text << " over the name of " << u.id << " at " << t << " s";
                }
            }
        }
    }
    // Restores English, so tests that follow do not run in Bengali.
    i18n::setLanguage("en");
}

} // namespace
