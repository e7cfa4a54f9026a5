// Languages that write their words without spaces between them break a
// wrapped line only where a word ends: the Thai hero cards' blurbs and a
// shop card's list of wearers, and the Japanese quit question with a long
// save path, laid out as their screens lay them out.
#include <gtest/gtest.h>
#include <glib.h>

#include <string>
#include <vector>

#include "platform/i18n.h"
#include "rules/classes.h"
#include "tests/ui/ui_fixture.h"
#include "ui/app.h"
#include "ui/draw.h"
#include "ui/game_ui.h"
#include "ui/widgets.h"

namespace {

using uitest::Canvas;

struct LanguageGuard {
    explicit LanguageGuard(const char* code) { i18n::setLanguage(code); }
    ~LanguageGuard() { i18n::setLanguage("en"); }
};

// A letter of a script written without spaces between words.
bool unspacedLetter(gunichar ch) {
    switch (g_unichar_get_script(ch)) {
    case G_UNICODE_SCRIPT_THAI:
    case G_UNICODE_SCRIPT_HAN:
    case G_UNICODE_SCRIPT_HIRAGANA:
    case G_UNICODE_SCRIPT_KATAKANA: return true;
    default: return ch == 0x30FC;  // the prolonged sound mark
    }
}

struct Span {
    int from, to;  // bytes [from, to) of the text
};

// Where the words stand in the text, each found after the one before; the
// word joiners a catalogue writes inside a word belong to it. Every letter
// of the language must lie in a word of the list, so that no break can hide
// in a part of the text the list leaves out.
std::vector<Span> wordSpans(const std::string& text, const std::vector<std::string>& words) {
    std::string bare;     // the text without its word joiners
    std::vector<int> at;  // where each byte of bare stands in the text
    for (const char* p = text.c_str(); *p; p = g_utf8_next_char(p)) {
        if (g_utf8_get_char(p) == 0x2060) continue;
        for (const char* q = p; q < g_utf8_next_char(p); ++q) {
            bare += *q;
            at.push_back(static_cast<int>(q - text.c_str()));
        }
    }
    std::vector<Span> spans;
    std::size_t from = 0;
    for (const std::string& word : words) {
        const std::size_t found = bare.find(word, from);
        if (found == std::string::npos) {
            ADD_FAILURE() << "\"" << word << "\" is not in \"" << bare.substr(from) << "\"";
            return spans;
        }
        spans.push_back({at[found], at[found + word.size() - 1] + 1});
        from = found + word.size();
    }
    for (const char* p = text.c_str(); *p; p = g_utf8_next_char(p)) {
        const int byte = static_cast<int>(p - text.c_str());
        bool inWord = false;
        for (const Span& s : spans) inWord = inWord || (s.from <= byte && byte < s.to);
        EXPECT_TRUE(inWord || !unspacedLetter(g_utf8_get_char(p)))
            << "the list leaves out \"" << text.substr(byte) << "\"";
    }
    return spans;
}

// Lays the text out and expects every line to start outside the words.
void expectBreaksBetweenWords(cairo_t* cr, const std::string& text, const std::vector<Span>& words,
                              const ui::TextStyle& style) {
    const std::vector<int> starts = ui::lineStarts(cr, text, style);
    EXPECT_GT(starts.size(), 1u) << style.wrapWidth << ": the box must be narrow enough to wrap";
    for (int start : starts) {
        for (const Span& w : words) {
            EXPECT_FALSE(w.from < start && start < w.to)
                << "at " << style.wrapWidth << ": " << text.substr(0, start) << " / " << text.substr(start);
        }
    }
}

class WholeWords : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(uitest::fontsReady()); }
};

