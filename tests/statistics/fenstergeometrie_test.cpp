// The three statistics windows as they open beside the main window's tip list, on offscreen
// screens of 1280 x 1024 and 1024 x 768 (CMake's runs StatistikFenstergeometrie_<size> set the
// screen; the ordinary run skips): every control lies inside the window, no enabled button or
// field is covered by another widget, and every text shows whole: labels, status panels,
// buttons, options, frames, grid cells and footers, and the charts' titles, axis labels and
// value labels (these clear of each other and of the dashed mean line).
#include "core/globals.h"
#include "mainwindow/frmMain.h"
#include "platform/chart_ui.h"
#include "platform/datagrid_ui.h"
#include "platform/filedialog.h"
#include "platform/modal_ui.h"
#include "statistics/formSystemauswertung.h"
#include "statistics/frmAuswertung.h"
#include "statistics/frmTippsummen.h"
#include "support/draws.h"
#include "support/hauptfenster.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QTest>

#include <functional>

// GoogleTest finds PrintTo by argument-dependent lookup, so the overload has to stand in QString's
// own namespace, which these macros open when Qt is built with one. With it a failed comparison
// shows the findings as readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Names a widget in a finding: the object name, or the class name for a widget without one, so
// that the finding still points somewhere.
QString ort(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// An ampersand in a button text marks the shortcut key and takes no width of its own, so it goes
// before measuring. The parameter is a copy; the caller's text stays as it is.
QString ohneKuerzel(QString text) { return text.remove(QLatin1Char('&')); }

// Visibility relative to the given ancestor: a hidden parent in between counts as hidden, while
// the ancestor's own state plays no part.
bool gezeigt(const QWidget* w, const QWidget* fenster) { return w->isVisibleTo(fenster); }

// What breaks the rule in one chart: a text Qt cut ("..."), a text outside the chart, value
// labels over each other or over the mean line, axis labels over each other.
void diagrammPruefen(platform::Diagramm* d, QStringList& befunde)
{
    QChart* c = d->chart();
    const QRectF flaeche = c->geometry();
    const QString name = ort(d);
    // A line series of exactly two points is taken as the mean line. Its ends are converted from
    // data values to chart positions so they can be compared with the label rectangles. Without
    // such a series the line stays null and its check is left out.
    QLineF mittellinie;
    for (QAbstractSeries* s : c->series())
        if (auto* linie = qobject_cast<QLineSeries*>(s); linie && linie->count() == 2)
            mittellinie = QLineF(c->mapToPosition(linie->at(0), linie), c->mapToPosition(linie->at(1), linie));
    // Three groups of text rectangles, filled in one pass over the scene and compared with each
    // other afterwards, since an overlap can only be judged once all are known.
    QVector<QRectF> werte, achse, qt;
    for (QGraphicsItem* item : d->scene()->items()) {
        if (!item->isVisible())
            continue;
        QString text;
        if (auto* t = qgraphicsitem_cast<QGraphicsTextItem*>(item))
            text = t->toPlainText();
        else if (auto* t = qgraphicsitem_cast<QGraphicsSimpleTextItem*>(item))
            text = t->text();
        else
            continue;
        if (text.trimmed().isEmpty())
            continue;
        const QRectF r = item->sceneBoundingRect();
        // Both spellings of an ellipsis count, three dots and the single character U+2026.
        if (text.endsWith(QLatin1String("...")) || text.endsWith(QChar(0x2026)))
            befunde << name + QStringLiteral(": cut \"%1\"").arg(text);
        // One pixel of slack on each side, so rounding in the layout is not reported.
        if (!flaeche.adjusted(-1, -1, 1, 1).contains(r))
            befunde << name + QStringLiteral(": \"%1\" outside the chart").arg(text);
        // The item's class and z value decide the group. A simple text at another z value gets
        // only the two checks above and no overlap check.
        if (qgraphicsitem_cast<QGraphicsTextItem*>(item))   // the title, labels of the axes
            qt << r;
        if (item->zValue() == 10)   // a value label
            werte << r;
        else if (item->zValue() == 11)   // an axis label under upright bars
            achse << r;
    }
    for (int i = 0; i < werte.size(); ++i) {
        const QRectF& r = werte[i];
        if (!mittellinie.isNull()) {
            // Equal y values mean a horizontal line, which is compared with the label's top and
            // bottom; otherwise the line is upright and left and right count. The line is widened
            // by 1 pixel each way: at y = 100 a label ending at 98.5 is clear, one ending at 99 is
            // on it. Only the direction across the line is tested, as if it spanned the whole
            // chart.
            const bool quer = mittellinie.p1().y() == mittellinie.p2().y()
                                  ? r.top() <= mittellinie.p1().y() + 1 && r.bottom() >= mittellinie.p1().y() - 1
                                  : r.left() <= mittellinie.p1().x() + 1 && r.right() >= mittellinie.p1().x() - 1;
            if (quer)
                befunde << name + QStringLiteral(": a value label on the mean line");
        }
        if (std::any_of(qt.cbegin(), qt.cend(), [&](const QRectF& t) { return t.intersects(r); }))
            befunde << name + QStringLiteral(": a value label over the title or an axis");
        // Starting at i + 1 compares each pair once and never a label with itself.
        for (int j = i + 1; j < werte.size(); ++j)
            if (r.intersects(werte[j]))
                befunde << name + QStringLiteral(": value labels over each other");
    }
    for (int i = 0; i < achse.size(); ++i)
        for (int j = i + 1; j < achse.size(); ++j)
            if (achse[i].intersects(achse[j]))
                befunde << name + QStringLiteral(": axis labels over each other");
}

void gridPruefen(platform::DataGrid* g, QStringList& befunde)
{
    // With the view hidden or no columns there is nothing to measure.
    if (!gezeigt(g->view(), g) || g->columnCount() == 0)
        return;
    QHeaderView* kopf = g->view()->horizontalHeader();
    // Cells are measured in bold, so a column that passes also has room for a row set in bold.
    QFont fett = g->view()->font();
    fett.setBold(true);
    const QFontMetrics fz(fett);
    // The grid counts rows and columns from 1, the Qt header its sections from 0, hence c - 1 at
    // the header calls.
    for (int c = 1; c <= g->columnCount(); ++c) {
        const int breite = kopf->sectionSize(c - 1);
        for (qint64 r = 1; r <= g->rowCount(); ++r) {
            const QString t = g->cellText(r, c);
            if (fz.horizontalAdvance(t) + 6 > breite)
                befunde << ort(g) + QStringLiteral(": cell \"%1\" cut").arg(t);
        }
        // The footer is measured in its own font and against its own cell, with the same 6 pixels
        // of allowance as the cells: a text of 50 pixels needs 56.
        const QRect fuss = g->footerCellRect(c);
        const QString f = g->footerText(c);
        if (!f.isEmpty() && QFontMetrics(g->footer()->font()).horizontalAdvance(f) + 6 > fuss.width())
            befunde << ort(g) + QStringLiteral(": footer \"%1\" cut").arg(f);
        // the footer cell stands right under its column
        const QRect spalte(g->view()->viewport()->mapTo(g, QPoint(kopf->sectionViewportPosition(c - 1), 0)),
                           QSize(breite, 1));
        // Both rectangles are in the grid's coordinates. Only left edge and width are compared;
        // the y and the height of 1 in the column's rectangle are mere fillers.
        if (g->footerVisible() && (fuss.left() != spalte.left() || fuss.width() != spalte.width()))
            befunde << ort(g) + QStringLiteral(": footer cell %1 not under its column").arg(c);
    }
    // and right under the last row
    if (g->footerVisible() && g->rowCount() > 0) {
        // The lower edge of the last row in the grid's coordinates: a row at 180 with height 20 in
        // a viewport starting at 24 ends at 224, so the footer may begin at 228 at the latest.
        // When the rows reach below the footer the difference is negative and nothing is reported.
        const int letzte = g->view()->viewport()->mapTo(g, QPoint(0, g->view()->rowViewportPosition(static_cast<int>(g->rowCount() - 1))
                                                                      + g->view()->rowHeight(static_cast<int>(g->rowCount() - 1))))
                               .y();
        if (g->footer()->y() - letzte > 4)
            befunde << ort(g) + QStringLiteral(": footer %1 px below the last row").arg(g->footer()->y() - letzte);
    }
}

// Every finding of the rule in the window as it stands.
QStringList befunde(QWidget* fenster)
{
    QStringList b;
    const QRect innen = fenster->rect();
    // The search is recursive and also returns the inner widgets Qt builds for itself; the type
    // tests below pick out those the rule is about.
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (!gezeigt(w, fenster))
            continue;
        const bool bedienelement = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)
                                   || qobject_cast<QComboBox*>(w) || qobject_cast<QSlider*>(w);
        const bool teil = bedienelement || qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w)
                          || qobject_cast<platform::Diagramm*>(w) || qobject_cast<platform::DataGrid*>(w)
                          || qobject_cast<QStatusBar*>(w);
        // Widgets inside a line edit or a combo box belong to that control, which is checked as a
        // whole.
        if (!teil || qobject_cast<QLineEdit*>(w->parentWidget()) || qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        // inside the window and inside every widget around it
        const QRect r(w->mapTo(fenster, QPoint(0, 0)), w->size());
        // Lying inside the window is not enough, since a parent clips its children: a button
        // reaching past its frame would be cut though the window has room. The loop ends at the
        // first parent that does not contain the widget.
        bool drin = innen.contains(r);
        for (QWidget* p = w->parentWidget(); drin && p && p != fenster; p = p->parentWidget())
            drin = QRect(p->mapTo(fenster, QPoint(0, 0)), p->size()).contains(r);
        if (!drin)
            b << ort(w) + QStringLiteral(" not inside the window");
        // an enabled control: nothing above it
        if (bedienelement && w->isEnabled()) {
            // Five probes, the centre and the corners, moved 3 pixels inwards so that touching
            // borders do not count. The topmost widget at each must be the control itself or one
            // of its own children. The first covered point ends the loop, giving one finding per
            // control.
            const QRect k = r.adjusted(3, 3, -3, -3);
            for (const QPoint p : {k.center(), k.topLeft(), k.topRight(), k.bottomLeft(), k.bottomRight()}) {
                QWidget* oben = fenster->childAt(p);
                if (oben != w && !w->isAncestorOf(oben)) {
                    b << ort(w) + QStringLiteral(" covered by ") + (oben ? ort(oben) : QStringLiteral("nothing"));
                    break;
                }
            }
        }
        // its text whole
        const QFontMetrics fm(w->font());
        // Wrapped and rich text are left out, because the advance of the raw string as one line
        // says nothing about their width.
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && !l->text().isEmpty()
                                                 && l->textFormat() != Qt::RichText) {
            // An indent that was not set is negative and counts as 0. With 100 pixels of contents,
            // indent 4 and margin 2, 100 - 8 - 4 = 88 remain for the text.
            const int platz = l->contentsRect().width() - 2 * std::max(0, l->indent()) - 2 * l->margin();
            if (fm.horizontalAdvance(l->text()) > platz)
                b << ort(w) + QStringLiteral(": \"%1\" cut").arg(l->text());
        } else if (auto* k = qobject_cast<QPushButton*>(w)) {
            // Push buttons must be tested before the general button case, which would match them
            // too.
            if (fm.horizontalAdvance(ohneKuerzel(k->text())) + 8 > k->width())
                b << ort(w) + QStringLiteral(": \"%1\" cut").arg(k->text());
        } else if (auto* o = qobject_cast<QAbstractButton*>(w)) {
            // Options and other buttons draw an indicator or icon beside the text, so the size
            // hint, which includes it, is compared.
            if (o->sizeHint().width() > o->width())
                b << ort(w) + QStringLiteral(": \"%1\" cut").arg(o->text());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (fm.horizontalAdvance(g->title()) + 16 > g->width())
                b << ort(w) + QStringLiteral(": \"%1\" cut").arg(g->title());
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            // Only the current entry is measured, with a larger allowance because the arrow shares
            // the width.
            if (fm.horizontalAdvance(c->currentText()) + 24 > c->width())
                b << ort(w) + QStringLiteral(": \"%1\" cut").arg(c->currentText());
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (fm.horizontalAdvance(e->text()) + 6 > e->width())
                b << ort(w) + QStringLiteral(": \"%1\" cut").arg(e->text());
        } else if (auto* d = qobject_cast<platform::Diagramm*>(w)) {
            diagrammPruefen(d, b);
        } else if (auto* g = qobject_cast<platform::DataGrid*>(w)) {
            gridPruefen(g, b);
        }
    }
    // The same finding may turn up several times, for instance for several pairs of labels in one
    // chart; one of each is enough.
    b.removeDuplicates();
    return b;
}

