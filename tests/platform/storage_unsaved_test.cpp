// Saves the disk refuses: what was played stays whole in memory and is
// said to be unsaved, a failed write leaves the file it was to replace as
// it was and no temporary file behind, and once the cause is gone the next
// save of anything writes everything played, the progress before its run.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/storage.h"
#include "rules/hero.h"
#include "rules/run.h"
#include "tests/platform/player_child.h"
#include "tests/platform/store_fixture.h"

namespace {

namespace fs = std::filesystem;
using storetest::exists;
using storetest::readFile;
using storetest::writeFile;

// Something that makes every save in the data folder fail, as a player
// meets it, and its removal; both run in the child, as the player.
struct Cause {
    const char* what;
    int error;     // what the saves fail with
    bool atStart;  // there when the game starts, before anything was saved
    std::function<void(const std::string& data)> apply;
    std::function<void(const std::string& data)> remove;
};

rlimit g_fileLimit{};

const Cause kCauses[] = {
    {"read-only folder", EACCES, false, [](const std::string& data) { ::chmod(data.c_str(), 0555); },
     [](const std::string& data) { ::chmod(data.c_str(), 0755); }},
    {"folder that is a regular file", ENOTDIR, true, [](const std::string& data) { writeFile(data, "not a folder"); },
     [](const std::string& data) { ::unlink(data.c_str()); }},
    {"full disk", EFBIG, false,
     [](const std::string&) {
         std::signal(SIGXFSZ, SIG_IGN);
         ::getrlimit(RLIMIT_FSIZE, &g_fileLimit);
         rlimit tiny = g_fileLimit;
         tiny.rlim_cur = 64;  // a save starts, then the disk is full
         ::setrlimit(RLIMIT_FSIZE, &tiny);
     },
     [](const std::string&) { ::setrlimit(RLIMIT_FSIZE, &g_fileLimit); }},
};

std::vector<std::string> temporaryFiles(const std::string& dir) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.path().extension() == ".neu") found.push_back(entry.path().string());
    }
    return found;
}

// The checks of the child, said once the disk takes writes again (a file
// limit would cut them off).
struct Findings {
    std::vector<std::string> lines;
    void check(bool ok, const std::string& what) {
        if (!ok) lines.push_back(what);
    }
    int report() const {
        for (const std::string& l : lines) std::fprintf(stderr, "%s\n", l.c_str());
        return lines.empty() ? 0 : 1;
    }
};

// A battle won while the disk refuses, a step on the map after it, then the
// cause goes and the settings are saved: everything is on disk.
int playThrough(const Cause& c, const std::string& data) {
    Findings f;
    if (c.atStart) c.apply(data);
    store::reloadForTests(data);
    const rpg::Hero hero = rpg::makeHero(rpg::ClassId::Warrior, "w", 5);
    store::meta().roster = {hero};
    store::meta().partyIds = {hero.id};
    store::meta().gold = 100;
    store::run() = rpg::createRun({hero}, 9, {}, 0);
    std::string oldMeta, oldRun;
    if (!c.atStart) {
        f.check(store::saveMetaAndRun(), "the first save failed");
        oldMeta = readFile(data + "/saves.dat");
        oldRun = readFile(data + "/run.dat");
        c.apply(data);
    }

    const std::string node = rpg::reachableFrom(store::run()).front();
    store::meta().gold += 46;
    store::run().gold += 46;
    store::run().pos = node;
    store::run().cleared.push_back(node);
    f.check(!store::saveMetaAndRun(), "the refused save said it was done");
    const store::SaveHealth failed = store::saveHealth();
    f.check(failed.progress && failed.run && !failed.settings, "not the progress and the run unsaved");
    f.check(failed.error == c.error, "error " + std::to_string(failed.error));
    f.check(failed.path == data + "/saves.dat", "path " + failed.path);
    f.check(failed.streak != 0, "no failing streak");
    f.check(store::meta().gold == 146 && rpg::isCleared(store::run(), node), "the battle is lost in memory");
    if (!c.atStart) {
        f.check(readFile(data + "/saves.dat") == oldMeta, "saves.dat was touched");
        f.check(readFile(data + "/run.dat") == oldRun, "run.dat was touched");
        f.check(temporaryFiles(data).empty(), "a temporary file stayed");
    }

    const std::string next = store::run().map.nodes.back().id;
    store::run().pos = next;
    f.check(!store::saveRun(), "the second refused save said it was done");
    f.check(store::saveHealth().streak == failed.streak, "a new streak while still failing");

    c.remove(data);
    store::settings().language = "de";
    f.check(store::saveSettings(), "the save after the cause went failed");
    f.check(!store::saveHealth().failing() && store::saveHealth().streak == 0, "still unsaved");
    return f.report();
}

