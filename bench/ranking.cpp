// Combination ranking: rank and unrank 1,000,000 random tips of types 2 to 10 out of 70,
// beside a reference that works as the table routines were first written: ranks held in
// doubles, the tip passed as text, and every unranking scan starting again at 1.
// Counters: nanoseconds per tip for both and the speed-up. A second benchmark walks ranks in
// order with the successor.
#include "core/modRanking.h"

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <span>
#include <chrono>
#include <random>

namespace {

constexpr int kTips = 1000000;

// The reference: a (k+2) x (n+2) table of doubles, text in and out.
class Reference {
public:
    // Cell (p, x) counts the ascending ways to fill positions p to k with a first value below x.
    // For 2 of 4, row 2 has 1 at x = 3 and 2 at x = 4, and row 1 has 3 at x = 2 and 5 at x = 3.
    // Row k + 1 stays zero, so the last position needs no special case.
    Reference(int k, int n) : k_(k), n_(n), t_(static_cast<size_t>((k + 2) * (n + 2)), 0.0)
    {
        double prev = 0;
        // Rows are filled from the last position upwards because each cell needs the row below it.
        for (int p = k; p >= 1; --p) {
            // The previous row's final sum leaves out its very last tail, so adding 1 gives the
            // number of all tails after position p.
            const double a = prev + 1;
            double s = 0;
            for (int x = p + 1; x <= n - k + p; ++x) {
                s = s + a - at(p + 1, x);
                at(p, x) = s;
            }
            prev = s;
        }
    }
    // Expects k ascending numbers separated by single spaces and returns a rank starting at 1.
    // Each later position adds the tails that begin between the preceding value + 1 and its own
    // value - 1. For "2 4" out of 4 that is 1 + 3 + (2 - 1) = 5.
    double rank(const QString& text) const
    {
        const QStringList pieces = text.split(QLatin1Char(' '));
        std::vector<int> c;
        for (const QString& p : pieces)
            c.push_back(p.toInt());
        double id = 1 + at(1, c[0]);
        for (int j = 2; j <= k_; ++j)
            id += at(j, c[static_cast<size_t>(j - 1)]) - at(j, c[static_cast<size_t>(j - 2)] + 1);
        return id;
    }
    // Reverses rank by finding, position by position, the value whose block of tails contains the
    // offset. Rank 5 of 2 of 4 gives d = 4: row 1 first exceeds it at x = 3, so the value is 2 and
    // d becomes 4 - 3 + 1 = 2, which row 2 matches at x = 4, giving "2 4".
    QString unrank(double id) const
    {
        std::vector<int> values(static_cast<size_t>(k_ + 1), 0);
        double d = id - 1;
        bool done = false;
        for (int i = 1; i <= k_ && !done; ++i) {
            for (int x = 1; x <= n_; ++x) {
                if (at(i, x) > d) {
                    values[static_cast<size_t>(i)] = x - 1;
                    // Adding the next row's cell at x shifts the offset to that row's own origin,
                    // so the next scan can start at 1 although smaller values are no longer
                    // possible.
                    d = d - at(i, x - 1) + at(i + 1, x);
                    break;
                }
                // An exact match means the first tail starting with x, so the remaining positions
                // are simply x, x + 1 and so on. Comparing doubles for equality works here because
                // even the 10 of 70 counts, about 397 billion, are whole numbers a double holds
                // exactly.
                if (at(i, x) == d) {
                    for (int j = i; j <= k_; ++j)
                        values[static_cast<size_t>(j)] = x + (j - i);
                    done = true;
                    break;
                }
            }
        }
        QString out;
        for (int i = 1; i <= k_; ++i) {
            if (i > 1)
                out += QLatin1Char(' ');
            out += QString::number(values[static_cast<size_t>(i)]);
        }
        return out;
    }

private:
    int k_, n_;
    std::vector<double> t_;
    // The cells lie row by row, n + 2 to a row.
    double& at(int p, int x) { return t_[static_cast<size_t>(p * (n_ + 2) + x)]; }
    double at(int p, int x) const { return t_[static_cast<size_t>(p * (n_ + 2) + x)]; }
};

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_RankUnrank(benchmark::State& state)
{
    std::mt19937_64 gen(7);
    struct Tip {
        uint8_t k = 0;
        std::array<uint8_t, 10> c{};
        std::span<const uint8_t> values() const { return std::span<const uint8_t>(c.data(), k); }
    };
    std::vector<Tip> tips(kTips);
    std::vector<QString> texts(kTips);
    std::array<uint8_t, 70> all;
    for (int i = 0; i < 70; ++i)
        all[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
    for (int t = 0; t < kTips; ++t) {
        // Types cycle from 2 to 10: t = 0 gives 2, t = 8 gives 10 and t = 9 gives 2 again.
        const int k = 2 + t % 9;
        std::shuffle(all.begin(), all.end(), gen);
        Tip& tip = tips[static_cast<size_t>(t)];
        tip.k = static_cast<uint8_t>(k);
        std::copy_n(all.begin(), k, tip.c.begin());
        // The reference rank needs ascending values. The text is built from the sorted tip too, so
        // it can later be compared directly with the unranked text.
        std::sort(tip.c.begin(), tip.c.begin() + k);
        QStringList parts;
        for (uint8_t v : tip.values())
            parts << QString::number(v);
        texts[static_cast<size_t>(t)] = parts.join(QLatin1Char(' '));
    }
    std::vector<KombinationsRang> tables;
    std::vector<Reference> references;
    // Type k lands at index k - 2 in both vectors, and the lookups in the timed loops rely on this
    // order.
    for (int k = 2; k <= 10; ++k) {
        tables.emplace_back(k, 70);
        references.emplace_back(k, 70);
    }

    double fast = 0, naive = 0;
    bool agree = true;
    for (auto _ : state) {
        uint8_t back[10];
        auto t0 = std::chrono::steady_clock::now();
        for (int t = 0; t < kTips; ++t) {
            const Tip& tip = tips[static_cast<size_t>(t)];
            const KombinationsRang& table = tables[tip.k - 2];
            const int64_t id = table.rang(tip.values());
            table.tipp(id, std::span<uint8_t>(back, tip.k));
            benchmark::DoNotOptimize(back);
        }
        fast = seconds(std::chrono::steady_clock::now() - t0) / kTips;

        t0 = std::chrono::steady_clock::now();
        for (int t = 0; t < kTips; ++t) {
            const Tip& tip = tips[static_cast<size_t>(t)];
            const Reference& ref = references[tip.k - 2];
            const double id = ref.rank(texts[static_cast<size_t>(t)]);
            const QString text = ref.unrank(id);
            // Only every thousandth tip is compared, which keeps the check small beside the
            // measured work. Since 1000 % 9 is 1, successive samples move on by one type and so
            // cover all nine.
            if (t % 1000 == 0) {
                agree = agree && text == texts[static_cast<size_t>(t)]
                        && static_cast<double>(tables[tip.k - 2].rang(tip.values())) == id;
            }
            benchmark::DoNotOptimize(text);
        }
        naive = seconds(std::chrono::steady_clock::now() - t0) / kTips;
    }
    if (!agree)
        state.SkipWithError("results differ from the reference");
    state.counters["ns_per_tip"] = fast * 1e9;
    state.counters["reference_ns_per_tip"] = naive * 1e9;
    state.counters["speedup"] = naive / fast;
}

// A walk over 1,000,000 consecutive ranks (6 of 70): the successor beside unranking each rank.
void BM_SequentialWalk(benchmark::State& state)
{
    const KombinationsRang table(6, 70);
    // Starting a third of the way in, at rank 43,705,328 of 131,115,985, leaves ample room for the
    // walk before the last tip.
    const int64_t start = table.anzahl() / 3;
    double step = 0, unrank = 0;
    bool agree = true;
    for (auto _ : state) {
        uint8_t c[6], u[6];
        // The walk needs a valid first tip, because naechste advances c in place and every step
        // builds on the one before. This unranking happens before the clock starts.
        table.tipp(start, c);
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 1; i < kTips; ++i) {
            table.naechste(c);
            benchmark::DoNotOptimize(c);
        }
        step = seconds(std::chrono::steady_clock::now() - t0) / kTips;
        t0 = std::chrono::steady_clock::now();
        for (int i = 1; i < kTips; ++i) {
            table.tipp(start + i, u);
            benchmark::DoNotOptimize(u);
        }
        unrank = seconds(std::chrono::steady_clock::now() - t0) / kTips;
        // Both loops end at rank start + 999,999, so the final tips must match. The intermediate
        // tips are not compared.
        agree = std::equal(c, c + 6, u);
    }
    if (!agree)
        state.SkipWithError("the walk and the unranking disagree");
    state.counters["ns_per_step"] = step * 1e9;
    state.counters["unrank_ns_per_step"] = unrank * 1e9;
    state.counters["speedup"] = unrank / step;
}

} // namespace

BENCHMARK(BM_SequentialWalk)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankUnrank)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
