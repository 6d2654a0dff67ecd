#include "platform/singleinstance.h"

#include "platform/appdirs.h"

#include <QLockFile>
#include <memory>

namespace platform {
namespace {
std::unique_ptr<QLockFile> g_lock;
}

QString instanceLockFile(const QString& folder)
{
    return folder + QLatin1Char('/') + executableBaseName() + QStringLiteral(".lock");
}

InstanceLock acquireInstanceLock(const QString& folder)
{
    releaseInstanceLock();
    auto lock = std::make_unique<QLockFile>(instanceLockFile(folder));
    // Only a dead owner makes a lock stale, never its age: the program runs for hours.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        g_lock = std::move(lock);
        return InstanceLock::Acquired;
    }
    return lock->error() == QLockFile::LockFailedError ? InstanceLock::HeldElsewhere
                                                       : InstanceLock::Unavailable;
}

void releaseInstanceLock()
{
    g_lock.reset();
}

} // namespace platform