class StatistikFenstergeometrie : public HauptfensterTest {
protected:
    void SetUp() override
    {
        HauptfensterTest::SetUp();
        // The draws must be on disk before a test body creates the main window.
        testenv::writeFile(path("KENO.dat"), serialize(testenv::zufallsZiehungen(8000, 5)));
    }
    // Opens a window through the main window's menu and runs the steps while it is shown,
    // checking the rule after opening and after each step.
    void pruefen(frmMain& m, int eintrag, const char* name,
                 const std::vector<std::pair<const char*, std::function<void(QDialog*)>>>& schritte)
    {
        SCOPED_TRACE(name);
        // All checks run inside the handler, so a menu entry that opened nothing would pass
        // unnoticed without this flag.
        bool geoeffnet = false;
        // every chart with contents drawn (the analysis draws its charts after its first frame,
        // a chart drawn in passes its axes and texts after its bars; an instrumented build
        // beside others on a busy machine took more than 5 s for them)
        const auto gezeichnet = [](QDialog* d) {
            // Keeps the event loop running while it waits and returns false after 60 seconds. The
            // charts are looked up anew at each poll, and those without points are not waited for.
            return QTest::qWaitFor([d] {
                for (const platform::Diagramm* g : d->findChildren<platform::Diagramm*>())
                    if (g->pointCount() > 0 && !g->gezeichnet())
                        return false;
                return true;
            }, 60000);
        };
        // Queued before the menu call below, which opens the window. The handler holds references
        // to this function's locals and parameters, so it may only run before the function
        // returns.
        platform::queueModalHandler([&](QDialog* d) {
            geoeffnet = true;
            QTest::qWait(30);
            EXPECT_TRUE(gezeichnet(d));
            EXPECT_EQ(d->objectName(), QString::fromLatin1(name));
            // Comparing the joined findings with an empty string makes a failure list them all.
            EXPECT_EQ(befunde(d).join(QLatin1Char('\n')), QString()) << "as opened, " << d->width() << " x " << d->height();
            // The steps build on each other: each starts from the state the one before left
            // behind.
            for (const auto& [zustand, schritt] : schritte) {
                schritt(d);
                QTest::qWait(30);
                EXPECT_TRUE(gezeichnet(d)) << zustand;
                EXPECT_EQ(befunde(d).join(QLatin1Char('\n')), QString()) << zustand;
            }
            return 0;
        });
        m.mnuAnalyse_Click(eintrag);
        // Nothing queued may outlive this call, as the handler refers to its locals and would
        // otherwise meet the next window.
        platform::clearModals();
        EXPECT_TRUE(geoeffnet);
    }
};

} // namespace

