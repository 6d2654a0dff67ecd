// Unpacking a bank archive of 10,000 one-byte entries (140 KB): the expander (the folder
// listed once, one sync for the archive) beside the way of writing each entry on its own
// (its name looked up in a fresh listing of the folder, its own work file synced and put
// in place), in the same run on the same archive. Both must leave the same files.
#include "core/modExpander.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kEintraege = 10000;

QByteArray archiv()
{
    QByteArray out(4, '\0');
    qToLittleEndian<qint32>(kEintraege, out.data());
    for (int i = 0; i < kEintraege; ++i) {
        const QByteArray name = "E" + QByteArray::number(i) + ".TXT";
        char b2[2], b4[4];
        qToLittleEndian<qint16>(static_cast<qint16>(name.size()), b2);
        qToLittleEndian<qint32>(1, b4);
        out += QByteArray(b2, 2) + name + QByteArray(b4, 4) + char('a' + i % 26);
    }
    return out;
}

// Entry by entry: the reference.
void einzeln(const QByteArray& daten, const QString& folder)
{
    qsizetype pos = 4;
    const qint32 n = qFromLittleEndian<qint32>(daten.constData());
    for (qint32 i = 0; i < n; ++i) {
        const qint16 l = qFromLittleEndian<qint16>(daten.constData() + pos);
        const QString name = QString::fromLatin1(daten.mid(pos + 2, l));
        pos += 2 + l;
        const qint32 d = qFromLittleEndian<qint32>(daten.constData() + pos);
        pos += 4;
        platform::AtomicFile out(platform::resolvePath(folder, name));
        out.open();
        out.write(daten.mid(pos, d));
        out.commit();
        pos += d;
    }
}

bool gleich(const QString& a, const QString& b)
{
    const QStringList namen = QDir(a).entryList(QDir::Files);
    if (namen != QDir(b).entryList(QDir::Files) || namen.size() != kEintraege)
        return false;
    for (const QString& n : namen) {
        QFile x(a + QLatin1Char('/') + n), y(b + QLatin1Char('/') + n);
        if (!x.open(QIODevice::ReadOnly) || !y.open(QIODevice::ReadOnly) || x.readAll() != y.readAll())
            return false;
    }
    return true;
}

// The archive as a file in dir.
QString archivDatei(const QTemporaryDir& dir)
{
    const QString quelle = dir.filePath(QStringLiteral("Bank0.dat"));
    QFile f(quelle);
    f.open(QIODevice::WriteOnly);
    f.write(archiv());
    return quelle;
}

double sekunden(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_BankExpandieren(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString quelle = archivDatei(dir);
    const QString neu = dir.filePath(QStringLiteral("neu"));
    const QString alt = dir.filePath(QStringLiteral("alt"));
    double schnell = 0, langsam = 0;
    bool ok = true;
    for (auto _ : state) {
        QDir(neu).removeRecursively();
        QDir(alt).removeRecursively();
        QDir().mkpath(neu);
        QDir().mkpath(alt);
        auto t0 = std::chrono::steady_clock::now();
        ok = Bank_Expandieren(quelle, neu) == kEintraege && ok;
        schnell = sekunden(std::chrono::steady_clock::now() - t0);
        t0 = std::chrono::steady_clock::now();
        einzeln(archiv(), alt);
        langsam = sekunden(std::chrono::steady_clock::now() - t0);
    }
    if (!ok || !gleich(neu, alt))
        state.SkipWithError("the two ways left different files");
    state.counters["expander_s"] = schnell;
    state.counters["entry_by_entry_s"] = langsam;
    state.counters["speedup"] = langsam / schnell;
}

// The expander alone, a few times, for a steadier time.
void BM_BankExpandierenAllein(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString quelle = archivDatei(dir);
    const QString neu = dir.filePath(QStringLiteral("neu"));
    for (auto _ : state) {
        state.PauseTiming();
        QDir(neu).removeRecursively();
        QDir().mkpath(neu);
        state.ResumeTiming();
        if (Bank_Expandieren(quelle, neu) != kEintraege)
            state.SkipWithError("the expander failed");
    }
    state.SetItemsProcessed(state.iterations() * kEintraege);
}

} // namespace

BENCHMARK(BM_BankExpandierenAllein)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BankExpandieren)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
