// Display texts that carry words: they follow the active language.
#include <gtest/gtest.h>

#include "platform/i18n.h"
#include "rules/items.h"
#include "ui/game_ui.h"

namespace {

struct LanguageGuard {
    explicit LanguageGuard(const char* code) { i18n::setLanguage(code); }
    ~LanguageGuard() { i18n::setLanguage("en"); }
};

rpg::ItemInstance instance(const char* defId) {
    rpg::ItemInstance item;
    item.uid = "it-test";
    item.defId = defId;
    return item;
}

rpg::ItemAffix affix(std::uint8_t kind, double value, rpg::StatusKind status = rpg::StatusKind::Poison) {
    return rpg::ItemAffix{kind, value, status};
}

TEST(DisplayWords, NamesInEnglishAndGerman) {
    rpg::Hero hero;
    hero.name = "Brunhild";
    hero.cls = rpg::ClassId::Warrior;
    {
        LanguageGuard en("en");
        EXPECT_EQ(ui::className(rpg::ClassId::Mage), "Mage");
        EXPECT_EQ(ui::heroTitle(hero), "Brunhild\u00a0\u00b7 Warrior");
        EXPECT_EQ(ui::itemName(instance("rustySword")), i18n::tr("item.rustySword"));
    }
    {
        LanguageGuard de("de");
        EXPECT_EQ(ui::className(rpg::ClassId::Warrior), "Krieger");
        EXPECT_EQ(ui::heroTitle(hero), "Brunhild\u00a0\u00b7 Krieger");
        EXPECT_NE(ui::itemName(instance("rustySword")), "item.rustySword");
    }
    EXPECT_EQ(ui::itemName(instance("noSuchThing")), "noSuchThing") << "an unknown id shows unchanged";
}

TEST(DisplayWords, CombatantNames) {
    rpg::Combatant hero;
    hero.name = "Brunhild";
    hero.nameKey = "class.warrior";
    rpg::Combatant wolf;
    wolf.nameKey = "monster.wolf";
    {
        LanguageGuard en("en");
        EXPECT_EQ(ui::combatantName(hero), "Brunhild");
        EXPECT_EQ(ui::combatantName(wolf), "Wolf");
    }
    // Each language puts the prefix where it reads naturally, one space from
    // the base name where its script spaces words; Thai, Japanese and Chinese
    // write them together, the join marked only by a zero-width space. German makes one word of a stem and the name where it
    // can, a soft hyphen at the join, and keeps a genitive after it where it
    // cannot (Swedish and Norwegian write a hyphen where three of one letter
    // would meet); Arabic gives a name that already ends in a definite word an
    // adjective instead of one more genitive; Russian, French, Spanish and
    // Romanian take the adjective in the name's gender.
    const struct {
        const char* language;
        const char* base;
        const char* prefix;
        const char* name;
    } cases[] = {
        {"en", "wolf", "frost", "Frost Wolf"},
        {"de", "wolf", "frost", "Frost\u00adwolf"},
        {"de", "serpent", "venom", "Gift\u00adschlange"},
        {"de", "unicorn", "crystal", "Kristall\u00adeinhorn"},
        {"de", "golem", "iron", "Eisen\u00adgolem"},
        {"de", "spider", "hell", "H\u00f6llen\u00adspinne"},
        {"de", "wolf", "void", "Wolf der\u00a0Leere"},
        {"de", "lion", "crystal", "Kristall\u00adl\u00f6we"},
        {"sv", "lion", "crystal", "Kristall-lejon"},
        {"nb", "lion", "crystal", "Krystall-l\u00f8ve"},
        {"fr", "wolf", "frost", "Loup des glaces"},
        {"fr", "viper", "ancient", "Vip\u00e8re ancestrale"},
        {"es", "spider", "venom", "Ara\u00f1a venenosa"},
        {"ro", "wolf", "venom", "Lup veninos"},
        {"ru", "golem", "iron", "Железный голем"},
        {"ru", "serpent", "venom", "Ядовитый змей"},
        {"ru", "viper", "venom", "Ядовитая гадюка"},
        {"ru", "antqueen", "ancient", "Древняя королева муравьёв"},
        {"ru", "fenrir", "frost", "Ледяной Фенрир"},
        {"th", "wolf", "frost", "หมาป่า\u200bน้ำแข็ง"},
        {"th", "serpent", "venom", "งูยักษ์\u200bพิษ"},
        {"ar", "wolf", "frost", "ذئب الصقيع"},
        {"ar", "warthog", "molten", "خنزير الثآليل المنصهر"},
        {"ar", "unicorn", "crystal", "أحادي القرن البلّوري"},
        {"ar", "antqueen", "hell", "ملكة نمل الجحيم"},
        {"he", "wolf", "frost", "זאב הכפור"},
        {"ja", "wolf", "frost", "氷結\u200bオオカミ"},
        {"zh", "wolf", "frost", "冰霜\u200b野狼"},
        {"ko", "wolf", "frost", "서리 늑대"},
    };
    LanguageGuard guard("en");
    for (const auto& c : cases) {
        i18n::setLanguage(c.language);
        rpg::Combatant monster;
        monster.nameKey = std::string("monster.") + c.base;
        monster.prefixKey = std::string("monster.pre.") + c.prefix;
        EXPECT_EQ(ui::combatantName(monster), c.name) << c.language << " " << c.prefix << " " << c.base;
        EXPECT_EQ(ui::combatantName(hero), "Brunhild") << c.language;
    }
    // A named monster takes no prefix; its gender tag is never shown.
    i18n::setLanguage("ru");
    rpg::Combatant slime;
    slime.nameKey = "monster.slime";
    EXPECT_EQ(ui::combatantName(slime), "Слизь");
}

// A prefix's forms by gender: the name's gender picks its form, whatever the
// order the forms are written in; a name without a gender, or of a gender
// the prefix has no form for, takes the first form; a stem form joins as a
// stem.
TEST(DisplayWords, PrefixFormsFollowTheNamesGender) {
    LanguageGuard ru("ru");  // the prefix before the name, a space apart
    const std::string iron = "m:Железный | f:Железная | n:Железное | pl:Железные";
    const struct {
        const char* base;
        std::string prefix;
        const char* name;
    } cases[] = {
        {"m:голем", iron, "Железный голем"},
        {"f:гадюка", iron, "Железная гадюка"},
        {"n:чудище", iron, "Железное чудище"},
        {"pl:осы", iron, "Железные осы"},
        {"pl:осы", "pl:Железные | f:Железная | m:Железный", "Железные осы"},
        {"голем", iron, "Железный голем"},
        {"n:чудище", "m:Железный | f:Железная", "Железный чудище"},
        {"f:гадюка", "", "гадюка"},
        {"f:Wölfin", "m:Eisen- | f:Stahl-", "Stahl\u00adwölfin"},
        {"x:Name", iron, "Железный x:Name"},  // no gender tag: part of the name
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::monsterName(c.base, c.prefix), c.name) << c.base << " + " << c.prefix;
    }
}

