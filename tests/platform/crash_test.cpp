// The crash report and the single-instance lock act on the whole process,
// so each case runs in a fresh helper process with its own runtime and data
// directories.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/fs.h"
#include "tests/support/test_env.h"

extern char** environ;

namespace {

namespace fs = platform::fs;

using EnvChanges = std::map<std::string, std::optional<std::string>>;  // nullopt: unset

// Who the helper process runs as: the tests' own user, or where that is
// root (who may write anywhere) an ordinary one, for whom a read-only
// directory is one.
enum class As { Tester, Player };

// The ordinary user the helper runs as under root.
std::pair<uid_t, gid_t> playerIds() {
    if (const passwd* pw = ::getpwnam("nobody")) return {pw->pw_uid, pw->pw_gid};
    return {65534, 65534};
}

// One run of the helper process, with pipes to its stdin and stdout.
class Probe {
public:
    Probe(const std::vector<std::string>& args, const EnvChanges& env, As as = As::Tester) {
        std::vector<std::string> envStrings;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (!env.count(entry.substr(0, entry.find('=')))) envStrings.push_back(entry);
        }
        for (const auto& [name, value] : env) {
            if (value) envStrings.push_back(name + "=" + *value);
        }
        std::vector<std::string> argStrings{VEL_CRASH_PROBE};
        argStrings.insert(argStrings.end(), args.begin(), args.end());
        std::vector<char*> argv = pointers(argStrings), envp = pointers(envStrings);

