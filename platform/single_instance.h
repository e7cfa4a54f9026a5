#pragma once
// One running game per user and data directory: the first process holds
// exclusive locks for as long as it lives, on "lock" in the data directory,
// on its own byte of ".velmorandine.lock" in the user's home directory (as
// the password database names it, so copies started in any environment
// meet there) and on a file named after the data directory in the runtime
// directory ($XDG_RUNTIME_DIR when only the user may write it, else a
// private directory of the user's under /tmp). The last two can be taken
// even when the data directory cannot hold a lock (read-only, a file in its
// place), so a second copy is refused then too. No lock is opened through a
// link, nor in a directory others may write.
namespace platform {

// True when this process holds a lock (also when no lock file can be opened
// at all: the game then runs without one, and says so); false when another
// process holds any. Later calls in a process that holds one return true.
bool claimSingleInstance();

} // namespace platform
