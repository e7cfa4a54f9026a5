#pragma once
// One running game per user and data directory: the first process holds
// exclusive locks for as long as it lives, on its own byte of
// ".velmorandine.lock" in the user's home directory (as the password
// database names it, so copies started in any environment meet there), or
// where the home cannot hold that on a file named after the data directory
// in the user's private directory under /tmp (the same in every
// environment too); on "lock" in the data directory; and on a file named
// after the data directory in $XDG_RUNTIME_DIR when only the user may write
// it. All but the data directory's can be taken when it cannot hold a lock
// (read-only, a file in its place), so a second copy is refused then too.
// No lock is opened through a link, nor in a directory others may write.
//
// The tests set VELMORANDINE_LOCK_HOME and VELMORANDINE_LOCK_TMP (absolute
// paths) to stand in for the home and for /tmp, so that they never meet a
// player's own locks.
namespace platform {

// True when this process holds a lock (also when no lock file can be opened
// at all: the game then runs without one, and says so); false when another
// process holds any. Later calls in a process that holds one return true.
bool claimSingleInstance();

} // namespace platform
