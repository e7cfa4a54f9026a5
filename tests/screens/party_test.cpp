// The party screen: what the stash offers each slot, the recorded actions and
// their order, and the screen driven by clicks with what it really saved.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/party.h"
#include "tests/screens/party_fixture.h"
#include "tests/support/screen_harness.h"
#include "tests/support/shown_texts.h"

namespace {

using partytest::bareHero;
using partytest::item;
using rpg::ClassId;
using rpg::EquipSlot;

// The definition ids in order, so whole sequences can be compared in one check.
std::vector<std::string> defIds(const std::vector<rpg::ItemInstance>& items) {
    std::vector<std::string> ids;
    for (const rpg::ItemInstance& i : items) ids.push_back(i.defId);
    return ids;
}

// --- Candidates and groups ---

TEST(PartyCandidates, BySlotClassAndHandInGearScoreOrder) {
    // Gear scores: knightBlade 36, greataxe 32 (two-handed), ironSword 21,
    // woodenShield 13, rustySword 9, oakStaff 19 (two-handed), heavy helm
    // 115, cloth helm 114; the potion fits nowhere.
    const std::vector<rpg::ItemInstance> stash = {
        item("rustySword"), item("oakStaff"),      item("greataxe"),      item("woodenShield"), item("potionHp"),
        item("ironSword"),  item("primRingHeavy"), item("primHelmCloth"), item("knightBlade"),  item("primHelmHeavy"),
    };
    // Each case lists, best gear score first, the stash items offered to that class in that slot.
    // The two-handed greataxe is offered only for the main hand. The shield fits between ironSword
    // (21) and rustySword (9) by its 13. The potion is never offered.
    struct Case {
        ClassId cls;
        EquipSlot slot;
        std::vector<std::string> offered;
    } cases[] = {
        {ClassId::Warrior, EquipSlot::MainHand, {"knightBlade", "greataxe", "ironSword", "rustySword"}},
        {ClassId::Warrior, EquipSlot::OffHand, {"knightBlade", "ironSword", "woodenShield", "rustySword"}},
        {ClassId::Mage, EquipSlot::MainHand, {"oakStaff"}},
        {ClassId::Mage, EquipSlot::OffHand, {}},
        {ClassId::Cleric, EquipSlot::OffHand, {"woodenShield"}},
        {ClassId::Warrior, EquipSlot::Helm, {"primHelmHeavy", "primHelmCloth"}},
        {ClassId::Mage, EquipSlot::Helm, {"primHelmCloth"}},
        {ClassId::Warrior, EquipSlot::Ring1, {"primRingHeavy"}},
        {ClassId::Warrior, EquipSlot::Ring2, {"primRingHeavy"}},
        {ClassId::Warrior, EquipSlot::Amulet, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rpg::classIdString(c.cls)) + " " + rpg::equipSlotKey(c.slot));
        std::vector<std::string> got;
        // candidates returns pointers into the stash; only their ids are compared.
        for (const rpg::ItemInstance* i : ui::candidates(bareHero("h", c.cls), c.slot, stash)) got.push_back(i->defId);
        EXPECT_EQ(got, c.offered);
    }
}

TEST(PartyCandidates, PointIntoTheStashAndSkipUnknownRows) {
    std::vector<rpg::ItemInstance> stash = {item("rustySword")};
    rpg::ItemInstance ghost = item("ironSword");
    ghost.defId = "noSuchSword";
    stash.push_back(ghost);
    // The row with an unknown definition is skipped, and the one result is the stash element's own
    // address.
    const auto offered = ui::candidates(bareHero("h", ClassId::Warrior), EquipSlot::MainHand, stash);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], &stash[0]);
}

TEST(PartyCandidates, GroupsByDefinitionInFirstOrder) {
    const std::vector<rpg::ItemInstance> items = {item("potionMp"), item("rustySword"), item("potionHp"),
                                                  item("potionMp")};
    // false keeps every definition, grouped in the order each first appears: the second potionMp
    // joins the first group rather than starting a new one.
    const auto all = ui::groupByDefinition(items, false);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].defId, "potionMp");
    EXPECT_EQ(all[0].count, 2);
    EXPECT_EQ(all[1].defId, "rustySword");
    EXPECT_EQ(all[2].count, 1);
    // true drops the sword, and the potions keep their first-seen order.
    const auto potions = ui::groupByDefinition(items, true);
    ASSERT_EQ(potions.size(), 2u);
    EXPECT_EQ(potions[1].defId, "potionHp");
}

