// Display texts: game values as the strings the screens show.
#include <glib.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/i18n.h"
#include "rules/leveling.h"
#include "ui/game_ui.h"
#include "ui/theme.h"

namespace ui {
namespace {

// llround has no defined result for NaN or beyond the range of long long;
// such values (from a damaged save, say) show as 0 or the nearest end.
long long roundedForDisplay(double value) {
    constexpr double kTwo63 = 9223372036854775808.0;
    if (std::isnan(value)) return 0;
    if (value >= kTwo63) return LLONG_MAX;
    if (value < -kTwo63) return LLONG_MIN;
    return std::llround(value);
}

// Whether the language writes its zero as a dot (Persian "۰", Arabic-Indic "٠").
bool zeroIsADot() {
    const std::string zero = i18n::localDigits("0");
    return zero == "\u06F0" || zero == "\u0660";
}

void appendItem(std::string* line, const std::string& item) {
    if (!line->empty()) *line += separator();
    *line += item;
}


// The word with its first letter in lower case ("Wolf": "wolf"), as the
// second part of a compound writes it.
std::string lowerInitial(const std::string& word) {
    if (word.empty() || !g_utf8_validate(word.data(), static_cast<gssize>(word.size()), nullptr)) return word;
    const char* second = g_utf8_next_char(word.data());
    gchar* initial = g_utf8_strdown(word.data(), second - word.data());
    std::string out = std::string(initial) + second;
    g_free(initial);
    return out;
}

// Whether the name's last word carries the Arabic article ("خنزير الثآليل"):
// such a name is complete and takes no further genitive.
bool endsInDefiniteWord(const std::string& name) {
    const std::size_t space = name.rfind(' ');
    return std::string_view(name).substr(space == std::string::npos ? 0 : space + 1).starts_with("\u0627\u0644");
}

constexpr std::string_view kFormBar = " | ";
constexpr const char* kSoftHyphen = "\u00AD";

// The grammatical gender a monster name may carry in front ("m:Голем"), and
// the name without it. Only these tags count, so no name is cut at a colon
// of its own.
std::pair<std::string_view, std::string_view> genderAndName(std::string_view text) {
    for (std::string_view tag : {"m:", "f:", "n:", "pl:"}) {
        if (text.starts_with(tag)) return {text.substr(0, tag.size() - 1), text.substr(tag.size())};
    }
    return {{}, text};
}

std::vector<std::string_view> forms(std::string_view prefix) {
    std::vector<std::string_view> out;
    while (true) {
        const std::size_t bar = prefix.find(kFormBar);
        out.push_back(prefix.substr(0, bar));
        if (bar == std::string_view::npos) return out;
        prefix.remove_prefix(bar + kFormBar.size());
    }
}

// The one form of a prefix text that goes with the name: the form of the
// name's gender where the forms are tagged ("m:Железный | f:Железная"), the
// first form where none has its gender; of an untagged pair, the second
// after a name ending in a definite word (Arabic).
std::string_view formFor(std::string_view prefix, std::string_view gender, const std::string& base) {
    const std::vector<std::string_view> all = forms(prefix);
    if (all.size() == 1) return all.front();
    if (!genderAndName(all.front()).first.empty()) {
        for (std::string_view form : all) {
            const auto [tag, word] = genderAndName(form);
            if (tag == gender) return word;
        }
        return genderAndName(all.front()).second;
    }
    return endsInDefiniteWord(base) ? all[1] : all[0];
}

// Swedish, Norwegian and Danish never let three of one letter meet at the
// join of a compound: "Kristall" and "lejon" are written "Kristall-lejon".
bool meetsThreeAlike(const std::string& stem, const std::string& tail) {
    const std::string& code = i18n::currentLanguage();
    if (code != "sv" && code != "nb" && code != "da") return false;
    if (stem.size() < 2 || tail.empty()) return false;
    const char last = stem.back();
    return std::isalpha(static_cast<unsigned char>(last)) && stem[stem.size() - 2] == last &&
           std::tolower(static_cast<unsigned char>(tail.front())) == std::tolower(static_cast<unsigned char>(last));
}

} // namespace

// A prefix text is a word that stands before or after the name, as the
// language orders them ("Frost Wolf", "Loup glaciaire"), or a stem that ends
// in "-" and joins the name as one word: there a soft hyphen marks the join,
// so that a line too narrow for "Frostwolf" breaks it as "Frost-" and "wolf".
std::string monsterName(const std::string& baseText, const std::string& prefixText) {
    const auto [gender, name] = genderAndName(baseText);
    const std::string base(name);
    if (prefixText.empty()) return base;
    const std::string prefix(formFor(prefixText, gender, base));
    if (prefix.size() > 1 && prefix.back() == '-') {
        const std::string stem = prefix.substr(0, prefix.size() - 1);
        const std::string tail = lowerInitial(base);
        return stem + (meetsThreeAlike(stem, tail) ? "-" : kSoftHyphen) + tail;
    }
    // Where words stand together, a zero-width space still marks the join,
    // so a narrow line breaks there and not inside a word ("โก|เลม").
    const std::string gap = *i18n::wordGap() ? i18n::wordGap() : "\u200B";
    return i18n::currentPrefixAfterBase() ? base + gap + prefix : prefix + gap + base;
}

std::string className(rpg::ClassId cls) { return i18n::tr(rpg::classDef(cls).nameKey); }

// The Arabic comma takes two spaces after it: one of the script face's
// narrow spaces leaves a figure after it nearly touching it.
const char* separator() { return zeroIsADot() ? "\u060C\u00A0 " : "\u00A0\u00B7 "; }

const char* wideSeparator() { return zeroIsADot() ? "\u060C\u00A0\u00A0 " : "\u00A0\u00A0\u00B7  "; }

std::string heroTitle(const rpg::Hero& hero) { return hero.name + separator() + className(hero.cls); }

std::string combatantName(const rpg::Combatant& c) {
    if (!c.name.empty()) return c.name;
    return monsterName(i18n::tr(c.nameKey), c.prefixKey.empty() ? std::string() : i18n::tr(c.prefixKey));
}

// A no-break space: a wrapped line never parts the label from its number.
std::string levelLabel(double level) { return i18n::tr("common.lvl") + "\u00a0" + num(level); }

std::string withUnit(const std::string& figure, const std::string& unit) {
    const std::string& code = i18n::currentLanguage();
    const bool together = code == "ja" || code == "zh" || code == "zh_TW";
    return figure + (together ? "" : "\u00a0") + unit;
}

std::string gearScoreLabel(double score) { return i18n::tr("common.gearScore") + "\u00a0" + num(score); }

const char* forwardArrow() { return i18n::currentIsRtl() ? "\u2190" : "\u2192"; }

namespace {

// Chinese, Japanese and Korean read an arrow between two phrases where Latin
// text takes a bare ">".
bool arrowBetweenPhrases() {
    const std::string& code = i18n::currentLanguage();
    return code == "ja" || code == "zh" || code == "zh_TW" || code == "ko";
}

} // namespace

const char* targetArrow() {
    if (i18n::currentIsRtl()) return "\u2190";
    return arrowBetweenPhrases() ? "\u2192" : ">";
}

// Unicode mirrors "<" and ">" by the level of the text around them, so a bare
// mark would point one way in the text and the other on screen; held between
// two left-to-right marks, "<" is drawn as written.
const char* moreMark() { return i18n::currentIsRtl() ? "\u200E<\u200E" : ">"; }

std::string itemName(const rpg::ItemInstance& item) {
    const rpg::ItemDef* def = rpg::findItem(item.defId);
    return def ? i18n::tr(def->nameKey) : item.defId;
}

std::string statBonus(rpg::StatId stat, double value) {
    return i18n::tr(rpg::statLabelKey(stat)) + " " + (value == 0 ? num(0) : signedNum(value));
}

std::string bonusLine(const rpg::Stats& stats, const std::vector<rpg::StatId>& ids) {
    std::string line;
    for (rpg::StatId id : ids) {
        const double v = rpg::statValue(stats, id);
        if (v == 0) continue;
        appendItem(&line, statBonus(id, v));
    }
    return line;
}

std::string itemBonusLine(const rpg::ItemInstance& item) {
    if (item.rolled) return bonusLine(item.roll, item.rollKeys);
    const rpg::ItemDef* def = rpg::findItem(item.defId);
    if (!def) return {};
    std::vector<rpg::StatId> ids(def->bonusStats.begin(), def->bonusStats.begin() + def->bonusCount);
    return bonusLine(rpg::itemBaseBonus(*def), ids);
}

uint32_t rarityTextColor(rpg::Rarity r) { return r == rpg::Rarity::Rare ? theme::kManaText : rpg::rarityColor(r); }

std::string affixLine(const rpg::ItemInstance& item) {
    // Two affixes of one kind (the same resistance, say) work as their sum,
    // so they read as one, where the first of them stands.
    std::vector<rpg::ItemAffix> merged;
    for (const rpg::ItemAffix& affix : item.affixes) {
        const bool resist = affix.kind > 1;
        auto same = std::find_if(merged.begin(), merged.end(), [&](const rpg::ItemAffix& m) {
            return resist ? m.kind > 1 && m.status == affix.status : m.kind == affix.kind;
        });
        if (same == merged.end()) merged.push_back(affix);
        else same->value += affix.value;
    }
    std::string line;
    for (const rpg::ItemAffix& affix : merged) {
        const std::string n = num(affix.value);
        if (affix.kind == 0) {
            appendItem(&line, i18n::tr("affix.manaRegen", {{"n", n}}));
        } else if (affix.kind == 1) {
            appendItem(&line, i18n::tr("affix.hpRegen", {{"n", n}}));
        } else {
            const std::string s = i18n::tr(rpg::statusDesc(affix.status).nameKey);
            appendItem(&line, affix.value >= 100 ? i18n::tr("affix.immune", {{"s", s}})
                                                 : i18n::tr("affix.resist", {{"s", s}, {"n", n}}));
        }
    }
    return line;
}

std::string countText(const std::string& key, const char* name, double count,
                      std::initializer_list<std::pair<const char*, std::string>> others) {
    const std::string form = count == 1 ? key + ".one" : count == 2 ? key + ".two" : key;
    std::vector<std::pair<const char*, std::string>> values{{name, num(count)}};
    values.insert(values.end(), others.begin(), others.end());
    return i18n::tr(form, values);
}

std::string withWeaponKind(const std::string& name, const rpg::ItemDef& def) {
    const char* hands = def.twoHanded ? "equip.twoHand" : "equip.oneHand";
    return i18n::tr("equip.withKind", {{"name", name},
                                       {"kind", def.weaponClassKey ? i18n::tr(def.weaponClassKey) : std::string()},
                                       {"hands", i18n::tr(hands)}});
}

namespace {

// The whole percent a power reads as, rounded to a millionth of a percent
// first so that a power of 0.885 is not taken for 88.4999… and shown as 88.
std::string powerPercent(const rpg::SkillDef& skill, std::int32_t level) {
    // A revive brings back its share of maximum HP whatever the level.
    const double power = skill.school == rpg::SchoolRevive ? skill.power : rpg::skillPowerAt(skill, level);
    return num(std::round(power * 1e8) / 1e6);
}

std::string statusSize(const rpg::SkillDef& skill, std::int32_t level) {
    return num(rpg::statusMagAt(skill.status.magnitude, level));
}

// The signs a catalogue text writes right against a figure: a plus or minus
// and a percent sign before it ("%130" in Turkish), a percent sign after it,
// with or without a space ("130%", "130 %"). An old value in front of the
// new one needs them too: "130% → 153%", "%130 → %153", "+12 → +14".
struct FigureSigns {
    std::string before, after;
};

FigureSigns signsAround(const std::string& text, const std::string& placeholder) {
    FigureSigns signs;
    const std::size_t at = text.find(placeholder);
    if (at == std::string::npos) return signs;
    std::string_view head(text.data(), at);
    const std::string_view tail = std::string_view(text).substr(at + placeholder.size());
    constexpr std::string_view kPercents[] = {"%", "\u066a"};
    for (const std::string_view percent : kPercents) {
        if (!head.ends_with(percent)) continue;
        signs.before = percent;
        head.remove_suffix(percent.size());
        break;
    }
    for (const std::string_view sign : {"+", "\u2212", "-"}) {
        if (head.ends_with(sign)) {
            signs.before.insert(0, sign);
            break;
        }
    }
    for (const std::string_view space : {"", "\u00a0", "\u202f", " "}) {
        for (const std::string_view percent : kPercents) {
            const std::string after = std::string(space).append(percent);
            if (!tail.starts_with(after)) continue;
            signs.after = after;
            return signs;
        }
    }
    return signs;
}

} // namespace

std::string skillDescription(const rpg::SkillDef& skill, std::int32_t level) {
    return i18n::tr(skill.descKey, {{"power", powerPercent(skill, level)}, {"mag", statusSize(skill, level)}});
}

std::string skillUpgradeDescription(const rpg::SkillDef& skill, std::int32_t level) {
    if (level >= rpg::maxSkillLevel(skill)) return skillDescription(skill, level);
    const std::string text = i18n::tr(skill.descKey);
    const auto step = [&](const char* name, const std::string& from, const std::string& to) {
        if (from == to) return to;
        const FigureSigns signs = signsAround(text, std::string("{{").append(name).append("}}"));
        // No-break spaces: a wrapped line keeps the change together. In a
        // right-to-left line a letter of the line's script after the old
        // figure keeps it first in reading order, where the arrow and the
        // marked sign of the new one would otherwise join both into one
        // left-to-right run; and the new figure follows a letter as the old
        // one does, so both read alike ("%70 ← %83", not "%70 ← 83%").
        return from + signs.after + i18n::scriptMark() + "\u00a0" + forwardArrow() + "\u00a0" + signs.before + to;
    };
    const std::int32_t next = std::max(1, level) + 1;
    return i18n::tr(skill.descKey,
                    {{"power", step("power", powerPercent(skill, level), powerPercent(skill, next))},
                     {"mag", step("mag", statusSize(skill, level), statusSize(skill, next))}});
}

std::string withManaCost(const std::string& desc, double cost) {
    return i18n::tr("common.withCost", {{"n", num(cost)}, {"mp", i18n::tr("stat.mp")}, {"desc", desc}});
}

std::string num(double value) { return i18n::formatWhole(roundedForDisplay(value)); }

// A negative number carries the mark from formatWhole.
std::string signedNum(double value) {
    const long long whole = roundedForDisplay(value);
    if (whole < 0) return num(static_cast<double>(whole));
    return std::string(i18n::signMark()) + "+" + num(static_cast<double>(whole));
}

std::string seedNum(double value) {
    const std::string digits = std::to_string(roundedForDisplay(value));
    const bool negative = digits[0] == '-';
    std::string out;
    const size_t first = negative ? 1 : 0;
    for (size_t i = first; i < digits.size(); ++i) {
        if (i > first && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string formatTime(long long ms) {
    const long long hours = ms / 3600000;
    const long long minutes = (ms / 1000 - hours * 3600) / 60;
    const long long seconds = ms / 1000 - (ms / 60000) * 60;
    char buf[64];  // room for any long long, though real times need far less
    if (ms < 3600000)
        std::snprintf(buf, sizeof buf, "%02lld:%02lld", minutes, seconds);
    else
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", hours, minutes, seconds);
    return i18n::localDigits(buf);
}

std::string formatDateTime(long long ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return {};
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
                  local.tm_hour, local.tm_min);
    return i18n::localDigits(buf);
}

} // namespace ui
