/*
 * Reads the slip number and stake of every play slip out of a tip list into one small vector,
 * corrects and fills those values in memory, and writes them back into every record of the list.
 * ScheineLaden and ScheineSpeichern share the same grouping: a record's index from 0 divided by
 * the rows per slip gives the slip's index. The functions in between touch only the vector or a
 * cell's text, never the file, so edits reach the disk only through ScheineSpeichern, which first
 * applies Plus5_eindeutig. The functions keep no state between calls.
 */
#include "slips/modScheinNr.h"

#include "core/formate.h"
#include "core/modGrid.h"
#include "core/modSchreibprobe.h"
#include "core/modSubroutinen.h"
#include "core/records.h"
#include "platform/atomicfile.h"
#include "platform/fileerror.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace scheine::scheinnr {

namespace {

// Counted in records, not bytes. A slip may straddle two blocks, because both loops derive the
// slip from the absolute record position and not from the position in the block.
constexpr qint64 kBlock = 65536;   // records per read

QString lesefehler(const QString& pfad, const QFile& f)
{
    return platform::mitUrsache(QStringLiteral("Die Tippliste %1 konnte nicht gelesen werden.").arg(pfad),
                                platform::dateifehlerText(f));
}

} // namespace

QString ladeText() { return QStringLiteral("lade Spielscheine, bitte warten..."); }
QString tabelleText() { return QStringLiteral("lade Tabelle, bitte warten..."); }
QString speicherText() { return QStringLiteral("speichere Spielscheine-Nummer(n), bitte warten..."); }

qint64 scheinAnzahl(qint64 zeilen, int tippsJeSchein)
{
    // At least one row per slip, so a 0 or negative setting cannot divide by zero. Adding t - 1
    // rounds up: 11 records in slips of 5 give (11 + 4) / 5 = 3 slips, the last with one row.
    const int t = std::max(1, tippsJeSchein);
    return zeilen <= 0 ? 0 : (zeilen + t - 1) / t;
}

Ergebnis ScheineLaden(const QString& pfad, int tippsJeSchein, ScheinListe& liste, const platform::Progress& progress)
{
    // The result is reset first and filled only after the last block, so a failure or a cancel
    // leaves the path and the rows per slip but no slips.
    liste = ScheinListe{};
    liste.pfad = pfad;
    liste.tippsJeSchein = std::max(1, tippsJeSchein);
    if (!QFileInfo::exists(pfad))
        return Ergebnis::ok();
    RecordFile<TippSatz> datei(pfad);
    if (!datei.openRead())
        return Ergebnis::fehler(lesefehler(pfad, datei.file()));
    const qint64 n = datei.count();
    const int t = liste.tippsJeSchein;
    std::vector<Schein> scheine(static_cast<size_t>(scheinAnzahl(n, t)));
    std::vector<TippSatz> block;
    for (qint64 r = 1; r <= n;) {
        if (!progress(r, n, r == 1 ? ladeText() : QString())) {
            progress(0, 0);
            return Ergebnis::abgebrochen();
        }
        // The last block asks only for the records that remain. Fewer records than asked for are
        // no error, since r advances by what was really read; only zero or less ends the load.
        const qint64 gelesen = datei.readBlock(r, std::min(kBlock, n - r + 1), block);
        if (gelesen <= 0) {
            progress(0, 0);
            return Ergebnis::fehler(lesefehler(pfad, datei.file()));
        }
        for (qint64 i = 0; i < gelesen; ++i) {
            const TippSatz& satz = block[static_cast<size_t>(i)];
            // Record numbers start at 1, so r + i - 1 is the index from 0: with t = 5 record 5
            // falls to slip 0 and record 6 to slip 1. Later records overwrite earlier ones, which
            // is how the last record of a slip wins.
            Schein& s = scheine[static_cast<size_t>((r + i - 1) / t)];
            s.nr = static_cast<int32_t>(grid::scheinNrZahl(satz));
            s.einsatz = satz.einsatz;
        }
        r += gelesen;
    }
    progress(0, 0);
    liste.zeilen = n;
    liste.scheine = std::move(scheine);
    return Ergebnis::ok();
}