// --- Recorded actions ---

play::PartyActions equipAction(EquipSlot slot, const std::string& uid) {
    // Only the equip fields are set; every other action stays at its default.
    play::PartyActions a;
    a.equipSlot = slot;
    a.equipId = uid;
    return a;
}

play::PartyActions moveAction(const std::string& defId, bool toBag) {
    // moveToBag true moves from the stash to the bag, false the other way.
    play::PartyActions a;
    a.moveId = defId;
    a.moveToBag = toBag;
    return a;
}

play::PartyActions statAction(rpg::StatId stat) {
    play::PartyActions a;
    a.stat = stat;
    return a;
}

TEST(PartyActions, UnequipComesBeforeEquip) {
    rpg::Hero hero = bareHero("h", ClassId::Warrior);
    hero.equipment[EquipSlot::MainHand] = item("rustySword");
    std::vector<rpg::ItemInstance> stash = {item("ironSword")};
    play::PartyActions a = equipAction(EquipSlot::MainHand, stash[0].uid);
    a.unequip = EquipSlot::MainHand;
    // The unequip runs first and stashes the rustySword; the equip then takes ironSword out. The
    // applied fields are cleared afterwards.
    EXPECT_TRUE(play::applyPartyActions(&a, &hero, &stash));
    EXPECT_EQ(hero.equipment[EquipSlot::MainHand].defId, "ironSword");
    EXPECT_EQ(defIds(stash), std::vector<std::string>{"rustySword"});
    EXPECT_TRUE(a.equipId.empty());
    EXPECT_FALSE(a.unequip.has_value());
}

TEST(PartyActions, StatThenRowThenMoveInOneCall) {
    rpg::Hero hero = bareHero("h", ClassId::Warrior);
    hero.points = 1;
    std::vector<rpg::ItemInstance> stash = {item("potionHp")};
    play::PartyActions a = moveAction("potionHp", true);
    a.stat = rpg::MaxHp;
    a.row = 1;
    EXPECT_TRUE(play::applyPartyActions(&a, &hero, &stash));
    // One point in maximum health adds 8.
    EXPECT_EQ(hero.alloc.maxHp, 8);
    EXPECT_EQ(hero.points, 0);
    EXPECT_EQ(hero.row, 1);
    EXPECT_EQ(defIds(hero.bag), std::vector<std::string>{"potionHp"});
    EXPECT_TRUE(stash.empty());
}

TEST(PartyActions, SavesOnChangeOrOnAnyEquipOrMoveRequest) {
    play::PartyActions unequipHelm;
    unequipHelm.unequip = EquipSlot::Helm;
    play::PartyActions front;
    front.row = 0;
    struct Case {
        const char* what;
        play::PartyActions actions;
        bool save;
    } cases[] = {
        {"nothing", {}, false},
        {"stat without points", statAction(rpg::Atk), false},
        {"unequip of an empty slot", unequipHelm, false},
        {"row already chosen", front, true},
        {"equip id gone from the stash", equipAction(EquipSlot::Helm, "it-gone"), true},
        {"move without such an item", moveAction("potionMp", true), true},
    };
    // Not const: applyPartyActions takes the actions by pointer and may clear what it applied.
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        rpg::Hero hero = bareHero("h", ClassId::Warrior);
        const rpg::Hero before = hero;
        std::vector<rpg::ItemInstance> stash = {item("potionHp")};
        const std::vector<rpg::ItemInstance> stashBefore = stash;
        // true means the caller saves. Nothing, a stat without points, or an unequip of an empty
        // slot gives false. A row set to its current value, or any equip or move request, gives
        // true even when it finds nothing. The hero and stash are unchanged in every case.
        EXPECT_EQ(play::applyPartyActions(&c.actions, &hero, &stash), c.save);
        EXPECT_EQ(hero, before);
        EXPECT_EQ(stash, stashBefore);
    }
}

