// The tip grid over a list of 1,000,000 rows (17 MB): filling the grid and reading the
// first screen must stay well under a second, adding a row and drawing slip numbers instant.
// The first display of such a list in the window holds it for its longest stretch without a
// look at events (max_gap_ms): that must stay under 50 ms. So must the main window's commands
// on such a list as the player gives them (Öffnen, Tippreihe löschen, Sortieren from a fresh
// process, HTML-Report up to its preview), each beside the plain way on the window's thread.
#include "fensterbench.h"
#include "benchhilfe.h"
#include "core/globals.h"
#include "core/records.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/grid_ui.h"
#include "mainwindow/modSortieren.h"
#include "mainwindow/modTippReport.h"
#include "core/modGrid.h"
#include "platform/appdirs.h"
#include "platform/filedialog.h"
#include "platform/htmlexport.h"
#include "platform/modal_ui.h"
#include "platform/msgbox.h"
#include "platform/shell.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kZeilen = 1000000;
constexpr int kBildschirm = 40;   // rows visible at once

using benchhilfe::ordner;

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
    using benchhilfe::Uhr;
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

// ---- the main window's commands on a million-row list, as the player gives them

using Uhr = std::chrono::steady_clock;

using benchhilfe::msSeit;

// The main window over a program folder of its own, as after its start: five rows a slip,
// boxes, dialogs, modal windows and the browser answered by the program's test seams.
class Hauptfenster {
public:
    Hauptfenster()
    {
        const QString programm = ordner().path() + QStringLiteral("/programm");
        QDir().mkpath(programm + QStringLiteral("/TIPPS"));
        platform::setProgramFolder(programm);
        platform::setShellRecording(true);
        platform::setModalFallback([](QDialog*) { return 0; });
        IniDatei = programm + QStringLiteral("/Quotara.ini");
        TippsJeSchein = 5;
        liste_ = programm + QStringLiteral("/TIPPS/Liste.KENO");
        w_ = std::make_unique<frmMain>();
        w_->show();
        ruhen();
        platform::clearMessages();
    }
    frmMain& w() { return *w_; }
    // A fresh copy of quelle as the list of the TIPPS folder.
    QString liste(const QString& quelle)
    {
        w_->TippDatei_Schliessen();
        QFile::remove(liste_);
        QFile::copy(quelle, liste_);
        return liste_;
    }
    // The list shown as after Öffnen, the window left to finish what it does meanwhile.
    void zeigen(const QString& pfad)
    {
        TippDatei = pfad;
        w_->Grid1_fill(pfad);
        ruhen();
    }
    static void ruhen()
    {
        QEventLoop schleife;
        QTimer::singleShot(200, &schleife, &QEventLoop::quit);
        schleife.exec();
    }

private:
    QString liste_;
    std::unique_ptr<frmMain> w_;
};

struct Fensterlauf {
    double maxGapMs = 0;         // longest stretch between two looks at events
    double gezeigtMs = -1;       // from the command to the grid painted after it
    double vorFensterMs = -1;    // longest stretch ended before the command's modal window
    double fensterStretchMs = -1;   // the stretch from the last look to that window shown
};

// befehl started from the event loop, as a click starts it, while a timer of 0 ms fires at
// every look at events. The run ends 100 ms after the command has returned and (gridNeu) the
// grid has been painted after it, so what the command left for later is measured too. A modal
// window the command opens is closed at once; the stretches before it are told apart.
Fensterlauf imFenster(frmMain& w, const std::function<void()>& befehl, bool gridNeu = true)
{
    Fensterlauf f;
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
    w.Grid1()->view()->viewport()->installEventFilter(&maler);

    bool fertig = false;
    const auto anfang = Uhr::now();
    auto blick = anfang;
    platform::queueModalHandler([&](QDialog*) {
        f.vorFensterMs = f.maxGapMs;
        f.fensterStretchMs = msSeit(blick);
        return 0;
    });
    QEventLoop schleife;
    QTimer takt;
    takt.setInterval(0);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        f.maxGapMs = std::max(f.maxGapMs, msSeit(blick));
        blick = Uhr::now();
        if (fertig && (gemalt || !gridNeu) && f.gezeigtMs < 0) {
            f.gezeigtMs = msSeit(anfang);
            QTimer::singleShot(100, &schleife, &QEventLoop::quit);
        }
    });
    QTimer::singleShot(0, &w, [&] {
        gemalt = false;
        befehl();
        fertig = true;
        gemalt = false;   // painted after the command
    });
    takt.start();
    schleife.exec();
    takt.stop();
    platform::clearModals();
    w.Grid1()->view()->viewport()->removeEventFilter(&maler);
    return f;
}