        const bool drop = as == As::Player && ::geteuid() == 0;
        const auto [uid, gid] = playerIds();
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
            if (drop && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)) _exit(126);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toChild_ = in[1];
        fromChild_ = out[0];
    }
    ~Probe() {
        closeInput();
        if (fromChild_ >= 0) close(fromChild_);
        if (pid_ > 0 && status_ < 0) wait();
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    bool started() const { return pid_ > 0; }

    std::string readLine() {
        std::string line;
        char c;
        while (read(fromChild_, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }

    void closeInput() {
        if (toChild_ >= 0) close(toChild_);
        toChild_ = -1;
    }

    // The raw wait status.
    int wait() {
        closeInput();
        if (status_ < 0 && pid_ > 0) waitpid(pid_, &status_, 0);
        return status_;
    }

private:
    static std::vector<char*> pointers(std::vector<std::string>& strings) {
        std::vector<char*> p;
        for (auto& s : strings) p.push_back(s.data());
        p.push_back(nullptr);
        return p;
    }

    pid_t pid_ = -1;
    int status_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
};

// Fresh runtime and data directories for one case.
struct Sandbox {
    std::string runtime, dataHome, dataDir;
    explicit Sandbox(const std::string& name) {
        const std::string root = testenv::root() + "/crash/" + name;
        runtime = root + "/runtime";
        dataHome = root + "/data";
        dataDir = dataHome + "/Velmorandine";
        fs::ensureDir(runtime);
        fs::ensureDir(dataHome);
    }
    EnvChanges env() const { return {{"XDG_RUNTIME_DIR", runtime}, {"XDG_DATA_HOME", dataHome}}; }
};

int run(const std::vector<std::string>& args, const EnvChanges& env, As as = As::Tester) {
    Probe p(args, env, as);
    EXPECT_TRUE(p.started());
    return p.wait();
}

int killedBy(int status) { return WIFSIGNALED(status) ? WTERMSIG(status) : 0; }
int exitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const std::string kHeader =
    "Velmorandine 1.0.0 (Build 1053)\nportiert aus 1.2.1\n" + std::string(41, '-') + "\n";
const char* const kReportName = "/Velmorandine_crash.txt";

struct FatalSignal {
    int sig;
    const char* line;
};

const FatalSignal kFatalSignals[] = {
    {SIGSEGV, "SIGSEGV (Zugriff auf fremden Speicher)\n"},
    {SIGILL, "SIGILL (unerlaubter Befehl)\n"},
    {SIGTRAP, "SIGTRAP (fataler GLib-Fehler — fehlt eine Ressource?)\n"},
    {SIGABRT, "SIGABRT (abgebrochen)\n"},
    {SIGBUS, "SIGBUS (Busfehler)\n"},
    {SIGFPE, "SIGFPE (Rechenfehler)\n"},
};

// Splits a report into what the case decides and the closing note, which is
// the same constant text in every report.
std::string footerOf(const std::string& report, const std::string& expectedStart) {
    EXPECT_EQ(report.substr(0, expectedStart.size()), expectedStart);
    return report.substr(std::min(expectedStart.size(), report.size()));
}

} // namespace

TEST(CrashReport, EveryFatalSignalLeavesAReportAndStillKills) {
    Sandbox box("signals");
    std::optional<std::string> footer;
    for (const char* mode : {"raise", "fault"}) {
        for (const auto& f : kFatalSignals) {
            const std::string what = std::string(mode) + " " + std::to_string(f.sig);
            fs::remove(box.runtime + kReportName);
            const int status = run({mode, std::to_string(f.sig)}, box.env());
            EXPECT_EQ(killedBy(status), f.sig) << what;

            const auto report = readFile(box.runtime + kReportName);
            ASSERT_TRUE(report) << what;
            const std::string tail = footerOf(*report, kHeader + "Signal: " + f.line);
            EXPECT_EQ(tail.find("Zuletzt: "), std::string::npos) << what << ": no context was set";
            if (!footer) footer = tail;
            EXPECT_EQ(tail, *footer) << what;
        }
    }
    ASSERT_TRUE(footer);
    EXPECT_EQ(kHeader.size(), 93u);
    EXPECT_GT(footer->size(), 20u);
    EXPECT_EQ(footer->front(), '\n');
    EXPECT_EQ(footer->back(), '\n');
}

TEST(CrashReport, ContextLineIsCutAt120Bytes) {
    Sandbox box("context");
    std::string longLine;
    for (int i = 0; i < 150; ++i) longLine += static_cast<char>('a' + i % 26);
    const std::string report = kHeader + "Signal: SIGSEGV (Zugriff auf fremden Speicher)\n";

    struct Case {
        std::vector<std::string> contexts;
        std::string line;  // empty: no "Zuletzt: " line at all
    };
    const Case cases[] = {
        {{"ctx=" + longLine}, longLine.substr(0, 120)},
        {{"ctx=Bildschirm 10, Feld n3, Welt 42, Tiefe 3"}, "Bildschirm 10, Feld n3, Welt 42, Tiefe 3"},
        {{"ctx=" + longLine, "ctx=kurz"}, "kurz"},
        {{"ctx=" + longLine, "ctx-null"}, ""},
        {{"ctx="}, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"fault", std::to_string(SIGSEGV)};
        args.insert(args.end(), c.contexts.begin(), c.contexts.end());
        fs::remove(box.runtime + kReportName);
        EXPECT_EQ(killedBy(run(args, box.env())), SIGSEGV);
        const auto got = readFile(box.runtime + kReportName);
        ASSERT_TRUE(got);
        const std::string start = c.line.empty() ? report : report + "Zuletzt: " + c.line + "\n";
        const std::string tail = footerOf(*got, start);
        EXPECT_EQ(tail.find("Zuletzt: "), std::string::npos) << "one context line at most";
    }
}

TEST(CrashReport, OtherSignalNumbersAreNamedUnknown) {
    Sandbox box("unknown");
    for (int sig : {SIGKILL, SIGUSR1, SIGINT}) {
        fs::remove(box.runtime + kReportName);
        EXPECT_EQ(killedBy(run({"call", std::to_string(sig)}, box.env())), sig);
        const auto report = readFile(box.runtime + kReportName);
        ASSERT_TRUE(report) << sig;
        footerOf(*report, kHeader + "Signal: unbekanntes Signal\n");
    }
}

TEST(CrashReport, ReportDirectoryFallsBackToTheDataDirectory) {
    Sandbox box("fallback");
    struct Case {
        std::optional<std::string> runtime;
        std::string reportDir;  // empty: no report anywhere
    };
    const Case cases[] = {
        {std::nullopt, box.dataDir},
        {"", box.dataDir},
        {box.runtime, box.runtime},
        {box.runtime + "/missing", box.dataDir},
        {"relative/runtime", box.dataDir},
    };
    for (const auto& c : cases) {
        for (const std::string& dir : {box.runtime, box.dataDir}) fs::remove(dir + kReportName);
        const EnvChanges env{{"XDG_RUNTIME_DIR", c.runtime}, {"XDG_DATA_HOME", box.dataHome}};
        EXPECT_EQ(killedBy(run({"raise", std::to_string(SIGABRT)}, env)), SIGABRT);
        const std::string what = c.runtime ? "XDG_RUNTIME_DIR=" + *c.runtime : "XDG_RUNTIME_DIR unset";
        for (const std::string& dir : {box.runtime, box.dataDir}) {
            EXPECT_EQ(fs::isFile(dir + kReportName), dir == c.reportDir) << what << ", looked in " << dir;
        }
    }
}

TEST(CrashReport, AStackOverflowLeavesAReport) {
    Sandbox box("overflow");
    EXPECT_EQ(killedBy(run({"overflow", "0"}, box.env())), SIGSEGV);
    const auto report = readFile(box.runtime + kReportName);
    ASSERT_TRUE(report);
    footerOf(*report, kHeader + "Signal: SIGSEGV (Zugriff auf fremden Speicher)\n");
}

TEST(CrashReport, APlantedLinkIsNotWrittenThrough) {
    Sandbox box("link");
    const std::string victim = box.runtime + "/victim.txt";
    { std::ofstream(victim) << "the player's own file"; }
    ASSERT_EQ(::symlink(victim.c_str(), (box.runtime + kReportName).c_str()), 0);
    EXPECT_EQ(killedBy(run({"raise", std::to_string(SIGABRT)}, box.env())), SIGABRT);
    EXPECT_EQ(readFile(victim), "the player's own file");
    const auto report = readFile(box.runtime + kReportName);
    ASSERT_TRUE(report);
    footerOf(*report, kHeader + "Signal: SIGABRT (abgebrochen)\n");
}

TEST(CrashReport, HandlerBeforeInstallationOnlyKills) {
    Sandbox box("bare");
    EXPECT_EQ(killedBy(run({"bare", std::to_string(SIGSEGV)}, box.env())), SIGSEGV);
    EXPECT_FALSE(fs::isFile(box.runtime + kReportName));
    EXPECT_FALSE(fs::isFile(box.dataDir + kReportName));
}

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

// Without a runtime directory the second lock lies in a private directory
// of the user's under /tmp; a stand-in there that is not the user's own
// directory (a planted link, someone else's directory) is not used.
TEST(SingleInstance, WithoutARuntimeDirectoryTheLockLiesInAPrivateTmpDirectory) {
    Sandbox box("no-runtime");
    fs::remove(box.dataDir);
    std::ofstream(box.dataDir) << "not a folder";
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
    EXPECT_EQ(made.size(), 1u) << "one lock file for the data folder";
    for (const std::string& name : made) fs::remove(dir + "/" + name);  // the directory is the user's to keep

    if (::geteuid() != 0) GTEST_SKIP() << "planting for another user needs root";
    const auto [uid, gid] = playerIds();
    const std::string theirs = "/tmp/velmorandine-" + std::to_string(uid);
    if (::lstat(theirs.c_str(), &st) == 0) GTEST_SKIP() << theirs << " is in use";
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
            std::filesystem::remove_all(root);
            GTEST_SKIP() << "the ordinary user cannot reach the helper here";
        }
        EXPECT_EQ(status, 0);
        EXPECT_EQ(held, "1") << "the game runs without a lock";
        EXPECT_TRUE(landed.empty()) << "a lock was made through the plant";
    }
    std::filesystem::remove_all(root);
}
