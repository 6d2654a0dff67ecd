/*
 * Builds a paged HTML report in memory one page at a time, writes each page to a work file and
 * commits it at the end. While writing, it notes the byte offset and length of each page, so that
 * a single page can later be read back from the file and completed with the stored head and the
 * closing tags. Text from the caller passes through one escaping routine that yields Windows-1252
 * bytes, which is why lengths of the built pages are also positions in the file.
 */
#include "platform/htmlexport.h"

#include "platform/atomicfile.h"
#include "platform/codec1252.h"

#include <QFile>

namespace platform {
namespace {

// The result begins with a blank so that it can follow the tag name directly; left alignment needs
// no class.
const char* alignClass(HtmlAlign a)
{
    switch (a) {
    case HtmlAlign::Center: return " class=\"c\"";
    case HtmlAlign::Right: return " class=\"r\"";
    default: return "";
    }
}

bool isCp1252(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return true;
    // "?" is the sign of a character without a byte. A real question mark has already been
    // accepted by the ASCII test above.
    return toCp1252(QString(QChar(c))) != "?";
}

QByteArray headerLine(const char* cls, const QString& text)
{
    const auto [left, right] = splitHeaderText(text);
    // The width as an attribute as well: the program's own preview takes no width from the
    // style sheet, and the right-hand part must stand at the right edge there, too.
    return QByteArray("<table class=\"") + cls + "\" width=\"100%\"><tr><td>" + htmlText1252(left)
         + "</td><td class=\"r\">" + htmlText1252(right) + "</td></tr></table>\n";
}

} // namespace

int htmlPageCount(qint64 rows, int rowsPerPage)
{
    if (rowsPerPage < 1)
        rowsPerPage = 1;
    // Rounds up: 101 rows at 50 a page give (101 + 49) / 50 = 3. A report without rows still has
    // one page, with its titles and captions.
    return rows <= 0 ? 1 : static_cast<int>((rows + rowsPerPage - 1) / rowsPerPage);
}

std::pair<QString, QString> splitHeaderText(const QString& text)
{
    // The marker is looked for first, so in ">a|>b" the left part is ">a"; the leading ">" counts
    // only when there is no marker.
    const qsizetype m = text.indexOf(QLatin1String("|>"));
    if (m >= 0)
        return {text.left(m), text.mid(m + 2)};
    if (text.startsWith(QLatin1Char('>')))
        return {QString(), text.mid(1)};
    return {text, QString()};
}

namespace {

// Appends text as HTML in Windows-1252 to out (see htmlText1252).
void appendHtmlText(QByteArray& out, const QString& text)
{
    // Plain ASCII without markup characters or runs of blanks (every cell of a tip report)
    // goes over as it is.
    bool plain = true;
    for (qsizetype i = 0; i < text.size() && plain; ++i) {
        const char16_t c = text[i].unicode();
        plain = c < 0x80 && c != '<' && c != '>' && c != '&' && c != '"'
                && !(c == ' ' && i > 0 && text[i - 1] == QLatin1Char(' '));
    }
    if (plain) {
        // One byte per character is enough here, so the buffer grows once and is filled directly.
        const qsizetype at = out.size();
        out.resize(at + text.size());
        char* p = out.data() + at;
        for (const QChar ch : text)
            *p++ = static_cast<char>(ch.unicode());
        return;
    }
    // Remembers whether the previous character was a blank. HTML folds runs of blanks into one, so
    // the first stays ordinary and the following ones become &nbsp;: three blanks give "
    // &nbsp;&nbsp;".
    bool blank = false;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        const bool isBlank = c == ' ';
        if (isBlank && blank)
            out += "&nbsp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else if (c < 0x80)
            out += static_cast<char>(c);
        else if (isCp1252(c))
            out += toCp1252(QString(ch));
        else
            out += "&#" + QByteArray::number(static_cast<uint>(c)) + ';';
        blank = isBlank;
    }
}

} // namespace

QByteArray htmlText1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() + 8);
    appendHtmlText(out, text);
    return out;
}

