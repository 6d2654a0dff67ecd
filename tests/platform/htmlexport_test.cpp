// HTML reports of a table: pages, header and footer texts, encoding, preview and print.
#include "platform/htmlexport.h"
#include "platform/htmlpreview_ui.h"
#include "platform/msgbox.h"
#include "platform/printer_ui.h"
#include "support/pdfwoerter.h"
#include "support/speicher.h"
#include "support/testenv.h"

#include <QApplication>
#include <memory>
#include <QElapsedTimer>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <unistd.h>

using namespace platform;

namespace {

HtmlReport table(qint64 rows, std::vector<std::pair<int, int>>* headers = nullptr)
{
    HtmlReport r;
    r.title = QStringLiteral("Übersicht €");
    r.subtitle = QStringLiteral("Liste:  A<1>&Ω");
    r.columns = {{"Nr", HtmlAlign::Right}, {"Text", HtmlAlign::Left}};
    r.rows = rows;
    r.rowsPerPage = 50;
    r.cells = [](qint64 row, QStringList& cells) { cells << QStringLiteral("R%1").arg(row); };
    r.header = [headers](int p, int n) {
        if (headers)
            headers->emplace_back(p, n);
        return QStringLiteral("Seite %1 von %2|>Stand: heute").arg(p).arg(n);
    };
    r.footer = [](int p, int n, qint64 t) {
        return p == n ? QStringLiteral("Anzahl: %1|>Ende").arg(t) : QStringLiteral(">Zwischensumme");
    };
    return r;
}

// The draw history's kind of report: 24 columns of dates and numbers, wider than a window.
HtmlReport wideTable(qint64 rows)
{
    HtmlReport r;
    r.title = QStringLiteral("Historische Ziehungen im KENO");
    r.columns = {{"lfd.Nr", HtmlAlign::Right}, {"Datum", HtmlAlign::Center}};
    for (int i = 1; i <= 20; ++i)
        r.columns.push_back({QStringLiteral("Z%1").arg(i, 2, 10, QLatin1Char('0')), HtmlAlign::Center});
    r.columns.push_back({"Wiederholungen", HtmlAlign::Right});
    r.rows = rows;
    r.cells = [](qint64 row, QStringList& cells) {
        cells << QString::number(row) << QStringLiteral("13.12.2026");
        for (int i = 1; i <= 20; ++i)
            cells << QStringLiteral("%1").arg(i * 3, 2, 10, QLatin1Char('0'));
        cells << QStringLiteral("1.234");
    };
    return r;
}

void eventsFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

TEST(HtmlText, SplitsHeaderTextsAndEncodesWindows1252)
{
    using P = std::pair<QString, QString>;
    EXPECT_EQ(splitHeaderText("links|>rechts"), P("links", "rechts"));
    EXPECT_EQ(splitHeaderText(">rechts"), P("", "rechts"));
    EXPECT_EQ(splitHeaderText("nur links"), P("nur links", ""));
    EXPECT_EQ(htmlText1252(QStringLiteral("ä€ <&>\"Ω  x")),
              QByteArray("\xe4\x80 &lt;&amp;&gt;&quot;&#937; &nbsp;x"));
    EXPECT_EQ(htmlPageCount(0, 50), 1);
    EXPECT_EQ(htmlPageCount(100, 50), 2);
    EXPECT_EQ(htmlPageCount(101, 50), 3);
}

class HtmlExport : public ProgramFolderTest {};

TEST_F(HtmlExport, WritesPagesWithHeadersFootersAndEveryRow)
{
    std::vector<std::pair<int, int>> headers;
    HtmlReport r = table(120, &headers);
    std::vector<qint64> progress;
    const auto melden = [&](qint64 row, qint64) { progress.push_back(row); return true; };
    HtmlPages pages;
    const QString file = path("Report/report.htm");
    QDir().mkpath(path("Report"));
    ASSERT_EQ(exportHtmlReport(file, r, &pages, melden), Ergebnis::Ok);
    EXPECT_EQ(headers, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    ASSERT_EQ(progress.size(), 120u);
    EXPECT_EQ(progress.back(), 120);
    ASSERT_EQ(pages.count(), 3);

    const QByteArray html = testenv::readFile(file);
    EXPECT_TRUE(html.contains("charset=windows-1252"));
    EXPECT_TRUE(html.contains("<h1>\xdc" "bersicht \x80</h1>"));
    EXPECT_TRUE(html.contains("Liste: &nbsp;A&lt;1&gt;&amp;&#937;"));
    EXPECT_EQ(html.count("<td>Seite 2 von 3</td><td class=\"r\">Stand: heute</td>"), 1);
    EXPECT_EQ(html.count("<td></td><td class=\"r\">Zwischensumme</td>"), 2);
    EXPECT_EQ(html.count("<td>Anzahl: 120</td><td class=\"r\">Ende</td>"), 1);
    EXPECT_EQ(html.count("<tr><td class=\"r\">R"), 120);
    EXPECT_EQ(html.count("<td>&nbsp;</td>"), 120);       // the missing second cell

    const QString second = htmlReportPage(pages, 2);
    EXPECT_TRUE(second.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(second.contains("Übersicht €"));
    EXPECT_TRUE(second.contains(">R51<"));
    EXPECT_TRUE(second.contains(">R100<"));
    EXPECT_FALSE(second.contains(">R50<"));
    EXPECT_FALSE(second.contains(">R101<"));
    EXPECT_EQ(htmlReportPage(pages, 4), QString());
}

TEST_F(HtmlExport, CancelKeepsThePreviousReport)
{
    const QString file = testenv::writeFile(path("Report/report.htm"), "alt");
    HtmlReport r = table(200);
    EXPECT_EQ(exportHtmlReport(file, r, nullptr, [](qint64 row, qint64) { return row < 60; }), Ergebnis::Abgebrochen);
    EXPECT_EQ(testenv::readFile(file), "alt");
    EXPECT_EQ(QDir(path("Report")).entryList(QDir::Files), QStringList{"report.htm"});
    EXPECT_EQ(exportHtmlReport(path("fehlt/report.htm"), r), Ergebnis::Fehler);
}

TEST_F(HtmlExport, PreviewPagesPrintsToPdfAndAsksBeforeClosing)
{
    HtmlPages pages;
    QDir().mkpath(path("Report"));
    ASSERT_EQ(exportHtmlReport(path("Report/report.htm"), table(75), &pages), Ergebnis::Ok);
    const QString pdf = path("druck.pdf");
    QString druckTitel;
    setPrinterChooser([&](QWidget*, const QString& titel) {
        druckTitel = titel;
        auto p = std::make_unique<QPrinter>();
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    {
        HtmlPreview preview(pages);
        int asked = 0;
        preview.setCloseQuestion([&] {
            ++asked;
            MessageRequest q;
            q.text = QStringLiteral("Schließen?");
            q.flags = 36;
            return showMessage(q).button == 6;
        });
        preview.show();
        preview.waitForPage();
        EXPECT_TRUE(preview.browser()->toPlainText().contains("R50"));
        // Header and footer lines span the page: left part at the left, right-hand part at
        // the right edge.
        std::vector<QTextTable*> tabellen;
        for (QTextFrame* f : preview.browser()->document()->rootFrame()->childFrames())
            if (auto* t = qobject_cast<QTextTable*>(f))
                tabellen.push_back(t);
        ASSERT_EQ(tabellen.size(), 3u);   // header, rows, footer
        for (QTextTable* t : tabellen) {
            EXPECT_EQ(t->format().width().type(), QTextLength::PercentageLength);
            EXPECT_EQ(t->format().width().rawValue(), 100);
        }
        for (QTextTable* t : {tabellen.front(), tabellen.back()}) {
            const QTextBlock rechts = t->cellAt(0, 1).firstCursorPosition().block();
            EXPECT_TRUE(rechts.blockFormat().alignment() & Qt::AlignRight) << rechts.text().toStdString();
        }
        EXPECT_EQ(tabellen.front()->cellAt(0, 1).firstCursorPosition().block().text(), "Stand: heute");
        EXPECT_EQ(tabellen.back()->cellAt(0, 1).firstCursorPosition().block().text(), "Zwischensumme");
        preview.showPage(2);
        preview.waitForPage();
        EXPECT_TRUE(preview.browser()->toPlainText().contains("R75"));
        EXPECT_EQ(preview.currentPage(), 2);
        preview.printButton()->click();
        const QByteArray out = testenv::readFile(pdf);
        EXPECT_TRUE(out.startsWith("%PDF"));
        EXPECT_EQ(druckTitel, "Drucken");
        EXPECT_EQ(QRegularExpression("/Type\\s*/Page[^s]").globalMatch(QString::fromLatin1(out)).hasNext(), true);

        queueMessageAnswer(7);
        preview.closeButton()->click();
        EXPECT_TRUE(preview.isVisible());
        queueMessageAnswer(6);
        preview.close();
        EXPECT_FALSE(preview.isVisible());
        EXPECT_EQ(asked, 2);
    }
    setPrinterChooser({});
}

TEST_F(HtmlExport, NoValueOrCaptionBreaksInsideItselfAndAWideReportScrolls)
{
    // The draw history's report: 24 columns of dates and numbers. In the preview (and in a
    // browser) every cell stays on one line; a report wider than the page scrolls instead.
    const HtmlReport r = wideTable(3);
    HtmlPages pages;
    ASSERT_EQ(exportHtmlReport(path("report.htm"), r, &pages), Ergebnis::Ok);
    HtmlPreview preview(pages);
    preview.resize(500, 400);
    preview.show();
    preview.waitForPage();
    // The page laid out as the preview shows it, at its browser's width.
    const std::unique_ptr<QTextDocument> doc(preview.browser()->document()->clone());
    doc->setTextWidth(preview.browser()->viewport()->width());
    const QSizeF groesse = doc->size();   // laid out to its end
    QTextTable* daten = nullptr;
    for (QTextFrame* f : doc->rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f); t && t->columns() == 23)
            daten = t;
    ASSERT_NE(daten, nullptr);
    for (int zeile = 0; zeile < daten->rows(); ++zeile)
        for (int spalte = 0; spalte < daten->columns(); ++spalte) {
            const QTextBlock b = daten->cellAt(zeile, spalte).firstCursorPosition().block();
            ASSERT_TRUE(b.layout());
            EXPECT_EQ(b.layout()->lineCount(), 1) << "\"" << b.text().toStdString() << "\" breaks";
        }
    EXPECT_GT(groesse.width(), preview.browser()->viewport()->width());
    EXPECT_GT(preview.browser()->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(testenv::readFile(path("report.htm")).contains("white-space: nowrap"));
}

TEST_F(HtmlExport, DruckenPrintsThePageShownAsBeforeWhileTheWindowKeepsLookingAtEvents)
{
    HtmlPages pages;
    ASSERT_EQ(exportHtmlReport(path("report.htm"), table(120), &pages), Ergebnis::Ok);
    const QString pdf = path("vorschau.pdf");
    setPrinterChooser([&](QWidget*, const QString&) {
        auto p = std::make_unique<QPrinter>();
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    int blicke = 0;
    {
        HtmlPreview preview(pages);
        preview.show();
        preview.showPage(2);
        preview.waitForPage();
        QTimer takt;
        QObject::connect(&takt, &QTimer::timeout, [&] { ++blicke; });
        takt.start(0);
        EXPECT_TRUE(preview.printCurrentPage());
    }
    setPrinterChooser({});
    EXPECT_GT(blicke, 0);   // the print ran beside the window's events, not in their way

    // The same page printed as a document of the window's thread prints it.
    const QString schlicht = path("schlicht.pdf");
    {
        QPrinter p;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(schlicht);
        QTextDocument doc;
        doc.setHtml(htmlReportPage(pages, 2));
        doc.print(&p);
    }
    const auto seiten = [](const QString& datei) {
        return QRegularExpression(QStringLiteral("Pages:\\s*(\\d+)")).match(pdftest::laufe(QStringLiteral("pdfinfo"), {datei})).captured(1);
    };
    EXPECT_EQ(seiten(pdf), "2");
    EXPECT_EQ(seiten(pdf), seiten(schlicht));
    const std::vector<pdftest::Wort> neu = pdftest::woerter(pdf), alt = pdftest::woerter(schlicht);
    ASSERT_EQ(neu.size(), alt.size());
    for (size_t i = 0; i < neu.size(); ++i) {
        EXPECT_EQ(neu[i].text, alt[i].text) << i;
        EXPECT_DOUBLE_EQ(neu[i].x, alt[i].x) << neu[i].text.toStdString();
        EXPECT_DOUBLE_EQ(neu[i].y, alt[i].y) << neu[i].text.toStdString();
        EXPECT_DOUBLE_EQ(neu[i].x2, alt[i].x2) << neu[i].text.toStdString();
    }
    EXPECT_TRUE(std::any_of(neu.begin(), neu.end(), [](const pdftest::Wort& w) { return w.text == "R75"; }));
}

TEST_F(HtmlExport, PreviewShowsEachPageAsTheBrowserGivenItsHtml)
{
    // The page is laid out and painted off the window's thread and the scroll bar set before
    // the browser takes it; what the player sees must be what the browser shows of the page's
    // HTML: same document, same scroll bars, same pixels.
    struct Fall {
        const char* name;
        HtmlReport report;
        int page;
        QSize size;
    };
    const std::vector<Fall> faelle = {
        {"full page, vertical bar", table(120), 1, QSize(820, 640)},
        {"last page of 20 rows", table(120), 3, QSize(820, 640)},
        {"one row, no bar", table(1), 1, QSize(820, 640)},
        {"wider than the window", wideTable(80), 1, QSize(700, 500)},
        {"small window", table(120), 2, QSize(420, 300)},
    };
    auto gleich = [](HtmlPreview& preview, const HtmlPages& pages, int page, int down) {
        QTextBrowser* b = preview.browser();
        QTextBrowser plain;
        plain.setOpenLinks(false);
        plain.resize(b->size());
        plain.setHtml(htmlReportPage(pages, page));
        plain.show();
        eventsFor(50);
        plain.verticalScrollBar()->setValue(down);
        eventsFor(10);
        EXPECT_EQ(b->verticalScrollBar()->value(), plain.verticalScrollBar()->value());
        EXPECT_EQ(b->document()->toHtml(), plain.document()->toHtml());
        EXPECT_EQ(b->verticalScrollBar()->isVisible(), plain.verticalScrollBar()->isVisible());
        EXPECT_EQ(b->horizontalScrollBar()->isVisible(), plain.horizontalScrollBar()->isVisible());
        EXPECT_EQ(b->verticalScrollBar()->maximum(), plain.verticalScrollBar()->maximum());
        EXPECT_EQ(b->horizontalScrollBar()->maximum(), plain.horizontalScrollBar()->maximum());
        EXPECT_TRUE(b->viewport()->grab().toImage() == plain.viewport()->grab().toImage());
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        HtmlPages pages;
        ASSERT_EQ(exportHtmlReport(path("report.htm"), f.report, &pages), Ergebnis::Ok);
        HtmlPreview preview(pages);
        preview.resize(f.size);
        preview.show();
        preview.showPage(f.page);
        preview.waitForPage();
        gleich(preview, pages, f.page, 0);
        // Scrolled down and resized, the page is made anew for the new width and stays
        // scrolled as it was.
        preview.browser()->verticalScrollBar()->setValue(100);
        const int down = preview.browser()->verticalScrollBar()->value();
        preview.resize(f.size.width() + 130, f.size.height() - 60);
        eventsFor(20);
        preview.waitForPage();
        gleich(preview, pages, f.page, down);
    }
}

TEST_F(HtmlExport, PreviewEndsOnThePageAskedForLastAndMayCloseWhileAPageIsMade)
{
    HtmlPages pages;
    ASSERT_EQ(exportHtmlReport(path("report.htm"), table(200), &pages), Ergebnis::Ok);
    {
        HtmlPreview preview(pages);
        preview.show();
        preview.showPage(3);
        preview.showPage(4);
        preview.showPage(2);
        preview.waitForPage();
        eventsFor(100);   // the pages asked for before arrive meanwhile and stay unseen
        const QString text = preview.browser()->toPlainText();
        EXPECT_EQ(preview.currentPage(), 2);
        EXPECT_TRUE(text.contains("R51") && text.contains("R100")) << text.toStdString();
        EXPECT_FALSE(text.contains("R50") || text.contains("R101") || text.contains("R150"));
        EXPECT_TRUE(text.contains("Seite 2 von 4"));
    }
    // Closed at once, before their pages are made: the pages are dropped on their thread.
    for (int i = 0; i < 20; ++i) {
        HtmlPreview preview(pages);
        preview.showPage(4);
    }
    QThreadPool::globalInstance()->waitForDone();
    eventsFor(20);
}

// A program that ends right after a preview closed while its page was still being made: the
// page is made to its end before the application is taken down, not under it (a test of the
// draw history's report crashed so at its end now and then). The test runs again as a
// program of its own: there a preview closes at once over a page that takes a while to make,
// and the program ends; a page still being made once the application's teardown is under way
// (where Qt calls its post routines) ends that program with 3.
TEST_F(HtmlExport, AProgramEndingRightAfterAPreviewClosedWaitsForItsPageFirst)
{
    if (qEnvironmentVariableIsSet("QUOTARA_ENDE_NACH_VORSCHAU")) {
        HtmlReport r = wideTable(100);
        r.rowsPerPage = 100;
        HtmlPages pages;
        static const QTemporaryDir bleibt;   // the page stays readable up to the program's end
        ASSERT_EQ(exportHtmlReport(bleibt.filePath("report.htm"), r, &pages), Ergebnis::Ok);
        { HtmlPreview preview(pages); }
        ASSERT_GT(QThreadPool::globalInstance()->activeThreadCount(), 0) << "the page was made already";
        qAddPostRoutine([] {
            if (QThreadPool::globalInstance()->activeThreadCount() > 0)
                ::_exit(3);
        });
        return;
    }
    QProcess programm;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("QUOTARA_ENDE_NACH_VORSCHAU"), QStringLiteral("1"));
    programm.setProcessEnvironment(umgebung);
    programm.setProcessChannelMode(QProcess::MergedChannels);
    programm.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=HtmlExport.AProgramEndingRightAfterAPreviewClosedWaitsForItsPageFirst")});
    ASSERT_TRUE(programm.waitForFinished(600000));
    const QByteArray ausgabe = programm.readAll();
    EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit) << ausgabe.toStdString();
    EXPECT_EQ(programm.exitCode(), 0) << ausgabe.toStdString();
    EXPECT_TRUE(ausgabe.contains("[  PASSED  ] 1 test")) << ausgabe.toStdString();
}

// A page cannot be made off the window's thread (its thread runs out of memory): the preview
// says so and why in place of the page, and pages on as before.
TEST_F(HtmlExport, APageThatCannotBeMadeIsNamedWithItsCauseAndThePreviewPagesOn)
{
    HtmlPages pages;
    ASSERT_EQ(exportHtmlReport(path("report.htm"), table(200), &pages), Ergebnis::Ok);
    // One thread makes the pages, so the one that fails is known; it is idle (waiting for
    // work) when its next allocation is made to fail.
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->waitForDone();
    pool->setMaxThreadCount(1);
    std::thread::id seiten;
    pool->start([&seiten] { seiten = std::this_thread::get_id(); });
    const auto ruhig = [pool] {
        while (pool->activeThreadCount() > 0)
            QThread::msleep(1);
    };
    ruhig();
    {
        HtmlPreview preview(pages);
        preview.show();
        preview.waitForPage();
        ruhig();
        {
            const testenv::KnapperSpeicher knapp(seiten);
            preview.showPage(2);
            preview.waitForPage();
            EXPECT_TRUE(knapp.verweigert());
        }
        eventsFor(30);
        EXPECT_EQ(preview.browser()->toPlainText(),
                  "Die Seite 2 kann nicht angezeigt werden.\nEs ist nicht genügend Arbeitsspeicher frei.");
        preview.showPage(3);
        preview.waitForPage();
        const QString text = preview.browser()->toPlainText();
        EXPECT_TRUE(text.contains("R101") && text.contains("R150")) << text.toStdString();
        EXPECT_TRUE(text.contains("Seite 3 von 4"));
    }
    pool->waitForDone();
    pool->setMaxThreadCount(threads);
}

TEST_F(HtmlExport, PreviewKeysReachBothEndsAndALowerWindowGetsItsScrollBar)
{
    HtmlPages pages;
    ASSERT_EQ(exportHtmlReport(path("report.htm"), table(120), &pages), Ergebnis::Ok);
    HtmlPreview preview(pages);
    preview.resize(820, 640);
    preview.show();
    preview.showPage(3);   // 20 rows: the page fits, no vertical bar
    preview.waitForPage();
    eventsFor(30);
    QScrollBar* bar = preview.browser()->verticalScrollBar();
    ASSERT_FALSE(bar->isVisible());

    // Made lower, the page no longer fits: the bar comes, and reaches the page's end.
    preview.resize(820, 260);
    eventsFor(30);
    preview.waitForPage();
    eventsFor(30);
    EXPECT_TRUE(bar->isVisible());
    ASSERT_GT(bar->maximum(), 0);

    preview.browser()->setFocus();
    QTest::keyClick(preview.browser(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), bar->maximum());
    QTest::keyClick(preview.browser(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), 0);

    // Made high again, the bar goes.
    preview.resize(820, 900);
    eventsFor(30);
    preview.waitForPage();
    eventsFor(30);
    EXPECT_FALSE(bar->isVisible());
}
