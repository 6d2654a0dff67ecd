// A system file in Systeme (TT_NN_RRRRR.TXT): its check in the KENO-type window and its rows
// put into a tip list with the chosen numbers in place of the placeholders.
#include "fuzzhilfe.h"

#include "core/records.h"
#include "selection/modSysteme.h"

#include <QStringList>
#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Programmordner ordner;
    const QByteArray inhalt = fuzz::bytes(data, size);
    const QString name = QStringLiteral("05_20_00012.TXT");
    const QString system = ordner.datei(QStringLiteral("Systeme/") + name, inhalt);

    const ErgebnisMit<auswahl::Systemdatei> r = auswahl::SystemLesen(system);
    FUZZ_PRUEFEN(fuzz::lesen(system) == inhalt);
    FUZZ_PRUEFEN(r.istOk());
    const auswahl::Systemdatei& d = *r;
    const qint64 zeilen = inhalt.count('\n') + inhalt.count('\r') + 1;
    FUZZ_PRUEFEN(d.pruefZeilen <= zeilen && static_cast<qint64>(d.zeilen.size()) <= zeilen);
    for (size_t i = 0; i < d.zeilen.size(); ++i) {
        FUZZ_PRUEFEN(d.zeilen[i].werte.size() >= 2 && d.zeilen[i].zeileNr >= 1 && d.zeilen[i].zeileNr <= zeilen);
        FUZZ_PRUEFEN(i == 0 || d.zeilen[i - 1].zeileNr < d.zeilen[i].zeileNr);
    }
    // Both ways of the check come to the same verdict, one of the four.
    const QString urteil = auswahl::Check_SystemDatei(name, d);
    FUZZ_PRUEFEN(auswahl::Check_SystemDatei(name, system) == urteil);
    static const QStringList urteile{QStringLiteral("Datei korrekt"), QStringLiteral("falsche Anzahl der Tippreihen"),
                                     QStringLiteral("falsche Anzahl der Systemplatzhalter"),
                                     QStringLiteral("falsche Anzahl der Systemplatzhalter und Systemreihen")};
    FUZZ_PRUEFEN(urteile.contains(urteil));

    // Twenty chosen numbers 3, 6, ..., 60 in place of the placeholders 1..20: one record a row,
    // holding chosen numbers only, or no record at all with the line named.
    std::vector<int> wahlzahlen{0};
    for (int v = 1; v <= 20; ++v)
        wahlzahlen.push_back(3 * v);
    const ErgebnisMit<auswahl::Systemzeilen> b = auswahl::SystemZeilenBilden(d, wahlzahlen);
    if (!b) {
        FUZZ_PRUEFEN(b.istFehler() && b->saetze.empty() && b.grund.startsWith(QStringLiteral("Zeile ")));
        return 0;
    }
    FUZZ_PRUEFEN(b->saetze.size() == d.zeilen.size());
    qint64 lang = 0;
    for (size_t i = 0; i < d.zeilen.size(); ++i) {
        lang += d.zeilen[i].werte.size() > 10;
        FUZZ_PRUEFEN(b->saetze[i].einsatz == 100);
        for (uint8_t v : b->saetze[i].z)
            FUZZ_PRUEFEN(v == 0 || (v % 3 == 0 && v <= 60));
    }
    FUZZ_PRUEFEN(static_cast<qint64>(b->langeZeilen.size()) == lang);

    // Appended to a list of two tips: the list grows by exactly these records.
    std::vector<TippSatz> vorher(2);
    vorher[0].z = {1, 2, 3, 4, 5, 0, 0, 0, 0, 0};
    vorher[1].z = {7, 8, 0, 0, 0, 0, 0, 0, 0, 0};
    const QByteArray alt = serialize(vorher);
    const QString liste = ordner.datei(QStringLiteral("TIPPS/System.KENO"), alt);
    const ErgebnisMit<qint64> a = auswahl::SystemZeilenAnhaengen(liste, b->saetze);
    FUZZ_PRUEFEN(a.istOk());
    FUZZ_PRUEFEN(*a == 2 + static_cast<qint64>(b->saetze.size()));
    FUZZ_PRUEFEN(fuzz::lesen(liste) == alt + serialize(b->saetze));
    return 0;
}
