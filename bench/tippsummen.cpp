// Tip sums of type 10 over 1..70: the counting per draw (how many k of the draw's numbers
// give each sum) over 10,000 draws (1.85 * 10^9 ten-number choices), beside the plain loop
// nest that visits every choice, run on a sample of the same history. Before timing, both
// must give identical counts for every type 2..10 and several ranges on a small history.
// Counters: seconds for 10,000 and for 32,767 draws, per-draw time of both, the speed-up.
//
// The slider step: the tip-sum window with the counts of type 10 over 1..70 (601 sums), the
// upper slider stepped down and then the lower one up, one step at a time, each step until
// the chart has painted; beside it a chart of the same size drawn as it was before bars were
// redrawn in place: emptied, then filled afresh with the same points. Every tenth step the
// window's chart must look as it does drawn afresh: the same value axis, the same pixels right
// of its labels. Counters: median and longest step of both, in ms, and the speed-up of the medians.
#include "../tests/statistics/tippsummen_referenz.h"
#include "benchhilfe.h"
#include "fensterbench.h"
#include "core/globals.h"
#include "platform/appdirs.h"
#include "platform/chart_ui.h"
#include "statistics/frmTippsummen.h"
#include "statistics/modTippsummen.h"

#include <QFile>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QValueAxis>

#include <chrono>

using namespace statistik;

namespace {

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

QString schreibe(const QString& pfad, const std::vector<ZiehungsSatz>& draws)
{
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly))
        f.write(serialize(draws));
    return pfad;
}

bool gleichAufKleinerHistorie(const QString& ordner, std::mt19937& gen)
{
    const std::vector<ZiehungsSatz> klein = benchhilfe::zufallsZiehungen(40, gen);
    const QString datei = schreibe(ordner + QStringLiteral("/klein.dat"), klein);
    const std::pair<int, int> bereiche[] = {{1, 70}, {1, 40}, {15, 55}, {50, 70}};
    for (int typ = 2; typ <= 10; ++typ)
        for (const auto& [von, bis] : bereiche) {
            if (bis - von < typ)
                continue;
            if (Tippsummen_berechnen(datei, typ, von, bis)->anzahl != referenz::tippsummen(klein, typ, von, bis))
                return false;
        }
    return true;
}

void BM_Tippsummen(benchmark::State& state)
{
    QTemporaryDir dir;
    std::mt19937 gen(2025);
    const bool gleich = gleichAufKleinerHistorie(dir.path(), gen);
    const std::vector<ZiehungsSatz> draws = benchhilfe::zufallsZiehungen(32767, gen);
    const QString voll = schreibe(dir.path() + QStringLiteral("/voll.dat"),
                                  std::vector<ZiehungsSatz>(draws.begin(), draws.end()));
    const QString zehntausend = schreibe(dir.path() + QStringLiteral("/zehntausend.dat"),
                                         std::vector<ZiehungsSatz>(draws.begin(), draws.begin() + 10000));
    constexpr int kProbe = 30;
    const std::vector<ZiehungsSatz> probe(draws.begin(), draws.begin() + kProbe);

    double dp10k = 0, dpVoll = 0, nestProZiehung = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        ErgebnisMit<TippsummenZaehlung> z =
            Tippsummen_berechnen(zehntausend, 10, 1, 70, [](qint64, qint64, const QString&) { return true; });
        dp10k = seconds(std::chrono::steady_clock::now() - t0);
        benchmark::DoNotOptimize(z->anzahl.data());

        t0 = std::chrono::steady_clock::now();
        z = Tippsummen_berechnen(voll, 10, 1, 70);
        dpVoll = seconds(std::chrono::steady_clock::now() - t0);

        t0 = std::chrono::steady_clock::now();
        const std::vector<qint64> nest = referenz::tippsummen(probe, 10, 1, 70);
        nestProZiehung = seconds(std::chrono::steady_clock::now() - t0) / kProbe;
        benchmark::DoNotOptimize(nest.data());
    }
    if (!gleich)
        state.SkipWithError("the counts differ from the loop nest");
    state.counters["seconds_10000_draws"] = dp10k;
    state.counters["seconds_32767_draws"] = dpVoll;
    state.counters["ms_per_draw"] = dp10k / 10000 * 1000;
    state.counters["nest_ms_per_draw"] = nestProZiehung * 1000;
    state.counters["speedup"] = nestProZiehung / (dp10k / 10000);
}

