// Every window of the program, at the size it opens with, on offscreen screens of 1280 x 1024
// and 1024 x 768 (CMake's runs Fenstergeometrie_1280x1024 and _1024x768 set the screen through
// QT_QPA_PLATFORM and name it in QUOTARA_BILDSCHIRM; the ordinary run skips it):
// - its whole frame, title bar and borders included, lies inside the screen's available area,
//   and what its layout needs fits;
// - every control it shows lies inside the window and inside the widget that holds it;
// - no enabled button or field lies under another widget (one that is neither its ancestor nor
//   its descendant and comes later in the stacking order);
// - the text of every label, status-bar panel, button, check box and group box fits its
//   widget by the font's metrics.
// Hidden widgets are left out, and so is what a scroll area shows, which may lie beyond it.
#include "core/frmSplash.h"
#include "core/globals.h"
#include "core/modHilfe_ui.h"
#include "core/modZiehungen.h"
#include "history/frmHistory.h"
#include "mainwindow/frmMain.h"
#include "platform/modal_ui.h"
#include "platform/rahmentitel_ui.h"
#include "platform/msgbox.h"
#include "platform/statusleiste_ui.h"
#include "selection/frmGruppenspiel.h"
#include "selection/frmKenoType.h"
#include "support/draws.h"
#include "support/hauptfenster.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

#include <cmath>
#include <functional>

namespace {

class Fenstergeometrie : public HauptfensterTest {};

QString text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// How a widget is named in a finding: its name, else its class and what it shows.
QString name(const QWidget* w)
{
    QString n = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    QString t;
    if (auto* l = qobject_cast<const QLabel*>(w))
        t = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w))
        t = b->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(w))
        t = g->title();
    if (!t.isEmpty())
        n += QStringLiteral(" \"%1\"").arg(t.left(40));
    return n;
}

// The shown text of a plain label or button: "&&" stands for "&", a single "&" marks the
// shortcut and is not drawn.
QString ohneKuerzel(QString t)
{
    t.replace(QLatin1String("&&"), QString(QChar(0xE000)));
    t.remove(QLatin1Char('&'));
    return t.replace(QChar(0xE000), QLatin1Char('&'));
}

QRect imFenster(const QWidget* w, const QWidget* fenster)
{
    return QRect(w->mapTo(fenster, QPoint(0, 0)), w->size());
}

// What a scroll area shows may lie beyond it: its viewport's descendants are scrolled, not laid out.
bool gescrollt(const QWidget* w, const QWidget* fenster)
{
    for (const QWidget* p = w->parentWidget(); p && p != fenster; p = p->parentWidget())
        if (auto* s = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); s && s->viewport() == p)
            return true;
    return false;
}

// The widget lying over w at point p (window coordinates): a visible sibling of w or of one of
// its ancestors that comes after it in the stacking order; none when nothing covers it.
const QWidget* darueber(const QWidget* w, const QWidget* fenster, QPoint p)
{
    for (const QWidget* ebene = w; ebene != fenster; ebene = ebene->parentWidget()) {
        const QWidget* eltern = ebene->parentWidget();
        const QObjectList& kinder = eltern->children();
        for (qsizetype i = kinder.indexOf(const_cast<QWidget*>(ebene)) + 1; i < kinder.size(); ++i) {
            auto* s = qobject_cast<const QWidget*>(kinder[i]);
            if (s && !s->isWindow() && s->isVisibleTo(fenster) && imFenster(s, fenster).contains(p))
                return s;
        }
    }
    return nullptr;
}

// The width the text of a label needs on one line: a plain text its longest line, rich text as
// laid out without a width. A label that wraps its words has the width it is given.
int labelText(const QLabel* l)
{
    const QString t = l->text();
    if (l->wordWrap())
        return 0;
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(t))) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        doc.setHtml(t);
        return static_cast<int>(std::ceil(doc.idealWidth()));
    }
    const QFontMetrics fm(l->font());
    int breite = 0;
    for (const QString& z : (l->buddy() ? ohneKuerzel(t) : t).split(QLatin1Char('\n')))
        breite = std::max(breite, fm.horizontalAdvance(z));
    return breite;
}