TEST(PartyActions, TwoHandedMainHandStashesOldMainThenOffHand) {
    rpg::Hero hero = bareHero("h", ClassId::Warrior);
    hero.equipment[EquipSlot::MainHand] = item("rustySword");
    hero.equipment[EquipSlot::OffHand] = item("woodenShield");
    rpg::ItemInstance axe = item("greataxe");
    axe.ilvl = 17;
    // The axe has a raised item level and an affix, so the equality below shows that the whole
    // instance was moved.
    axe.affixes.push_back({1, 3, rpg::StatusKind::Poison});
    std::vector<rpg::ItemInstance> stash = {item("potionHp"), axe};
    play::PartyActions a = equipAction(EquipSlot::MainHand, axe.uid);
    EXPECT_TRUE(play::applyPartyActions(&a, &hero, &stash));
    EXPECT_EQ(hero.equipment[EquipSlot::MainHand], axe) << "the whole instance moves";
    EXPECT_TRUE(hero.equipment[EquipSlot::OffHand].defId.empty());
    // The stashed pieces are appended after the items already there: old main hand first, then the
    // off hand.
    EXPECT_EQ(defIds(stash), (std::vector<std::string>{"potionHp", "rustySword", "woodenShield"}));
}

TEST(PartyActions, OneHandedMainHandKeepsTheOffHand) {
    rpg::Hero hero = bareHero("h", ClassId::Warrior);
    hero.equipment[EquipSlot::OffHand] = item("woodenShield");
    std::vector<rpg::ItemInstance> stash = {item("ironSword")};
    play::PartyActions a = equipAction(EquipSlot::MainHand, stash[0].uid);
    play::applyPartyActions(&a, &hero, &stash);
    EXPECT_EQ(hero.equipment[EquipSlot::OffHand].defId, "woodenShield");
    // The stash is empty because the only item in it was equipped, and the empty main hand had
    // nothing to stash.
    EXPECT_TRUE(stash.empty());
}

TEST(PartyActions, MovesTheFirstItemOfThatDefinitionOnly) {
    rpg::Hero hero = bareHero("h", ClassId::Warrior);
    std::vector<rpg::ItemInstance> stash = {item("potionMp"), item("potionHp"), item("potionHp"), item("potionHp")};
    const std::string first = stash[1].uid;
    play::PartyActions toBag = moveAction("potionHp", true);
    play::applyPartyActions(&toBag, &hero, &stash);
    ASSERT_EQ(hero.bag.size(), 1u);
    // The first potionHp, at stash index 1, goes to the bag.
    EXPECT_EQ(hero.bag[0].uid, first);
    EXPECT_EQ(defIds(stash), (std::vector<std::string>{"potionMp", "potionHp", "potionHp"}));

    // With the sword placed in front, the move back must find the potion by definition rather than
    // take bag index 0.
    hero.bag.insert(hero.bag.begin(), item("rustySword"));
    play::PartyActions toStash = moveAction("potionHp", false);
    play::applyPartyActions(&toStash, &hero, &stash);
    EXPECT_EQ(defIds(hero.bag), std::vector<std::string>{"rustySword"});
    // The potion returned to the stash is appended at the end.
    EXPECT_EQ(stash.back().uid, first);
}

// --- The screen, driven by clicks ---

// Points first, then clicks, so the press does not count as a drag.
void tapAt(harness::ScreenHarness& h, double x, double y) {
    // The frame after the move lets the screen see the pointer here before the press.
    h.moveTo(x, y).frame();
    h.click(x, y);
}

// A window tall enough that the whole sheet shows without scrolling, at
// scale 1.
constexpr int kW = 1280;
constexpr int kTallH = 1800;

class PartyScreenTest : public ::testing::Test {
protected:
    // Sheet geometry is computed at scale 1 for the same width, so its coordinates match the drawn
    // screen.
    PartyScreenTest() : h_(&ui::Game::instance(), kW, kTallH), sheet_(kW, 1.0) { h_.setFrameStep(0.05); }

