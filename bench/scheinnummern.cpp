// Slip numbers of a tip list: the uniqueness check over a flag table against the pairwise
// comparison of every two slips, and the save in one pass through a work file against a
// record-by-record read, patch and write in place. Each pair runs on the same input in one
// run, checks that both agree, and reports both times and their ratio.
// The window "Vergabe der ScheinNr." opened over a list of 1,000,000 rows as a player opens it,
// in a fresh process: max_gap_ms is the longest stretch between two looks at events of the
// window's thread from the command until the rows are in the grid (goal: under 50 ms),
// paint_ms the time to the first paint, open_ms the time until the rows are shown. The plain
// way (plain_*) reads the list on the window's thread right after the window is shown; both
// ways must give the same slips.
#include "benchhilfe.h"
#include "fensterbench.h"
#include "core/globals.h"
#include "core/records.h"
#include "platform/appdirs.h"
#include "platform/datagrid_ui.h"
#include "slips/formScheinNrVergabe.h"
#include "slips/modScheinNr.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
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

constexpr qint64 kFensterZeilen = 1000000;

// The fresh process: an owner window shown, then the slip-number window opened from the event
// loop over the list in folder. Prints the longest stretch, the time to the first paint and to
// the rows shown, then a sum over the slips.
int oeffnenImFenster(const QString& weise, const QString& folder)
{
    using benchhilfe::msSeit;
    platform::setProgramFolder(folder);
    const QString liste = folder + QStringLiteral("/Fenster.KENO");
    TippsJeSchein = 5;
    TippDatei = weise == QLatin1String("neu") ? liste : QString();
    QMainWindow haupt;
    benchhilfe::eigentuemerZeigen(haupt);

    benchhilfe::Lueckenmesser luecke;
    benchhilfe::Anstrich maler;
    std::unique_ptr<FormScheinNrVergabe> fenster;
    scheinnr::ScheinListe schlicht;
    Uhr::time_point t0;
    double malMs = -1;
    luecke.start();
    QTimer::singleShot(0, &haupt, [&] {
        t0 = Uhr::now();
        fenster = std::make_unique<FormScheinNrVergabe>(&haupt);
        fenster->installEventFilter(&maler);
        fenster->show();
        if (weise != QLatin1String("neu"))
            QTimer::singleShot(0, &haupt, [&] { scheinnr::ScheineLaden(liste, 5, schlicht); });
    });
    const auto fertig = [&] {
        return weise == QLatin1String("neu") ? fenster && fenster->Grid1()->rowCount() > 0
                                             : !schlicht.scheine.empty();
    };
    while (!fertig() && (!fenster || msSeit(t0) < 60000)) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (maler.bemalt && malMs < 0)
            malMs = msSeit(t0);
    }
    const double offenMs = msSeit(t0);
    for (const auto t1 = Uhr::now(); msSeit(t1) < 100;)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    luecke.stop();
    const auto& s = weise == QLatin1String("neu") ? fenster->scheine() : schlicht.scheine;
    qint64 summe = 0;
    for (size_t i = 0; i < s.size(); ++i)
        summe += static_cast<qint64>(i % 97 + 1) * (s[i].nr + s[i].einsatz);
    std::printf("%.3f %.3f %.3f\n%zu %lld\n", luecke.laengsteMs(), malMs, offenMs, s.size(), static_cast<long long>(summe));
    return fertig() ? 0 : 1;
}

bool fensterLauf(const QString& weise, double werte[3], QByteArray& zustand)
{
    const QList<QByteArray> zeilen = benchhilfe::frischerLauf(
        {QStringLiteral("--scheinnr-fenster=") + weise, benchhilfe::ordner().path()}, 120000, true);
    if (zeilen.size() != 2 || !benchhilfe::zahlenDerZeile(zeilen[0], werte, 3))
        return false;
    zustand = zeilen[1];
    return true;
}

void BM_ScheinNrFenster_Oeffnen_Million(benchmark::State& state)
{
    schreibe(benchhilfe::pfad("Fenster.KENO"), benchhilfe::listenBytes(kFensterZeilen));
    double neu[3] = {0, 0, 0}, alt[3] = {0, 0, 0};
    QByteArray zustandNeu, zustandAlt;
    for (auto _ : state) {
        double n[3], a[3];
        if (!fensterLauf(QStringLiteral("neu"), n, zustandNeu) || !fensterLauf(QStringLiteral("schlicht"), a, zustandAlt)) {
            state.SkipWithError("opening the window in a fresh process failed");
            return;
        }
        benchhilfe::schlechtestenBehalten(neu, n, 3);
        benchhilfe::schlechtestenBehalten(alt, a, 3);
    }
    if (zustandNeu != zustandAlt || !zustandNeu.startsWith("200000 "))
        state.SkipWithError(("the window holds other slips than the plain read: " + zustandNeu.toStdString() + " / " +
                             zustandAlt.toStdString())
                                .c_str());
    state.counters["max_gap_ms"] = neu[0];
    state.counters["goal_max_gap_ms"] = 50;
    state.counters["paint_ms"] = neu[1];
    state.counters["open_ms"] = neu[2];
    state.counters["plain_max_gap_ms"] = alt[0];
    state.counters["plain_open_ms"] = alt[2];
    state.counters["ratio"] = neu[0] / std::max(alt[0], 1e-6);
}

} // namespace

BENCHMARK(BM_ScheinNrFenster_Oeffnen_Million)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Eindeutigkeit_99999Scheine)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Eindeutigkeit_Million)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Speichern_Million)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    return benchhilfe::fensterMain(argc, argv, "--scheinnr-fenster=",
                                   [](const QString& a, const QString& b) { return oeffnenImFenster(a, b); });
}
