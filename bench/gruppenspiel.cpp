// Group play: the walk over every rank of one KENO type with three number groups, beside a
// reference that works as the walk was first written: each rank turned into its tip text by
// the table routine, the groups looked up number by number in a membership table, and a look
// for pending input (one system call) before every rank. The reference is measured on a sample
// of the first ranks; both must keep the same tips there.
//
// The whole walk (or its first blocks) runs on two threads and on one, many times each (25 times
// for type 6; 15 times for type 10, whose runs are longer), taken in turn (which of the two
// goes first alternates); every list must be byte-identical to the first one-thread list. The
// speed-up of two threads is that of the best run of each, so that a moment of load elsewhere on
// the machine (or a slower processor for a while, as on a virtual machine) does not decide it;
// the median of the runs' own ratios (each two-thread run against the one-thread run beside it)
// stands beside it. Beside each pair, two one-thread walks run at the same time for half as long
// as a one-thread run takes, sharing nothing but the processors: their ranks per second
// together against those of one thread, best against best and the median of the runs, is what
// two processors of this machine give at that time, the measure the walk's speed-up is read
// against (their lists must be the beginning of the one-thread list).
//
// Counters: ranks per second of both, the speed-up, the ranks per second on one thread and the
// speed-up of two threads over one beside its goal (1.8) and beside the two single walks' own,
// the processors the best two-thread run kept busy (its processor time over its time: near 2
// when both threads had a processor of their own all along, near 1 when something else took
// one), the share of tips kept, and the longest gap between two looks at cancel and pending
// input (it must stay well under 100 ms).
//
// BM_Typ6: step 1, all 131,115,985 ranks. BM_Typ10: the least step 185; the first 20 blocks
// (45 million ranks) unless QUOTARA_BENCH_VOLL is set, then all 2,144,349,536 ranks, 3 times each.
#include "core/modTippSchreiber.h"
#include "selection/modGruppenspiel.h"

#include "core/modRanking.h"
#include "core/records.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

using namespace auswahl;