TEST(StoreUnsaved, WhatIsPlayedWhileTheDiskRefusesIsWrittenWithTheNextSave) {
    for (const Cause& c : kCauses) {
        SCOPED_TRACE(c.what);
        const std::string dir = playertest::openDir("unsaved");
        const std::string data = dir + "/data";
        if (!c.atStart) {
            fs::create_directories(data);
            // The player's own folder, which the player may make read-only.
            if (::geteuid() == 0) {
                uid_t uid;
                gid_t gid;
                playertest::ordinaryUser(&uid, &gid);
                ASSERT_EQ(::chown(data.c_str(), uid, gid), 0);
            }
        }
        const playertest::ChildResult r = playertest::asPlayer(dir, [&] { return playThrough(c, data); });
        EXPECT_EQ(r.status, 0) << r.err;

        store::reloadForTests(data);
        EXPECT_EQ(store::meta().gold, 146);
        ASSERT_TRUE(store::hasRun());
        EXPECT_EQ(store::run().gold, 46);
        EXPECT_EQ(store::run().cleared.size(), 2u);
        EXPECT_EQ(store::run().pos, store::run().map.nodes.back().id);
        EXPECT_EQ(store::settings().language, "de");
        EXPECT_TRUE(temporaryFiles(data).empty());
        fs::remove_all(dir);
    }
}

class StoreUnsavedPair : public storetest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        store::meta().roster = {rpg::makeHero(rpg::ClassId::Mage, "m", 2)};
        store::meta().partyIds = {"m"};
        store::run() = rpg::createRun(store::meta().roster, 5, {}, 0);
        ASSERT_TRUE(store::saveMetaAndRun());
    }
    // Only "saves.dat" cannot be written: its temporary name is taken by a
    // folder that is not empty.
    void blockProgress() { fs::create_directories(path("saves.dat.neu/held")); }
    void unblockProgress() { fs::remove_all(path("saves.dat.neu")); }
};

// "run.dat" newer than its "saves.dat" would pair a run with progress it
// does not belong to: while the progress is unsaved the run waits for it,
// whichever save asks.
TEST_F(StoreUnsavedPair, TheRunWaitsForItsProgress) {
    const std::string runBefore = readFile(path("run.dat"));
    const std::string metaBefore = readFile(path("saves.dat"));
    testing::internal::CaptureStderr();
    blockProgress();
    store::meta().gold = 80;
    store::run().gold = 80;
    EXPECT_FALSE(store::saveMetaAndRun());
    const std::uint64_t streak = store::saveHealth().streak;
    store::run().depth = 2;
    EXPECT_FALSE(store::saveRun());
    EXPECT_TRUE(readFile(path("run.dat")) == runBefore) << "run.dat written before its progress";
    EXPECT_TRUE(readFile(path("saves.dat")) == metaBefore);
    // Another file still goes to disk, and the progress stays unsaved.
    store::settings().soundOn = false;
    EXPECT_FALSE(store::saveSettings());
    store::SaveHealth h = store::saveHealth();
    EXPECT_FALSE(h.settings);
    EXPECT_TRUE(h.progress && h.run);
    EXPECT_EQ(h.streak, streak);

    unblockProgress();
    EXPECT_TRUE(store::retryUnsaved());
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store::saveHealth().failing());
    const store::Meta meta = store::meta();
    const rpg::RunState run = store::run();
    reload();
    EXPECT_EQ(store::meta(), meta);
    EXPECT_EQ(store::run(), run);
    EXPECT_FALSE(store::settings().soundOn);

    // A failure after that is a new streak, to be told anew.
    testing::internal::CaptureStderr();
    blockProgress();
    EXPECT_FALSE(store::saveMeta());
    testing::internal::GetCapturedStderr();
    EXPECT_NE(store::saveHealth().streak, 0u);
    EXPECT_NE(store::saveHealth().streak, streak);
}

// The run's end that cannot be written waits the same way, and so does the
// removal of its file: an ended run must never come back.
TEST_F(StoreUnsavedPair, AnEndedRunThatCannotBeSavedDoesNotComeBack) {
    testing::internal::CaptureStderr();
    blockProgress();
    store::meta().ascension = 1;
    store::run().active = false;
    EXPECT_FALSE(store::saveMetaAndRun());
    EXPECT_TRUE(exists(path("run.dat")));
    unblockProgress();
    EXPECT_TRUE(store::saveSettings());
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(exists(path("run.dat")));
    reload();
    EXPECT_EQ(store::meta().ascension, 1);
    EXPECT_FALSE(store::hasRun());
}

} // namespace
