// The English texts against what their callers and the rules expect of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/i18n.h"
#include "platform/i18n_data.h"
#include "rules/difficulty.h"
#include "rules/skills.h"

namespace {

std::set<std::string> placeholderNames(const std::string& text) {
    std::set<std::string> names;
    // Each pass looks for the next "{{" after the one just handled, and the names go into a set.
    // So "{{n}}% {{s}} res" gives {"n", "s"}, and a name used twice counts once. An unclosed "{{"
    // ends the scan rather than taking the rest of the text as a name.
    for (size_t open = text.find("{{"); open != std::string::npos; open = text.find("{{", open + 2)) {
        size_t close = text.find("}}", open + 2);
        if (close == std::string::npos) break;
        names.insert(text.substr(open + 2, close - open - 2));
    }
    return names;
}

// Rounds to the nearest whole percent. A multiplier of 1.3 passed as 0.3 gives 30.000000000000004
// after scaling, which lround makes "30".
std::string percent(double fraction) { return std::to_string(std::lround(fraction * 100)); }

class I18nTexts : public testing::Test {
protected:
    // Every case starts in English. FixedTexts switches languages per row, so it resets this
    // itself.
    void SetUp() override { i18n::setLanguage("en"); }
};

} // namespace

// The screens fill exactly these placeholders; every other text is shown as
// it stands, so a placeholder there would reach the player in braces.
TEST_F(I18nTexts, PlaceholdersAreTheOnesTheCallersFill) {
    // Any English key missing from this map must contain no placeholders at all, because the check
    // below compares it against an empty set.
    std::map<std::string, std::set<std::string>> filled = {
        {"about.emailLabel", {"email"}},      {"about.websiteLabel", {"website"}},
        {"affix.hpRegen", {"n"}},             {"affix.immune", {"s"}},
        {"affix.manaRegen", {"n"}},           {"affix.resist", {"n", "s"}},
        {"app.quitUnsaved", {"file", "lost", "reason"}}, {"app.saveFailed", {"file", "reason"}},
        {"app.saveFailedTooLarge", {"file"}}, {"app.saveReasonOther", {"error"}},
        {"app.saveUnreadable", {"files"}},
        {"battle.leveledUp", {"level", "name"}}, {"battle.rewardGold", {"n"}},
        {"battle.rewardXp", {"n"}},           {"battle.round", {"n"}},
        {"battle.stolen", {"what"}},          {"battle.turn", {"name"}},
        {"city.ascension", {"n"}},            {"common.outOf", {"cap", "n"}},
        {"common.withCost", {"desc", "mp", "n"}},
        {"consumable.attackUp", {"n", "rounds"}}, {"consumable.defenseUp", {"n", "rounds"}},
        {"consumable.healHp", {"n"}},         {"consumable.restoreMp", {"n"}},
        {"consumable.revive", {"n"}},
        {"equip.forClasses", {"list"}},       {"equip.withKind", {"hands", "kind", "name"}},
        {"heroSelect.hint", {"n"}},           {"heroSelect.pickMore", {"n"}},
        {"heroSelect.pickMore.one", {"n"}},   {"heroSelect.pickMore.two", {"n"}},
        {"kaserne.active", {"cap", "n"}},     {"kaserne.dismissConfirm", {"name"}},
        {"kaserne.parked", {"n"}},            {"map.depth", {"n"}},
        {"map.worldTitle", {"n"}},            {"memory.mistakes", {"n"}},
        {"party.pointsOpen", {"count"}},      {"party.pointsOpen.one", {"count"}},
        {"party.pointsOpen.two", {"count"}},
        {"party.reqLevel", {"n"}},            {"party.reqLevelA11y", {"n"}},
        {"reward.levelReached", {"n"}},
        {"reward.points", {"n"}},             {"reward.points.one", {"n"}},
        {"reward.points.two", {"n"}},
        {"runResult.depthReached", {"n"}},    {"runResult.goldEarned", {"n"}},
        {"set.bonusTier", {"bonus", "pieces", "stats"}}, {"set.pieces", {"have", "total"}},
        {"set.next", {"n", "stats"}}, {"set.next.one", {"n", "stats"}}, {"set.next.two", {"n", "stats"}},
        {"shell.info", {"n"}},
        {"shell.lose", {"n"}},                {"shop.bought", {"name"}},
        {"shop.healAll", {"n"}},              {"shop.reviveAll", {"n"}},
        {"shop.sold", {"n"}},                 {"shop.wornBy", {"name"}},
    };
    // A skill's description takes the power it deals, heals or revives with
    // and the size of a status that has one (a stun has none).
    for (const rpg::SkillDef& skill : rpg::skills()) {
        std::set<std::string> names;
        // A steal is powered by school but still takes no power figure. Only a status with a
        // positive magnitude takes "mag".
        const bool powered = skill.school == rpg::SchoolPhysical || skill.school == rpg::SchoolMagic ||
                             skill.school == rpg::SchoolHealing || skill.school == rpg::SchoolRevive;
        if (powered && !skill.steal) names.insert("power");
        if (skill.status.applies && skill.status.magnitude > 0) names.insert("mag");
        // Skills that take nothing get no entry, so their descriptions must be free of
        // placeholders. emplace leaves a key already in the map as it is.
        if (!names.empty()) filled.emplace(skill.descKey, names);
    }
    std::map<std::string, int> uses;
    // The test takes catalogue index 1 to be the English one.
    const i18n_data::Catalog& english = i18n_data::kCatalogs[1];
    for (int i = 0; i < english.count; ++i) {
        const std::string key = english.entries[i].key;
        const std::set<std::string> names = placeholderNames(english.entries[i].text);
        auto it = filled.find(key);
        // Streaming the key makes a mismatch report which text is wrong.
        EXPECT_EQ(names, it == filled.end() ? std::set<std::string>{} : it->second) << key;
        // Each name counts once per text, because placeholderNames returns a set.
        for (const std::string& name : names) ++uses[name];
    }
    // These totals also catch a key in filled that the catalogue lacks, since the per-entry loop
    // only visits keys that exist. They also pin how many skill descriptions carry power (95) and
    // mag (56).
    const std::map<std::string, int> expectedUses = {
        {"n", 39}, {"name", 6}, {"s", 2}, {"email", 1}, {"website", 1}, {"level", 1}, {"what", 1},
        {"list", 1}, {"cap", 2}, {"count", 3}, {"have", 1}, {"total", 1}, {"desc", 1}, {"mp", 1},
        {"kind", 1}, {"hands", 1}, {"bonus", 1}, {"pieces", 1}, {"stats", 4}, {"files", 1},
        {"file", 3}, {"reason", 2}, {"lost", 1}, {"power", 95}, {"mag", 56}, {"rounds", 2}, {"error", 1},
    };
    EXPECT_EQ(uses, expectedUses);
}