// Lets events through until w has painted (at most a second).
double bisGemalt(QWidget* w, benchhilfe::Uhr::time_point t0)
{
    benchhilfe::Anstrich anstrich;
    w->installEventFilter(&anstrich);
    for (int i = 0; i < 1000 && !anstrich.bemalt; ++i)
        QCoreApplication::processEvents();
    w->removeEventFilter(&anstrich);
    return benchhilfe::msSeit(t0);
}

// The value axis of a chart: its range, its ticks, and where the plot starts beside its labels.
struct Werteachse {
    qreal min = 0, max = 0;
    int ticks = 0;
    int links = 0;
    bool operator==(const Werteachse&) const = default;
};
Werteachse werteachse(const platform::Diagramm& d)
{
    const auto* a = qobject_cast<const QValueAxis*>(d.chart()->axes(Qt::Vertical).value(0));
    if (!a)
        return {};
    return {a->min(), a->max(), a->tickCount(), static_cast<int>(d.chart()->plotArea().left())};
}

// The same picture right of the value axis' labels. Those the chart lets its axis draw: their
// texts follow from the axis (compared apart), their anti-aliasing from where a layout pass
// left them a fraction of a pixel (two charts drawn afresh differ there, too).
bool gleichesBild(const QImage& a, const QImage& b, int links)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = links; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_Schieberschritt(benchmark::State& state)
{
    QTemporaryDir dir;
    std::mt19937 gen(11);
    platform::setProgramFolder(dir.path());
    schreibe(dir.path() + QStringLiteral("/KENO.dat"), benchhilfe::zufallsZiehungen(2000, gen));
    LetzteZiehungDatum = QStringLiteral("01.01.2000");

    frmTippsummen w;
    w.resize(1240, 960);
    w.show();
    w.optTyp(8)->click();   // type 10
    w.cmdButton_Click(2);
    benchhilfe::ruhen(200);
    platform::Diagramm* graph = w.Graph1();

    // The chart as it was drawn before: the same settings and size, every step drawn afresh.
    platform::Diagramm alt;
    alt.setAchsenSchrift(8.25);
    alt.resize(graph->size());
    alt.show();
    benchhilfe::ruhen(200);
    const auto frisch = [&](platform::Diagramm& d) {
        const QVector<platform::DiagrammPunkt> punkte = graph->points();
        d.clearPoints();
        d.beginUpdate();
        d.setPoints(punkte);
        d.setTitel(graph->titel());
        d.setTitelSchrift(graph->titelSchrift().pointSizeF(), graph->titelSchrift().bold());
        d.setFusszeile(graph->fusszeile());
        d.setFusszeilenSchrift(graph->fusszeilenSchrift().pointSizeF(), graph->fusszeilenSchrift().bold());
        d.endUpdate();
    };

    constexpr int kSchritte = 40;
    std::vector<double> neu, vorher;
    bool gleich = graph->pointCount() == 601;

    for (auto _ : state) {
        for (int i = 0; i < 2 * kSchritte; ++i) {
            QSlider* s = w.Slider1(i < kSchritte ? 1 : 0);
            const int ziel = s->value() + (i < kSchritte ? -1 : 1);
            auto t0 = benchhilfe::Uhr::now();
            s->setValue(ziel);   // as a step of the player: the chart follows
            neu.push_back(bisGemalt(graph->viewport(), t0));

            benchhilfe::ruhen(20);   // what each way leaves for later is done before the other's step
            t0 = benchhilfe::Uhr::now();
            frisch(alt);
            vorher.push_back(bisGemalt(alt.viewport(), t0));
            benchhilfe::ruhen(20);
            if (i % 10 == 9) {   // the window's chart drawn afresh looks the same
                const QImage inPlace = graph->bild();
                const Werteachse achse = werteachse(*graph);
                frisch(*graph);
                const QImage afresh = graph->bild();   // finishes what drawing afresh leaves for its next pass
                gleich = gleich && achse == werteachse(*graph) && gleichesBild(inPlace, afresh, achse.links);
            }
        }
    }
    gleich = gleich && graph->pointCount() == 601 - 2 * kSchritte;
    if (!gleich)
        state.SkipWithError("the chart drawn in place differs from the chart drawn afresh");
    state.counters["median_step_ms"] = median(neu);
    state.counters["max_step_ms"] = *std::max_element(neu.begin(), neu.end());
    state.counters["afresh_median_ms"] = median(vorher);
    state.counters["afresh_max_ms"] = *std::max_element(vorher.begin(), vorher.end());
    state.counters["goal_ms"] = 16;
    state.counters["speedup"] = median(vorher) / median(neu);
}

} // namespace

BENCHMARK(BM_Tippsummen)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Schieberschritt)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return benchhilfe::fensterMain(argc, argv); }
