#pragma once
// Zip archives made by the tests with libzip, hostile ones too.
#include <QByteArray>
#include <QString>
#include <vector>

namespace testenv {

struct ZipEntry {
    QString name;
    QByteArray data;
    bool link = false;        // a symbolic link (data = its target)
    bool encrypted = false;   // AES-256 with password "geheim"
    bool stored = true;       // no compression (so a flipped byte reaches the checksum)
};

// Writes the archive; false when libzip refused.
bool makeZip(const QString& path, const std::vector<ZipEntry>& entries);
// Flips one byte of the first stored entry's data (the archive then fails its checksum).
bool corruptFirstEntry(const QString& path, const QByteArray& data);

} // namespace testenv
