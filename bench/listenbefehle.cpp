// The commands of the main window that walk a whole tip list, each on a list of 1,000,000
// rows (17 MB): the checks of a file being opened, the conversion of an old list, the two
// steps of the sort, the copy and the text export, the two text imports, the HTML report
// and the delete of one row. Besides the time, each reports how often it let the window
// run (progress calls, where the window processes its events) and the longest stretch
// without one (max_gap_ms): that is how long the window stays frozen at worst.
// The sort, the row delete and the report of a list whose rows need no repair also run as
// the window runs them, under the runner on its worker thread: there max_gap_ms is the longest stretch between two looks at
// events of the window's thread (goal: under 50 ms), report_gap_ms the longest between two
// reports of the work. The sort runs so in a fresh process, as a player starts it.
#include "fensterbench.h"
#include "benchhilfe.h"
#include "core/modTippliste.h"
#include "core/records.h"
#include "core/modGrid.h"
#include "mainwindow/modSortieren.h"
#include "mainwindow/modTextExport.h"
#include "mainwindow/modTextImport.h"
#include "mainwindow/modTippReport.h"
#include "platform/htmlexport.h"
#include "platform/langerbefehl_ui.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QTimer>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>

using namespace tipplisten;

namespace {

constexpr qint64 kZeilen = 1000000;

using benchhilfe::ordner;

using benchhilfe::pfad;

// Rows of types 2 to 10 as the generators write them, slip numbers already given.
const QByteArray& listenDaten()
{
    static const QByteArray daten = benchhilfe::listenBytes(kZeilen);
    return daten;
}

// The same rows as a generator leaves them: no slip numbers yet ("00000").
const QByteArray& neueListenDaten()
{
    static const QByteArray daten = [] {
        QByteArray d = listenDaten();
        for (qint64 i = 0; i < kZeilen; ++i)
            std::memcpy(d.data() + i * TippSatz::Size + 10, "00000", 5);
        return d;
    }();
    return daten;
}

void schreibe(const QString& p, const QByteArray& daten)
{
    QFile f(p);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(daten);
}

QString liste()
{
    static const QString p = [] {
        const QString q = pfad("Liste.KENO");
        schreibe(q, listenDaten());
        return q;
    }();
    return p;
}

// The list as text, one tip per line, as the export writes it.
QString textListe()
{
    static const QString p = [] {
        const QString q = pfad("Liste.TXT");
        TippListeAlsText(liste(), q, QLatin1Char(','));
        return q;
    }();
    return p;
}

// Placeholder rows 1..20 in groups of six: a system of 1,000,000 rows.
QString systemText()
{
    static const QString p = [] {
        QByteArray d;
        d.reserve(kZeilen * 20);
        for (qint64 i = 0; i < kZeilen; ++i) {
            for (int k = 0; k < 6; ++k) {
                const int v = static_cast<int>((i + k * 3) % 20) + 1;
                if (k)
                    d += ',';
                d += v < 10 ? "0" : "";
                d += QByteArray::number(v);
            }
            d += "\r\n";
        }
        const QString q = pfad("System.txt");
        schreibe(q, d);
        return q;
    }();
    return p;
}

// Counts the progress calls and the longest time between two of them (or the start and the
// end of the run).
class Takt {
public:
    void start()
    {
        letzter_ = Uhr::now();
        aufrufe_ = 0;
    }
    void tick()
    {
        const auto jetzt = Uhr::now();
        luecke_ = std::max(luecke_, std::chrono::duration<double, std::milli>(jetzt - letzter_).count());
        letzter_ = jetzt;
        ++aufrufe_;
    }
    void ende(benchmark::State& state)
    {
        tick();
        --aufrufe_;
        state.counters["progress_calls"] = static_cast<double>(aufrufe_);
        state.counters["max_gap_ms"] = luecke_;
    }
    platform::Progress progress()
    {
        return [this](qint64, qint64) {
            tick();
            return true;
        };
    }
    Fortschritt fortschritt()
    {
        return [this](qint64, qint64, const QString&) {
            tick();
            return true;
        };
    }

private:
    using Uhr = std::chrono::steady_clock;
    Uhr::time_point letzter_;
    double luecke_ = 0;
    qint64 aufrufe_ = 0;
};

double msSeit(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// A command run as the window runs it: under the runner, on its worker thread, while this
// thread goes on looking at events (a timer of 0 ms fires at every look).
struct Halt {
    double fensterMs = 0;     // longest stretch between two looks at events
    double berichtMs = 0;     // longest stretch between two reports of the work
    bool ok = false;
};

// beiJedemBlick runs at every look, as the window's own work between two events would.
template <class Befehl>
Halt unterDemLaeufer(Befehl befehl, const std::function<void()>& beiJedemBlick = {})
{
    using Uhr = std::chrono::steady_clock;
    Halt h;
    auto blick = Uhr::now();
    QTimer takt;
    takt.setInterval(0);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        if (beiJedemBlick)
            beiJedemBlick();
        h.fensterMs = std::max(h.fensterMs, msSeit(blick));
        blick = Uhr::now();
    });
    takt.start();
    {
        platform::LangerBefehl lauf{platform::LangerBefehlTeile{}};
        auto bericht = Uhr::now();
        h.ok = lauf.imHintergrund([&](const platform::Progress& p) {
            const bool ok = befehl(platform::Progress([&](qint64 v, qint64 m, const QString& text) {
                h.berichtMs = std::max(h.berichtMs, msSeit(bericht));
                bericht = Uhr::now();
                return p(v, m, text);
            }));
            h.berichtMs = std::max(h.berichtMs, msSeit(bericht));
            return ok;
        });
    }
    takt.stop();
    h.fensterMs = std::max(h.fensterMs, msSeit(blick));
    return h;
}

