// Past-draw check: 100,000 candidate tips of types 6 to 10 against a history of 10,000 draws,
// beside a reference that reads KENO.dat record by record for every candidate (a sample of
// the candidates, since it takes milliseconds per tip). Counters: microseconds per tip for
// both and the speed-up.
#include "benchhilfe.h"
#include "core/modCheck.h"
#include "core/records.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

namespace {

constexpr int kDraws = 10000;
constexpr int kCandidates = 100000;
constexpr int kNaiveSample = 40;

// Slot v of flags is 1 when number v is on the tip. Numbers run from 1 to 70, so slot 0 stays
// unused and 71 slots let a drawn number index directly.
struct Candidate {
    std::array<int16_t, 71> flags{};
    int typ = 0;
};

std::vector<Candidate> makeCandidates(int count, std::mt19937& gen)
{
    std::vector<Candidate> out(static_cast<size_t>(count));
    std::array<int, 70> all;
    for (int i = 0; i < 70; ++i)
        all[static_cast<size_t>(i)] = i + 1;
    for (int c = 0; c < count; ++c) {
        std::shuffle(all.begin(), all.end(), gen);
        Candidate& k = out[static_cast<size_t>(c)];
        // The types cycle, so c = 0 gives 6, c = 4 gives 10 and c = 5 gives 6 again. The first typ
        // entries of the shuffled permutation are distinct, so exactly typ flags get set.
        k.typ = 6 + c % 5;
        for (int i = 0; i < k.typ; ++i)
            k.flags[static_cast<size_t>(all[static_cast<size_t>(i)])] = 1;
    }
    return out;
}

// The check as a walk over the file: open, read record n, n-1, ... one at a time.
QString naiveCheck(const QString& datFile, const std::array<int16_t, 71>& flags, int typ, int pruefzahl)
{
    if (typ <= 5 || pruefzahl == 0)
        return QString();
    QFile f(datFile);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return QString();
    // The integer division ignores an incomplete record at the end of the file.
    const qint64 n = f.size() / ZiehungsSatz::Size;
    int distance = 0;
    char buf[ZiehungsSatz::Size];
    for (qint64 i = n; i >= 1; --i) {
        ++distance;
        f.seek((i - 1) * ZiehungsSatz::Size);
        if (f.read(buf, ZiehungsSatz::Size) != ZiehungsSatz::Size)
            break;
        int hits = 0;
        // Bytes 10 to 29 hold the twenty drawn numbers. A value above 70 would index past flags,
        // so it counts as no hit.
        for (int j = 10; j < 30; ++j) {
            const auto v = static_cast<uint8_t>(buf[j]);
            hits += v <= 70 ? flags[v] : 0;
        }
        if (hits >= pruefzahl)
            return QString::number(hits) + QLatin1Char(';') + QString::number(distance);
    }
    return QString();
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_PastDrawCheck(benchmark::State& state)
{
    QTemporaryDir dir;
    platform::setProgramFolder(dir.path());
    // The fixed seed feeds first the draws, then the candidates. Swapping those two calls would
    // change both data sets.
    std::mt19937 gen(42);
    const std::vector<ZiehungsSatz> draws = benchhilfe::zufallsZiehungen(kDraws, gen);
    const QString datFile = dir.path() + QStringLiteral("/KENO.dat");
    platform::replaceFileContents(datFile, serialize(draws));
    const std::vector<Candidate> candidates = makeCandidates(kCandidates, gen);

    double fast = 0, naive = 0;
    int found = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (const Candidate& c : candidates) {
            // Check_LetzterTreffer takes no flags argument, so the tip has to be in the global
            // TippFlags before each call. This copy is part of the measured time.
            TippFlags = c.flags;
            const QString r = Check_LetzterTreffer(c.typ, c.typ, 0);
            found += !r.isEmpty();
            benchmark::DoNotOptimize(r);
        }
        fast = seconds(std::chrono::steady_clock::now() - t0) / kCandidates;

        t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kNaiveSample; ++i) {
            const Candidate& c = candidates[static_cast<size_t>(i)];
            const QString r = naiveCheck(datFile, c.flags, c.typ, c.typ);
            benchmark::DoNotOptimize(r);
        }
        naive = seconds(std::chrono::steady_clock::now() - t0) / kNaiveSample;
    }
    // The comparison runs after the timing. Equal strings mean that both the hit count and the
    // distance agree, and passing typ as the threshold asks for draws containing the whole tip.
    for (int i = 0; i < kNaiveSample; ++i) {
        const Candidate& c = candidates[static_cast<size_t>(i)];
        TippFlags = c.flags;
        if (Check_LetzterTreffer(c.typ, c.typ, 0) != naiveCheck(datFile, c.flags, c.typ, c.typ))
            state.SkipWithError("results differ from the reference");
    }
    state.counters["us_per_tip"] = fast * 1e6;
    state.counters["reference_us_per_tip"] = naive * 1e6;
    state.counters["speedup"] = naive / fast;
    // found adds up over all iterations, unlike the two times, hence the division.
    state.counters["tips_with_past_hit"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

} // namespace

// One iteration is enough, since a single pass already averages over all candidates.
BENCHMARK(BM_PastDrawCheck)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
