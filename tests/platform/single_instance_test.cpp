// The single-instance lock acts on the whole process, so each case runs in
// a fresh helper process with its own runtime and data directories, and its
// own stand-ins for the home and /tmp: no case meets a lock of the user's.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/platform/probe_process.h"

namespace {

using namespace probetest;

// A data folder that cannot hold its lock, even for root: a file in its place.
void putFileInPlace(const std::string& dataDir) {
    std::filesystem::remove_all(dataDir);
    std::ofstream(dataDir) << "not a folder";
}

bool giveToPlayer(const std::string& path) {
    const auto [uid, gid] = playerIds();
    return ::geteuid() != 0 || ::chown(path.c_str(), uid, gid) == 0;
}

uid_t playerUid() { return ::geteuid() == 0 ? playerIds().first : ::geteuid(); }

// An exclusive lock on a file, held by this process as another would hold it.
class HeldBy {
public:
    explicit HeldBy(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~HeldBy() {
        if (fd_ >= 0) ::close(fd_);
    }
    HeldBy(const HeldBy&) = delete;
    HeldBy& operator=(const HeldBy&) = delete;
    bool held() const { return held_; }

private:
    int fd_;
    bool held_ = false;
};

bool lockedElsewhere(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return locked;
}

// A first copy holding the lock while the test looks at what a second one
// does; it lets go when it goes out of scope.
class FirstCopy {
public:
    FirstCopy(const EnvChanges& env, As as = As::Tester) : probe_({"hold"}, env, as) { held_ = probe_.readLine(); }
    ~FirstCopy() { probe_.wait(); }
    // "1" when it holds the lock, "0" when refused, empty when it never ran.
    const std::string& held() const { return held_; }
    int end() { return exitCode(probe_.wait()); }

private:
    Probe probe_;
    std::string held_;
};

std::int64_t monotonicNanos() {
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

} // namespace

TEST(SingleInstance, SecondProcessIsRefusedWhileTheFirstLives) {
    Sandbox box("lock"), other("lock-other");
    // Another data folder of the same user: its copy plays on its own.
    EnvChanges otherFolder = box.env();
    otherFolder["XDG_DATA_HOME"] = other.dataHome;
    {
        FirstCopy first(box.env());
        ASSERT_EQ(first.held(), "1");
        EXPECT_EQ(exitCode(run({"claim"}, box.env())), 3);
        EXPECT_EQ(exitCode(run({"claim"}, box.env())), 3);
        EXPECT_EQ(exitCode(run({"claim"}, otherFolder)), 0) << "another data directory has its own lock";
        EXPECT_EQ(first.end(), 0);
    }
    EXPECT_EQ(exitCode(run({"claim"}, box.env())), 0) << "free once the holder has ended";
    EXPECT_EQ(fs::fileSize(box.dataDir + "/lock"), 0) << "the lock file stays empty";
}

TEST(SingleInstance, RepeatedClaimKeepsTheFirstLock) {
    Sandbox box("twice");
    EXPECT_EQ(exitCode(run({"twice"}, box.env())), 0);
}

TEST(SingleInstance, UnopenableLockFileDoesNotStopTheGame) {
    Sandbox box("unopenable");
    ASSERT_TRUE(fs::ensureDir(box.dataDir + "/lock"));  // a directory cannot be opened for writing
    EXPECT_EQ(exitCode(run({"claim"}, box.env())), 0);
}

// Copies released into the claim at the same instant, over many rounds:
// every time exactly one plays, where every place can hold a lock and where
// only the /tmp place and the copies' runtime directories can, half of the
// copies having none.
TEST(SingleInstance, OfCopiesStartedTogetherExactlyOnePlays) {
    Sandbox box("together");
    struct Setup {
        const char* what;
        std::function<void()> make;
        bool halfWithoutRuntime;
    };
    const Setup setups[] = {
        {"every place usable", [] {}, false},
        {"no home and a data folder without a lock",
         [&] {
             std::filesystem::remove_all(box.home);
             putFileInPlace(box.dataDir);
         },
         true},
    };
    constexpr int kCopies = 6, kRounds = 60;
    for (const Setup& setup : setups) {
        SCOPED_TRACE(setup.what);
        setup.make();
        for (int round = 0; round < kRounds; ++round) {
            std::vector<std::unique_ptr<Probe>> copies;
            for (int i = 0; i < kCopies; ++i) {
                const bool bare = setup.halfWithoutRuntime && i % 2 == 1;
                copies.push_back(std::make_unique<Probe>(std::vector<std::string>{"race"},
                                                         bare ? box.envWithoutRuntime() : box.env()));
                ASSERT_TRUE(copies.back()->started());
            }
            for (auto& c : copies) ASSERT_EQ(c->readLine(), "ready");
            const std::string at = std::to_string(monotonicNanos() + 20'000'000);
            for (auto& c : copies) c->writeLine(at);
            int holders = 0, refused = 0;
            for (auto& c : copies) {
                const std::string held = c->readLine();
                holders += held == "1";
                refused += held == "0";
            }
            for (auto& c : copies) EXPECT_EQ(exitCode(c->wait()), 0);
            ASSERT_EQ(holders, 1) << "round " << round << ": " << refused << " refused";
            ASSERT_EQ(refused, kCopies - 1) << "round " << round;
        }
    }
}

// A data folder that cannot hold its lock, a first copy started on it, the
// folder mended: a second copy is refused before and after the mending.
TEST(SingleInstance, ASecondCopyIsRefusedWhenTheDataFolderCannotHoldTheLock) {
    struct Case {
        const char* what;
        std::function<void(const std::string& dataDir)> spoil, mend;
    };
    const Case cases[] = {
        {"a read-only folder", [](const std::string& d) { ::chmod(d.c_str(), 0555); },
         [](const std::string& d) { ::chmod(d.c_str(), 0755); }},
        {"a file in the folder's place", putFileInPlace,
         [](const std::string& d) {
             fs::remove(d);
             fs::ensureDir(d);
             giveToPlayer(d);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sandbox box("spoilt-folder", As::Player);
        ASSERT_TRUE(fs::ensureDir(box.dataDir) && giveToPlayer(box.dataDir));
        c.spoil(box.dataDir);
        {
            FirstCopy first(box.env(), As::Player);
            if (first.held().empty() && ::geteuid() == 0) GTEST_SKIP() << "the ordinary user cannot reach the helper here";
            ASSERT_EQ(first.held(), "1");
            EXPECT_FALSE(fs::isFile(box.dataDir + "/lock")) << "the folder holds no lock";
            EXPECT_EQ(exitCode(run({"claim"}, box.env(), As::Player)), 3) << "while the folder cannot hold the lock";
            c.mend(box.dataDir);
            EXPECT_EQ(exitCode(run({"claim"}, box.env(), As::Player)), 3) << "once it can again";
            EXPECT_EQ(first.end(), 0);
        }
        EXPECT_EQ(exitCode(run({"claim"}, box.env(), As::Player)), 0) << "free once the first copy has ended";
    }
}

// A user whose home cannot hold the lock, on a data folder that cannot
// either: a copy started with a runtime directory and one started without
// (from cron, ssh or su) still meet, at the user's place under /tmp, in
// whichever order they start.
TEST(SingleInstance, CopiesOfAUserWhoseHomeCannotHoldTheLockMeet) {
    struct Home {
        const char* what;
        bool needsRoot;
        std::function<bool(const std::string& home)> spoil;
    };
    const Home homes[] = {
        {"missing", false, [](const std::string& h) { return std::filesystem::remove_all(h) > 0; }},
        {"open to the group", false, [](const std::string& h) { return ::chmod(h.c_str(), 0770) == 0; }},
        {"another user's", true, [](const std::string& h) { return ::chown(h.c_str(), 4242, 4242) == 0; }},
    };
    struct Folder {
        const char* what;
        std::function<void(const std::string& dataDir)> spoil;
    };
    const Folder folders[] = {
        {"read-only", [](const std::string& d) { ::chmod(d.c_str(), 0555); }},
        {"a file in its place", putFileInPlace},
    };
    std::vector<std::string> notRun;
    for (const Home& home : homes) {
        if (home.needsRoot && ::geteuid() != 0) {
            notRun.push_back(std::string("a home ") + home.what + " needs root");
            continue;
        }
        for (const Folder& folder : folders) {
            for (const bool firstHasRuntime : {true, false}) {
                SCOPED_TRACE(std::string("home ") + home.what + ", data folder " + folder.what +
                             (firstHasRuntime ? ", the first copy with a runtime directory" : ", the second with one"));
                Sandbox box("homeless", As::Player);
                ASSERT_TRUE(fs::ensureDir(box.dataDir) && giveToPlayer(box.dataDir));
                ASSERT_TRUE(home.spoil(box.home));
                folder.spoil(box.dataDir);
                const EnvChanges with = box.env(), without = box.envWithoutRuntime();
                FirstCopy first(firstHasRuntime ? with : without, As::Player);
                if (first.held().empty() && ::geteuid() == 0) GTEST_SKIP() << "the ordinary user cannot reach the helper here";
                ASSERT_EQ(first.held(), "1");
                EXPECT_EQ(exitCode(run({"claim"}, firstHasRuntime ? without : with, As::Player)), 3)
                    << "a second copy ran beside the first";
                EXPECT_EQ(first.end(), 0);
            }
        }
    }
    if (!notRun.empty()) GTEST_SKIP() << "not run here: " << notRun.front();
}

// A link in the place of the data folder's lock is never followed: nothing
// is made where it points and nothing there is opened. The game plays on
// under its other locks, which still refuse a second copy.
TEST(SingleInstance, ALinkInTheLockPlaceIsNeverFollowed) {
    Sandbox box("link");
    ASSERT_TRUE(fs::ensureDir(box.dataDir));
    const std::string missing = box.dataHome + "/missing", existing = box.dataHome + "/existing";
    { std::ofstream(existing) << "the player's own file"; }
    for (const std::string& target : {missing, existing}) {
        SCOPED_TRACE(target);
        fs::remove(box.dataDir + "/lock");
        ASSERT_EQ(::symlink(target.c_str(), (box.dataDir + "/lock").c_str()), 0);
        FirstCopy first(box.env());
        ASSERT_EQ(first.held(), "1");
        EXPECT_EQ(exitCode(run({"claim"}, box.env())), 3) << "a second copy is still refused";
        if (target == missing) {
            struct stat st {};
            EXPECT_NE(::lstat(missing.c_str(), &st), 0) << "a file was made through the link";
        } else {
            EXPECT_FALSE(lockedElsewhere(existing)) << "the link's target was opened and locked";
            std::ifstream in(existing);
            std::string kept;
            std::getline(in, kept);
            EXPECT_EQ(kept, "the player's own file");
        }
        EXPECT_EQ(first.end(), 0);
    }
}

// A copy started from the desktop and one from su, ssh or a script see
// different runtime directories; on a data folder that cannot hold its lock
// they still meet, at the lock in the user's home.
TEST(SingleInstance, CopiesWithDifferentRuntimeDirectoriesMeet) {
    Sandbox box("environments");
    putFileInPlace(box.dataDir);
    const std::string otherRuntime = box.runtime + "-su";
    ASSERT_TRUE(fs::ensureDir(otherRuntime));
    ::chmod(otherRuntime.c_str(), 0700);
    EnvChanges su = box.env();
    su["XDG_RUNTIME_DIR"] = otherRuntime;
    {
        FirstCopy first(box.env());
        ASSERT_EQ(first.held(), "1");
        EXPECT_TRUE(fs::isFile(box.home + "/.velmorandine.lock"));
        EXPECT_EQ(exitCode(run({"claim"}, su)), 3);
        EXPECT_EQ(first.end(), 0);
    }
    EXPECT_EQ(exitCode(run({"claim"}, su)), 0) << "free once the first copy has ended";
}

// The places the tests name stand in for the user's own: the home the user
// database gives and /tmp are neither opened nor changed, whichever of the
// two the lock falls back on.
TEST(SingleInstance, StandInsKeepTheLockOffTheUsersOwnPlaces) {
    const passwd* pw = ::getpwuid(::geteuid());
    ASSERT_TRUE(pw && pw->pw_dir);
    const std::string realHome = std::string(pw->pw_dir) + "/.velmorandine.lock";
    const std::string realTmp = "/tmp/velmorandine-" + std::to_string(::geteuid());
    struct Seen {
        bool exists = false;
        std::vector<std::string> entries;
        bool operator==(const Seen&) const = default;
    };
    const auto look = [](const std::string& path) {
        Seen s;
        struct stat st {};
        s.exists = ::lstat(path.c_str(), &st) == 0;
        if (s.exists && S_ISDIR(st.st_mode)) s.entries = fs::listDir(path);
        return s;
    };
    const Seen homeBefore = look(realHome), tmpBefore = look(realTmp);

    Sandbox box("stand-ins");
    {
        FirstCopy first(box.envWithoutRuntime());
        ASSERT_EQ(first.held(), "1");
        EXPECT_TRUE(fs::isFile(box.home + "/.velmorandine.lock")) << "the home stand-in was not used";
        EXPECT_EQ(first.end(), 0);
    }
    std::filesystem::remove_all(box.home);
    {
        FirstCopy first(box.envWithoutRuntime());
        ASSERT_EQ(first.held(), "1");
        EXPECT_EQ(fs::listDir(box.userTmp()).size(), 1u) << "the /tmp stand-in was not used";
        EXPECT_EQ(first.end(), 0);
    }
    EXPECT_TRUE(look(realHome) == homeBefore) << realHome << " was touched";
    EXPECT_TRUE(look(realTmp) == tmpBefore) << realTmp << " was touched";
}

// The locks outside the data folder stand only where no one else may
// write: a runtime directory or a place under /tmp that others could write,
// or that is not the user's own, is passed over, so no one can refuse the
// game by holding a lock there first nor part two copies by spoiling it.
TEST(SingleInstance, LockPlacesOthersMayWriteAreNotUsed) {
    std::vector<std::string> notRun;

    // A runtime directory anyone may write, where another user made the
    // lock file and holds it.
    {
        Sandbox box("shared-runtime");
        std::string lockName;
        {
            FirstCopy first(box.env());
            ASSERT_EQ(first.held(), "1");
            const std::vector<std::string> made = fs::listDir(box.runtime);
            ASSERT_EQ(made.size(), 1u) << "one lock file for the data folder";
            lockName = made[0];
            EXPECT_EQ(first.end(), 0);
        }
        fs::remove(box.runtime + "/" + lockName);
        ::chmod(box.runtime.c_str(), 01777);
        const std::string planted = box.runtime + "/" + lockName;
        HeldBy theirs(planted);
        ASSERT_TRUE(theirs.held());
        if (::geteuid() == 0) {
            const auto [uid, gid] = playerIds();
            ASSERT_EQ(::chown(planted.c_str(), uid, gid), 0);
        }
        EXPECT_EQ(exitCode(run({"claim"}, box.env())), 0) << "refused by a lock in a shared runtime directory";
    }

    // The place under /tmp not the user's own, and no runtime directory:
    // two copies on the data folder still meet, at the lock in the home,
    // and nothing is made through a link.
    struct Spoilt {
        const char* what;
        bool needsRoot;
        std::function<bool(const std::string& dir, const std::string& elsewhere)> make;
    };
    const Spoilt spoilt[] = {
        {"a link", false,
         [](const std::string& dir, const std::string& elsewhere) {
             return ::symlink(elsewhere.c_str(), dir.c_str()) == 0;
         }},
        {"open to all", false,
         [](const std::string& dir, const std::string&) {
             return ::mkdir(dir.c_str(), 0700) == 0 && ::chmod(dir.c_str(), 0777) == 0;
         }},
        {"another user's", true,
         [](const std::string& dir, const std::string&) {
             const auto [uid, gid] = playerIds();
             return ::mkdir(dir.c_str(), 0700) == 0 && ::chown(dir.c_str(), uid, gid) == 0;
         }},
    };
    for (const Spoilt& s : spoilt) {
        SCOPED_TRACE(s.what);
        if (s.needsRoot && ::geteuid() != 0) {
            notRun.push_back(std::string("a /tmp place ") + s.what + " needs root");
            continue;
        }
        Sandbox box("spoilt-tmp");
        putFileInPlace(box.dataDir);
        const std::string elsewhere = box.root + "/elsewhere";
        ASSERT_TRUE(fs::ensureDir(elsewhere));
        ::chmod(elsewhere.c_str(), 0777);
        ASSERT_TRUE(s.make(box.userTmp(), elsewhere));
        {
            FirstCopy first(box.envWithoutRuntime());
            ASSERT_EQ(first.held(), "1");
            EXPECT_EQ(exitCode(run({"claim"}, box.envWithoutRuntime())), 3) << "a second copy ran beside the first";
            EXPECT_EQ(first.end(), 0);
        }
        EXPECT_TRUE(fs::listDir(elsewhere).empty()) << "a lock was made through the link";
    }

    // A place under /tmp planted for an ordinary user by another, with no
    // runtime directory, no home and a data folder without a lock: the game
    // runs without a lock rather than lock through the plant.
    if (::geteuid() != 0) {
        notRun.push_back("planting for another user needs root");
    } else {
        struct Plant {
            const char* what;
            std::function<bool(const std::string& theirs, const std::string& planted)> make;
            bool landsInPlant;  // else in the place itself
        };
        const Plant plants[] = {
            {"a link",
             [](const std::string& theirs, const std::string& planted) {
                 return ::symlink(planted.c_str(), theirs.c_str()) == 0;
             },
             true},
            {"a directory of root's",
             [](const std::string& theirs, const std::string&) {
                 return fs::ensureDir(theirs) && ::chmod(theirs.c_str(), 0777) == 0;
             },
             false},
        };
        for (const Plant& p : plants) {
            SCOPED_TRACE(p.what);
            Sandbox box("plant", As::Player);
            ASSERT_TRUE(fs::ensureDir(box.dataDir) && giveToPlayer(box.dataDir));
            ::chmod(box.dataDir.c_str(), 0555);  // no lock there either
            std::filesystem::remove_all(box.home);
            const std::string theirs = box.tmp + "/velmorandine-" + std::to_string(playerUid());
            const std::string planted = box.root + "/planted";
            ASSERT_TRUE(fs::ensureDir(planted));
            ::chmod(planted.c_str(), 0777);
            ASSERT_TRUE(p.make(theirs, planted));
            FirstCopy first(box.envWithoutRuntime(), As::Player);
            if (first.held().empty()) {
                notRun.push_back("the ordinary user cannot reach the helper here");
                break;
            }
            EXPECT_EQ(first.end(), 0);
            EXPECT_EQ(first.held(), "1") << "the game runs without a lock";
            EXPECT_TRUE(fs::listDir(p.landsInPlant ? planted : theirs).empty()) << "a lock was made through the plant";
        }
    }
    if (!notRun.empty()) {
        std::string why;
        for (const std::string& n : notRun) why += (why.empty() ? "" : "; ") + n;
        GTEST_SKIP() << "not run here: " << why;
    }
}
