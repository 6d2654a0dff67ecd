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
//
// The window itself on 30,000 draws, as the player uses it: its first opening up to the grid
// painted, and the close of the draw-entry panel after a new draw was stored (keno.txt and
// KENOsort.txt written anew). Each prints its longest stretch without a look at events
// (max_gap_ms) beside the goal of 50 ms; the close is checked against the plain way (texts
// formed field by field and written synced on the window's thread), which must write the
// same bytes, and prints how long the window stays locked meanwhile (locked_ms).
#include "fensterbench.h"
#include "benchhilfe.h"
#include "history/frmHistory.h"
#include "platform/datagrid_ui.h"
#include "core/globals.h"
#include "core/modZiehungen.h"
#include "core/recordtext.h"
#include "history/modHistorie.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"
#include "platform/zahltext.h"

#include <QApplication>
#include <QDate>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <unistd.h>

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

// ---- the window on 30,000 draws

using benchhilfe::Uhr;
double msSeit(Uhr::time_point t) { return ms(Uhr::now() - t); }

// A program folder with 30,000 draws of consecutive days in both record files and their texts.
struct Ziehungsordner {
    QTemporaryDir dir;
    Ziehungsordner()
    {
        platform::setProgramFolder(dir.path());
        std::mt19937 gen(3);
        std::vector<ZiehungsSatz> draws = benchhilfe::zufallsZiehungen(30000, gen);
        QDate tag(1944, 1, 1);
        std::vector<ZiehungsSatz> sortiert = draws;
        for (size_t i = 0; i < draws.size(); ++i, tag = tag.addDays(1)) {
            draws[i].setDatum(tag.toString(QStringLiteral("dd.MM.yyyy")));
            sortiert[i] = draws[i];
            std::sort(sortiert[i].z.begin(), sortiert[i].z.end());
        }
        platform::replaceFileContents(KenoDatPfad(), serialize(draws));
        platform::replaceFileContents(KenoSortDatPfad(), serialize(sortiert));
        platform::replaceFileContents(KenoTxtPfad(), ZiehungenAlsText(draws));
        platform::replaceFileContents(KenoSortTxtPfad(), ZiehungenAlsText(sortiert));
    }
};

// befehl started from the event loop, as a click starts it, while a timer of 0 ms fires at
// every look at events; the run ends 200 ms after the command returned, so what it left for
// later is measured too. The longest stretch between two looks.
double laengsteStrecke(const std::function<void()>& befehl)
{
    double luecke = 0;
    auto blick = Uhr::now();
    QEventLoop schleife;
    QTimer takt;
    takt.setInterval(0);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        luecke = std::max(luecke, msSeit(blick));
        blick = Uhr::now();
    });
    QTimer::singleShot(0, [&] {
        befehl();
        QTimer::singleShot(200, &schleife, &QEventLoop::quit);
    });
    takt.start();
    schleife.exec();
    takt.stop();
    return luecke;
}

void ruhen(int msek)
{
    QEventLoop schleife;
    QTimer::singleShot(msek, &schleife, &QEventLoop::quit);
    schleife.exec();
}

// The plain way of one text form: each field formatted on its own, written and synced.
QByteArray textformSchlicht(const QString& dat, const QString& txt)
{
    QFile f(dat);
    f.open(QIODevice::ReadOnly);
    const QByteArray d = f.readAll();
    QString text = QStringLiteral("Tag\tMonat\tJahr");
    for (int i = 1; i <= 20; ++i)
        text += QStringLiteral("\tZahl%1").arg(i);
    text += QStringLiteral("\r\n");
    for (qsizetype o = 0; o + ZiehungsSatz::Size <= d.size(); o += ZiehungsSatz::Size) {
        ZiehungsSatz z;
        z.fromBytes(d.constData() + o);
        const QStringList teile = z.datumText().trimmed().split(QLatin1Char('.'));
        text += QStringLiteral("%1\t%2\t%3").arg(teile[0].toInt(), 2, 10, QLatin1Char('0')).arg(teile[1].toInt(), 2, 10, QLatin1Char('0')).arg(teile[2].toInt(), 4, 10, QLatin1Char('0'));
        for (uint8_t n : z.z)
            text += QStringLiteral("\t%1").arg(n, 2, 10, QLatin1Char('0'));
        text += QStringLiteral("\r\n");
    }
    const QByteArray bytes = text.toLatin1();
    QFile out(txt);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out.write(bytes);
    out.flush();
    ::fsync(out.handle());
    return bytes;
}

QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The history window's first opening in a running program (style and fonts already in use,
// as after the main window): construction, show, the grid's first paint; state.range(0) 1
// opens it maximized.
void BM_ErstesOeffnen_Historie(benchmark::State& state)
{
    {
        QTemporaryDir leer;
        platform::setProgramFolder(leer.path());
        frmHistory vorher;
        vorher.show();
        ruhen(100);
    }
    Ziehungsordner ordner;
    double luecke = 0, gezeigt = 1e9;
    for (auto _ : state) {
        std::unique_ptr<frmHistory> f;
        const auto t0 = Uhr::now();
        double bisGemalt = -1;
        luecke = std::max(luecke, laengsteStrecke([&] {
            f = std::make_unique<frmHistory>();
            if (state.range(0))
                f->showMaximized();
            else
                f->show();
            QTimer::singleShot(0, [&] { bisGemalt = msSeit(t0); });
        }));
        gezeigt = std::min(gezeigt, bisGemalt);
        if (f->Grid1()->rowCount() != 30000)
            state.SkipWithError("the grid lacks draws");
        f.reset();
        ruhen(50);
    }
    state.counters["max_gap_ms"] = luecke;
    state.counters["goal_max_gap_ms"] = 50;
    state.counters["shown_ms"] = gezeigt;
}

// The draw-entry panel closed after a new draw was stored: both text forms written anew.
void BM_EingabeSchliessen_Historie(benchmark::State& state)
{
    Ziehungsordner ordner;
    double luecke = 0, plain = 1e9, gesperrt = 1e9;
    frmHistory f;
    f.show();
    ruhen(100);
    bool gleich = true;
    for (auto _ : state) {
        f.cmdButton(1)->click();
        for (int i = 0; i < 20; ++i)
            f.txtZahl(i)->setText(QString::number(3 * i + 1 + static_cast<int>(state.iterations() % 3)));
        f.cmdButton(8)->click();
        ruhen(50);
        luecke = std::max(luecke, laengsteStrecke([&] {
            const auto t0 = Uhr::now();
            f.cmdButton(7)->click();
            gesperrt = std::min(gesperrt, msSeit(t0));
        }));
        const QByteArray keno = lesen(KenoTxtPfad()), sortiert = lesen(KenoSortTxtPfad());
        const auto t0 = Uhr::now();
        const QByteArray a = textformSchlicht(KenoDatPfad(), KenoTxtPfad());
        const QByteArray b = textformSchlicht(KenoSortDatPfad(), KenoSortTxtPfad());
        plain = std::min(plain, msSeit(t0));
        gleich = gleich && a == keno && b == sortiert && keno.size() > 2000000;
    }
    if (!gleich)
        state.SkipWithError("the text forms differ from the plain way's");
    state.counters["max_gap_ms"] = luecke;
    state.counters["goal_max_gap_ms"] = 50;
    state.counters["locked_ms"] = gesperrt;   // the close up to the window taking input again
    state.counters["plain_ms"] = plain;
    state.counters["ratio"] = luecke / plain;
}

} // namespace

BENCHMARK(BM_Wiederholungen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StatistikNachAenderung)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ErstesOeffnen_Historie)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EingabeSchliessen_Historie)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) { return benchhilfe::fensterMain(argc, argv); }
