// Winnings evaluation: 1,000,000 tip rows of types 2 to 10 against 8,000 draws
// (8 * 10^9 row-draw pairs) with two threads, beside the plain evaluation (a flag matrix of
// the drawn numbers, every row number by number against every draw) on a sample of the rows,
// since the plain way takes seconds per hundred thousand pairs' worth of rows. Both are run on
// the sample and must give the same model. Counters: pairs per second of both, the speed-up,
// and the seconds of the whole list.
#include "../tests/winnings/gewinne_referenz.h"
#include "winnings/modGewinne.h"
#include "benchhilfe.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

using namespace gewinne;

namespace {

constexpr int kRows = 1'000'000;
constexpr int kDraws = 8000;
constexpr int kSample = 20'000;
constexpr int kThreads = 2;

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::vector<ZiehungsSatz> makeDraws(int count, std::mt19937& gen)
{
    std::vector<ZiehungsSatz> draws(static_cast<size_t>(count));
    std::array<uint8_t, 70> all;
    for (int i = 0; i < 70; ++i)
        all[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
    for (ZiehungsSatz& z : draws) {
        std::shuffle(all.begin(), all.end(), gen);
        std::sort(all.begin(), all.begin() + 20);
        z.setDatum(QStringLiteral("01.01.2000"));
        std::copy_n(all.begin(), 20, z.z.begin());
    }
    return draws;
}

QString writeList(const QString& path, const std::vector<TippSatz>& rows)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(serialize(rows));
    return path;
}

void BM_Gewinnermittlung(benchmark::State& state)
{
    QTemporaryDir dir;
    std::mt19937 gen(2024);
    const std::vector<TippSatz> rows = benchhilfe::zufallsTipps(kRows, gen);
    const std::vector<ZiehungsSatz> draws = makeDraws(kDraws, gen);
    const QString full = writeList(dir.path() + QStringLiteral("/voll.KENO"), rows);
    const std::vector<TippSatz> sampleRows(rows.begin(), rows.begin() + kSample);
    const QString sample = writeList(dir.path() + QStringLiteral("/probe.KENO"), sampleRows);

    double fast = 0, plain = 0;
    bool same = true;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        const ErgebnisMit<GewinnModell> m = Gewinne_ermitteln(full, draws, {}, kThreads);
        fast = seconds(std::chrono::steady_clock::now() - t0);
        benchmark::DoNotOptimize(m->Summe);

        t0 = std::chrono::steady_clock::now();
        const ReferenzModell ref = referenzAuswertung(sampleRows, draws);
        plain = seconds(std::chrono::steady_clock::now() - t0);
        same = same && gleich(*Gewinne_ermitteln(sample, draws, {}, kThreads), ref);
    }
    if (!same)
        state.SkipWithError("the model differs from the plain evaluation");
    const double pairsFast = double(kRows) * kDraws / fast;
    const double pairsPlain = double(kSample) * kDraws / plain;
    state.counters["seconds_1M_rows"] = fast;
    state.counters["pairs_per_s"] = pairsFast;
    state.counters["pairs_per_s_per_thread"] = pairsFast / kThreads;
    state.counters["plain_pairs_per_s"] = pairsPlain;
    state.counters["speedup"] = pairsFast / pairsPlain;
}

} // namespace

BENCHMARK(BM_Gewinnermittlung)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
