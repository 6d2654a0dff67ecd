#pragma once
// Safe replace: every rewrite of an existing file goes to a work file in the same folder,
// which takes the target's place (atomic rename) only when it is complete and flushed to
// the disk. Work files buffer their data, so a full disk may show only at the last flush,
// which is checked like every write. The original is never deleted first; after any failure it is intact and the
// work file is gone.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace platform {

class AtomicFile {
public:
    explicit AtomicFile(const QString& target);
    ~AtomicFile();                         // not committed: the work file is discarded
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // False when the work file cannot be created, or the target is write-protected.
    bool open();
    bool write(const char* data, qint64 len);
    bool write(const QByteArray& data) { return write(data.constData(), data.size()); }
    bool commit();                         // write the rest, flush, sync, rename over the target
    void cancel();                         // discard the work file, target untouched
    bool failed() const { return failed_; }
    QString target() const { return target_; }
    QString errorString() const { return fehler_; }   // German reason of the first failure

private:
    bool aufDiePlatte(const char* data, qint64 len);
    void fehlschlag(const QString& grund);
    void verwerfen();

    QString target_;
    QString ziel_;                         // the file replaced: target_, or what a link names
    QFile file_;
    QByteArray puffer_;
    QString fehler_;
    bool failed_ = false;
    bool open_ = false;
    qint64 geschrieben_ = 0;               // bytes in the work file
    qint64 angestossen_ = 0;               // of which the write-back was started
};

// Whole-file convenience: writes data through a work file and replaces target.
bool replaceFileContents(const QString& target, const QByteArray& data);

} // namespace platform
