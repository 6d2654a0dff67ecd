// The tip sums: the ranges of [Tippsumme] in the settings file (the input as Quotara.ini),
// stored for one type, and the sums counted over a draw file (the input as KENO.dat).
#include "fuzzhilfe.h"

#include "core/basINI.h"
#include "core/globals.h"
#include "core/modOptionen.h"
#include "core/records.h"
#include "statistics/modTippsummen.h"

#include <array>
#include <numeric>

namespace {

// A list of nine fields once the blanks at its ends are gone.
bool neunFelder(QString liste)
{
    while (liste.startsWith(QLatin1Char(' ')))
        liste.remove(0, 1);
    while (liste.endsWith(QLatin1Char(' ')))
        liste.chop(1);
    return liste.split(QLatin1Char(' ')).size() == 9;
}

qint64 binom(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    qint64 r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Programmordner ordner;
    const QByteArray inhalt = fuzz::bytes(data, size);
    const int typ = 2 + static_cast<int>(size % 9);

    // The ranges as the settings give them, one way or the other.
    IniDatei = ordner.datei(QStringLiteral("Quotara.ini"), inhalt);
    const QString von = ReadINI(QStringLiteral("Tippsumme"), QStringLiteral("Von"), QString(), IniDatei);
    const QString bis = ReadINI(QStringLiteral("Tippsumme"), QStringLiteral("Bis"), QString(), IniDatei);
    std::array<Tippsummenbereich, 11> vorher{};
    for (int t = 2; t <= 10; ++t) {
        vorher[static_cast<size_t>(t)] = TippsummenbereichFuer(t);
        FUZZ_PRUEFEN(vorher[static_cast<size_t>(t)] == TippsummenbereichFuer(t, von, bis));
    }
    FUZZ_PRUEFEN(fuzz::lesen(IniDatei) == inhalt);

    // One type's range stored: that type has it, and when both lists were whole the other
    // types keep theirs.
    const TippsummenGrenzen g = TippsummenGrenzenFuer(typ);
    const Tippsummenbereich neu{g.minimum + 1, g.maximum - 1};
    const Ergebnis e = statistik::Tippsummenbereich_speichern(IniDatei, typ, neu.von, neu.bis);
    FUZZ_PRUEFEN(e.istOk());
    FUZZ_PRUEFEN(TippsummenbereichFuer(typ) == neu);
    if (neunFelder(von) && neunFelder(bis)) {
        for (int t = 2; t <= 10; ++t)
            if (t != typ)
                FUZZ_PRUEFEN(TippsummenbereichFuer(t) == vorher[static_cast<size_t>(t)]);
    }

    // The sums of every choice of typ numbers of VON..BIS in each draw: as many as the draws'
    // choices, draws with a number above 70 or a number twice passed over.
    const QString dat = ordner.datei(QStringLiteral("KENO.dat"), inhalt);
    const int a = 1 + static_cast<int>(size % 5);
    const int b = 70 - static_cast<int>(size % 7);
    const ErgebnisMit<statistik::TippsummenZaehlung> r = statistik::Tippsummen_berechnen(dat, typ, a, b);
    FUZZ_PRUEFEN(r.istOk());
    const statistik::TippsummenZaehlung& z = *r;
    FUZZ_PRUEFEN(fuzz::lesen(dat) == inhalt);
    const qint64 n = inhalt.size() / ZiehungsSatz::Size;
    FUZZ_PRUEFEN(z.ziehungen == n && z.geprueft == n);
    qint64 erwartet = 0;
    for (const ZiehungsSatz& d : readAllZiehungen(dat)) {
        std::array<bool, 256> da{};
        bool gueltig = true;
        int c = 0;
        for (uint8_t v : d.z) {
            if (v == 0)
                continue;
            gueltig = gueltig && v <= 70 && !da[v];
            da[v] = true;
            c += v >= a && v <= b;
        }
        if (gueltig)
            erwartet += binom(c, typ);
    }
    FUZZ_PRUEFEN(std::accumulate(z.anzahl.begin(), z.anzahl.end(), qint64(0)) == erwartet);
    return 0;
}
