/*
 * Runs the window helpers on real Qt widgets: minimum size and placement, twips, the entry field
 * filter, the help window and the main window's work area. Most sizes are compared for the outer
 * frame, whose share is known only once a window is shown, so tests show the window before they
 * measure. The help window is one shared instance that goes away by a deferred delete, so each
 * test that opens it closes it and delivers that event before ending. Web links and beeps are read
 * back from the platform's recorded calls.
 */
#include "core/globals.h"
#include "core/modHilfe_ui.h"
#include "core/modSubroutinen_ui.h"
#include "platform/fensterplatz_ui.h"
#include "platform/modal_ui.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/twips_ui.h"
#include "support/testenv.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QClipboard>
#include <QDialog>
#include <QIcon>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QPushButton>
#include <QToolBar>
#include <QTest>
#include <QTextBrowser>
#include <QWidget>
#include <tuple>

// The program folder it inherits is where the help tests write their pages.
class WindowRoutinesTest : public ProgramFolderTest {};

TEST_F(WindowRoutinesTest, SetMinFormSizeEnlargesOnlyTooSmallWindows)
{
    // All sizes are twips of the outer frame. Width and height are raised independently: 12000 x
    // 3000 keeps its width and only gets the height 4000.
    struct Case { int w, h; int expectW, expectH; };
    const Case cases[] = {
        {9000, 3000, 9600, 4000},       // both too small
        {12000, 8000, 12000, 8000},     // large enough: unchanged
        {12000, 3000, 12000, 4000},     // only the height
    };
    for (const Case& c : cases) {
        QWidget w;
        w.show();
        const QSize frame = w.frameGeometry().size() - w.size();   // outer size = widget + frame
        // resize sets the area inside the frame, so the frame's share is taken off to make the
        // outer size exactly that of the case.
        w.resize(platform::twipsToPixelsX(c.w, &w) - frame.width(), platform::twipsToPixelsY(c.h, &w) - frame.height());
        Set_MinFormSize(&w, 9600, 4000);
        const QSize outer = w.frameGeometry().size();
        // Both sides are compared in pixels, so the rounding of the twips conversion is the same
        // for each.
        EXPECT_EQ(outer.width(), platform::twipsToPixelsX(c.expectW, &w)) << c.w;
        EXPECT_EQ(outer.height(), platform::twipsToPixelsY(c.expectH, &w)) << c.h;
    }
}

TEST_F(WindowRoutinesTest, FensterAufFlaechePlacesTheOuterFrame)
{
    const QRect wa = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect flaechen[] = {wa, QRect(wa.left() + 30, wa.top() + 20, 500, 400)};
    for (const QRect& flaeche : flaechen) {
        SCOPED_TRACE(flaeche.width());
        QWidget w;
        // The wanted rectangle has to be remembered or corrected later, because the frame's width
        // is not available yet at this call.
        platform::FensterAufFlaeche(&w, flaeche);   // before the frame is known
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_EQ(w.frameGeometry(), flaeche);
        // Needs a platform that draws a frame; without one both widths would be equal.
        EXPECT_LT(w.width(), flaeche.width()) << "the frame takes its share";
        // Placed again once shown, and a move by the user afterwards stays.
        platform::FensterAufFlaeche(&w, wa);
        EXPECT_EQ(w.frameGeometry(), wa);
        // Guards against a placement that is applied again on later events and would pull the
        // window back.
        w.move(wa.topLeft() + QPoint(7, 9));
        EXPECT_EQ(w.frameGeometry().topLeft(), wa.topLeft() + QPoint(7, 9));
    }
}

