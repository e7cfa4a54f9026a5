// The save files of the end-to-end test of saving that fails, through the
// game's own store: `prepare DIR` writes a strong hero and a run standing
// before a battle, and prints where in a 1280×720 window the test clicks
// (the battle's node on the map, the attack button, and after the victory a
// node of the next row); `show DIR` prints what the files hold.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/storage.h"
#include "rules/hero.h"
#include "rules/map.h"
#include "rules/run.h"
#include "screens/battle_layout.h"
#include "screens/map_layout.h"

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

int prepare(const std::string& dir) {
    store::reloadForTests(dir);
    store::Settings& settings = store::settings();
    settings.language = "en";
    settings.soundOn = false;
    settings.windowW = static_cast<int>(kWidth);
    settings.windowH = static_cast<int>(kHeight);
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

int show(const std::string& dir) {
    store::reloadForTests(dir);
    std::printf("gold %.0f\n", store::meta().gold);
    std::printf("run %d\n", store::hasRun() ? 1 : 0);
    std::printf("pos %s\n", store::run().pos.c_str());
    std::printf("cleared");
    for (const std::string& id : store::run().cleared) std::printf(" %s", id.c_str());
    std::printf("\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "prepare") == 0) return prepare(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "show") == 0) return show(argv[2]);
    std::fprintf(stderr, "usage: vel_save_probe prepare DIR | show DIR\n");
    return 2;
}