TEST_F(I18nTexts, FixedTexts) {
    struct Row {
        const char* key;
        const char* english;
        const char* german;
    };
    const Row rows[] = {
        {"app.title", "Velmorandine", "Velmorandine"},
        {"app.alreadyRunningTitle", "Velmorandine is already running", "Velmorandine läuft bereits"},
        {"app.alreadyRunning", "The game is already open. It runs only once so your save file stays consistent.",
         "Das Spiel ist schon geöffnet. Es läuft nur einmal, damit dein Spielstand nicht durcheinandergerät."},
        {"app.saveUnreadableTitle", "Your save cannot be read", "Dein Spielstand kann nicht gelesen werden"},
        {"battle.victory", "Victory!", "Sieg!"},
        {"battle.leveledUp", "{{name}} reached level {{level}}!", "{{name}} erreicht Stufe {{level}}!"},
        {"kaserne.active", "Active {{n}}/{{cap}}", "Aktiv {{n}}/{{cap}}"},
        {"set.pieces", "{{have}}/{{total}} pieces", "{{have}}/{{total}} Teile"},
        {"stat.atk", "ATK", "ANG"},
        {"item.zweihander", "Greatsword", "Zweihänder"},
        {"settings.resetConfirmBody", "Heroes, gold and the current run will be erased. This cannot be undone.",
         nullptr},
        {"settings.languageSystem", "System", nullptr},
        {"affix.manaRegen", "+{{n}} Mana/turn", nullptr},
        {"affix.hpRegen", "+{{n}} HP/turn", nullptr},
        {"affix.immune", "{{s}} immune", nullptr},
        {"affix.resist", "{{n}}% {{s}} res", nullptr},
        {"common.back", "Back", nullptr},
        {"common.lvl", "Lv.", nullptr},
        {"equip.twoHand", "2H", nullptr},
        {"class.warrior", "Warrior", nullptr},
    };
    // The English row is checked before German. The language is set back for every row because the
    // previous row may have left it on German.
    for (const Row& r : rows) {
        i18n::setLanguage("en");
        EXPECT_EQ(i18n::tr(r.key), r.english);
        // Rows with a null German text are checked in English only.
        if (r.german) {
            i18n::setLanguage("de");
            EXPECT_EQ(i18n::tr(r.key), r.german);
        }
    }
}

