#pragma once
// A fresh helper process per case for the crash-report and lock tests,
// which act on the whole process: its environment, its user and pipes to
// its stdin and stdout.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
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
        // Close-on-exec, so that no other helper keeps this one's stdin open.
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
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

    void writeLine(const std::string& line) {
        const std::string out = line + "\n";
        if (toChild_ >= 0 && ::write(toChild_, out.data(), out.size()) != static_cast<ssize_t>(out.size())) {
            ADD_FAILURE() << "cannot write to the helper";
        }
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

// Fresh directories for one case: runtime, data, and the stand-ins for the
// home and for /tmp that the lock takes instead of the user's own. For the
// ordinary user (As::Player) they live under /tmp, which that user can
// reach, and are the player's but the /tmp stand-in, which like /tmp is
// root's and open to all with the sticky bit. Removed with the sandbox.
struct Sandbox {
    std::string root, runtime, dataHome, dataDir, home, tmp;
    explicit Sandbox(const std::string& name, As as = As::Tester) {
        root = as == As::Player ? "/tmp/velmorandine-probe-" + std::to_string(::getpid()) + "-" + name
                                : testenv::root() + "/crash/" + name;
        runtime = root + "/runtime";
        dataHome = root + "/data";
        dataDir = dataHome + "/Velmorandine";
        home = root + "/home";
        tmp = root + "/tmp";
        for (const std::string& d : {runtime, dataHome, home, tmp}) fs::ensureDir(d);
        ::chmod(root.c_str(), 0755);
        ::chmod(runtime.c_str(), 0700);  // as a session makes it: only the user may write there
        ::chmod(home.c_str(), 0700);
        ::chmod(tmp.c_str(), 01777);
        if (as == As::Player && ::geteuid() == 0) {
            const auto [uid, gid] = playerIds();
            for (const std::string& d : {runtime, dataHome, home}) {
                if (::chown(d.c_str(), uid, gid) != 0) ADD_FAILURE() << "cannot give " << d << " to the player";
            }
        }
    }
    ~Sandbox() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    EnvChanges env() const {
        return {{"XDG_RUNTIME_DIR", runtime},
                {"XDG_DATA_HOME", dataHome},
                {"VELMORANDINE_LOCK_HOME", home},
                {"VELMORANDINE_LOCK_TMP", tmp}};
    }
    // The same without a runtime directory, as from cron, ssh or su.
    EnvChanges envWithoutRuntime() const {
        EnvChanges e = env();
        e["XDG_RUNTIME_DIR"] = std::nullopt;
        return e;
    }
    // The user's place under the /tmp stand-in.
    std::string userTmp() const { return tmp + "/velmorandine-" + std::to_string(::geteuid()); }
};

inline int run(const std::vector<std::string>& args, const EnvChanges& env, As as = As::Tester) {
    Probe p(args, env, as);
    EXPECT_TRUE(p.started());
    return p.wait();
}

inline int killedBy(int status) { return WIFSIGNALED(status) ? WTERMSIG(status) : 0; }
inline int exitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

} // namespace probetest
