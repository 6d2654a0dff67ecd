// The tip grid over a list of 1,000,000 rows (17 MB): filling the model and reading the
// first screen must stay well under a second, adding a row and drawing slip numbers instant.
#include "core/records.h"
#include "mainwindow/grid_ui.h"
#include "core/modGrid.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kZeilen = 1000000;
constexpr int kBildschirm = 40;   // rows visible at once

QTemporaryDir& ordner()
{
    static QTemporaryDir d;
    return d;
}

// A list as a generator writes it: numbers, no slip numbers yet ("00000"), stake 100.
QString erzeugteListe()
{
    static const QString pfad = [] {
        const QString p = ordner().path() + QStringLiteral("/gross.KENO");
        QByteArray daten(static_cast<qsizetype>(kZeilen) * TippSatz::Size, '\0');
        TippSatz t;
        t.einsatz = 100;
        for (int i = 0; i < kZeilen; ++i) {
            for (int k = 0; k < 6; ++k)
                t.z[static_cast<size_t>(k)] = static_cast<uint8_t>((i + k * 11) % 70 + 1);
            t.toBytes(daten.data() + static_cast<qsizetype>(i) * TippSatz::Size);
        }
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(daten);
        return p;
    }();
    return pfad;
}

QString kopie(const QString& quelle)
{
    const QString ziel = ordner().path() + QStringLiteral("/arbeit.KENO");
    QFile::remove(ziel);
    QFile::copy(quelle, ziel);
    return ziel;
}

void bildschirmLesen(Grid1Model& m, int ersteZeile)
{
    for (int r = ersteZeile; r < ersteZeile + kBildschirm && r < m.rowCount(); ++r)
        for (int c = 0; c < m.columnCount(); ++c) {
            const QModelIndex i = m.index(r, c);
            benchmark::DoNotOptimize(i.data(Qt::DisplayRole));
            benchmark::DoNotOptimize(i.data(Qt::BackgroundRole));
            benchmark::DoNotOptimize(i.data(Qt::ToolTipRole));
        }
}

// Opening a freshly generated list: its first screen needs slip numbers, so this includes
// the one pass over the file that collects the numbers in use.
void BM_FuellenUndErsterBildschirm_NeueListe(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString pfad = kopie(erzeugteListe());
        state.ResumeTiming();
        Grid1Model m;
        m.fuellen(pfad, 5);
        bildschirmLesen(m, 0);
    }
}
BENCHMARK(BM_FuellenUndErsterBildschirm_NeueListe)->Unit(benchmark::kMillisecond);

// Refilling a list whose rows all carry their numbers (what every return to the window does).
void BM_FuellenUndErsterBildschirm_Wieder(benchmark::State& state)
{
    const QString pfad = kopie(erzeugteListe());
    {
        Grid1Model m;   // one pass that stamps the first screens
        m.fuellen(pfad, 5);
        bildschirmLesen(m, 0);
    }
    for (auto _ : state) {
        Grid1Model m;
        m.fuellen(pfad, 5);
        bildschirmLesen(m, 0);
    }
}
BENCHMARK(BM_FuellenUndErsterBildschirm_Wieder)->Unit(benchmark::kMillisecond);

// The same through the table view: fill, lay out and paint the first screen.
void BM_AnsichtFuellenUndZeichnen(benchmark::State& state)
{
    const QString pfad = kopie(erzeugteListe());
    Grid1Widget w;
    w.resize(520, 800);
    w.show();
    for (auto _ : state) {
        w.model()->fuellen(pfad, 5);
        benchmark::DoNotOptimize(w.grab());
    }
}
BENCHMARK(BM_AnsichtFuellenUndZeichnen)->Unit(benchmark::kMillisecond);

// Scrolling: screens far apart, each needing its block read and repaired.
void BM_Blaettern(benchmark::State& state)
{
    const QString pfad = kopie(erzeugteListe());
    Grid1Model m;
    m.fuellen(pfad, 5);
    int zeile = 0;
    for (auto _ : state) {
        bildschirmLesen(m, zeile);
        zeile = (zeile + 37813) % (kZeilen - kBildschirm);
    }
}
BENCHMARK(BM_Blaettern)->Unit(benchmark::kMicrosecond);

// Adding a row at the end of the list, with its fresh slip number.
void BM_ZeileAnhaengen(benchmark::State& state)
{
    const QString pfad = kopie(erzeugteListe());
    grid::TippListe l;
    l.oeffnen(pfad);
    l.neueScheinNr(1);   // the set of numbers in use is built once
    for (auto _ : state) {
        TippSatz t;
        t.z[0] = 1;
        t.einsatz = 100;
        t.setScheinNr(l.neueScheinNr(l.anzahl() + 1));
        benchmark::DoNotOptimize(l.anhaengen(t));
    }
}
BENCHMARK(BM_ZeileAnhaengen)->Unit(benchmark::kMicrosecond);

// A fresh slip number when nearly every number is taken.
void BM_ScheinNrFastVoll(benchmark::State& state)
{
    grid::ScheinNrVorrat v;
    std::mt19937 zufall(1);
    for (int n = 1; n <= grid::ScheinNrVorrat::Hoechste - 10; ++n)
        v.belegen(n);
    for (auto _ : state)
        benchmark::DoNotOptimize(v.ziehen(zufall));
}
BENCHMARK(BM_ScheinNrFastVoll);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
