/*
 * Builds archives entry by entry with libzip and damages them afterwards. makeZip goes on after an
 * entry that fails, so an archive can exist although it returns false. corruptFirstEntry finds its
 * place by searching the file for the plain bytes, so it needs an entry stored without compression
 * or encryption.
 */
#include "support/zips.h"

#include <QFile>
#include <sys/stat.h>
#include <zip.h>

namespace testenv {

bool makeZip(const QString& path, const std::vector<ZipEntry>& entries)
{
    QFile::remove(path);
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za)
        return false;
    bool ok = true;
    // libzip reads the data at close: it stays here until then.
    std::vector<QByteArray> daten;
    daten.reserve(entries.size());
    for (const ZipEntry& e : entries) {
        const QByteArray* copy = &daten.emplace_back(e.data);
        zip_source_t* src = zip_source_buffer(za, copy->constData(), zip_uint64_t(copy->size()), 0);
        const QByteArray name = e.name.toUtf8();
        const zip_int64_t idx = zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (idx < 0) {
            // Only a successful add passes ownership of the source to the archive.
            zip_source_free(src);
            ok = false;
            continue;
        }
        if (e.stored)
            zip_set_file_compression(za, zip_uint64_t(idx), ZIP_CM_STORE, 0);
        // The Unix file mode, with its link type, belongs in the upper 16 bits.
        if (e.link)
            zip_file_set_external_attributes(za, zip_uint64_t(idx), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFLNK | 0777) << 16);
        if (e.encrypted && zip_file_set_encryption(za, zip_uint64_t(idx), ZIP_EM_AES_256, "geheim") != 0)
            ok = false;
    }
    if (zip_close(za) != 0) {
        // A failed close leaves the archive open, so it still has to be released.
        zip_discard(za);
        return false;
    }
    return ok;
}

bool corruptFirstEntry(const QString& path, const QByteArray& data)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray all = f.readAll();
    const qsizetype at = all.indexOf(data);
    if (at < 0)
        return false;
    all[at + data.size() / 2] = char(all[at + data.size() / 2] ^ 0x55);
    f.seek(0);
    return f.write(all) == all.size();
}

} // namespace testenv
