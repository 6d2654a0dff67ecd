#include "core/modZiehungen.h"

#include "core/globals.h"
#include "core/modCheck.h"
#include "core/modSchreibprobe.h"
#include "core/modSubroutinen.h"
#include "core/formate.h"
#include "core/recordtext.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"
#include "platform/fileerror.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>

using recordtext::isBlank;
using recordtext::splitFields;
using recordtext::splitLines;
using recordtext::strictNumber;
using recordtext::zeroPad;

namespace {

using platform::CRLF;

bool readWhole(const QString& path, QByteArray& out)
{
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    out = f.readAll();
    return f.error() == QFileDevice::NoError;
}

// A draw text as Windows-1252 bytes; a text saved as UTF-8 or UTF-16 (with its byte order
// mark) by another program is converted first.
bool readText(const QString& path, QByteArray& out)
{
    if (!readWhole(path, out))
        return false;
    if (platform::encodingOf(out) != platform::TextEncoding::Cp1252)
        out = platform::toCp1252(platform::decodeText(out));
    return true;
}

std::vector<ZiehungsSatz> parseRecords(const QByteArray& data)
{
    std::vector<ZiehungsSatz> recs(static_cast<size_t>(data.size() / ZiehungsSatz::Size));
    for (size_t i = 0; i < recs.size(); ++i)
        recs[i].fromBytes(data.constData() + static_cast<qsizetype>(i) * ZiehungsSatz::Size);
    return recs;
}

// "dd.mm.yyyy" from the day, month and year fields of a text line.
QByteArray dateOf(QByteArrayView d, QByteArrayView m, QByteArrayView y)
{
    return zeroPad(d, 2) + '.' + zeroPad(m, 2) + '.' + zeroPad(y, 4);
}

// The same for fields that must form a calendar date; empty when they do not.
QByteArray validDateOf(QByteArrayView d, QByteArrayView m, QByteArrayView y)
{
    const int year = strictNumber(y);
    if (year < 1 || year > 9999 || !QDate(year, strictNumber(m), strictNumber(d)).isValid())
        return QByteArray();
    return dateOf(d, m, y);
}

// Day, month and year of a stored datum; the parts are trimmed (blanks and NULs).
std::array<QByteArray, 3> dateParts(const ZiehungsSatz& z)
{
    QByteArray text(z.datum.data(), 10);
    text.replace('\0', ' ');
    const QList<QByteArray> parts = text.split('.');
    std::array<QByteArray, 3> out;
    for (int i = 0; i < 3; ++i)
        out[static_cast<size_t>(i)] = i < parts.size() ? parts[i].trimmed() : QByteArray();
    return out;
}

// Two dates are the same draw day when their day, month and year values agree (so "1.2.2015"
// and "01.02.2015" match); texts that are not dates must agree exactly.
bool sameDay(const QByteArray& a, const QByteArray& b)
{
    const QList<QByteArray> pa = a.trimmed().split('.');
    const QList<QByteArray> pb = b.trimmed().split('.');
    if (pa.size() == 3 && pb.size() == 3) {
        bool numeric = true;
        for (int i = 0; i < 3; ++i) {
            const int x = strictNumber(pa[i].trimmed());
            const int y = strictNumber(pb[i].trimmed());
            if (x < 0 || y < 0)
                numeric = false;
            else if (x != y)
                return false;
        }
        if (numeric)
            return true;
    }
    return a.trimmed() == b.trimmed();
}

// True when the text holds nothing but blanks, TABs and line ends.
bool blankText(QByteArrayView t)
{
    for (char c : t)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    return true;
}

ZiehungsSatz sortedCopy(const ZiehungsSatz& z)
{
    ZiehungsSatz s = z;
    std::sort(s.z.begin(), s.z.end());
    return s;
}

} // namespace

