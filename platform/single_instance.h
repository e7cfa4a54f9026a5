#pragma once
// One running game per user and data directory: the first process holds two
// exclusive locks for as long as it lives, on "lock" in the data directory
// and on a file named after the data directory in the runtime directory
// ($XDG_RUNTIME_DIR, else a private directory of the user's under /tmp).
// The second can be taken even when the data directory cannot hold a lock
// (read-only, a file in its place), so a second copy is refused then too.
namespace platform {

// True when this process holds a lock (also when neither lock file can be
// opened at all: the game then runs without one, and says so); false when
// another process holds either. Later calls in a process that holds one
// return true.
bool claimSingleInstance();

} // namespace platform
