// The HTML report of a tip list.
#include "core/formate.h"
#include "core/records.h"
#include "mainwindow/modTippReport.h"
#include "support/testenv.h"

#include <QDir>
#include <atomic>
#include <thread>

using namespace tipplisten;

namespace {

QByteArray list(int rows)
{
    std::vector<TippSatz> recs(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        recs[static_cast<size_t>(i)].z = {static_cast<uint8_t>(i % 70 + 1), 70};
        recs[static_cast<size_t>(i)].setScheinNr("04711");
        recs[static_cast<size_t>(i)].einsatz = 200;
    }
    return serialize(recs);
}

} // namespace

TEST(TippReportTexte, HeaderAndFooterOfFirstMiddleAndLastPage)
{
    EXPECT_EQ(ReportKopf(1, 1, QDate(2024, 3, 5)), "Seite 1 von 1|>Stand: 05.03.2024");
    EXPECT_EQ(ReportFuss(1, 1, 1, 1), "Anzahl Tippreihen: 1|>Endsumme: 1");
    EXPECT_EQ(ReportFuss(2, 30, 1234, 100), ">Zwischensumme: 100");
    EXPECT_EQ(ReportFuss(30, 30, 1234, 1234), "Anzahl Tippreihen: 1.234|>Endsumme: 1234");
    EXPECT_EQ(ReportUntertitel("C:\\Programm\\TIPPS\\Meine.KENO"), "Tippreihen-Protokoll:  Meine.KENO");
    EXPECT_EQ(ReportUntertitel("/opt/Quotara/TIPPS/Meine.KENO"), "Tippreihen-Protokoll:  Meine.KENO");
}

class TippReportDatei : public ProgramFolderTest {};

TEST_F(TippReportDatei, PagesCarryRunningCountsAndTheTotal)
{
    const QString f = testenv::writeFile(path("TIPPS/Meine.KENO"), list(120));
    auto zeilen = std::make_shared<qint64>(99);
    qint64 calls = 0;
    platform::HtmlReport r = TippReport(f, 120, QDate(2024, 3, 5), zeilen);
    QDir().mkpath(path("Report"));
    platform::HtmlPages pages;
    ASSERT_EQ(platform::exportHtmlReport(ReportDatei(), r, &pages, [&](qint64, qint64) { ++calls; return true; }),
              Ergebnis::Ok);
    EXPECT_EQ(ReportDatei(), path("Report/report.htm"));
    EXPECT_EQ(calls, 120);
    EXPECT_EQ(*zeilen, 120);
    ASSERT_EQ(pages.count(), 3);
    const QByteArray html = testenv::readFile(ReportDatei());
    EXPECT_TRUE(html.contains("<h2>Tippreihen-Protokoll: &nbsp;Meine.KENO</h2>"));
    EXPECT_TRUE(html.contains("<td>Seite 1 von 3</td><td class=\"r\">Stand: 05.03.2024</td>"));
    EXPECT_TRUE(html.contains("<td></td><td class=\"r\">Zwischensumme: 50</td>"));
    EXPECT_TRUE(html.contains("<td></td><td class=\"r\">Zwischensumme: 100</td>"));
    EXPECT_TRUE(html.contains("<td>Anzahl Tippreihen: 120</td><td class=\"r\">Endsumme: 120</td>"));
    // Numbers with two digits, as the grid shows them.
    EXPECT_TRUE(html.contains("<tr><td class=\"r\">1</td><td class=\"c\">01</td><td class=\"c\">70</td>"));
    EXPECT_TRUE(html.contains("<tr><td class=\"r\">9</td><td class=\"c\">09</td><td class=\"c\">70</td>"));
    // One row: record number, the two numbers, eight empty slots, slip and stake.
    EXPECT_TRUE(html.contains("<tr><td class=\"r\">51</td><td class=\"c\">51</td><td class=\"c\">70</td>"
                              "<td class=\"c\">&nbsp;</td>"));
    EXPECT_TRUE(html.contains("<td class=\"c\">04711</td><td class=\"r\">200</td></tr>"));
}

TEST_F(TippReportDatei, RowsToRepairAreWrittenAsTheGridShowsThemWhileTheWindowShowsRows)
{
    // A list just generated: no slip numbers, no stakes. The grid has shown its first rows;
    // the report, on another thread, meets rows to repair and writes them from the grid's
    // list, while this thread keeps showing the first rows. Small blocks and a small cache
    // make both threads read and drop blocks all the time.
    std::vector<TippSatz> recs;
    for (int i = 0; i < 3000; ++i)
        recs.push_back(testenv::makeTipp({i % 69 + 1, 70}, "00000", 0));
    const QString f = testenv::writeFile(path("TIPPS/Neu.KENO"), serialize(recs));
    grid::TippListe liste(8, 2);
    liste.setTippsJeSchein(5);
    ASSERT_TRUE(liste.oeffnen(f).istOk());
    for (qint64 n = 1; n <= 20; ++n)
        liste.zeile(n);
    QDir().mkpath(path("Report"));

    std::atomic<bool> fertig{false};
    Ergebnis status;
    platform::HtmlPages pages;
    std::thread bericht([&] {
        status = TippReportSchreiben(ReportDatei(), f, 3000, QDate(2024, 3, 5), &liste, &pages);
        fertig = true;
    });
    while (!fertig)
        for (qint64 n = 1; n <= 20; ++n)
            EXPECT_NE(liste.zeile(n).scheinNrText(), "00000");
    bericht.join();

    ASSERT_EQ(status, Ergebnis::Ok);
    EXPECT_EQ(pages.count(), 60);
    const QByteArray html = testenv::readFile(ReportDatei());
    const std::vector<TippSatz> geschrieben = readAllTipps(f);
    ASSERT_EQ(geschrieben.size(), 3000u);
    qsizetype ab = 0;
    for (qint64 n = 1; n <= 3000; ++n) {
        const TippSatz t = liste.zeile(n);
        const TippSatz& d = geschrieben[static_cast<size_t>(n - 1)];
        ASSERT_EQ(d.scheinNrText(), t.scheinNrText()) << n;
        ASSERT_EQ(d.einsatz, 100) << n;
        ASSERT_NE(t.scheinNrText(), "00000") << n;
        // Row n of the report carries the row's slip number and stake, in row order.
        const QByteArray zeile = "<tr><td class=\"r\">" + formatAnzahl(n).toLatin1() + "</td>";
        ab = html.indexOf(zeile, ab);
        ASSERT_GE(ab, 0) << n;
        const qsizetype ende = html.indexOf("</tr>", ab);
        EXPECT_TRUE(html.mid(ab, ende - ab).endsWith(">" + t.scheinNrText().toLatin1() + "</td><td class=\"r\">100</td>"))
            << n;
    }
}