bool Plus5_eindeutig(const std::vector<Schein>& scheine)
{
    // Five digits give a flag table; what a foreign file may hold beyond goes to a set.
    std::vector<bool> belegt(HoechsteNr + 1, false);
    std::unordered_set<int32_t> sonstige;
    for (const Schein& s : scheine) {
        if (s.nr >= 0 && s.nr <= HoechsteNr) {
            if (belegt[static_cast<size_t>(s.nr)])
                return false;
            belegt[static_cast<size_t>(s.nr)] = true;
        } else if (!sonstige.insert(s.nr).second) {
            return false;
        }
    }
    return true;
}

QString doppeltText()
{
    return QStringLiteral("Mindestens 2 der Plus5-Nummern (Scheinnummern) sind identisch!\r\n"
                          "Ihre Änderungen können deshalb derzeit nicht gespeichert werden!\r\n\r\n"
                          "Bitte ändern Sie die Eingabe.");
}

QString doppeltTitel() { return QStringLiteral("FEHLER: Spielscheinnummer mehrfach vergeben."); }

QString plus5Text(int32_t nr)
{
    // Widened to 64 bits before negating, because the lowest 32-bit value has no positive
    // counterpart. The sign goes in front of the padded digits: -7 becomes "-00007".
    const QString ziffern = QString::number(nr < 0 ? -static_cast<qint64>(nr) : nr).rightJustified(5, QLatin1Char('0'));
    return nr < 0 ? QLatin1Char('-') + ziffern : ziffern;
}

QString plus5Korrigiert(const QString& text)
{
    const double v = Val(text);
    // The cap is applied as a double before the cast, so a huge entry cannot overflow the integer:
    // 123456 gives "99999". Fractions are cut off, 12.9 giving "00012", and a value below 1 falls
    // back to "00001".
    return v >= 1 ? plus5Text(static_cast<int32_t>(std::min<double>(v, HoechsteNr))) : QStringLiteral("00001");
}

QString einsatzKorrigiert(const QString& text)
{
    for (const char* erlaubt : {"100", "200", "500", "1000"})
        if (text == QLatin1String(erlaubt))
            return text;
    return QStringLiteral("100");
}

void nummerieren(std::vector<Schein>& scheine, size_t ab)
{
    // Each number builds on the one just assigned, so the loop must run upwards. Slip ab itself
    // keeps its number: starting from 99998 the next slips get 99999, 1, 2. An empty list or the
    // last slip as ab changes nothing.
    for (size_t i = ab + 1; i < scheine.size(); ++i) {
        const int32_t vorige = scheine[i - 1].nr;
        scheine[i].nr = vorige >= HoechsteNr ? 1 : vorige + 1;
    }
}

void einsatzUebertragen(std::vector<Schein>& scheine, size_t ab)
{
    if (ab >= scheine.size())
        return;
    for (size_t i = ab + 1; i < scheine.size(); ++i)
        scheine[i].einsatz = scheine[ab].einsatz;
}

Ergebnis zufallsNummern(std::vector<Schein>& scheine, std::mt19937& zufall)
{
    // Checked before the first draw, so a refusal leaves every number as it was. Exactly 99999
    // slips are still accepted and use up every number.
    if (scheine.size() > static_cast<size_t>(HoechsteNr))
        return Ergebnis::fehler(
            QStringLiteral("Die Tippliste hat %1 Spielscheine, es gibt aber nur 99.999 verschiedene Plus5-Nummern.\r\n"
                           "Es wurden daher keine Plus5-Nummern erzeugt.")
                .arg(formatAnzahl(static_cast<qint64>(scheine.size()))));
    grid::ScheinNrVorrat vorrat;
    for (Schein& s : scheine)
        s.nr = vorrat.ziehen(zufall);
    return Ergebnis::ok();
}

