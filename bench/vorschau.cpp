// The report preview as a player meets it: the HTML report of a 1,000,000-row tip list
// written as the main window writes it (on its runner's worker thread), then the preview
// shown over the main window, up to its first page painted. max_gap_ms is the longest
// stretch between two looks at events of the window's thread over all of it (goal: under
// 50 ms), preview_gap_ms the longest from the preview's making on, page_ms the time from
// the preview's making to its first page painted. The plain way (plain_*) makes the preview
// as it was made before: the browser given the page's HTML on the window's thread, where it
// lays the page out until its scroll bars settle. ratio = max_gap_ms / plain_max_gap_ms.
// Each way runs in a fresh process, as a session's first report does (the report's fonts
// used for the first time), the worst of the runs counted. Both ways must show the same:
// the same document and the same pixels, for a page with scroll bar, a short page without,
// and a page wider than the window. BM_HtmlReport_Vorschau_Breit does the same for the draw
// history's kind of report (30,000 rows of 23 columns, wider than the window), shown
// maximised as the history window shows it when it is maximised. The fresh processes run on
// a 1280x1024 screen.
#include "fensterbench.h"
#include "benchhilfe.h"
#include "core/records.h"
#include "mainwindow/modTippReport.h"
#include "platform/fensterplatz_ui.h"
#include "platform/htmlexport.h"
#include "platform/htmlpreview_ui.h"
#include "platform/langerbefehl_ui.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr qint64 kZeilen = 1000000;
using benchhilfe::Uhr;

using benchhilfe::msSeit;

using benchhilfe::ordner;

using benchhilfe::pfad;

// A list of rows of types 2 to 10, slip numbers given.
QString liste(qint64 zeilen, const char* name)
{
    const QByteArray d = benchhilfe::listenBytes(zeilen);
    const QString p = pfad(name);
    QFile f(p);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(d);
    return p;
}

// The draw history's kind of report: 23 columns of numbers and dates.
platform::HtmlReport breiterReport(qint64 zeilen)
{
    platform::HtmlReport r;
    r.title = QStringLiteral("Historische Ziehungen im KENO");
    r.columns = {{QStringLiteral("lfd.Nr"), platform::HtmlAlign::Right}, {QStringLiteral("Datum"), platform::HtmlAlign::Center}};
    for (int i = 1; i <= 20; ++i)
        r.columns.push_back({QStringLiteral("Zahl %1").arg(i, 2, 10, QLatin1Char('0')), platform::HtmlAlign::Center});
    r.columns.push_back({QStringLiteral("Wiederholungen"), platform::HtmlAlign::Right});
    r.rows = zeilen;
    r.cells = [](qint64 row, QStringList& cells) {
        cells << QString::number(row) << QStringLiteral("13.12.2026");
        for (int i = 1; i <= 20; ++i)
            cells << QStringLiteral("%1").arg((row + i * 3) % 70 + 1, 2, 10, QLatin1Char('0'));
        cells << QStringLiteral("1.234");
    };
    r.header = [](int p, int n) { return QStringLiteral("Seite %1 von %2|>Stand: 13.12.2026").arg(p).arg(n); };
    return r;
}

// The preview as it was made before: the same window, the page given to the browser as HTML.
class SchlichteVorschau : public QDialog {
public:
    SchlichteVorschau(const platform::HtmlPages& pages, QWidget* parent) : QDialog(parent)
    {
        resize(820, 640);
        platform::FensterZentrieren(this, size(), parent ? parent->window()->frameGeometry() : QRect());
        browser = new QTextBrowser(this);
        browser->setOpenLinks(false);
        auto* knoepfe = new QHBoxLayout;
        for (const char* text : {"|<", "<"})
            knoepfe->addWidget(new QPushButton(QString::fromLatin1(text), this));
        knoepfe->addWidget(new QLabel(QStringLiteral("Seite 1 von %1").arg(pages.count()), this));
        for (const char* text : {">", ">|"})
            knoepfe->addWidget(new QPushButton(QString::fromLatin1(text), this));
        knoepfe->addStretch();
        knoepfe->addWidget(new QPushButton(QStringLiteral("&Drucken"), this));
        knoepfe->addWidget(new QPushButton(QStringLiteral("&Schließen"), this));
        for (QPushButton* b : findChildren<QPushButton*>())
            b->setAutoDefault(false);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(browser);
        layout->addLayout(knoepfe);
        browser->setHtml(platform::htmlReportPage(pages, 1));
    }
    QTextBrowser* browser;
};

