#pragma once
// One running program per program folder: a lock file in the folder, held for the whole
// run. A lock left behind by a program that crashed is taken over.
#include <QString>

namespace platform {

enum class InstanceLock {
    Acquired,       // this process runs as the one instance
    HeldElsewhere,  // another running process holds the lock
    Unavailable,    // the lock cannot be made (read-only folder, ...): run without it
};

InstanceLock acquireInstanceLock(const QString& folder);
void releaseInstanceLock();
QString instanceLockFile(const QString& folder);   // folder + "/Quotara.lock"

} // namespace platform
