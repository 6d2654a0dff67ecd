// System evaluation: 100,000 and 1,000,000 tip rows against ten chosen numbers, read in
// blocks, beside a reader that takes the list record by record (one seek and read of 17
// bytes per row) on the same file. Both must give the same counts. Counters: seconds of both
// and the speed-up. Also the conversion of a text system of 100,000 lines.
#include "statistics/modSystemauswertung.h"
#include "statistics/modTextsystem.h"

#include "benchhilfe.h"
#include "core/records.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

using namespace statistik;

namespace {

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The plain way: one record read per row.
SystemTreffer satzweise(const QString& datei, const GezogenFlags& gezogen)
{
    // Filled field by field like the result of System_auswerten, since the benchmark compares the
    // two with ==; a field left out here would show up as a difference.
    SystemTreffer t;
    RecordFile<TippSatz> f(datei);
    f.openRead();
    const qint64 n = f.count();
    TippSatz satz;
    // Records are numbered from 1, so r is both the position to read and the number of rows taken
    // so far.
    for (qint64 r = 1; r <= n; ++r) {
        f.read(r, satz);
        const ReihenWertung w = ReiheWerten(satz.z.data(), gezogen);
        t.reihen = r;
        // A row of type 0 or 1 counts in reihen but enters neither tally. A row of type 5 with 3
        // hits raises tippsJeTyp[5] and treffer[5][3] by one.
        if (w.typ >= 2) {
            ++t.tippsJeTyp[static_cast<size_t>(w.typ)];
            ++t.treffer[static_cast<size_t>(w.typ)][static_cast<size_t>(w.treffer)];
        }
    }
    return t;
}

void BM_Systemauswertung(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    std::mt19937 gen(11);
    const QString datei = dir.path() + QStringLiteral("/sys.KENO");
    {
        // The inner block destroys f before the readers start, which flushes and closes it;
        // otherwise the tail of the list could still sit in the write buffer.
        QFile f(datei);
        f.open(QIODevice::WriteOnly);
        f.write(serialize(benchhilfe::zufallsTipps(rows, gen)));
    }
    const GezogenFlags gezogen = GezogenAus(QStringLiteral("03 11 19 27 35 43 51 59 64 70"));
    double fast = 0, plain = 0;
    bool same = true;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        const SystemTreffer t =
            *System_auswerten(datei, rows, gezogen, [](qint64, qint64, const QString&) { return true; });
        fast = seconds(std::chrono::steady_clock::now() - t0);
        t0 = std::chrono::steady_clock::now();
        const SystemTreffer ref = satzweise(datei, gezogen);
        plain = seconds(std::chrono::steady_clock::now() - t0);
        // Comparing reihen with rows as well catches the case in which both readers agree on a
        // list that is too short. One mismatch keeps same false for good.
        same = same && t == ref && t.reihen == rows;
    }
    if (!same)
        state.SkipWithError("the counts differ from the record-by-record reader");
    state.counters["seconds_blocks"] = fast;
    state.counters["seconds_per_record"] = plain;
    state.counters["speedup"] = plain / fast;
}

void BM_Textkonvertierung(benchmark::State& state)
{
    QTemporaryDir dir;
    std::mt19937 gen(5);
    const QString text = dir.path() + QStringLiteral("/sys.TXT");
    {
        // The zeros of unused places are skipped and each number is padded to two digits, so a row
        // of 3, 11 and 27 becomes "03,11,27" plus CR LF. The comma goes in front of every number
        // but the first.
        QByteArray b;
        for (const TippSatz& t : benchhilfe::zufallsTipps(100000, gen)) {
            QByteArray zeile;
            for (uint8_t z : t.z)
                if (z)
                    zeile += (zeile.isEmpty() ? "" : ",") + QByteArray::number(z).rightJustified(2, '0');
            b += zeile + "\r\n";
        }
        QFile f(text);
        f.open(QIODevice::WriteOnly);
        f.write(b);
    }
    // Starts at 0, so the check after the loop also fails if no conversion ran.
    qint64 saetze = 0;
    double secs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // The output lies beside the input in the temporary folder and goes away with it.
        saetze = *Textdatei_konvertieren(text, text + QStringLiteral(".tmp"));
        secs = seconds(std::chrono::steady_clock::now() - t0);
    }
    if (saetze != 100000)
        state.SkipWithError("not every line became a record");
    state.counters["seconds_100k_lines"] = secs;
}

} // namespace

// Each Arg reaches the function as state.range(0), which sets the number of rows in the list.
BENCHMARK(BM_Systemauswertung)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Textkonvertierung)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
