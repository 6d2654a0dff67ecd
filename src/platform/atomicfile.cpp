#include "platform/atomicfile.h"

namespace platform {

AtomicFile::AtomicFile(const QString& target) : target_(target), file_(target)
{
    file_.setDirectWriteFallback(false);
}

AtomicFile::~AtomicFile()
{
    if (open_)
        file_.cancelWriting();
}

bool AtomicFile::open()
{
    open_ = file_.open(QIODevice::WriteOnly);
    failed_ = !open_;
    return open_;
}

bool AtomicFile::write(const char* data, qint64 len)
{
    if (!open_ || failed_)
        return false;
    if (file_.write(data, len) != len)
        failed_ = true;
    return !failed_;
}

bool AtomicFile::commit()
{
    if (!open_)
        return false;
    open_ = false;
    if (failed_) {
        file_.cancelWriting();
        file_.commit();
        return false;
    }
    return file_.commit();
}

void AtomicFile::cancel()
{
    if (open_) {
        file_.cancelWriting();
        file_.commit();
        open_ = false;
    }
}

bool replaceFileContents(const QString& target, const QByteArray& data)
{
    AtomicFile f(target);
    if (!f.open())
        return false;
    f.write(data);
    return f.commit();
}

} // namespace platform
