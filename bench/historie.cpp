// The history window's rebuild on 100,000 draws: the repeats of every draw from one pass
// through a reused block of records with a table of number masks, beside the way of a table
// of 71 counters per draw filled record by record and a second pass that reads every record
// again. Both must give the same repeats; counters: milliseconds of both, the speed-up and
// its goal, and the time of the window's rebuild, which also keeps every record to show.
#include "benchhilfe.h"
#include "history/modHistorie.h"
#include "platform/atomicfile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

namespace {

constexpr int kDraws = 100000;

// Table n x 71 of 16-bit flags, filled one record read at a time; then the repeats from a
// second walk that reads each record again.
std::vector<uint8_t> referenz(const QString& datei, std::array<int32_t, 21>& klassen)
{
    QFile f(datei);
    f.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    const qint64 n = f.size() / ZiehungsSatz::Size;
    std::vector<int16_t> matrix(static_cast<size_t>((n + 1) * 71), 0);
    char buf[ZiehungsSatz::Size];
    for (qint64 i = 1; i <= n; ++i) {
        f.seek((i - 1) * ZiehungsSatz::Size);
        f.read(buf, ZiehungsSatz::Size);
        for (int j = 10; j < 30; ++j)
            matrix[static_cast<size_t>(i * 71 + static_cast<uint8_t>(buf[j]))] = 1;
    }
    std::vector<uint8_t> out(static_cast<size_t>(n), 0);
    klassen.fill(0);
    for (qint64 i = n; i >= 2; --i) {
        f.seek((i - 1) * ZiehungsSatz::Size);
        f.read(buf, ZiehungsSatz::Size);
        int r = 0;
        for (int j = 10; j < 30; ++j)
            r += matrix[static_cast<size_t>((i - 1) * 71 + static_cast<uint8_t>(buf[j]))];
        out[static_cast<size_t>(i - 1)] = static_cast<uint8_t>(r);
        ++klassen[static_cast<size_t>(r)];
    }
    return out;
}

double ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_Wiederholungen(benchmark::State& state)
{
    QTemporaryDir dir;
    std::mt19937 gen(7);
    const std::vector<ZiehungsSatz> draws = benchhilfe::zufallsZiehungen(kDraws, gen);
    const QString datei = dir.path() + QStringLiteral("/KENO.dat");
    platform::replaceFileContents(datei, serialize(draws));

    double unser = 1e9, fenster = 1e9, ref = 1e9;
    historie::Wiederholungen w, mitZeilen;
    std::vector<ZiehungsSatz> zeilen;
    std::vector<uint8_t> r;
    std::array<int32_t, 21> klassen{};
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        w = historie::Load_Statistik(datei);
        unser = std::min(unser, ms(std::chrono::steady_clock::now() - t0));
        t0 = std::chrono::steady_clock::now();
        mitZeilen = historie::Load_Statistik(datei, &zeilen);
        fenster = std::min(fenster, ms(std::chrono::steady_clock::now() - t0));
        t0 = std::chrono::steady_clock::now();
        r = referenz(datei, klassen);
        ref = std::min(ref, ms(std::chrono::steady_clock::now() - t0));
    }
    if (w.anzahl != r || w.klassen != klassen || mitZeilen.anzahl != r || zeilen != draws)
        state.SkipWithError("repeats differ from the reference");
    state.counters["ms"] = unser;
    state.counters["window_rebuild_ms"] = fenster;
    state.counters["reference_ms"] = ref;
    state.counters["speedup"] = ref / std::max(unser, 1e-9);
    state.counters["goal_speedup"] = 140;
}

} // namespace

BENCHMARK(BM_Wiederholungen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
