// The print dialog on a list of 1,000,000 rows (200,000 slips of five):
//  - saving one edited slip: its five records written in place, against a copy of the whole
//    list through a work file (records before the slip copied, the slip's rows written, the
//    records after it copied, the list replaced by the work file);
//  - opening the list and showing a slip: the counts from the file length and five records
//    read, against reading every row into a table of 72 bytes per row.
// Each pair runs on the same input in one run, checks that both give the same result, and
// reports both times and their ratio.
#include "benchhilfe.h"
#include "core/records.h"
#include "slips/modScheinModell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>

using namespace scheine;

namespace {

using Uhr = std::chrono::steady_clock;
constexpr int kZeilen = 1000000;
constexpr int kTippsJeSchein = 5;
constexpr qint64 kSchein = 123457;   // a slip in the middle of the list

double ms(Uhr::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

QByteArray listeDaten()
{
    std::mt19937 g(4711);
    std::vector<TippSatz> rows = benchhilfe::zufallsTipps(kZeilen, g);
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].setScheinNr(QString::number(i % 99999 + 1));
        rows[i].einsatz = 200;
    }
    return serialize(rows);
}

void schreibe(const QString& pfad, const QByteArray& daten)
{
    QFile f(pfad);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(daten);
}

QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The slip's rows as the dialog writes them back: the marked numbers ascending, slip number
// and stake kept, a row of fewer than two numbers as it stands.
void patchen(std::vector<TippSatz>& rows, const ScheinModell& m)
{
    for (size_t f = 0; f < rows.size(); ++f) {
        if (m.anzahl(static_cast<int>(f)) < 2)
            continue;
        rows[f].z.fill(0);
        size_t p = 0;
        for (int n = 1; n <= 70; ++n)
            if (m.zahlen(static_cast<int>(f)).test(static_cast<size_t>(n)))
                rows[f].z[p++] = static_cast<uint8_t>(n);
    }
}