void haltZaehlen(benchmark::State& state, const Halt& h)
{
    state.counters["max_gap_ms"] = h.fensterMs;
    state.counters["report_gap_ms"] = h.berichtMs;
    state.counters["goal_max_gap_ms"] = 50;
}

// Numbers and stake of every row (the slip numbers are stamped anew by the commands).
QByteArray ohneScheinNr(QByteArray d)
{
    for (qint64 i = 0; i < d.size() / TippSatz::Size; ++i)
        std::memset(d.data() + i * TippSatz::Size + 10, 0, 5);
    return d;
}

// The plain sort: every row in memory, one stable sort by the rows' order.
QByteArray sortiertReferenz(const QByteArray& daten)
{
    const qint64 n = daten.size() / TippSatz::Size;
    std::vector<TippSatz> rows(static_cast<size_t>(n));
    for (qint64 i = 0; i < n; ++i)
        rows[static_cast<size_t>(i)].fromBytes(daten.constData() + i * TippSatz::Size);
    std::stable_sort(rows.begin(), rows.end(), [](const TippSatz& a, const TippSatz& b) {
        return TippSortSchluessel(a, 0) < TippSortSchluessel(b, 0);
    });
    QByteArray out(daten.size(), '\0');
    for (qint64 i = 0; i < n; ++i)
        rows[static_cast<size_t>(i)].toBytes(out.data() + i * TippSatz::Size);
    return ohneScheinNr(out);
}

// A command run once per iteration under the clock; befehl returns false on failure.
template <class Befehl>
void imTakt(benchmark::State& state, const char* fehler, Befehl befehl)
{
    Takt takt;
    for (auto _ : state) {
        takt.start();
        if (!befehl(takt))
            state.SkipWithError(fehler);
        takt.ende(state);
    }
}

// Commands that rewrite their list: each run starts from the same file contents, written
// outside the timing; befehl returns false on failure.
template <class Befehl>
void aufFrischerDatei(benchmark::State& state, const QString& p, const QByteArray& daten, const char* fehler,
                      Befehl befehl)
{
    Takt takt;
    for (auto _ : state) {
        state.PauseTiming();
        schreibe(p, daten);
        state.ResumeTiming();
        takt.start();
        if (!befehl(takt))
            state.SkipWithError(fehler);
        takt.ende(state);
    }
}

// Öffnen: whether a file is a tip list at all (every record looked at).
void BM_Oeffnen_Pruefen(benchmark::State& state)
{
    const QString p = liste();
    imTakt(state, "the list was refused", [&](Takt&) { return TipplistePruefen(p).istOk(); });
}
BENCHMARK(BM_Oeffnen_Pruefen)->Unit(benchmark::kMillisecond);

