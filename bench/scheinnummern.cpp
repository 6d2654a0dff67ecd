// Slip numbers of a tip list: the uniqueness check over a flag table against the pairwise
// comparison of every two slips, and the save in one pass through a work file against a
// record-by-record read, patch and write in place. Each pair runs on the same input in one
// run, checks that both agree, and reports both times and their ratio.
#include "core/records.h"
#include "slips/modScheinNr.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <numeric>
#include <random>

using namespace scheine;

namespace {

using scheinnr::Schein;
using Uhr = std::chrono::steady_clock;

double ms(Uhr::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The pairwise check of every two slips.
bool paarweiseEindeutig(const std::vector<Schein>& s)
{
    for (size_t i = 0; i + 1 < s.size(); ++i)
        for (size_t j = i + 1; j < s.size(); ++j)
            if (s[i].nr == s[j].nr)
                return false;
    return true;
}

QByteArray listeDaten(qint64 zeilen)
{
    std::mt19937 g(42);
    std::vector<TippSatz> rows(static_cast<size_t>(zeilen));
    for (TippSatz& t : rows) {
        for (int j = 0; j < 6; ++j)
            t.z[static_cast<size_t>(j)] = static_cast<uint8_t>(1 + g() % 70);
        t.setScheinNr(QStringLiteral("00000"));
        t.einsatz = 100;
    }
    return serialize(rows);
}

void schreibe(const QString& pfad, const QByteArray& daten)
{
    QFile f(pfad);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(daten);
}

// The largest list whose numbers can all differ: 99,999 slips of five rows. No pair is
// equal, so the reference compares all of the 5 * 10^9 pairs.
void BM_Eindeutigkeit_99999Scheine(benchmark::State& state)
{
    std::vector<Schein> s(scheinnr::HoechsteNr);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = {static_cast<int32_t>(i + 1), 100};
    std::shuffle(s.begin(), s.end(), std::mt19937(7));
    for (auto _ : state) {
        auto t0 = Uhr::now();
        const bool unser = scheinnr::Plus5_eindeutig(s);
        auto t1 = Uhr::now();
        const bool referenz = paarweiseEindeutig(s);
        auto t2 = Uhr::now();
        if (unser != referenz || !unser)
            state.SkipWithError("the checks disagree");
        state.counters["unser_ms"] = ms(t1 - t0);
        state.counters["paarweise_ms"] = ms(t2 - t1);
        state.counters["verhaeltnis"] = ms(t2 - t1) / std::max(ms(t1 - t0), 1e-6);
    }
}

// The check alone on the slips of a list of 1,000,000 rows (200,000 slips of five).
void BM_Eindeutigkeit_Million(benchmark::State& state)
{
    std::vector<Schein> s(200000);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = {static_cast<int32_t>(i % scheinnr::HoechsteNr + 1), 100};
    for (auto _ : state)
        benchmark::DoNotOptimize(scheinnr::Plus5_eindeutig(s));
}

// Load and save of a list of 1,000,000 rows; the save beside a record-by-record rewrite.
void BM_Speichern_Million(benchmark::State& state)
{
    constexpr qint64 kZeilen = 1000000;
    QTemporaryDir dir;
    const QString unserPfad = dir.filePath(QStringLiteral("unser.KENO"));
    const QString refPfad = dir.filePath(QStringLiteral("referenz.KENO"));
    const QByteArray daten = listeDaten(kZeilen);
    for (auto _ : state) {
        state.PauseTiming();
        schreibe(unserPfad, daten);
        schreibe(refPfad, daten);
        state.ResumeTiming();

        auto t0 = Uhr::now();
        scheinnr::ScheinListe liste;
        if (!scheinnr::ScheineLaden(unserPfad, 5, liste).istOk())
            state.SkipWithError("load failed");
        auto t1 = Uhr::now();
        // 200,000 slips cannot all carry different numbers: 99,999 slips of five are given
        // theirs, and the last of them takes every further row, as the save gives the rows
        // beyond the slips it holds to the last slip.
        liste.scheine.resize(scheinnr::HoechsteNr);
        for (size_t i = 0; i < liste.scheine.size(); ++i)
            liste.scheine[i] = {static_cast<int32_t>(i + 1), 200};
        auto t2 = Uhr::now();
        if (!scheinnr::ScheineSpeichern(unserPfad, 5, liste.scheine).istOk())
            state.SkipWithError("save failed");
        auto t3 = Uhr::now();
        // The reference: read, patch and write back every record in place.
        RecordFile<TippSatz> f(refPfad);
        f.openReadWrite(false);
        const qint64 m = f.count();
        const qint64 letzter = static_cast<qint64>(liste.scheine.size());
        for (qint64 r = 1; r <= m; ++r) {
            TippSatz t;
            f.read(r, t);
            const Schein& s = liste.scheine[static_cast<size_t>(std::min((r + 4) / 5, letzter) - 1)];
            t.setScheinNr(QString::number(s.nr));
            t.einsatz = static_cast<int16_t>(s.einsatz);
            f.write(r, t);
        }
        f.close();
        auto t4 = Uhr::now();
        state.PauseTiming();
        QFile a(unserPfad), b(refPfad);
        a.open(QIODevice::ReadOnly);
        b.open(QIODevice::ReadOnly);
        if (a.readAll() != b.readAll())
            state.SkipWithError("the saved lists differ");
        state.ResumeTiming();
        state.counters["laden_ms"] = ms(t1 - t0);
        state.counters["speichern_ms"] = ms(t3 - t2);
        state.counters["satzweise_ms"] = ms(t4 - t3);
        state.counters["verhaeltnis"] = ms(t4 - t3) / std::max(ms(t3 - t2), 1e-6);
    }
}

} // namespace

BENCHMARK(BM_Eindeutigkeit_99999Scheine)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Eindeutigkeit_Million)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Speichern_Million)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