QString KenoDatPfad() { return platform::inProgramFolder(QStringLiteral("KENO.dat")); }
QString KenoSortDatPfad() { return platform::inProgramFolder(QStringLiteral("KENOsort.dat")); }
QString KenoTxtPfad() { return platform::inProgramFolder(QStringLiteral("keno.txt")); }
QString KenoSortTxtPfad() { return platform::inProgramFolder(QStringLiteral("KENOsort.txt")); }

// ---------------------------------------------------------------------------------------------
// Start statistics

namespace {

const QString kAnwendungTitel = QStringLiteral("Fehler in der Anwendung");

// The value of a number field as Val gives it; a field of one or two plain digits (every
// field of a sound draw text) is read straight from its bytes.
double zahlWert(QByteArrayView feld)
{
    if (const int v = feld.size() <= 2 ? strictNumber(feld) : -1; v >= 0)
        return v;
    return Val(QString::fromLatin1(feld));
}

// start: the start-up's load, which reports a faulty text and rewrites KENOsort.txt. The
// counts go into z, which takes what was counted up to a faulty line as well.
ErgebnisMit<StatistikStand> statistikZaehlen(bool start, Ziehungsstatistik& z)
{
    z.haeufigkeit.fill(0);
    z.matrix.assign(1, std::array<uint8_t, 71>{});
    z.anzahl = 0;
    z.letzteDatum.reset();

    const QString txtPath = KenoTxtPfad();
    // The date of the last line read with numbers, taken over as LetzteZiehungDatum.
    std::array<QByteArrayView, 3> letztesDatum;
    bool datumGelesen = false;
    auto datumUebernehmen = [&] {
        if (datumGelesen)
            z.letzteDatum = platform::fromCp1252(letztesDatum[0]) + QLatin1Char('.') + platform::fromCp1252(letztesDatum[1])
                                 + QLatin1Char('.') + platform::fromCp1252(letztesDatum[2]);
    };
    auto fail = [&]() -> ErgebnisMit<StatistikStand> {
        datumUebernehmen();
        if (!start)
            return Ergebnis::fehler();
        return Ergebnis::fehler(QStringLiteral("Die Datei ") + txtPath + QStringLiteral(" konnte nicht geladen werden"),
                                kAnwendungTitel);
    };

    QByteArray text;
    if (!readText(txtPath, text) || blankText(text))
        return fail();

    const std::vector<QByteArrayView> lines = splitLines(text);
    z.matrix.reserve(lines.size() + 1);
    // The sorted text is written at the start only; a reload after a change counts alone.
    QByteArray sorted;
    if (start) {
        sorted.reserve(text.size());
        sorted.append(lines.empty() ? QByteArrayView() : lines[0]);
        sorted.append("\r\n");
    }

    for (size_t li = 1; li < lines.size(); ++li) {
        if (isBlank(lines[li]))
            continue;
        const std::vector<QByteArrayView> fields = splitFields(lines[li]);
        if (fields.size() < 3)
            return fail();
        // The line is checked whole before it counts: a faulty line adds nothing.
        std::array<uint8_t, 71> row{};
        std::array<int32_t, 71> counts{};
        for (size_t f = 3; f < fields.size(); ++f) {
            const double v = zahlWert(fields[f]);
            if (v < 1 || v > 70 || v != std::floor(v))
                return fail();
            const auto n = static_cast<size_t>(v);
            ++counts[n];
            row[n] = 1;
        }
        ++z.anzahl;
        z.matrix.push_back(row);
        for (size_t n = 1; n <= 70; ++n)
            z.haeufigkeit[n] += counts[n];
        if (fields.size() > 3) {
            letztesDatum = {fields[0], fields[1], fields[2]};
            datumGelesen = true;
        }
        if (!start)
            continue;
        for (int f = 0; f < 3; ++f) {
            sorted.append(fields[static_cast<size_t>(f)]);
            sorted.append('\t');
        }
        for (int n = 1; n <= 70; ++n) {
            if (row[static_cast<size_t>(n)]) {
                sorted.append(QByteArray::number(n));
                sorted.append('\t');
            }
        }
        sorted.append("\r\n");
    }

    datumUebernehmen();
    if (start && !platform::replaceFileContents(KenoSortTxtPfad(), sorted))
        return StatistikStand{Ergebnis::fehler(QStringLiteral("Die Datei ") + KenoSortTxtPfad()
                                                   + QStringLiteral(" konnte nicht geschrieben werden"),
                                               kAnwendungTitel)};
    return StatistikStand();
}

} // namespace

