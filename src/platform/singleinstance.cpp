#include "platform/singleinstance.h"

#include "platform/appdirs.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <memory>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace platform {
namespace {
std::unique_ptr<QLockFile> g_lock;

// A running instance holds an exclusive lock on its lock file for the whole run, and the
// system drops it when that process ends, however it ends. A lock file nobody holds was
// left behind, even when its contents cannot tell (written on another computer, cut short
// by a power failure, damaged). A file younger than a few seconds may belong to an
// instance starting right now and is left alone.
bool leftBehind(const QString& file)
{
#if defined(Q_OS_UNIX)
    const QFileInfo info(file);
    if (!info.isFile())
        return false;
    const QDateTime changed = info.lastModified();
    if (!changed.isValid() || qAbs(changed.secsTo(QDateTime::currentDateTime())) < 5)
        return false;
    const QByteArray name = QFile::encodeName(file);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool frei = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        frei = ::unlink(name.constData()) == 0;
    // EWOULDBLOCK: a running instance holds it; any other failure: the file system cannot
    // tell, so the lock counts as held.
    ::close(fd);
    return frei;
#else
    Q_UNUSED(file);
    return false;
#endif
}

} // namespace

QString instanceLockFile(const QString& folder)
{
    return folder + QLatin1Char('/') + executableBaseName() + QStringLiteral(".lock");
}

InstanceLock acquireInstanceLock(const QString& folder)
{
    releaseInstanceLock();
    const QString file = instanceLockFile(folder);
    for (int versuch = 0; versuch < 2; ++versuch) {
        auto lock = std::make_unique<QLockFile>(file);
        // Only a dead owner makes a lock stale, never its age: the program runs for hours.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            g_lock = std::move(lock);
            return InstanceLock::Acquired;
        }
        if (lock->error() != QLockFile::LockFailedError)
            return InstanceLock::Unavailable;
        if (!leftBehind(file))
            break;
    }
    return InstanceLock::HeldElsewhere;
}

void releaseInstanceLock()
{
    g_lock.reset();
}

} // namespace platform