// The findings of one window at the size it opened with.
QStringList befunde(QWidget* fenster)
{
    QStringList fehler;
    const QRect innen = fenster->rect();
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(fenster) || gescrollt(w, fenster) || w->size().isEmpty())
            continue;
        const QRect r = imFenster(w, fenster);
        // a control lies whole inside the window and inside what holds it
        if (!innen.contains(r))
            fehler << QStringLiteral("%1 at %2 lies outside the window").arg(name(w), text(r));
        else if (!w->parentWidget()->rect().contains(w->geometry()))
            fehler << QStringLiteral("%1 at %2 lies outside %3 (%4)")
                          .arg(name(w), text(w->geometry()), name(w->parentWidget()), text(w->parentWidget()->rect()));

        // an enabled button or field is not covered
        const bool bedienbar = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)
                            || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)
                            || (qobject_cast<QTextEdit*>(w) && !static_cast<QTextEdit*>(w)->isReadOnly())
                            || (qobject_cast<QPlainTextEdit*>(w) && !static_cast<QPlainTextEdit*>(w)->isReadOnly());
        if (bedienbar && w->isEnabled()) {
            const int dx = std::min(3, w->width() / 4), dy = std::min(3, w->height() / 4);
            const QRect punkte = r.adjusted(dx, dy, -dx, -dy);
            for (const QPoint p : {punkte.center(), punkte.topLeft(), punkte.topRight(), punkte.bottomLeft(),
                                   punkte.bottomRight()}) {
                if (const QWidget* s = darueber(w, fenster, p)) {
                    fehler << QStringLiteral("%1 at %2 lies under %3").arg(name(w), text(r), name(s));
                    break;
                }
            }
        }

        // its text fits
        int noetig = 0, da = 0;
        if (auto* f = dynamic_cast<platform::Statusfeld*>(w)) {
            // a status-bar panel a narrow window leaves too little shows its text cut with "…"
            noetig = f->fontMetrics().horizontalAdvance(f->angezeigt());
            da = f->contentsRect().width() - 2 * f->margin();
        } else if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty()) {
            noetig = labelText(l) + std::max(0, l->indent());
            da = l->contentsRect().width() - 2 * l->margin();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) {
            QStyle::SubElement inhalt = QStyle::SE_PushButtonContents;
            if (qobject_cast<QCheckBox*>(b))
                inhalt = QStyle::SE_CheckBoxContents;
            else if (qobject_cast<QRadioButton*>(b))
                inhalt = QStyle::SE_RadioButtonContents;
            else if (!qobject_cast<QPushButton*>(b))
                continue;   // tool buttons size themselves
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            noetig = b->fontMetrics().horizontalAdvance(ohneKuerzel(b->text()));
            if (!b->icon().isNull())
                noetig += b->iconSize().width() + 4;
            da = b->style()->subElementRect(inhalt, &opt, b).width();
        } else if (auto* g = qobject_cast<QGroupBox*>(w); g && !g->title().isEmpty()) {
            noetig = platform::RahmenTitel(g).right() + 1;
            da = g->width();
        }
        if (noetig > da)
            fehler << QStringLiteral("%1: text %2 px wide in %3 px").arg(name(w)).arg(noetig).arg(da);
    }
    return fehler;
}

} // namespace