ErgebnisMit<StatistikStand> Statistik_Laden()
{
    Ziehungsstatistik z;
    ErgebnisMit<StatistikStand> e = statistikZaehlen(true, z);
    Statistik_Uebernehmen(std::move(z));
    return e;
}

Ziehungsstatistik Statistik_Zaehlen()
{
    Ziehungsstatistik z;
    (void)statistikZaehlen(false, z);
    return z;
}

void Statistik_Uebernehmen(Ziehungsstatistik&& z)
{
    Haeufigkeit = z.haeufigkeit;
    ZiehungsMatrix = std::move(z.matrix);
    AnzahlZiehungen = z.anzahl;
    if (z.letzteDatum)
        LetzteZiehungDatum = std::move(*z.letzteDatum);
}

void Statistik_Neu_Laden() { Statistik_Uebernehmen(Statistik_Zaehlen()); }

// ---------------------------------------------------------------------------------------------
// Export

namespace {

bool ziffer(char c) { return c >= '0' && c <= '9'; }

// A stored date in its usual form "dd.mm.yyyy", digits where digits belong.
bool regelDatum(const ZiehungsSatz& z)
{
    const char* d = z.datum.data();
    return ziffer(d[0]) && ziffer(d[1]) && d[2] == '.' && ziffer(d[3]) && ziffer(d[4]) && d[5] == '.' && ziffer(d[6])
           && ziffer(d[7]) && ziffer(d[8]) && ziffer(d[9]);
}

} // namespace

QByteArray ZiehungenAlsText(const std::vector<ZiehungsSatz>& draws)
{
    QByteArray out;
    out.reserve(static_cast<qsizetype>(draws.size() + 1) * 72);
    out.append("Tag\tMonat\tJahr");
    for (int i = 1; i <= 20; ++i) {
        out.append("\tZahl");
        out.append(QByteArray::number(i));
    }
    out.append("\r\n");
    for (const ZiehungsSatz& z : draws) {
        // A usual date and numbers below 100 (every sound draw) go straight into a line of
        // 72 bytes; anything else is written field by field.
        char zeile[72];
        char* p = zeile;
        bool gerade = regelDatum(z);
        if (gerade) {
            const char* d = z.datum.data();
            *p++ = d[0], *p++ = d[1], *p++ = '\t', *p++ = d[3], *p++ = d[4], *p++ = '\t';
            *p++ = d[6], *p++ = d[7], *p++ = d[8], *p++ = d[9];
            for (uint8_t n : z.z) {
                if (n >= 100) {
                    gerade = false;
                    break;
                }
                *p++ = '\t';
                *p++ = recordtext::kZweiZiffern.z[n][0];
                *p++ = recordtext::kZweiZiffern.z[n][1];
            }
        }
        if (gerade) {
            *p++ = '\r';
            *p++ = '\n';
            out.append(zeile, p - zeile);
            continue;
        }
        const auto parts = dateParts(z);
        out.append(zeroPad(parts[0].isEmpty() ? QByteArray("0") : parts[0], 2));
        out.append('\t');
        out.append(zeroPad(parts[1].isEmpty() ? QByteArray("0") : parts[1], 2));
        out.append('\t');
        out.append(zeroPad(parts[2].isEmpty() ? QByteArray("0") : parts[2], 4));
        for (uint8_t n : z.z) {
            out.append('\t');
            out.append(QByteArray::number(n).rightJustified(2, '0'));
        }
        out.append("\r\n");
    }
    return out;
}

