/*
 * Reads the draws from KENO.dat and KENOsort.dat, changes them in memory and writes them back as a
 * pair; the repeats between neighbouring draws are counted from bit masks. A change checks the
 * input, reads both files whole, alters the record in both vectors and hands both to
 * Ziehungsdateien_Ersetzen, so an early return leaves the disk untouched. Records are matched by
 * position alone: index i must be the same draw in both files. Only constant tables and texts
 * outlive a call, so a caller that keeps draws has to load them again after a change.
 */
#include "history/modHistorie.h"

#include "core/modZiehungen.h"

#include <QFile>
#include <QRegularExpression>
#include <bit>

namespace historie {

namespace {

const QString kEingabefehler = QStringLiteral("Eingabefehler");
const QString kBitteKorrigieren = QStringLiteral("Bitte korregieren Sie die Eingabe");

QString speicherFehler(const QString& grund)
{
    return QStringLiteral("Fehler beim Speichern der Datenzeile") + QStringLiteral("\r\n") + grund;
}

} // namespace

// Stopping after nine digits keeps the value inside int. A longer run is cut, not refused:
// "1234567890" gives 123456789, which the range checks of the callers turn down. A sign ends the
// loop at once, so "-5" gives 0.
int fuehrendeZahl(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    qint64 v = 0;
    while (i < t.size() && t[i].isDigit() && i < 9)
        v = v * 10 + t[i++].digitValue();
    return static_cast<int>(v);
}

namespace {

// The mask of each byte value: one bit for 1..70, none for anything else.
struct Maskentafel {
    // The index is a raw byte from the file, so 256 entries make every value a valid index; a 0 or
    // a 200 simply adds no bit.
    std::array<Zahlenmaske, 256> m{};
    Maskentafel()
    {
        for (int z = 1; z <= 70; ++z)
            m[static_cast<size_t>(z)].setze(z);
    }
};
const Maskentafel kTafel;

// The masks are joined with OR, so the order of the numbers does not matter and both files give
// the same mask for a draw. A number standing twice sets one bit only.
Zahlenmaske maskeAus(const uint8_t* z)
{
    uint64_t lo = 0, hi = 0;
    for (int i = 0; i < 20; ++i) {
        lo |= kTafel.m[z[i]].lo;
        hi |= kTafel.m[z[i]].hi;
    }
    return {lo, hi};
}

} // namespace

Zahlenmaske maske(const ZiehungsSatz& z) { return maskeAus(z.z.data()); }

Wiederholungen Load_Statistik(const QString& pfad, std::vector<ZiehungsSatz>* ziehungen)
{
    Wiederholungen w;
    if (ziehungen)
        ziehungen->clear();
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return w;
    // The integer division drops a torn last record.
    const qint64 n = f.size() / ZiehungsSatz::Size;
    w.anzahl.assign(static_cast<size_t>(n), 0);
    if (ziehungen)
        ziehungen->resize(static_cast<size_t>(n));
    constexpr qint64 kBlock = 4096;
    std::vector<char> block(static_cast<size_t>(kBlock * ZiehungsSatz::Size));
    Zahlenmaske vorher;
    qint64 k = 0;
    while (k < n) {
        const qint64 m = std::min(kBlock, n - k);
        const qint64 gelesen = f.read(block.data(), m * ZiehungsSatz::Size) / ZiehungsSatz::Size;
        for (qint64 i = 0; i < gelesen; ++i, ++k) {
            const char* satz = block.data() + i * ZiehungsSatz::Size;
            // The 20 number bytes start at offset 10 of a record. The mask is taken straight from
            // them, so no ZiehungsSatz is filled unless the caller wants the records.
            const Zahlenmaske jetzt = maskeAus(reinterpret_cast<const uint8_t*>(satz + 10));
            if (k > 0) {
                // Draws holding 3, 17, 64 and 3, 64, 70 share two bits of lo and none of hi, so r
                // is 2. A mask built from 20 bytes has at most 20 bits, which keeps r inside the
                // 21 entries of klassen.
                const int r = std::popcount(jetzt.lo & vorher.lo) + std::popcount(jetzt.hi & vorher.hi);
                w.anzahl[static_cast<size_t>(k)] = static_cast<uint8_t>(r);
                ++w.klassen[static_cast<size_t>(r)];
            }
            vorher = jetzt;
            if (ziehungen)
                (*ziehungen)[static_cast<size_t>(k)].fromBytes(satz);
        }
        // A short or failed read must end the loop: with gelesen 0, k would stay where it is and
        // the loop would never finish.
        if (gelesen < m)
            break;
    }
    // The file got shorter while it was read: what was there.
    w.anzahl.resize(static_cast<size_t>(k));
    if (ziehungen)
        ziehungen->resize(static_cast<size_t>(k));
    return w;
}

QDate datumAusText(const QString& text)
{
    // The pattern checks the shape only. "31.02.2025" passes it and is turned down by QDate, which
    // is then invalid.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

QString datumText(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

QString naechstesDatum(const QString& letztesDatum, const QDate& heute)
{
    // "31.12.2024" leads to "01.01.2025", since addDays crosses months and years.
    const QDate d = datumAusText(letztesDatum);
    return datumText(d.isValid() ? d.addDays(1) : heute);
}

QString normalisiereEinfuegung(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar c : {QChar('\t'), QChar('_'), QChar(';'), QChar('.'), QChar('-')})
        t.replace(c, QChar(' '));
    // One pass only halves a run: four blanks become two, then one. Hence the loop.
    while (t.contains(QStringLiteral("  ")))
        t.replace(QStringLiteral("  "), QStringLiteral(" "));
    return t.trimmed();
}

std::optional<std::array<QString, 20>> zerlegeEinfuegung(const QString& normalisiert)
{
    const QStringList teile = normalisiert.split(QChar(' '), Qt::SkipEmptyParts);
    if (teile.size() != 20)
        return std::nullopt;
    std::array<QString, 20> boxen;
    bool gesehen[71] = {};
    for (int i = 0; i < 20; ++i) {
        const int v = fuehrendeZahl(teile[i]);
        // The range test comes first, so gesehen is not read outside its 71 entries. A part is
        // kept as pasted: "7" stays "7" and "12abc" counts as 12.
        if (v < 1 || v > 70 || gesehen[v])
            return std::nullopt;
        gesehen[v] = true;
        boxen[static_cast<size_t>(i)] = teile[i];
    }
    return boxen;
}

ZiehungsSatz sortiert(const ZiehungsSatz& z)
{
    ZiehungsSatz s;
    s.datum = z.datum;
    // Marking the numbers and collecting them from 1 to 70 sorts them and drops duplicates in one
    // go: 9, 3, 9 becomes 3, 9. With 20 inputs, p cannot run past the end of s.z.
    bool da[71] = {};
    for (uint8_t v : z.z)
        if (v >= 1 && v <= 70)
            da[v] = true;
    size_t p = 0;
    for (int v = 1; v <= 70; ++v)
        if (da[v])
            s.z[p++] = static_cast<uint8_t>(v);
    return s;
}

Aenderung Save_Ziehung(qint64 nr, const QString& datum, const std::array<int, 20>& zahlen)
{
    const QString titel = QStringLiteral("Fehler beim Speichern");
    bool da[71] = {};
    for (int v : zahlen) {
        if (v < 1 || v > 70 || da[v])
            return Aenderung::fehler(QStringLiteral("Die Ziehung wurde nicht gespeichert: sie braucht 20 verschiedene "
                                                    "Zahlen von 1 bis 70."),
                                     titel);
        da[v] = true;
    }
    std::vector<ZiehungsSatz> keno = readAllZiehungen(KenoDatPfad());
    std::vector<ZiehungsSatz> sort = readAllZiehungen(KenoSortDatPfad());
    // The same idx is used for both vectors below. With different sizes, sort[idx] could be
    // another draw or lie past the end.
    if (keno.size() != sort.size())
        return Aenderung::fehler(
            QStringLiteral("Die Ziehung wurde nicht gespeichert: KENO.dat enthält %1 Ziehungen, KENOsort.dat %2.")
                    .arg(keno.size())
                    .arg(sort.size())
                + QStringLiteral("\r\nBitte bringen Sie beide Dateien erst wieder auf denselben Stand "
                                 "(z.B. mit \"&Downloaden\")."),
            titel);
    // With 100 draws stored, 1 to 100 replace and 101 appends; 0 or 250 becomes 101, so idx is at
    // most the size of the vectors.
    if (nr < 1 || nr > static_cast<qint64>(keno.size()) + 1)
        nr = static_cast<qint64>(keno.size()) + 1;
    ZiehungsSatz neu;
    neu.setDatum(datum);
    for (size_t i = 0; i < 20; ++i)
        neu.z[i] = static_cast<uint8_t>(zahlen[i]);
    const size_t idx = static_cast<size_t>(nr - 1);
    if (idx == keno.size()) {
        keno.push_back(neu);
        sort.push_back(sortiert(neu));
    } else {
        keno[idx] = neu;
        sort[idx] = sortiert(neu);
    }
    if (const Ergebnis e = Ziehungsdateien_Ersetzen(keno, sort); !e)
        return Aenderung::fehler(QStringLiteral("Die neue Ziehung konnte nicht gespeichert werden.\r\n") + e.grund, titel);
    return {};
}

Aenderung Zelle_Korrigieren(bool sortiertGezeigt, qint64 row, int spalte, const QString& text)
{
    // The other columns answer Ok without reading or writing anything, so an Ok alone does not
    // prove that the files changed.
    const bool datumSpalte = spalte == 3;
    const bool zahlSpalte = spalte >= 5 && spalte <= 24;
    if (!datumSpalte && !zahlSpalte)
        return {};
    std::vector<ZiehungsSatz> keno = readAllZiehungen(KenoDatPfad());
    std::vector<ZiehungsSatz> sort = readAllZiehungen(KenoSortDatPfad());
    // These are references: an edit through gezeigt or andere lands in keno or sort itself, and
    // the write at the end can pass the two in fixed order whichever is shown.
    std::vector<ZiehungsSatz>& gezeigt = sortiertGezeigt ? sort : keno;
    std::vector<ZiehungsSatz>& andere = sortiertGezeigt ? keno : sort;
    if (row < 1 || row > static_cast<qint64>(gezeigt.size()))
        return Aenderung::fehler(speicherFehler(QStringLiteral("Die Ziehung %1 steht nicht mehr in der Datei.").arg(row)),
                                 QStringLiteral("Fehler!"));
    const size_t idx = static_cast<size_t>(row - 1);
    ZiehungsSatz& satz = gezeigt[idx];

    if (datumSpalte) {
        const QDate d = datumAusText(text);
        if (!d.isValid())
            return Aenderung::fehler(QStringLiteral("\"") + text.trimmed()
                                         + QStringLiteral("\" ist kein gültiges Datum. Bitte geben Sie das Datum als "
                                                          "TT.MM.JJJJ ein (z.B. 01.02.2025)."),
                                     kEingabefehler);
        // The date is stored in padded form, "1.2.2025" as "01.02.2025". The other file gets it
        // too if it reaches that far, since the sizes are not compared here.
        satz.setDatum(datumText(d));
        if (idx < andere.size())
            andere[idx].setDatum(datumText(d));
    } else {
        const int v = fuehrendeZahl(text);
        if (v <= 0 || v >= 71)
            return Aenderung::fehler(QStringLiteral("Die Zahl in Spalte ") + QString::number(spalte)
                                         + QStringLiteral(" liegt nicht zwischen 1 und 70.") + kBitteKorrigieren,
                                     kEingabefehler);
        const size_t pos = static_cast<size_t>(spalte - 5);
        // The old number is the link to the other file, where it stands at a different place.
        // Changing 12 to 40 in the sorted view looks for the 12 in KENO.dat and puts 40 there, so
        // the drawing order survives.
        const int alt = satz.z[pos];
        if (alt == v)
            return {};
        for (size_t i = 0; i < 20; ++i)
            if (i != pos && satz.z[i] == v)
                return Aenderung::fehler(QStringLiteral("Die Zahl %1 ist in dieser Ziehung schon enthalten.").arg(v)
                                             + kBitteKorrigieren,
                                         kEingabefehler);
        satz.z[pos] = static_cast<uint8_t>(v);
        // The new number may belong elsewhere in ascending order, so the record is sorted again.
        // This has to follow the write to pos, which counts places in the old order.
        if (sortiertGezeigt)
            satz = sortiert(satz);
        if (idx < andere.size()) {
            ZiehungsSatz& o = andere[idx];
            for (uint8_t& z : o.z)
                if (z == alt) {
                    z = static_cast<uint8_t>(v);
                    break;
                }
            if (!sortiertGezeigt)
                o = sortiert(o);
        }
    }
    if (const Ergebnis e = Ziehungsdateien_Ersetzen(keno, sort); !e)
        return Aenderung::fehler(speicherFehler(e.grund), QStringLiteral("Fehler!"));
    return {};
}

Aenderung Delete_LastRecord()
{
    std::vector<ZiehungsSatz> keno = readAllZiehungen(KenoDatPfad());
    std::vector<ZiehungsSatz> sort = readAllZiehungen(KenoSortDatPfad());
    if (keno.empty() && sort.empty())
        return {};
    // Each file is tested by itself, because pop_back on an empty vector is undefined.
    if (!keno.empty())
        keno.pop_back();
    if (!sort.empty())
        sort.pop_back();
    if (const Ergebnis e = Ziehungsdateien_Ersetzen(keno, sort); !e)
        return Aenderung::fehler(QStringLiteral("Die letzte Ziehung konnte nicht gelöscht werden; die Ziehungsdaten "
                                                "sind unverändert.\r\n")
                                     + e.grund,
                                 QStringLiteral("Fehler!"));
    return {};
}

} // namespace historie
