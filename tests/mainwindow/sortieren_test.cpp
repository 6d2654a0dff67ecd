// Row order of a tip list.
#include "mainwindow/modSortieren.h"
#include "support/testenv.h"

#include <QDir>
#include <QRandomGenerator>
#include <algorithm>

using namespace tipplisten;

namespace {

// The order written out as text: a letter for the count of numbers, then a map of 70
// places with a blank for each number held and "X" for each missing, so that within a type
// the rows go by their numbers ascending.
QString textKey(const TippSatz& t)
{
    int c = 0;
    QString map(70, QLatin1Char('X'));
    map += QLatin1Char(' ');
    for (uint8_t z : t.z)
        if (z) {
            ++c;
            map[z - 1] = QLatin1Char(' ');
        }
    if (c == 0)
        return QString(70, QLatin1Char(' '));
    return QString(QStringLiteral("ZABCDEFGHIJ")[c - 1]) + map;
}

} // namespace

class Sortieren : public ProgramFolderTest {};

TEST_F(Sortieren, OrdersEmptyRowsTypesTwoToTenThenSingleNumbersKeepingEqualRowsInOrder)
{
    const std::vector<TippSatz> rows = {
        testenv::makeTipp({1, 2, 3}, "11111"), testenv::makeTipp({7}, "22222"), testenv::makeTipp({}, "33333"), testenv::makeTipp({3, 12}, "44444", 150),
        testenv::makeTipp({1, 3}, "55555", 500), testenv::makeTipp({2, 3}, "66666"), testenv::makeTipp({3, 12}, "77777", 1000),
        testenv::makeTipp({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "88888"), testenv::makeTipp({61, 70}, "99999"), testenv::makeTipp({60, 70}, "12121")};
    // A name without ".KENO": the list itself must survive the write-back.
    const QString list = testenv::writeFile(path("TIPPS/Liste"), serialize(rows));
    ASSERT_EQ(TippListeSortieren(list, 0), Ergebnis::Ok);
    const auto out = readAllTipps(list);
    QStringList slips;
    for (const TippSatz& t : out)
        slips << t.scheinNrText();
    EXPECT_EQ(slips.join(' ').toStdString(),
              "33333 55555 66666 44444 77777 12121 99999 11111 88888 22222");
    EXPECT_EQ(out[3].einsatz, 100);      // 150 is no stake
    EXPECT_EQ(out[4].einsatz, 1000);
    EXPECT_EQ(QDir(path("TIPPS")).entryList(QDir::Files), QStringList{"Liste"});
}

TEST_F(Sortieren, MatchesTheTextOrderOnRandomListsAndRestampsSlips)
{
    QRandomGenerator rng(7);
    std::vector<TippSatz> rows;
    const int kRows = 140000;           // more than two of the parts the sort merges
    for (int i = 0; i < kRows; ++i) {
        TippSatz t;
        const int k = static_cast<int>(rng.bounded(11));
        for (int j = 0; j < k; ++j)     // numbers around 60/61 often, duplicates of rows likely
            t.z[static_cast<size_t>(j)] = static_cast<uint8_t>(rng.bounded(2) ? 55 + rng.bounded(10) : 1 + rng.bounded(70));
        std::sort(t.z.begin(), t.z.begin() + k);
        t.z = [&] { auto z = t.z; auto e = std::unique(z.begin(), z.begin() + k); std::fill(e, z.end(), 0); return z; }();
        // Distinct slip numbers while there are any, then none.
        t.setScheinNr(i < 99999 ? QString::number(i + 1).rightJustified(5, QLatin1Char('0')) : QStringLiteral("00000"));
        t.einsatz = 200;
        rows.push_back(t);
    }
    std::vector<size_t> expected(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        expected[i] = i;
    std::vector<QString> keys;
    for (const TippSatz& t : rows)
        keys.push_back(textKey(t));
    std::stable_sort(expected.begin(), expected.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });

    const QString list = testenv::writeFile(path("TIPPS/Zufall.KENO"), serialize(rows));
    qint64 last = -1;
    ASSERT_EQ(TippListeSortieren(list, 0, [&](qint64 d, qint64 t) { last = d; EXPECT_EQ(t, 2 * kRows); return true; }),
              Ergebnis::Ok);
    EXPECT_EQ(last, 2 * kRows);
    const auto out = readAllTipps(list);
    ASSERT_EQ(out.size(), rows.size());
    for (size_t r = 0; r < out.size(); ++r)
        ASSERT_EQ(out[r], rows[expected[r]]) << r;

    // Five rows per slip: every row takes the slip number of its slip's first row.
    ASSERT_EQ(TippListeSortieren(list, 5), Ergebnis::Ok);
    const auto stamped = readAllTipps(list);
    for (size_t r = 0; r < stamped.size(); ++r) {
        EXPECT_EQ(stamped[r].z, out[r].z);
        EXPECT_EQ(stamped[r].scheinNr, out[r - r % 5].scheinNr);
    }
}

TEST_F(Sortieren, EmptyListStaysEmptyAndCancelOrMissingFileChangesNothing)
{
    const QString empty = testenv::writeFile(path("TIPPS/Leer.KENO"), {});
    EXPECT_EQ(TippListeSortieren(empty, 5), Ergebnis::Ok);
    EXPECT_TRUE(QFile::exists(empty));
    EXPECT_EQ(testenv::readFile(empty).size(), 0);

    const QByteArray data = serialize({testenv::makeTipp({9, 8}), testenv::makeTipp({1, 2})});
    const QString list = testenv::writeFile(path("TIPPS/A.KENO"), data);
    EXPECT_EQ(TippListeSortieren(list, 5, [](qint64, qint64) { return false; }), Ergebnis::Abgebrochen);
    EXPECT_EQ(testenv::readFile(list), data);
    EXPECT_EQ(TippListeSortieren(path("TIPPS/Fehlt.KENO"), 5), Ergebnis::Fehler);
    EXPECT_FALSE(QFile::exists(path("TIPPS/Fehlt.KENO")));
    EXPECT_EQ(QDir(path("TIPPS")).entryList(QDir::Files), (QStringList{"A.KENO", "Leer.KENO"}));
}

TEST_F(Sortieren, SlipsHeadedByRowsOfOneOldSlipGetDistinctNumbers)
{
    // Slip 11111 holds the rows that sort to places 1 and 6, so both new slips would be
    // headed by one of its rows.
    const std::vector<TippSatz> rows = {
        testenv::makeTipp({1, 2}, "11111"), testenv::makeTipp({1, 2, 3, 4}, "11111"),
        testenv::makeTipp({1, 2, 3, 4, 5}, "11111"), testenv::makeTipp({2, 3, 4, 5, 6}, "11111"),
        testenv::makeTipp({3, 4, 5, 6, 7}, "11111"),
        testenv::makeTipp({10, 11, 12}, "22222"), testenv::makeTipp({10, 11, 13}, "22222"),
        testenv::makeTipp({10, 11, 14}, "22222"), testenv::makeTipp({10, 11, 15}, "22222"),
        testenv::makeTipp({20, 21, 22, 23, 24, 25}, "22222")};
    const QString list = testenv::writeFile(path("TIPPS/Scheine.KENO"), serialize(rows));
    ASSERT_EQ(TippListeSortieren(list, 5), Ergebnis::Ok);
    const auto out = readAllTipps(list);
    ASSERT_EQ(out.size(), 10u);
    EXPECT_EQ(out[0].scheinNrText(), "11111");
    for (size_t r = 0; r < out.size(); ++r)
        EXPECT_EQ(out[r].scheinNr, out[r - r % 5].scheinNr) << r;
    const QString zweiter = out[5].scheinNrText();
    EXPECT_NE(zweiter, "11111");
    EXPECT_NE(zweiter, "22222");
    EXPECT_EQ(zweiter.size(), 5);
    EXPECT_GT(zweiter.toInt(), 0);
}
