/*
 * Checks, converts and sorts tip lists, files of fixed-length records without a header. Old lists
 * are recognised by their file times or their bytes and rewritten record by record in the current
 * form; sorting orders the numbers inside each record and keeps the order of the records. Both
 * rewrites read blocks from the list, write to a work file and put it in the list's place only
 * after the last block, so cancelling or failing before then leaves the list as it was. The checks
 * at the end only read, and share one block-wise loop.
 */
#include "core/modTippliste.h"

#include "core/modSchreibprobe.h"
#include "core/formate.h"
#include "core/recordtext.h"
#include "platform/atomicfile.h"
#include "platform/fileerror.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Records per read, not bytes: 65,536 current records of 17 bytes are 1,114,112 bytes, which
// bounds the memory a long list needs.
constexpr qint64 kBlockRecords = 65536;

QDateTime fromTimestamp(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime);
}

// A report of 0 of 0 with an empty text ends the display. Its answer is ignored, since there is
// nothing left to cancel.
void endeAnzeige(const Fortschritt& progress)
{
    meldeFortschritt(progress, 0, 0, QString());
}

bool stakeValid(int16_t e) { return e == 100 || e == 200 || e == 500 || e == 1000; }

} // namespace

// The limit is midnight local time, and Tippliste_ist_alt compares with "earlier than", so a time
// exactly on it is not old.
QDateTime TipplisteAltGrenze()
{
    return QDateTime(QDate(2015, 11, 6), QTime(0, 0), Qt::LocalTime);
}

// The three results are set only when true is returned. A file system that records no creation
// time still counts as success, with created left invalid, so callers must test isValid().
// Fractions of a second are dropped.
bool GetFileTimes(const QString& path, QDateTime& created, QDateTime& accessed, QDateTime& modified)
{
    const QByteArray name = QFile::encodeName(path);
    struct statx sx {};
    if (statx(AT_FDCWD, name.constData(), AT_STATX_SYNC_AS_STAT,
              STATX_ATIME | STATX_MTIME | STATX_BTIME, &sx) == 0) {
        if (!(sx.stx_mask & STATX_ATIME) || !(sx.stx_mask & STATX_MTIME))
            return false;
        created = (sx.stx_mask & STATX_BTIME) ? fromTimestamp(sx.stx_btime.tv_sec) : QDateTime();
        accessed = fromTimestamp(sx.stx_atime.tv_sec);
        modified = fromTimestamp(sx.stx_mtime.tv_sec);
        return true;
    }
    // Only a kernel without statx gets the second try with stat, which knows no creation time.
    // Another error, such as a missing file, is final.
    if (errno != ENOSYS)
        return false;
    struct stat st {};
    if (stat(name.constData(), &st) != 0)
        return false;
    created = QDateTime();
    accessed = fromTimestamp(st.st_atim.tv_sec);
    modified = fromTimestamp(st.st_mtim.tv_sec);
    return true;
}

