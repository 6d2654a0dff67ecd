// Winnings evaluation: 1,000,000 tip rows of types 2 to 10 against 8,000 draws
// (8 * 10^9 row-draw pairs) with two threads, beside the plain evaluation (a flag matrix of
// the drawn numbers, every row number by number against every draw) on a sample of the rows,
// since the plain way takes seconds per hundred thousand pairs' worth of rows. Both are run on
// the sample and must give the same model. The whole list runs with the counting kernel chosen
// at run time seven times and once with the plain kernel, and every run must give the plain
// kernel's model. Counters: pairs per CPU-second of the chosen kernel, median and best of its
// seven runs (goal: 10^11), so that a moment of load elsewhere on the machine does not decide
// the figure, and the machine's load (the one-minute average as the benchmark begins) to read
// it by; pairs per CPU-second of the plain kernel, pairs per second, the speed-up over the
// plain way, and the seconds of the whole list (the median run's).
//
// BM_KleineListe: 100,000 rows against 8,000 draws on two threads beside one thread, fifteen
// runs each, taken in turn (which of the two goes first alternates); every model must equal the
// first one-thread model. The speed-up of two threads is that of the best run of each, beside
// its goal (1.6), so that a moment of load elsewhere on the machine (or a slower processor for
// a while, as on a virtual machine) does not decide it; the median of the runs' own ratios (each
// two-thread run against the one-thread run beside it) stands beside it, and the processors the
// best two-thread run kept busy (its processor time over its time: near 2 when both threads had
// a processor of their own, near 1 when they shared one).
#include "../tests/winnings/gewinne_referenz.h"
#include "winnings/modGewinne.h"
#include "winnings/trefferkern.h"
#include "benchhilfe.h"

#include <stdlib.h>
#include <time.h>

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

using namespace gewinne;

namespace {

constexpr int kRows = 1'000'000;
constexpr int kDraws = 8000;
constexpr int kSample = 20'000;
constexpr int kThreads = 2;

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool gleicheModelle(const GewinnModell& a, const GewinnModell& b)
{
    return a.Summe == b.Summe && a.Paare == b.Paare && a.TippsJeTyp == b.TippsJeTyp && a.GewinneJeTyp == b.GewinneJeTyp
           && a.gelesen == b.gelesen;
}

struct Messung {
    GewinnModell m;
    bool ok = false;
    double s = 0;     // wall
    double cpu = 0;   // CPU of the process
};

Messung messe(const QString& pfad, const std::vector<ZiehungsSatz>& draws, int threads)
{
    Messung r;
    const double c0 = cpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    const ErgebnisMit<GewinnModell> e = Gewinne_ermitteln(pfad, draws, {}, threads);
    r.s = seconds(std::chrono::steady_clock::now() - t0);
    r.cpu = cpuSeconds() - c0;
    r.ok = e.istOk();
    r.m = *e;
    return r;
}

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

    constexpr int kLaeufe = 7;
    double last[1] = {0};
    getloadavg(last, 1);
    const trefferkern::Kern bester = trefferkern::bester();
    std::vector<Messung> schnell;
    Messung einfach;
    double plain = 0;
    bool same = true;
    for (auto _ : state) {
        schnell.clear();
        for (int i = 0; i < kLaeufe; ++i) {
            trefferkern::waehlen(bester);
            schnell.push_back(messe(full, draws, kThreads));
        }
        trefferkern::waehlen(trefferkern::Kern::Einfach);
        einfach = messe(full, draws, kThreads);
        trefferkern::waehlen(bester);

        const auto t0 = std::chrono::steady_clock::now();
        const ReferenzModell ref = referenzAuswertung(sampleRows, draws);
        plain = seconds(std::chrono::steady_clock::now() - t0);
        same = same && gleich(*Gewinne_ermitteln(sample, draws, {}, kThreads), ref) && einfach.ok;
        for (const Messung& m : schnell)
            same = same && m.ok && gleicheModelle(m.m, einfach.m);
    }
    if (!same)
        state.SkipWithError("the model differs from the plain evaluation or between the kernels");
    std::sort(schnell.begin(), schnell.end(), [](const Messung& a, const Messung& b) { return a.cpu < b.cpu; });
    const Messung& median = schnell[schnell.size() / 2];
    const double paare = double(kRows) * kDraws;
    const double pairsFast = paare / median.s;
    const double pairsPlain = double(kSample) * kDraws / plain;
    state.counters["kernel"] = static_cast<double>(bester);   // 0 plain, 1 AVX2, 2 AVX-512
    state.counters["load"] = last[0];
    state.counters["seconds_1M_rows"] = median.s;
    state.counters["pairs_per_s"] = pairsFast;
    state.counters["pairs_per_cpu_s"] = paare / median.cpu;
    state.counters["pairs_per_cpu_s_best"] = paare / schnell.front().cpu;
    state.counters["goal_pairs_per_cpu_s"] = 1e11;
    state.counters["plain_kernel_pairs_per_cpu_s"] = paare / einfach.cpu;
    state.counters["kernel_speedup_per_cpu_s"] = einfach.cpu / median.cpu;
    state.counters["plain_pairs_per_s"] = pairsPlain;
    state.counters["speedup"] = pairsFast / pairsPlain;
}

void BM_KleineListe(benchmark::State& state)
{
    constexpr int kKlein = 100'000;
    constexpr int kLaeufe = 15;
    QTemporaryDir dir;
    std::mt19937 gen(2025);
    const std::vector<TippSatz> rows = benchhilfe::zufallsTipps(kKlein, gen);
    const std::vector<ZiehungsSatz> draws = makeDraws(kDraws, gen);
    const QString liste = writeList(dir.path() + QStringLiteral("/klein.KENO"), rows);
    double zwei = 1e9, eins = 1e9, cpuZwei = 0, cpuEins = 0, median = 0;
    bool same = true;
    for (auto _ : state) {
        std::vector<double> verhaeltnisse;
        GewinnModell erstes;
        for (int i = 0; i < kLaeufe; ++i) {
            Messung a, b;
            if (i % 2 == 0) {
                a = messe(liste, draws, 2);
                b = messe(liste, draws, 1);
            } else {
                b = messe(liste, draws, 1);
                a = messe(liste, draws, 2);
            }
            if (i == 0)
                erstes = b.m;
            if (a.s < zwei)
                cpuZwei = a.cpu;
            if (b.s < eins)
                cpuEins = b.cpu;
            zwei = std::min(zwei, a.s);
            eins = std::min(eins, b.s);
            verhaeltnisse.push_back(b.s / a.s);
            same = same && a.ok && b.ok && gleicheModelle(a.m, erstes) && gleicheModelle(b.m, erstes)
                   && a.m.gelesen == kKlein;
        }
        std::sort(verhaeltnisse.begin(), verhaeltnisse.end());
        median = verhaeltnisse[verhaeltnisse.size() / 2];
    }
    if (!same)
        state.SkipWithError("two threads and one thread give different models");
    state.counters["s_2_threads"] = zwei;
    state.counters["s_1_thread"] = eins;
    state.counters["cpu_s_2_threads"] = cpuZwei;
    state.counters["cpu_s_1_thread"] = cpuEins;
    state.counters["cpus_busy_2_threads"] = cpuZwei / zwei;
    state.counters["speedup_2_threads"] = eins / zwei;
    state.counters["speedup_2_threads_median"] = median;
    state.counters["goal_speedup"] = 1.6;
}

} // namespace

BENCHMARK(BM_Gewinnermittlung)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KleineListe)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
