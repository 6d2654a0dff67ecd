/*
 * Checks a zip archive through libzip and unpacks single entries of it into files. open() comes
 * first: it refuses the archive as a whole at the first entry it can't accept, and otherwise fills
 * lists of names, sizes and folder marks. Before that the lists are empty, so findFile() and
 * size() answer -1 and extract() fails. findFile() turns a file name into the index that size()
 * and extract() take.
 */
#include "platform/unzip.h"

#include "platform/atomicfile.h"
#include "platform/fileerror.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sys/stat.h>
#include <zip.h>

namespace platform {

// The open archive and, per entry, its stated size (-1 when unknown) and whether it is a folder.
// zip_discard() closes without writing anything back, which suits an archive that is only read.
struct ZipReader::Impl {
    zip_t* za = nullptr;
    std::vector<qint64> groessen;
    std::vector<bool> ordner;
    ~Impl()
    {
        if (za)
            zip_discard(za);
    }
};

namespace {

// A name that would land outside the folder it is unpacked into.
bool entweicht(const QString& name)
{
    // Backslashes count as separators too, so "..\x" is caught like "../x".
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.startsWith(QLatin1Char('/')))
        return true;
    // A drive prefix such as "C:" is refused even without a slash after it.
    if (n.size() >= 2 && n[1] == QLatin1Char(':') && n[0].isLetter())
        return true;
    // Only a whole part equal to ".." counts: "a..b" passes, while "a/../b" is refused although it
    // would stay inside.
    for (const QString& teil : n.split(QLatin1Char('/')))
        if (teil == QLatin1String(".."))
            return true;
    return false;
}

QString zipFehler(int code)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return text;
}

// Reads n bytes (at most 8) as a little-endian number: the bytes 50 4B 05 06 give 0x06054b50. The
// cast to unsigned char keeps bytes from 0x80 up from being sign-extended over the higher ones.
quint64 leseLE(const char* p, int n)
{
    quint64 v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

// The count of entries that the end record of the archive states (its zip64 form included),
// read before libzip reads the whole directory: an archive of a million entries is refused
// without the time and memory that costs. -1 when no end record is found (libzip then says
// what is wrong with the file).
qint64 eintraegeLautEnde(const QString& archiv)
{
    QFile f(archiv);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The end record has 22 fixed bytes and a comment of up to 65535, so it must start within the
    // last 65557 bytes of the file.
    constexpr qint64 kEnde = 22, kKommentar = 65535;
    const qint64 groesse = f.size();
    const qint64 von = std::max<qint64>(0, groesse - kEnde - kKommentar);
    if (groesse < kEnde || !f.seek(von))
        return -1;
    const QByteArray schluss = f.read(groesse - von);
    // Searches backwards, so the signature nearest the end of the file wins.
    for (qint64 i = schluss.size() - kEnde; i >= 0; --i) {
        const char* p = schluss.constData() + i;
        if (leseLE(p, 4) != 0x06054b50)
            continue;
        // 0xFFFF in the 16-bit count says that the real number may stand in the zip64 end record.
        const quint64 anzahl = leseLE(p + 10, 2);
        if (anzahl != 0xFFFF)
            return static_cast<qint64>(anzahl);
        // zip64: the locator just before the end record names the zip64 end record
        const qint64 lage = von + i - 20;
        if (lage < 0 || !f.seek(lage))
            return -1;
        const QByteArray locator = f.read(20);
        // With no locator there, 65535 is taken as the count itself.
        if (locator.size() != 20 || leseLE(locator.constData(), 4) != 0x07064b50)
            return static_cast<qint64>(anzahl);
        const qint64 ende64 = static_cast<qint64>(leseLE(locator.constData() + 8, 8));
        if (ende64 < 0 || !f.seek(ende64))
            return -1;
        const QByteArray satz = f.read(56);
        if (satz.size() != 56 || leseLE(satz.constData(), 4) != 0x06064b50)
            return -1;
        // The cap at 2^62 keeps the cast from turning a huge count negative, which would slip
        // under the limit in open().
        return static_cast<qint64>(std::min<quint64>(leseLE(satz.constData() + 32, 8), quint64(1) << 62));
    }
    return -1;
}

} // namespace

