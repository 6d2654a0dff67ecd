#include "platform/atomicfile.h"

#include "platform/fileerror.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr qint64 kPuffer = 256 * 1024;
constexpr qint64 kAnstoss = 8 * 1024 * 1024;   // bytes after which their write-back is started

} // namespace

AtomicFile::AtomicFile(const QString& target) : target_(target) {}

AtomicFile::~AtomicFile() { verwerfen(); }

bool AtomicFile::open()
{
    verwerfen();
    failed_ = false;
    fehler_.clear();
    puffer_.clear();
    // A link is followed: the file it names is replaced, the link stays.
    ziel_ = target_;
    const QFileInfo info(target_);
    if (info.isSymLink()) {
        const QString echt = info.canonicalFilePath();
        ziel_ = echt.isEmpty() ? info.symLinkTarget() : echt;
    }
    const QFileInfo ziel(ziel_);
    if (ziel.isDir()) {
        fehlschlag(QStringLiteral("Der Name bezeichnet einen Ordner, keine Datei."));
        return false;
    }
    if (ziel.exists() && !ziel.isWritable()) {   // a write-protected file is not replaced
        fehlschlag(QStringLiteral("Die Datei ist schreibgeschützt."));
        return false;
    }
    // A fresh name beside the target, never an existing file.
    for (int versuch = 0; versuch < 16; ++versuch) {
        file_.setFileName(ziel_ + QStringLiteral(".~")
                          + QString::number(QRandomGenerator::global()->generate(), 36));
        if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            open_ = true;
            geschrieben_ = angestossen_ = 0;
            if (ziel.exists())
                file_.setPermissions(ziel.permissions());
            return true;
        }
        if (file_.error() != QFileDevice::OpenError || !QFileInfo::exists(file_.fileName()))
            break;
    }
    fehlschlag(dateifehlerText(file_));
    return false;
}

void AtomicFile::fehlschlag(const QString& grund)
{
    if (!failed_)
        fehler_ = grund;
    failed_ = true;
}

bool AtomicFile::aufDiePlatte(const char* data, qint64 len)
{
    const qint64 erlaubt = takeDiskSpace(len);
    if (erlaubt > 0 && file_.write(data, erlaubt) != erlaubt) {
        fehlschlag(dateifehlerText(file_));
        return false;
    }
    // Large files go to the disk while they are written, not all at the sync of commit():
    // that would hold up the caller (a window) for as long as the disk needs for them all.
    geschrieben_ += erlaubt;
    if (geschrieben_ - angestossen_ >= kAnstoss) {
        ::sync_file_range(file_.handle(), angestossen_, geschrieben_ - angestossen_, SYNC_FILE_RANGE_WRITE);
        angestossen_ = geschrieben_;
    }
    if (erlaubt < len) {
        fehlschlag(datentraegerVollText());
        return false;
    }
    return true;
}

bool AtomicFile::write(const char* data, qint64 len)
{
    if (!open_ || failed_)
        return false;
    if (puffer_.size() + len <= kPuffer) {
        puffer_.append(data, len);
        return true;
    }
    if (!puffer_.isEmpty()) {
        const bool ok = aufDiePlatte(puffer_.constData(), puffer_.size());
        puffer_.clear();
        if (!ok)
            return false;
    }
    if (len >= kPuffer)
        return aufDiePlatte(data, len);
    puffer_.append(data, len);
    return true;
}

bool AtomicFile::commit()
{
    if (!open_)
        return false;
    if (!failed_ && !puffer_.isEmpty())
        aufDiePlatte(puffer_.constData(), puffer_.size());
    puffer_.clear();
    if (!failed_ && ::fsync(file_.handle()) != 0)
        fehlschlag(dateifehlerText(QFileDevice::WriteError, QString::fromLocal8Bit(std::strerror(errno))));
    file_.close();
    if (!failed_ && file_.error() != QFileDevice::NoError)
        fehlschlag(dateifehlerText(file_));
    open_ = false;
    if (failed_) {
        QFile::remove(file_.fileName());
        return false;
    }
    // POSIX rename replaces the target in one step: a reader sees the old or the new file.
    if (std::rename(QFile::encodeName(file_.fileName()).constData(), QFile::encodeName(ziel_).constData()) != 0) {
        fehlschlag(dateifehlerText(QFileDevice::WriteError, QString::fromLocal8Bit(std::strerror(errno))));
        QFile::remove(file_.fileName());
        return false;
    }
    return true;
}

void AtomicFile::cancel() { verwerfen(); }

void AtomicFile::verwerfen()
{
    puffer_.clear();
    if (open_) {
        file_.close();
        QFile::remove(file_.fileName());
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
