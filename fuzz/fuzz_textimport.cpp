// A text file imported as a tip list or as a system (Datei > Text importieren, the system
// import): tips of two to ten numbers per line, rows of placeholders.
#include "fuzzhilfe.h"

#include "core/modTippliste.h"
#include "core/records.h"
#include "mainwindow/modTextImport.h"

#include <QList>
#include <algorithm>
#include <array>
#include <set>

namespace {

// Lines of the text, ends CR LF, LF or a lone CR.
qint64 zeilenHoechstens(const QByteArray& t)
{
    return t.count('\n') + t.count('\r') + 1;
}

// The value of a field: its leading digits (held at 1000), 0 when it has none.
int feldWert(const QByteArray& f)
{
    int v = 0;
    for (char c : f) {
        if (c < '0' || c > '9')
            break;
        v = std::min(1000, v * 10 + (c - '0'));
    }
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Programmordner ordner;
    const QByteArray inhalt = fuzz::bytes(data, size);
    const QString text = ordner.datei(QStringLiteral("Textdateien/Tipps.txt"), inhalt);

    // As a tip list: whole tips of distinct numbers, stake 100, five rows a slip sharing a
    // slip number that no other slip has; or no list at all.
    const int tippsJeSchein = 5;
    const QString ziel = ordner.pfad(QStringLiteral("TIPPS/Import.KENO"));
    const ErgebnisMit<tipplisten::TippImport> r = tipplisten::TextAlsTippliste(text, ziel, tippsJeSchein);
    FUZZ_PRUEFEN(fuzz::lesen(text) == inhalt);
    if (!r) {
        FUZZ_PRUEFEN(!fuzz::gibt(ziel));
    } else {
        FUZZ_PRUEFEN(!r->datenfehler);
        FUZZ_PRUEFEN(fuzz::groesse(ziel) == r->records * TippSatz::Size);
        FUZZ_PRUEFEN(r->records + r->uebersprungen <= zeilenHoechstens(inhalt));
        const std::vector<TippSatz> tipps = readAllTipps(ziel);
        std::set<QString> nummern;
        for (size_t i = 0; i < tipps.size(); ++i) {
            const TippSatz& t = tipps[i];
            int zahlen = 0;
            for (uint8_t v : t.z)
                zahlen += v != 0;
            FUZZ_PRUEFEN(KannTippSein(t) && zahlen >= 2 && t.einsatz == 100);
            const QString nr = t.scheinNrText();
            FUZZ_PRUEFEN(nr.size() == 5 && nr.toInt() >= 1);
            if (i % tippsJeSchein != 0)
                FUZZ_PRUEFEN(t.scheinNr == tipps[i - 1].scheinNr);
            else
                FUZZ_PRUEFEN(nummern.insert(nr).second);
        }
    }

    // As a system: rows of 2 to 10 placeholders 0..70 beginning with a digit, and the
    // placeholders 1..nn all there; or no work file at all.
    const QString arbeit = ordner.pfad(QStringLiteral("Systeme/Import.tmp"));
    const ErgebnisMit<tipplisten::SystemImport> s = tipplisten::TextAlsSystem(text, arbeit);
    FUZZ_PRUEFEN(fuzz::lesen(text) == inhalt);
    if (!s) {
        FUZZ_PRUEFEN(!fuzz::gibt(arbeit));
    } else {
        FUZZ_PRUEFEN(!s->datenfehler);
        const QByteArray zeilen = fuzz::lesen(arbeit);
        const QList<QByteArray> liste = zeilen.split('\n');
        FUZZ_PRUEFEN(liste.size() == s->rows + 1 && liste.last().isEmpty());
        std::array<bool, 71> da{};
        for (qsizetype i = 0; i + 1 < liste.size(); ++i) {
            const QByteArray& z = liste[i];
            FUZZ_PRUEFEN(z.endsWith('\r') && !z.isEmpty() && z.front() >= '0' && z.front() <= '9');
            const QList<QByteArray> felder = z.chopped(1).split(',');
            FUZZ_PRUEFEN(felder.size() >= 2 && felder.size() <= 10);
            if (i + 2 == liste.size())
                FUZZ_PRUEFEN(felder.size() == s->tt);
            for (const QByteArray& f : felder) {
                const int v = feldWert(f);
                FUZZ_PRUEFEN(v >= 0 && v <= 70);
                da[static_cast<size_t>(v)] = true;
            }
        }
        int nn = 0;
        for (int v = 1; v <= 70; ++v)
            nn += da[static_cast<size_t>(v)];
        FUZZ_PRUEFEN(nn == s->nn);
        for (int v = 1; v <= nn; ++v)
            FUZZ_PRUEFEN(da[static_cast<size_t>(v)]);
    }
    return 0;
}
