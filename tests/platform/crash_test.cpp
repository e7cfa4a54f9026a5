// The crash report acts on the whole process, so each case runs in a fresh
// helper process with its own runtime and data directories.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "tests/platform/probe_process.h"

namespace {

using namespace probetest;

// Returns nullopt only when the file cannot be opened, so a missing report and an empty one stay
// apart; binary mode keeps the bytes exactly as the helper wrote them.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The fixed opening of every report: a first line of 32 bytes, a second of 19, then 41 dashes and
// a newline, 93 bytes in all, which the signal test checks.
const std::string kHeader =
    "Velmorandine 1.0.0 (Build 1053)\nportiert aus 1.2.1\n" + std::string(41, '-') + "\n";
// Starts with a slash so it can be appended straight to a directory path.
const char* const kReportName = "/Velmorandine_crash.txt";

struct FatalSignal {
    int sig;
    const char* line;
};

// Each fatal signal with the exact line the report must give for it; the signal test runs every
// row once per mode.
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
    // EXPECT rather than ASSERT, so a wrong start is reported and the tail is still returned for
    // the caller's own checks.
    EXPECT_EQ(report.substr(0, expectedStart.size()), expectedStart);
    // The min keeps substr in range when the report is shorter than the expected start, giving an
    // empty tail instead of an out_of_range throw.
    return report.substr(std::min(expectedStart.size(), report.size()));
}

} // namespace

// Twelve runs, six signals in two modes: each must die of its own signal, leave a report with the
// expected start, and end with the same tail as the first run.
TEST(CrashReport, EveryFatalSignalLeavesAReportAndStillKills) {
    Sandbox box("signals");
    std::optional<std::string> footer;
    for (const char* mode : {"raise", "fault"}) {
        for (const auto& f : kFatalSignals) {
            const std::string what = std::string(mode) + " " + std::to_string(f.sig);
            // Removing the previous run's report keeps a stale file from passing this run's check.
            fs::remove(box.runtime + kReportName);
            const int status = run({mode, std::to_string(f.sig)}, box.env());
            EXPECT_EQ(killedBy(status), f.sig) << what;

            const auto report = readFile(box.runtime + kReportName);
            ASSERT_TRUE(report) << what;
            const std::string tail = footerOf(*report, kHeader + "Signal: " + f.line);
            EXPECT_EQ(tail.find("Zuletzt: "), std::string::npos) << what << ": no context was set";
            // The first tail becomes the reference that every later tail must equal.
            if (!footer) footer = tail;
            EXPECT_EQ(tail, *footer) << what;
        }
    }
    ASSERT_TRUE(footer);
    EXPECT_EQ(kHeader.size(), 93u);
    EXPECT_GT(footer->size(), 20u);
    // The closing note starts with a newline, which sets it off from the lines above it.
    EXPECT_EQ(footer->front(), '\n');
    EXPECT_EQ(footer->back(), '\n');
}

TEST(CrashReport, ContextLineIsCutAt120Bytes) {
    Sandbox box("context");
    std::string longLine;
    // 150 letters cycling from a to z, so a cut at 120 bytes shows as a distinct prefix.
    for (int i = 0; i < 150; ++i) longLine += static_cast<char>('a' + i % 26);
    const std::string report = kHeader + "Signal: SIGSEGV (Zugriff auf fremden Speicher)\n";

    struct Case {
        std::vector<std::string> contexts;
        std::string line;  // empty: no "Zuletzt: " line at all
    };
    // A long context is cut to its first 120 bytes, a short one is kept whole, a later context
    // replaces an earlier one, and ctx-null or an empty context leaves no context line.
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
        // After the expected start no further context line may follow.
        EXPECT_EQ(tail.find("Zuletzt: "), std::string::npos) << "one context line at most";
    }
}

TEST(CrashReport, OtherSignalNumbersAreNamedUnknown) {
    Sandbox box("unknown");
    // None of these is in the table, so the signal line must name the signal as unknown; the
    // process still dies of the signal it was given.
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
    // Only an existing absolute runtime directory receives the report; unset, empty, missing or
    // relative values send it to the data directory.
    const Case cases[] = {
        {std::nullopt, box.dataDir},
        {"", box.dataDir},
        {box.runtime, box.runtime},
        {box.runtime + "/missing", box.dataDir},
        {"relative/runtime", box.dataDir},
    };
    for (const auto& c : cases) {
        // Both places are cleared first so that each case sees only its own report.
        for (const std::string& dir : {box.runtime, box.dataDir}) fs::remove(dir + kReportName);
        const EnvChanges env{{"XDG_RUNTIME_DIR", c.runtime}, {"XDG_DATA_HOME", box.dataHome}};
        EXPECT_EQ(killedBy(run({"raise", std::to_string(SIGABRT)}, env)), SIGABRT);
        const std::string what = c.runtime ? "XDG_RUNTIME_DIR=" + *c.runtime : "XDG_RUNTIME_DIR unset";
        for (const std::string& dir : {box.runtime, box.dataDir}) {
            // The report must sit in the expected directory and not in the other one.
            EXPECT_EQ(fs::isFile(dir + kReportName), dir == c.reportDir) << what << ", looked in " << dir;
        }
    }
}

TEST(CrashReport, AStackOverflowLeavesAReport) {
    Sandbox box("overflow");
    // The report is written even when the crash comes from exhausting the stack.
    EXPECT_EQ(killedBy(run({"overflow", "0"}, box.env())), SIGSEGV);
    const auto report = readFile(box.runtime + kReportName);
    ASSERT_TRUE(report);
    footerOf(*report, kHeader + "Signal: SIGSEGV (Zugriff auf fremden Speicher)\n");
}

TEST(CrashReport, APlantedLinkIsNotWrittenThrough) {
    Sandbox box("link");
    const std::string victim = box.runtime + "/victim.txt";
    { std::ofstream(victim) << "the player's own file"; }
    // A link planted at the report's path points at another file in the same directory.
    ASSERT_EQ(::symlink(victim.c_str(), (box.runtime + kReportName).c_str()), 0);
    EXPECT_EQ(killedBy(run({"raise", std::to_string(SIGABRT)}, box.env())), SIGABRT);
    // The linked file keeps its text, and the report path now reads as a real report, so the link
    // was replaced rather than followed.
    EXPECT_EQ(readFile(victim), "the player's own file");
    const auto report = readFile(box.runtime + kReportName);
    ASSERT_TRUE(report);
    footerOf(*report, kHeader + "Signal: SIGABRT (abgebrochen)\n");
}

TEST(CrashReport, HandlerBeforeInstallationOnlyKills) {
    Sandbox box("bare");
    // Before the handler is installed the signal kills as usual and no report appears in either
    // directory.
    EXPECT_EQ(killedBy(run({"bare", std::to_string(SIGSEGV)}, box.env())), SIGSEGV);
    EXPECT_FALSE(fs::isFile(box.runtime + kReportName));
    EXPECT_FALSE(fs::isFile(box.dataDir + kReportName));
}
