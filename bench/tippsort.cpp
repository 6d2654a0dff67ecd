// Sorting the rows of a tip list of 1,000,000 rows: the compact integer key against a
// text key per row (a letter for the type and a 71-character map of the numbers, rows
// held as TAB-separated texts and parsed back when written), in the same run.
#include "core/records.h"
#include "mainwindow/modSortieren.h"
#include "platform/atomicfile.h"

#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <numeric>

using namespace tipplisten;

namespace {

constexpr qint64 kRows = 1000000;

const QByteArray& listData()
{
    // Built on the first call and kept for the process, so both benchmarks start from the same
    // bytes and the generating cost is paid once. The call in writeList falls into paused time.
    static const QByteArray data = [] {
        QRandomGenerator rng(42);
        std::vector<TippSatz> rows(kRows);
        for (TippSatz& t : rows) {
            // bounded(9) yields 0 to 8, so a row holds 2 to 10 numbers.
            const int k = 2 + static_cast<int>(rng.bounded(9));
            std::array<bool, 71> used{};
            // j advances just for a number not yet in the row; a repeated draw is thrown again, so
            // the row ends with k different numbers.
            for (int j = 0; j < k;) {
                const int z = 1 + static_cast<int>(rng.bounded(70));
                if (!used[static_cast<size_t>(z)]) {
                    used[static_cast<size_t>(z)] = true;
                    ++j;
                }
            }
            int j = 0;
            for (int z = 1; z <= 70; ++z)
                if (used[static_cast<size_t>(z)])
                    t.z[static_cast<size_t>(j++)] = static_cast<uint8_t>(z);
            // Every row gets the same slip number and stake, which lets sortTextKey write these
            // constants back instead of carrying them through its texts.
            t.setScheinNr(QStringLiteral("00000"));
            t.einsatz = 100;
        }
        return serialize(rows);
    }();
    return data;
}

void writeList(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(listData());
}

void BM_SortIntegerKey(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Liste.KENO"));
    for (auto _ : state) {
        state.PauseTiming();
        // The sort rewrites the file at path, so each round needs the unsorted list again; without
        // this, later rounds would time an already sorted input.
        writeList(path);
        state.ResumeTiming();
        if (TippListeSortieren(path, 5) != Ergebnis::Ok)
            state.SkipWithError("sort failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The text approach: every row a text of its cells, the key a text of 72 characters.
void sortTextKey(const QString& path)
{
    const std::vector<TippSatz> recs = readAllTipps(path);
    const QLocale de(QLocale::German, QLocale::Germany);
    std::vector<QString> rows(recs.size());
    std::vector<QString> keys(recs.size());
    // Indexed by count minus one: two numbers give A, ten give I. A single number gives Z and so
    // sorts behind all the other types.
    const QString letters = QStringLiteral("ZABCDEFGHIJ");
    for (size_t r = 0; r < recs.size(); ++r) {
        QString row = de.toString(static_cast<qlonglong>(r + 1));
        // A blank sorts before X, so within a type the row with the smaller first differing number
        // comes first: 1, 5 has a blank at index 0 where 2, 3 has an X.
        QString map = QString(70, QLatin1Char('X')) + QLatin1Char(' ');   // a blank for each number held
        int c = 0;
        for (uint8_t z : recs[r].z) {
            row += QLatin1Char('\t');
            if (z) {
                row += QString::number(z);
                map[z - 1] = QLatin1Char(' ');
                ++c;
            } else {
                row += QLatin1Char(' ');
            }
        }
        // A row without numbers gets a key of blanks alone and sorts ahead of every lettered key.
        keys[r] = c ? letters[c - 1] + map : QString(70, QLatin1Char(' '));
        row += QLatin1Char('\t') + keys[r];
        rows[r] = std::move(row);
    }
    // Indices are sorted, not the texts; the stable sort keeps rows with equal keys in their file
    // order.
    std::vector<size_t> order(recs.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    platform::AtomicFile out(path);
    out.open();
    QByteArray buf;
    char rec[TippSatz::Size];
    for (size_t i : order) {
        const QStringList cells = rows[i].split(QLatin1Char('\t'));
        TippSatz t;
        // Cell 0 is the row number, so the ten numbers sit in cells 1 to 10 and the key in cell 11
        // is not read. The blank of an empty place trims to nothing, and toInt turns that back
        // into 0.
        for (int s = 0; s < 10; ++s)
            t.z[static_cast<size_t>(s)] = static_cast<uint8_t>(cells[s + 1].trimmed().toInt());
        t.setScheinNr(QStringLiteral("00000"));
        t.einsatz = 100;
        t.toBytes(rec);
        buf.append(rec, TippSatz::Size);
    }
    out.write(buf);
    out.commit();
}

void BM_SortTextKey(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Liste.KENO"));
    for (auto _ : state) {
        state.PauseTiming();
        writeList(path);
        state.ResumeTiming();
        sortTextKey(path);
    }
    // Lets the library report rows per second, comparable between both ways despite their
    // different iteration counts.
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

BENCHMARK(BM_SortIntegerKey)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortTextKey)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