namespace {

using Uhr = std::chrono::steady_clock;

QByteArray dateiInhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
double sekunden(Uhr::duration d) { return std::chrono::duration<double>(d).count(); }
// Processor time of the whole process so far (every thread), in seconds.
double prozessorSekunden()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

struct Fall {
    int k;
    int64_t schritt;
    std::vector<std::vector<int>> gruppen;   // numbers, then min and max as the last two
};

GruppenspielAuftrag auftragVon(const Fall& f)
{
    GruppenspielAuftrag a;
    a.k = f.k;
    a.schritt = f.schritt;
    for (const auto& g : f.gruppen) {
        Gruppe gr;
        for (size_t i = 0; i + 2 < g.size(); ++i)
            gr.zahlen.setze(g[i]);
        gr.min = g[g.size() - 2];
        gr.max = g.back();
        a.gruppen.push_back(gr);
    }
    return a;
}

// The reference over the first `ranks` ranks of block 0; the kept tips' numbers, 10 per tip.
std::vector<uint8_t> referenz(const Fall& f, int64_t ranks, double& sek)
{
    int pipefd[2];
    if (::pipe(pipefd) != 0)
        return {};
    uint8_t gruppenZahlen[71][10] = {};
    std::vector<int> gmin, gmax;
    for (size_t g = 0; g < f.gruppen.size(); ++g) {
        const auto& gr = f.gruppen[g];
        for (size_t i = 0; i + 2 < gr.size(); ++i)
            gruppenZahlen[gr[i]][g] = 1;
        gmin.push_back(gr[gr.size() - 2]);
        gmax.push_back(gr.back());
    }
    std::vector<uint8_t> out;
    const auto t0 = Uhr::now();
    GetID_InitTable(f.k, 70);
    for (int64_t x = 1; x <= ranks * f.schritt; x += f.schritt) {
        pollfd p{pipefd[0], POLLIN, 0};
        if (::poll(&p, 1, 0) > 0)
            break;
        const QString text = GetTippFromID(f.k, 70, static_cast<double>(x));
        benchmark::DoNotOptimize(text);
        bool gut = true;
        for (size_t g = 0; g < f.gruppen.size() && gut; ++g) {
            int h = 0;
            for (int i = 1; i <= f.k; ++i)
                h += gruppenZahlen[GetID_Zahlen[static_cast<size_t>(i)]][g];
            gut = h >= gmin[g] && h <= gmax[g];
        }
        if (gut) {
            for (int i = 1; i <= 10; ++i)
                out.push_back(i <= f.k ? GetID_Zahlen[static_cast<size_t>(i)] : 0);
        }
    }
    sek = sekunden(Uhr::now() - t0);
    ::close(pipefd[0]);
    ::close(pipefd[1]);
    return out;
}

// laeufe: runs of each, one thread and two.
void laufe(benchmark::State& state, const Fall& f, int bloecke, int64_t probe, int laeufe)
{
    const GruppenspielAuftrag auftrag = auftragVon(f);
    const GruppenspielTyp typ = gruppenspielTyp(f.k);
    QTemporaryDir dir;
    double unsere = 0, einThread = 0, ref = 0, luecke = 0, anteil = 0, medianVerhaeltnis = 0, prozessoren = 0;
    double zweiEinzelneRate = 0, medianMaschine = 0;
    int64_t versuche = 0;
    bool gleich = true;
    for (auto _ : state) {
        // Ours over the sample, stopped at the look after it, to compare the kept tips.
        std::vector<uint8_t> probeUnsere;
        {
            int64_t blicke = 0;
            const platform::Progress rm = [&](qint64, qint64) { return blicke++ < probe / kGruppenspielSchau; };
            gruppenspielLauf(auftrag, [&](const char* d, int64_t n) {
                for (int64_t i = 0; i < n; ++i)
                    probeUnsere.insert(probeUnsere.end(), d + i * TippSatz::Size, d + i * TippSatz::Size + 10);
                return true;
            }, rm);
        }
        double sek = 0;
        const std::vector<uint8_t> probeRef = referenz(f, probe, sek);
        ref = static_cast<double>(probe) / sek;
        gleich = probeRef == probeUnsere && !probeRef.empty();

        // Ours over the whole walk (or its first blocks), into a tip list on the disk, on two
        // threads and on one; both lists must be byte-identical.
        double belegt = 0;   // processor time over time of the last run
        const auto ganz = [&](int threads, const QString& name, ErgebnisMit<int64_t>& erg) {
            GruppenspielAuftrag a = auftrag;
            a.threads = threads;
            TippListenSchreiber w(dir.filePath(name));
            w.oeffnen(true);
            int block = 0;
            Uhr::time_point letzterBlick = Uhr::now();
            Uhr::duration laengste{};
            const platform::Progress rm = [&](qint64 rang, qint64) {
                block = static_cast<int>((std::max<qint64>(rang, 1) - 1) / typ.blockgroesse) + 1;
                const auto jetzt = Uhr::now();
                laengste = std::max(laengste, jetzt - letzterBlick);
                letzterBlick = jetzt;
                return block <= bloecke;
            };
            const double p0 = prozessorSekunden();
            const auto t0 = Uhr::now();
            erg = gruppenspielLauf(a, [&](const char* d, int64_t n) { return w.schreibe(d, n); }, rm);
            const double sek = sekunden(Uhr::now() - t0);
            belegt = (prozessorSekunden() - p0) / sek;
            w.schliessen();
            luecke = std::max(luecke, std::chrono::duration<double, std::milli>(laengste).count());
            return sek;
        };
        // What the machine gives on two processors: two one-thread walks at the same time, each
        // for `dauer` seconds, sharing nothing but the processors; the ranks each tried per
        // second, together. Each list must be the beginning of the one-thread list.
        const int64_t proBlock = (typ.blockgroesse - 1) / f.schritt + 1;
        const auto zweiEinzelne = [&](double dauer, QByteArray& liste0, QByteArray& liste1) {
            QByteArray* listen[2] = {&liste0, &liste1};
            double rate[2] = {0, 0};
            const auto ende = Uhr::now() + std::chrono::duration_cast<Uhr::duration>(std::chrono::duration<double>(dauer));
            const auto eine = [&](int i) {
                GruppenspielAuftrag a = auftrag;
                a.threads = 1;
                TippListenSchreiber w(dir.filePath(QStringLiteral("einzeln%1.KENO").arg(i)));
                w.oeffnen(true);
                const auto t0 = Uhr::now();
                const platform::Progress rm = [&](qint64 rang, qint64) {
                    const int64_t b = (std::max<qint64>(rang, 1) - 1) / typ.blockgroesse;
                    const int64_t versucht = b * proBlock + (rang - b * typ.blockgroesse - 1) / f.schritt;
                    const auto jetzt = Uhr::now();
                    rate[i] = static_cast<double>(versucht) / std::max(1e-9, sekunden(jetzt - t0));
                    return jetzt < ende;
                };
                gruppenspielLauf(a, [&](const char* d, int64_t n) { return w.schreibe(d, n); }, rm);
                w.schliessen();
            };
            std::thread andere(eine, 1);
            eine(0);
            andere.join();
            for (int i = 0; i < 2; ++i)
                *listen[i] = dateiInhalt(dir.filePath(QStringLiteral("einzeln%1.KENO").arg(i)));
            return rate[0] + rate[1];
        };
        ErgebnisMit<int64_t> zwei, eins;
        double sekZwei = 1e300, sekEins = 1e300, besteRate = 0;
        std::vector<double> verhaeltnisse, maschine;
        QByteArray ersteListe, einzeln0, einzeln1;
        for (int lauf = 0; lauf < laeufe; ++lauf) {
            // The one-thread run in the middle, the two-thread run and the two single walks
            // before and after it in turn; the single walks take half the time of the one-thread
            // run before them, or of the best so far.
            double z = 0, e = 0, rate = 0;
            double belegtZwei = 0;
            if (lauf % 2 == 0) {
                z = ganz(2, QStringLiteral("zwei.KENO"), zwei);
                belegtZwei = belegt;
                e = ganz(1, QStringLiteral("eins.KENO"), eins);
                rate = zweiEinzelne(e / 2, einzeln0, einzeln1);
            } else {
                rate = zweiEinzelne(sekEins / 2, einzeln0, einzeln1);
                e = ganz(1, QStringLiteral("eins.KENO"), eins);
                z = ganz(2, QStringLiteral("zwei.KENO"), zwei);
                belegtZwei = belegt;
            }
            if (z < sekZwei)
                prozessoren = belegtZwei;
            sekZwei = std::min(sekZwei, z);
            sekEins = std::min(sekEins, e);
            besteRate = std::max(besteRate, rate);
            verhaeltnisse.push_back(e / z);
            if (lauf == 0)
                ersteListe = dateiInhalt(dir.filePath(QStringLiteral("eins.KENO")));
            gleich = gleich && zwei.art == eins.art && *zwei == *eins && !ersteListe.isEmpty()
                     && dateiInhalt(dir.filePath(QStringLiteral("zwei.KENO"))) == ersteListe
                     && dateiInhalt(dir.filePath(QStringLiteral("eins.KENO"))) == ersteListe
                     && !einzeln0.isEmpty() && ersteListe.startsWith(einzeln0) && ersteListe.startsWith(einzeln1);
            maschine.push_back(rate * e / static_cast<double>(std::min(bloecke, typ.bloecke) * proBlock));
        }
        std::sort(verhaeltnisse.begin(), verhaeltnisse.end());
        medianVerhaeltnis = verhaeltnisse[verhaeltnisse.size() / 2];
        std::sort(maschine.begin(), maschine.end());
        medianMaschine = maschine[maschine.size() / 2];
        versuche = std::min<int64_t>(bloecke, typ.bloecke) * proBlock;
        unsere = static_cast<double>(versuche) / sekZwei;
        einThread = static_cast<double>(versuche) / sekEins;
        zweiEinzelneRate = besteRate;
        anteil = static_cast<double>(*zwei) / static_cast<double>(versuche);
    }
    if (!gleich)
        state.SkipWithError("the walk and the reference, or two threads and one, keep different tips");
    state.counters["ranks"] = static_cast<double>(versuche);
    state.counters["Mranks_per_s"] = unsere / 1e6;
    state.counters["reference_Mranks_per_s"] = ref / 1e6;
    state.counters["speedup"] = unsere / ref;
    state.counters["Mranks_per_s_1_thread"] = einThread / 1e6;
    state.counters["speedup_2_threads"] = unsere / einThread;
    state.counters["speedup_2_threads_median"] = medianVerhaeltnis;
    state.counters["cpus_busy_2_threads"] = prozessoren;
    state.counters["speedup_2_single_walks"] = zweiEinzelneRate / einThread;
    state.counters["speedup_2_single_walks_median"] = medianMaschine;
    state.counters["goal_speedup_2_threads"] = 1.8;
    state.counters["kept_percent"] = anteil * 100;
    state.counters["longest_gap_ms"] = luecke;
}

const std::vector<std::vector<int>> kDrei = {
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2, 2},
    {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 2, 2},
    {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 1, 1},
};

void BM_Typ6(benchmark::State& state) { laufe(state, {6, 1, kDrei}, 253, 100 * kGruppenspielSchau, 25); }

void BM_Typ10(benchmark::State& state)
{
    const std::vector<std::vector<int>> gruppen = {
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 5, 6},
        {41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 1, 2},
        {61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 1, 1},
    };
    const bool voll = qEnvironmentVariableIsSet("QUOTARA_BENCH_VOLL");
    laufe(state, {10, 185, gruppen}, voll ? 952 : 20, 50 * kGruppenspielSchau, voll ? 3 : 15);
}

} // namespace

BENCHMARK(BM_Typ6)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Typ10)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