// What the code puts between words and numbers follows the language: its
// list comma and exclamation marks, its level and gear-score labels (never
// glued to the number), a figure with its unit (one phrase, spaced as the
// script spaces words), and arrows that point along its reading direction.
TEST(DisplayWords, PunctuationLabelsAndArrowsFollowTheLanguage) {
    const struct {
        const char* language;
        const char* list;
        const char* exclaim;
        const char* level;
        const char* gearScore;
        const char* forward;
        const char* target;
        const char* gold;
    } cases[] = {
        {"en", "Warrior, Rogue", "x!", "Lv.\u00a012", "Gear score\u00a01,119", "\u2192", ">", "+46\u00a0gold"},
        {"de", "Krieger, Schurke", "x!", "St.\u00a012", "Ausr\u00fcstungswert\u00a01.119", "\u2192", ">", "+46\u00a0Gold"},
        {"ar", "محارب، مارق", "x!", "مستوى\u00a012", "قوة العتاد\u00a01,119", "\u2190", "\u2190", nullptr},
        {"fa", "جنگجو، یاغی", "x!", nullptr, nullptr, "\u2190", "\u2190", nullptr},
        {"ur", "جنگجو، عیار", "x!", nullptr, nullptr, "\u2190", "\u2190", nullptr},
        {"he", "לוחם, נוכל", "x!", "רמה\u00a012", nullptr, "\u2190", "\u2190", nullptr},
        {"ja", "戦士\u3001ローグ", "x\uff01", "Lv.\u00a012", "装備力\u00a01,119", "\u2192", "\u2192", "+46ゴールド"},
        {"zh", "战士\u3001刺客", "x\uff01", nullptr, nullptr, "\u2192", "\u2192", "+46金币"},
        {"ko", "전사, 암살자", "x!", nullptr, nullptr, "\u2192", "\u2192", nullptr},
        {"th", "นักรบ นัก\u2060ฆ่า", "x!", nullptr, nullptr, "\u2192", ">", nullptr},
        {"fr", "Guerrier, Roublard", "x\u202f!", nullptr, nullptr, "\u2192", ">", nullptr},
        {"es", "Guerrero, P\u00edcaro", "\u00a1x!", nullptr, nullptr, "\u2192", ">", nullptr},
    };
    LanguageGuard guard("en");
    for (const auto& c : cases) {
        i18n::setLanguage(c.language);
        SCOPED_TRACE(c.language);
        EXPECT_EQ(i18n::joinList({ui::className(rpg::ClassId::Warrior), ui::className(rpg::ClassId::Rogue)}), c.list);
        EXPECT_EQ(i18n::joinList({}), "");
        EXPECT_EQ(i18n::joinList({"x"}), "x");
        EXPECT_EQ(i18n::exclaim("x"), c.exclaim);
        if (c.level) {
            EXPECT_EQ(ui::levelLabel(12), c.level);
        }
        if (c.gearScore) {
            EXPECT_EQ(ui::gearScoreLabel(1119), c.gearScore);
        }
        if (c.gold) {
            EXPECT_EQ(ui::withUnit("+46", i18n::tr("common.gold")), c.gold);
        }
        EXPECT_STREQ(ui::forwardArrow(), c.forward);
        EXPECT_STREQ(ui::targetArrow(), c.target);
    }
}