// Öffnen of a list whose file times make it old: does it read as a current list?
void BM_Oeffnen_AltOderAktuell(benchmark::State& state)
{
    const QString p = liste();
    imTakt(state, "", [&](Takt&) {
        benchmark::DoNotOptimize(SiehtAusWieAktuelleListe(p));
        return true;
    });
}
BENCHMARK(BM_Oeffnen_AltOderAktuell)->Unit(benchmark::kMillisecond);

// Öffnen of an old list of 1,000,000 ten-byte rows: the conversion in place.
void BM_Oeffnen_Konvertieren(benchmark::State& state)
{
    QByteArray alt(kZeilen * TippSatzAlt::Size, '\0');
    for (qint64 i = 0; i < kZeilen; ++i)
        for (int k = 0; k < 6; ++k)
            alt[i * TippSatzAlt::Size + k] = static_cast<char>((i + k * 11) % 70 + 1);
    aufFrischerDatei(state, pfad("Alt.KENO"), alt, "conversion failed", [](Takt& takt) {
        return Tippliste_konvertieren(pfad("Alt.KENO"), takt.fortschritt()).istOk();
    });
}
BENCHMARK(BM_Oeffnen_Konvertieren)->Unit(benchmark::kMillisecond);

// Sortieren, first step: the numbers inside every row.
void BM_Sortieren_Zahlen(benchmark::State& state)
{
    aufFrischerDatei(state, pfad("Zahlen.KENO"), listenDaten(), "sort failed", [](Takt& takt) {
        return Tippdatei_sortieren(pfad("Zahlen.KENO"), takt.fortschritt()).istOk();
    });
}
BENCHMARK(BM_Sortieren_Zahlen)->Unit(benchmark::kMillisecond);

// Sortieren, second step: the rows of a list whose slips all have their numbers, so rows of
// one slip come to head several slips and those need fresh numbers.
void BM_Sortieren_Reihen(benchmark::State& state)
{
    aufFrischerDatei(state, pfad("Reihen.KENO"), listenDaten(), "sort failed", [](Takt& takt) {
        return TippListeSortieren(pfad("Reihen.KENO"), 5, takt.progress()) == Ergebnis::Ok;
    });
}
BENCHMARK(BM_Sortieren_Reihen)->Unit(benchmark::kMillisecond);

// Speichern as another .KENO list: the file copied under a free name.
void BM_Speichern_Kopie(benchmark::State& state)
{
    const QString p = liste();
    const QString ziel = pfad("Kopie.KENO");
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(ziel);
        state.ResumeTiming();
        if (!QFile::copy(p, ziel))
            state.SkipWithError("copy failed");
    }
}
BENCHMARK(BM_Speichern_Kopie)->Unit(benchmark::kMillisecond);

// Export and Speichern as .TXT, .KOM or .GAR.
void BM_Export_Text(benchmark::State& state)
{
    const QString p = liste();
    const QString ziel = pfad("Export.TMP");
    imTakt(state, "export failed", [&](Takt& takt) {
        return TippListeAlsText(p, ziel, QLatin1Char(','), takt.progress()).status() == Ergebnis::Ok;
    });
}
BENCHMARK(BM_Export_Text)->Unit(benchmark::kMillisecond);

// Import "Textdatei als Keno-Tipp", and Öffnen of a text file.
void BM_Import_Tipps(benchmark::State& state)
{
    const QString quelle = textListe();
    const QString ziel = pfad("Import.KENO");
    imTakt(state, "import failed", [&](Takt& takt) {
        const ErgebnisMit<TippImport> r = TextAlsTippliste(quelle, ziel, 5, takt.progress());
        return r.status() == Ergebnis::Ok && r->records == kZeilen;
    });
}
BENCHMARK(BM_Import_Tipps)->Unit(benchmark::kMillisecond);