// Paints of a widget, counted from when it holds a page.
class Maler : public QObject {
public:
    explicit Maler(QTextBrowser* b) : browser_(b) { b->viewport()->installEventFilter(this); }
    bool bemalt = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !browser_->document()->isEmpty())
            bemalt = true;
        return false;
    }

private:
    QTextBrowser* browser_;
};

// The fresh process: the main window shown, the report written as the window writes it,
// then the preview made (plain or not) and shown until its page is painted. Prints the
// longest stretch of all, the longest from the preview on, and the time to the page.
// liste "breit": the draw history's kind of report, the preview maximised.
int vorschauImFenster(const QString& weise, const QString& liste)
{
    const bool breit = liste == QLatin1String("breit");
    // A main window with what the program's own shows: a grid of rows, buttons, a status bar.
    QMainWindow haupt;
    auto* mitte = new QWidget(&haupt);
    auto* tabelle = new QTableWidget(40, 12, mitte);
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 12; ++c)
            tabelle->setItem(r, c, new QTableWidgetItem(QString::number(r * 12 + c)));
    auto* knoepfe = new QHBoxLayout;
    for (const char* text : {"&Neu", "&Öffnen", "&HTML-Report", "&Drucken", "Schli&eßen"})
        knoepfe->addWidget(new QPushButton(QString::fromUtf8(text), mitte));
    auto* spalte = new QVBoxLayout(mitte);
    spalte->addWidget(tabelle);
    spalte->addLayout(knoepfe);
    haupt.setCentralWidget(mitte);
    haupt.statusBar()->showMessage(QStringLiteral("1.000.000 Reihen"));
    haupt.resize(1000, 700);
    haupt.show();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();

    double luecke = 0, vorschauLuecke = 0;
    bool inVorschau = false;
    auto blick = Uhr::now();
    QTimer takt;
    takt.setInterval(0);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        const double ms = msSeit(blick);
        luecke = std::max(luecke, ms);
        if (inVorschau)
            vorschauLuecke = std::max(vorschauLuecke, ms);
        blick = Uhr::now();
    });
    takt.start();

    platform::HtmlPages seiten;
    Ergebnis status;
    {
        platform::LangerBefehl lauf{platform::LangerBefehlTeile{}};
        status = lauf.imHintergrund([&](const platform::Progress& p) {
            if (breit)
                return platform::exportHtmlReport(pfad("report.htm"), breiterReport(30000), &seiten, p);
            return tipplisten::TippReportSchreiben(pfad("report.htm"), liste, kZeilen, QDate(2024, 5, 1), nullptr,
                                                   &seiten, p);
        });
    }
    if (status != Ergebnis::Ok)
        return 1;

    inVorschau = true;
    const auto t0 = Uhr::now();
    std::unique_ptr<QDialog> fenster;
    QTextBrowser* browser = nullptr;
    if (weise == QLatin1String("schlicht")) {
        auto* v = new SchlichteVorschau(seiten, &haupt);
        browser = v->browser;
        fenster.reset(v);
    } else {
        auto* v = new platform::HtmlPreview(seiten, &haupt);
        browser = v->browser();
        fenster.reset(v);
    }
    Maler maler(browser);
    if (breit)
        fenster->setWindowState(fenster->windowState() | Qt::WindowMaximized);
    fenster->show();
    while (!maler.bemalt && msSeit(t0) < 10000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const double seiteMs = msSeit(t0);
    // A few more looks, so that a stretch right after the paint is counted too.
    for (const auto t1 = Uhr::now(); msSeit(t1) < 100;)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    takt.stop();
    std::printf("%.3f %.3f %.3f\n", luecke, vorschauLuecke, seiteMs);
    return maler.bemalt ? 0 : 1;
}

// What a preview's browser shows, as pixels.
QImage bild(QTextBrowser* b)
{
    return b->viewport()->grab().toImage();
}

