#pragma once
// The HTML report of a tip list: title "KENO", the list's file name as subtitle, one table
// row per record, pages headed "Seite p von n" and "Stand: <date>", closed by the running
// row count or, on the last page, by the totals.
#include "core/modGrid.h"
#include "core/records.h"
#include "platform/htmlexport.h"

#include <QDate>
#include <QString>
#include <atomic>
#include <memory>

namespace tipplisten {

QString ReportKopf(int page, int pages, const QDate& today);
QString ReportFuss(int page, int pages, qint64 rowTotal, qint64 reportZeilen);
QString ReportUntertitel(const QString& tippDatei);
QString ReportDatei();                      // <program folder>/Report/report.htm

// The report of the list at listPath with rows rows. The rows come from zeile (the grid's
// rows as shown) or, without it, are read from the file as the export asks for them.
// reportZeilen counts the rows exported so far (reset here). The export's progress goes to
// platform::exportHtmlReport.
// With reparatur, rows read from the file are checked: one the grid would repair as it shows
// it (grid::brauchtReparatur) sets *reparatur, and the report no longer matches the grid.
platform::HtmlReport TippReport(const QString& listPath, qint64 rows, const QDate& today,
                                std::shared_ptr<qint64> reportZeilen,
                                std::function<TippSatz(qint64 row)> zeile = {},
                                std::shared_ptr<std::atomic<bool>> reparatur = {});

// The report of the list at listPath with rows rows written to ziel, as the main window writes
// it on its runner's worker thread; the pages go to seiten. The rows are read from the file
// while they are the rows gezeigt (the grid's list of that file, or null) shows: up to a row
// the grid would repair as it shows it. Then the report is written anew from gezeigt's rows,
// which repairs every row as the grid does and writes it back. progress hears the rows
// written (at most every 50 ms); false cancels.
Ergebnis TippReportSchreiben(const QString& ziel, const QString& listPath, qint64 rows, const QDate& today,
                             grid::TippListe* gezeigt, platform::HtmlPages* seiten,
                             const platform::Progress& progress = {});

} // namespace tipplisten