// Import of a file that holds all its numbers on one line (no line end anywhere, in
// Windows-1252 and in UTF-8): read as one line, it is no tip.
void BM_Import_EineLangeZeile(benchmark::State& state)
{
    QByteArray zeile;
    for (qint64 i = 0; i < kZeilen; ++i)
        zeile += QByteArray::number(i % 70 + 1) + ' ';
    const QString quelle = pfad(state.range(0) ? "Lang8.txt" : "Lang.txt");
    schreibe(quelle, state.range(0) ? "\xEF\xBB\xBF" + zeile : zeile);
    const QString ziel = pfad("Lang.KENO");
    for (auto _ : state) {
        const ErgebnisMit<TippImport> r = TextAlsTippliste(quelle, ziel, 5);
        if (r.status() != Ergebnis::Ok || r->records != 0)
            state.SkipWithError("import failed");
    }
    state.SetLabel(state.range(0) ? "UTF-8" : "Windows-1252");
}
BENCHMARK(BM_Import_EineLangeZeile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Import "Textdatei als Keno-System".
void BM_Import_System(benchmark::State& state)
{
    const QString quelle = systemText();
    const QString ziel = pfad("System.tmp");
    imTakt(state, "import failed", [&](Takt& takt) {
        const ErgebnisMit<SystemImport> r = TextAlsSystem(quelle, ziel, takt.progress());
        return r.status() == Ergebnis::Ok && r->rows == kZeilen;
    });
}
BENCHMARK(BM_Import_System)->Unit(benchmark::kMillisecond);

// HTML-Report of the whole list, read from the file.
void BM_HtmlReport(benchmark::State& state)
{
    const QString p = liste();
    const QString ziel = pfad("report.htm");
    imTakt(state, "report failed", [&](Takt& takt) {
        const platform::HtmlReport r = TippReport(p, kZeilen, QDate(2024, 5, 1), std::make_shared<qint64>(0));
        return platform::exportHtmlReport(ziel, r, nullptr, takt.progress()) == Ergebnis::Ok;
    });
    state.counters["report_MB"] = static_cast<double>(QFile(ziel).size()) / 1e6;
}
BENCHMARK(BM_HtmlReport)->Unit(benchmark::kMillisecond)->Iterations(2);

// HTML-Report as the window runs it for a list whose rows need no repair: on the runner's
// worker thread, the rows read from the file, the reports through the window's throttle. The
// report must come out as the one written on this thread.
void BM_HtmlReport_ImFenster(benchmark::State& state)
{
    const QString p = liste();
    const QString ziel = pfad("report_fenster.htm");
    Halt schlimmste;
    for (auto _ : state) {
        const Halt h = unterDemLaeufer([&](const platform::Progress& pr) {
            platform::ProgressThrottle takt(pr);
            auto reparatur = std::make_shared<std::atomic<bool>>(false);
            const platform::HtmlReport r =
                TippReport(p, kZeilen, QDate(2024, 5, 1), std::make_shared<qint64>(0), {}, reparatur);
            return platform::exportHtmlReport(ziel, r, nullptr, [&](qint64 v, qint64 m) { return takt(v, m); })
                       == Ergebnis::Ok
                   && !*reparatur;
        });
        if (!h.ok)
            state.SkipWithError("report failed");
        schlimmste.fensterMs = std::max(schlimmste.fensterMs, h.fensterMs);
        schlimmste.berichtMs = std::max(schlimmste.berichtMs, h.berichtMs);
    }
    const QString ref = pfad("report_ref.htm");
    platform::exportHtmlReport(ref, TippReport(p, kZeilen, QDate(2024, 5, 1), std::make_shared<qint64>(0)));
    QFile a(ziel), b(ref);
    a.open(QIODevice::ReadOnly);
    b.open(QIODevice::ReadOnly);
    if (a.readAll() != b.readAll())
        state.SkipWithError("the report differs from the one written on this thread");
    QFile::remove(ref);
    haltZaehlen(state, schlimmste);
}
BENCHMARK(BM_HtmlReport_ImFenster)->Unit(benchmark::kMillisecond)->Iterations(2);

// HTML-Report of a list just written by a generator, as the grid shows it: every row gets
// its slip number as the report reads it, written back block by block.
void BM_HtmlReport_NeueListeImGrid(benchmark::State& state)
{
    const QByteArray& neu = neueListenDaten();
    const QString p = pfad("Neu.KENO");
    const QString ziel = pfad("report.htm");
    Takt takt;
    for (auto _ : state) {
        state.PauseTiming();
        schreibe(p, neu);
        grid::TippListe liste;
        liste.oeffnen(p);
        state.ResumeTiming();
        takt.start();
        const platform::HtmlReport r = TippReport(p, kZeilen, QDate(2024, 5, 1), std::make_shared<qint64>(0),
                                                  [&](qint64 n) { return liste.zeile(n); });
        if (platform::exportHtmlReport(ziel, r, nullptr,
                                       [&](qint64, qint64) {
                                           takt.tick();
                                           return true;
                                       })
            != Ergebnis::Ok)
            state.SkipWithError("report failed");
        takt.ende(state);
    }
}
BENCHMARK(BM_HtmlReport_NeueListeImGrid)->Unit(benchmark::kMillisecond)->Iterations(2);

// HTML-Report of a list just written by a generator, as the window runs it: the first screen
// shown (its rows repaired), then the report under the runner on its worker thread, which
// finds a row to repair, and writes the report anew from the grid's rows, repairing and
// writing back every row. Meanwhile the window's thread shows the first screen's rows at
// every look, as a repaint would. Report and list must come out byte for byte as the plain
// way makes them: every row asked of the grid in turn, on this thread, with the same seed for
// fresh slip numbers. ratio is this run's time over the plain way's.
void BM_HtmlReport_NeueListeImFenster(benchmark::State& state)
{
    const QByteArray& neu = neueListenDaten();
    const QString p = pfad("NeuFenster.KENO");
    const QString ziel = pfad("report_neu.htm");
    const QDate heute(2024, 5, 1);
    constexpr qint64 kSchirm = 40;   // rows on the first screen
    auto oeffnen = [&](grid::TippListe& liste) {
        schreibe(p, neu);
        liste.setTippsJeSchein(5);
        liste.setZufall(4711);
        liste.oeffnen(p);
        for (qint64 n = 1; n <= kSchirm; ++n)
            liste.zeile(n);
    };
    Halt schlimmste;
    double ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        grid::TippListe liste;
        oeffnen(liste);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const Halt h = unterDemLaeufer(
            [&](const platform::Progress& pr) {
                return TippReportSchreiben(ziel, p, kZeilen, heute, &liste, nullptr, pr) == Ergebnis::Ok;
            },
            [&] {
                for (qint64 n = 1; n <= kSchirm; ++n)
                    benchmark::DoNotOptimize(liste.zeile(n));
            });
        ms += msSeit(t0);
        if (!h.ok)
            state.SkipWithError("report failed");
        schlimmste.fensterMs = std::max(schlimmste.fensterMs, h.fensterMs);
        schlimmste.berichtMs = std::max(schlimmste.berichtMs, h.berichtMs);
    }
    QFile lf(p);
    lf.open(QIODevice::ReadOnly);
    const QByteArray listeFenster = lf.readAll();
    lf.close();
    QFile rf(ziel);
    rf.open(QIODevice::ReadOnly);
    const QByteArray reportFenster = rf.readAll();
    rf.close();

    // The plain way, on this thread; its longest stretch without a look at events besides.
    grid::TippListe liste;
    oeffnen(liste);
    Takt takt;
    takt.start();
    const auto t0 = std::chrono::steady_clock::now();
    const platform::HtmlReport r =
        TippReport(p, kZeilen, heute, std::make_shared<qint64>(0), [&](qint64 n) { return liste.zeile(n); });
    const bool refOk = platform::exportHtmlReport(ziel, r, nullptr, [&](qint64, qint64) {
                           takt.tick();
                           return true;
                       }) == Ergebnis::Ok;
    const double refMs = msSeit(t0);
    takt.ende(state);
    QFile a(ziel), b(p);
    a.open(QIODevice::ReadOnly);
    b.open(QIODevice::ReadOnly);
    if (!refOk || a.readAll() != reportFenster)
        state.SkipWithError("the report differs from the plain way's");
    else if (b.readAll() != listeFenster)
        state.SkipWithError("the repaired list differs from the plain way's");
    state.counters["plain_max_gap_ms"] = state.counters["max_gap_ms"];
    state.counters.erase("progress_calls");
    haltZaehlen(state, schlimmste);
    state.counters["plain_ms"] = refMs;
    state.counters["ratio"] = ms / static_cast<double>(state.iterations()) / refMs;
}
BENCHMARK(BM_HtmlReport_NeueListeImFenster)->Unit(benchmark::kMillisecond)->Iterations(2);

