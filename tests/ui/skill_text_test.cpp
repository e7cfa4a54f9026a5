// A skill's description as the player reads it: the catalogue row's figures,
// its power and status size at the level a hero has, and what one more level
// gives, in each language's way of writing a percentage.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/i18n.h"
#include "rules/skills.h"
#include "ui/game_ui.h"

namespace {

struct LanguageGuard {
    explicit LanguageGuard(const char* code) { i18n::setLanguage(code); }
    ~LanguageGuard() { i18n::setLanguage("en"); }
};

const rpg::SkillDef& skill(const char* id) {
    const rpg::SkillDef* s = rpg::findSkill(id);
    EXPECT_NE(s, nullptr) << id;
    return s ? *s : rpg::skills().front();
}

std::string percent(double fraction) { return std::to_string(std::lround(fraction * 100)); }

// How a description names a status with its size: as the ailment a hit may
// cause, or as the change a status-only skill makes.
std::string statusPhrase(rpg::StatusKind kind, bool onHit, long m) {
    const std::string n = std::to_string(m);
    switch (kind) {
    case rpg::StatusKind::Poison: return "poison (" + n + " HP/round";
    case rpg::StatusKind::Burn: return "burn (" + n + " HP/round";
    case rpg::StatusKind::Regen: return "regeneration (" + n + " HP/round";
    case rpg::StatusKind::Stun: return "stun (";
    case rpg::StatusKind::Slow: return onHit ? "slow (speed −" + n : "speed −" + n;
    case rpg::StatusKind::AtkUp: return "attack +" + n;
    case rpg::StatusKind::DefUp: return "defense +" + n;
    case rpg::StatusKind::AtkDown: return onHit ? "weaken (attack −" + n : "attack −" + n;
    case rpg::StatusKind::DefDown: return onHit ? "armor break (defense −" + n : "defense −" + n;
    case rpg::StatusKind::Shield: return "shield absorbing up to " + n + " damage";
    }
    return "?";
}

} // namespace

// At level 1 a skill's English description quotes its catalogue row: whom it
// reaches, its power, critical bonus, status with odds, size and length,
// execute threshold and drain. A change of the numbers must reach the text.
TEST(SkillText, AtLevelOneTheEnglishDescriptionQuotesTheCatalogue) {
    LanguageGuard english("en");
    const char* const targets[] = {"One foe: ", "All foes: ", "One ally: ", "All allies: ", "Self: ",
                                   "A fallen ally: "};
    for (const rpg::SkillDef& skill : rpg::skills()) {
        const std::string desc = ui::skillDescription(skill, 1);
        std::vector<std::string> parts = {targets[skill.target]};
        const bool hits = skill.school == rpg::SchoolPhysical || skill.school == rpg::SchoolMagic;
        if (skill.steal) {
            parts.push_back("steal");
        } else if (hits) {
            parts.push_back(percent(skill.power) + (skill.school == rpg::SchoolPhysical ? "% physical damage"
                                                                                          : "% magic damage"));
        } else if (skill.school == rpg::SchoolHealing) {
            parts.push_back("restores HP equal to " + percent(skill.power) + "% of");
        } else if (skill.school == rpg::SchoolRevive) {
            parts.push_back(percent(skill.power) + "% of max HP");
        }
        // Built with append: g++ 12 at -O3 misreports "literal" + temporary.
        if (skill.critBonus > 0)
            parts.push_back(std::string("+").append(percent(skill.critBonus / 100)) + "% critical chance");
        if (skill.cleanse) parts.push_back("cures poison, burn, stun and slow");
        if (skill.status.applies) {
            const int rounds = skill.status.rounds;
            parts.push_back(rounds == 1 ? (hits ? "1 round" : "until the round ends")
                                        : std::to_string(rounds) + " rounds");
            parts.push_back(statusPhrase(skill.status.kind, hits, std::lround(skill.status.magnitude)));
            if (hits && skill.statusChance < 1) parts.push_back(percent(skill.statusChance) + "% chance of");
        }
        if (skill.executeThreshold > 0) parts.push_back("below " + percent(skill.executeThreshold) + "% HP");
        if (skill.drain > 0) parts.push_back(percent(skill.drain) + "% of the damage");
        if (skill.drainShared) parts.push_back("heals all allies");
        for (const std::string& part : parts) EXPECT_NE(desc.find(part), std::string::npos) << skill.id << ": "
                                                                                              << desc << " lacks " << part;
        EXPECT_EQ(desc.rfind(targets[skill.target], 0), 0u) << skill.id;
        EXPECT_EQ(desc.find("{{"), std::string::npos) << skill.id << ": " << desc;
    }
}