namespace {

// A stored date the text form can carry: day, month and year of a calendar date, nothing
// in the field but digits, the two dots and blanks or zero bytes as filling.
bool exportierbaresDatum(const ZiehungsSatz& z)
{
    if (regelDatum(z)) {
        const QByteArrayView d(z.datum.data(), 10);
        const int jahr = strictNumber(d.sliced(6, 4));
        return jahr >= 1 && QDate::isValid(jahr, strictNumber(d.sliced(3, 2)), strictNumber(d.sliced(0, 2)));
    }
    for (const char c : z.datum)
        if (!((c >= '0' && c <= '9') || c == '.' || c == ' ' || c == '\0'))
            return false;
    const auto parts = dateParts(z);
    return !validDateOf(parts[0], parts[1], parts[2]).isEmpty();
}

} // namespace

Ergebnis Ziehungen_Exportieren(int sorted)
{
    const QString datPath = sorted ? KenoSortDatPfad() : KenoDatPfad();
    const QString txtPath = sorted ? KenoSortTxtPfad() : KenoTxtPfad();
    QByteArray data;
    if (!readWhole(datPath, data))
        return Ergebnis::fehler();
    const std::vector<ZiehungsSatz> draws = parseRecords(data);
    // A damaged date would make the text unreadable for the statistics and the rebuild.
    for (size_t i = 0; i < draws.size(); ++i) {
        if (!exportierbaresDatum(draws[i])) {
            return Ergebnis::fehler(QStringLiteral("Die Ziehung Nr. %1 in %2 hat kein gültiges Datum (TT.MM.JJJJ).")
                                            .arg(formatAnzahl(static_cast<qint64>(i + 1)), datPath)
                                        + CRLF + QStringLiteral("Die Datei ") + txtPath
                                        + QStringLiteral(" wurde nicht neu geschrieben."),
                                    QStringLiteral("Fehler in den Ziehungsdaten"));
        }
    }
    return platform::replaceFileContents(txtPath, ZiehungenAlsText(draws)) ? Ergebnis::ok() : Ergebnis::fehler();
}

// ---------------------------------------------------------------------------------------------
// Both record files at once

namespace {

QString textformenMarke() { return platform::inProgramFolder(QStringLiteral("Ziehungstexte.veraltet")); }

} // namespace

void TextformenNachgefuehrt() { QFile::remove(textformenMarke()); }

Ergebnis TextformenNachziehen()
{
    if (!QFileInfo::exists(textformenMarke()))
        return Ergebnis::ok();
    for (const int sortiert : {0, 1})
        if (Ergebnis e = Ziehungen_Exportieren(sortiert); !e)
            return e;
    TextformenNachgefuehrt();
    return Ergebnis::ok();
}