// Löschen of one row near the start (all rows behind it move up, slips re-stamped).
void BM_Zeile_Loeschen(benchmark::State& state)
{
    const QString p = pfad("Loeschen.KENO");
    schreibe(p, listenDaten());
    imTakt(state, "delete failed", [&](Takt&) { return grid::zeileLoeschen(p, 3, 5).istOk(); });
}
BENCHMARK(BM_Zeile_Loeschen)->Unit(benchmark::kMillisecond);

// Löschen of one row as the window runs it; the list must come out as the plain way makes
// it: the row taken out, every slip stamped with its first row's number.
void BM_Zeile_Loeschen_ImFenster(benchmark::State& state)
{
    const QString p = pfad("LoeschenFenster.KENO");
    Halt schlimmste;
    for (auto _ : state) {
        state.PauseTiming();
        schreibe(p, listenDaten());
        state.ResumeTiming();
        const Halt h = unterDemLaeufer([&](const platform::Progress& pr) { return grid::zeileLoeschen(p, 3, 5, pr).istOk(); });
        if (!h.ok)
            state.SkipWithError("delete failed");
        schlimmste.fensterMs = std::max(schlimmste.fensterMs, h.fensterMs);
        schlimmste.berichtMs = std::max(schlimmste.berichtMs, h.berichtMs);
    }
    QByteArray erwartet = listenDaten();
    erwartet.remove(2 * TippSatz::Size, TippSatz::Size);
    for (qint64 i = 0; i < erwartet.size() / TippSatz::Size; ++i)
        if (i % 5)
            std::memcpy(erwartet.data() + i * TippSatz::Size + 10, erwartet.constData() + (i - i % 5) * TippSatz::Size + 10, 5);
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    if (f.readAll() != erwartet)
        state.SkipWithError("the list differs from the plain delete");
    haltZaehlen(state, schlimmste);
}
BENCHMARK(BM_Zeile_Loeschen_ImFenster)->Unit(benchmark::kMillisecond)->Iterations(3);

