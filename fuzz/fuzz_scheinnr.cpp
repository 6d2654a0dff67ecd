// Slip numbers and stakes of a tip list (the slip-number window): loaded slip by slip and
// saved back into every record.
#include "fuzzhilfe.h"

#include "core/records.h"
#include "slips/modScheinNr.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace scheine::scheinnr;
    const fuzz::Programmordner ordner;
    const QByteArray inhalt = fuzz::bytes(data, size);
    const QString liste = ordner.datei(QStringLiteral("TIPPS/Scheine.KENO"), inhalt);
    const int t = size > 0 ? 1 + data[size - 1] % 10 : 5;
    const qint64 n = inhalt.size() / TippSatz::Size;
    const std::vector<TippSatz> saetze = readAllTipps(liste);

    // A slip for every t records, with the stake of its last record.
    ScheinListe geladen;
    const Ergebnis e = ScheineLaden(liste, t, geladen);
    FUZZ_PRUEFEN(e.istOk());
    FUZZ_PRUEFEN(fuzz::lesen(liste) == inhalt);
    FUZZ_PRUEFEN(geladen.zeilen == n && static_cast<qint64>(geladen.scheine.size()) == scheinAnzahl(n, t));
    FUZZ_PRUEFEN(scheinAnzahl(n, t) == (n + t - 1) / t);
    for (size_t s = 0; s < geladen.scheine.size(); ++s) {
        const size_t letzte = std::min<size_t>((s + 1) * static_cast<size_t>(t), saetze.size()) - 1;
        FUZZ_PRUEFEN(geladen.scheine[s].einsatz == saetze[letzte].einsatz);
    }
    if (geladen.scheine.empty())
        return 0;

    // Two slips of one number are refused and nothing is written.
    std::vector<Schein> scheine = geladen.scheine;
    if (scheine.size() >= 2) {
        scheine[1].nr = scheine[0].nr;
        const Ergebnis d = ScheineSpeichern(liste, t, scheine);
        FUZZ_PRUEFEN(d.istFehler() && d.grund == doppeltText());
        FUZZ_PRUEFEN(fuzz::lesen(liste) == inhalt);
    }

    // Numbered from 1 with a stake of 2 euro: every record carries its slip's values, its
    // numbers and the torn tail stay.
    scheine[0] = {1, 200};
    nummerieren(scheine, 0);
    einsatzUebertragen(scheine, 0);
    FUZZ_PRUEFEN(Plus5_eindeutig(scheine));
    const Ergebnis g = ScheineSpeichern(liste, t, scheine);
    FUZZ_PRUEFEN(g.istOk());
    const QByteArray danach = fuzz::lesen(liste);
    FUZZ_PRUEFEN(danach.size() == inhalt.size() && danach.mid(n * TippSatz::Size) == inhalt.mid(n * TippSatz::Size));
    const std::vector<TippSatz> neu = readAllTipps(liste);
    for (size_t r = 0; r < neu.size(); ++r) {
        const Schein& s = scheine[r / static_cast<size_t>(t)];
        FUZZ_PRUEFEN(neu[r].z == saetze[r].z && neu[r].einsatz == 200);
        FUZZ_PRUEFEN(neu[r].scheinNrText().trimmed() == QString::number(s.nr));
    }
    ScheinListe wieder;
    FUZZ_PRUEFEN(ScheineLaden(liste, t, wieder).istOk() && wieder.scheine == scheine);
    return 0;
}