// A place that would put the frame partly off the available area is moved onto it, a size
// larger than the area is cut to it, and the window's minimum size holds.
TEST_F(WindowRoutinesTest, PlacementKeepsTheWholeFrameInsideTheAvailableArea)
{
    const QRect wa = QGuiApplication::primaryScreen()->availableGeometry();
    // The wanted place, the minimum and the expected result all mean the outer frame. An invalid
    // QSize stands for no minimum.
    struct Fall {
        const char* name;
        QRect flaeche;
        QSize minimum;
        QRect erwartet;
    };
    // QRect::right() is left + width - 1, so a frame 300 wide that ends at the area's right edge
    // starts at right() - 299, and one 200 high starts at bottom() - 199.
    const Fall faelle[] = {
        {"inside", QRect(wa.left() + 20, wa.top() + 10, 300, 200), QSize(), QRect(wa.left() + 20, wa.top() + 10, 300, 200)},
        {"off right and bottom", QRect(wa.right() - 100, wa.bottom() - 50, 300, 200), QSize(),
         QRect(wa.right() - 299, wa.bottom() - 199, 300, 200)},
        {"off left and top", QRect(wa.left() - 40, wa.top() - 30, 300, 200), QSize(), QRect(wa.left(), wa.top(), 300, 200)},
        {"larger than the area", QRect(wa.left() + 50, wa.top() + 60, wa.width() + 200, wa.height() + 100), QSize(), wa},
        {"below the minimum", QRect(wa.left() + 20, wa.top() + 10, 100, 80), QSize(240, 160),
         QRect(wa.left() + 20, wa.top() + 10, 240, 160)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QWidget w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        const QSize rahmen = w.frameGeometry().size() - w.size();
        // Qt's minimum applies to the area inside the frame; less the frame, the outer minimum
        // comes to 240 x 160.
        if (f.minimum.isValid())
            w.setMinimumSize(f.minimum - rahmen);
        platform::FensterAufFlaeche(&w, f.flaeche);
        EXPECT_EQ(w.frameGeometry(), f.erwartet);
    }
    // Centred: the frame's centre on the area's, the client area of the size asked for.
    QWidget z;
    z.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&z));
    platform::FensterZentrieren(&z, QSize(300, 200));
    // The size given here is that of the client area, unlike the rectangle for FensterAufFlaeche,
    // which includes the frame.
    EXPECT_EQ(z.size(), QSize(300, 200));
    // One pixel each way is left for halving odd differences.
    EXPECT_LE((z.frameGeometry().center() - wa.center()).manhattanLength(), 2);
}

TEST(ProgramIcon, SetXPIconGivesTheWindowTheProgramIcon)
{
    QWidget w;
    SetXPIcon(&w, "A00");
    // Equal cache keys mean the same icon data, not just a similar picture.
    EXPECT_EQ(w.windowIcon().cacheKey(), ProgrammIcon().cacheKey());
    // Two empty icons would also have equal keys, so the icon must yield a picture.
    EXPECT_FALSE(ProgrammIcon().pixmap(32, 32).isNull());
}

TEST(Twips, FollowTheScreensLogicalDpi)
{
    QWidget w;
    // An inch has 1440 twips: at 96 dpi a pixel is 15 twips, and 1440 twips are 96 pixels.
    const double perPixel = 1440.0 / w.screen()->logicalDotsPerInchX();
    EXPECT_DOUBLE_EQ(platform::twipsPerPixelX(&w), perPixel);
    EXPECT_EQ(platform::twipsToPixelsX(1440, &w), qRound(w.screen()->logicalDotsPerInchX()));
    // The vertical direction has its own dpi, which may differ from the horizontal one.
    EXPECT_DOUBLE_EQ(platform::pixelsToTwipsY(10, &w), 10 * 1440.0 / w.screen()->logicalDotsPerInchY());
}

TEST_F(WindowRoutinesTest, EntryFieldFilterAndSelectAllText)
{
    QLineEdit edit;
    // Digits pass, and so do the characters 32 and 8, the ASCII codes of blank and backspace.
    InstallKeyAsciiFilter(&edit, 0, 9, 32, 8);
    edit.show();
    QTest::keyClicks(&edit, "1a 2-3");
    EXPECT_EQ(edit.text(), "1 23");
    // One beep for each refused key, the "a" and the "-".
    EXPECT_EQ(platform::playedSounds().count("Beep"), 2);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "1 2");
    QApplication::clipboard()->setText("4x5");
    QTest::keySequence(&edit, QKeySequence::Paste);
    // Pasted text does not arrive as single keys, yet it is filtered too: of "4x5" only 4 and 5
    // are added.
    EXPECT_EQ(edit.text(), "1 245");

    SelectAllText(&edit);
    EXPECT_EQ(edit.selectedText(), "1 245");
}

