#pragma once
// Runs a part of a test in a child process as the player: never root, so
// that what the player may not read or write is real even when the tests
// run as root (the child then drops to the user "nobody").
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/platform/store_fixture.h"

namespace playertest {

// A directory every user may enter and write in, as a player's data
// directory is to the player.
inline std::string openDir(const std::string& name) {
    const std::string dir = "/tmp/velmorandine-guard-" + std::to_string(::getpid()) + "-" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ::chmod(dir.c_str(), 0777);
    return dir;
}

// The uid and gid the child runs as when the tests run as root.
inline bool ordinaryUser(uid_t* uid, gid_t* gid) {
    if (const passwd* pw = ::getpwnam("nobody")) {
        *uid = pw->pw_uid;
        *gid = pw->pw_gid;
        return true;
    }
    *uid = *gid = 65534;
    return true;
}

struct ChildResult {
    int status = -1;  // the exit status; -1 when it did not end by itself
    std::string err;  // its standard error
};

// Runs body in a child as the player (never root), with a deadline: a child
// that blocks is killed and reported as such.
inline ChildResult asPlayer(const std::string& dir, const std::function<int()>& body) {
    const std::string errPath = dir + ".stderr";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        ::dup2(fd, 2);
        if (::geteuid() == 0) {
            uid_t uid;
            gid_t gid;
            ordinaryUser(&uid, &gid);
            if (::setgid(gid) != 0 || ::setuid(uid) != 0) _exit(90);
        }
        ::alarm(20);
        const int rc = body();
        std::fflush(stderr);
        _exit(rc);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ChildResult r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = storetest::readFile(errPath);
    ::unlink(errPath.c_str());
    return r;
}

} // namespace playertest