void fensterZaehlen(benchmark::State& state, const Fensterlauf& f, double plainMs)
{
    state.counters["max_gap_ms"] = f.maxGapMs;
    state.counters["goal_max_gap_ms"] = 50;
    state.counters["shown_ms"] = f.gezeigtMs;
    state.counters["plain_ms"] = plainMs;
    state.counters["plain_max_gap_ms"] = plainMs;   // the plain way runs in one stretch
    state.counters["ratio"] = f.gezeigtMs / plainMs;
}

// The rows as plain records, every one read into memory.
std::vector<TippSatz> alleZeilen(const QString& pfad)
{
    QFile f(pfad);
    f.open(QIODevice::ReadOnly);
    const QByteArray daten = f.readAll();
    std::vector<TippSatz> rows(static_cast<size_t>(daten.size() / TippSatz::Size));
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].fromBytes(daten.constData() + static_cast<qsizetype>(i) * TippSatz::Size);
    return rows;
}

// Öffnen of a list in the main window, the whole command: the file chosen, every record
// checked and the slip numbers in use collected (on the runner's worker), the grid's first
// display, the menus, then layout and painting by the event loop. shown_ms runs from the
// command to the list painted. The plain way reads every row into memory on the window's
// thread and makes the first screen's texts from them; both must show the same first screen.
// ratio is shown_ms over plain_ms. Arg 0: a list whose rows carry their slip numbers; 1: a
// list just generated, whose first screen needs fresh numbers.
void BM_Oeffnen_Hauptfenster(benchmark::State& state)
{
    const QString quelle = state.range(0) ? erzeugteListe() : nummerierteListe();
    Hauptfenster h;
    TippGrid* grid = h.w().Grid1();
    Fensterlauf schlimmste;
    QString pfad;
    for (auto _ : state) {
        h.w().mnuDatei_Click(2);   // Schließen
        pfad = h.liste(quelle);
        platform::clearMessages();
        platform::queueFileName(pfad);
        const Fensterlauf f = imFenster(h.w(), [&] { h.w().mnuDatei_Click(1); });
        schlimmste.maxGapMs = std::max(schlimmste.maxGapMs, f.maxGapMs);
        schlimmste.gezeigtMs = std::max(schlimmste.gezeigtMs, f.gezeigtMs);
        state.SetIterationTime(f.gezeigtMs / 1000);
        if (TippDatei != pfad || grid->rowCount() != kZeilen || !platform::shownMessages().empty())
            state.SkipWithError("the list was not opened");
    }
    std::vector<QString> imGrid;
    for (int r = 1; r <= kBildschirm; ++r)
        for (int c = grid::SpZ1; c <= grid::SpZ10; ++c)
            imGrid.push_back(grid->cellText(r, c));

    const auto t0 = Uhr::now();
    const std::vector<TippSatz> rows = alleZeilen(pfad);
    std::vector<QString> schlicht;
    for (int r = 0; r < kBildschirm; ++r)
        for (const uint8_t z : rows[static_cast<size_t>(r)].z)
            schlicht.push_back(z ? QString::number(z).rightJustified(2, QLatin1Char('0')) : QString());
    const double plainMs = msSeit(t0);
    if (imGrid != schlicht)
        state.SkipWithError("the first screen differs from the plain way's");
    h.w().mnuDatei_Click(2);
    fensterZaehlen(state, schlimmste, plainMs);
    state.SetLabel(state.range(0) ? "new list" : "numbered list");
}
BENCHMARK(BM_Oeffnen_Hauptfenster)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// "Tippreihe löschen" of row 3 of the list shown: the list written anew on the runner's
// worker, then shown again. The list must come out as the plain way makes it on the window's
// thread: every row in memory, the row taken out, every slip stamped with its first row's
// number.
void BM_ZeileLoeschen_Hauptfenster(benchmark::State& state)
{
    Hauptfenster h;
    Fensterlauf schlimmste;
    QString pfad;
    for (auto _ : state) {
        state.PauseTiming();
        pfad = h.liste(nummerierteListe());
        h.zeigen(pfad);
        state.ResumeTiming();
        const Fensterlauf f = imFenster(h.w(), [&] { h.w().Tippreihe_Loeschen(3); });
        schlimmste.maxGapMs = std::max(schlimmste.maxGapMs, f.maxGapMs);
        schlimmste.gezeigtMs = std::max(schlimmste.gezeigtMs, f.gezeigtMs);
        state.SetIterationTime(f.gezeigtMs / 1000);
        if (h.w().Grid1()->rowCount() != kZeilen - 1 || !platform::shownMessages().empty())
            state.SkipWithError("the row was not deleted");
    }
    const auto t0 = Uhr::now();
    std::vector<TippSatz> rows = alleZeilen(nummerierteListe());
    rows.erase(rows.begin() + 2);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].scheinNr = rows[i - i % 5].scheinNr;
    const double plainMs = msSeit(t0);
    const std::vector<TippSatz> imFenster = alleZeilen(pfad);
    const auto gleich = [](const TippSatz& a, const TippSatz& b) {
        return a.z == b.z && a.scheinNr == b.scheinNr && a.einsatz == b.einsatz;
    };
    if (!std::equal(rows.begin(), rows.end(), imFenster.begin(), imFenster.end(), gleich))
        state.SkipWithError("the list differs from the plain delete");
    h.w().mnuDatei_Click(2);
    fensterZaehlen(state, schlimmste, plainMs);
}
BENCHMARK(BM_ZeileLoeschen_Hauptfenster)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A row as the sort compares it: its numbers as a set, and its stake.
std::pair<std::vector<int>, int> reihe(const TippSatz& t)
{
    std::vector<int> z;
    for (const uint8_t v : t.z)
        if (v)
            z.push_back(v);
    std::sort(z.begin(), z.end());
    return {z, t.einsatz};
}