// Sortieren (the rows) as the window runs it, each time in a fresh process: this program
// started again with --sortieren-im-fenster=<list>, which prints its two stretches. The
// rows must come out in the order of one plain stable sort.
void BM_Sortieren_Reihen_ImFenster(benchmark::State& state)
{
    const QString p = pfad("SortFenster.KENO");
    Halt schlimmste;
    for (auto _ : state) {
        state.PauseTiming();
        schreibe(p, listenDaten());
        state.ResumeTiming();
        QProcess kind;
        kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--sortieren-im-fenster=") + p});
        if (!kind.waitForFinished(600000) || kind.exitCode() != 0) {
            state.SkipWithError("the sort in a fresh process failed");
            break;
        }
        const QList<QByteArray> werte = kind.readAllStandardOutput().trimmed().split(' ');
        if (werte.size() != 2) {
            state.SkipWithError("the fresh process gave no stretches");
            break;
        }
        schlimmste.fensterMs = std::max(schlimmste.fensterMs, werte[0].toDouble());
        schlimmste.berichtMs = std::max(schlimmste.berichtMs, werte[1].toDouble());
    }
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    if (ohneScheinNr(f.readAll()) != sortiertReferenz(listenDaten()))
        state.SkipWithError("the rows differ from the plain sort");
    haltZaehlen(state, schlimmste);
}
BENCHMARK(BM_Sortieren_Reihen_ImFenster)->Unit(benchmark::kMillisecond)->Iterations(3);

// The fresh process of BM_Sortieren_Reihen_ImFenster.
int sortierenImFenster(const QString& liste)
{
    const Halt h = unterDemLaeufer([&](const platform::Progress& p) { return TippListeSortieren(liste, 5, p) == Ergebnis::Ok; });
    std::printf("%.3f %.3f\n", h.fensterMs, h.berichtMs);
    return h.ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    return benchhilfe::fensterMain(argc, argv, "--sortieren-im-fenster=",
                                   [](const QString& a, const QString&) { return sortierenImFenster(a); });
}
