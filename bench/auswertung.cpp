// The draw-analysis window opened over 30,001 draws as a player opens it: made and shown
// from the event loop, in a fresh process (the session's first opening), up to its number
// chart painted. max_gap_ms is the longest stretch between two looks at events of the
// window's thread over all of it (goal: under 50 ms), open_ms the time from the command to
// the chart painted. The plain way (plain_*) does on top of the same window, in the same
// stretch, what the window did on its own thread before: the history read and counted on it,
// and the two range lists emptied and filled one entry after the other. ratio = max_gap_ms / plain_max_gap_ms. Both ways must give the same
// lists (entries, the entry shown, what the list sizes itself to) and the same charts;
// the worst of the runs is counted. The fresh processes run on a 1280x1024 screen.
#include "fensterbench.h"
#include "benchhilfe.h"
#include "core/records.h"
#include "platform/appdirs.h"
#include "platform/chart_ui.h"
#include "platform/atomicfile.h"
#include "statistics/frmAuswertung.h"
#include "statistics/modZiehungsstatistik.h"

#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int kZiehungen = 30001;
using benchhilfe::Uhr;

using benchhilfe::msSeit;

using benchhilfe::ordner;

void ziehungenSchreiben()
{
    std::mt19937 gen(5);
    platform::replaceFileContents(ordner().path() + QStringLiteral("/KENO.dat"),
                                  serialize(benchhilfe::zufallsZiehungen(kZiehungen, gen)));
}

// What the window did on its own thread before, on top of the window: the history read and
// counted, the shared statistics taken over, the lists emptied and filled entry after entry.
void schlichtFuellen(frmAuswertung& w)
{
    const std::vector<ZiehungsSatz> ziehungen = statistik::Ziehungen_lesen();
    statistik::Auswertung_uebernehmen(statistik::Auswertung_berechnen(ziehungen, 1, 0), ziehungen);
    const int n = static_cast<int>(ziehungen.size());
    w.cmbVon()->clear();
    w.cmbBis()->clear();
    for (int i = 1; i <= n; ++i) {
        w.cmbVon()->addItem(QString::number(i));
        w.cmbBis()->addItem(QString::number(i));
    }
    w.cmbVon()->setCurrentIndex(0);
    w.cmbBis()->setCurrentIndex(n - 1);
}

// What the window shows that the way of filling could change, as one text.
QString zustand(frmAuswertung& w)
{
    QString s;
    for (QComboBox* c : {w.cmbVon(), w.cmbBis()}) {
        s += QStringLiteral("%1 %2 %3 %4 %5 %6|").arg(c->count()).arg(c->currentIndex()).arg(c->currentText())
                 .arg(c->itemText(0), c->itemText(c->count() - 1), c->itemText(c->count() / 2));
        s += QStringLiteral("%1x%2 %3|").arg(c->sizeHint().width()).arg(c->sizeHint().height()).arg(c->isEditable());
    }
    for (int k = 1; k <= 5; ++k)
        s += w.Graph(k)->titel() + w.Graph(k)->fusszeile() + w.Graph(k)->tag() + QLatin1Char('|');
    return s;
}

// The fresh process: an owner window shown, then the analysis opened from the event loop
// and shown until its number chart is painted. Prints the longest stretch and the time to
// the chart, then on a line of its own what the window shows.
int oeffnenImFenster(const QString& weise, const QString& programm)
{
    platform::setProgramFolder(programm);
    QMainWindow haupt;
    benchhilfe::eigentuemerZeigen(haupt);

    benchhilfe::Lueckenmesser luecke;
    benchhilfe::Anstrich maler;
    std::unique_ptr<frmAuswertung> fenster;
    Uhr::time_point t0;
    luecke.start();
    QTimer::singleShot(0, &haupt, [&] {
        t0 = Uhr::now();
        fenster = std::make_unique<frmAuswertung>(&haupt);
        if (weise == QLatin1String("schlicht"))
            schlichtFuellen(*fenster);
        fenster->Graph(1)->viewport()->installEventFilter(&maler);
        fenster->show();
    });
    while (!maler.bemalt && (!fenster || msSeit(t0) < 10000))
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const double offenMs = msSeit(t0);
    for (const auto t1 = Uhr::now(); msSeit(t1) < 100;)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    luecke.stop();
    std::printf("%.3f %.3f\n%s\n", luecke.laengsteMs(), offenMs, zustand(*fenster).toUtf8().constData());
    return maler.bemalt ? 0 : 1;
}

// One way in a fresh process; false when it failed.
bool lauf(const QString& weise, double werte[2], QByteArray& zustand)
{
    const QList<QByteArray> zeilen =
        benchhilfe::frischerLauf({QStringLiteral("--oeffnen-im-fenster=") + weise, ordner().path()}, 120000, true);
    if (zeilen.size() != 2 || !benchhilfe::zahlenDerZeile(zeilen[0], werte, 2))
        return false;
    zustand = zeilen[1];
    return true;
}

void BM_Ziehungsanalyse_Oeffnen(benchmark::State& state)
{
    ziehungenSchreiben();
    double neu[2] = {0, 0}, alt[2] = {0, 0};
    QByteArray zustandNeu, zustandAlt;
    for (auto _ : state) {
        double n[2], a[2];
        if (!lauf(QStringLiteral("neu"), n, zustandNeu) || !lauf(QStringLiteral("schlicht"), a, zustandAlt)) {
            state.SkipWithError("opening the window in a fresh process failed");
            return;
        }
        benchhilfe::schlechtestenBehalten(neu, n, 2);
        benchhilfe::schlechtestenBehalten(alt, a, 2);
    }
    if (zustandNeu != zustandAlt || !zustandNeu.startsWith(QByteArray::number(kZiehungen) + " 0 1 1 "))
        state.SkipWithError(("the window shows other lists or charts than the plain way: " + zustandNeu.toStdString() +
                             " / " + zustandAlt.toStdString())
                                .c_str());
    state.counters["max_gap_ms"] = neu[0];
    state.counters["goal_max_gap_ms"] = 50;
    state.counters["open_ms"] = neu[1];
    state.counters["plain_max_gap_ms"] = alt[0];
    state.counters["plain_open_ms"] = alt[1];
    state.counters["ratio"] = neu[0] / alt[0];
}
BENCHMARK(BM_Ziehungsanalyse_Oeffnen)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return benchhilfe::fensterMain(argc, argv, "--oeffnen-im-fenster=",
                                   [](const QString& a, const QString& b) { return oeffnenImFenster(a, b); });
}
