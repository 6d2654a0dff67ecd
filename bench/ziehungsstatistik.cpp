// Draw statistics on a history of 10,000 draws (300 KB): counting a range, the whole
// ranking and the 20-position absent scan, each read once in blocks, beside the plain ways:
// a read call per record; the ordering pass that visits every score value from the largest
// to the smallest; the file read again record by record for every position. Both must give
// the same result. Counters: seconds of both and the speed-up.
#include "statistics/modZiehungsstatistik.h"

#include "benchhilfe.h"
#include "core/records.h"
#include "platform/appdirs.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

namespace {

using namespace statistik;

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct Historie {
    QTemporaryDir dir;
    QString datei;
    explicit Historie(int n)
    {
        std::mt19937 gen(29);
        datei = dir.path() + QStringLiteral("/KENO.dat");
        QFile f(datei);
        f.open(QIODevice::WriteOnly);
        f.write(serialize(benchhilfe::zufallsZiehungen(n, gen)));
    }
};

// A read call per record.
std::array<int32_t, 71> zaehleSatzweise(const QString& datei, int von, int bis)
{
    std::array<int32_t, 71> h{};
    RecordFile<ZiehungsSatz> f(datei);
    f.openRead();
    ZiehungsSatz s;
    for (int r = von; r <= bis; ++r) {
        f.read(r, s);
        for (uint8_t z : s.z)
            if (z >= 1 && z <= 70)
                ++h[z];
    }
    return h;
}

template <class Schnell, class Schlicht, class Gleich>
void vergleiche(benchmark::State& state, Schnell schnell, Schlicht schlicht, Gleich gleich)
{
    double fast = 0, plain = 0;
    bool same = true;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        const auto a = schnell();
        fast = seconds(std::chrono::steady_clock::now() - t0);
        t0 = std::chrono::steady_clock::now();
        const auto b = schlicht();
        plain = seconds(std::chrono::steady_clock::now() - t0);
        same = same && gleich(a, b);
    }
    if (!same)
        state.SkipWithError("the results differ from the plain way");
    state.counters["seconds_ours"] = fast;
    state.counters["seconds_plain"] = plain;
    state.counters["speedup"] = plain / fast;
}

void BM_Bereich_zaehlen(benchmark::State& state)
{
    Historie h(static_cast<int>(state.range(0)));
    const int n = static_cast<int>(state.range(0));
    vergleiche(
        state, [&] { return Auswertung_berechnen(Ziehungen_lesen(h.datei), 2, n - 1).haeufigkeit; },
        [&] { return zaehleSatzweise(h.datei, 2, n - 1); }, [](const auto& a, const auto& b) { return a == b; });
}

// The ordering pass: every whole value from the largest score down to the smallest, and at
// each the numbers of that score not yet ranked, in ascending order.
std::vector<RangEintrag> rangDurchWerte(const std::array<qint64, 71>& punkte)
{
    qint64 max = punkte[1], min = punkte[1];
    for (int z = 2; z <= 70; ++z) {
        max = std::max(max, punkte[z]);
        min = std::min(min, punkte[z]);
    }
    std::vector<RangEintrag> rang;
    std::array<bool, 71> vergeben{};
    for (qint64 v = max; v >= min; --v)
        for (int z = 1; z <= 70; ++z)
            if (!vergeben[z] && punkte[z] == v) {
                vergeben[z] = true;
                rang.push_back({z, v, v - min + 100});
            }
    return rang;
}

// The whole ranking (read, scores, order) once; then the order alone beside the ordering pass.
void BM_Rangfolge(benchmark::State& state)
{
    Historie h(static_cast<int>(state.range(0)));
    const Gewichte g{4, 4, 4, 4, 4};
    const auto t0 = std::chrono::steady_clock::now();
    const Rangfolge r = Rangfolge_berechnen(Ziehungen_lesen(h.datei), g);
    state.counters["seconds_whole_ranking"] = seconds(std::chrono::steady_clock::now() - t0);
    state.counters["score_values"] = static_cast<double>(r.max - r.min + 1);
    vergleiche(
        state, [&] { return Rang_ordnen(r.punkte); }, [&] { return rangDurchWerte(r.punkte); },
        [](const auto& a, const auto& b) { return a == b; });
}

// Every position reads the file again, record by record from the newest.
Ausbleiber ausbleiberSatzweise(const QString& datei)
{
    Ausbleiber a;
    RecordFile<ZiehungsSatz> f(datei);
    f.openRead();
    const qint64 n = f.count();
    ZiehungsSatz s;
    for (int p = 1; p <= 20; ++p) {
        std::array<bool, 71> offen;
        offen.fill(true);
        int uebrig = 70;
        for (qint64 r = n; r >= 1 && uebrig > 1; --r) {
            f.read(r, s);
            offen[s.z[static_cast<size_t>(p - 1)]] = false;
            uebrig = 0;
            for (int z = 1; z <= 70; ++z)
                uebrig += offen[z];
        }
        for (int z = 1; z <= 70; ++z)
            if (offen[z])
                a[p].push_back(z);
    }
    return a;
}

void BM_Ausbleiber(benchmark::State& state)
{
    Historie h(static_cast<int>(state.range(0)));
    vergleiche(
        state, [&] { return Ausbleiber_berechnen(Ziehungen_lesen(h.datei)); },
        [&] { return ausbleiberSatzweise(h.datei); }, [](const auto& a, const auto& b) { return a == b; });
}

} // namespace

BENCHMARK(BM_Bereich_zaehlen)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rangfolge)->Arg(10000)->Arg(32767)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ausbleiber)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
