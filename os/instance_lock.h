#pragma once
// One running copy per executable name and user. The lock is an exclusive flock on a file in the
// user's private runtime directory, or without one in a private directory in the user's cache; the kernel drops it when the process ends, however it ends,
// and no other user can take or fake it.

#include <string>

namespace zorvik {

enum class InstanceLockResult {
    Acquired,           // no other copy holds the name; this process now holds it until it ends
    AlreadyRunning,     // another process holds the name
    Failed,             // the lock file cannot be made (something else holds its name, bad name, ...)
    NoPrivateDirectory, // neither the runtime directory nor the cache offers a directory only we reach
};

// Takes the lock called `name` for the rest of the process's life. The descriptor is opened
// close-on-exec, so programs started later do not carry the lock with them. With NoPrivateDirectory,
// `problem` (when given) says why, naming the directory.
InstanceLockResult acquireInstanceLock(const std::string& name, std::string* problem = nullptr);

// Where the copy holding the lock `name` listens for later starts: a socket beside the lock file,
// so only this user reaches it. "" when there is no private directory for it.
std::string instanceChannelPath(const std::string& name);

} // namespace zorvik