// Doesn't touch the file yet; messages name the archive by anzeigeName, or by its bare file name
// when that is empty.
ZipReader::ZipReader(const QString& archive, const QString& anzeigeName)
    : d_(std::make_unique<Impl>()), archiv_(archive),
      name_(anzeigeName.isEmpty() ? QFileInfo(archive).fileName() : anzeigeName)
{
}
// Defined here because unique_ptr needs the complete Impl to delete it.
ZipReader::~ZipReader() = default;

Ergebnis ZipReader::open()
{
    const QString& name = name_;
    const QString abgelehnt = QStringLiteral("Das Archiv %1 wird nicht entpackt: ").arg(name);
    // A result of -1 passes this test and leaves the verdict to zip_open().
    if (const qint64 laut = eintraegeLautEnde(archiv_); laut > kMaxEntries) {
        return Ergebnis::fehler(abgelehnt
                                + QStringLiteral("es enthält %1 Einträge, mehr als die erlaubten %2.").arg(laut).arg(kMaxEntries));
    }
    int err = 0;
    d_->za = zip_open(QFile::encodeName(archiv_).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!d_->za) {
        // These codes mean that the file can't be opened or read; other codes are reported as a
        // damaged or invalid archive.
        if (err == ZIP_ER_NOENT || err == ZIP_ER_OPEN || err == ZIP_ER_READ)
            return Ergebnis::fehler(QStringLiteral("Das Archiv %1 kann nicht gelesen werden (%2).").arg(name, zipFehler(err)));
        return Ergebnis::fehler(
            QStringLiteral("Die Datei %1 ist kein gültiges Zip-Archiv oder ist beschädigt (%2).").arg(name, zipFehler(err)));
    }
    // Counted again, since the end record only states a number and this is what libzip really
    // found.
    const zip_int64_t anzahl = zip_get_num_entries(d_->za, 0);
    if (anzahl > kMaxEntries) {
        return Ergebnis::fehler(abgelehnt
                                + QStringLiteral("es enthält %1 Einträge, mehr als die erlaubten %2.").arg(anzahl).arg(kMaxEntries));
    }
    for (zip_int64_t i = 0; i < anzahl; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(d_->za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            return Ergebnis::fehler(abgelehnt + QStringLiteral("sein Verzeichnis ist beschädigt."));
        }
        const QString eintrag = QString::fromUtf8(st.name);
        if (eintrag.isEmpty() || entweicht(eintrag)) {
            return Ergebnis::fehler(abgelehnt
                                    + QStringLiteral("der Eintrag \"%1\" würde außerhalb des Zielordners landen.").arg(eintrag));
        }
        zip_uint8_t opsys = 0;
        zip_uint32_t attribute = 0;
        // Unix archives keep the file mode in the upper 16 bits: 0xA1FF0000 gives 0xA1FF, whose
        // type bits 0xA000 mark a symbolic link.
        if (zip_file_get_external_attributes(d_->za, zip_uint64_t(i), 0, &opsys, &attribute) == 0
            && opsys == ZIP_OPSYS_UNIX && ((attribute >> 16) & S_IFMT) == S_IFLNK) {
            return Ergebnis::fehler(abgelehnt + QStringLiteral("der Eintrag \"%1\" ist ein Verweis (Link).").arg(eintrag));
        }
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
            return Ergebnis::fehler(abgelehnt + QStringLiteral("der Eintrag \"%1\" ist verschlüsselt.").arg(eintrag));
        }
        // The three lists grow together and no entry is skipped, so a position in them is also
        // libzip's index.
        namen_.append(eintrag);
        d_->groessen.push_back((st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : -1);
        d_->ordner.push_back(eintrag.endsWith(QLatin1Char('/')));
    }
    return Ergebnis::ok();
}

