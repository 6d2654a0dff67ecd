// The three tip generators of the KENO-type window, each beside a plain reference on the
// same input:
//  - the full system C(30, 8) = 5,852,925 rows (99.5 MB) beside writing the same bytes in
//    1 MiB blocks (both alternately three times, best of each; the share of that time beside
//    its goal, 0.6), and beside a writer that seeks, writes and flushes every record (on a
//    sample);
//  - the random-rank generator, N = 20, k = 6, all four filters and the tip-sum range on,
//    beside a reference that builds the tip as text, lets every filter parse it and writes
//    the records one by one (on a sample, with the same random values: the rows agree);
//  - the even-use generator, k = 8, check value 8, 10,000 draws, beside a check that reads
//    KENO.dat record by record for every candidate (on a sample; the verdicts agree).
// Counters: times, rows or candidates per second, the ratios, the share of candidates the
// filters pass, and max_gap_ms, the longest stretch without a report to the window.
#include "core/modCheck.h"
#include "core/modRanking.h"
#include "core/modZufall.h"
#include "core/records.h"
#include "selection/modKenoType.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <random>

using namespace auswahl;

namespace {

using Uhr = std::chrono::steady_clock;
double sekunden(Uhr::duration d) { return std::chrono::duration<double>(d).count(); }

// CPU time of this thread: the rates per core do not depend on what else the machine runs.
double cpuSekunden()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The longest stretch between two reports (and from the start and to the end).
class Luecken {
public:
    void start() { letzter_ = Uhr::now(); max_ = 0; }
    void tick()
    {
        const auto jetzt = Uhr::now();
        max_ = std::max(max_, std::chrono::duration<double, std::milli>(jetzt - letzter_).count());
        letzter_ = jetzt;
    }
    double ende() { tick(); return max_; }
    platform::Progress melden()
    {
        return [this](qint64, qint64) {
            tick();
            return true;
        };
    }

private:
    Uhr::time_point letzter_;
    double max_ = 0;
};

std::vector<int> liste(int n, int schritt, int start)
{
    std::vector<int> v{0};
    for (int i = 0; i < n; ++i)
        v.push_back(start + i * schritt);
    return v;
}

// ------------------------------------------------------------------ full system

void BM_Vollsystem(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString ziel = dir.filePath(QStringLiteral("voll.KENO"));
    const QString ref = dir.filePath(QStringLiteral("ref.KENO"));
    GeneratorAuftrag a;
    a.tippDatei = ziel;
    a.wahlzahlen = liste(30, 2, 3);
    a.kenoTyp = 8;
    a.generator = Generatorwahl::Vollsystem;

    // the bytes the reference writes: the system as it must come out
    QByteArray erwartet;
    {
        QFile::remove(ziel);
        Create_Vollsystem(a);
        QFile f(ziel);
        f.open(QIODevice::ReadOnly);
        erwartet = f.readAll();
    }

    double unser = 1e9, sequentiell = 1e9, luecke = 0;
    qint64 zeilen = 0;
    bool gleich = true;
    for (auto _ : state) {
        for (int runde = 0; runde < 3; ++runde) {
            QFile::remove(ziel);
            Luecken l;
            const platform::Progress u = l.melden();
            l.start();
            auto t0 = Uhr::now();
            const ErgebnisMit<Generiert> e = Create_Vollsystem(a, u);
            unser = std::min(unser, sekunden(Uhr::now() - t0));
            luecke = std::max(luecke, l.ende());
            zeilen = e->zeilen;

            QFile::remove(ref);
            t0 = Uhr::now();
            QFile f(ref);
            f.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
            for (qsizetype pos = 0; pos < erwartet.size(); pos += 1 << 20)
                f.write(erwartet.constData() + pos, std::min<qsizetype>(1 << 20, erwartet.size() - pos));
            f.close();
            sequentiell = std::min(sequentiell, sekunden(Uhr::now() - t0));
        }
        QFile f(ziel);
        f.open(QIODevice::ReadOnly);
        gleich = f.readAll() == erwartet;
    }

    // the naive writer on a sample: seek, write and flush per record
    const qint64 probe = 20000;
    QFile::remove(ref);
    RecordFile<TippSatz> naiv(ref);
    naiv.openReadWrite();
    TippSatz t;
    auto t0 = Uhr::now();
    for (qint64 i = 0; i < probe; ++i) {
        t.fromBytes(erwartet.constData() + i * TippSatz::Size);
        naiv.write(i + 1, t);
    }
    const double naivJeZeile = sekunden(Uhr::now() - t0) / probe;
    naiv.close();

    state.counters["rows"] = static_cast<double>(zeilen);
    state.counters["ours_s"] = unser;
    state.counters["sequential_s"] = sequentiell;
    state.counters["share_of_sequential"] = sequentiell / unser;
    state.counters["goal_share"] = 0.6;
    state.counters["x_naive"] = naivJeZeile * static_cast<double>(zeilen) / unser;
    state.counters["max_gap_ms"] = luecke;
    if (!gleich || zeilen != 5852925)
        state.SkipWithError("full system differs from the reference");
}
BENCHMARK(BM_Vollsystem)->Iterations(1)->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------------ random-rank generator

Filtereinstellungen filter()
{
    Filtereinstellungen f;
    f.endziffernBereiche = true;
    f.ezMin.fill(0);
    f.ezMax.fill(1);
    f.dekadenBereiche = true;
    f.dekMin.fill(0);
    f.dekMax.fill(3);
    f.endziffernAnzahl = true;
    f.ezAnzMin = 4;
    f.ezAnzMax = 6;
    f.dekadenAnzahl = true;
    f.dekAnzMin = 3;
    f.dekAnzMax = 6;
    return f;
}

// The reference: the tip as text from the ranking routines, the tip sum and every filter
// parsing that text again, each record written on its own.
qint64 naiverZufall(const GeneratorAuftrag& a, const QString& pfad, qint64 anzahl)
{
    const int k = a.kenoTyp;
    const int N = static_cast<int>(a.wahlzahlen.size()) - 1;
    RecordFile<TippSatz> datei(pfad);
    datei.openReadWrite();
    qint64 zeile = datei.count();
    const double C = Calc_MaxTipps(k - 2, N);
    GetID_InitTable(k, N);
    AuswahlZufall_Mischen();
    for (qint64 t = 1; t <= anzahl; ++t) {
        for (;;) {
            const double rang = std::floor(AuswahlZufall() * C) + 1;
            const QStringList pos = GetTippFromID(k, N, rang).split(QLatin1Char(' '));
            QString text;
            for (const QString& p : pos)
                text += QString::number(a.wahlzahlen[static_cast<size_t>(p.toInt())]) + QLatin1Char(' ');
            int summe = 0;
            for (const QString& s : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                summe += s.toInt();
            if (a.tippsumme && (summe < a.tsVon || summe > a.tsBis))
                continue;
            if (Filter_Endziffernbereiche(a.filter, text) || Filter_Dekadenbereiche(a.filter, text)
                || Filter_EndziffernAnzahl(a.filter, text) || Filter_DekadenAnzahl(a.filter, text))
                continue;
            TippSatz satz;
            int i = 0;
            for (const QString& s : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                satz.z[static_cast<size_t>(i++)] = static_cast<uint8_t>(s.toInt());
            satz.einsatz = 100;
            datei.write(++zeile, satz);
            break;
        }
    }
    return zeile;
}

void BM_Zufall(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString ziel = dir.filePath(QStringLiteral("zufall.KENO"));
    const QString ref = dir.filePath(QStringLiteral("ref.KENO"));
    GeneratorAuftrag a;
    a.tippDatei = ziel;
    a.wahlzahlen = {0, 2, 5, 9, 12, 16, 19, 23, 27, 31, 34, 38, 41, 45, 49, 52, 56, 60, 63, 67, 70};
    a.kenoTyp = 6;
    a.anzahl = 2000000;
    a.tippsumme = true;
    a.tsVon = 120;
    a.tsBis = 300;
    a.filter = filter();

    std::mt19937_64 gen;
    setAuswahlZufall([&gen] { return std::uniform_real_distribution<double>(0, 1)(gen); });
    double unser = 0, luecke = 0;
    ErgebnisMit<Generiert> e;
    for (auto _ : state) {
        QFile::remove(ziel);
        gen.seed(42);
        Luecken l;
        const platform::Progress u = l.melden();
        l.start();
        const double c0 = cpuSekunden();
        e = Create_Tipps_Zufall(a, u);
        unser = cpuSekunden() - c0;
        luecke = l.ende();
    }
    const qint64 probe = 20000;
    QFile::remove(ref);
    gen.seed(42);
    const double c0 = cpuSekunden();
    naiverZufall(a, ref, probe);
    const double naivJeZeile = (cpuSekunden() - c0) / probe;
    setAuswahlZufall({});

    QFile f(ziel), g(ref);
    f.open(QIODevice::ReadOnly);
    g.open(QIODevice::ReadOnly);
    const bool gleich = f.read(probe * TippSatz::Size) == g.readAll();

    const double zeilen = static_cast<double>(e->geschrieben);
    state.counters["rows"] = zeilen;
    state.counters["rows_per_s_per_core"] = zeilen / unser;
    state.counters["pass_share"] = zeilen / static_cast<double>(e->kandidaten);
    state.counters["x_naive"] = naivJeZeile * zeilen / unser;
    state.counters["max_gap_ms"] = luecke;
    if (!gleich)
        state.SkipWithError("rows differ from the reference");
}
BENCHMARK(BM_Zufall)->Iterations(1)->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------------ even-use generator

void BM_Gleichverteilt(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString ziel = dir.filePath(QStringLiteral("gleich.KENO"));
    const QString keno = dir.filePath(QStringLiteral("KENO.dat"));

    // 10,000 draws, written to KENO.dat for the reference
    std::mt19937 zg(11);
    std::vector<ZiehungsSatz> ziehungen(10000);
    std::vector<Zahlenmaske> masken;
    std::vector<uint8_t> alle(70);
    for (int i = 0; i < 70; ++i)
        alle[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
    for (ZiehungsSatz& z : ziehungen) {
        std::shuffle(alle.begin(), alle.end(), zg);
        std::copy_n(alle.begin(), 20, z.z.begin());
        z.setDatum(QStringLiteral("01.01.2020"));
        Zahlenmaske m;
        for (uint8_t n : z.z)
            m.setze(n);
        masken.push_back(m);
    }
    {
        QFile f(keno);
        f.open(QIODevice::WriteOnly);
        f.write(serialize(ziehungen));
    }
    auto historie = std::make_shared<const Ziehungshistorie>(masken);

    GeneratorAuftrag a;
    a.tippDatei = ziel;
    a.wahlzahlen = liste(40, 1, 11);
    a.kenoTyp = 8;
    a.anzahl = 300000;
    a.pruefzahl = 8;
    double unser = 0, luecke = 0;
    ErgebnisMit<Generiert> e;
    for (auto _ : state) {
        QFile::remove(ziel);
        Luecken l;
        a.historie = historie;
        const platform::Progress u = l.melden();
        l.start();
        const double c0 = cpuSekunden();
        e = Create_Tipps_Gleichverteilt(a, u);
        unser = cpuSekunden() - c0;
        luecke = l.ende();
    }

    // the reference on a sample of candidates: KENO.dat read record by record for each
    const int probe = 100;
    std::mt19937 kg(5);
    std::vector<uint8_t> zahlen(a.wahlzahlen.begin() + 1, a.wahlzahlen.end());
    bool gleich = true;
    double naiv = 0;
    for (int c = 0; c < probe; ++c) {
        std::shuffle(zahlen.begin(), zahlen.end(), kg);
        Zahlenmaske tipp;
        bool drin[71] = {};
        for (int i = 0; i < 8; ++i) {
            tipp.setze(zahlen[static_cast<size_t>(i)]);
            drin[zahlen[static_cast<size_t>(i)]] = true;
        }
        if (c == 0) {   // one candidate that was drawn: a draw's first eight numbers
            tipp = {};
            std::fill(std::begin(drin), std::end(drin), false);
            for (int j = 0; j < 8; ++j) {
                tipp.setze(ziehungen[500].z[static_cast<size_t>(j)]);
                drin[ziehungen[500].z[static_cast<size_t>(j)]] = true;
            }
        }
        const double c0 = cpuSekunden();
        RecordFile<ZiehungsSatz> f(keno);
        f.openRead();
        bool gezogen = false;
        ZiehungsSatz z;
        for (qint64 n = f.count(); n >= 1 && !gezogen; --n) {
            f.read(n, z);
            int treffer = 0;
            for (uint8_t x : z.z)
                treffer += drin[x];
            gezogen = treffer >= 8;
        }
        naiv += cpuSekunden() - c0;
        gleich = gleich && gezogen == (historie->pruefe(tipp, 8, 0).abstand != 0);
        if (c == 0)
            gleich = gleich && gezogen;
    }
    const double jeKandidat = unser / static_cast<double>(e->kandidaten);
    state.counters["candidates"] = static_cast<double>(e->kandidaten);
    state.counters["candidates_per_s_per_core"] = 1.0 / jeKandidat;
    state.counters["rows"] = static_cast<double>(e->geschrieben);
    state.counters["x_naive"] = naiv / probe / jeKandidat;
    state.counters["max_gap_ms"] = luecke;
    if (!gleich)
        state.SkipWithError("past-draw verdicts differ from the reference");
}
BENCHMARK(BM_Gleichverteilt)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