Ergebnis exportHtmlReport(const QString& file, const HtmlReport& report, HtmlPages* written,
                          const Progress& progress)
{
    const int perPage = report.rowsPerPage < 1 ? 1 : report.rowsPerPage;
    const int pages = htmlPageCount(report.rows, perPage);
    HtmlPages info;
    info.file = file;
    // The charset named here must match the bytes htmlText1252 makes. The classes c, r, daten,
    // kopf, fuss and seite are used by the markup built below and in the helpers; rename them in
    // both places.
    info.head =
        "<!DOCTYPE html>\n<html>\n<head>\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\n"
        "<title>" + htmlText1252(report.title) + "</title>\n"
        "<style>\n"
        "body { font-family: Arial, Helvetica, sans-serif; font-size: 10pt; }\n"
        "h1 { font-size: 14pt; margin: 6px 0 2px 0; }\n"
        "h2 { font-size: 11pt; font-weight: normal; margin: 0 0 6px 0; }\n"
        "table { border-collapse: collapse; width: 100%; }\n"
        "table.daten th { background-color: #d8e9ec; }\n"
        "table.daten th, table.daten td { border: 1px solid #808080; padding: 1px 4px; white-space: nowrap; }\n"
        "table.kopf td, table.fuss td { padding: 2px 0; }\n"
        ".c { text-align: center; }\n.r { text-align: right; }\n"
        "div.seite { page-break-after: always; margin-bottom: 24px; }\n"
        "</style>\n</head>\n<body>\n";

    AtomicFile out(file);
    if (!out.open())
        return Ergebnis::fehler(out.errorString());
    // Position of the next page in the file, in bytes; the first page begins right after the head.
    qint64 pos = info.head.size();
    out.write(info.head);

    QByteArray captions = "<tr>";
    for (const HtmlColumn& c : report.columns)
        captions += QByteArray("<th") + alignClass(c.align) + '>' + htmlText1252(c.caption) + "</th>";
    captions += "</tr>\n";

    // The opening tag of each column's cells, made once.
    std::vector<QByteArray> cellOpen;
    for (const HtmlColumn& c : report.columns)
        cellOpen.push_back(QByteArray("<td") + alignClass(c.align) + '>');

    QStringList cells;
    QBitArray bold;
    qint64 row = 0;
    for (int p = 1; p <= pages; ++p) {
        QByteArray page = "<div class=\"seite\">\n";
        page += headerLine("kopf", report.header ? report.header(p, pages) : QString());
        page += "<h1>" + htmlText1252(report.title) + "</h1>\n<h2>" + htmlText1252(report.subtitle)
              + "</h2>\n<table class=\"daten\" width=\"100%\">\n" + captions;
        // row runs on across the pages: 120 rows at 50 a page end at 50, 100 and 120. The product
        // is formed in 64 bits because p * perPage may exceed an int.
        const qint64 last = std::min<qint64>(report.rows, static_cast<qint64>(p) * perPage);
        while (row < last) {
            ++row;
            // Emptied for each row, so that a callback which sets fewer cells or bits does not
            // show those of the row before.
            cells.clear();
            bold.clear();
            if (report.styledCells)
                report.styledCells(row, cells, bold);
            else if (report.cells)
                report.cells(row, cells);
            page += "<tr>";
            for (size_t c = 0; c < report.columns.size(); ++c) {
                const qsizetype i = static_cast<qsizetype>(c);
                page += cellOpen[c];
                if (i < cells.size() && !cells[i].isEmpty()) {
                    // The callback may leave bold shorter than the columns, and testBit needs an
                    // index inside the array.
                    const bool b = i < bold.size() && bold.testBit(i);
                    if (b)
                        page += "<b>";
                    appendHtmlText(page, cells[i]);
                    if (b)
                        page += "</b>";
                } else {
                    page += "&nbsp;";
                }
                page += "</td>";
            }
            page += "</tr>\n";
            // Returning here skips the commit, so the report that was there before stays in place.
            if (!progress(row, report.rows))
                return Ergebnis::Abgebrochen;
        }
        // The closing row uses th cells and so gets the shading of the captions. An empty report
        // has it too, on its only page.
        if (p == pages && !report.footerRow.isEmpty()) {
            page += "<tr>";
            for (size_t c = 0; c < report.columns.size(); ++c) {
                const qsizetype i = static_cast<qsizetype>(c);
                page += QByteArray("<th") + alignClass(report.columns[c].align) + '>';
                if (i < report.footerRow.size() && !report.footerRow[i].isEmpty())
                    appendHtmlText(page, report.footerRow[i]);
                else
                    page += "&nbsp;";
                page += "</th>";
            }
            page += "</tr>\n";
        }
        page += "</table>\n";
        page += headerLine("fuss", report.footer ? report.footer(p, pages, report.rows) : QString());
        page += "</div>\n";
        if (!out.write(page))
            return Ergebnis::fehler(out.errorString());
        // With a head of 900 bytes and pages of 4000 and 3000, the entries are (900, 4000) and
        // (4900, 3000).
        info.pages.emplace_back(pos, page.size());
        pos += page.size();
    }
    out.write("</body>\n</html>\n");
    // A long report goes to the disk piece by piece, with a look at the window in between.
    if (!out.commit([&](qint64, qint64) { return progress(report.rows, report.rows); }))
        return Ergebnis::fehler(out.errorString());
    // Filled only after the commit, so after a failed or cancelled export the caller's old page
    // table still fits the old file.
    if (written)
        *written = std::move(info);
    return Ergebnis::Ok;
}

QString htmlReportPage(const HtmlPages& pages, int page)
{
    // Must come before the table is indexed with page - 1.
    if (page < 1 || page > pages.count())
        return QString();
    QFile f(pages.file);
    const auto [offset, length] = pages.pages[static_cast<size_t>(page - 1)];
    if (!f.open(QIODevice::ReadOnly) || !f.seek(offset))
        return QString();
    // The offsets hold only for the file as that export wrote it; after another export to the same
    // name, use the new HtmlPages. A file that ends too early is noticed by the length, and no
    // partial page is returned.
    const QByteArray body = f.read(length);
    if (body.size() != length)
        return QString();
    return fromCp1252(pages.head + body + "</body>\n</html>\n");
}

} // namespace platform
