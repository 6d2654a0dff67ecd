// The progress of the loops that walk a whole tip list or text file: it only rises, stays
// within its total and reports the end once, as the last report, so the window's bar ends
// full and is then reset.
#include "core/modGrid.h"
#include "mainwindow/modSortieren.h"
#include "mainwindow/modTextExport.h"
#include "mainwindow/modTextImport.h"
#include "support/testenv.h"

#include <QDir>
#include <functional>

using namespace tipplisten;

class ProgressReports : public ProgramFolderTest {};

TEST_F(ProgressReports, RisesWithinItsTotalAndReportsTheEndOnceAtTheEnd)
{
    std::vector<TippSatz> recs;
    // The three numbers of a row stay within 1 to 70 and differ, as their offsets 0, 5 and 9 are
    // less than 70 apart: i = 69 gives 70, 5 and 9.
    for (int i = 0; i < 3000; ++i)
        recs.push_back(testenv::makeTipp({i % 70 + 1, (i + 5) % 70 + 1, (i + 9) % 70 + 1}, "00001"));
    const QString liste = testenv::writeFile(path("Liste.KENO"), serialize(recs));
    QByteArray text, system;
    for (int i = 0; i < 3000; ++i) {
        // Even rows end in LF and odd ones in CRLF, so one file holds both line ends; i = 69 gives
        // "70;3" with CRLF.
        text += QByteArray::number(i % 70 + 1) + ";" + QByteArray::number((i + 3) % 70 + 1) + (i % 2 ? "\r\n" : "\n");
        system += QByteArray::number(i % 6 + 1) + "," + QByteArray::number((i + 1) % 6 + 1) + "\r\n";
    }
    const QString txt = testenv::writeFile(path("Liste.txt"), text);
    // The same lines behind a UTF-8 byte order mark, so the file is three bytes longer than its
    // text.
    const QString utf8 = testenv::writeFile(path("Utf8.txt"), "\xEF\xBB\xBF" + text);
    const QString sys = testenv::writeFile(path("System.txt"), system);

    struct Fall {
        const char* name;
        std::function<bool(const platform::Progress&)> lauf;
    };
    // The cases run in this order and share the list: the export reads it before the sort and the
    // row deletion, which are given no other target path.
    const Fall faelle[] = {
        {"export", [&](const platform::Progress& p) {
             return TippListeAlsText(liste, path("Export.txt"), QLatin1Char(','), p).status() == Ergebnis::Ok;
         }},
        {"tip import", [&](const platform::Progress& p) {
             return TextAlsTippliste(txt, path("Import.KENO"), 5, p).status() == Ergebnis::Ok;
         }},
        {"tip import UTF-8", [&](const platform::Progress& p) {
             return TextAlsTippliste(utf8, path("Utf8.KENO"), 5, p).status() == Ergebnis::Ok;
         }},
        {"system import", [&](const platform::Progress& p) {
             return TextAlsSystem(sys, path("System.TXT"), p).status() == Ergebnis::Ok;
         }},
        {"row sort", [&](const platform::Progress& p) { return TippListeSortieren(liste, 5, p) == Ergebnis::Ok; }},
        {"row delete", [&](const platform::Progress& p) { return grid::zeileLoeschen(liste, 7, 5, p).istOk(); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<std::pair<qint64, qint64>> berichte;
        // A run that fails ends the whole test here, so the cases after it are not run.
        ASSERT_TRUE(f.lauf([&](qint64 done, qint64 total) {
            berichte.emplace_back(done, total);
            return true;
        }));
        // Must stop the test, since back() on an empty vector is undefined.
        ASSERT_FALSE(berichte.empty());
        // The last report's total is the yardstick for all reports, so a total that changes midway
        // fails below.
        const qint64 total = berichte.back().second;
        EXPECT_GT(total, 0);
        EXPECT_EQ(berichte.back().first, total);
        qint64 vorher = 0;
        int enden = 0;
        // Equal neighbours pass the rising check: 0, 50, 50, 100 of 100 is accepted.
        for (const auto& [done, t] : berichte) {
            EXPECT_EQ(t, total);
            EXPECT_GE(done, vorher);
            EXPECT_LE(done, total);
            vorher = done;
            enden += done == total ? 1 : 0;
        }
        // Catches what the rising check lets through: 50, 100, 100 of 100 counts two ends.
        EXPECT_EQ(enden, 1);
    }
}
