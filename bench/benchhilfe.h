#pragma once
// What several benchmarks share: random draws as test data, and main() for a benchmark
// whose code needs a Qt application object.
#include "core/records.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <random>
#include <vector>

namespace benchhilfe {

using Uhr = std::chrono::steady_clock;

// Milliseconds since t.
inline double msSeit(Uhr::time_point t) { return std::chrono::duration<double, std::milli>(Uhr::now() - t).count(); }

// The benchmark program's own temporary folder, removed when it ends, and a file in it.
inline QTemporaryDir& ordner()
{
    static QTemporaryDir d;
    return d;
}
inline QString pfad(const char* name) { return ordner().path() + QLatin1Char('/') + QLatin1String(name); }

// Rows of the KENO types 2 to 10 in turn as the generators write them, slip numbers already
// given (five rows a slip), stake 1 euro: the records of a tip list of that many rows.
inline QByteArray listenBytes(qint64 zeilen)
{
    QByteArray d(zeilen * TippSatz::Size, '\0');
    TippSatz t;
    t.einsatz = 100;
    for (qint64 i = 0; i < zeilen; ++i) {
        t.z.fill(0);
        const int typ = 2 + static_cast<int>(i % 9);
        for (int k = 0; k < typ; ++k)
            t.z[static_cast<size_t>(k)] = static_cast<uint8_t>((i * 7 + k * 13) % 70 + 1);
        t.setScheinNr(QString::number(i / 5 % 99999 + 1).rightJustified(5, QLatin1Char('0')));
        t.toBytes(d.data() + i * TippSatz::Size);
    }
    return d;
}

// n draws of 20 different numbers 1..70 in drawing order, all dated 01.01.2000.
inline std::vector<ZiehungsSatz> zufallsZiehungen(int n, std::mt19937& gen)
{
    std::vector<ZiehungsSatz> draws(static_cast<size_t>(n));
    std::array<uint8_t, 70> all;
    for (int i = 0; i < 70; ++i)
        all[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
    for (ZiehungsSatz& z : draws) {
        std::shuffle(all.begin(), all.end(), gen);
        z.setDatum(QStringLiteral("01.01.2000"));
        std::copy_n(all.begin(), 20, z.z.begin());
    }
    return draws;
}

// n tip rows of the KENO types 2 to 10 in turn (row r has 2 + r % 9 different numbers).
inline std::vector<TippSatz> zufallsTipps(int n, std::mt19937& gen)
{
    std::vector<TippSatz> rows(static_cast<size_t>(n));
    std::array<uint8_t, 70> all;
    for (int i = 0; i < 70; ++i)
        all[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
    for (int r = 0; r < n; ++r) {
        std::shuffle(all.begin(), all.end(), gen);
        std::copy_n(all.begin(), 2 + r % 9, rows[static_cast<size_t>(r)].z.begin());
    }
    return rows;
}

} // namespace benchhilfe

// BENCHMARK_MAIN() with a QCoreApplication alive while the benchmarks run.
#define QUOTARA_BENCHMARK_MAIN_QCORE()                                                                                 \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        QCoreApplication app(argc, argv);                                                                              \
        benchmark::Initialize(&argc, argv);                                                                            \
        benchmark::RunSpecifiedBenchmarks();                                                                           \
        benchmark::Shutdown();                                                                                         \
        return 0;                                                                                                      \
    }
