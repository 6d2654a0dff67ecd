// The tip grid over a list of 1,000,000 rows (17 MB): filling the grid and reading the
// first screen must stay well under a second, adding a row and drawing slip numbers instant.
// The first display of such a list in the window holds it for its longest stretch without a
// look at events (max_gap_ms): that must stay under 50 ms.
#include "core/records.h"
#include "mainwindow/grid_ui.h"
#include "core/modGrid.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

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

// The same rows with their slip numbers given, as a list looks once it has been shown.
QString nummerierteListe()
{
    static const QString pfad = [] {
        const QString p = ordner().path() + QStringLiteral("/nummeriert.KENO");
        QFile quelle(erzeugteListe());
        quelle.open(QIODevice::ReadOnly);
        QByteArray daten = quelle.readAll();
        for (qint64 i = 0; i < kZeilen; ++i) {
            const QByteArray nr = QByteArray::number(i / 5 % 99999 + 1).rightJustified(5, '0');
            std::memcpy(daten.data() + i * TippSatz::Size + 10, nr.constData(), 5);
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

void bildschirmLesen(const QAbstractItemModel& m, int ersteZeile)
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
        TippGrid g;
        g.fuellen(pfad, 5);
        bildschirmLesen(*g.model(), 0);
    }
}
BENCHMARK(BM_FuellenUndErsterBildschirm_NeueListe)->Unit(benchmark::kMillisecond);

// Refilling a list whose rows all carry their numbers (what every return to the window does).
void BM_FuellenUndErsterBildschirm_Wieder(benchmark::State& state)
{
    const QString pfad = kopie(erzeugteListe());
    {
        TippGrid g;   // one pass that stamps the first screens
        g.fuellen(pfad, 5);
        bildschirmLesen(*g.model(), 0);
    }
    for (auto _ : state) {
        TippGrid g;
        g.fuellen(pfad, 5);
        bildschirmLesen(*g.model(), 0);
    }
}
BENCHMARK(BM_FuellenUndErsterBildschirm_Wieder)->Unit(benchmark::kMillisecond);

// The same through the table view: fill, lay out and paint the first screen.
void BM_AnsichtFuellenUndZeichnen(benchmark::State& state)
{
    const QString pfad = kopie(erzeugteListe());
    TippGrid w;
    w.resize(520, 800);
    w.show();
    for (auto _ : state) {
        w.fuellen(pfad, 5);
        benchmark::DoNotOptimize(w.grab());
    }
}
BENCHMARK(BM_AnsichtFuellenUndZeichnen)->Unit(benchmark::kMillisecond);

// The first display of a list in the window, as Öffnen shows it: the grid filled in one
// handler, then laid out and painted by the event loop. Each stretch between two looks at
// events is timed; the longest is how long the window holds. Arg 0: a list whose rows carry
// their slip numbers; 1: a list just generated, whose first screen needs fresh numbers.
void BM_ErsteAnzeige(benchmark::State& state)
{
    using Uhr = std::chrono::steady_clock;
    const QString quelle = state.range(0) ? erzeugteListe() : nummerierteListe();
    TippGrid w;
    w.resize(520, 800);
    w.show();
    QCoreApplication::processEvents();
    double luecke = 0;
    const auto messen = [&](auto&& schritt) {
        const auto anfang = Uhr::now();
        schritt();
        luecke = std::max(luecke, std::chrono::duration<double, std::milli>(Uhr::now() - anfang).count());
    };
    for (auto _ : state) {
        state.PauseTiming();
        w.leeren();
        QCoreApplication::processEvents();
        const QString pfad = kopie(quelle);
        state.ResumeTiming();
        messen([&] {
            w.fuellen(pfad, 5);
            w.spaltenbreiten();
            w.setFooter(QStringLiteral("1.000.000"));
        });
        for (int i = 0; i < 3; ++i)   // layout, then painting
            messen([] { QCoreApplication::processEvents(); });
        if (w.model()->index(0, grid::SpEinsatz - 1).data().toString() != QLatin1String("100"))
            state.SkipWithError("the first row was not shown");
    }
    state.counters["max_gap_ms"] = luecke;
    state.SetLabel(state.range(0) ? "new list" : "numbered list");
}
BENCHMARK(BM_ErsteAnzeige)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Scrolling: screens far apart, each needing its block read and repaired.
void BM_Blaettern(benchmark::State& state)
{
    const QString pfad = kopie(erzeugteListe());
    TippGrid g;
    g.fuellen(pfad, 5);
    int zeile = 0;
    for (auto _ : state) {
        bildschirmLesen(*g.model(), zeile);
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
