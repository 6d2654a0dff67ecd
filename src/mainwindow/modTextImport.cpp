/*
 * Turns text files into a tip list or into a normalised system file. Both imports run the same
 * loop: a line is normalised, its fields are counted by their commas, and felder hands each value
 * to a lambda that checks it against 70. The tip import writes fixed-size records through an
 * AtomicFile, so the target changes only at the commit. The system import writes its work file
 * directly, and its fail helper removes that file on every error after the opening.
 */
#include "mainwindow/modTextImport.h"

#include "core/modGrid.h"
#include "core/records.h"
#include "core/tippzeile.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <random>

namespace tipplisten {

namespace {

// Calls feld(value) for each field of a normalised line; their count.
template <typename Feld>
int felder(const QByteArray& normalisiert, Feld feld)
{
    const char* p = normalisiert.constData();
    const char* end = p + normalisiert.size();
    int anzahl = 0;
    // The field that reaches the end is passed on before the loop stops, so even an empty line
    // gives one call and the count agrees with feldAnzahl: "4,9" has one comma and two fields.
    for (;;) {
        const char* komma = std::find(p, end, ',');
        feld(anzahl++, FeldWert(p, komma));
        if (komma == end)
            return anzahl;
        p = komma + 1;
    }
}

int feldAnzahl(const QByteArray& normalisiert)
{
    // An empty line counts as one field, so the lower limit of 2 in both imports turns it away as
    // well.
    return static_cast<int>(normalisiert.count(',')) + 1;
}

} // namespace

ErgebnisMit<TippImport> TextAlsTippliste(const QString& source, const QString& target, int tippsJeSchein,
                                         const platform::Progress& progress)
{
    TippImport r;
    // The source is checked before the target is opened, so a refused source leaves an existing
    // list as it was.
    TextZeilenLeser in(source);
    if (GleicheDatei(source, target) || !in.open())
        return {Ergebnis::Fehler, r};
    platform::AtomicFile out(target);
    // A write that fails is named by its cause (full disk, write protection), not as a format error.
    const auto schreibfehler = [&]() -> ErgebnisMit<TippImport> {
        return {Ergebnis::fehler(out.errorString().isEmpty() ? QStringLiteral("Die Tippliste ") + target
                                                                 + QStringLiteral(" konnte nicht geschrieben werden.")
                                                           : out.errorString()),
                r};
    };
    if (!out.open())
        return schreibfehler();
    platform::ProgressThrottle tick(progress);
    const qint64 total = in.size();
    QByteArrayView line;
    QByteArray normalisiert;
    char buf[TippSatz::Size];
    grid::ScheinNrVorrat vorrat;            // the new list has no slip numbers yet
    std::mt19937 zufall{std::random_device{}()};
    std::array<char, 5> schein{};
    while (in.nextBytes(line)) {
        // The end is reported once, after the last line (a report of the end always goes
        // through to the window).
        if (!tick(std::min(in.pos(), total - 1), total))
            return {Ergebnis::Abgebrochen, r};
        NormalisiereZeile(line, normalisiert);
        const int anzahl = feldAnzahl(normalisiert);
        // The upper limit also protects the record: at most ten values reach the lambda, so platz
        // never counts past ten. Blank lines are passed over without being counted as skipped.
        if (anzahl < 2 || anzahl > 10) {
            if (!normalisiert.isEmpty())
                ++r.uebersprungen;
            continue;
        }
        TippSatz t;
        bool zuGross = false;
        int zahlen = 0;
        // Indexed by the value itself, hence 71 entries for 0 to 70. The lambda must test for
        // values above 70 before it uses the index.
        std::array<bool, 71> drin{};
        size_t platz = 0;
        felder(normalisiert, [&](int, int v) {
            if (v > 70) {
                zuGross = true;
                return;
            }
            if (v != 0 && drin[static_cast<size_t>(v)])
                return;                     // "4,4,9" is the tip 4 9
            // Zeros are not marked, so they are not taken for repeats and each keeps its place:
            // the values 4, 0, 0, 9 fill four places, while zahlen is 2.
            drin[static_cast<size_t>(v)] = v != 0;
            zahlen += v != 0;
            t.z[platz++] = static_cast<uint8_t>(v);
        });
        if (zuGross) {
            // One value above 70 ends the whole import. Without a commit the destructor of out
            // removes the work file, and r.records still tells how many rows came before.
            r.datenfehler = true;
            return {Ergebnis::Fehler, r};
        }
        // A title or a note ("Tipps Woche 12"): a tip has at least two numbers.
        if (zahlen < 2) {
            // Repeats were left out of zahlen, so "4,4" passes the field check with two fields but
            // ends here with one number.
            ++r.uebersprungen;
            continue;
        }
        // The first row of a slip draws a number no slip of the list has yet; the others
        // carry it on.
        if (grid::ersteZeileDesScheins(r.records + 1, tippsJeSchein)) {
            // The padding makes sure that there are five bytes to copy: a drawn 42 becomes
            // "00042".
            const QByteArray nr = QByteArray::number(vorrat.ziehen(zufall)).rightJustified(5, '0');
            std::copy_n(nr.constData(), 5, schein.begin());
        }
        t.scheinNr = schein;
        t.einsatz = 100;
        t.toBytes(buf);
        if (!out.write(buf, TippSatz::Size))   // the work file collects them in blocks
            return schreibfehler();
        // Only written rows are counted, so the slips follow the tips and not the text lines: a
        // title between two tips does not use up a row of the slip.
        ++r.records;
    }
    // The loop ends in the same way at the end of the file and at a read error. This test must
    // come before the commit, or a list cut short would replace the target.
    if (in.failed())
        return {Ergebnis::Fehler, r};
    if (!out.commit())
        return schreibfehler();
    tick(total, total);
    return r;
}

// Rows go to the file while they are read, but whether the placeholders have a gap is known only
// after the last one. A finished file may therefore still be removed at the end.
ErgebnisMit<SystemImport> TextAlsSystem(const QString& source, const QString& workFile,
                                        const platform::Progress& progress)
{
    SystemImport r;
    TextZeilenLeser in(source);
    if (GleicheDatei(source, workFile) || !in.open())
        return {Ergebnis::Fehler, r};
    QFile::remove(workFile);
    QFile out(workFile);
    if (!out.open(QIODevice::WriteOnly))
        return {Ergebnis::Fehler, r};
    // Closes the file before removing it. The counts reached so far stay in r and go back with the
    // error.
    auto fail = [&](Ergebnis::Art s, bool datenfehler = false) -> ErgebnisMit<SystemImport> {
        out.close();
        QFile::remove(workFile);
        r.datenfehler = datenfehler;
        return {s, r};
    };
    // Kept over all rows, unlike the marks of the tip import, because the placeholders are judged
    // for the system as a whole.
    std::array<bool, 71> marked{};
    platform::ProgressThrottle tick(progress);
    const qint64 total = in.size();
    QByteArray buf;
    QByteArrayView line;
    QByteArray normalisiert;
    while (in.nextBytes(line)) {
        if (!tick(std::min(in.pos(), total - 1), total))
            return fail(Ergebnis::Abgebrochen);
        NormalisiereZeile(line, normalisiert);
        const int anzahl = feldAnzahl(normalisiert);
        // The test for an empty line must stand before front(), which needs at least one byte.
        // Rows turned away here are not counted anywhere.
        if (anzahl < 2 || anzahl > 10 || normalisiert.isEmpty() || normalisiert.front() < '0'
            || normalisiert.front() > '9')
            continue;                       // only rows that begin with a number
        bool zuGross = false;
        felder(normalisiert, [&](int, int v) {
            zuGross = zuGross || v > 70;
            if (v <= 70)
                marked[static_cast<size_t>(v)] = true;
        });
        if (zuGross)
            return fail(Ergebnis::Fehler, true);
        r.tt = anzahl;
        ++r.rows;
        buf += normalisiert;
        buf += "\r\n";
        if (buf.size() >= (1 << 16)) {
            if (out.write(buf) != buf.size())
                return fail(Ergebnis::Fehler);
            // Empties the buffer but keeps its memory for the next block of about 64 KB.
            buf.resize(0);
        }
    }
    // Writes the rest below one block. The flush brings a late write error to light while it can
    // still be returned, since close() gives no result.
    if (in.failed() || out.write(buf) != buf.size() || !out.flush())
        return fail(Ergebnis::Fehler);
    out.close();
    for (int v = 1; v <= 70; ++v)
        r.nn += marked[static_cast<size_t>(v)] ? 1 : 0;
    // With nn distinct values there is no gap exactly when 1 to nn are all marked: 1, 2 and 4 give
    // nn = 3, and the missing 3 is the error. Index 0 takes no part.
    for (int v = 1; v <= r.nn; ++v)
        if (!marked[static_cast<size_t>(v)])
            return fail(Ergebnis::Fehler, true);
    tick(total, total);
    return r;
}

QString SystemDateiName(int tt, int nn, qint64 rows)
{
    // The widths are minimums: 6, 12 and 77 give "06_12_00077.TXT", and a row count of six digits
    // is written in full.
    return QStringLiteral("%1_%2_%3.TXT")
        .arg(tt, 2, 10, QLatin1Char('0'))
        .arg(nn, 2, 10, QLatin1Char('0'))
        .arg(rows, 5, 10, QLatin1Char('0'));
}

bool GleicheDatei(const QString& a, const QString& b)
{
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    // A missing file has an empty canonical path, so two different missing files would seem equal.
    // Their absolute paths are compared instead.
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

} // namespace tipplisten
