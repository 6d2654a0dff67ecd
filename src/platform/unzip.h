#pragma once
// Reading zip archives (libzip). An archive is checked whole when it is opened: an entry whose
// name leaves the target folder ("..", an absolute path, a drive letter), a link, an encrypted
// entry or too many entries make the whole archive refused. Entries are unpacked one at a
// time into a file the caller names (never a name taken from the archive), through a work file
// that replaces the target only when the entry was read completely with a correct checksum.
#include "platform/ergebnis.h"
#include "platform/progress.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

namespace platform {

class ZipReader {
public:
    static constexpr int kMaxEntries = 1000;

    // anzeigeName names the archive in messages when archive is a work file of another name
    // (a download not yet in its place); by default the archive's own file name.
    explicit ZipReader(const QString& archive, const QString& anzeigeName = QString());
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Opens and checks the archive; Fehler with the German reason when it is refused.
    Ergebnis open();

    // The entries' names as stored (folders end in "/").
    QStringList names() const { return namen_; }
    // The index of the file entry whose name (without its folders) equals name without regard
    // to case, or -1.
    int findFile(const QString& name) const;
    // The size the archive states for an entry.
    qint64 size(int index) const;

    // Unpacks entry index into target. An entry larger than maxBytes (stated or really) is
    // refused. progress gets (bytes done, entry size); false from it cancels (a Fehler, too).
    // Fehler with the German reason when target was not written.
    Ergebnis extract(int index, const QString& target, qint64 maxBytes, const Progress& progress = {});

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
    QString archiv_;
    QString name_;
    QStringList namen_;
};

} // namespace platform