// Linux offers no call to set the creation time, so that argument is ignored. An invalid accessed
// or modified time leaves that stamp of the file as it is.
bool SetFileTimes(const QString& path, const QDateTime& /*created*/, const QDateTime& accessed,
                  const QDateTime& modified)
{
    struct timespec times[2];
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_nsec = UTIME_OMIT;
    if (accessed.isValid()) {
        times[0].tv_sec = static_cast<time_t>(accessed.toSecsSinceEpoch());
        times[0].tv_nsec = 0;
    }
    if (modified.isValid()) {
        times[1].tv_sec = static_cast<time_t>(modified.toSecsSinceEpoch());
        times[1].tv_nsec = 0;
    }
    return utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// One stamp before the limit is enough, even if the others are recent. A file that is missing or
// whose times cannot be read counts as not old.
bool Tippliste_ist_alt(const QString& tipFile)
{
    if (!QFileInfo(tipFile).isFile())
        return false;
    QDateTime created, accessed, modified;
    if (!GetFileTimes(tipFile, created, accessed, modified))
        return false;
    const QDateTime limit = TipplisteAltGrenze();
    for (const QDateTime& t : {created, accessed, modified})
        if (t.isValid() && t < limit)
            return true;
    return false;
}

// Moves the usable numbers to the front in their old order: 5, 0, 5, 71, 12 becomes 5, 12. An old
// record holds nothing but numbers, so slip number and stake get fixed values. False means no
// number was left; the caller then drops the record.
bool KonvertiereAltenSatz(const TippSatzAlt& alt, TippSatz& neu)
{
    neu = TippSatz();
    bool seen[71] = {};
    int used = 0;
    for (uint8_t v : alt.z) {
        if (v < 1 || v > 70 || seen[v])
            continue;
        seen[v] = true;
        neu.z[static_cast<size_t>(used++)] = v;
    }
    neu.setScheinNr(QStringLiteral("00000"));
    neu.einsatz = 100;
    return used > 0;
}

// Marks the numbers present and reads the marks in ascending order, so 45, 3, 0, 17 becomes 3, 17,
// 45. Duplicates merge, and zeros and values over 70 drop out. There are never more marks than
// slots in the source, so slot stays in range. A stake outside the four known values, such as 250,
// becomes 100.
TippSatz SortiereTippSatz(const TippSatz& satz)
{
    bool flag[71] = {};
    for (uint8_t v : satz.z)
        if (v <= 70)
            flag[v] = true;
    TippSatz out;
    size_t slot = 0;
    for (int v = 1; v <= 70; ++v)
        if (flag[v])
            out.z[slot++] = static_cast<uint8_t>(v);
    out.scheinNr = satz.scheinNr;
    out.einsatz = stakeValid(satz.einsatz) ? satz.einsatz : int16_t(100);
    return out;
}

Ergebnis Tippliste_konvertieren(const QString& tipFile, const Fortschritt& progress)
{
    const QString title = QStringLiteral("Fehler beim Konvertieren der Tippliste");
    auto fail = [&](const QString& text) { return Ergebnis::fehler(text, title); };

    QFile in(tipFile);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Die Tippliste %1 konnte nicht geöffnet werden.").arg(tipFile));
    // Rounds down, so an incomplete record at the end is not converted.
    const qint64 n = in.size() / TippSatzAlt::Size;
    if (n == 0) {
        endeAnzeige(progress);
        return Ergebnis::fehler();   // nothing to convert: nothing to tell the player
    }
    if (!meldeFortschritt(progress, 0, n, QStringLiteral("konvertiere Tipp. Bitte warten..."))) {
        endeAnzeige(progress);
        return Ergebnis::abgebrochen();
    }

    // The work file is made by the safe-replace helper beside the list under a name of its
    // own, so it can never be the list itself, whatever the list's extension.
    platform::AtomicFile out(tipFile);
    if (!out.open())
        return fail(QStringLiteral("Die Arbeitsdatei für die Tippliste %1 konnte nicht angelegt werden.").arg(tipFile));

    // The added 1 keeps the step above zero and the reports below 20 for long lists: 1,000 records
    // give a step of 51 and 19 reports.
    const qint64 step = n / 20 + 1;
    qint64 i = 0;
    while (i < n) {
        const qint64 want = qMin(kBlockRecords, n - i);
        const QByteArray block = in.read(want * TippSatzAlt::Size);
        // A short read means the list changed or failed underneath; going on would convert bytes
        // that are not there.
        if (block.size() != want * TippSatzAlt::Size) {
            out.cancel();
            return fail(QStringLiteral("Die Tippliste %1 konnte nicht gelesen werden.").arg(tipFile));
        }
        QByteArray converted;
        converted.reserve(want * TippSatz::Size);
        for (qint64 j = 0; j < want; ++j) {
            ++i;
            if (i % step == 0
                && !meldeFortschritt(progress, i, n,
                                     QStringLiteral("%1 von %2 konvertiert")
                                         .arg(formatAnzahl(i), formatAnzahl(n)))) {
                out.cancel();
                endeAnzeige(progress);
                return Ergebnis::abgebrochen();
            }
            TippSatzAlt alt;
            std::memcpy(alt.z.data(), block.constData() + j * TippSatzAlt::Size, TippSatzAlt::Size);
            TippSatz neu;
            // Skipped records leave no gap, so the new list can have fewer rows than the old one.
            if (!KonvertiereAltenSatz(alt, neu))
                continue;
            char buf[TippSatz::Size];
            neu.toBytes(buf);
            converted.append(buf, TippSatz::Size);
        }
        if (!out.write(converted) || schreibfehlerBei("Tippliste")) {
            out.cancel();
            return fail(QStringLiteral("Die konvertierte Tippliste konnte nicht geschrieben werden."));
        }
    }
    in.close();
    endeAnzeige(progress);
    if (!out.commit())
        return fail(QStringLiteral("Die konvertierte Tippliste konnte nicht an die Stelle von %1 treten; "
                                   "die Tippliste ist unverändert.").arg(tipFile));
    // Access and change time move past the limit, so these two no longer mark the list as old. The
    // result is not checked because the converted list is already in place.
    const QDateTime now = QDateTime::currentDateTime();
    SetFileTimes(tipFile, now, now, now);
    return Ergebnis::ok();
}

// Replaces each record by its sorted form at the same position, so the number of rows and their
// order stay. A list without a whole record is left alone and counts as success.
Ergebnis Tippdatei_sortieren(const QString& tipFile, const Fortschritt& progress)
{
    QFile in(tipFile);
    if (!QFileInfo(tipFile).isFile() || !in.open(QIODevice::ReadOnly))
        return Ergebnis::fehler(QStringLiteral("Die Tippliste %1 konnte nicht geöffnet werden.").arg(tipFile));
    const qint64 size = in.size();
    const qint64 n = size / TippSatz::Size;
    if (n == 0) {
        endeAnzeige(progress);
        return Ergebnis::ok();
    }
    const QString text = QStringLiteral("Sortierung läuft, bitte warten...");
    platform::AtomicFile out(tipFile);
    // The reason names the cause (a full disk, a write-protected folder, ...) when there is one.
    auto schreibfehler = [&] {
        return Ergebnis::fehler(platform::mitUrsache(
            QStringLiteral("Die sortierte Tippliste %1 konnte nicht geschrieben werden.").arg(tipFile), out.errorString()));
    };
    // Callers build the error before this runs, so schreibfehler() reads the cause from the work
    // file before cancel() touches it.
    auto abort = [&](platform::AtomicFile& out, const Ergebnis& e) {
        out.cancel();
        endeAnzeige(progress);
        return e;
    };
    if (!out.open()) {
        endeAnzeige(progress);
        return schreibfehler();
    }
    if (!meldeFortschritt(progress, 1, n, text))
        return abort(out, Ergebnis::abgebrochen());
    // At least 1, because fewer than 100 records would give 0 and the remainder below would divide
    // by zero. 250 records give a step of 2.
    const qint64 step = qMax<qint64>(1, n / 100);
    qint64 i = 0;
    while (i < n) {
        const qint64 want = qMin(kBlockRecords, n - i);
        QByteArray block = in.read(want * TippSatz::Size);
        if (block.size() != want * TippSatz::Size)
            return abort(out, Ergebnis::fehler(QStringLiteral("Die Tippliste %1 konnte nicht gelesen werden.").arg(tipFile)));
        for (qint64 j = 0; j < want; ++j) {
            ++i;
            // The second condition makes sure the last record is reported even when n is no
            // multiple of the step.
            if ((i % step == 0 || i == n) && !meldeFortschritt(progress, i, n, text))
                return abort(out, Ergebnis::abgebrochen());
            // The record is rewritten inside the block just read, which works because both forms
            // have the same length.
            char* p = block.data() + j * TippSatz::Size;
            TippSatz t;
            t.fromBytes(p);
            SortiereTippSatz(t).toBytes(p);
        }
        if (!out.write(block) || schreibfehlerBei("Tippliste"))
            return abort(out, schreibfehler());
    }
    // A torn tail (less than one record) stays as it was.
    const QByteArray tail = in.read(size - n * TippSatz::Size);
    if (!out.write(tail))
        return abort(out, schreibfehler());
    in.close();
    endeAnzeige(progress);
    return out.commit() ? Ergebnis::ok() : schreibfehler();
}

// Tests whether the bytes can be a record at all. Zero is an empty slot and may stand anywhere and
// repeat; other numbers must be at most 70 and differ. The stake is not looked at here.
bool KannTippSein(const TippSatz& t)
{
    bool gesehen[71] = {};
    for (const uint8_t v : t.z) {
        if (v == 0)
            continue;
        if (v > 70 || gesehen[v])
            return false;
        gesehen[v] = true;
    }
    // True until the first digit or sign of the slip number, and a sign is allowed only while it
    // is. " -123" passes, "12-3" and "--1" do not; blanks and zero bytes may stand anywhere.
    bool vorne = true;
    for (const char c : t.scheinNr) {
        const bool ziffer = c >= '0' && c <= '9';
        if (ziffer || c == ' ' || c == '\0')
            vorne = vorne && !ziffer;
        else if ((c == '-' || c == '+') && vorne)
            vorne = false;
        else
            return false;
    }
    return true;
}

namespace {

// Calls pruefe for every whole record of the file, block by block, until it returns false.
template <typename Pruefe>
bool JederSatz(QFile& f, qint64 satzlaenge, Pruefe pruefe)
{
    const qint64 n = f.size() / satzlaenge;
    qint64 i = 0;
    while (i < n) {
        const qint64 want = qMin<qint64>(65536, n - i);
        const QByteArray block = f.read(want * satzlaenge);
        // A failed read gives the same false as a rejected record; callers that need the
        // difference must note the rejection themselves.
        if (block.size() != want * satzlaenge)
            return false;
        // The number handed over counts from 1, as rows are named in messages.
        for (qint64 j = 0; j < want; ++j)
            if (!pruefe(++i, block.constData() + j * satzlaenge))
                return false;
    }
    return true;
}

} // namespace

// Names the first bad row only. An empty file passes, as its length is a multiple of 17.
Ergebnis TipplistePruefen(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Ergebnis::ok();   // what cannot be read is reported where it is read
    const qint64 laenge = f.size();
    if (laenge % TippSatz::Size != 0)
        return Ergebnis::fehler(QStringLiteral("Ihre Länge (%1 Bytes) ist kein Vielfaches der Länge einer Tippreihe (17 Bytes).")
                                    .arg(formatAnzahl(laenge)));
    // Rows count from 1, so 0 stands for no bad row. It also stays 0 when reading breaks off,
    // which then passes like a file that cannot be opened.
    qint64 fehler = 0;
    JederSatz(f, TippSatz::Size, [&](qint64 nr, const char* p) {
        TippSatz t;
        t.fromBytes(p);
        if (KannTippSein(t))
            return true;
        fehler = nr;
        return false;
    });
    if (fehler > 0)
        return Ergebnis::fehler(QStringLiteral("Die Reihe %1 enthält Werte, die keine Tippreihe sein können.")
                                    .arg(formatAnzahl(fehler)));
    return Ergebnis::ok();
}

// Stricter than TipplistePruefen: an empty or unreadable file is refused, and each record needs
// one of the four stakes as well.
bool SiehtAusWieAktuelleListe(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0 || f.size() % TippSatz::Size != 0)
        return false;
    return JederSatz(f, TippSatz::Size, [](qint64, const char* p) {
        TippSatz t;
        t.fromBytes(p);
        return KannTippSein(t) && (t.einsatz == 100 || t.einsatz == 200 || t.einsatz == 500 || t.einsatz == 1000);
    });
}

// Needs at least one whole record; leftover bytes at the end are neither tested nor a reason to
// refuse. Zeros and repeated numbers are accepted because KonvertiereAltenSatz skips them.
bool SiehtAusWieAlteListe(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() < TippSatzAlt::Size)
        return false;
    return JederSatz(f, TippSatzAlt::Size, [](qint64, const char* p) {
        for (int k = 0; k < TippSatzAlt::Size; ++k)
            if (static_cast<uint8_t>(p[k]) > 70)
                return false;
        return true;
    });
}

