// A tip list handed over (TIPPS/*.KENO): the checks before it is opened, the record reader,
// the sort of its numbers and the conversion of an old list.
#include "fuzzhilfe.h"

#include "core/modTippliste.h"
#include "core/records.h"

#include <algorithm>

namespace {

bool gueltigerEinsatz(int16_t e) { return e == 100 || e == 200 || e == 500 || e == 1000; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Programmordner ordner;
    const QByteArray inhalt = fuzz::bytes(data, size);
    const QString liste = ordner.datei(QStringLiteral("TIPPS/Fuzz.KENO"), inhalt);
    const qint64 n = inhalt.size() / TippSatz::Size;

    // Reading changes nothing, and every reader sees the same records.
    const Ergebnis befund = TipplistePruefen(liste);
    const bool aktuell = SiehtAusWieAktuelleListe(liste);
    const bool alt = SiehtAusWieAlteListe(liste);
    const std::vector<TippSatz> saetze = readAllTipps(liste);
    FUZZ_PRUEFEN(fuzz::lesen(liste) == inhalt);
    FUZZ_PRUEFEN(static_cast<qint64>(saetze.size()) == n);
    FUZZ_PRUEFEN(recordCount(liste, TippSatz::Size) == n);
    const bool alleTipps = std::all_of(saetze.begin(), saetze.end(), [](const TippSatz& t) { return KannTippSein(t); });
    // A list is refused with a reason exactly when a record cannot be a tip or a tail is torn.
    FUZZ_PRUEFEN(befund.istOk() == (alleTipps && inhalt.size() % TippSatz::Size == 0));
    FUZZ_PRUEFEN(!aktuell
                 || (befund.istOk() && n > 0
                     && std::all_of(saetze.begin(), saetze.end(), [](const TippSatz& t) { return gueltigerEinsatz(t.einsatz); })));
    FUZZ_PRUEFEN(!alt || std::all_of(inhalt.begin(), inhalt.begin() + (inhalt.size() / 10) * 10,
                                     [](char c) { return static_cast<uint8_t>(c) <= 70; }));

    // The sort keeps every record in its place and the torn tail as it was.
    {
        const QString kopie = ordner.datei(QStringLiteral("TIPPS/Sortiert.KENO"), inhalt);
        const Ergebnis e = Tippdatei_sortieren(kopie);
        const QByteArray danach = fuzz::lesen(kopie);
        if (!e) {
            FUZZ_PRUEFEN(danach == inhalt);
        } else {
            FUZZ_PRUEFEN(danach.size() == inhalt.size());
            FUZZ_PRUEFEN(danach.mid(n * TippSatz::Size) == inhalt.mid(n * TippSatz::Size));
            const std::vector<TippSatz> sortiert = readAllTipps(kopie);
            for (size_t i = 0; i < sortiert.size(); ++i) {
                const TippSatz& s = sortiert[i];
                FUZZ_PRUEFEN(s == SortiereTippSatz(saetze[i]));
                FUZZ_PRUEFEN(gueltigerEinsatz(s.einsatz) && s.scheinNr == saetze[i].scheinNr);
                for (size_t k = 1; k < s.z.size(); ++k)
                    FUZZ_PRUEFEN(s.z[k] == 0 ? s.z[k - 1] <= 70 : s.z[k - 1] != 0 && s.z[k - 1] < s.z[k]);
                FUZZ_PRUEFEN(KannTippSein(s) || !KannTippSein(saetze[i]));
            }
        }
    }

    // The conversion of an old list of ten-byte rows: one tip for every row holding a number.
    {
        const QString kopie = ordner.datei(QStringLiteral("TIPPS/Alt.KENO"), inhalt);
        const Ergebnis e = Tippliste_konvertieren(kopie);
        const QByteArray danach = fuzz::lesen(kopie);
        if (!e) {
            FUZZ_PRUEFEN(danach == inhalt);
        } else {
            qint64 erwartet = 0;
            for (qint64 r = 0; r < inhalt.size() / TippSatzAlt::Size; ++r) {
                TippSatzAlt a;
                std::copy_n(reinterpret_cast<const uint8_t*>(inhalt.constData()) + r * TippSatzAlt::Size, 10, a.z.begin());
                TippSatz neu;
                if (!KonvertiereAltenSatz(a, neu))
                    continue;
                FUZZ_PRUEFEN(danach.size() >= (erwartet + 1) * TippSatz::Size);
                TippSatz gelesen;
                gelesen.fromBytes(danach.constData() + erwartet * TippSatz::Size);
                FUZZ_PRUEFEN(gelesen == neu && KannTippSein(gelesen));
                ++erwartet;
            }
            FUZZ_PRUEFEN(danach.size() == erwartet * TippSatz::Size);
        }
    }
    return 0;
}
