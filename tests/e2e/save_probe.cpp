// The save files of the end-to-end tests of saving, through the game's own
// store: `prepare DIR` writes a strong hero and a run standing before a
// battle, and prints where in a 1280×720 window the test clicks (the
// battle's node on the map, the attack button, and after the victory a node
// of the next row); `chest DIR` writes a run whose first row holds coin
// tosses, and prints where their nodes, the heads card and the toss button
// stand and what each toss's chest holds; `show DIR` prints what the files
// hold.
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "play/chest.h"
#include "platform/i18n.h"
#include "platform/storage.h"
#include "rules/hero.h"
#include "rules/map.h"
#include "rules/run.h"
#include "screens/battle_layout.h"
#include "screens/map_layout.h"
#include "screens/minigames_layout.h"
#include "ui/widgets.h"

namespace {

constexpr double kWidth = 1280, kHeight = 720, kScale = 1;

// The tile of the node on the map as the map screen first shows the run.
ui::Rect tileOf(const rpg::RunState& run, const std::string& id) {
    ui::MapLayout l = ui::mapLayout(kWidth, kHeight, kScale, run.map.rows, 0);
    double scroll = ui::mapInitialScroll(run.map.rows, rpg::activeRow(run), kScale, l.view.h);
    l = ui::mapLayout(kWidth, kHeight, kScale, run.map.rows, scroll);
    scroll = std::clamp(scroll, 0.0, std::max(0.0, l.contentHeight() - l.view.h));
    l = ui::mapLayout(kWidth, kHeight, kScale, run.map.rows, scroll);
    for (const auto& [row, nodes] : ui::sortedRows(run.map)) {
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i]->id == id) return l.tile(row, static_cast<int>(i), static_cast<int>(nodes.size()));
        }
    }
    return {};
}

void printCentre(const char* what, const ui::Rect& r) {
    std::printf("%s %d %d\n", what, static_cast<int>(r.x + r.w / 2), static_cast<int>(r.y + r.h / 2));
}

// The first battle the run offers at its start.
const rpg::MapNode* firstBattle(const rpg::RunState& run) {
    for (const std::string& id : rpg::reachableFrom(run)) {
        const rpg::MapNode* node = rpg::nodeById(run.map, id);
        if (node && node->type == rpg::NodeType::Battle) return node;
    }
    return nullptr;
}

// English, silent, the window of the test's size.
void testSettings() {
    store::Settings& settings = store::settings();
    settings.language = "en";
    settings.soundOn = false;
    settings.windowW = static_cast<int>(kWidth);
    settings.windowH = static_cast<int>(kHeight);
}

int prepare(const std::string& dir) {
    store::reloadForTests(dir);
    testSettings();
    const rpg::Hero hero = rpg::makeHero(rpg::ClassId::Warrior, "Brannoc", 60);
    store::Meta& meta = store::meta();
    meta.initialized = true;
    meta.roster = {hero};
    meta.partyIds = {hero.id};
    meta.gold = 100;
    const rpg::MapNode* battle = nullptr;
    for (std::uint32_t seed = 1; !battle; ++seed) {
        store::run() = rpg::createRun({hero}, seed, {}, 0);
        battle = firstBattle(store::run());
    }
    const std::string battleId = battle->id;
    if (!store::saveSettings() || !store::saveMetaAndRun()) return 1;

    // After the victory the party stands on the cleared node.
    rpg::RunState after = store::run();
    after.pos = battleId;
    after.cleared.push_back(battleId);
    after.depth = std::max(after.depth, battle->row);
    const std::string nextId = rpg::reachableFrom(after).front();

    printCentre("battle", tileOf(store::run(), battleId));
    printCentre("attack", ui::battle::commandButton(kWidth, kHeight, kScale, 0));
    printCentre("next", tileOf(after, nextId));
    std::printf("ids %s %s\n", battleId.c_str(), nextId.c_str());
    return 0;
}

// Where the coin game's heads card and toss button stand in the window: the
// play area lies below the header and the rule box, whose one line of text
// is measured in the system's copy of the game's Latin font, as tall as the
// game's own.
void printCoinControls() {
    i18n::setLanguage("en");
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    ui::Ctx ctx;
    ctx.cr = cairo_create(surface);
    ctx.width = kWidth;
    ctx.height = kHeight;
    ctx.uiScale = ui::uiScaleFor(kWidth, kHeight);
    const ui::Rect area = ui::minigamePlayArea(ctx, ui::kHeaderHeight * ctx.uiScale, i18n::tr("coin.info"));
    const ui::CoinLayout coin = ui::coinLayout(kWidth, kHeight, ctx.uiScale, area, false);
    printCentre("heads", coin.cards[0]);
    printCentre("toss", coin.button);
    cairo_destroy(ctx.cr);
    cairo_surface_destroy(surface);
}

// Twelve coin tosses beside a battle in the first row: the row stays open
// while the battle is not fought, so every toss can be played in turn until
// one is won.
int prepareChest(const std::string& dir) {
    store::reloadForTests(dir);
    testSettings();
    const rpg::Hero hero = rpg::makeHero(rpg::ClassId::Warrior, "Brannoc", 10);
    store::Meta& meta = store::meta();
    meta.initialized = true;
    meta.roster = {hero};
    meta.partyIds = {hero.id};
    meta.gold = 100;
    rpg::RunState& run = store::run();
    run = rpg::createRun({hero}, 5, {}, 0);
    run.map.nodes = {{"start", rpg::NodeType::Start, -1, 1}, {"b0", rpg::NodeType::Battle, 0, 0}};
    std::vector<std::string> games;
    for (int k = 1; k <= 12; ++k) {
        games.push_back("c" + std::to_string(k));
        run.map.nodes.push_back({games.back(), rpg::NodeType::Coin, 0, k});
    }
    if (!store::saveSettings() || !store::saveMetaAndRun()) return 1;

    std::printf("games");
    for (const std::string& id : games) std::printf(" %s", id.c_str());
    std::printf("\n");
    for (const std::string& id : games) {
        printCentre(id.c_str(), tileOf(run, id));
        const play::ChestLoot loot = play::rollChest(play::ChestKind::Lucky, id, 0);
        std::printf("loot-%s %.0f %zu\n", id.c_str(), loot.gold, loot.items.size());
    }
    printCoinControls();
    return 0;
}

int show(const std::string& dir) {
    store::reloadForTests(dir);
    std::printf("gold %.0f\n", store::meta().gold);
    std::printf("run %d\n", store::hasRun() ? 1 : 0);
    std::printf("pos %s\n", store::run().pos.c_str());
    std::printf("cleared");
    for (const std::string& id : store::run().cleared) std::printf(" %s", id.c_str());
    std::printf("\n");
    std::printf("owed %s\n", store::run().owedChest.c_str());
    // Everything a chest can have given: the run's inventory and the bags.
    std::size_t items = store::run().inventory.size();
    for (const rpg::Hero* hero : store::partyHeroes()) items += hero->bag.size();
    std::printf("items %zu\n", items);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "prepare") == 0) return prepare(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "chest") == 0) return prepareChest(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "show") == 0) return show(argv[2]);
    std::fprintf(stderr, "usage: vel_save_probe prepare DIR | chest DIR | show DIR\n");
    return 2;
}