TEST_F(WindowRoutinesTest, HelpWindowShowsWindows1252PagesAndFollowsLinks)
{
    // The byte DC is "Ü" in Windows-1252. The literal is split behind it because the following "b"
    // is a hex digit and would become part of the escape.
    testenv::writeFile(path("Dokumente/Hilfe.htm"),
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\"></head>"
        "<body><h1>\xDC" "bersicht</h1><a href=\"Hilfe_Start.htm\">Start</a> <a href=\"https://example.org/\">Web</a></body></html>");
    // This page declares UTF-8, where "ü" and "ß" take two bytes each, so the encoding has to be
    // found for each page anew.
    testenv::writeFile(path("Dokumente/Hilfe_Start.htm"),
        "<html><head><meta charset=\"utf-8\"></head><body><p>Gr\xC3\xBC\xC3\x9F" "e</p></body></html>");
    // An empty name opens the contents page, Hilfe.htm.
    HilfeAnzeigen("");
    QWidget* w = HilfeFenster();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Hilfe");
    EXPECT_TRUE(w->isVisible());
    auto* browser = w->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains(QString::fromUtf8("Übersicht")));

    // Sending the signal stands in for a mouse click. A page name is loaded in the window, a web
    // address goes to the shell.
    emit browser->anchorClicked(QUrl("Hilfe_Start.htm"));
    EXPECT_TRUE(browser->toPlainText().contains(QString::fromUtf8("Grüße")));
    emit browser->anchorClicked(QUrl("https://example.org/"));
    ASSERT_EQ(platform::shellCalls().size(), 1u);
    EXPECT_EQ(platform::shellCalls()[0].target, "https://example.org/");

    HilfeAnzeigen("Fehlt.htm");                   // the same window, a notice instead of a page
    EXPECT_EQ(HilfeFenster(), w);
    EXPECT_TRUE(browser->toPlainText().contains("wurde nicht gefunden"));
    w->close();
    // The closed window is deleted by a posted event, which has to be delivered here before
    // HilfeFenster() can be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(HilfeFenster(), nullptr);
}

TEST_F(WindowRoutinesTest, HelpWindowGoesBackForwardAndHomeAndClosesWithEsc)
{
    testenv::writeFile(path("Dokumente/Hilfe.htm"), "<html><body><p>Inhalt</p><a href=\"Hilfe_Datei.htm\">Datei</a></body></html>");
    // No charset is declared, and the byte FC must still be read as "ü", as in Windows-1252.
    testenv::writeFile(path("Dokumente/Hilfe_Datei.htm"),
        "<html><body><p>Dateimen\xFC</p><a href=\"handbuch.pdf\">Handbuch</a></body></html>");
    HilfeAnzeigen("Hilfe_Datei.htm");
    QWidget* w = HilfeFenster();
    ASSERT_NE(w, nullptr);
    auto* browser = w->findChild<QTextBrowser*>();
    // The buttons are found by their object names, so renaming one breaks this test.
    auto* zurueck = w->findChild<QPushButton*>("cmdZurueck");
    auto* vor = w->findChild<QPushButton*>("cmdVorwaerts");
    auto* start = w->findChild<QPushButton*>("cmdStartseite");
    ASSERT_TRUE(browser && zurueck && vor && start);
    EXPECT_EQ(zurueck->text(), QString::fromUtf8("Zurück"));
    EXPECT_EQ(vor->text(), QString::fromUtf8("Vorwärts"));
    EXPECT_EQ(start->text(), "Startseite");
    const auto seite = [browser] { return browser->source().fileName(); };
    const auto knoepfe = [&] { return std::tuple(zurueck->isEnabled(), vor->isEnabled(), start->isEnabled()); };
    // In the order back, forward, start page: nothing to go back to yet, but the contents page is
    // not the one shown.
    EXPECT_EQ(knoepfe(), std::tuple(false, false, true));

    start->click();                                   // the contents page, whatever was shown first
    EXPECT_EQ(seite(), "Hilfe.htm");
    EXPECT_EQ(knoepfe(), std::tuple(true, false, false));
    zurueck->click();
    EXPECT_EQ(seite(), "Hilfe_Datei.htm");
    // Going back opens the way forward and enables the start button again, as the contents page
    // has been left.
    EXPECT_EQ(knoepfe(), std::tuple(false, true, true));
    vor->click();
    EXPECT_EQ(seite(), "Hilfe.htm");
    emit browser->anchorClicked(QUrl("HILFE_datei.htm#oeffnen"));   // names match without case
    EXPECT_EQ(seite(), "Hilfe_Datei.htm");
    EXPECT_EQ(browser->source().fragment(), "oeffnen");
    EXPECT_TRUE(browser->toPlainText().contains(QString::fromUtf8("Dateimenü")));
    // Following a link adds to the history: back is possible, and nothing lies ahead.
    EXPECT_EQ(knoepfe(), std::tuple(true, false, true));

    // A document that is no page opens with its program; the page stays.
    emit browser->anchorClicked(QUrl("handbuch.pdf"));
    ASSERT_EQ(platform::shellCalls().size(), 1u);
    // The relative link is handed over as a full path in the folder of the pages.
    EXPECT_EQ(platform::shellCalls()[0].target, path("Dokumente/handbuch.pdf"));
    EXPECT_EQ(seite(), "Hilfe_Datei.htm");

    EXPECT_EQ(w->windowTitle(), "Hilfe");
    // Qt runs shortcuts only in the active window, so the test waits before it sends the key. Esc
    // goes to the browser, which must not swallow it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(browser, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(HilfeFenster(), nullptr);
}