// A hero card's blurb is 154 card units wide in 10-unit letters; the cards
// shrink to a scale of 0.68 at 860×560 and 0.86 at 1280×720, and the width
// of every scale between is tried.
TEST_F(WholeWords, ThaiHeroBlurbsBreakBetweenWords) {
    Canvas cv(10, 10);
    LanguageGuard guard("th");
    const struct {
        rpg::ClassId cls;
        std::vector<std::string> words;
    } cases[] = {
        {rpg::ClassId::Archer, {"ยิง", "จาก", "ระยะไกล", "ด้วย", "ห่าธนู", "และ", "ลูกศร", "ทะลวง"}},
        {rpg::ClassId::Cleric,
         {"รักษา", "อวยพร", "และ", "ชุบชีวิต", "ทีม", "ลงทัณฑ์", "ศัตรู", "ด้วย", "แสง", "ศักดิ์สิทธิ์"}},
        {rpg::ClassId::Dieb,
         {"มือไว", "ขโมย", "ทอง", "และ", "ของมีค่า", "ทำให้", "ศัตรู", "สลบ", "แล้ว", "ปิดฉาก"}},
        {rpg::ClassId::Druide,
         {"เรียก", "พลัง", "ธรรมชาติ", "มา", "รักษา", "พวกพ้อง", "พันธนาการ", "ศัตรู", "และ", "เรียก", "พายุ"}},
        {rpg::ClassId::Mage, {"ซัด", "ไฟ", "และ", "น้ำแข็ง", "เปราะบาง", "แต่", "ทำลายล้าง", "รุนแรง"}},
        {rpg::ClassId::Rogue, {"รวดเร็ว", "และ", "ร้ายกาจ", "พิษ", "แทง", "ข้างหลัง", "และ", "คริติคอล"}},
        {rpg::ClassId::Vampire, {"สูบ", "พลังชีวิต", "ศัตรู", "มา", "ค้ำจุน", "ทั้ง", "ทีม"}},
        {rpg::ClassId::Warrior,
         {"แนวหน้า", "ที่", "แข็งแกร่ง", "ฟันกวาด", "ทำให้", "มึนงง", "และ", "ปลุกขวัญ", "ทีม"}},
    };
    for (const auto& c : cases) {
        const std::string text = i18n::tr(rpg::classDef(c.cls).blurbKey);
        const std::vector<Span> words = wordSpans(text, c.words);
        for (double scale = 0.68; scale <= 0.86; scale += 0.01) {
            ui::TextStyle st{.size = 10 * scale, .align = ui::Align::Centre};
            st.wrapWidth = 154 * scale;
            expectBreaksBetweenWords(cv.cr, text, words, st);
        }
    }
}

// The shop card's line of level, gear score, hands and the classes that may
// wear the item, at any width the shelf gives a card.
TEST_F(WholeWords, ThaiWearerListBreaksBetweenClassNames) {
    Canvas cv(10, 10);
    LanguageGuard guard("th");
    std::vector<std::string> names;
    for (rpg::ClassId cls : {rpg::ClassId::Warrior, rpg::ClassId::Mage, rpg::ClassId::Rogue, rpg::ClassId::Vampire,
                             rpg::ClassId::Dieb, rpg::ClassId::Archer})
        names.push_back(ui::className(cls));
    // The shop holds each of the first three parts on one line.
    const auto unbroken = [](std::string part) {
        for (std::size_t at = part.find(' '); at != std::string::npos; at = part.find(' ', at))
            part.replace(at, 1, "\u00A0");
        return part;
    };
    const std::string text = unbroken(i18n::tr("party.reqLevel", {{"n", ui::num(14)}})) + ui::wideSeparator() +
                             unbroken(ui::gearScoreLabel(96)) + ui::wideSeparator() +
                             unbroken(i18n::tr("equip.oneHand")) + ui::wideSeparator() + i18n::joinList(names);
    const std::vector<Span> words = wordSpans(
        text, {"ไอเทม", "เลเวล", "คะแนนอุปกรณ์", "มือเดียว", "นักรบ", "จอมเวท", "นักฆ่า", "แวมไพร์", "โจร", "นักธนู"});
    for (double width = 120; width <= 260; width += 2) {
        ui::TextStyle st{.size = 9 * 0.72};
        st.wrapWidth = width;
        expectBreaksBetweenWords(cv.cr, text, words, st);
    }
}

// The quit question names the file that cannot be written; after a path as
// long as a home folder's, its first line still breaks between phrases.
TEST_F(WholeWords, JapaneseQuitQuestionBreaksBetweenWords) {
    Canvas cv(10, 10);
    LanguageGuard guard("ja");
    for (const char* file : {"settings.dat", "saves.dat", "run.dat"}) {
        const std::string path = std::string("/home/player/.local/share/velmorandine/") + file;
        const std::string lost = "• " + i18n::tr("app.unsavedProgress");
        const std::string text =
            i18n::tr("app.quitUnsaved", {{"file", path}, {"reason", i18n::tr("app.saveReasonFull")}, {"lost", lost}});
        const std::vector<Span> words =
            wordSpans(text, {"に", "まだ", "書き込めません", "ディスク", "が", "いっぱい", "です", "今", "終了",
                             "すると", "次", "の", "内容", "が", "失われます", "前回", "の", "保存", "以降", "の",
                             "英雄", "ゴールド", "アイテム"});
        for (const auto& [w, h] : {std::pair{860.0, 560.0}, std::pair{1280.0, 720.0}}) {
            ui::Ctx ctx;
            ctx.cr = cv.cr;
            ctx.width = w;
            ctx.height = h;
            ctx.uiScale = ui::uiScaleFor(w, h);
            const double s = ctx.uiScale;
            const std::string title = i18n::tr("app.quitUnsavedTitle");
            const ui::DialogRects d = ui::messageDialogRects(ctx, title, text, true);
            // The message dialog's body: 14-unit letters, 22 units in from either side of the panel.
            ui::TextStyle st{.size = 14 * s, .align = ui::Align::Centre};
            st.wrapWidth = d.panel.w - 44 * s;
            expectBreaksBetweenWords(cv.cr, text, words, st);
        }
    }
}

} // namespace
