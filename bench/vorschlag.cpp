// The proposal of the number selection for 10,000 draws (200,000 and 200,020 values, two
// files of about 3 MB), beside a plain reference: a std::mt19937 seeded anew for every value,
// a QLocale text per value, and the files read back with QLocale::toDouble line by line.
// The reference's reading of our files must give our class counts. Counters: milliseconds
// of both and the speed-up.
#include "platform/appdirs.h"
#include "selection/modVorhersage.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>

using namespace auswahl;

namespace {

constexpr int kZiehungen = 10000;

double sekunden(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::array<int32_t, 71> klassen(const std::vector<double>& werte)
{
    double lo = werte.empty() ? 0 : werte.front(), hi = lo;
    for (double v : werte) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    const double breite = (hi - lo) / 70;
    std::array<int32_t, 71> anzahl{};
    for (double v : werte)
        for (int j = 1; j <= 70; ++j)
            if (v <= j * breite + lo) {
                ++anzahl[j];
                break;
            }
    return anzahl;
}

std::vector<double> zuruecklesen(const QString& pfad)
{
    const QLocale deutsch(QLocale::German);
    std::vector<double> werte;
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return werte;
    while (!f.atEnd())
        werte.push_back(deutsch.toDouble(QString::fromLatin1(f.readLine()).trimmed()));
    return werte;
}

void referenzStichprobe(const QString& pfad, int64_t n, uint32_t& saat)
{
    const QLocale deutsch(QLocale::German);
    QFile f(pfad);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QTextStream out(&f);
    for (int64_t i = 0; i < n; ++i) {
        std::mt19937 gen(saat++ ^ static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
        std::uniform_real_distribution<float> einfach(0.0f, 1.0f);
        std::uniform_real_distribution<double> doppelt(0.0, 1.0);
        double x;
        for (;;) {
            x = 1 + 70.0 * einfach(gen);
            const double u = doppelt(gen);
            if (u < std::exp(-0.002 * (x - 36) * (x - 36) / 2) / std::sqrt(0.002 * 6.28318530717958))
                break;
        }
        out << deutsch.toString(x, 'g', 15) << "\r\n";
    }
}

void BM_Vorschlag(benchmark::State& state)
{
    QTemporaryDir dir;
    platform::setProgramFolder(dir.path());
    double schnell = 0, referenz = 0;
    uint32_t saat = 1;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        if (!Make_GaussVorhersage(kZiehungen).istOk())
            state.SkipWithError("work files not written");
        schnell = sekunden(std::chrono::steady_clock::now() - t0);

        t0 = std::chrono::steady_clock::now();
        const QString a = dir.path() + QStringLiteral("/ref_aktuell.txt");
        const QString v = dir.path() + QStringLiteral("/ref_vorhersage.txt");
        referenzStichprobe(a, int64_t(kZiehungen) * 20, saat);
        benchmark::DoNotOptimize(klassen(zuruecklesen(a)));
        referenzStichprobe(v, int64_t(kZiehungen) * 20 + 20, saat);
        benchmark::DoNotOptimize(klassen(zuruecklesen(v)));
        referenz = sekunden(std::chrono::steady_clock::now() - t0);
    }
    // Our counts are those of the values as they stand in our files.
    const auto gelesen = zuruecklesen(dir.path() + QStringLiteral("/vorhersage.txt"));
    if (gelesen.size() != size_t(kZiehungen) * 20 + 20)
        state.SkipWithError("wrong line count");
    const auto k = klassen(gelesen);
    for (int j = 1; j <= 70; ++j)
        if (k[j] != GaussVerteilung[1][j])
            state.SkipWithError("class counts differ from the reference");
    state.counters["ms"] = schnell * 1e3;
    state.counters["reference_ms"] = referenz * 1e3;
    state.counters["speedup"] = referenz / schnell;
}
BENCHMARK(BM_Vorschlag)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