    // Opens the screen over the city, as the city does.
    void open(const std::string& heroId = "") {
        // The party screen is pushed over a city, the screens are drawn for two frames, and the
        // sounds are cleared so tests hear only their own clicks.
        ui::GameState city;
        city.screen = ui::kCity;
        h_.start(city);
        ui::Game::instance().push(partytest::partyEntry(heroId));
        h_.frames(2);
        h_.clearSounds();
    }
    void tap(double x, double y) { tapAt(h_, x, y); }
    // A warrior holding these two items, the stash holding one more.
    void openWithWarrior(const char* mainHand, const char* offHand, const char* inStash) {
        rpg::Hero warrior = bareHero("w", ClassId::Warrior);
        warrior.equipment[EquipSlot::MainHand] = item(mainHand);
        warrior.equipment[EquipSlot::OffHand] = item(offHand);
        partytest::setParty({warrior});
        store::meta().stash = {item(inStash)};
        open();
    }
    // A copy of the stored hero, for the sheet's position helpers.
    rpg::Hero shown(const std::string& id) const { return *store::heroById(id); }
    bool heard(audio::Sfx fx) const {
        for (audio::Sfx s : h_.sounds()) {
            if (s == fx) return true;
        }
        return false;
    }

    harness::ScreenHarness h_;
    partytest::Sheet sheet_;
};

TEST_F(PartyScreenTest, EscapePopsBeforeAnythingIsRecorded) {
    partytest::setParty({bareHero("w", ClassId::Warrior)});
    open();
    // Counts meta writes from here on, after opening.
    partytest::SaveWatch saves(h_.dataDir());
    ASSERT_TRUE(saves.ok());
    const rpg::Hero hero = shown("w");
    // The press lands on the back-row button, but Escape arrives in the same frame as the release.
    // The screen pops before the row is recorded: row stays 0 and nothing is saved.
    h_.moveTo(sheet_.rowButtonX(1), sheet_.rowButtonY(hero)).frame();
    h_.press().frame();
    h_.release().key(SDLK_ESCAPE).frame();
    h_.frame();
    EXPECT_EQ(h_.top().screen, ui::kCity);
    EXPECT_EQ(store::heroById("w")->row, 0);
    EXPECT_EQ(saves.metaSaves(), 0);
}