// The copy of the whole list through a work file, record by record.
bool ueberArbeitsdatei(const QString& pfad, const ScheinModell& m)
{
    const QString tmp = pfad.left(pfad.size() - 4) + QStringLiteral("tmp");
    RecordFile<TippSatz> alt(pfad);
    QFile neu(tmp);
    if (!alt.openRead() || !neu.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const qint64 n = alt.count();
    const qint64 erste = m.ErsteReihe();
    const qint64 letzte = std::min<qint64>(n, erste + kTippsJeSchein - 1);
    std::vector<TippSatz> schein;
    TippSatz t;
    char buf[TippSatz::Size];
    for (qint64 r = 1; r <= n; ++r) {
        if (!alt.read(r, t))
            return false;
        if (r >= erste && r <= letzte) {
            schein.push_back(t);
            if (r < letzte)
                continue;
            patchen(schein, m);
            for (const TippSatz& s : schein) {
                s.toBytes(buf);
                neu.write(buf, TippSatz::Size);
            }
            continue;
        }
        t.toBytes(buf);
        neu.write(buf, TippSatz::Size);
    }
    neu.close();
    alt.close();
    return QFile::remove(pfad) && QFile::rename(tmp, pfad);
}

// The table of the whole list: a row of 72 bytes per record (numbers as flags, the field).
std::vector<uint8_t> tabelleLesen(const QString& pfad, std::vector<std::bitset<71>>& schein)
{
    RecordFile<TippSatz> datei(pfad);
    datei.openRead();
    const qint64 n = datei.count();
    std::vector<uint8_t> tabelle(static_cast<size_t>(n + 1) * 72, 0);
    std::vector<TippSatz> block;
    for (qint64 r = 1; r <= n; r += 65536) {
        datei.readBlock(r, 65536, block);
        for (size_t i = 0; i < block.size(); ++i) {
            const qint64 zeile = r + static_cast<qint64>(i);
            uint8_t* z = &tabelle[static_cast<size_t>(zeile) * 72];
            z[71] = static_cast<uint8_t>((zeile - 1) % kTippsJeSchein);
            for (const uint8_t zahl : block[i].z)
                if (zahl >= 1 && zahl <= 70)
                    z[zahl] = 1;
        }
    }
    schein.assign(kTippsJeSchein, {});
    const qint64 erste = (kSchein - 1) * kTippsJeSchein + 1;
    for (qint64 r = erste; r < erste + kTippsJeSchein && r <= n; ++r)
        for (int zahl = 1; zahl <= 70; ++zahl)
            if (tabelle[static_cast<size_t>(r) * 72 + static_cast<size_t>(zahl)])
                schein[static_cast<size_t>(tabelle[static_cast<size_t>(r) * 72 + 71])].set(static_cast<size_t>(zahl));
    return tabelle;
}

void BM_Schein_speichern_Million(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.KENO"));
    const QString b = dir.filePath(QStringLiteral("b.KENO"));
    const QByteArray daten = listeDaten();
    schreibe(a, daten);
    schreibe(b, daten);
    int runde = 0;
    for (auto _ : state) {
        // The same edit on both copies: a number more in field 0, one less in field 3.
        ScheinModell unser, referenz;
        unser.oeffnen(a, kTippsJeSchein);
        unser.Schein_anzeigen(kSchein);
        referenz.oeffnen(b, kTippsJeSchein);
        referenz.Schein_anzeigen(kSchein);
        for (ScheinModell* m : {&unser, &referenz}) {
            for (int n = 1 + runde % 60; n <= 70; ++n)
                if (m->zahlKlick(0, n) == ScheinModell::Klick::Umgeschaltet)
                    break;
            for (int n = 1; n <= 70; ++n)
                if (m->zahlen(3).test(static_cast<size_t>(n)) && m->zahlKlick(3, n) == ScheinModell::Klick::Umgeschaltet)
                    break;
        }
        ++runde;
        const auto t0 = Uhr::now();
        const bool ok1 = unser.Schein_speichern().istOk();
        const auto t1 = Uhr::now();
        const bool ok2 = ueberArbeitsdatei(b, referenz);
        const auto t2 = Uhr::now();
        if (!ok1 || !ok2 || lies(a) != lies(b))
            state.SkipWithError("the two save-backs disagree");
        state.counters["an_ort_ms"] = ms(t1 - t0);
        state.counters["arbeitsdatei_ms"] = ms(t2 - t1);
        state.counters["verhaeltnis"] = ms(t2 - t1) / std::max(ms(t1 - t0), 1e-6);
    }
}
BENCHMARK(BM_Schein_speichern_Million)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Oeffnen_und_Schein_Million(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.KENO"));
    schreibe(a, listeDaten());
    for (auto _ : state) {
        const auto t0 = Uhr::now();
        ScheinModell m;
        m.oeffnen(a, kTippsJeSchein);
        m.Schein_anzeigen(kSchein);
        const auto t1 = Uhr::now();
        std::vector<std::bitset<71>> schein;
        const std::vector<uint8_t> tabelle = tabelleLesen(a, schein);
        const auto t2 = Uhr::now();
        bool gleich = m.AnzahlScheine() == 200000 && tabelle.size() == 72u * (kZeilen + 1);
        for (int f = 0; f < kTippsJeSchein; ++f)
            gleich = gleich && m.zahlen(f) == schein[static_cast<size_t>(f)];
        if (!gleich)
            state.SkipWithError("the two readings disagree");
        state.counters["modell_ms"] = ms(t1 - t0);
        state.counters["tabelle_ms"] = ms(t2 - t1);
        state.counters["verhaeltnis"] = ms(t2 - t1) / std::max(ms(t1 - t0), 1e-6);
    }
}
BENCHMARK(BM_Oeffnen_und_Schein_Million)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

QUOTARA_BENCHMARK_MAIN_QCORE();