// Power grows by 18% of the base per level and a status by 15%, as the
// battle reckons them; chances, rounds and critical bonus stay, and a revive
// brings back the same share at every level.
TEST(SkillText, TheFiguresAreThoseOfTheHerosLevel) {
    const struct {
        const char* lang;
        const char* id;
        int level;
        const char* text;
    } cases[] = {
        {"en", "arrowShot", 1, "One foe: 130% physical damage; +10% critical chance."},
        {"en", "arrowShot", 2, "One foe: 153% physical damage; +10% critical chance."},
        {"en", "arrowShot", 9999, "One foe: 234,083% physical damage; +10% critical chance."},  // its last level
        {"en", "meteor", 2, "One foe: 283% magic damage; 60% chance of burn (7 HP/round, 3 rounds)."},
        {"en", "meteor", 12, "One foe: 715% magic damage; 60% chance of burn (16 HP/round, 3 rounds)."},  // last
        {"en", "volley", 6, "All foes: 143% physical damage."},  // 142.5 however the product rounds
        {"en", "revive", 5, "A fallen ally: revived with 50% of max HP."},
        {"de", "arrowShot", 1, "Ein Gegner: 130\u00a0% physischer Schaden; +10\u00a0% kritische Trefferchance."},
        {"de", "arrowShot", 2, "Ein Gegner: 153\u00a0% physischer Schaden; +10\u00a0% kritische Trefferchance."},
        {"de", "meteor", 12,
         "Ein Gegner: 715\u00a0% magischer Schaden; 60\u00a0% Chance auf Brand (16 LP/Runde, 3 Runden)."},
        {"tr", "arrowShot", 2, "Tek düşman: %153 fiziksel hasar; +%10 kritik şansı."},
        {"fa", "arrowShot", 2, "یک دشمن: ۱۵۳٪ آسیب فیزیکی؛ +۱۰٪ شانس ضربهٔ بحرانی."},
        {"fa", "meteor", 12, "یک دشمن: ۷۱۵٪ آسیب جادویی؛ ۶۰٪ شانس سوختگی (۱۶ جان/دور، ۳ دور)."},
    };
    for (const auto& c : cases) {
        LanguageGuard language(c.lang);
        // The cases are written plainly; the signs carry the language's marks.
        EXPECT_EQ(ui::skillDescription(skill(c.id), c.level), i18n::markSigns(c.text))
            << c.lang << " " << c.id << " " << c.level;
    }
}

// Each figure the next level changes reads old → new with the signs the
// language writes around it; one that stays (a small poison, a revive) is
// written once, and at the last level nothing is offered.
TEST(SkillText, AnUpgradeShowsWhatTheNextLevelChanges) {
    const struct {
        const char* lang;
        const char* id;
        int level;
        const char* text;
    } cases[] = {
        {"en", "pierceShot", 1,
         "One foe: 160%\u00a0→\u00a0189% physical damage; "
         "50% chance of armor break (defense −4\u00a0→\u00a0−5, 2 rounds)."},
        {"en", "arrowShot", 2, "One foe: 153%\u00a0→\u00a0177% physical damage; +10% critical chance."},
        {"en", "bombThrow", 1, "All foes: 90%\u00a0→\u00a0106% physical damage; 35% chance of burn (3 HP/round, 2 rounds)."},
        {"en", "barkskin", 1, "One ally: defense +12\u00a0→\u00a0+14 for 3 rounds."},
        {"en", "revive", 1, "A fallen ally: revived with 50% of max HP."},
        {"en", "berserk", 12, "Self: attack +27 for 3 rounds."},  // its last level
        {"de", "arrowShot", 1,
         "Ein Gegner: 130\u00a0%\u00a0→\u00a0153\u00a0% physischer Schaden; +10\u00a0% kritische Trefferchance."},
        {"tr", "arrowShot", 1, "Tek düşman: %130\u00a0→\u00a0%153 fiziksel hasar; +%10 kritik şansı."},
        // A letter of the line's script keeps the old figure first in
        // reading order: the Arabic letter mark in Arabic script, the
        // right-to-left mark in Hebrew.
        {"fa", "pierceShot", 1,
         "یک دشمن: ۱۶۰٪\u061c\u00a0←\u00a0۱۸۹٪ آسیب فیزیکی؛ ۵۰٪ شانس زره‌شکنی (دفاع −۴\u061c\u00a0←\u00a0−۵، ۲ دور)."},
        {"he", "arrowShot", 1, "אויב אחד: 130%\u200f\u00a0←\u00a0153% נזק פיזי; +10% סיכוי לפגיעה קריטית."},
        {"ja", "meteor", 1,
         "敵単体：240%\u00a0→\u00a0283%の魔法ダメージ。60%の確率で火傷（毎ラウンド6\u00a0→\u00a07 HP、3ラウンド）。"},
    };
    for (const auto& c : cases) {
        LanguageGuard language(c.lang);
        // The cases are written plainly; the signs carry the language's marks.
        EXPECT_EQ(ui::skillUpgradeDescription(skill(c.id), c.level), i18n::markSigns(c.text))
            << c.lang << " " << c.id << " " << c.level;
    }
}