// "Sortieren" of the list shown, each time in a fresh process (this program started again
// with --sortieren-im-hauptfenster=<list>, which shows the list, sorts it and prints the longest
// stretch and the time to the sorted list shown). The rows must come out as one plain
// stable sort of every row in memory puts them.
void BM_Sortieren_Hauptfenster(benchmark::State& state)
{
    const QString pfad = ordner().path() + QStringLiteral("/sortieren.KENO");
    Fensterlauf schlimmste;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(pfad);
        QFile::copy(nummerierteListe(), pfad);
        state.ResumeTiming();
        QProcess kind;
        kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--sortieren-im-hauptfenster=") + pfad});
        const QList<QByteArray> werte = kind.waitForFinished(600000) && kind.exitCode() == 0
                                            ? kind.readAllStandardOutput().trimmed().split(' ')
                                            : QList<QByteArray>();
        if (werte.size() != 2) {
            state.SkipWithError("the sort in a fresh process failed");
            break;
        }
        schlimmste.maxGapMs = std::max(schlimmste.maxGapMs, werte[0].toDouble());
        schlimmste.gezeigtMs = std::max(schlimmste.gezeigtMs, werte[1].toDouble());
        state.SetIterationTime(werte[1].toDouble() / 1000);
    }
    const auto t0 = Uhr::now();
    std::vector<TippSatz> rows = alleZeilen(nummerierteListe());
    std::vector<std::pair<tipplisten::TippSortKey, uint32_t>> schluessel(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        schluessel[i] = {tipplisten::TippSortSchluessel(rows[i], i), static_cast<uint32_t>(i)};
    std::stable_sort(schluessel.begin(), schluessel.end());
    const double plainMs = msSeit(t0);
    const std::vector<TippSatz> sortiert = alleZeilen(pfad);
    bool gleich = sortiert.size() == rows.size();
    for (size_t i = 0; gleich && i < rows.size(); ++i)
        gleich = reihe(sortiert[i]) == reihe(rows[schluessel[i].second]);
    if (!gleich)
        state.SkipWithError("the rows differ from the plain sort");
    fensterZaehlen(state, schlimmste, plainMs);
}
BENCHMARK(BM_Sortieren_Hauptfenster)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The fresh process of BM_Sortieren_Hauptfenster.
int sortierenImHauptfenster(const QString& pfad)
{
    Hauptfenster h;
    h.zeigen(pfad);
    const Fensterlauf f = imFenster(h.w(), [&] { h.w().Sortieren_Click(); });
    std::printf("%.3f %.3f\n", f.maxGapMs, f.gezeigtMs);
    return platform::shownMessages().empty() && h.w().Grid1()->rowCount() == kZeilen ? 0 : 1;
}

