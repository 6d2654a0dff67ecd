#pragma once
// HTML reports of a table, page by page. The caller hands over the column captions, the
// row count and a callback that gives the cell texts of a row; the exporter asks for each
// page's header and footer text, and reports the rows written to progress. A header or footer text is split
// at the marker "|>" into a left and a right-hand part; a text that begins with ">" (and
// holds no marker) is a right-hand part alone.
//
// The file is HTML in Windows-1252 with a matching charset declaration, written through a
// work file: a failed or cancelled export leaves the previous report as it was. Every
// page repeats title, subtitle and column captions, so a single page prints on its own.
#include "platform/ergebnis.h"
#include "platform/progress.h"

#include <QBitArray>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

enum class HtmlAlign { Left, Center, Right };

struct HtmlColumn {
    QString caption;
    HtmlAlign align = HtmlAlign::Left;
};

struct HtmlReport {
    QString title;
    QString subtitle;
    std::vector<HtmlColumn> columns;
    qint64 rows = 0;
    int rowsPerPage = 50;
    // Cell texts of row r (1..rows), one per column; missing cells stay empty.
    std::function<void(qint64 row, QStringList& cells)> cells;
    // In place of cells: the texts and which of them are bold (bit i for column i).
    std::function<void(qint64 row, QStringList& cells, QBitArray& bold)> styledCells;
    // A closing row under the last page's rows (column totals); none when empty.
    QStringList footerRow;
    // Texts of page p of n (p from 1); the footer also gets the row total.
    std::function<QString(int page, int pages)> header;
    std::function<QString(int page, int pages, qint64 rows)> footer;
};

// What was written: the file and where each page stands in it.
struct HtmlPages {
    QString file;
    QByteArray head;                                  // document start up to <body>
    std::vector<std::pair<qint64, qint64>> pages;     // byte offset and length of each page
    int count() const { return static_cast<int>(pages.size()); }
};


int htmlPageCount(qint64 rows, int rowsPerPage);     // at least 1
// progress hears (rows written, rows) after each row; its false cancels the export. A
// window passes its runner's progress through a ProgressThrottle.
Ergebnis exportHtmlReport(const QString& file, const HtmlReport& report, HtmlPages* written = nullptr,
                          const Progress& progress = {});

// Page p (from 1) of a written report as a document of its own, for preview and print;
// "" when the page cannot be read.
QString htmlReportPage(const HtmlPages& pages, int page);

// Left and right-hand part of a header or footer text.
std::pair<QString, QString> splitHeaderText(const QString& text);

// Text as HTML in Windows-1252: markup characters escaped, characters without a
// Windows-1252 byte as numeric references, inner runs of blanks kept.
QByteArray htmlText1252(const QString& text);

} // namespace platform