TEST_F(WindowRoutinesTest, WorkAreaIsMeasuredFromTheMainWindowsWidgets)
{
    QMainWindow w;
    w.menuBar()->addMenu("&Datei");
    auto* bar = w.addToolBar("Werkzeuge");
    bar->addAction("Neu");
    w.statusBar()->showMessage("Bereit");
    auto* central = new QWidget;
    auto* grid = new QWidget(central);
    // The grid lies in no layout and keeps its 300 pixels, on which the expected values for the
    // right-hand area rest.
    grid->setGeometry(0, 0, 300, 200);
    w.setCentralWidget(central);
    w.resize(800, 600);
    w.show();
    // The bars get their final heights only when the layout events have run.
    QCoreApplication::processEvents();

    const auto tx = [&](double px) { return qRound(platform::pixelsToTwipsX(px, &w)); };
    const auto ty = [&](double px) { return qRound(platform::pixelsToTwipsY(px, &w)); };
    const int menu = w.menuBar()->height();
    // The results land in the global Fenster... and Rechts... values, in twips.
    Arbeitsbereich_berechnen(&w, bar, grid);
    EXPECT_EQ(FensterBreite, tx(800));
    // The height left after menu bar, toolbar and status bar. One twip of tolerance covers sums
    // whose parts are rounded separately.
    EXPECT_NEAR(FensterHoehe, ty(600 - menu - bar->height() - w.statusBar()->height()), 1);
    // Measured from the top of the screen; the last 300 twips belong to the visible menu bar and
    // go when it is hidden.
    EXPECT_NEAR(FensterTop, ty(bar->y() - menu + bar->height() + w.frameGeometry().top()) + 450 + 300, 1);
    EXPECT_NEAR(FensterLeft, tx(w.frameGeometry().left()) + 120, 1);
    EXPECT_NEAR(RechtsLeft, tx(300) + FensterLeft + 120, 1);
    EXPECT_NEAR(RechtsBreite, tx(800 - 300) - 120, 1);

    // Menu bar and grid hidden: 300 twips higher up, the right-hand area is the whole width.
    const int withMenu = FensterTop;
    w.menuBar()->hide();
    grid->hide();
    QCoreApplication::processEvents();
    Arbeitsbereich_berechnen(&w, bar, grid);
    EXPECT_NEAR(FensterTop, withMenu - 300, 1);
    EXPECT_EQ(RechtsLeft, FensterLeft);
    EXPECT_EQ(RechtsBreite, FensterBreite);
}

namespace {
// Counts the times a window was blocked by a modal window.
class Sperren : public QObject {
public:
    using QObject::QObject;
    // Qt sends WindowBlocked when a window becomes blocked, so this counts the changes and not how
    // long they last.
    int anzahl = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::WindowBlocked)
            ++anzahl;
        // The event is only watched and still reaches the window.
        return false;
    }
};
} // namespace

TEST_F(WindowRoutinesTest, HelpWindowStaysUsableBesideAModalWindowOverTheMainWindow)
{
    testenv::writeFile(path("Dokumente/Hilfe.htm"), "<html><body><p>Hilfe</p></body></html>");
    QWidget haupt;
    haupt.show();
    HilfeAnzeigen("");
    QWidget* hilfe = HilfeFenster();
    ASSERT_NE(hilfe, nullptr);
    Sperren hauptGesperrt, hilfeGesperrt;
    haupt.installEventFilter(&hauptGesperrt);
    hilfe->installEventFilter(&hilfeGesperrt);

    QDialog fenster(&haupt);
    bool innen = false;
    // The handler acts in the user's place while the dialog is open, so it is queued before
    // execModal is called.
    platform::queueModalHandler([&](QDialog* d) {
        QCoreApplication::processEvents();
        EXPECT_EQ(hauptGesperrt.anzahl, 1);
        EXPECT_EQ(hilfeGesperrt.anzahl, 0);
        // A window opened from the modal window blocks the help window as well.
        QDialog unter(d);
        platform::queueModalHandler([&](QDialog*) {
            QCoreApplication::processEvents();
            // Without this flag a nested handler that never ran would go unnoticed, and its check
            // with it.
            innen = true;
            EXPECT_EQ(hilfeGesperrt.anzahl, 1);
            return 0;
        });
        platform::execModal(&unter);
        return 0;
    });
    platform::execModal(&fenster);
    EXPECT_TRUE(innen);
    hilfe->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