// Compares only the last part of each path, ignoring case, and returns the first match:
// "daten\Liste.TXT" is found as "liste.txt". A name containing a slash never matches.
int ZipReader::findFile(const QString& name) const
{
    for (int i = 0; i < namen_.size(); ++i) {
        if (d_->ordner[size_t(i)])
            continue;
        QString n = namen_[i];
        n.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (n.section(QLatin1Char('/'), -1).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qint64 ZipReader::size(int index) const
{
    return index >= 0 && size_t(index) < d_->groessen.size() ? d_->groessen[size_t(index)] : -1;
}

// Streams one entry into a work file in pieces of up to 256 KB. The target is replaced only by
// commit() at the end, so each earlier return leaves it as it was.
Ergebnis ZipReader::extract(int index, const QString& target, qint64 maxBytes, const Progress& progress)
{
    if (!d_->za || index < 0 || index >= namen_.size()) {
        return Ergebnis::fehler(QStringLiteral("Der Eintrag ist im Archiv nicht vorhanden."));
    }
    const QString eintrag = namen_[index];
    const QString& archivName = name_;
    const qint64 angegeben = size(index);
    const QString zuGross = QStringLiteral("Der Eintrag \"%1\" des Archivs %2 ist größer als %3 und wird nicht entpackt.")
                                .arg(eintrag, archivName, groesseText(maxBytes));
    // Saves the work when the stated size is already too large; an unknown size (-1) passes and is
    // caught by the running total below.
    if (angegeben > maxBytes) {
        return Ergebnis::fehler(zuGross);
    }
    zip_file_t* zf = zip_fopen_index(d_->za, zip_uint64_t(index), 0);
    if (!zf) {
        return Ergebnis::fehler(QStringLiteral("Der Eintrag \"%1\" des Archivs %2 kann nicht gelesen werden (%3).")
                                    .arg(eintrag, archivName, QString::fromUtf8(zip_strerror(d_->za))));
    }
    AtomicFile ziel(target);
    if (!ziel.open()) {
        zip_fclose(zf);
        return Ergebnis::fehler(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(target, ziel.errorString()));
    }
    // Filled by a single arg() call with three strings, so a "%3" inside an entry name stays plain
    // text.
    const QString beschaedigt = QStringLiteral("Das Archiv %1 ist beschädigt: der Eintrag \"%2\" lässt sich nicht fehlerfrei entpacken (%3).");
    QByteArray puffer(256 * 1024, Qt::Uninitialized);
    qint64 gelesen = 0;
    ProgressThrottle melden(progress);
    for (;;) {
        const zip_int64_t n = zip_fread(zf, puffer.data(), zip_uint64_t(puffer.size()));
        if (n < 0) {
            const QString grund = beschaedigt.arg(archivName, eintrag, QString::fromUtf8(zip_file_strerror(zf)));
            zip_fclose(zf);
            return Ergebnis::fehler(grund);
        }
        if (n == 0)
            break;
        gelesen += n;
        // Tested before writing, so no more than maxBytes reach the work file even if the stated
        // size is too low.
        if (gelesen > maxBytes) {
            zip_fclose(zf);
            return Ergebnis::fehler(zuGross);
        }
        if (!ziel.write(puffer.constData(), n)) {
            zip_fclose(zf);
            return Ergebnis::fehler(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(target, ziel.errorString()));
        }
        // The larger of both values serves as the total, so progress never passes 100 percent,
        // even when the size is unknown.
        if (!melden.step(gelesen, std::max(angegeben, gelesen))) {
            zip_fclose(zf);
            return Ergebnis::fehler(QStringLiteral("Das Entpacken wurde abgebrochen."));
        }
    }
    // Closing can report an error of its own, so it is checked before the file is put in place.
    const int schluss = zip_fclose(zf);
    if (schluss != 0) {
        return Ergebnis::fehler(beschaedigt.arg(archivName, eintrag, zipFehler(schluss)));
    }
    if (angegeben >= 0 && gelesen != angegeben) {
        return Ergebnis::fehler(beschaedigt.arg(archivName, eintrag, QStringLiteral("Größe stimmt nicht")));
    }
    if (!ziel.commit()) {
        return Ergebnis::fehler(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(target, ziel.errorString()));
    }
    // Reports completion, for an empty entry the only report; the answer is ignored because the
    // target is already replaced.
    melden(gelesen, gelesen);
    return Ergebnis::ok();
}

} // namespace platform
