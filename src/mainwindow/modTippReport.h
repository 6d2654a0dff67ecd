#pragma once
// The HTML report of a tip list: title "KENO", the list's file name as subtitle, one table
// row per record, pages headed "Seite p von n" and "Stand: <date>", closed by the running
// row count or, on the last page, by the totals.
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

} // namespace tipplisten