namespace {

// Replaces KENO.dat and KENOsort.dat together. Both new contents are complete in their work
// files and on the disk before the first rename, and a journal names the old contents until
// the second rename is done: a failed rename puts KENO.dat back, a crash between the renames
// is undone at the next start. Ok when both are new; else Fehler with the reason, wert true
// when KENO.dat could not be put back (it stays new until the next start).
ErgebnisMit<bool> beideErsetzen(const std::vector<ZiehungsSatz>& keno, const std::vector<ZiehungsSatz>& sortiert)
{
    auto fehler = [&](const platform::AtomicFile& f) {
        return Ergebnis::fehler(QFileInfo(f.target()).fileName() + QStringLiteral(": ")
                                + (f.errorString().isEmpty() ? QStringLiteral("Schreibfehler") : f.errorString()));
    };
    platform::AtomicFile datOut(KenoDatPfad());
    platform::AtomicFile sortOut(KenoSortDatPfad());
    if (!datOut.open() || !datOut.write(serialize(keno)) || !datOut.finish())
        return fehler(datOut);
    if (!sortOut.open() || !sortOut.write(serialize(sortiert)) || schreibfehlerBei("Ziehungsdateien")
        || !sortOut.finish())
        return fehler(sortOut);
    // From here the text forms lag behind until the caller has written them anew. The mark
    // that says so is on the disk before either file changes: without it, a program ended
    // before the texts follow would leave them behind for good, so no mark, no change.
    const bool warVeraltet = QFileInfo::exists(textformenMarke());
    if (!warVeraltet) {
        platform::AtomicFile marke(textformenMarke());
        if (!marke.open() || !marke.commit())
            return Ergebnis::fehler(platform::mitUrsache(
                QStringLiteral("Die Datei %1, die festhält, dass keno.txt und KENOsort.txt neu zu schreiben sind, "
                               "konnte nicht angelegt werden.")
                    .arg(QFileInfo(textformenMarke()).fileName()),
                marke.errorString()));
    }
    const ErgebnisMit<bool> ersetzt = platform::replaceTargetsTogether({&datOut, &sortOut});
    Ziehungshistorie::verwerfen();
    if (ersetzt.istFehler() && !*ersetzt && !warVeraltet)
        TextformenNachgefuehrt();
    return ersetzt;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Import

namespace {

const QString kImportTitle = QStringLiteral("Fehler in der Download-Datei");
const QString kUnchanged = QStringLiteral("Der Zahlenimport wurde abgebrochen, die Ziehungsdaten sind unverändert.");
const QString kSaveTitle = QStringLiteral("Fehler beim Speichern der Ziehungsdaten");

ErgebnisMit<ZiehungsImport> importFailure(const QString& text, const QString& title = kImportTitle)
{
    return Ergebnis::fehler(text, title);
}

QString drawTextFor(const QString& importFile)
{
    const QFileInfo fi(importFile);
    const QString name = fi.completeBaseName() + QStringLiteral(".txt");
    const QString candidate = platform::resolvePath(fi.path(), name);
    if (QFileInfo(candidate).isFile())
        return candidate;
    return KenoTxtPfad();
}

} // namespace

ErgebnisMit<ZiehungsImport> Ziehungen_Importieren(const QString& importFile)
{
    const QString drawText = drawTextFor(importFile);
    const QString datPath = KenoDatPfad();
    const QString sortPath = KenoSortDatPfad();
    for (const QString& p : {datPath, sortPath}) {
        if (!QFileInfo(p).isFile())
            return importFailure(QStringLiteral("Die Ziehungszahlen konten nicht aktualisiert werden.") + CRLF
                                     + QStringLiteral("Die Datei ") + QFileInfo(p).fileName()
                                     + QStringLiteral(" konnte nicht gefunden werden."),
                                 QStringLiteral("Fehlende Programm-Datei"));
    }

    QByteArray datBytes, sortBytes, text;
    if (!readWhole(datPath, datBytes) || !readWhole(sortPath, sortBytes))
        return importFailure(QStringLiteral("Die Ziehungsdaten (KENO.dat, KENOsort.dat) konnten nicht gelesen werden.")
                                 + CRLF + kUnchanged,
                             kAnwendungTitel);
    if (!readText(drawText, text))
        return importFailure(QStringLiteral("Die Importdatei ") + drawText + QStringLiteral(" konnte nicht gelesen werden.")
                             + CRLF + kUnchanged);

    std::vector<ZiehungsSatz> draws = parseRecords(datBytes);
    std::vector<ZiehungsSatz> sortedDraws = parseRecords(sortBytes);
    const size_t stored = draws.size();
    // KENOsort.dat holds the same draws under the same record numbers; records it lacks are
    // taken from KENO.dat, records beyond KENO.dat's last have no draw and are dropped.
    sortedDraws.resize(std::min(sortedDraws.size(), stored));
    for (size_t i = sortedDraws.size(); i < stored; ++i)
        sortedDraws.push_back(sortedCopy(draws[i]));

    bool haveMark = stored > 0;
    QByteArray mark = haveMark ? QByteArray(draws.back().datum.data(), 10) : QByteArray();
    std::array<uint8_t, 20> previous{};
    if (haveMark)
        previous = draws.back().z;
    const QByteArray storedMark = mark;
    bool started = false;
    int imported = 0;

    const std::vector<QByteArrayView> lines = splitLines(text);
    for (size_t li = 0; li < lines.size(); ++li) {
        const QString lineNo = QString::number(li + 1);
        if (isBlank(lines[li]))
            continue;
        const std::vector<QByteArrayView> fields = splitFields(lines[li]);
        const QByteArray date = fields.size() >= 3 ? dateOf(fields[0], fields[1], fields[2]) : QByteArray();
        if (haveMark && !date.isEmpty() && sameDay(date, mark)) {
            started = true;
            continue;
        }
        if (!started) {
            // Into an empty history the import starts at the first line that carries a date;
            // heading lines before it are passed over.
            const bool isDate = fields.size() >= 3 && strictNumber(fields[0]) >= 0 && strictNumber(fields[1]) >= 0
                                && strictNumber(fields[2]) >= 0;
            if (stored > 0 || !isDate)
                continue;
            started = true;
        }
        if (fields.size() != 23 && fields.size() != 24)
            return importFailure(QStringLiteral("Zeile %1 der Importdatei hat %2 Felder; erwartet werden 23 oder 24 "
                                                "(Tag, Monat, Jahr, ggf. ein weiteres Feld und 20 Zahlen).")
                                     .arg(lineNo)
                                     .arg(fields.size())
                                 + CRLF + kUnchanged);
        if (validDateOf(fields[0], fields[1], fields[2]).isEmpty())
            return importFailure(QStringLiteral("Zeile %1 der Importdatei beginnt mit keinem gültigen Datum (\"%2 %3 %4\").")
                                     .arg(lineNo, QString::fromLatin1(fields[0]), QString::fromLatin1(fields[1]),
                                          QString::fromLatin1(fields[2]))
                                 + CRLF + kUnchanged);
        const size_t first = fields.size() == 23 ? 3 : 4;
        ZiehungsSatz z;
        z.setDatum(QString::fromLatin1(date));
        bool seen[71] = {};
        for (size_t i = 0; i < 20; ++i) {
            const QByteArrayView f = fields[first + i];
            const int v = strictNumber(f);
            if (v < 1 || v > 70)
                return importFailure(QStringLiteral("Zeile %1 der Importdatei enthält die ungültige Ziehungszahl \"%2\"; "
                                                    "erlaubt sind nur die Zahlen 1 bis 70.")
                                         .arg(lineNo, QString::fromLatin1(f))
                                     + CRLF + kUnchanged);
            if (seen[v])
                return importFailure(QStringLiteral("In Zeile %1 der Importdatei kommt die Zahl %2 mehrfach vor.")
                                         .arg(lineNo)
                                         .arg(v)
                                     + CRLF + kUnchanged);
            seen[v] = true;
            z.z[i] = static_cast<uint8_t>(v);
        }
        if (haveMark && z.z == previous)
            return importFailure(QStringLiteral("In der Importdatei sind die Ziehungszahlen von zwei") + CRLF
                                 + QStringLiteral("aufeinanderfolgenden Ziehungstagen identisch.") + CRLF
                                 + QStringLiteral("Da dies jedoch als nahezu unmöglich anzusehen ist,") + CRLF
                                 + QStringLiteral("wird der Zahlenimport abgebrochen und der ursprüngliche") + CRLF
                                 + QStringLiteral("Zustand der Ziehungsdaten wiederhergestellt."));
        draws.push_back(z);
        sortedDraws.push_back(sortedCopy(z));
        previous = z.z;
        mark = date;
        haveMark = true;
        ++imported;
    }

    if (imported == 0) {
        ZiehungsImport nichts;
        if (stored == 0)
            nichts.hinweis = QStringLiteral("Die Importdatei ") + drawText + QStringLiteral(" enthält keine Ziehungen.");
        else if (!started)
            nichts.hinweis = QStringLiteral("Das Datum der zuletzt gespeicherten Ziehung (") + QString::fromLatin1(storedMark.trimmed())
                             + QStringLiteral(") kommt in der Importdatei nicht vor.") + CRLF
                             + QStringLiteral("Es wurden keine Ziehungen importiert, die Ziehungsdaten sind unverändert.");
        else {
            nichts.hinweis = QStringLiteral("Die Importdatei enthält keine Ziehung nach dem ") + QString::fromLatin1(storedMark.trimmed())
                             + QStringLiteral(".") + CRLF + QStringLiteral("Die Ziehungsdaten sind bereits auf dem neuesten Stand.");
            nichts.aktuell = true;
        }
        return nichts;
    }

    const ErgebnisMit<bool> ersetzt = beideErsetzen(draws, sortedDraws);
    if (ersetzt)
        return ZiehungsImport{imported, QString(), false};
    if (!*ersetzt)   // neither file changed
        return importFailure(QStringLiteral("Die neuen Ziehungen konnten nicht gespeichert werden.") + CRLF + ersetzt.grund
                                 + CRLF + kUnchanged,
                             kSaveTitle);
    return importFailure(QStringLiteral("Die neuen Ziehungen konnten nicht vollständig gespeichert werden:") + CRLF
                             + ersetzt.grund,
                         kSaveTitle);
}

QString ArchivTextVorlage() { return QStringLiteral("Ziehungsarchiv-XXXXXX.txt"); }

void ArchivTexteAufraeumen()
{
    static const QRegularExpression muster(QStringLiteral("^Ziehungsarchiv-[0-9A-Za-z]{6}\\.txt$"));
    const QDir ordner(platform::programFolder());
    for (const QString& name : ordner.entryList({QStringLiteral("Ziehungsarchiv-*.txt")}, QDir::Files | QDir::Hidden))
        if (muster.match(name).hasMatch())
            QFile::remove(ordner.filePath(name));
}

// ---------------------------------------------------------------------------------------------
// Rebuild of a record file from its text

namespace {

// The form the program writes, "dd<TAB>mm<TAB>yyyy" and twenty "<TAB>nn", read at fixed places;
// true only for such a line holding a draw. Every other line goes the general way, which
// gives the same for this form.
bool gewohnteZeileLesen(QByteArrayView zeile, ZiehungsZeile& out)
{
    constexpr qsizetype kLaenge = 10 + 20 * 3;
    if (zeile.size() != kLaenge)
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(zeile.data());
    const auto ziffer = [](unsigned char c) { return unsigned(c - '0') <= 9; };
    const auto zwei = [&](qsizetype i) { return (p[i] - '0') * 10 + (p[i + 1] - '0'); };
    bool gut = p[2] == '\t' && p[5] == '\t' && ziffer(p[0]) && ziffer(p[1]) && ziffer(p[3]) && ziffer(p[4]) && ziffer(p[6])
               && ziffer(p[7]) && ziffer(p[8]) && ziffer(p[9]);
    for (qsizetype i = 10; gut && i < kLaenge; i += 3)
        gut = p[i] == '\t' && ziffer(p[i + 1]) && ziffer(p[i + 2]);
    if (!gut)
        return false;
    const int tag = zwei(0), monat = zwei(3), jahr = zwei(6) * 100 + zwei(8);
    if (jahr < 1 || !QDate::isValid(jahr, monat, tag))
        return false;
    for (size_t k = 0; k < 20; ++k) {
        const int v = zwei(11 + qsizetype(k) * 3);
        if (v < 1 || v > 70)
            return false;
        out.zahlen[k] = static_cast<uint8_t>(v);
    }
    out.tag = tag;
    out.monat = monat;
    out.jahr = jahr;
    return true;
}

} // namespace

ErgebnisMit<ZiehungsZeile> ZiehungsZeileLesen(QByteArrayView zeile)
{
    ZiehungsZeile out;
    if (gewohnteZeileLesen(zeile, out))
        return out;
    // The fields as splitFields() finds them, without a list of its own for every line: more
    // than 23 need not be told apart.
    const char* p = zeile.data();
    const qsizetype n = zeile.size();
    qsizetype anfang[23], laenge[23];
    size_t anzahl = 0;
    for (qsizetype i = 0; i < n && anzahl <= 23;) {
        while (i < n && (p[i] == ' ' || p[i] == '\t'))
            ++i;
        const qsizetype start = i;
        while (i < n && p[i] != ' ' && p[i] != '\t')
            ++i;
        if (i > start) {
            if (anzahl < 23) {
                anfang[anzahl] = start;
                laenge[anzahl] = i - start;
            }
            ++anzahl;
        }
    }
    if (anzahl != 23)
        return Ergebnis::fehler(QStringLiteral("hat nicht 23 Felder (Tag, Monat, Jahr und 20 Zahlen)."));
    const auto feld = [&](size_t k) { return QByteArrayView(p + anfang[k], laenge[k]); };
    out.tag = strictNumber(feld(0));
    out.monat = strictNumber(feld(1));
    out.jahr = strictNumber(feld(2));
    if (out.jahr < 1 || out.jahr > 9999 || !QDate::isValid(out.jahr, out.monat, out.tag))
        return Ergebnis::fehler(QStringLiteral("beginnt mit keinem gültigen Datum."));
    for (size_t i = 0; i < 20; ++i) {
        const int v = strictNumber(feld(3 + i));
        if (v < 1 || v > 70)
            return Ergebnis::fehler(QStringLiteral("enthält die ungültige Zahl \"%1\"; erlaubt sind nur 1 bis 70.")
                                        .arg(QString::fromLatin1(feld(3 + i)).replace(QLatin1Char('\r'), QStringLiteral("<CR>"))));
        out.zahlen[i] = static_cast<uint8_t>(v);
    }
    return out;
}

Ergebnis DatDatei_Erstellen(int sorted)
{
    const bool sortPair = sorted == -1;
    const QString txtPath = sortPair ? KenoSortTxtPfad() : KenoTxtPfad();
    const QString datPath = sortPair ? KenoSortDatPfad() : KenoDatPfad();
    auto fail = [&]() {
        return Ergebnis::fehler(QStringLiteral("Die Datei ") + datPath + QStringLiteral(" konnte nicht erstellt werden"),
                                QStringLiteral("Programmfehler"));
    };

    QByteArray text;
    if (!readText(txtPath, text))
        return fail();
    if (blankText(text))
        return fail();
    const std::vector<QByteArrayView> lines = splitLines(text);

    std::vector<ZiehungsSatz> draws;
    draws.reserve(lines.size());
    for (size_t li = 1; li < lines.size(); ++li) {
        if (isBlank(lines[li]))
            continue;
        const ErgebnisMit<ZiehungsZeile> zeile = ZiehungsZeileLesen(lines[li]);
        if (!zeile)
            return fail();
        ZiehungsSatz z;
        z.setDatum(QString::asprintf("%02d.%02d.%04d", zeile->tag, zeile->monat, zeile->jahr));
        z.z = zeile->zahlen;
        draws.push_back(z);
    }
    const bool written = platform::replaceFileContents(datPath, serialize(draws));
    Ziehungshistorie::verwerfen();
    if (!written)
        return fail();
    return Ergebnis::ok();
}

Ergebnis Ziehungsdateien_Ersetzen(const std::vector<ZiehungsSatz>& keno, const std::vector<ZiehungsSatz>& sortiert)
{
    return beideErsetzen(keno, sortiert).status();
}
