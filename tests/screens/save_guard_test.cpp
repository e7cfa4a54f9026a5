// Saving that fails, as the player meets it over whatever screen is on top:
// one notice per failing streak whose OK takes the click, in the player's
// words, a mark while anything is unsaved, and a quit that asks before it
// loses anything and only loses it on a click.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/i18n.h"
#include "platform/storage.h"
#include "rules/items.h"
#include "screens/battle_layout.h"
#include "screens/menu_layout.h"
#include "screens/shop_layout.h"
#include "screens/city_layout.h"
#include "tests/screens/battle_fixture.h"
#include "tests/screens/run_fixture.h"
#include "tests/screens/save_watch.h"
#include "tests/screens/shop_fixture.h"
#include "tests/support/language.h"
#include "tests/support/screen_harness.h"
#include "tests/support/shown_texts.h"
#include "ui/save_guard.h"
#include "ui/screens.h"
#include "ui/widgets.h"

namespace {

using Dialog = ui::SaveGuard::Dialog;

ui::SaveGuard& guard() { return ui::saveGuard(); }

// The data folder's place taken by a file, and the folder given back.
void blockFolder(const harness::ScreenHarness& h) {
    std::filesystem::remove_all(h.dataDir());
    std::ofstream(h.dataDir()) << "not a folder";
}
void freeFolder(const harness::ScreenHarness& h) {
    if (std::filesystem::is_directory(h.dataDir())) return;
    std::filesystem::remove(h.dataDir());
    std::filesystem::create_directories(h.dataDir());
}

bool overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A point of the dialog's button over one of the controls beneath, so that
// the click there is one both could take.
std::optional<std::pair<double, double>> pointOver(const ui::Rect& button, const std::vector<ui::Rect>& beneath) {
    for (const ui::Rect& r : beneath) {
        if (!overlap(button, r)) continue;
        const double x0 = std::max(button.x, r.x), x1 = std::min(button.x + button.w, r.x + r.w);
        const double y0 = std::max(button.y, r.y), y1 = std::min(button.y + button.h, r.y + r.h);
        return std::make_pair((x0 + x1) / 2, (y0 + y1) / 2);
    }
    return std::nullopt;
}

// The pointer comes to rest before the press, as a hand's does.
void clickAt(harness::ScreenHarness& h, double x, double y) {
    h.moveTo(x, y).frame();
    h.click(x, y);
}

struct Size {
    int w, h;
};
constexpr Size kSizes[] = {{1280, 720}, {860, 560}};

class ShopUnderNotice {
public:
    explicit ShopUnderNotice(harness::ScreenHarness& h) : h_(h) {
        shoptest::setParty({rpg::ClassId::Warrior}, 2, 5000);
        stock_ = play::shopStock(play::kShopWeaponsmith, "");
        ui::GameState city;
        city.screen = ui::kCity;
        h.start(city);
        ui::Game::instance().push(shoptest::shopEntry(play::kShopWeaponsmith));
        h.frame();
    }
    std::vector<ui::Rect> priceButtons() const {
        const double s = h_.ctx().uiScale;
        const ui::ShopGrid grid = ui::shopGrid(h_.ctx().width, h_.ctx().height, s, ui::kHeaderHeight * s, false);
        std::vector<const rpg::ItemInstance*> shelf;
        for (const rpg::ItemInstance& item : stock_) shelf.push_back(&item);
        const double cardH = ui::shopCardHeight(h_.ctx().cr, shelf, grid.cardW, s);
        std::vector<ui::Rect> out;
        for (int i = 0; i < static_cast<int>(stock_.size()); ++i)
            out.push_back(ui::shopActionRect(ui::shopCardRect(grid, i, cardH, s, 0), s));
        return out;
    }
    void buy(int index) {
        const ui::Rect r = priceButtons()[index];
        clickAt(h_, r.x + r.w / 2, r.y + r.h / 2);
    }
    double price(int index) const { return rpg::buyPrice(stock_[index]); }

private:
    harness::ScreenHarness& h_;
    std::vector<rpg::ItemInstance> stock_;
};

TEST(SaveGuard, AFailedSaveIsToldOnceOverTheScreenAndItsOkTakesTheClick) {
    for (const Size size : kSizes) {
        SCOPED_TRACE(size.w);
        harness::ScreenHarness h(&ui::Game::instance(), size.w, size.h);
        ShopUnderNotice shop(h);
        harness::ShownTexts texts;
        blockFolder(h);

        testing::internal::CaptureStderr();
        shop.buy(0);
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_EQ(guard().dialog(), Dialog::Notice) << "in the frame of the failed save";
        const std::string told =
            i18n::tr("app.saveFailed", {{"file", h.dataFile("saves.dat")}, {"reason", i18n::tr("app.saveReasonNoFolder")}});
        EXPECT_TRUE(texts.has(i18n::tr("app.saveFailedTitle")));
        EXPECT_TRUE(texts.has(told));
        EXPECT_NE(err.find(told), std::string::npos) << "and on standard error";
        EXPECT_EQ(store::meta().stash.size(), 1u) << "the purchase stands in the game";
        EXPECT_EQ(store::meta().gold, 5000 - shop.price(0));

        // A click straight after, meant for the shelf, does not dismiss the
        // notice unread; once it has stood a moment, OK closes it.
        const ui::Rect ok = guard().dialogRects(h.ctx()).confirm;
        clickAt(h, ok.x + ok.w / 2, ok.y + ok.h / 2);
        EXPECT_EQ(guard().dialog(), Dialog::Notice);
        h.wait(ui::kArrivalHold);
        clickAt(h, ok.x + ok.w / 2, ok.y + ok.h / 2);
        EXPECT_EQ(guard().dialog(), Dialog::None);
        EXPECT_EQ(store::meta().stash.size(), 1u);
        texts.clear();
        h.frame();
        EXPECT_TRUE(texts.has(i18n::tr("app.saveFailedMark"))) << "the mark stays while nothing is saved";

        // Failing on: no second notice, the mark stays.
        testing::internal::CaptureStderr();
        shop.buy(1);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(store::meta().stash.size(), 2u);
        EXPECT_EQ(guard().dialog(), Dialog::None);

        // The folder given back: the next purchase writes all three, and the
        // mark goes.
        freeFolder(h);
        shop.buy(2);
        EXPECT_EQ(guard().dialog(), Dialog::None);
        texts.clear();
        h.frame();
        EXPECT_FALSE(texts.has(i18n::tr("app.saveFailedMark")));
        h.reloadStores();
        EXPECT_EQ(store::meta().stash.size(), 3u);
        EXPECT_EQ(store::meta().gold, 5000 - shop.price(0) - shop.price(1) - shop.price(2));

        // Failing again is a new streak, told anew.
        blockFolder(h);
        testing::internal::CaptureStderr();
        shop.buy(0);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(guard().dialog(), Dialog::Notice);
        h.wait(ui::kArrivalHold);
        h.key(SDLK_RETURN).frame();
        EXPECT_EQ(guard().dialog(), Dialog::None);
        freeFolder(h);
    }
}

// The victory's save fails in the battle's frame; the notice stays over the
// reward screen that replaces the battle, and that screen's Return (move
// on) is not taken while it is open, not even in the frame it is built;
// the first Return after the moment closes the notice alone.
TEST(SaveGuard, TheNoticeOfAWonBattleStaysOverTheNextScreen) {
    harness::ScreenHarness h(&ui::Game::instance(), 860, 560);
    h.setFrameStep(0.1);
    battletest::startRun({battletest::hero("w", rpg::ClassId::Warrior, 30), battletest::hero("m", rpg::ClassId::Mage, 30)},
                         99, 1);
    const double gold = store::meta().gold;
    ui::GameState map;
    map.screen = ui::kMap;
    h.start(map);
    ui::Game::instance().push(battletest::battleEntry(battletest::nodeOfRow(1), rpg::NodeType::Battle));
    h.frame();
    blockFolder(h);
    testing::internal::CaptureStderr();
    const ui::Rect attack = ui::battle::commandButton(h.ctx().width, h.ctx().height, h.ctx().uiScale, 0);
    for (int i = 0; i < 3000 && h.top().screen == ui::kBattle; ++i) {
        ui::BattleScreen* b = battletest::liveBattle();
        if (b && battletest::heroToAct(b->scene())) h.click(attack.x + attack.w / 2, attack.y + attack.h / 2);
        else h.frame();
    }
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(h.top().screen, ui::kReward);
    EXPECT_EQ(guard().dialog(), Dialog::Notice) << "told while the battle was still shown";
    EXPECT_GT(store::meta().gold, gold) << "the victory stands in the game";
    // Return in the very frame the reward screen is built.
    h.key(SDLK_RETURN).frame();
    EXPECT_EQ(guard().dialog(), Dialog::Notice) << "a key of the moment closed the notice unread";
    EXPECT_EQ(h.top().screen, ui::kReward);
    h.wait(ui::kArrivalHold);
    h.key(SDLK_RETURN).frame();
    EXPECT_EQ(guard().dialog(), Dialog::None);
    EXPECT_EQ(h.top().screen, ui::kReward) << "the reward screen took the Return under the notice";
    freeFolder(h);
}

// The run card's click fails to save the new run and opens the map as
// well: the notice's moment holds over the map built beneath it, so the
// next click, a frame later, does not dismiss it unread.
TEST(SaveGuard, TheNoticeHoldsOverAScreenOpenedByTheSameClick) {
    for (const Size size : kSizes) {
        SCOPED_TRACE(size.w);
        harness::ScreenHarness h(&ui::Game::instance(), size.w, size.h);
        runfix::makeParty({rpg::ClassId::Warrior});
        runfix::openScreens(h, {ui::kMenu, ui::kCity});
        const ui::Rect card =
            ui::cityLayout(h.ctx().width, h.ctx().height, h.ctx().uiScale, false, 0).run;
        blockFolder(h);
        testing::internal::CaptureStderr();
        clickAt(h, card.x + card.w / 2, card.y + card.h / 2);
        ASSERT_EQ(guard().dialog(), Dialog::Notice);
        EXPECT_TRUE(store::hasRun()) << "the run stands in the game";

        const ui::Rect ok = guard().dialogRects(h.ctx()).confirm;
        clickAt(h, ok.x + ok.w / 2, ok.y + ok.h / 2);
        EXPECT_EQ(h.top().screen, ui::kMap) << "the map opened beneath";
        EXPECT_EQ(guard().dialog(), Dialog::Notice) << "the map's arrival ended the notice's moment";
        h.wait(ui::kArrivalHold);
        clickAt(h, ok.x + ok.w / 2, ok.y + ok.h / 2);
        EXPECT_EQ(guard().dialog(), Dialog::None);
        EXPECT_EQ(h.top().screen, ui::kMap);
        testing::internal::GetCapturedStderr();
        freeFolder(h);
    }
}

// A save file there but unreadable at start-up (a link that leads round in
// a circle cannot be read, not even by root): its notice stands over the
// first frame of whatever screen the game starts on, names the file, lets
// nothing through to the screen beneath, outlasts a key of the first moment
// and goes with OK, once.
TEST(SaveGuard, AnUnreadableSaveIsToldOverTheFirstFrameOfAnyStartScreen) {
    for (const int screen : {ui::kSplash, ui::kMenu}) {
        SCOPED_TRACE(screen);
        harness::ScreenHarness h(&ui::Game::instance(), 860, 560);
        const std::string saves = h.dataFile("saves.dat");
        std::filesystem::create_symlink("saves.dat", saves);
        h.reloadStores();
        ASSERT_EQ(store::unreadableFiles(), std::vector<std::string>{saves});
        harness::ShownTexts texts;
        ui::GameState start;
        start.screen = screen;
        h.start(start);
        h.frame();
        ASSERT_EQ(guard().dialog(), Dialog::Unreadable);
        EXPECT_TRUE(texts.has(i18n::tr("app.saveUnreadableTitle")));
        EXPECT_TRUE(texts.has(i18n::tr("app.saveUnreadable", {{"files", saves}})));

        h.key(SDLK_RETURN).frame();
        EXPECT_EQ(guard().dialog(), Dialog::Unreadable) << "a key of the first moment closed it unread";
        h.wait(ui::kArrivalHold);
        // The splash goes on at any click or key, the menu at its buttons.
        h.key(SDLK_SPACE).frame();
        clickAt(h, 4, 4);
        for (const ui::Rect& b : ui::menuLayout(h.ctx(), false).buttons) clickAt(h, b.x + b.w / 2, b.y + b.h / 2);
        EXPECT_EQ(guard().dialog(), Dialog::Unreadable) << "closed by a click beside its OK";
        EXPECT_EQ(ui::Game::instance().stack().size(), 1u);
        EXPECT_EQ(h.top().screen, screen) << "the screen beneath took the input";

        // A tap on OK, with no motion before it, where a menu button may lie beneath.
        const ui::Rect ok = guard().dialogRects(h.ctx()).confirm;
        const auto at = pointOver(ok, ui::menuLayout(h.ctx(), false).buttons)
                            .value_or(std::make_pair(ok.x + ok.w / 2, ok.y + ok.h / 2));
        h.tap(at.first, at.second);
        EXPECT_EQ(guard().dialog(), Dialog::None);
        EXPECT_EQ(h.top().screen, screen) << "the tap on OK reached the screen beneath";
        h.frames(3);
        EXPECT_EQ(guard().dialog(), Dialog::None) << "told twice";
    }
}

// Why a save failed, in the player's language: a size limit has a notice
// of its own (its advice is not free space or folder rights) and no word
// of the system's English; any other error is a sentence of the game's
// followed by the system's text. The quit question names the same reason.
TEST(SaveGuard, EveryFailureIsExplainedInThePlayersLanguage) {
    struct Case {
        const char* lang;
        int error;
    };
    for (const Case c : {Case{"en", EFBIG}, Case{"de", EFBIG}, Case{"de", EIO}}) {
        SCOPED_TRACE(std::string(c.lang) + " " + std::strerror(c.error));
        harness::Language language(c.lang);
        harness::ScreenHarness h(&ui::Game::instance());
        ShopUnderNotice shop(h);
        harness::ShownTexts texts;
        savetest::SaveWatch failing(h, c.error);
        testing::internal::CaptureStderr();
        shop.buy(0);
        ASSERT_EQ(guard().dialog(), Dialog::Notice);
        const std::string file = h.dataFile("saves.dat");
        const std::string system = std::strerror(c.error);
        // The system's words stay whole on a wrapped line: no break after
        // the slash of "Input/output error".
        std::string held = system;
        if (const std::size_t slash = held.find('/'); slash != std::string::npos) held.insert(slash + 1, "\u2060");
        const std::string reason = c.error == EFBIG ? i18n::tr("app.saveReasonTooLarge")
                                                    : i18n::tr("app.saveReasonOther", {{"error", held}});
        if (c.error == EFBIG) {
            EXPECT_TRUE(texts.has(i18n::tr("app.saveFailedTooLarge", {{"file", file}})));
            EXPECT_FALSE(texts.any(system)) << "the system's own words";
        } else {
            EXPECT_TRUE(texts.has(i18n::tr("app.saveFailed", {{"file", file}, {"reason", reason}})));
            EXPECT_TRUE(texts.any(held));
        }

        h.wait(ui::kArrivalHold);
        h.key(SDLK_RETURN).frame();
        ASSERT_EQ(guard().dialog(), Dialog::None);
        texts.clear();
        h.closeWindow().frame();
        ASSERT_EQ(guard().dialog(), Dialog::QuitQuestion);
        EXPECT_TRUE(texts.any(reason));
        if (c.error == EFBIG) {
            EXPECT_FALSE(texts.any(system));
        }
        h.key(SDLK_ESCAPE).frame();
        testing::internal::GetCapturedStderr();
    }
}

class QuitUnsaved : public ::testing::Test {
protected:
    // The menu with progress that could not be saved, its notice closed by
    // OK over a button of the menu, which does not take the click.
    void openMenu(harness::ScreenHarness& h) {
        store::meta().initialized = true;
        rpg::Hero hero = rpg::makeHero(rpg::ClassId::Warrior, "", 1);
        store::meta().roster = {hero};
        store::meta().partyIds = {hero.id};
        ASSERT_TRUE(store::saveMeta());
        ui::GameState menu;
        menu.screen = ui::kMenu;
        h.start(menu);
        h.frame();
        blockFolder(h);
        store::meta().gold = 77;
        testing::internal::CaptureStderr();
        store::saveMeta();
        h.frame();
        ASSERT_EQ(guard().dialog(), Dialog::Notice);
        h.wait(ui::kArrivalHold);
        const auto ok = pointOver(guard().dialogRects(h.ctx()).confirm, menuButtons(h));
        ASSERT_TRUE(ok) << "no menu button under OK";
        clickAt(h, ok->first, ok->second);
        ASSERT_EQ(guard().dialog(), Dialog::None);
        EXPECT_EQ(ui::Game::instance().stack().size(), 1u) << "the click reached the menu beneath";
        EXPECT_FALSE(h.ctx().quit);
    }
    void done(harness::ScreenHarness& h) {
        testing::internal::GetCapturedStderr();
        freeFolder(h);
    }
    std::vector<ui::Rect> menuButtons(harness::ScreenHarness& h) { return ui::menuLayout(h.ctx(), true).buttons; }
    void clickQuit(harness::ScreenHarness& h) {
        const ui::Rect quit = menuButtons(h).back();
        h.click(quit.x + quit.w / 2, quit.y + quit.h / 2);
    }
};

// Only a click on "Quit anyway" ends the game unsaved: Return and Escape,
// the keys pressed to move on, keep it, as does a click on Stay; each
// click lands on a menu button beneath as well, which must not take it.
TEST_F(QuitUnsaved, OnlyAClickOnQuitAnywayQuits) {
    enum class Answer { Return, Escape, ClickStay, ClickQuit };
    for (const Size size : kSizes) {
        SCOPED_TRACE(size.w);
        harness::ScreenHarness h(&ui::Game::instance(), size.w, size.h);
        harness::ShownTexts texts;
        openMenu(h);
        bool first = true;
        for (const Answer answer : {Answer::Return, Answer::Escape, Answer::ClickStay, Answer::ClickQuit}) {
            SCOPED_TRACE(static_cast<int>(answer));
            // Asked by the menu's Quit, then by the window's close.
            if (std::exchange(first, false)) clickQuit(h);
            else h.closeWindow().frame();
            EXPECT_FALSE(h.ctx().quit);
            ASSERT_EQ(guard().dialog(), Dialog::QuitQuestion);
            EXPECT_TRUE(texts.any(i18n::tr("app.unsavedProgress")));

            const ui::DialogRects d = guard().dialogRects(h.ctx());
            switch (answer) {
            case Answer::Return: h.key(SDLK_RETURN).frame(); break;
            case Answer::Escape: h.key(SDLK_ESCAPE).frame(); break;
            case Answer::ClickStay:
            case Answer::ClickQuit: {
                const auto at = pointOver(answer == Answer::ClickStay ? d.cancel : d.confirm, menuButtons(h));
                ASSERT_TRUE(at) << "no menu button under the answer";
                clickAt(h, at->first, at->second);
                break;
            }
            }
            EXPECT_EQ(guard().dialog(), Dialog::None);
            EXPECT_EQ(h.ctx().quit, answer == Answer::ClickQuit);
            EXPECT_EQ(h.top().screen, ui::kMenu);
            EXPECT_EQ(ui::Game::instance().stack().size(), 1u) << "the answer reached the menu beneath";
        }
        done(h);
    }
}

TEST_F(QuitUnsaved, ASaveThatWorksAgainQuitsWithoutAQuestion) {
    harness::ScreenHarness h(&ui::Game::instance());
    openMenu(h);
    freeFolder(h);
    clickQuit(h);
    EXPECT_TRUE(h.ctx().quit);
    EXPECT_EQ(guard().dialog(), Dialog::None);
    h.reloadStores();
    EXPECT_EQ(store::meta().gold, 77);
    done(h);
}

} // namespace