// The hints under the difficulty buttons quote how much stronger monsters get.
TEST_F(I18nTexts, DifficultyHintsQuoteTheMultipliers) {
    for (int d = 0; d < rpg::kDifficultyCount; ++d) {
        const rpg::Difficulty difficulty = static_cast<rpg::Difficulty>(d);
        const rpg::DifficultyMods mods = rpg::difficultyMods(difficulty);
        const std::string hint = i18n::tr(rpg::difficultyHintKey(difficulty));
        // A difficulty that changes none of the three multipliers must say so in words instead of
        // quoting 0% figures.
        if (mods.offence == 1 && mods.hp == 1 && mods.defence == 1) {
            EXPECT_NE(hint.find("normal strength"), std::string::npos) << hint;
            continue;
        }
        // Each multiplier above 1 appears as its excess in whole percent. An offence of 1.5 must
        // read "hit 50% harder".
        for (const std::string& part : {"hit " + percent(mods.offence - 1) + "% harder",
                                         percent(mods.hp - 1) + "% more HP",
                                         percent(mods.defence - 1) + "% more defense"}) {
            EXPECT_NE(hint.find(part), std::string::npos) << hint << " lacks " << part;
        }
    }
}

// A skill's power is a percentage in every language, its sign right against
// the figure as the language writes it ("130%", "130 %", "%130", "۱۳۰٪"): a
// trainer's "130% → 153%" repeats that sign on the old figure.
TEST_F(I18nTexts, EveryPowerFigureCarriesItsPercentSign) {
    // Only these five exact spellings count. "{{power}} %" with an ordinary space would fail,
    // while a no-break space passes.
    const std::string forms[] = {"{{power}}%", "{{power}}\u00a0%", "{{power}}\u066a", "%{{power}}", "\u066a{{power}}"};
    // Unlike the placeholder test, this check runs over every language's catalogue.
    for (const i18n_data::Catalog& c : i18n_data::kCatalogs) {
        for (int i = 0; i < c.count; ++i) {
            const std::string text = c.entries[i].text;
            if (text.find("{{power}}") == std::string::npos) continue;
            // A text passes as soon as any one accepted form appears anywhere in it.
            const bool marked = std::any_of(std::begin(forms), std::end(forms),
                                             [&](const std::string& f) { return text.find(f) != std::string::npos; });
            EXPECT_TRUE(marked) << c.code << " " << c.entries[i].key << ": " << text;
        }
    }
}

// Persian writes its own digits and percent sign (۲۵٪); the numbers the game
// fills in come in them (ui::num), so a figure the catalogue writes itself
// in Latin digits would stand beside them in another hand on one line.
TEST_F(I18nTexts, PersianTextsWriteTheirFiguresInPersianDigits) {
    const i18n_data::Catalog* persian = nullptr;
    for (const i18n_data::Catalog& c : i18n_data::kCatalogs) {
        // If several catalogues had the code "fa", the last one would be used.
        if (std::string(c.code) == "fa") persian = &c;
    }
    ASSERT_NE(persian, nullptr);
    int figures = 0;
    for (int i = 0; i < persian->count; ++i) {
        // The text is a copy, so erasing placeholders never touches the catalogue.
        std::string text = persian->entries[i].text;
        // After an erase, the next "{{" can start at the same offset, so the search resumes from
        // open without skipping ahead.
        for (size_t open = text.find("{{"); open != std::string::npos; open = text.find("{{", open)) {
            const size_t close = text.find("}}", open);
            if (close == std::string::npos) break;
            // The whole "{{name}}" is removed, braces included. The game fills these in Persian
            // digits, so nothing inside them is judged.
            text.erase(open, close + 2 - open);
        }
        // Persian digits encode in UTF-8 as bytes of 0x80 and above, so only ASCII digits and the
        // ASCII percent sign can match here.
        EXPECT_EQ(text.find_first_of("0123456789%"), std::string::npos) << persian->entries[i].key << ": " << text;
        if (text.find("\u06f3") != std::string::npos) ++figures;  // ۳
    }
    // At least 11 texts must contain the Persian three. This proves the skill figures are present
    // in Persian digits rather than merely absent.
    EXPECT_GT(figures, 10) << "the skill descriptions' figures are written at all";
}
