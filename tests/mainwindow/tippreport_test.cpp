// The HTML report of a tip list.
#include "core/records.h"
#include "mainwindow/modTippReport.h"
#include "support/testenv.h"

#include <QDir>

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
