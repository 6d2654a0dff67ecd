// The per-type hit detail: every row of KENO type 6 of a list against 8,000 draws, written as
// the detail file on two threads, beside the plain way (the row's text split into numbers, one
// table lookup per number and draw, one record written at a time). Ours runs with the counting
// kernel the processor's best (chosen at run time) and again with the plain kernel; all three
// files must be byte-identical. Counters: seconds of each, pairs per second of ours, the
// speed-up of both kernels over the plain way and its goal (10).
#include "winnings/modGewinne.h"
#include "winnings/trefferkern.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

using namespace gewinne;

namespace {

constexpr int kRows = 100'000;
constexpr int kDraws = 8000;
constexpr int kTyp = 6;

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

int32_t begrenzt(int64_t v) { return static_cast<int32_t>(std::min<int64_t>(v, INT32_MAX)); }

// The plain way: text split per row, lookups per number and draw, records one by one.
void referenz(const std::vector<TippSatz>& rows, const std::vector<ZiehungsSatz>& draws, const QString& ziel)
{
    std::vector<std::array<bool, 71>> gezogen(draws.size());
    for (size_t d = 0; d < draws.size(); ++d) {
        gezogen[d].fill(false);
        for (uint8_t z : draws[d].z)
            gezogen[d][z] = true;
    }
    QFile f(ziel);
    f.open(QIODevice::WriteOnly);
    std::array<int64_t, 11> summen{};
    char bytes[GewinneTypSatz::Size];
    for (size_t r = 0; r < rows.size(); ++r) {
        const QString text = TippReihenText(rows[r]);
        std::vector<int> zahlen;
        for (const QString& teil : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            zahlen.push_back(teil.toInt());
        std::array<int64_t, 11> k{};
        for (size_t d = 0; d < draws.size(); ++d) {
            int treffer = 0;
            for (int z : zahlen)
                treffer += gezogen[d][static_cast<size_t>(z)];
            ++k[static_cast<size_t>(treffer)];
        }
        GewinneTypSatz s;
        s.tippnr = static_cast<int32_t>(r + 1);
        s.setTipprow(text);
        for (size_t h = 0; h <= 10; ++h) {
            s.t[h] = begrenzt(k[h]);
            summen[h] += k[h];
        }
        s.toBytes(bytes);
        f.write(bytes, GewinneTypSatz::Size);
    }
    GewinneTypSatz summe;
    summe.setTipprow(QStringLiteral("TREFFERSUMMEN"));
    for (size_t h = 0; h <= 10; ++h)
        summe.t[h] = begrenzt(summen[h]);
    summe.toBytes(bytes);
    f.write(bytes, GewinneTypSatz::Size);
}

QByteArray lesen(const QString& p)
{
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void BM_GewinneTyp(benchmark::State& state)
{
    QTemporaryDir dir;
    std::mt19937 gen(17);
    std::array<uint8_t, 70> all;
    for (int i = 0; i < 70; ++i)
        all[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
    std::vector<TippSatz> rows(kRows);
    for (TippSatz& t : rows) {
        std::shuffle(all.begin(), all.end(), gen);
        std::copy_n(all.begin(), kTyp, t.z.begin());
    }
    std::vector<ZiehungsSatz> draws(kDraws);
    std::vector<Zahlenmaske> masken(kDraws);
    for (size_t d = 0; d < draws.size(); ++d) {
        std::shuffle(all.begin(), all.end(), gen);
        std::copy_n(all.begin(), 20, draws[d].z.begin());
        for (uint8_t z : draws[d].z)
            masken[d].setze(z);
    }
    const QString liste = dir.path() + QStringLiteral("/liste.KENO");
    QFile f(liste);
    f.open(QIODevice::WriteOnly);
    f.write(serialize(rows));
    f.close();
    const QString unser = dir.path() + QStringLiteral("/unser.dat");
    const QString ref = dir.path() + QStringLiteral("/referenz.dat");
    const QString einfach = dir.path() + QStringLiteral("/einfach.dat");
    const trefferkern::Kern bester = trefferkern::bester();
    double tUnser = 0, tEinfach = 0, tRef = 0;
    for (auto _ : state) {
        trefferkern::waehlen(bester);
        auto t0 = std::chrono::steady_clock::now();
        const Ergebnis d = GewinneTyp_erstellen(liste, kTyp, masken, unser, {}, 2);
        tUnser = seconds(std::chrono::steady_clock::now() - t0);
        trefferkern::waehlen(trefferkern::Kern::Einfach);
        t0 = std::chrono::steady_clock::now();
        const Ergebnis e = GewinneTyp_erstellen(liste, kTyp, masken, einfach, {}, 2);
        tEinfach = seconds(std::chrono::steady_clock::now() - t0);
        trefferkern::waehlen(bester);
        if (d.istFehler() || e.istFehler())
            state.SkipWithError("detail build failed");
        t0 = std::chrono::steady_clock::now();
        referenz(rows, draws, ref);
        tRef = seconds(std::chrono::steady_clock::now() - t0);
    }
    const QByteArray soll = lesen(ref);
    if (lesen(unser) != soll || lesen(einfach) != soll)
        state.SkipWithError("detail files differ from the reference");
    state.counters["kernel"] = static_cast<double>(bester);   // 0 plain, 1 AVX2, 2 AVX-512
    state.counters["s"] = tUnser;
    state.counters["plain_kernel_s"] = tEinfach;
    state.counters["reference_s"] = tRef;
    state.counters["pairs_per_s"] = static_cast<double>(kRows) * kDraws / std::max(tUnser, 1e-9);
    state.counters["speedup"] = tRef / std::max(tUnser, 1e-9);
    state.counters["speedup_plain_kernel"] = tRef / std::max(tEinfach, 1e-9);
    state.counters["goal_speedup"] = 10;
}

} // namespace

BENCHMARK(BM_GewinneTyp)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
