// The single-instance lock acts on the whole process, so each case runs in
// a fresh helper process with its own runtime and data directories.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <pwd.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "tests/platform/probe_process.h"

namespace {

using namespace probetest;

// Whether the home directory the password database gives this user can
// hold the game's lock: the user's or root's, and no one else may write it.
bool homeHoldsLocks() {
    const passwd* pw = ::getpwuid(::geteuid());
    struct stat st {};
    return pw && pw->pw_dir && ::stat(pw->pw_dir, &st) == 0 && S_ISDIR(st.st_mode) &&
           (st.st_uid == ::geteuid() || st.st_uid == 0) && (st.st_mode & 022) == 0;
}

// A data folder that cannot hold its lock, even for root: a file in its place.
void spoil(const Sandbox& box) {
    fs::remove(box.dataDir);
    std::ofstream(box.dataDir) << "not a folder";
}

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

} // namespace

TEST(SingleInstance, SecondProcessIsRefusedWhileTheFirstLives) {
    Sandbox box("lock"), other("lock-other");
    // Another data folder in the same session: its copy plays on its own.
    const EnvChanges otherFolder{{"XDG_RUNTIME_DIR", box.runtime}, {"XDG_DATA_HOME", other.dataHome}};
    {
        Probe first({"hold"}, box.env());
        ASSERT_TRUE(first.started());
        ASSERT_EQ(first.readLine(), "1");
        EXPECT_EQ(exitCode(run({"claim"}, box.env())), 3);
        EXPECT_EQ(exitCode(run({"claim"}, box.env())), 3);
        EXPECT_EQ(exitCode(run({"claim"}, otherFolder)), 0) << "another data directory has its own lock";
        EXPECT_EQ(exitCode(first.wait()), 0);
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

// A data folder that cannot hold its lock, a first copy started on it, the
// folder mended: a second copy is refused before and after the mending.
// The directories live where the ordinary user may reach them.
TEST(SingleInstance, ASecondCopyIsRefusedWhenTheDataFolderCannotHoldTheLock) {
    const auto giveToPlayer = [](const std::string& path) {
        const auto [uid, gid] = playerIds();
        return ::geteuid() != 0 || ::chown(path.c_str(), uid, gid) == 0;
    };
    struct Case {
        const char* what;
        std::function<void(const std::string& dataDir)> spoil, mend;
    };
    const Case cases[] = {
        {"a read-only folder", [](const std::string& d) { ::chmod(d.c_str(), 0555); },
         [](const std::string& d) { ::chmod(d.c_str(), 0755); }},
        {"a file in the folder's place",
         [](const std::string& d) {
             fs::remove(d);
             std::ofstream(d) << "not a folder";
         },
         [&](const std::string& d) {
             fs::remove(d);
             fs::ensureDir(d);
             giveToPlayer(d);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string root = "/tmp/velmorandine-lock-" + std::to_string(::getpid());
        const std::string runtime = root + "/runtime", dataHome = root + "/data", dataDir = dataHome + "/Velmorandine";
        ASSERT_TRUE(fs::ensureDir(runtime) && fs::ensureDir(dataDir));
        for (const std::string& d : {runtime, dataHome, dataDir}) ASSERT_TRUE(giveToPlayer(d));
        ::chmod(root.c_str(), 0755);
        ::chmod(runtime.c_str(), 0700);
        const EnvChanges env{{"XDG_RUNTIME_DIR", runtime}, {"XDG_DATA_HOME", dataHome}};
        c.spoil(dataDir);
        {
            Probe first({"hold"}, env, As::Player);
            ASSERT_TRUE(first.started());
            const std::string held = first.readLine();
            if (held.empty() && ::geteuid() == 0) {
                std::filesystem::remove_all(root);
                GTEST_SKIP() << "the ordinary user cannot reach the helper here";
            }
            ASSERT_EQ(held, "1");
            EXPECT_FALSE(fs::isFile(dataDir + "/lock")) << "the folder holds no lock";
            EXPECT_EQ(exitCode(run({"claim"}, env, As::Player)), 3) << "while the folder cannot hold the lock";
            c.mend(dataDir);
            EXPECT_EQ(exitCode(run({"claim"}, env, As::Player)), 3) << "once it can again";
            EXPECT_EQ(exitCode(first.wait()), 0);
        }
        EXPECT_EQ(exitCode(run({"claim"}, env, As::Player)), 0) << "free once the first copy has ended";
        std::filesystem::remove_all(root);
    }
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
        Probe first({"hold"}, box.env());
        ASSERT_TRUE(first.started());
        ASSERT_EQ(first.readLine(), "1");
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
        EXPECT_EQ(exitCode(first.wait()), 0);
    }
}

// A copy started from the desktop and one from su, ssh or a script see
// different runtime directories; on a data folder that cannot hold its lock
// they still meet, at the lock in the user's home.
TEST(SingleInstance, CopiesWithDifferentRuntimeDirectoriesMeet) {
    if (!homeHoldsLocks()) GTEST_SKIP() << "this user's home cannot hold a lock";
    Sandbox box("environments");
    spoil(box);
    const std::string otherRuntime = box.runtime + "-su";
    ASSERT_TRUE(fs::ensureDir(otherRuntime));
    ::chmod(otherRuntime.c_str(), 0700);
    const EnvChanges su{{"XDG_RUNTIME_DIR", otherRuntime}, {"XDG_DATA_HOME", box.dataHome}};
    {
        Probe first({"hold"}, box.env());
        ASSERT_TRUE(first.started());
        ASSERT_EQ(first.readLine(), "1");
        EXPECT_EQ(exitCode(run({"claim"}, su)), 3);
        EXPECT_EQ(exitCode(first.wait()), 0);
    }
    EXPECT_EQ(exitCode(run({"claim"}, su)), 0) << "free once the first copy has ended";
}

// The lock outside the data folder stands only where no one else may write:
// a runtime directory or a stand-in under /tmp that others could write, or
// that is not the user's own, is passed over, so no one can refuse the game
// by holding a lock there first nor part two copies by spoiling it. These
// cases share the user's real /tmp/velmorandine-<uid>, so they run one
// after another in one test.
TEST(SingleInstance, LockPlacesOthersMayWriteAreNotUsed) {
    std::vector<std::string> notRun;
    Sandbox box("no-runtime");
    spoil(box);
    const EnvChanges env{{"XDG_RUNTIME_DIR", std::nullopt}, {"XDG_DATA_HOME", box.dataHome}};
    const std::string dir = "/tmp/velmorandine-" + std::to_string(::geteuid());
    const std::vector<std::string> before = fs::listDir(dir);
    {
        Probe first({"hold"}, env);
        ASSERT_TRUE(first.started());
        ASSERT_EQ(first.readLine(), "1");
        EXPECT_EQ(exitCode(run({"claim"}, env)), 3);
        EXPECT_EQ(exitCode(first.wait()), 0);
    }
    struct stat st {};
    ASSERT_EQ(::lstat(dir.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u) << "private to the user";
    std::vector<std::string> made;
    for (const std::string& name : fs::listDir(dir)) {
        if (std::find(before.begin(), before.end(), name) == before.end()) made.push_back(name);
    }
    ASSERT_EQ(made.size(), 1u) << "one lock file for the data folder";
    const std::string lockName = made[0];
    fs::remove(dir + "/" + lockName);  // the directory is the user's to keep

    // A runtime directory anyone may write, where another user made the
    // lock file and holds it.
    {
        ::chmod(box.runtime.c_str(), 01777);
        const std::string planted = box.runtime + "/" + lockName;
        HeldBy theirs(planted);
        ASSERT_TRUE(theirs.held());
        if (::geteuid() == 0) {
            const auto [uid, gid] = playerIds();
            ASSERT_EQ(::chown(planted.c_str(), uid, gid), 0);
        }
        EXPECT_EQ(exitCode(run({"claim"}, box.env())), 0) << "refused by a lock in a shared runtime directory";
        fs::remove(planted);
        fs::remove(dir + "/" + lockName);
        ::chmod(box.runtime.c_str(), 0700);
    }

    // The stand-in under /tmp not the user's own, and no runtime directory:
    // two copies on the data folder still meet, at the lock in the home.
    if (!homeHoldsLocks()) {
        notRun.push_back("this user's home cannot hold a lock");
    } else {
        const std::string aside = dir + ".aside-" + std::to_string(::getpid());
        const bool hadOne = ::rename(dir.c_str(), aside.c_str()) == 0;
        const std::string elsewhere = box.dataHome + "/elsewhere";
        ASSERT_TRUE(fs::ensureDir(elsewhere));
        ::chmod(elsewhere.c_str(), 0777);
        struct Spoilt {
            const char* what;
            bool needsRoot;
            std::function<bool()> make;
        };
        const Spoilt spoilt[] = {
            {"a link", false, [&] { return ::symlink(elsewhere.c_str(), dir.c_str()) == 0; }},
            {"open to all", false, [&] { return ::mkdir(dir.c_str(), 0700) == 0 && ::chmod(dir.c_str(), 0777) == 0; }},
            {"another user's", true,
             [&] {
                 const auto [uid, gid] = playerIds();
                 return ::mkdir(dir.c_str(), 0700) == 0 && ::chown(dir.c_str(), uid, gid) == 0;
             }},
        };
        for (const Spoilt& s : spoilt) {
            SCOPED_TRACE(s.what);
            if (s.needsRoot && ::geteuid() != 0) {
                notRun.push_back(std::string("a stand-in ") + s.what + " needs root");
                continue;
            }
            EXPECT_TRUE(s.make());
            {
                Probe first({"hold"}, env);
                ASSERT_TRUE(first.started());
                EXPECT_EQ(first.readLine(), "1");
                EXPECT_EQ(exitCode(run({"claim"}, env)), 3) << "a second copy ran beside the first";
                EXPECT_EQ(exitCode(first.wait()), 0);
            }
            EXPECT_TRUE(fs::listDir(elsewhere).empty()) << "a lock was made through the link";
            std::filesystem::remove(dir);
        }
        if (hadOne) ::rename(aside.c_str(), dir.c_str());
    }

    // A stand-in planted for an ordinary user by another, with no runtime
    // directory, no home and a data folder without a lock: the game runs
    // without a lock rather than lock through the plant.
    const std::string theirs = "/tmp/velmorandine-" + std::to_string(playerIds().first);
    if (::geteuid() != 0) {
        notRun.push_back("planting for another user needs root");
    } else if (::lstat(theirs.c_str(), &st) == 0) {
        notRun.push_back(theirs + " is in use");
    } else {
        const std::string root = "/tmp/velmorandine-plant-" + std::to_string(::getpid());
        const std::string dataHome = root + "/data", planted = root + "/planted";
        ASSERT_TRUE(fs::ensureDir(dataHome + "/Velmorandine") && fs::ensureDir(planted));
        ::chmod(root.c_str(), 0755);
        ::chmod(planted.c_str(), 0777);
        ::chmod((dataHome + "/Velmorandine").c_str(), 0555);  // no lock there either
        const EnvChanges playerEnv{{"XDG_RUNTIME_DIR", std::nullopt}, {"XDG_DATA_HOME", dataHome}};
        struct Plant {
            const char* what;
            std::function<bool()> make;
            std::string target;  // where a lock made through the plant would land
        };
        const Plant plants[] = {
            {"a link", [&] { return ::symlink(planted.c_str(), theirs.c_str()) == 0; }, planted},
            {"a directory of root's", [&] { return fs::ensureDir(theirs) && ::chmod(theirs.c_str(), 0777) == 0; }, theirs},
        };
        for (const Plant& p : plants) {
            SCOPED_TRACE(p.what);
            ASSERT_TRUE(p.make());
            Probe first({"hold"}, playerEnv, As::Player);
            const std::string held = first.readLine();
            const int status = exitCode(first.wait());
            const std::vector<std::string> landed = fs::listDir(p.target);
            std::filesystem::remove_all(theirs);
            if (held.empty()) {
                notRun.push_back("the ordinary user cannot reach the helper here");
                break;
            }
            EXPECT_EQ(status, 0);
            EXPECT_EQ(held, "1") << "the game runs without a lock";
            EXPECT_TRUE(landed.empty()) << "a lock was made through the plant";
        }
        std::filesystem::remove_all(root);
    }
    if (!notRun.empty()) {
        std::string why;
        for (const std::string& n : notRun) why += (why.empty() ? "" : "; ") + n;
        GTEST_SKIP() << "not run here: " << why;
    }
}
