// The slip layouts: a record of SDKeno.dat (the first 114 bytes of the input, the whole input
// as the file) and the settings the layout reads beside it (the rest of the input as
// Quotara.ini and as the state's INI file), turned into the positions of the marks.
#include "fuzzhilfe.h"

#include "slips/modScheinParameter.h"
#include "slips/modScheinlayout.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace scheine;
    const fuzz::Programmordner ordner;
    const QByteArray inhalt = fuzz::bytes(data, size);
    const QString sdkeno = ordner.datei(QStringLiteral("SDKeno.dat"), inhalt);

    // Record n is there exactly when the file holds it whole; a missing one leaves p alone.
    ScheinParameterSatz satz;
    for (int n = 1; n <= 16; ++n) {
        ScheinParameterSatz p;
        p.Laenge = 1234;
        const ScheinParameterSatz vorher = p;
        const Ergebnis e = SDKeno_lesen(sdkeno, n, p);
        const bool da = inhalt.size() >= n * ScheinParameterSatz::Size;
        FUZZ_PRUEFEN(e.istOk() == da);
        if (da) {
            FUZZ_PRUEFEN(p == ScheinParameterSatz::fromBytes(inhalt.mid((n - 1) * ScheinParameterSatz::Size)));
            FUZZ_PRUEFEN(p.toBytes() == inhalt.mid((n - 1) * ScheinParameterSatz::Size, ScheinParameterSatz::Size));
        } else {
            FUZZ_PRUEFEN(p == vorher && !e.grund.isEmpty());
        }
    }
    FUZZ_PRUEFEN(fuzz::lesen(sdkeno) == inhalt);

    QByteArray record = inhalt.left(ScheinParameterSatz::Size);
    record.resize(ScheinParameterSatz::Size, '\0');
    satz = ScheinParameterSatz::fromBytes(record);
    const QByteArray einstellungen = inhalt.mid(ScheinParameterSatz::Size);
    const QString ini = ordner.datei(QStringLiteral("Quotara.ini"), einstellungen);
    const QString landIni = ordner.datei(QStringLiteral("INI/BW.ini"), einstellungen);

    // A layout is computed whole or refused with out untouched.
    Scheinlayout l;
    l.papierBreite = -7;
    const Scheinlayout leer = l;
    const Ergebnis e = Scheinlayout_berechnen(satz, QString(), ini, landIni, l);
    FUZZ_PRUEFEN(fuzz::lesen(ini) == einstellungen && fuzz::lesen(landIni) == einstellungen);
    if (!e) {
        FUZZ_PRUEFEN(!e.grund.isEmpty());
        FUZZ_PRUEFEN(l.papierBreite == leer.papierBreite && l.LetzterFeldIndex == leer.LetzterFeldIndex
                     && l.NumPos == leer.NumPos && l.FieldPos == leer.FieldPos);
        return 0;
    }
    FUZZ_PRUEFEN(l.LetzterFeldIndex >= 0 && l.LetzterFeldIndex <= 10);
    FUZZ_PRUEFEN(l.LetzterFeldIndex + 1 == satz.TippsJeScheinVerteilung[0]);

    // Every field takes a mark on each of its numbers and on its type box.
    MarkenRecorder marken;
    for (int f = 0; f <= l.LetzterFeldIndex; ++f)
        Tippfeld_drucken(l, marken, f, QStringLiteral("1 7 23 45 70"));
    FUZZ_PRUEFEN(static_cast<int>(marken.marken.size()) == 6 * (l.LetzterFeldIndex + 1));
    MarkenRecorder probe;
    Probedruck_drucken(l, probe, QStringLiteral("1,0,1,0,1,0,1,0,1,0,1"), QStringLiteral("12"));
    FUZZ_PRUEFEN(probe.dokumente == 1 && !probe.marken.empty());
    return 0;
}