TEST_F(Fenstergeometrie, EveryWindowFitsTheScreenAndShowsEveryControlWholeAtItsOpeningSize)
{
    const QString bildschirm = qEnvironmentVariable("QUOTARA_BILDSCHIRM");
    if (bildschirm.isEmpty())
        GTEST_SKIP() << "runs on the screens of the runs Fenstergeometrie_1280x1024 and Fenstergeometrie_1024x768";
    const QRect verfuegbar = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(QStringLiteral("%1x%2").arg(verfuegbar.width()).arg(verfuegbar.height()), bildschirm);

    // Twelve chosen numbers, a list of a slip and a short draw history, so that the windows
    // show what they show in use.
    WahlFlags.fill(0);
    QStringList zahlen;
    for (int z = 1; z <= 12; ++z) {
        WahlFlags[static_cast<size_t>(z)] = 1;
        zahlen << QStringLiteral("%1").arg(z, 2, 10, QLatin1Char('0'));
    }
    WahlFlags[0] = 12;
    WahlzahlenText = zahlen.join(QLatin1Char(' '));
    const testenv::DrawFiles ziehungen = testenv::drawFiles(testenv::ziehungen(40));
    testenv::writeFile(path("KENO.dat"), ziehungen.kenoDat);
    testenv::writeFile(path("KENOsort.dat"), ziehungen.sortDat);
    testenv::writeFile(path("keno.txt"), ziehungen.kenoTxt);
    testenv::writeFile(path("KENOsort.txt"), ziehungen.sortTxt);
    auto w = fenster(tippliste(QStringLiteral("liste.KENO"), {testenv::makeTipp({1, 2, 3, 4, 5})}));
    QCoreApplication::processEvents();
    {
        SCOPED_TRACE("frmMain");
        EXPECT_TRUE(verfuegbar.contains(w->frameGeometry())) << text(w->frameGeometry()).toStdString();
        ASSERT_GT(w->frameGeometry().height(), w->height()) << "the frame is part of the check";
        const QStringList f = befunde(w.get());
        EXPECT_TRUE(f.isEmpty()) << f.join(QLatin1Char('\n')).toStdString();
    }

    struct Fall {
        const char* fenster;
        std::function<void()> oeffnen;
        // what is done in the window before it is looked at (a panel opened, ...)
        std::function<void(QDialog*)> vorher = nullptr;
        // opens the window looked at from the one oeffnen opened
        std::function<void(QDialog*)> darin = nullptr;
    };
    frmMain& m = *w;
    const Fall faelle[] = {
        {"frmZahlenauswahl", [&] { m.mnuEdit_Click(0); }},
        {"FormScheinNrVergabe", [&] { m.mnuEdit_Click(7); }},
        {"frmAuswertung", [&] { m.mnuAnalyse_Click(0); }},
        {"frmTippsummen", [&] { m.mnuAnalyse_Click(1); }},
        {"frmRangfolge", [&] { m.mnuAnalyse_Click(2); }},
        {"formSystemauswertung", [&] { m.mnuAnalyse_Click(5); }},
        {"frmVorhersage", [&] { m.mnuAnalyse_Click(3); }},
        {"frmPrintX", [&] { m.mnuPrint_Click(0); }},
        {"frmPrintersetup", [&] { m.mnuPrint_Click(1); }},
        {"formOnlineTippAbgabe", [&] { m.mnuOTA_Click(1); }},
        {"frmHistory", [&] { m.mnuZiehungen_Click(0); }},
        {"frmHistory", [&] { m.mnuZiehungen_Click(0); },
         [](QDialog* d) { static_cast<frmHistory*>(d)->cmdButton(1)->click(); }},   // entering a draw
        {"HtmlPreview", [&] { m.mnuZiehungen_Click(0); }, nullptr,                     // the report's preview
         [](QDialog* d) { static_cast<frmHistory*>(d)->cmdButton(5)->click(); }},
        {"frmGewinne", [&] { m.mnuWin_Click(0); }},
        {"frmOptionen", [&] { m.mnuExtras_Click(0); }},
        {"frmInfo", [&] { m.mnuHelp_Click(5); }},
        {"frmSpielsucht", [&] { m.mnuSpielsucht_Click(); }},
        {"frmKenoType", [&] {
             frmKenoType k(&m);
             platform::execModal(&k);
         }},
        {"frmGruppenspiel", [&] {
             frmGruppenspiel g(&m);
             platform::execModal(&g);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fenster);
        QString gezeigt;
        QRect rahmen, innen;
        QSize platz;
        QStringList gefunden;
        const auto ansehen = [&](QDialog* d) {
            if (f.vorher)
                f.vorher(d);
            QTest::qWait(50);
            gezeigt = d->objectName();
            rahmen = d->frameGeometry();
            innen = d->geometry();
            if (d->layout())
                platz = d->layout()->totalMinimumSize();
            gefunden = befunde(d);
            return 0;
        };
        if (f.darin) {
            platform::queueModalHandler([&](QDialog* d) {
                platform::queueModalHandler(ansehen);
                f.darin(d);
                return 0;
            });
        } else {
            platform::queueModalHandler(ansehen);
        }
        f.oeffnen();
        platform::clearModals();
        platform::clearMessages();
        EXPECT_EQ(gezeigt, QString::fromLatin1(f.fenster));
        EXPECT_TRUE(verfuegbar.contains(rahmen)) << text(rahmen).toStdString();
        EXPECT_TRUE(rahmen.contains(innen) && rahmen != innen) << "frame " << text(rahmen).toStdString();
        // what its layout needs fits: no control is cut off or squeezed below its own minimum
        EXPECT_GE(innen.width(), platz.width()) << "needs " << platz.width();
        EXPECT_GE(innen.height(), platz.height()) << "needs " << platz.height();
        EXPECT_TRUE(gefunden.isEmpty()) << gefunden.join(QLatin1Char('\n')).toStdString();
    }

    // The start picture and the help are no modal windows.
    {
        SCOPED_TRACE("frmSplash");
        auto* bild = new frmSplash;
        QTest::qWait(50);
        EXPECT_TRUE(verfuegbar.contains(bild->frameGeometry())) << text(bild->frameGeometry()).toStdString();
        const QStringList f = befunde(bild);
        EXPECT_TRUE(f.isEmpty()) << f.join(QLatin1Char('\n')).toStdString();
        bild->close();
    }
    {
        SCOPED_TRACE("Hilfe");
        m.mnuHelp_Click(0);
        QWidget* hilfe = HilfeFenster();
        ASSERT_TRUE(hilfe);
        QTest::qWait(50);
        EXPECT_TRUE(verfuegbar.contains(hilfe->frameGeometry())) << text(hilfe->frameGeometry()).toStdString();
        const QStringList f = befunde(hilfe);
        EXPECT_TRUE(f.isEmpty()) << f.join(QLatin1Char('\n')).toStdString();
        hilfe->close();
    }
}
