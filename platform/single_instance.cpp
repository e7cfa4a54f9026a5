#include "platform/single_instance.h"

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/paths.h"

namespace platform {
namespace {

// Without a lock the game still runs; only a second copy goes unnoticed.
void sayUnlocked(const std::string& path, int err) {
    std::fprintf(stderr, "[storage] keine Sperre %s: %s — eine zweite Kopie würde nicht erkannt\n", path.c_str(),
                 std::strerror(err));
}

enum class Claim { Held, Refused, Failed };

struct Lock {
    Claim claim = Claim::Failed;
    int fd = -1;     // open and locked while held
    int error = 0;   // why it failed
    std::string path;
};

// Opens (making it when missing) and locks the file `name` in the directory
// `dirFd`; Refused when another process holds it.
Lock lockFile(int dirFd, const std::string& name, int extraFlags, std::string path) {
    Lock l;
    l.path = std::move(path);
    const int fd = ::openat(dirFd, name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | extraFlags, 0600);
    if (fd < 0) {
        l.error = errno;
        return l;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        l.claim = Claim::Held;
        l.fd = fd;
        return l;
    }
    l.error = errno;
    ::close(fd);
    if (l.error == EWOULDBLOCK) l.claim = Claim::Refused;
    return l;
}

// The data directory as both copies name it, whatever the spelling of the
// path to it ("//", a linked parent). Only the parent is resolved: the
// directory itself may be missing, a file, or mended in between.
std::string sameDataDir(const std::string& dir) {
    const std::size_t slash = dir.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return dir;
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::weakly_canonical(dir.substr(0, slash), ec);
    return ec ? dir : parent.string() + dir.substr(slash);
}

// The second lock's name: one per data directory, so that copies playing
// different folders do not refuse each other.
std::string runtimeLockName(const std::string& dataDir) {
    std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
    for (const unsigned char c : sameDataDir(dataDir)) h = (h ^ c) * 0x100000001b3ull;
    char name[48];
    std::snprintf(name, sizeof name, "Velmorandine-%016" PRIx64 ".lock", h);
    return name;
}

// A directory of the user's own under /tmp for when the session has no
// runtime directory: made private, and used only when it is a real
// directory (not a link) that this user owns and no one else may write,
// so that no one can plant the lock file. -1 otherwise.
int openPrivateTmpDir(std::string* path) {
    *path = "/tmp/velmorandine-" + std::to_string(::geteuid());
    ::mkdir(path->c_str(), 0700);  // it may be there already
    const int fd = ::open(path->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 022) != 0) {
        ::close(fd);
        errno = EPERM;
        return -1;
    }
    return fd;
}

// The lock in a place the user can always write, whatever becomes of the
// data directory: the runtime directory, else the private one under /tmp.
Lock lockInRuntimeDir(const std::string& dataDir) {
    const std::string name = runtimeLockName(dataDir);
    Lock l;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') {
        const int dirFd = ::open(runtime, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            l = lockFile(dirFd, name, O_NOFOLLOW, std::string(runtime) + "/" + name);
            ::close(dirFd);
            if (l.claim != Claim::Failed) return l;
        }
    }
    std::string dir;
    const int dirFd = openPrivateTmpDir(&dir);
    if (dirFd < 0) {
        l.error = errno;
        l.path = dir + "/" + name;
        return l;
    }
    l = lockFile(dirFd, name, O_NOFOLLOW, dir + "/" + name);
    ::close(dirFd);
    return l;
}

void release(Lock& l) {
    if (l.fd >= 0) ::close(l.fd);
    l.fd = -1;
}

} // namespace

bool claimSingleInstance() {
    // Held open and locked until the process ends; the system releases the
    // locks however it ends.
    static bool held = false;
    if (held) return true;
    const std::string& dir = paths::dataDir();
    if (dir.empty()) return true;  // no data directory: said once already

    // First the lock that can always be taken, so that a copy is refused
    // even when the data directory cannot hold its lock (read-only, a file
    // in its place), and also when it could not at the first copy's start
    // but can now.
    Lock runtime = lockInRuntimeDir(dir);
    if (runtime.claim == Claim::Refused) return false;
    // The data directory's own lock, as ever: it also refuses a copy that
    // took its runtime lock elsewhere (another session of the same user).
    const std::string path = dir + "/lock";
    Lock data = lockFile(AT_FDCWD, path, 0, path);
    if (data.claim == Claim::Refused) {
        release(runtime);
        return false;
    }
    held = runtime.claim == Claim::Held || data.claim == Claim::Held;
    if (!held) {
        sayUnlocked(data.path, data.error);
        sayUnlocked(runtime.path, runtime.error);
    }
    return true;
}

} // namespace platform
