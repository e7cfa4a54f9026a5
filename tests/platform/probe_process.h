#pragma once
// A fresh helper process per case for the crash-report and lock tests,
// which act on the whole process: its environment, its user and pipes to
// its stdin and stdout.
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/fs.h"
#include "tests/support/test_env.h"

extern char** environ;

namespace probetest {

namespace fs = platform::fs;

using EnvChanges = std::map<std::string, std::optional<std::string>>;  // nullopt: unset

// Who the helper process runs as: the tests' own user, or where that is
// root (who may write anywhere) an ordinary one, for whom a read-only
// directory is one.
enum class As { Tester, Player };

// The ordinary user the helper runs as under root.
inline std::pair<uid_t, gid_t> playerIds() {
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
        ::chmod(runtime.c_str(), 0700);  // as a session makes it: only the user may write there
        fs::ensureDir(dataHome);
    }
    EnvChanges env() const { return {{"XDG_RUNTIME_DIR", runtime}, {"XDG_DATA_HOME", dataHome}}; }
};

inline int run(const std::vector<std::string>& args, const EnvChanges& env, As as = As::Tester) {
    Probe p(args, env, as);
    EXPECT_TRUE(p.started());
    return p.wait();
}

inline int killedBy(int status) { return WIFSIGNALED(status) ? WTERMSIG(status) : 0; }
inline int exitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

} // namespace probetest
