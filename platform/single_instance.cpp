#include "platform/single_instance.h"

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

Lock failed(std::string path, int err) {
    Lock l;
    l.path = std::move(path);
    l.error = err;
    return l;
}

// Opens (making it when missing) the file `name` in the directory `dirFd`,
// never through a link: a link in its place is not followed, so nothing is
// made or opened wherever it points.
int openLockFile(int dirFd, const std::string& name, const std::string& path) {
    const int fd = ::openat(dirFd, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == ELOOP) {
        std::fprintf(stderr, "[storage] Sperre %s ist ein Verweis und bleibt unbenutzt\n", path.c_str());
        errno = ELOOP;
    }
    return fd;
}

// Opens and locks the whole file `name` in `dirFd`; Refused when another
// process holds it.
Lock lockFile(int dirFd, const std::string& name, std::string path) {
    const int fd = openLockFile(dirFd, name, path);
    if (fd < 0) return failed(std::move(path), errno);
    Lock l;
    l.path = std::move(path);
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

// The data directory as every copy names it, whatever the spelling of the
// path to it ("//", a linked parent). Only the parent is resolved: the
// directory itself may be missing, a file, or mended in between.
std::string sameDataDir(const std::string& dir) {
    const std::size_t slash = dir.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return dir;
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::weakly_canonical(dir.substr(0, slash), ec);
    return ec ? dir : parent.string() + dir.substr(slash);
}

// One figure per data directory, so that copies playing different folders
// do not refuse each other.
std::uint64_t dataDirHash(const std::string& dataDir) {
    std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
    for (const unsigned char c : sameDataDir(dataDir)) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

std::string runtimeLockName(std::uint64_t hash) {
    char name[48];
    std::snprintf(name, sizeof name, "Velmorandine-%016" PRIx64 ".lock", hash);
    return name;
}

// A directory no one but this user (or root) can write in, so that no one
// can plant or take away a lock file there: not a link, owned by the user,
// closed to group and others' writing. -1 otherwise.
int openOwnDir(const std::string& path, bool followLink, bool rootMayOwn = false) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0) return -1;
    struct stat st {};
    const bool ours = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) &&
                      (st.st_uid == ::geteuid() || (rootMayOwn && st.st_uid == 0)) && (st.st_mode & 022) == 0;
    if (!ours) {
        ::close(fd);
        errno = EPERM;
        return -1;
    }
    return fd;
}

// A place the tests name in the environment instead of the system's own,
// so that they never take or spoil a lock of the player's; absolute paths
// only.
const char* standIn(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : nullptr;
}

// The lock file `name` in `dir`, a directory only the user may write.
Lock lockInOwnDir(const std::string& dir, const std::string& name) {
    const std::string path = dir + "/" + name;
    const int dirFd = openOwnDir(dir, false);
    if (dirFd < 0) return failed(path, errno);
    Lock l = lockFile(dirFd, name, path);
    ::close(dirFd);
    return l;
}

// The session's runtime directory; a session's copies meet there even
// where the home and /tmp cannot hold a lock. One others may write (a
// shared 1777 folder) is not used: anyone could make and hold the lock
// there first. Failed with no path when there is none.
Lock lockInRuntimeDir(std::uint64_t hash) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || runtime[0] != '/') return {};
    return lockInOwnDir(runtime, runtimeLockName(hash));
}

// The user's private directory under /tmp: the same for every copy of the
// user whatever its environment, for when the home cannot hold the lock.
// Another user may have made it first (or a link in its place); it is then
// not used.
Lock lockInTmp(std::uint64_t hash) {
    const char* root = standIn("VELMORANDINE_LOCK_TMP");
    const std::string dir = std::string(root ? root : "/tmp") + "/velmorandine-" + std::to_string(::geteuid());
    ::mkdir(dir.c_str(), 0700);  // it may be there already
    return lockInOwnDir(dir, runtimeLockName(hash));
}

// The meeting place that does not depend on the environment: every copy on
// a data directory, started from the desktop, su, ssh or cron alike, finds
// the same home directory in the password database. One file there serves
// every data directory: each locks its own byte of it (open file
// description locks, which like flock belong to the open file and end with
// the process), so no file is left behind per folder played.
Lock lockInHome(std::uint64_t hash) {
    std::string home;
    if (const char* given = standIn("VELMORANDINE_LOCK_HOME")) {
        home = given;
    } else {
        std::vector<char> buf(4096);
        passwd pw {};
        passwd* found = nullptr;
        if (::getpwuid_r(::geteuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found || !pw.pw_dir ||
            pw.pw_dir[0] != '/')
            return failed("~/.velmorandine.lock", ENOENT);
        home = pw.pw_dir;
    }
    const std::string path = (home == "/" ? "" : home) + "/.velmorandine.lock";
    // Home itself may be reached through a link (/home -> /usr/home).
    const int dirFd = openOwnDir(home, true, true);
    if (dirFd < 0) return failed(path, errno);
    const int fd = openLockFile(dirFd, ".velmorandine.lock", path);
    const int openErr = errno;
    ::close(dirFd);
    if (fd < 0) return failed(path, openErr);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        return failed(path, EPERM);
    }
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = static_cast<off_t>(hash >> 2);  // any byte of a file, which need not be that long
    range.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &range) == 0) {
        Lock l;
        l.claim = Claim::Held;
        l.fd = fd;
        l.path = path;
        return l;
    }
    const int err = errno;
    ::close(fd);
    Lock l = failed(path, err);
    if (err == EAGAIN || err == EACCES) l.claim = Claim::Refused;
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
    const std::uint64_t hash = dataDirHash(dir);

    // Every copy takes the locks one after another in the same order, and
    // the first one held elsewhere refuses it: it lets go of what it took
    // and stops. A copy is thus refused only by one that holds that lock
    // and goes on along the same order, so however copies started together
    // interleave, the last of them along it plays: exactly one.
    //
    // The home's meets copies started in any environment. Where the home
    // cannot hold it, the user's place under /tmp stands in, which is the
    // same in every environment too. The data directory's own stays as it
    // always was, and the session's runtime directory serves where another
    // user has spoilt the /tmp place. All but the data directory's hold
    // while the data directory cannot (read-only, a file in its place).
    std::vector<Lock> locks;
    const auto refused = [&](Lock l) {
        locks.push_back(std::move(l));
        if (locks.back().claim != Claim::Refused) return false;
        for (Lock& mine : locks) release(mine);
        return true;
    };
    if (refused(lockInHome(hash))) return false;
    if (locks.back().claim != Claim::Held && refused(lockInTmp(hash))) return false;
    if (refused(lockFile(AT_FDCWD, dir + "/lock", dir + "/lock"))) return false;
    if (refused(lockInRuntimeDir(hash))) return false;

    for (const Lock& l : locks) held = held || l.claim == Claim::Held;
    if (!held) {
        for (const Lock& l : locks) {
            if (!l.path.empty()) sayUnlocked(l.path, l.error);
        }
    }
    return true;
}

} // namespace platform