// The new preview and the plain one side by side on the first page of each report: same
// document text, same scroll bars, same pixels. Empty when they agree, else what differs.
std::string gleicheSeiten()
{
    struct Fall {
        const char* name;
        platform::HtmlReport report;
    };
    std::vector<Fall> faelle;
    {
        const QString kurz = liste(3, "Kurz.KENO");
        faelle.push_back({"short", tipplisten::TippReport(kurz, 3, QDate(2024, 5, 1), std::make_shared<qint64>(0))});
        const QString lang = liste(120, "Lang.KENO");
        faelle.push_back({"long", tipplisten::TippReport(lang, 120, QDate(2024, 5, 1), std::make_shared<qint64>(0))});
        platform::HtmlReport breit;
        breit.title = QStringLiteral("Historische Ziehungen im KENO");
        breit.columns = {{QStringLiteral("lfd.Nr"), platform::HtmlAlign::Right},
                         {QStringLiteral("Datum"), platform::HtmlAlign::Center}};
        for (int i = 1; i <= 20; ++i)
            breit.columns.push_back({QStringLiteral("Zahl %1").arg(i, 2, 10, QLatin1Char('0')), platform::HtmlAlign::Center});
        breit.columns.push_back({QStringLiteral("Wiederholungen"), platform::HtmlAlign::Right});
        breit.rows = 80;
        breit.cells = [](qint64 row, QStringList& cells) {
            cells << QString::number(row) << QStringLiteral("13.12.2026");
            for (int i = 1; i <= 20; ++i)
                cells << QStringLiteral("%1").arg((row + i * 3) % 70 + 1, 2, 10, QLatin1Char('0'));
            cells << QStringLiteral("1.234");
        };
        faelle.push_back({"wide", breit});
    }
    for (const Fall& f : faelle) {
        platform::HtmlPages seiten;
        if (platform::exportHtmlReport(pfad("vergleich.htm"), f.report, &seiten) != Ergebnis::Ok)
            return std::string(f.name) + ": report failed";
        platform::HtmlPreview neu(seiten);
        SchlichteVorschau alt(seiten, nullptr);
        neu.show();
        alt.show();
        neu.waitForPage();
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        QTextBrowser* a = alt.browser;
        QTextBrowser* b = neu.browser();
        if (a->size() != b->size())
            return std::string(f.name) + ": browsers of different sizes " + std::to_string(a->width()) + "x" + std::to_string(a->height()) + " " + std::to_string(b->width()) + "x" + std::to_string(b->height()) + " " + std::to_string(alt.width()) + " " + std::to_string(neu.width());
        if (a->document()->toHtml() != b->document()->toHtml())
            return std::string(f.name) + ": different documents";
        if (a->verticalScrollBar()->isVisible() != b->verticalScrollBar()->isVisible()
            || a->horizontalScrollBar()->isVisible() != b->horizontalScrollBar()->isVisible()
            || a->verticalScrollBar()->maximum() != b->verticalScrollBar()->maximum()
            || a->horizontalScrollBar()->maximum() != b->horizontalScrollBar()->maximum())
            return std::string(f.name) + ": different scroll bars";
        if (bild(a) != bild(b))
            return std::string(f.name) + ": different pixels";
    }
    return {};
}

// One way in a fresh process; false when it failed.
bool lauf(const QString& weise, const QString& liste, double werte[3])
{
    const QList<QByteArray> zeilen =
        benchhilfe::frischerLauf({QStringLiteral("--vorschau-im-fenster=") + weise, liste}, 600000, true);
    return zeilen.size() == 1 && benchhilfe::zahlenDerZeile(zeilen[0], werte, 3);
}

void vorschauBenchmark(benchmark::State& state, const QString& p, bool vergleichen)
{
    double neu[3] = {0, 0, 0}, alt[3] = {0, 0, 0};
    for (auto _ : state) {
        double n[3], a[3];
        if (!lauf(QStringLiteral("neu"), p, n) || !lauf(QStringLiteral("schlicht"), p, a)) {
            state.SkipWithError("a report with its preview in a fresh process failed");
            return;
        }
        for (int i = 0; i < 3; ++i) {
            neu[i] = std::max(neu[i], n[i]);
            alt[i] = std::max(alt[i], a[i]);
        }
    }
    const std::string unterschied = vergleichen ? gleicheSeiten() : std::string();
    if (!unterschied.empty())
        state.SkipWithError(("the preview shows another page than the plain way: " + unterschied).c_str());
    state.counters["max_gap_ms"] = neu[0];
    state.counters["goal_max_gap_ms"] = 50;
    state.counters["preview_gap_ms"] = neu[1];
    state.counters["page_ms"] = neu[2];
    state.counters["plain_max_gap_ms"] = alt[0];
    state.counters["plain_preview_gap_ms"] = alt[1];
    state.counters["plain_page_ms"] = alt[2];
    state.counters["ratio"] = neu[0] / alt[0];
}
void BM_HtmlReport_Vorschau(benchmark::State& state)
{
    static const QString p = liste(kZeilen, "Liste.KENO");
    vorschauBenchmark(state, p, true);
}
BENCHMARK(BM_HtmlReport_Vorschau)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HtmlReport_Vorschau_Breit(benchmark::State& state)
{
    vorschauBenchmark(state, QStringLiteral("breit"), false);
}
BENCHMARK(BM_HtmlReport_Vorschau_Breit)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return benchhilfe::fensterMain(argc, argv, "--vorschau-im-fenster=",
                                   [](const QString& a, const QString& b) { return vorschauImFenster(a, b); });
}