TEST(DisplayWords, BonusLineSkipsZeroesAndSigns) {
    LanguageGuard en("en");
    const std::vector<rpg::StatId> atkCrit{rpg::Atk, rpg::Crit};
    const struct {
        rpg::Stats stats;
        std::vector<rpg::StatId> ids;
        const char* en;
        const char* de;
    } cases[] = {
        {{0, 0, 12, 0, 0, 0, 0, 3}, atkCrit, "ATK +12\u00a0\u00b7 CRIT +3", "ANG +12\u00a0\u00b7 KRIT +3"},
        {{0, 0, 0, 0, 0, 0, 0, 3}, atkCrit, "CRIT +3", "KRIT +3"},  // one stat: no separator
        {{}, atkCrit, "", ""},
        {{0, 0, 0.3, 0, 0, 0, -2, 0}, {rpg::Atk, rpg::Spd}, "ATK +0\u00a0\u00b7 SPD -2", "ANG +0\u00a0\u00b7 TEMPO -2"},
        {{0, 0, 12, 0, 0, 0, 0, 3}, {rpg::Crit, rpg::Atk}, "CRIT +3\u00a0\u00b7 ATK +12", "KRIT +3\u00a0\u00b7 ANG +12"},
    };
    for (const auto& c : cases) {
        i18n::setLanguage("en");
        EXPECT_EQ(ui::bonusLine(c.stats, c.ids), c.en);
        i18n::setLanguage("de");
        EXPECT_EQ(ui::bonusLine(c.stats, c.ids), c.de);
    }
}

TEST(DisplayWords, ItemBonusLineUsesRollElseDefinition) {
    LanguageGuard en("en");
    rpg::ItemInstance staff = instance("oakStaff");
    EXPECT_EQ(ui::itemBonusLine(staff), "MAG +5\u00a0\u00b7 MP +6");
    staff.rolled = true;
    staff.roll = rpg::Stats{0, 7, 0, 0, 4.6, 0, 0, 0};
    staff.rollKeys = {rpg::Mag, rpg::MaxMp};
    EXPECT_EQ(ui::itemBonusLine(staff), "MAG +5\u00a0\u00b7 MP +7");
    EXPECT_EQ(ui::itemBonusLine(instance("noSuchThing")), "");
}

TEST(DisplayWords, AffixLine) {
    const struct {
        std::vector<rpg::ItemAffix> affixes;
        const char* en;
        const char* de;
    } cases[] = {
        {{}, "", ""},
        {{affix(0, 2.4)}, "+2 Mana/turn", "+2 Mana/Runde"},
        {{affix(1, 3), affix(2, 25, rpg::StatusKind::Burn)}, "+3 HP/turn\u00a0\u00b7 25% Burn res", nullptr},
        {{affix(2, 100, rpg::StatusKind::Stun)}, "Stun immune", nullptr},
        // 99.6 rounds to 100 in the number but is still a resistance.
        {{affix(2, 99.6, rpg::StatusKind::Poison)}, "100% Poison res", "Gift: 100\u00a0% Res."},
        {{affix(2, 100, rpg::StatusKind::Poison)}, "Poison immune", "Gift: immun"},
        // Two affixes of a kind work as their sum, so they read as one, in
        // the place of the first; resistances add up per status.
        {{affix(1, 19), affix(1, 19)}, "+38 HP/turn", "+38 LP/Runde"},
        {{affix(0, 2), affix(1, 5), affix(0, 3)}, "+5 Mana/turn\u00a0· +5 HP/turn", nullptr},
        {{affix(2, 30, rpg::StatusKind::Burn), affix(2, 40, rpg::StatusKind::Stun), affix(2, 25, rpg::StatusKind::Burn)},
         "55% Burn res\u00a0· 40% Stun res", nullptr},
        {{affix(2, 60, rpg::StatusKind::Poison), affix(2, 45, rpg::StatusKind::Poison)}, "Poison immune", nullptr},
    };
    LanguageGuard guard("en");
    for (const auto& c : cases) {
        rpg::ItemInstance item = instance("rustySword");
        item.affixes = c.affixes;
        i18n::setLanguage("en");
        EXPECT_EQ(ui::affixLine(item), c.en);
        if (c.de) {
            i18n::setLanguage("de");
            EXPECT_EQ(ui::affixLine(item), c.de);
        }
    }
}