Ergebnis ScheineSpeichern(const QString& pfad, int tippsJeSchein, const std::vector<Schein>& scheine,
                          const platform::Progress& progress)
{
    // Without slips there is nothing to write, and letzter below would be -1 and index in front of
    // flicken.
    if (scheine.empty())
        return Ergebnis::ok();
    if (!Plus5_eindeutig(scheine))
        return Ergebnis::fehler(doppeltText());
    QFile quelle(pfad);
    if (!QFileInfo(pfad).isFile())
        return Ergebnis::fehler(
            QStringLiteral("Die Tippliste %1 gibt es nicht mehr; die Plus5-Nummern wurden nicht gespeichert.").arg(pfad));
    if (!quelle.open(QIODevice::ReadOnly))
        return Ergebnis::fehler(lesefehler(pfad, quelle));

    // The seven bytes every record of a slip takes: the number's digits padded with blanks,
    // then the stake, little-endian.
    std::vector<std::array<char, 7>> flicken(scheine.size());
    // Built once per slip through TippSatz itself, so the byte layout is that of a real record.
    // Bytes 10 to 16 hold the number and the stake; the ten bytes before them are the tip's
    // numbers, which the copy loop leaves alone.
    for (size_t s = 0; s < scheine.size(); ++s) {
        TippSatz t;
        t.setScheinNr(QString::number(scheine[s].nr));
        t.einsatz = static_cast<int16_t>(scheine[s].einsatz);
        char buf[TippSatz::Size];
        t.toBytes(buf);
        std::memcpy(flicken[s].data(), buf + 10, 7);
    }

    const int t = std::max(1, tippsJeSchein);
    const qint64 groesse = quelle.size();
    const qint64 m = groesse / TippSatz::Size;
    const qint64 letzter = static_cast<qint64>(scheine.size()) - 1;
    platform::AtomicFile ziel(pfad);
    // Shared way out for a failed write: it drops the work file and ends the progress display
    // before the message is built.
    auto schreibfehler = [&] {
        ziel.cancel();
        progress(0, 0);
        return Ergebnis::fehler(platform::mitUrsache(
            QStringLiteral("Die Plus5-Nummern konnten nicht in die Tippliste %1 geschrieben werden; "
                           "die Tippliste ist unverändert.")
                .arg(pfad),
            ziel.errorString()));
    };
    if (!ziel.open())
        return schreibfehler();
    for (qint64 r = 0; r < m;) {
        // The answer of progress is not looked at here, so a save that has begun cannot be
        // cancelled, unlike a load.
        progress(r + 1, m, r == 0 ? speicherText() : QString());
        const qint64 n = std::min(kBlock, m - r);
        QByteArray block = quelle.read(n * TippSatz::Size);
        if (block.size() != n * TippSatz::Size) {
            ziel.cancel();
            progress(0, 0);
            return Ergebnis::fehler(lesefehler(pfad, quelle));
        }
        for (qint64 i = 0; i < n; ++i) {
            // Records beyond the given slips take the last slip: with t = 5 and two slips, the
            // record at index 12 would belong to slip 2 and is held at 1.
            const qint64 s = std::min((r + i) / t, letzter);
            std::memcpy(block.data() + i * TippSatz::Size + 10, flicken[static_cast<size_t>(s)].data(), 7);
        }
        if (!ziel.write(block) || schreibfehlerBei("Tippliste"))
            return schreibfehler();
        r += n;
    }
    // Bytes after the last whole record stay as they are.
    const QByteArray rest = quelle.read(groesse - m * TippSatz::Size);
    if (!ziel.write(rest))
        return schreibfehler();
    // The source is the very file that commit replaces, and on Windows an open handle can block
    // that.
    quelle.close();
    if (!ziel.commit())
        return schreibfehler();
    progress(0, 0);
    return Ergebnis::ok();
}

} // namespace scheine::scheinnr