// A set block says in words how many more pieces give the next bonus, one
// and two each in its own form.
TEST_F(PartyScreenTest, ASetSaysHowManyMorePiecesGiveItsNextBonus) {
    // One missing piece reads "1 more piece", two read "2 more pieces".
    const struct {
        std::vector<const char*> worn;
        const char* next;
    } cases[] = {
        {{"primHelmCloth"}, "1 more piece: MP +20, MAG +12"},
        {{"primHelmCloth", "primArmorCloth"}, "2 more pieces: MP +45, MAG +28, RES +15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        rpg::Hero mage = bareHero("m", ClassId::Mage);
        const EquipSlot slots[] = {EquipSlot::Helm, EquipSlot::Armor};
        // Worn items fill the helm first, then the armor.
        for (std::size_t i = 0; i < c.worn.size(); ++i) mage.equipment[slots[i]] = item(c.worn[i]);
        partytest::setParty({mage});
        // Created before open so it records the first frames' texts.
        harness::ShownTexts shown;
        open();
        EXPECT_TRUE(shown.has(c.next));
    }
}

TEST_F(PartyScreenTest, OpenedAloneWithNoHeroesItDrawsAndStays) {
    h_.start(partytest::partyEntry());
    h_.frames(3);
    EXPECT_EQ(ui::Game::instance().stack().size(), 1u);
    EXPECT_EQ(h_.top().screen, ui::kParty);
    // The top byte is alpha: a non-zero value at the top centre means the header was drawn even
    // with no heroes.
    EXPECT_GT(h_.overlayPixel(kW / 2, 10) >> 24, 0u) << "the header bar is drawn";
}

TEST_F(PartyScreenTest, AutoAssignSpendsEveryPointOnKeyStatsWithOneSave) {
    rpg::Hero warrior = bareHero("w", ClassId::Warrior);
    warrior.points = 7;
    partytest::setParty({warrior});
    open();
    partytest::SaveWatch saves(h_.dataDir());
    tap(sheet_.autoAssignX(), sheet_.autoAssignY());
    h_.frame();
    EXPECT_EQ(saves.metaSaves(), 1);
    EXPECT_TRUE(heard(audio::Sfx::Place));
    h_.reloadStores();
    const rpg::Hero& w = *store::heroById("w");
    EXPECT_EQ(w.points, 0);
    // Seven points become 3 attack, 2 defense and 2 health, and at 8 health per point the two
    // health points show as 16.
    EXPECT_EQ(w.alloc.atk, 3);
    EXPECT_EQ(w.alloc.def, 2);
    EXPECT_EQ(w.alloc.maxHp, 16);
    EXPECT_EQ(w.alloc.maxMp + w.alloc.mag + w.alloc.res + w.alloc.spd + w.alloc.crit, 0);
}

TEST_F(PartyScreenTest, StatButtonSpendsOnePointWithOneSave) {
    rpg::Hero mage = bareHero("m", ClassId::Mage);
    mage.points = 2;
    partytest::setParty({mage});
    open();
    partytest::SaveWatch saves(h_.dataDir());
    // Stat button 1 is maximum mana, which one point raises by 5.
    tap(sheet_.statButtonX(1), sheet_.statButtonY(1));  // maximum mana, +5
    h_.frame();
    EXPECT_EQ(saves.metaSaves(), 1);
    h_.reloadStores();
    EXPECT_EQ(store::heroById("m")->alloc.maxMp, 5);
    EXPECT_EQ(store::heroById("m")->points, 1);
}

TEST_F(PartyScreenTest, RowButtonsSaveTheRowEvenWhenAlreadyChosen) {
    partytest::setParty({bareHero("w", ClassId::Warrior)});
    open();
    partytest::SaveWatch saves(h_.dataDir());
    const rpg::Hero hero = shown("w");
    // Row 0 is already this hero's row, and tapping it still saves.
    tap(sheet_.rowButtonX(0), sheet_.rowButtonY(hero));
    EXPECT_EQ(saves.metaSaves(), 1);
    tap(sheet_.rowButtonX(1), sheet_.rowButtonY(hero));
    EXPECT_EQ(saves.metaSaves(), 1);
    h_.reloadStores();
    EXPECT_EQ(store::heroById("w")->row, 1);
}

TEST_F(PartyScreenTest, EquippingATwoHandedAxeStashesMainThenOffHand) {
    openWithWarrior("rustySword", "woodenShield", "greataxe");
    partytest::SaveWatch saves(h_.dataDir());
    const rpg::Hero hero = shown("w");
    const int main = static_cast<int>(EquipSlot::MainHand);
    // The first tap opens the candidate list with a Click and saves nothing; the second tap picks
    // the first candidate.
    tap(sheet_.slotClickX(), sheet_.slotClickY(hero, main));
    EXPECT_TRUE(heard(audio::Sfx::Click)) << "the list opens";
    EXPECT_EQ(saves.metaSaves(), 0);
    tap(sheet_.slotClickX(), sheet_.candidateY(hero, main, 0));
    EXPECT_TRUE(heard(audio::Sfx::Place));
    EXPECT_EQ(saves.metaSaves(), 1);
    h_.reloadStores();
    const rpg::Hero& w = *store::heroById("w");
    EXPECT_EQ(w.equipment[EquipSlot::MainHand].defId, "greataxe");
    EXPECT_TRUE(w.equipment[EquipSlot::OffHand].defId.empty());
    // The axe left the stash; the old main hand and then the shield went into it, in that order.
    EXPECT_EQ(defIds(store::meta().stash), (std::vector<std::string>{"rustySword", "woodenShield"}));
}

TEST_F(PartyScreenTest, LockedOffHandTakesNoRowClickButItsCrossStillWorks) {
    // The greataxe fills both hands, so the off-hand row takes no click.
    openWithWarrior("greataxe", "woodenShield", "ironShield");
    partytest::SaveWatch saves(h_.dataDir());
    const rpg::Hero hero = shown("w");
    const int off = static_cast<int>(EquipSlot::OffHand);
    tap(sheet_.slotClickX(), sheet_.slotClickY(hero, off));
    EXPECT_TRUE(h_.sounds().empty());
    // The cross still removes the shield, which is appended after the ironShield.
    tap(sheet_.crossX(), sheet_.slotClickY(hero, off));
    EXPECT_EQ(h_.sounds(), std::vector<audio::Sfx>{audio::Sfx::Remove});
    EXPECT_EQ(saves.metaSaves(), 1);
    h_.reloadStores();
    EXPECT_TRUE(store::heroById("w")->equipment[EquipSlot::OffHand].defId.empty());
    EXPECT_EQ(defIds(store::meta().stash), (std::vector<std::string>{"ironShield", "woodenShield"}));
}

TEST_F(PartyScreenTest, SlotWithNothingToOfferSoundsAnError) {
    partytest::setParty({bareHero("w", ClassId::Warrior)});
    store::meta().stash = {item("rustySword")};
    open();
    const rpg::Hero hero = shown("w");
    // The stash holds only a sword and the helm slot has no candidate, so the tap sounds an Error
    // instead of opening a list.
    tap(sheet_.slotClickX(), sheet_.slotClickY(hero, static_cast<int>(EquipSlot::Helm)));
    EXPECT_EQ(h_.sounds(), std::vector<audio::Sfx>{audio::Sfx::Error});
}

TEST_F(PartyScreenTest, PotionsMoveOneAtATimeBetweenStashAndBag) {
    partytest::setParty({bareHero("w", ClassId::Warrior)});
    store::meta().stash = {item("potionHp"), item("potionHp"), item("potionHp")};
    const std::string first = store::meta().stash[0].uid;
    open();
    partytest::SaveWatch saves(h_.dataDir());
    // The move button on the first stash row moves one potion, the first one, into the bag.
    tap(sheet_.moveX(), sheet_.stashRowY(shown("w"), 0, 0));
    EXPECT_EQ(saves.metaSaves(), 1);
    h_.reloadStores();
    ASSERT_EQ(store::heroById("w")->bag.size(), 1u);
    EXPECT_EQ(store::heroById("w")->bag[0].uid, first);
    EXPECT_EQ(store::meta().stash.size(), 2u);

    h_.frame();  // the screen picks up the reloaded store
    // The potion goes back from the bag row and is appended at the end of the stash.
    tap(sheet_.moveX(), sheet_.bagRowY(shown("w"), 0));
    EXPECT_EQ(saves.metaSaves(), 1);
    h_.reloadStores();
    EXPECT_TRUE(store::heroById("w")->bag.empty());
    EXPECT_EQ(store::meta().stash.back().uid, first);
}

TEST_F(PartyScreenTest, TabsSwitchTheHeroTheSheetChanges) {
    partytest::setParty({bareHero("w", ClassId::Warrior), bareHero("m", ClassId::Mage)});
    open();
    // Two tabs centred under the header: 56 wide, 64 apart.
    const double secondTab = kW / 2.0 - (2 * 56 + 8) / 2.0 + 64 + 28;
    tap(secondTab, 52 + 6 + 28);
    EXPECT_EQ(h_.sounds(), std::vector<audio::Sfx>{audio::Sfx::Click});
    // After the switch, the sheet belongs to the mage, so only the mage's row changes.
    tap(sheet_.rowButtonX(1), sheet_.rowButtonY(shown("m")));
    EXPECT_EQ(store::heroById("m")->row, 1);
    EXPECT_EQ(store::heroById("w")->row, 0);
}

TEST_F(PartyScreenTest, WithoutAPartyTheRosterIsShownFromItsFirstHero) {
    partytest::setParty({bareHero("w", ClassId::Warrior), bareHero("c", ClassId::Cleric)});
    // With no party ids, the screen lists the roster and starts with its first hero, w.
    store::meta().partyIds.clear();
    open();
    tap(sheet_.rowButtonX(1), sheet_.rowButtonY(shown("w")));
    EXPECT_EQ(store::heroById("w")->row, 1);
    EXPECT_EQ(store::heroById("c")->row, 0);
}

// The skill list reads each skill at the level this hero has it.
TEST_F(PartyScreenTest, SkillsShowTheFiguresOfTheHerosLevel) {
    // The archer is at level 3 with arrowShot at level 2, and the texts expected below are read at
    // those levels.
    rpg::Hero archer = bareHero("a", ClassId::Archer, 3);
    archer.skillLevels["arrowShot"] = 2;
    partytest::setParty({archer});
    harness::ShownTexts shown;
    open();
    EXPECT_TRUE(shown.any("One foe: 153% physical damage; +10% critical chance."));
    EXPECT_TRUE(shown.any("One foe: 160% physical damage; 50% chance of armor break (defense −4, 2 rounds)."));
}

TEST_F(PartyScreenTest, RecruitAndTrainerOpenTheirScreens) {
    struct Case {
        const char* what;
        double x, y;
        int screen, subMode;
    };
    partytest::setParty({bareHero("w", ClassId::Warrior)});
    const rpg::Hero hero = *store::heroById("w");
    // The skill block starts 12 + 22 + 12 = 46 scaled units below the bag's top.
    const double skillsTop = sheet_.bagTop(hero) + (12 + 22 + 12) * sheet_.s;
    const Case cases[] = {
        {"recruit", kW / 2.0, sheet_.top + 21, ui::kShop, 3},
        {"trainer", sheet_.right() - 60, skillsTop + 12, ui::kTrainer, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        tap(c.x, c.y);
        h_.frame();
        EXPECT_EQ(h_.top().screen, c.screen);
        EXPECT_EQ(h_.top().subMode, c.subMode);
        // Both screens open with no hero id set.
        EXPECT_TRUE(h_.top().heroId.empty());
    }
}

// In a window of the usual size the sheet scrolls. A row that is half
// scrolled out under the tab row must not take clicks there, and a drag that
// ends over a tab must not switch the hero.
TEST(PartyScreenScroll, HiddenPartsAndDragReleasesTakeNoClick) {
    harness::ScreenHarness h(&ui::Game::instance(), kW, 720);
    h.setFrameStep(0.05);
    rpg::Hero warrior = bareHero("w", ClassId::Warrior);
    warrior.equipment[EquipSlot::MainHand] = item("rustySword");
    partytest::setParty({warrior, bareHero("m", ClassId::Mage)});
    store::meta().stash = {item("ironSword")};
    h.start(partytest::partyEntry());
    h.frames(2);
    h.clearSounds();
    const partytest::Sheet sheet(kW, 1.0);
    // The scrolling area starts at 52 + 6 + 64 = 122; the tab centres lie at 86.
    const double areaTop = 52 + 6 + 64;
    const double tabY = 52 + 6 + 28;
    const double secondTab = kW / 2.0 - (2 * 56 + 8) / 2.0 + 64 + 28;
    // Scroll the main-hand row 20 units under the area's top edge, letting go
    // over the second tab.
    const double by = sheet.slotTop(warrior, 0) - (areaTop - 20);
    // The drag starts `by` below the tab centre, so moving it up by `by` lets go over the second
    // tab.
    partytest::dragSheet(h, secondTab, tabY + by, by);
    h.frame();
    EXPECT_TRUE(h.sounds().empty()) << "the release ended a drag, not a click on the tab";

    // 10 units above the area's top falls in the row's hidden 20 units; 8 units below it falls in
    // the visible part.
    tapAt(h, sheet.x + 200, areaTop - 10);
    EXPECT_TRUE(h.sounds().empty()) << "the hidden part of the row";
    tapAt(h, sheet.x + 200, areaTop + 8);
    EXPECT_EQ(h.sounds(), std::vector<audio::Sfx>{audio::Sfx::Click}) << "the visible part opens the warrior's list";
}

// A slot whose row ends at the view's bottom edge opens its list out of
// sight: the sheet scrolls until the list's last row shows, and clicking it
// there equips the item.
TEST(PartyScreenScroll, AListOpenedAtTheBottomScrollsIntoView) {
    rpg::Hero warrior = bareHero("w", ClassId::Warrior);
    warrior.equipment[EquipSlot::MainHand] = item("rustySword");
    const partytest::Sheet sheet(kW, 1.0);
    const int ring = static_cast<int>(EquipSlot::Ring2);
    // The ring row's bottom on the view's bottom edge (8 units above the window's).
    const int height = static_cast<int>(std::lround(sheet.slotTop(warrior, ring) + 38 + 8));
    harness::ScreenHarness h(&ui::Game::instance(), kW, height);
    h.setFrameStep(0.05);
    partytest::setParty({warrior});
    store::meta().stash = {item("primRingHeavy")};
    h.start(partytest::partyEntry());
    h.frames(2);
    tapAt(h, sheet.slotClickX(), sheet.slotClickY(warrior, ring));
    ASSERT_EQ(h.sounds(), std::vector<audio::Sfx>{audio::Sfx::Click}) << "the list opens";
    // A second lets the sheet scroll until the opened list's last row is in view.
    h.runFor(1.0);
    h.clearSounds();
    // The one candidate's row, 52 units tall, ends 12 units above the view's bottom edge.
    tapAt(h, sheet.slotClickX(), height - 8 - 12 - 26);
    EXPECT_EQ(h.sounds(), std::vector<audio::Sfx>{audio::Sfx::Place});
    h.frame();
    EXPECT_EQ(store::heroById("w")->equipment[EquipSlot::Ring2].defId, "primRingHeavy");
}

} // namespace