// "HTML-Report" of the list shown, up to its preview window (closed at once): the report
// written on the runner's worker. max_gap_ms counts the stretches before the preview;
// preview_stretch_ms is the last one, from the last look at events to the preview shown (the
// end of the command and the preview's first display). The report must come out as the plain
// way writes it on the window's thread. Arg 0: a numbered list; 1: a list just generated,
// whose rows the report repairs as the grid does.
void BM_HtmlReport_Hauptfenster(benchmark::State& state)
{
    Hauptfenster h;
    Fensterlauf schlimmste;
    double vorschau = 0;
    QString pfad;
    for (auto _ : state) {
        state.PauseTiming();
        pfad = h.liste(state.range(0) ? erzeugteListe() : nummerierteListe());
        h.zeigen(pfad);
        state.ResumeTiming();
        const Fensterlauf f = imFenster(h.w(), [&] { h.w().HTML_Report(); }, false);
        if (f.vorFensterMs < 0) {
            state.SkipWithError("no preview was shown");
            break;
        }
        schlimmste.maxGapMs = std::max(schlimmste.maxGapMs, f.vorFensterMs);
        schlimmste.gezeigtMs = std::max(schlimmste.gezeigtMs, f.gezeigtMs);
        vorschau = std::max(vorschau, f.fensterStretchMs);
        state.SetIterationTime(f.gezeigtMs / 1000);
    }
    const QString report = tipplisten::ReportDatei();
    QFile rf(report);
    rf.open(QIODevice::ReadOnly);
    const QByteArray imFenster = rf.readAll();
    rf.close();
    // The plain way, on this thread, from the list as the grid left it.
    const auto t0 = Uhr::now();
    const QString ziel = ordner().path() + QStringLiteral("/report_plain.htm");
    const platform::HtmlReport r = tipplisten::TippReport(pfad, kZeilen, QDate::currentDate(), std::make_shared<qint64>(0));
    const bool ok = platform::exportHtmlReport(ziel, r) == Ergebnis::Ok;
    const double plainMs = msSeit(t0);
    QFile pf(ziel);
    pf.open(QIODevice::ReadOnly);
    if (!ok || pf.readAll() != imFenster)
        state.SkipWithError("the report differs from the plain way's");
    h.w().mnuDatei_Click(2);
    fensterZaehlen(state, schlimmste, plainMs);
    state.counters["preview_stretch_ms"] = vorschau;
    state.SetLabel(state.range(0) ? "new list" : "numbered list");
}
BENCHMARK(BM_HtmlReport_Hauptfenster)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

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
    return benchhilfe::fensterMain(argc, argv, "--sortieren-im-hauptfenster=",
                                   [](const QString& a, const QString&) { return sortierenImHauptfenster(a); });
}
