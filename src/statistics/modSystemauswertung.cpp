/*
 * Counts the rows of a tip list by type and hits in one pass over the file. The chosen numbers
 * become a flag table, so that each slot of a row costs one lookup. System_auswerten reads blocks
 * of rows into one buffer, has ReiheWerten judge each row and adds the result to the tables of
 * SystemTreffer. Nothing is kept between calls.
 */
#include "statistics/modSystemauswertung.h"

#include "core/formate.h"
#include "core/records.h"
#include "platform/fileerror.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <bit>

namespace statistik {

GezogenFlags GezogenAus(const QString& auswahlzahlen)
{
    GezogenFlags flags{};
    for (const QString& wort : auswahlzahlen.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int z = wort.toInt();
        // toInt gives 0 for a word that is no number, so the range test drops it as well: "03 x 99
        // 17" sets 3 and 17.
        if (z >= 1 && z <= 70)
            flags[static_cast<size_t>(z)] = true;
    }
    return flags;
}

ReihenWertung ReiheWerten(const uint8_t* z, const GezogenFlags& gezogen)
{
    // One bit per number makes repeats count once for the type. 71 bits do not fit one word, so 64
    // goes to bit 0 of hoch and 70 to bit 6. With 5 chosen, the slots 5 5 12 and seven zeros give
    // type 2 and 2 hits.
    uint64_t niedrig = 0, hoch = 0;   // numbers 1..63 and 64..70
    int treffer = 0;
    for (int i = 0; i < 10; ++i) {
        const unsigned n = z[i];
        if (n == 0 || n > 70)
            continue;
        if (n < 64)
            niedrig |= uint64_t(1) << n;
        else
            hoch |= uint64_t(1) << (n - 64);
        treffer += gezogen[n] ? 1 : 0;
    }
    return {std::popcount(niedrig) + std::popcount(hoch), treffer};
}

// The + 1 keeps the step above 0 for short lists, as it is used as a divisor. 1000 rows give 43 +
// 1 = 44, hence 22 reports, the last at row 968.
qint64 Fortschrittsschritt(qint64 anzahlReihen) { return anzahlReihen / 23 + 1; }

ErgebnisMit<SystemTreffer> System_auswerten(const QString& datei, qint64 anzahlReihen, const GezogenFlags& gezogen,
                                            const platform::Progress& progress)
{
    SystemTreffer treffer;
    if (anzahlReihen <= 0)
        return treffer;
    QFile f(datei);
    const QString anzeige = QDir::toNativeSeparators(datei);
    if (!f.open(QIODevice::ReadOnly))
        return Ergebnis::fehler(platform::mitUrsache(
            QStringLiteral("Die Datei %1 konnte nicht geöffnet werden.").arg(anzeige), platform::dateifehlerText(f)));

    const qint64 schritt = Fortschrittsschritt(anzahlReihen);
    const QString gesamtText = formatAnzahl(anzahlReihen);
    constexpr qint64 kBlock = 8192;   // rows per read
    QByteArray puffer(static_cast<qsizetype>(kBlock * TippSatz::Size), Qt::Uninitialized);
    qint64 r = 0;
    while (r < anzahlReihen) {
        const qint64 wollen = std::min(kBlock, anzahlReihen - r) * TippSatz::Size;
        const qint64 bekommen = f.read(puffer.data(), wollen);
        // Only full blocks are evaluated. On a short read the value returned holds the blocks
        // before this one.
        if (bekommen != wollen)
            return {Ergebnis::fehler(platform::mitUrsache(
                        QStringLiteral("Die Datei %1 konnte nicht bis zum Ende gelesen werden.").arg(anzeige),
                        bekommen < 0 ? platform::dateifehlerText(f)
                                     : QStringLiteral("Sie ist kürzer geworden, seit sie geöffnet wurde."))),
                    treffer};
        const auto* p = reinterpret_cast<const uint8_t*>(puffer.constData());
        for (qint64 i = 0; i < wollen; i += TippSatz::Size) {
            ++r;
            // Asked before the row is evaluated: a cancel at row 88 returns the counts of 87 rows.
            if (r % schritt == 0
                && !progress(r, anzahlReihen,
                             FormatDeutsch(r, kFormatLeerBeiNull) + QStringLiteral(" von ") + gesamtText
                                 + QStringLiteral(" Tippreihen wird geprüft.")))
                return {Ergebnis::abgebrochen(), treffer};
            const ReihenWertung w = ReiheWerten(p + i, gezogen);
            treffer.reihen = r;
            if (w.typ < 2)
                continue;
            ++treffer.tippsJeTyp[static_cast<size_t>(w.typ)];
            ++treffer.treffer[static_cast<size_t>(w.typ)][static_cast<size_t>(w.treffer)];
        }
    }
    return treffer;
}

} // namespace statistik
