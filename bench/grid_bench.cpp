// The tip grid over a list of 1,000,000 rows (17 MB): filling the grid and reading the
// first screen must stay well under a second, adding a row and drawing slip numbers instant.
// The first display of such a list in the window holds it for its longest stretch without a
// look at events (max_gap_ms): that must stay under 50 ms.
#include "core/globals.h"
#include "core/records.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/grid_ui.h"
#include "core/modGrid.h"
#include "platform/appdirs.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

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

// Öffnen of a list in the main window, the whole command as the player gives it: the file
// chosen, every record checked (on the runner's worker), the grid's first display, the menus,
// then layout and painting by the event loop. A timer of 0 ms fires at every look at events;
// max_gap_ms is the longest stretch between two (goal: under 50 ms), shown_ms the time from
// the command to the list painted. The plain way reads every row into memory on the window's
// thread and makes the first screen's texts from them: one stretch as long as plain_ms. Both
// must show the same first screen; ratio is shown_ms over plain_ms. Arg 0: a list whose rows
// carry their slip numbers; 1: a list just generated, whose first screen needs fresh numbers.
void BM_Oeffnen_ImFenster(benchmark::State& state)
{
    using Uhr = std::chrono::steady_clock;
    const auto msSeit = [](Uhr::time_point t) { return std::chrono::duration<double, std::milli>(Uhr::now() - t).count(); };
    const QString quelle = state.range(0) ? erzeugteListe() : nummerierteListe();
    const QString programm = ordner().path() + QStringLiteral("/programm");
    QDir().mkpath(programm + QStringLiteral("/TIPPS"));
    platform::setProgramFolder(programm);
    IniDatei = programm + QStringLiteral("/Quotara.ini");
    TippsJeSchein = 5;
    const QString pfad = programm + QStringLiteral("/TIPPS/Oeffnen.KENO");

    frmMain w;
    w.show();
    QCoreApplication::processEvents();
    TippGrid* grid = w.Grid1();
    const auto ersterBildschirm = [&] {
        std::vector<QString> texte;
        for (int r = 0; r < kBildschirm; ++r)
            for (int c = grid::SpZ1; c <= grid::SpZ10; ++c)
                texte.push_back(grid->model()->index(r, c - 1).data().toString());
        return texte;
    };
    bool gemalt = false;
    struct Maler : QObject {
        bool* gemalt;
        explicit Maler(bool* g) : gemalt(g) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                *gemalt = true;
            return false;
        }
    } maler(&gemalt);
    grid->view()->viewport()->installEventFilter(&maler);

    double luecke = 0, gezeigt = 0;
    for (auto _ : state) {
        w.mnuDatei_Click(2);   // Schließen
        QCoreApplication::processEvents();
        QFile::remove(pfad);
        QFile::copy(quelle, pfad);
        platform::clearMessages();
        platform::queueFileName(pfad);
        gemalt = false;
        bool fertig = false;
        double bisGemalt = -1;
        const auto anfang = Uhr::now();
        auto blick = anfang;
        QEventLoop schleife;
        QTimer takt;
        takt.setInterval(0);
        QObject::connect(&takt, &QTimer::timeout, [&] {
            luecke = std::max(luecke, msSeit(blick));
            blick = Uhr::now();
            if (fertig && gemalt && bisGemalt < 0) {
                bisGemalt = msSeit(anfang);
                QTimer::singleShot(100, &schleife, &QEventLoop::quit);   // whatever the command left for later
            }
        });
        QTimer::singleShot(0, &w, [&] {
            w.mnuDatei_Click(1);
            fertig = true;
        });
        takt.start();
        schleife.exec();
        takt.stop();
        gezeigt = std::max(gezeigt, bisGemalt);
        state.SetIterationTime(bisGemalt / 1000);
        if (TippDatei != pfad || grid->rowCount() != kZeilen || !platform::shownMessages().empty())
            state.SkipWithError("the list was not opened");
    }
    const std::vector<QString> imGrid = ersterBildschirm();

    // The plain way: every row read and converted, the first screen made from them.
    const auto t0 = Uhr::now();
    QFile f(pfad);
    f.open(QIODevice::ReadOnly);
    const QByteArray daten = f.readAll();
    std::vector<TippSatz> rows(static_cast<size_t>(daten.size() / TippSatz::Size));
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].fromBytes(daten.constData() + static_cast<qsizetype>(i) * TippSatz::Size);
    std::vector<QString> schlicht;
    for (int r = 0; r < kBildschirm; ++r)
        for (const uint8_t z : rows[static_cast<size_t>(r)].z)
            schlicht.push_back(z ? QString::number(z).rightJustified(2, QLatin1Char('0')) : QString());
    const double plainMs = msSeit(t0);
    if (imGrid != schlicht)
        state.SkipWithError("the first screen differs from the plain way's");

    w.mnuDatei_Click(2);
    grid->view()->viewport()->removeEventFilter(&maler);
    state.counters["max_gap_ms"] = luecke;
    state.counters["goal_max_gap_ms"] = 50;
    state.counters["shown_ms"] = gezeigt;
    state.counters["plain_ms"] = plainMs;
    state.counters["plain_max_gap_ms"] = plainMs;
    state.counters["ratio"] = gezeigt / plainMs;
    state.SetLabel(state.range(0) ? "new list" : "numbered list");
}
BENCHMARK(BM_Oeffnen_ImFenster)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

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
