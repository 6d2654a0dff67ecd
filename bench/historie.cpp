// The history window's rebuild on 100,000 draws: the repeats of every draw from one pass
// through a reused block of records with a table of number masks, beside the way of a table
// of 71 counters per draw filled record by record and a second pass that reads every record
// again. Both must give the same repeats; counters: milliseconds of both, the speed-up and
// its goal, and the time of the window's rebuild, which also keeps every record to show.
//
// The count of the number statistics after the draws changed (a download, an entered draw)
// on 30,000 draws, on the window's thread: beside the way that reads every number field
// through Val and writes the sorted text as at the start. Both must give the same counts;
// counters: milliseconds of both, the speed-up and the window's goal of 50 ms.
#include "benchhilfe.h"
#include "core/globals.h"
#include "core/modZiehungen.h"
#include "core/recordtext.h"
#include "history/modHistorie.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"
#include "platform/zahltext.h"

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

// The plain way: every number field through Val, the sorted text built as at the start.
struct Zaehlung {
    std::array<int32_t, 71> haeufigkeit{};
    std::vector<std::array<uint8_t, 71>> matrix;
    int32_t anzahl = 0;
    QString letzteDatum;
    QByteArray sortiert;
    bool operator==(const Zaehlung& o) const
    {
        return haeufigkeit == o.haeufigkeit && matrix == o.matrix && anzahl == o.anzahl && letzteDatum == o.letzteDatum;
    }
};

Zaehlung zaehleMitVal(const QString& datei)
{
    Zaehlung z;
    z.matrix.assign(1, std::array<uint8_t, 71>{});
    QFile f(datei);
    f.open(QIODevice::ReadOnly);
    const QByteArray text = f.readAll();
    const std::vector<QByteArrayView> lines = recordtext::splitLines(text);
    z.sortiert.append(lines[0]);
    z.sortiert.append("\r\n");
    for (size_t li = 1; li < lines.size(); ++li) {
        if (recordtext::isBlank(lines[li]))
            continue;
        const std::vector<QByteArrayView> fields = recordtext::splitFields(lines[li]);
        std::array<uint8_t, 71> row{};
        for (size_t k = 3; k < fields.size(); ++k) {
            const auto n = static_cast<size_t>(platform::Val(QString::fromLatin1(fields[k])));
            ++z.haeufigkeit[n];
            row[n] = 1;
        }
        ++z.anzahl;
        z.matrix.push_back(row);
        z.letzteDatum = platform::fromCp1252(fields[0]) + QLatin1Char('.') + platform::fromCp1252(fields[1]) + QLatin1Char('.')
                        + platform::fromCp1252(fields[2]);
        for (int k = 0; k < 3; ++k) {
            z.sortiert.append(fields[static_cast<size_t>(k)]);
            z.sortiert.append('\t');
        }
        for (int n = 1; n <= 70; ++n)
            if (row[static_cast<size_t>(n)]) {
                z.sortiert.append(QByteArray::number(n));
                z.sortiert.append('\t');
            }
        z.sortiert.append("\r\n");
    }
    return z;
}

void BM_StatistikNachAenderung(benchmark::State& state)
{
    QTemporaryDir dir;
    platform::setProgramFolder(dir.path());
    std::mt19937 gen(11);
    std::vector<ZiehungsSatz> draws = benchhilfe::zufallsZiehungen(30000, gen);
    for (ZiehungsSatz& z : draws)
        z.setDatum(QStringLiteral("27.12.2025"));
    platform::replaceFileContents(KenoTxtPfad(), ZiehungenAlsText(draws));

    double unser = 1e9, ref = 1e9;
    Zaehlung r;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        Statistik_Neu_Laden();
        unser = std::min(unser, ms(std::chrono::steady_clock::now() - t0));
        t0 = std::chrono::steady_clock::now();
        r = zaehleMitVal(KenoTxtPfad());
        benchmark::DoNotOptimize(r.sortiert.data());
        ref = std::min(ref, ms(std::chrono::steady_clock::now() - t0));
    }
    Zaehlung u;
    u.haeufigkeit = Haeufigkeit;
    u.matrix = ZiehungsMatrix;
    u.anzahl = AnzahlZiehungen;
    u.letzteDatum = LetzteZiehungDatum;
    if (!(u == r) || u.anzahl != 30000)
        state.SkipWithError("counts differ from the reference");
    state.counters["ms"] = unser;
    state.counters["reference_ms"] = ref;
    state.counters["speedup"] = ref / std::max(unser, 1e-9);
    state.counters["goal_ms"] = 50;
}

} // namespace

BENCHMARK(BM_Wiederholungen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StatistikNachAenderung)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
