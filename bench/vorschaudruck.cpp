// "Drucken" in the report preview: the page shown (50 rows of a tip list's report, two A4
// pages on paper) printed into a PDF file as the player's click starts it, in a fresh process
// (the session's first print). max_gap_ms is the longest stretch between two looks at events
// of the window's thread from the click until the file is written (goal: under 50 ms),
// print_ms the time to the file. The plain way (plain_*) prints as the preview printed before:
// the page's document made and printed on the window's thread; its parts are timed apart:
// reading the HTML (plain_html_ms), laying the page out for the paper (plain_layout_ms), and
// painting and writing the file (plain_paint_ms). ratio = max_gap_ms / plain_max_gap_ms.
// Both ways must print the same: the same number of pages and the same pixels of each page
// (poppler's pdftoppm at 60 dpi). The worst of the runs is counted.
#include "fensterbench.h"
#include "benchhilfe.h"
#include "mainwindow/modTippReport.h"
#include "platform/htmlexport.h"
#include "platform/htmlpreview_ui.h"
#include "platform/printer_ui.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using benchhilfe::Uhr;

using benchhilfe::msSeit;

using benchhilfe::ordner;

using benchhilfe::pfad;

std::unique_ptr<QPrinter> pdfDrucker(const QString& datei)
{
    auto p = std::make_unique<QPrinter>();
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(datei);
    return p;
}

// The fresh process: the report of a 1,000-row list written, its preview shown over a main
// window on its second page, then "Drucken" clicked from the event loop. Prints the longest
// stretch and the time to the file; the plain way prints its parts' times too.
int druckenImFenster(const QString& weise, const QString& pdf)
{
    const QString liste = pfad("Liste.KENO");
    {
        QFile f(liste);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(benchhilfe::listenBytes(1000));
    }
    platform::HtmlPages seiten;
    if (platform::exportHtmlReport(pfad("report.htm"),
                                   tipplisten::TippReport(liste, 1000, QDate(2024, 5, 1), std::make_shared<qint64>(0)),
                                   &seiten)
        != Ergebnis::Ok)
        return 1;

    QMainWindow haupt;
    haupt.resize(1000, 700);
    haupt.show();
    platform::HtmlPreview vorschau(seiten, &haupt);
    vorschau.show();
    vorschau.showPage(2);
    vorschau.waitForPage();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    platform::setPrinterChooser([&](QWidget*, const QString&) { return pdfDrucker(pdf); });

    double luecke = 0, html = 0, layout = 0, malen = 0;
    auto blick = Uhr::now();
    QTimer takt;
    takt.setInterval(0);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        luecke = std::max(luecke, msSeit(blick));
        blick = Uhr::now();
    });
    bool fertig = false;
    Uhr::time_point t0;
    double druckMs = 0;
    takt.start();
    QTimer::singleShot(0, &vorschau, [&] {
        t0 = Uhr::now();
        if (weise == QLatin1String("schlicht")) {
            // as the preview printed before, its parts timed apart
            std::unique_ptr<QPrinter> printer = platform::choosePrinter(&vorschau, QStringLiteral("Drucken"));
            auto t = Uhr::now();
            QTextDocument doc;
            doc.setHtml(platform::htmlReportPage(seiten, 2));
            html = msSeit(t);
            t = Uhr::now();
            {
                // what print() does first: the page laid out for the paper, on a copy
                std::unique_ptr<QTextDocument> probe(doc.clone());
                probe->documentLayout()->setPaintDevice(printer.get());
                probe->setPageSize(printer->pageLayout().paintRectPixels(printer->resolution()).size());
                benchmark::DoNotOptimize(probe->pageCount());
            }
            layout = msSeit(t);
            t = Uhr::now();
            doc.print(printer.get());
            malen = msSeit(t);
            // the copy's layout is counted once: the print lays its own copy out again
            malen -= layout;
        } else {
            vorschau.printButton()->click();
        }
        druckMs = msSeit(t0);
        fertig = true;
    });
    while (!fertig)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    for (const auto t1 = Uhr::now(); msSeit(t1) < 100;)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    takt.stop();
    platform::setPrinterChooser({});
    std::printf("%.3f %.3f %.3f %.3f %.3f\n", luecke, druckMs, html, layout, malen);
    return QFile::exists(pdf) ? 0 : 1;
}

bool lauf(const QString& weise, const QString& pdf, double werte[5])
{
    QFile::remove(pdf);
    const QList<QByteArray> zeilen = benchhilfe::frischerLauf({QStringLiteral("--drucken-im-fenster=") + weise, pdf}, 120000, false);
    return zeilen.size() == 1 && benchhilfe::zahlenDerZeile(zeilen[0], werte, 5);
}

// The pages of a PDF file as pixels, one image file a page; empty when poppler failed.
QList<QByteArray> seitenBilder(const QString& pdf, const QString& name)
{
    const QString stamm = pfad("bild-") + name;
    if (QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), pdf, stamm}) != 0)
        return {};
    QList<QByteArray> bilder;
    QDir d(ordner().path());
    for (const QString& f : d.entryList({QStringLiteral("bild-") + name + QStringLiteral("*")}, QDir::Files, QDir::Name)) {
        QFile b(d.filePath(f));
        b.open(QIODevice::ReadOnly);
        bilder << b.readAll();
        b.close();
        b.remove();
    }
    return bilder;
}

void BM_Vorschau_Drucken(benchmark::State& state)
{
    double neu[5] = {0, 0, 0, 0, 0}, alt[5] = {0, 0, 0, 0, 0};
    const QString pdfNeu = pfad("neu.pdf"), pdfAlt = pfad("alt.pdf");
    for (auto _ : state) {
        double n[5], a[5];
        if (!lauf(QStringLiteral("neu"), pdfNeu, n) || !lauf(QStringLiteral("schlicht"), pdfAlt, a)) {
            state.SkipWithError("printing from the preview in a fresh process failed");
            return;
        }
        benchhilfe::schlechtestenBehalten(neu, n, 5);
        benchhilfe::schlechtestenBehalten(alt, a, 5);
    }
    const QList<QByteArray> bilderNeu = seitenBilder(pdfNeu, QStringLiteral("neu"));
    const QList<QByteArray> bilderAlt = seitenBilder(pdfAlt, QStringLiteral("alt"));
    if (bilderNeu.isEmpty() || bilderNeu != bilderAlt)
        state.SkipWithError("the preview printed other pages than the plain way");
    state.counters["pages"] = static_cast<double>(bilderNeu.size());
    state.counters["max_gap_ms"] = neu[0];
    state.counters["goal_max_gap_ms"] = 50;
    state.counters["print_ms"] = neu[1];
    state.counters["plain_max_gap_ms"] = alt[0];
    state.counters["plain_print_ms"] = alt[1];
    state.counters["plain_html_ms"] = alt[2];
    state.counters["plain_layout_ms"] = alt[3];
    state.counters["plain_paint_ms"] = alt[4];
    state.counters["ratio"] = neu[0] / alt[0];
}
BENCHMARK(BM_Vorschau_Drucken)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return benchhilfe::fensterMain(argc, argv, "--drucken-im-fenster=",
                                   [](const QString& a, const QString& b) { return druckenImFenster(a, b); });
}
