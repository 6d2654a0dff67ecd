// Tip sums of type 10 over 1..70: the counting per draw (how many k of the draw's numbers
// give each sum) over 10,000 draws (1.85 * 10^9 ten-number choices), beside the plain loop
// nest that visits every choice, run on a sample of the same history. Before timing, both
// must give identical counts for every type 2..10 and several ranges on a small history.
// Counters: seconds for 10,000 and for 32,767 draws, per-draw time of both, the speed-up.
#include "../tests/statistics/tippsummen_referenz.h"
#include "benchhilfe.h"
#include "statistics/modTippsummen.h"

#include <QFile>
#include <QTemporaryDir>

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

} // namespace

BENCHMARK(BM_Tippsummen)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