// A count of one takes the singular where the language has one; labels
// that read right for any count keep their text.
TEST(DisplayWords, CountTextsTakeTheSingularForOne) {
    const struct {
        const char* language;
        const char* key;
        const char* name;
        double count;
        const char* text;
    } cases[] = {
        {"en", "reward.points", "n", 1, "1 point to spend"},
        {"en", "reward.points", "n", 2, "2 points to spend"},
        {"en", "reward.points", "n", 11, "11 points to spend"},
        {"en", "party.pointsOpen", "count", 1, "1 stat point to spend"},
        {"de", "reward.points", "n", 1, "1 Punkt zu verteilen"},
        {"de", "party.pointsOpen", "count", 1, "1 Wertepunkt zu verteilen"},
        {"de", "party.pointsOpen", "count", 1001, "1.001 Wertepunkte zu verteilen"},
        {"fr", "reward.points", "n", 1, "1 point \u00e0 r\u00e9partir"},
        // Persian says one in words; other counts come in Persian digits.
        {"fa", "reward.points", "n", 1, "یک امتیاز برای تخصیص"},
        {"fa", "reward.points", "n", 3, "\u06f3 امتیاز برای تخصیص"},
        // Arabic counts one and two in words, with the dual; three and more
        // with the number.
        {"ar", "heroSelect.pickMore", "n", 1, "بقي بطل واحد للاختيار"},
        {"ar", "heroSelect.pickMore", "n", 2, "بقي بطلان للاختيار"},
        {"ar", "heroSelect.pickMore", "n", 3, "أبطال متبقّون للاختيار: 3"},
        {"ar", "reward.points", "n", 2, "نقطتان للتوزيع"},
        {"en", "heroSelect.pickMore", "n", 2, "Pick 2 more"},
        {"de", "party.pointsOpen", "count", 2, "2 Wertepunkte zu verteilen"},
    };
    LanguageGuard guard("en");
    for (const auto& c : cases) {
        i18n::setLanguage(c.language);
        EXPECT_EQ(ui::countText(c.key, c.name, c.count), c.text) << c.language << " " << c.key << " " << c.count;
    }
    // The other values go in with the count, into the form it picks.
    i18n::setLanguage("en");
    EXPECT_EQ(ui::countText("set.next", "n", 1, {{"stats", "HP +200"}}), "1 more piece: HP +200");
    EXPECT_EQ(ui::countText("set.next", "n", 2, {{"stats", "HP +200, DEF +14"}}), "2 more pieces: HP +200, DEF +14");
    i18n::setLanguage("de");
    EXPECT_EQ(ui::countText("set.next", "n", 1, {{"stats", "LP +200"}}), "Noch 1 Teil: LP +200");
}

// Brackets, list marks and colons that the code wraps round translated
// words come from the catalogue: full-width in Japanese and Chinese.
TEST(DisplayWords, BracketsAroundWordsFollowTheLanguage) {
    const rpg::ItemDef* sword = nullptr;
    for (const rpg::ItemDef& def : rpg::items()) {
        if (def.weaponClassKey && !def.twoHanded) sword = &def;
    }
    ASSERT_NE(sword, nullptr);
    LanguageGuard guard("en");
    const struct {
        const char* language;
        const char* open;
        const char* between;
        const char* close;
        const char* cost;
    } cases[] = {
        {"en", " (", ", ", ")", "(12 MP) D"},
        {"fr", " (", ", ", ")", "(12 PM) D"},
        {"ja", "\uff08", "\u30fb", "\uff09", "\uff0812 MP\uff09D"},
        {"zh", "\uff08", "\u3001", "\uff09", "\uff0812 MP\uff09D"},
        {"ar", " (", "\u060c ", ")", nullptr},
    };
    for (const auto& c : cases) {
        i18n::setLanguage(c.language);
        SCOPED_TRACE(c.language);
        EXPECT_EQ(ui::withWeaponKind("N", *sword),
                  "N" + std::string(c.open) + i18n::tr(sword->weaponClassKey) + c.between + i18n::tr("equip.oneHand") +
                      c.close);
        if (c.cost) {
            EXPECT_EQ(ui::withManaCost("D", 12), c.cost);
        }
    }
}

} // namespace
