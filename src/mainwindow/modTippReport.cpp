/*
 * Describes a tip list as an HTML report and has it exported, first from the file and, where the
 * grid would repair a row, a second time from the grid's rows. TippReport supplies the columns and
 * the callbacks for cells, header and footer. These share reportZeilen, which the cells callback
 * raises and the footer prints. The flag reparatur links the passes: reading a block sets it, the
 * progress callback then stops the first export, and TippReportSchreiben starts the second.
 */
#include "mainwindow/modTippReport.h"

#include "core/formate.h"
#include "core/recordtext.h"
#include "core/modGrid.h"
#include "platform/appdirs.h"

#include <QLocale>
#include <algorithm>
#include <array>

namespace tipplisten {

QString ReportKopf(int page, int pages, const QDate& today)
{
    return QStringLiteral("Seite %1 von %2|>Stand: %3")
        .arg(page)
        .arg(pages)
        .arg(today.toString(QStringLiteral("dd.MM.yyyy")));
}

// The running count fits a page only when its footer is asked for after its rows: with 40 rows a
// page, page 2 of 3 shows 80.
QString ReportFuss(int page, int pages, qint64 rowTotal, qint64 reportZeilen)
{
    if (page == pages)
        return QStringLiteral("Anzahl Tippreihen: ")
             + formatAnzahl(rowTotal)
             + QStringLiteral("|>Endsumme: ") + QString::number(reportZeilen);
    return QStringLiteral(">Zwischensumme: ") + QString::number(reportZeilen);
}

QString ReportUntertitel(const QString& tippDatei)
{
    // Both kinds of separator are looked for. Without one the larger result is -1, so mid(0) keeps
    // the whole name.
    const qsizetype slash = std::max(tippDatei.lastIndexOf(QLatin1Char('/')), tippDatei.lastIndexOf(QLatin1Char('\\')));
    return QStringLiteral("Tippreihen-Protokoll:  ") + tippDatei.mid(slash + 1);
}

QString ReportDatei()
{
    // Only the folder is looked up without regard to letter case; the file name is appended as it
    // stands.
    return platform::inProgramFolder(QStringLiteral("Report")) + QStringLiteral("/report.htm");
}

// The callbacks own their state through shared pointers, so the report may outlive this call. That
// state moves on with the rows, so each export pass needs a report of its own.
platform::HtmlReport TippReport(const QString& listPath, qint64 rows, const QDate& today,
                                std::shared_ptr<qint64> reportZeilen,
                                std::function<TippSatz(qint64 row)> zeile,
                                std::shared_ptr<std::atomic<bool>> reparatur)
{
    using platform::HtmlAlign;
    platform::HtmlReport r;
    r.title = QStringLiteral("KENO");
    r.subtitle = ReportUntertitel(listPath);
    r.columns.push_back({QStringLiteral("TippNr"), HtmlAlign::Right});
    // With TippNr before them and two columns after them these make 13 columns. The cells callback
    // must append its texts in the same order.
    for (int i = 1; i <= 10; ++i)
        r.columns.push_back({QStringLiteral("z%1").arg(i, 2, 10, QLatin1Char('0')), HtmlAlign::Center});
    r.columns.push_back({QStringLiteral("PLUS5"), HtmlAlign::Center});
    r.columns.push_back({QStringLiteral("Einsatz"), HtmlAlign::Right});
    r.rows = rows;
    *reportZeilen = 0;

    if (!zeile) {
        // Records are read in blocks as the export walks the rows in order.
        struct Reader {
            RecordFile<TippSatz> file;
            std::vector<TippSatz> block;
            qint64 first = 0;               // record number of block[0]
            explicit Reader(const QString& p) : file(p) { file.openRead(); }
        };
        // A std::function may be copied; through the shared pointer all copies use one open file
        // and one block.
        auto reader = std::make_shared<Reader>(listPath);
        zeile = [reader, reparatur](qint64 row) {
            // The block is empty at first, so the first row asked for always reads. A full block
            // read at row 1 reaches to row 4096, and row 4097 reads the next. Rows asked for out
            // of order still come out right, at the cost of more reads.
            if (row < reader->first || row >= reader->first + static_cast<qint64>(reader->block.size())) {
                reader->first = row;
                reader->file.readBlock(row, 4096, reader->block);
                // The whole block is checked at once, so the flag can be set well before the
                // export reaches the row concerned.
                if (reparatur && std::any_of(reader->block.begin(), reader->block.end(), grid::brauchtReparatur))
                    *reparatur = true;
            }
            const qint64 i = row - reader->first;
            // A row the file did not deliver becomes a default record, so the table keeps its row
            // count.
            return i < static_cast<qint64>(reader->block.size()) ? reader->block[static_cast<size_t>(i)] : TippSatz{};
        };
    }
    // The texts of a row are mostly the same as those of other rows: the numbers come from a
    // table, and the slip number and stake of the row above are taken again when they are
    // the same (the rows of a slip share them), so a row costs next to no new texts.
    struct Texte {
        std::array<QString, 256> zahl;     // "07", as the grid shows it; "" for 0
        std::array<char, 5> scheinNr{};
        QString scheinNrText;
        int16_t einsatz = 0;
        QString einsatzText = QStringLiteral("0");
        bool erste = true;
    };
    auto texte = std::make_shared<Texte>();
    // Every non-zero byte value gets a text, so the lookup by uint8_t needs no range check,
    // whatever a record holds.
    for (int z = 1; z < 256; ++z)
        texte->zahl[static_cast<size_t>(z)] = QStringLiteral("%1").arg(z, 2, 10, QLatin1Char('0'));
    r.cells = [zeile, texte, reportZeilen](qint64 row, QStringList& cells) {
        ++*reportZeilen;
        const TippSatz t = zeile(row);
        Texte& x = *texte;
        cells << formatAnzahl(row);
        for (const uint8_t z : t.z)
            cells << x.zahl[z];
        // Without erste, a first row whose slip number equals the zeroed start value would be
        // taken as unchanged and get an empty text.
        if (x.erste || t.scheinNr != x.scheinNr) {
            x.scheinNr = t.scheinNr;
            x.scheinNrText = grid::scheinNrAnzeige(t);
        }
        if (x.erste || t.einsatz != x.einsatz) {
            x.einsatz = t.einsatz;
            x.einsatzText = QString::number(t.einsatz);
        }
        x.erste = false;
        cells << x.scheinNrText << x.einsatzText;
    };
    r.header = [today](int p, int n) { return ReportKopf(p, n, today); };
    // The count is read when the footer is made, not when the report is set up.
    r.footer = [reportZeilen](int p, int n, qint64 t) { return ReportFuss(p, n, t, *reportZeilen); };
    return r;
}

Ergebnis TippReportSchreiben(const QString& ziel, const QString& listPath, qint64 rows, const QDate& today,
                             grid::TippListe* gezeigt, platform::HtmlPages* seiten, const platform::Progress& progress)
{
    rows = std::max<qint64>(rows, 0);
    auto reportZeilen = std::make_shared<qint64>(0);
    auto reparatur = std::make_shared<std::atomic<bool>>(false);
    platform::ProgressThrottle takt(progress);
    // The flag is handed over only when there is a grid list to fall back on. Once it is set, the
    // progress callback returns false and the export is cancelled; that result is dropped by the
    // test below, which also catches a flag set after the last progress call.
    const Ergebnis ausDatei =
        platform::exportHtmlReport(ziel, TippReport(listPath, rows, today, reportZeilen, {}, gezeigt ? reparatur : nullptr),
                                   seiten, [&](qint64 r, qint64 n) { return !*reparatur && takt(r, n); });
    if (!*reparatur)
        return ausDatei;
    // The grid's list takes turns with the window's thread, which may show rows meanwhile.
    return platform::exportHtmlReport(ziel,
                                      TippReport(listPath, rows, today, reportZeilen,
                                                 [gezeigt](qint64 n) { return gezeigt->zeile(n); }),
                                      seiten, [&](qint64 r, qint64 n) { return takt(r, n); });
}

} // namespace tipplisten