TEST_F(StatistikFenstergeometrie, ControlsInsideUncoveredAndTextsWhole)
{
    const QString bildschirm = qEnvironmentVariable("QUOTARA_BILDSCHIRM");
    if (bildschirm.isEmpty())
        GTEST_SKIP() << "runs on the screens of the runs StatistikFenstergeometrie_1280x1024 and _1024x768";
    const QRect verfuegbar = QGuiApplication::primaryScreen()->availableGeometry();
    // An assertion, since findings from a screen of another size would say nothing about the one
    // asked for.
    ASSERT_EQ(QStringLiteral("%1x%2").arg(verfuegbar.width()).arg(verfuegbar.height()), bildschirm);

    std::vector<TippSatz> tipps;
    for (int i = 0; i < 40; ++i)
        tipps.push_back(testenv::makeTipp({1 + i % 30, 12, 23, 34, 45, 56}));
    auto w = fenster(tippliste(QStringLiteral("liste.KENO"), tipps));
    QCoreApplication::processEvents();
    std::vector<TippSatz> system;
    for (int i = 0; i < 200; ++i) {
        // Starts run from 1 to 60 and then repeat, which keeps the highest number, a + 9, at 69 or
        // below: i = 59 gives 60, 61, 63, 65, 67, 69, and i = 60 begins again at 1.
        const int a = 1 + i % 60;
        system.push_back(testenv::makeTipp({a, a + 1, a + 3, a + 5, a + 7, a + 9}));
    }
    const QString systemDatei = tippliste(QStringLiteral("Typ6.KENO"), system);

    // The casts in the steps are unchecked, so menu index, object name and class have to be
    // changed together.
    pruefen(*w, 1, "frmTippsummen",
            {{"computed", [](QDialog* d) { static_cast<frmTippsummen*>(d)->cmdButton(2)->click(); }},
             {"zoomed", [](QDialog* d) { static_cast<frmTippsummen*>(d)->cmdButton(3)->click(); }}});
    // The step back lies between the two enlargements, so the second chart is enlarged from the
    // normal view.
    pruefen(*w, 0, "frmAuswertung",
            {{"rows enlarged", [](QDialog* d) { static_cast<frmAuswertung*>(d)->Graph(2)->geklickt(); }},
             {"back", [](QDialog* d) { static_cast<frmAuswertung*>(d)->cmdButton(1)->click(); }},
             {"numbers enlarged", [](QDialog* d) { static_cast<frmAuswertung*>(d)->Graph(1)->geklickt(); }}});
    pruefen(*w, 5, "formSystemauswertung",
            {{"evaluated", [&](QDialog* d) {
                 auto* s = static_cast<formSystemauswertung*>(d);
                 // The file name is queued before the clicks, so that it is ready when the window
                 // asks for a file. The rule is checked once, after all three clicks.
                 platform::queueFileName(systemDatei);
                 s->cmdButton(3)->click();
                 s->cmdButton(5)->click();
                 s->cmdButton(2)->click();
             }}});
}
