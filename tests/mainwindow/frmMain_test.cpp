// The main window driven as a user would: grid, edits, rows, status bar, commands, exit.
#include "core/basINI.h"
#include "core/globals.h"
#include "core/modSevMsgbox.h"
#include "core/modZiehungen.h"
#include "history/modTransfer.h"
#include "mainwindow/frmInfo.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/grid_ui.h"
#include "selection/frmZahlenauswahl.h"
#include "platform/codec1252.h"
#include "platform/fileerror.h"
#include "platform/filedialog.h"
#include "platform/modal_ui.h"
#include "platform/msgbox.h"
#include "platform/profile.h"
#include "platform/shell.h"
#include "platform/twips_ui.h"
#include "support/hauptfenster.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <functional>
#include <set>

using namespace grid;

namespace {

std::vector<TippSatz> reihen(int n, const char* nr = "00000")
{
    std::vector<TippSatz> out;
    for (int i = 0; i < n; ++i)
        out.push_back(testenv::makeTipp({i % 60 + 1, i % 60 + 2, 70}, nr));
    return out;
}

// Sees the events of the objects it is installed on, and lets them through.
class Beobachter : public QObject {
public:
    explicit Beobachter(std::function<void(QEvent*)> f) : f_(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        f_(e);
        return false;
    }

private:
    std::function<void(QEvent*)> f_;
};

class MainWindowTest : public HauptfensterTest {
protected:
    void SetUp() override
    {
        HauptfensterTest::SetUp();
        Farbschema = 0;
    }

    QString liste(const std::vector<TippSatz>& recs, const QByteArray& rest = {}, const QString& name = "Liste.KENO")
    {
        return tippliste(name, recs, rest);
    }
    static QString zelle(frmMain& w, int zeile, int spalte, int role = Qt::DisplayRole)
    {
        return w.Grid1()->model()->index(zeile - 1, spalte - 1).data(role).toString();
    }
    static QColor farbe(frmMain& w, int zeile, int spalte)
    {
        return w.Grid1()->model()->index(zeile - 1, spalte - 1).data(Qt::BackgroundRole).value<QColor>();
    }
    // Opens the editor of a number cell and types text into it, as from the keyboard.
    static QPointer<QLineEdit> tippe(frmMain& w, int zeile, int spalte, const QString& text)
    {
        platform::DataGridView* v = w.Grid1()->view();
        const QModelIndex i = w.Grid1()->model()->index(zeile - 1, spalte - 1);
        v->setCurrentIndex(i);
        v->edit(i);
        QPointer<QLineEdit> ed = w.Grid1()->editor();
        if (ed)
            QTest::keyClicks(ed, text);
        return ed;
    }
    static void taste(QWidget* ziel, Qt::Key key)
    {
        ASSERT_TRUE(ziel);
        QTest::keyClick(ziel, key);
    }
    static QString ini(const QString& key) { return ReadINI("Programm", key, "<fehlt>", IniDatei); }
};

} // namespace

TEST_F(MainWindowTest, GridShowsListsOfEveryLengthWithoutWritingThePlaceholder)
{
    struct Fall {
        int saetze;
        QByteArray rest;
        int zeilen;
        QString fuss;
    };
    const Fall faelle[] = {{0, {}, 1, "1"}, {1, {}, 1, "1"}, {7, {}, 7, "7"}, {11, {}, 11, "11"}, {7, "abcde", 7, "7"}};
    for (const Fall& f : faelle) {
        const QString pfad = liste(reihen(f.saetze), f.rest);
        auto w = fenster(pfad);
        SCOPED_TRACE(f.saetze);
        EXPECT_EQ(w->Grid1_Rows(), f.zeilen);
        EXPECT_EQ(w->Grid1()->footerText(SpTippNr), f.fuss);
        EXPECT_EQ(w->Grid1()->caption(), pfad);
        EXPECT_FALSE(w->Grid1()->isHidden());
        EXPECT_FALSE(w->picButtons()->isHidden());
        EXPECT_TRUE(w->windowTitle().endsWith("  <" + pfad + ">"));
        EXPECT_EQ(zelle(*w, 1, SpTippNr), "1");
        for (int z = 1; z <= f.zeilen; ++z)   // every row drawn once
            zelle(*w, z, SpZ1);
        if (f.saetze == 0) {
            EXPECT_EQ(zelle(*w, 1, SpZ1), "");
            EXPECT_EQ(zelle(*w, 1, SpScheinNr), "");
            EXPECT_EQ(QFileInfo(pfad).size(), 0) << "the placeholder row must not be written";
        } else {
            EXPECT_EQ(zelle(*w, f.zeilen, SpZ1 + 2), "70");
            EXPECT_EQ(QFileInfo(pfad).size(), f.saetze * 17 + f.rest.size());
        }
    }
    // A list that does not exist yet is shown empty and is not created.
    auto w = fenster(path("TIPPS/neu.KENO"));
    EXPECT_EQ(w->Grid1_Rows(), 1);
    EXPECT_FALSE(QFileInfo::exists(path("TIPPS/neu.KENO")));
}

TEST_F(MainWindowTest, ShowingALongListReadsOnlyTheRowsOnScreen)
{
    // Rows without a slip number get one when they are read, written back at once: what is
    // still without a number on disk has not been read.
    const QString pfad = liste(reihen(3000), {}, "Lang.KENO");
    auto w = fenster(pfad);
    EXPECT_NE(readAllTipps(pfad)[0].scheinNrText(), "00000") << "the first screen is read before it is painted";
    QCoreApplication::processEvents();
    auto tipps = readAllTipps(pfad);
    EXPECT_NE(tipps[0].scheinNrText(), "00000");
    EXPECT_EQ(tipps[1499].scheinNrText(), "00000");
    EXPECT_EQ(tipps[2999].scheinNrText(), "00000");

    // At the end, the last screen is read; the middle still is not.
    w->Grid1_SetCurrentRow(3000);
    QCoreApplication::processEvents();
    tipps = readAllTipps(pfad);
    EXPECT_NE(tipps[2999].scheinNrText(), "00000");
    EXPECT_EQ(tipps[1499].scheinNrText(), "00000");
    EXPECT_EQ(w->Grid1()->footerText(SpTippNr), "3.000");
}

// A list longer than the view is told of at once: its last rows are reached right after it
// is shown, by the window's calls and by the End key.
TEST_F(MainWindowTest, TheLastRowsOfAVeryLongListAreReachedAtOnce)
{
    constexpr int n = 70000;
    const QString pfad = liste(reihen(n, "00001"), {}, "SehrLang.KENO");
    const std::pair<const char*, std::function<void(frmMain&)>> wege[] = {
        {"Grid1_SetCurrentRow", [](frmMain& w) { w.Grid1_SetCurrentRow(n); }},
        {"Grid1_ZeileOben", [](frmMain&) { hauptfenster::Grid1_ZeileOben(n); }},
        {"Ende", [](frmMain& w) { QTest::keyClick(w.Grid1()->view(), Qt::Key_End); }},
    };
    for (const auto& [weg, tun] : wege) {
        SCOPED_TRACE(weg);
        auto w = fenster(pfad);
        tun(*w);
        EXPECT_EQ(w->Grid1_CurrentRow(), n);
        const QAbstractItemView* v = w->Grid1()->view();
        EXPECT_TRUE(v->viewport()->rect().intersects(v->visualRect(v->currentIndex())));
    }
}

TEST_F(MainWindowTest, RowsAreGroupedIntoColouredSlipsWithOneNumberEach)
{
    const QColor gruen = bgrFarbe(0xC0FFC0), gelb = bgrFarbe(0xC0FFFF);
    for (int tjs : {5, 6}) {
        SCOPED_TRACE(tjs);
        TippsJeSchein = tjs;
        const QString pfad = liste(reihen(11));
        auto w = fenster(pfad);
        std::set<QString> scheine;
        for (int z = 1; z <= 11; ++z) {
            const int schein = (z + tjs - 1) / tjs;
            const QColor soll = schein % 2 ? gruen : gelb;
            for (int sp : {SpTippNr, SpScheinNr, SpEinsatz})
                EXPECT_EQ(farbe(*w, z, sp), soll) << z;
            EXPECT_EQ(zelle(*w, z, SpTippNr, Qt::ToolTipRole), QString("SpielscheinNr. %1 der Tippliste").arg(schein));
            const QString nr = zelle(*w, z, SpScheinNr);
            EXPECT_EQ(nr.size(), 5);
            EXPECT_GT(nr.toInt(), 0);
            if ((z - 1) % tjs == 0)
                EXPECT_TRUE(scheine.insert(nr).second) << "slip number used twice: " << nr.toStdString();
            else
                EXPECT_EQ(nr, zelle(*w, z - 1, SpScheinNr));
            EXPECT_EQ(zelle(*w, z, SpEinsatz), "100");
        }
        EXPECT_EQ(scheine.size(), tjs == 5 ? 3u : 2u);
    }
}

TEST_F(MainWindowTest, RepairsAreWrittenBackWhenRowsAreRead)
{
    const std::vector<TippSatz> alt = {
        testenv::makeTipp({1, 2}, "00000", 0),  testenv::makeTipp({3, 4}, "     ", 50), testenv::makeTipp({5, 6}, "123  ", -5),
        testenv::makeTipp({7, 8}, "00042", 150), testenv::makeTipp({9, 10}, "00000", 100), testenv::makeTipp({11, 12}, "00000", 1000),
    };
    const QString pfad = liste(alt);
    const QByteArray vorher = testenv::readFile(pfad);
    auto w = fenster(pfad);
    for (int z = 1; z <= 6; ++z)
        zelle(*w, z, SpScheinNr);
    const auto neu = readAllTipps(pfad);
    ASSERT_EQ(neu.size(), 6u);
    const QString erste = neu[0].scheinNrText();
    EXPECT_GT(erste.toInt(), 0);
    EXPECT_EQ(neu[1].scheinNrText(), erste);          // copied from the row above
    EXPECT_EQ(neu[2].scheinNrText(), "123  ");        // a number is kept as it is stored
    EXPECT_EQ(neu[3].scheinNrText(), "00042");
    EXPECT_EQ(neu[4].scheinNrText(), "00042");
    EXPECT_NE(neu[5].scheinNrText(), "00000");        // row 6 starts slip 2
    EXPECT_NE(neu[5].scheinNrText(), erste);
    const int16_t einsatz[] = {100, 100, 100, 150, 100, 1000};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(neu[i].einsatz, einsatz[i]) << i;
        EXPECT_EQ(neu[i].z, alt[i].z) << i;
    }
    EXPECT_EQ(zelle(*w, 3, SpScheinNr), "00123");
    // Rows that needed nothing keep their bytes.
    EXPECT_EQ(testenv::readFile(pfad).mid(3 * 17, 17), vorher.mid(3 * 17, 17));
}

TEST_F(MainWindowTest, AnEditIsWrittenThroughAtOnce)
{
    const QString pfad = liste({testenv::makeTipp({1, 2}, "00011", 200), testenv::makeTipp({3, 4}, "00011", 200)});
    auto w = fenster(pfad);
    QPointer<QLineEdit> ed = tippe(*w, 2, SpZ1 + 4, "65");
    EXPECT_FALSE(w->cmdButton(1)->isEnabled()) << "Löschen is off while a cell is edited";
    taste(ed, Qt::Key_Return);
    QByteArray soll = serialize(std::vector<TippSatz>{testenv::makeTipp({1, 2}, "00011", 200), testenv::makeTipp({3, 4, 0, 0, 65}, "00011", 200)});
    EXPECT_EQ(testenv::readFile(pfad), soll);
    EXPECT_TRUE(w->cmdButton(1)->isEnabled());
    EXPECT_TRUE(platform::shownMessages().empty());

    // A right click into an editor brings the Bearbeiten menu, not the editor's own.
    ed = tippe(*w, 1, SpZ1 + 4, "");
    QContextMenuEvent rechts(QContextMenuEvent::Mouse, QPoint(2, 2), ed->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(ed, &rechts);
    EXPECT_TRUE(w->mnuBearbeiten()->isVisible());
    EXPECT_FALSE(w->mnuEdit(0)->isVisible());
    w->mnuBearbeiten()->hide();
    EXPECT_TRUE(w->mnuEdit(0)->isVisible());
    w->Grid1()->endEdit(false);

    // A number typed into the placeholder row of an empty list makes it record 1.
    const QString leer = liste({}, {}, "Leer.KENO");
    TippDatei = leer;
    w->Grid1_fill(leer);
    ed = tippe(*w, 1, SpZ1, "5");
    taste(ed, Qt::Key_Return);
    ASSERT_EQ(readAllTipps(leer).size(), 1u);
    EXPECT_EQ(readAllTipps(leer)[0].z[0], 5);
    EXPECT_EQ(readAllTipps(leer)[0].einsatz, 100);
    EXPECT_GT(readAllTipps(leer)[0].scheinNrText().toInt(), 0);

    // Emptying a cell (its text is selected, Delete removes it) writes 0.
    ed = tippe(*w, 1, SpZ1, "");
    taste(ed, Qt::Key_Delete);
    EXPECT_EQ(ed->text(), "");
    taste(ed, Qt::Key_Return);
    EXPECT_EQ(readAllTipps(leer)[0].z[0], 0);
    EXPECT_EQ(readAllTipps(leer).size(), 1u);
}

TEST_F(MainWindowTest, ACellOpenedByDoubleClickOrF2IsOverwrittenByTyping)
{
    const QString pfad = liste({testenv::makeTipp({11, 22, 33}, "00011", 200)});
    auto w = fenster(pfad);
    platform::DataGridView* v = w->Grid1()->view();
    const auto doppelklick = [&](int spalte) {
        // As the window system delivers it: press, release, press, double click, release.
        const QPoint p = v->visualRect(w->Grid1()->model()->index(0, spalte - 1)).center();
        QTest::mousePress(v->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, p);
        QTest::mousePress(v->viewport(), Qt::LeftButton, {}, p);
        QMouseEvent doppelt(QEvent::MouseButtonDblClick, p, v->viewport()->mapToGlobal(p), Qt::LeftButton,
                            Qt::LeftButton, {});
        QApplication::sendEvent(v->viewport(), &doppelt);
        QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, p);
    };
    const auto f2 = [&](int spalte) {
        v->setCurrentIndex(w->Grid1()->model()->index(0, spalte - 1));
        v->setFocus();
        taste(v, Qt::Key_F2);
    };
    struct Weg {
        std::function<void(int)> oeffnen;
        int spalte;
        QString alt, neu;
    };
    const Weg wege[] = {{doppelklick, SpZ1, "11", "05"}, {f2, SpZ1 + 1, "22", "06"}};
    for (const Weg& weg : wege) {
        weg.oeffnen(weg.spalte);
        QPointer<QLineEdit> ed = w->Grid1()->editor();
        ASSERT_TRUE(ed);
        EXPECT_EQ(ed->selectedText(), weg.alt);
        QTest::keyClicks(ed, weg.neu.right(1));
        taste(ed, Qt::Key_Return);
        EXPECT_EQ(zelle(*w, 1, weg.spalte), weg.neu);
    }
    EXPECT_EQ(testenv::zahlenVon(readAllTipps(pfad)), (std::vector<std::vector<int>>{{5, 6, 33}}));
}

TEST_F(MainWindowTest, RejectedInputShowsItsMessageAndLeavesTheFile)
{
    struct Fall {
        QString eingabe;
        int flags;
        QString titel;
        QString text;
    };
    const Fall faelle[] = {
        {"0", 48, "Eingabefehler: Zahl unzulässig", "Der Wert Null ist nicht als Zahl nicht zulässig!\r\nDie Eingabe wird gelöscht!"},
        {"71", 16, "Eingabefehler", "Die Zahl muß zwischen 1 und 70 liegen.\r\nDie fehlerhafte Eingabe wird gelöscht!"},
        {"99", 16, "Eingabefehler", "Die Zahl muß zwischen 1 und 70 liegen.\r\nDie fehlerhafte Eingabe wird gelöscht!"},
        {"07", 48, "Eingabefehler: Zahl doppelt", "07 existiert bereits in dieser Tippreihe\r\nDie Eingabe wird gelöscht!"},
    };
    const QString pfad = liste({testenv::makeTipp({7, 8}, "00011", 200)});
    auto w = fenster(pfad);
    const QByteArray vorher = testenv::readFile(pfad);
    for (const Fall& f : faelle) {
        platform::clearMessages();
        QPointer<QLineEdit> ed = tippe(*w, 1, SpZ1 + 2, f.eingabe);
        if (ed && ed->isVisible())
            taste(ed, Qt::Key_Return);
        ASSERT_EQ(platform::shownMessages().size(), 1u) << f.eingabe.toStdString();
        const auto& m = platform::shownMessages()[0].request;
        EXPECT_EQ(m.flags, f.flags);
        EXPECT_EQ(m.title, f.titel);
        EXPECT_EQ(m.text, f.text);
        EXPECT_EQ(testenv::readFile(pfad), vorher);
        EXPECT_EQ(zelle(*w, 1, SpZ1 + 2), "");
    }
    // Letters and Backspace never reach the cell.
    QPointer<QLineEdit> ed = tippe(*w, 1, SpZ1 + 2, "a1b");
    QTest::keyClick(ed, Qt::Key_Backspace);
    EXPECT_EQ(ed->text(), "1");
}

TEST_F(MainWindowTest, AMessageBoxTakingTheFocusFromTheCellEditorIsSafe)
{
    // A real box is a window of its own: it takes the focus from the cell editor and runs
    // its own event loop, in which the editor's loss of focus is handled.
    QWidget box;
    auto* knopf = new QLineEdit(&box);
    platform::setMessageBackend([&](const platform::MessageRequest&) {
        box.show();
        box.activateWindow();
        knopf->setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        box.hide();
        return platform::MessageAnswer{1, false};
    });
    const QString pfad = liste({testenv::makeTipp({7, 8}, "00011", 200)});
    auto w = fenster(pfad);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    const QByteArray vorher = testenv::readFile(pfad);
    for (const QString eingabe : {"71", "07", "0"}) {
        SCOPED_TRACE(eingabe.toStdString());
        platform::clearMessages();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QPointer<QLineEdit> ed = tippe(*w, 1, SpZ1 + 2, eingabe);
        if (ed && ed->isVisible())
            taste(ed, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(platform::shownMessages().size(), 1u);
        EXPECT_FALSE(w->Grid1()->view()->editing());
        EXPECT_EQ(testenv::readFile(pfad), vorher);
        // Back in the window, the keys go to the grid, not to the tool bar.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        EXPECT_EQ(QApplication::focusWidget(), w->Grid1()->view());
    }
    platform::setMessageBackend(nullptr);
    // The user types on: the cell takes a good number.
    QTest::keyClicks(QApplication::focusWidget(), "9");
    QPointer<QLineEdit> ed = w->Grid1()->editor();
    ASSERT_TRUE(ed);
    taste(ed, Qt::Key_Return);
    EXPECT_EQ(readAllTipps(pfad)[0].z[2], 9);
}

TEST_F(MainWindowTest, AddedRowsAreAppendedAndDeletesRestampTheSlips)
{
    // An empty list: the first row added is record 1.
    const QString leer = liste({}, {}, "Leer.KENO");
    auto w = fenster(leer);
    w->cmdButton_Click(0);
    EXPECT_TRUE(w->NeueZeileAktiv());
    EXPECT_FALSE(w->cmdButton(0)->isEnabled());
    QPointer<QLineEdit> ed = w->Grid1()->editor();
    QTest::keyClicks(ed, "12");
    taste(ed, Qt::Key_Right);
    ed = w->Grid1()->editor();
    QTest::keyClicks(ed, "34");
    taste(ed, Qt::Key_Return);
    auto recs = readAllTipps(leer);
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].z[0], 12);
    EXPECT_EQ(recs[0].z[1], 34);
    EXPECT_EQ(recs[0].einsatz, 100);
    EXPECT_GT(recs[0].scheinNrText().toInt(), 0);
    EXPECT_FALSE(w->NeueZeileAktiv());
    EXPECT_TRUE(w->cmdButton(0)->isEnabled());
    EXPECT_EQ(w->Panel(2)->text(), "1 Reihen");

    // Five rows (one slip), a sixth added: it opens slip 2 with a fresh number.
    const QString pfad = liste({testenv::makeTipp({1}, "00001"), testenv::makeTipp({2}, "00001"), testenv::makeTipp({3}, "00001"), testenv::makeTipp({4}, "00001"),
                                testenv::makeTipp({5}, "00001")});
    w = fenster(pfad);
    w->Tippreihe_Hinzufuegen();
    EXPECT_EQ(w->Grid1_Rows(), 6);
    EXPECT_EQ(zelle(*w, 6, SpTippNr), "6");
    EXPECT_EQ(zelle(*w, 6, SpEinsatz), "100");
    const QString neueNr = zelle(*w, 6, SpScheinNr);
    EXPECT_NE(neueNr, "00001");
    ed = w->Grid1()->editor();
    QTest::keyClicks(ed, "66");
    taste(ed, Qt::Key_Return);
    recs = readAllTipps(pfad);
    ASSERT_EQ(recs.size(), 6u);
    EXPECT_EQ(recs[5].scheinNrText(), neueNr);
    EXPECT_EQ(w->AktuelleZeile(), 6);
    EXPECT_EQ(w->Panel(2)->text(), "6 Reihen");

    // Escape leaves a new row without writing it, also when numbers were typed into it,
    // and on the one row of an empty list.
    for (const QString& liste : {pfad, liste({}, {}, "Leer2.KENO")}) {
        SCOPED_TRACE(liste.toStdString());
        const QByteArray vorher = testenv::readFile(liste);
        TippDatei = liste;
        w->Grid1_fill(liste);
        const qint64 zeilen = w->Grid1_Rows();
        for (const QStringList& eingaben : {QStringList{}, QStringList{"12"}, QStringList{"12", "34"}}) {
            w->Tippreihe_Hinzufuegen();
            ASSERT_TRUE(w->NeueZeileAktiv());
            for (int i = 0; i < eingaben.size(); ++i) {
                if (i > 0)
                    taste(w->Grid1()->editor(), Qt::Key_Right);
                QTest::keyClicks(w->Grid1()->editor(), eingaben[i]);
            }
            taste(w->Grid1()->editor(), Qt::Key_Escape);
            EXPECT_EQ(w->Grid1_Rows(), zeilen) << eingaben.join(',').toStdString();
            EXPECT_FALSE(w->NeueZeileAktiv());
            EXPECT_TRUE(w->cmdButton(0)->isEnabled());
            EXPECT_EQ(testenv::readFile(liste), vorher) << eingaben.join(',').toStdString();
        }
    }
    TippDatei = pfad;
    w->Grid1_fill(pfad);

    // Delete row 1 with the button: row 6 moves onto slip 1 and takes its number.
    w->Grid1_SetCurrentRow(1);
    w->cmdButton(1)->click();
    recs = readAllTipps(pfad);
    ASSERT_EQ(recs.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(recs[i].z[0], i == 4 ? 66 : static_cast<int>(i) + 2);
        EXPECT_EQ(recs[i].scheinNrText(), "00001");
    }
    EXPECT_EQ(w->Grid1_Rows(), 5);
}

TEST_F(MainWindowTest, AListShownTakesTheKeyboard)
{
    const QString pfad = liste({testenv::makeTipp({11, 22}, "00011", 200), testenv::makeTipp({33, 44}, "00011", 200)});
    auto w = fenster();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    TippDatei = pfad;
    w->Grid1_fill(pfad);
    ASSERT_EQ(QApplication::focusWidget(), w->Grid1()->view());
    // Down to row 2 and a number typed over its first cell.
    taste(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClicks(QApplication::focusWidget(), "7");
    QPointer<QLineEdit> ed = w->Grid1()->editor();
    ASSERT_TRUE(ed);
    taste(ed, Qt::Key_Return);
    EXPECT_EQ(testenv::zahlenVon(readAllTipps(pfad)), (std::vector<std::vector<int>>{{11, 22}, {7, 44}}));
}

TEST_F(MainWindowTest, HinzufuegenOnANewListShowsItAndStartsTheFirstRow)
{
    // "Neu" names a list that is written only with its first row; after the number
    // selection closes, the window shows no grid for it, only the buttons.
    QDir().mkpath(path("TIPPS"));
    const QString neu = path("TIPPS/Neu.KENO");
    auto w = fenster();
    TippDatei = neu;
    w->Menues_Aktualisieren();
    w->Form_Activate();
    ASSERT_TRUE(w->Grid1()->isHidden());
    ASSERT_FALSE(w->picButtons()->isHidden());
    w->cmdButton(0)->click();
    EXPECT_FALSE(w->Grid1()->isHidden());
    EXPECT_EQ(w->Grid1()->caption(), neu);
    EXPECT_TRUE(w->NeueZeileAktiv());
    EXPECT_EQ(w->Grid1_Rows(), 1);
    QPointer<QLineEdit> ed = w->Grid1()->editor();
    ASSERT_TRUE(ed);
    QTest::keyClicks(ed, "7");
    taste(ed, Qt::Key_Right);
    ed = w->Grid1()->editor();
    QTest::keyClicks(ed, "19");
    taste(ed, Qt::Key_Return);
    const auto recs = readAllTipps(neu);
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(testenv::zahlenVon(recs), (std::vector<std::vector<int>>{{7, 19}}));
    EXPECT_EQ(w->Panel(2)->text(), "1 Reihen");

    // The same from the menu and the tool bar, after the grid was hidden again (as when
    // another window takes the list over).
    for (const auto& befehl : std::vector<std::function<void()>>{
             [&] { w->mnuEdit(1)->trigger(); }, [&] { w->Coolbar1Button("AddRecord")->click(); }}) {
        w->Form_Activate();
        w->Close4Replace();
        ASSERT_TRUE(w->Grid1()->isHidden());
        befehl();
        EXPECT_FALSE(w->Grid1()->isHidden());
        EXPECT_TRUE(w->NeueZeileAktiv());
        EXPECT_EQ(w->Grid1_Rows(), 2);
        w->Grid1()->endEdit(false);
        w->Ansicht_Aktualisieren();
    }
    // Without a list there is nothing to show.
    TippDatei.clear();
    w->Close4Replace();
    w->Tippreihe_Hinzufuegen();
    EXPECT_TRUE(w->Grid1()->isHidden());
    EXPECT_FALSE(w->NeueZeileAktiv());
}

TEST_F(MainWindowTest, ARowBeingEnteredIsKeptWhenAnotherCommandTakesTheList)
{
    QDir().mkpath(path("TIPPS"));
    const QString pfad = liste(reihen(2, "00009"));
    auto w = fenster(pfad);
    const auto neueReihe = [&](const QStringList& zahlen) {
        w->Tippreihe_Hinzufuegen();
        for (int i = 0; i < zahlen.size(); ++i) {
            if (i > 0)
                taste(w->Grid1()->editor(), Qt::Key_Right);
            QTest::keyClicks(w->Grid1()->editor(), zahlen[i]);
        }
    };
    // A window opened from the tool bar while the second number is still in its cell.
    neueReihe({"12", "34"});
    w->Coolbar1Button("Wins")->click();
    EXPECT_FALSE(w->NeueZeileAktiv());
    EXPECT_TRUE(w->cmdButton(0)->isEnabled());
    ASSERT_EQ(readAllTipps(pfad).size(), 3u);
    EXPECT_EQ(testenv::zahlenVon(readAllTipps(pfad)).back(), (std::vector<int>{12, 34}));
    EXPECT_EQ(w->Grid1_Rows(), 3);

    // A window that appends rows itself (as the number selection does) keeps them: the row
    // being entered goes after them.
    neueReihe({"56"});
    platform::queueModalHandler([&](QDialog*) {
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::Append));
        f.write(serialize(std::vector<TippSatz>{testenv::makeTipp({1, 70}, "00009")}));
        return 0;
    });
    w->mnuEdit(0)->trigger();
    EXPECT_EQ(testenv::zahlenVon(readAllTipps(pfad)).back(), (std::vector<int>{56}));
    EXPECT_EQ(testenv::zahlenVon(readAllTipps(pfad))[3], (std::vector<int>{1, 70}));
    EXPECT_EQ(w->Grid1_Rows(), 5);

    // Sortieren takes the row along; a row with nothing typed is not written.
    neueReihe({"5"});
    w->cmdButton(3)->click();
    EXPECT_EQ(readAllTipps(pfad).size(), 6u);
    neueReihe({});
    w->cmdButton(3)->click();
    EXPECT_EQ(readAllTipps(pfad).size(), 6u);

    // Ending the program writes the row, too, unless the user stays.
    neueReihe({"61"});
    platform::WritePrivateProfileString("Programm", "AskAtClose", "Yes", IniDatei);
    w->showMaximized();
    platform::queueMessageAnswer(7);
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->NeueZeileAktiv());
    EXPECT_EQ(readAllTipps(pfad).size(), 6u);
    platform::queueMessageAnswer(6);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(testenv::zahlenVon(readAllTipps(pfad)).back(), (std::vector<int>{61}));
    ProgrammEnde = 0;
    w = fenster(pfad);

    // The export takes the row along, as the grid shows it.
    const size_t vorher = readAllTipps(pfad).size();
    neueReihe({"7", "9"});
    platform::queueFileName(path("Textdateien/Export.txt"));
    w->mnuDatei_Click(8);
    EXPECT_FALSE(w->NeueZeileAktiv());
    EXPECT_EQ(readAllTipps(pfad).size(), vorher + 1);
    EXPECT_TRUE(testenv::readFile(path("Textdateien/Export.txt")).endsWith("\r\n07,09\r\n"));

    // A new list not written yet: its first row survives the window that hides the grid.
    const QString neu = path("TIPPS/Neu.KENO");
    TippDatei = neu;
    w->Form_Activate();
    neueReihe({"8", "9"});
    w->mnuExtras(0)->trigger();
    EXPECT_EQ(testenv::zahlenVon(readAllTipps(neu)), (std::vector<std::vector<int>>{{8, 9}}));
    EXPECT_FALSE(w->Grid1()->isHidden());
    EXPECT_FALSE(w->NeueZeileAktiv());
}

TEST_F(MainWindowTest, ARowBeingEnteredTakesTheSlipNumberOfThePlaceItIsWrittenTo)
{
    // Five rows a slip. Another window appends rows while a row is being entered, so that
    // the row lands in another slip than the one it was begun in.
    struct Fall {
        int vorher;             // rows of slip 00011 before
        int dazu;               // rows another window appends meanwhile (slip 00011, then 00022)
        const char* soll;       // slip number the row must carry; "" = one of its own
    };
    for (const Fall& f : {Fall{2, 3, ""}, Fall{5, 2, "00022"}}) {
        SCOPED_TRACE(f.vorher);
        QDir().mkpath(path("TIPPS"));
        const QString pfad = liste(reihen(f.vorher, "00011"), {}, QString("L%1.KENO").arg(f.vorher));
        auto w = fenster(pfad);
        w->Tippreihe_Hinzufuegen();
        QTest::keyClicks(w->Grid1()->editor(), "12");
        platform::queueModalHandler([&](QDialog*) {
            QFile datei(pfad);
            EXPECT_TRUE(datei.open(QIODevice::Append));
            for (int i = 0; i < f.dazu; ++i)
                datei.write(serialize(std::vector<TippSatz>{testenv::makeTipp({1, 70}, f.vorher + i < 5 ? "00011" : "00022")}));
            return 0;
        });
        w->mnuEdit(0)->trigger();
        const auto tipps = readAllTipps(pfad);
        ASSERT_EQ(tipps.size(), static_cast<size_t>(f.vorher + f.dazu + 1));
        EXPECT_EQ(tipps.back().z[0], 12);
        const QString nr = tipps.back().scheinNrText();
        if (*f.soll)
            EXPECT_EQ(nr, f.soll);
        else
            EXPECT_TRUE(nr != "00011" && nr != "00022") << nr.toStdString();
    }
}

TEST_F(MainWindowTest, DeleteKeyActsOnlyWhileLoeschenIsEnabled)
{
    const QString pfad = liste(reihen(3, "00009"));
    auto w = fenster(pfad);
    platform::DataGridView* v = w->Grid1()->view();
    w->Grid1_SetCurrentRow(2);
    QPointer<QLineEdit> ed = tippe(*w, 2, SpZ1, "");
    taste(ed, Qt::Key_Delete);                       // inside a cell edit: no row deleted
    EXPECT_EQ(readAllTipps(pfad).size(), 3u);
    taste(ed, Qt::Key_Insert);                       // nor a row added
    EXPECT_FALSE(w->NeueZeileAktiv());
    EXPECT_EQ(w->Grid1_Rows(), 3);
    w->Grid1()->endEdit(false);
    taste(v, Qt::Key_Delete);                        // now the key is "Löschen"
    EXPECT_EQ(readAllTipps(pfad).size(), 2u);

    // Insert is "Hinzufügen"; while the new row is entered neither key acts again.
    taste(v, Qt::Key_Insert);
    EXPECT_TRUE(w->NeueZeileAktiv());
    EXPECT_EQ(w->Grid1_Rows(), 3);
    ed = w->Grid1()->editor();
    taste(ed, Qt::Key_Insert);
    taste(ed, Qt::Key_Delete);
    EXPECT_EQ(w->Grid1_Rows(), 3);
    EXPECT_EQ(readAllTipps(pfad).size(), 2u);
}

// The window taken down with a cell editor open: the focus leaving the editor as the window
// closes ends the edit, but no handler of the window runs on it any more (it would reach a
// window whose own part is gone), and the text typed is dropped.
TEST_F(MainWindowTest, AWindowTakenDownWithAnEditorOpenRunsNoHandlerOfItsOwn)
{
    for (const bool neueZeile : {false, true}) {
        SCOPED_TRACE(neueZeile ? "new row" : "number cell");
        const QString pfad = liste(reihen(3, "00009"));
        const QByteArray vorher = testenv::readFile(pfad);
        auto w = fenster(pfad);
        QApplication::setActiveWindow(w.get());   // so that taking it down moves the focus
        QPointer<QLineEdit> ed;
        if (neueZeile) {
            taste(w->Grid1()->view(), Qt::Key_Insert);
            ed = w->Grid1()->editor();
        } else {
            ed = tippe(*w, 2, SpZ1, "");
        }
        ASSERT_TRUE(ed);
        QTest::keyClicks(ed, "44");
        ASSERT_TRUE(ed->hasFocus());
        // "Hinzufügen" is disabled while the editor is open; the end of the edit enables it.
        QPushButton* hinzufuegen = w->cmdButton(1);
        ASSERT_FALSE(hinzufuegen->isEnabled());
        bool imAbbau = false;
        Beobachter beobachter([&](QEvent* e) {
            if (e->type() == QEvent::EnabledChange && !qobject_cast<frmMain*>(hinzufuegen->window()))
                imAbbau = true;
        });
        hinzufuegen->installEventFilter(&beobachter);
        w.reset();
        EXPECT_FALSE(imAbbau);
        EXPECT_EQ(testenv::readFile(pfad), vorher);
    }
}

TEST_F(MainWindowTest, DeleteTargetIsTheRowLastChosenInTheListShown)
{
    const QString a = liste(reihen(4), {}, "A.KENO");
    const QString b = liste(reihen(4), {}, "B.KENO");
    auto w = fenster(a);
    QTest::mouseClick(w->Grid1()->view()->viewport(), Qt::LeftButton, {},
                      w->Grid1()->view()->visualRect(w->Grid1()->model()->index(2, SpZ1 - 1)).center());
    EXPECT_EQ(w->AktuelleZeile(), 3);
    w->Grid1_fill(a);
    EXPECT_EQ(w->AktuelleZeile(), 3);                 // a refill of the same list keeps it
    TippDatei = b;
    w->Grid1_fill(b);
    EXPECT_EQ(w->AktuelleZeile(), 0);
    w->mnuEdit(2)->trigger();                        // "Tippreihe löschen"
    EXPECT_EQ(readAllTipps(b).size(), 4u);

    // The row reached with the keyboard is the one deleted, as the highlight shows.
    platform::DataGridView* v = w->Grid1()->view();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(w->Grid1()->model()->index(0, SpZ1)).center());
    EXPECT_EQ(w->AktuelleZeile(), 1);
    taste(v, Qt::Key_Down);
    taste(v, Qt::Key_Down);
    EXPECT_EQ(w->AktuelleZeile(), 3);
    EXPECT_EQ(w->Grid1_CurrentRow(), 3);
    const auto vorher = readAllTipps(b);
    w->Coolbar1Button("DeleteRecord")->click();
    const auto nachher = readAllTipps(b);
    ASSERT_EQ(nachher.size(), 3u);
    EXPECT_EQ(nachher[2].z, vorher[3].z);
    EXPECT_EQ(nachher[1].z, vorher[1].z);
}

TEST_F(MainWindowTest, PanelOneShowsTheLastDrawInBothOrders)
{
    auto w = fenster();
    EXPECT_EQ(w->Panel(1)->text(), "FEHLER!");
    EXPECT_FALSE(QFileInfo::exists(path("KENOsort.dat")));
    w->StatusBar1_PanelClick(1);
    EXPECT_FALSE(QFileInfo::exists(path("KENO.dat")));

    ZiehungsSatz gezogen, sortiert;
    gezogen.setDatum("05.03.2024");
    sortiert.setDatum("05.03.2024");
    for (int i = 0; i < 20; ++i) {
        gezogen.z[static_cast<size_t>(i)] = static_cast<uint8_t>(60 - 3 * i);
        sortiert.z[static_cast<size_t>(i)] = static_cast<uint8_t>(3 + 3 * i);
    }
    testenv::writeFile(path("KENO.dat"), serialize(std::vector<ZiehungsSatz>{gezogen}));
    testenv::writeFile(path("KENOsort.dat"), serialize(std::vector<ZiehungsSatz>{sortiert}));
    const QString aufsteigend = "(05.03.2024) 03 06 09 12 15 18 21 24 27 30 33 36 39 42 45 48 51 54 57 60";
    const QString gezogenText = "(05.03.2024) 60 57 54 51 48 45 42 39 36 33 30 27 24 21 18 15 12 09 06 03";
    w->Form_Activate();
    EXPECT_EQ(w->Panel(1)->text(), aufsteigend);
    EXPECT_EQ(w->Panel(1)->toolTip(), "letztes Ziehungsergebnis");
    QTest::mouseClick(w->Panel(4), Qt::LeftButton);
    EXPECT_EQ(w->Panel(1)->text(), gezogenText);
    QTest::mouseClick(w->Panel(1), Qt::LeftButton);
    EXPECT_EQ(w->Panel(1)->text(), aufsteigend);
    EXPECT_EQ(w->LetzteZiehung[1], 3);

    // With the highlight on, exactly the cells holding a drawn number are orange.
    const QString pfad = liste({testenv::makeTipp({3, 4, 60, 0, 61})});
    TippDatei = pfad;
    platform::queueMessageAnswer(1);
    w->mnuEdit(5)->trigger();
    EXPECT_EQ(ini("Gewinnzahlen hervorheben"), "JA");
    const QColor orange = bgrFarbe(0x80C0FF);
    EXPECT_EQ(farbe(*w, 1, SpZ1), orange);
    EXPECT_NE(farbe(*w, 1, SpZ1 + 1), orange);
    EXPECT_EQ(farbe(*w, 1, SpZ1 + 2), orange);
    EXPECT_NE(farbe(*w, 1, SpZ1 + 3), orange);
    EXPECT_NE(farbe(*w, 1, SpZ1 + 4), orange);

    // A new draw arriving while the list is shown: the refill marks the new draw's numbers at once.
    for (int i = 0; i < 20; ++i)
        sortiert.z[static_cast<size_t>(i)] = static_cast<uint8_t>(4 + 3 * i);
    sortiert.setDatum("06.03.2024");
    testenv::writeFile(path("KENOsort.dat"), serialize(std::vector<ZiehungsSatz>{sortiert}));
    w->Form_Activate();
    EXPECT_NE(farbe(*w, 1, SpZ1), orange);
    EXPECT_EQ(farbe(*w, 1, SpZ1 + 1), orange);
    EXPECT_NE(farbe(*w, 1, SpZ1 + 2), orange);
    EXPECT_EQ(farbe(*w, 1, SpZ1 + 4), orange);
}

TEST_F(MainWindowTest, ClosingAsksAndStoresFormatAndAskAtClose)
{
    struct Fall {
        bool verkleinert;
        int antwortGroesse;
        bool haken;
        int antwortEnde;
        QString format;      // "h;w;t;l" = four numbers
        QString askAtClose;
        bool geschlossen;
    };
    const Fall faelle[] = {
        {true, 6, false, 6, "h;w;t;l", "<fehlt>", true},
        {true, 7, true, 7, "", "No", false},
        {false, 0, false, 6, "<fehlt>", "<fehlt>", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.antwortGroesse);
        QFile::remove(IniDatei);
        platform::clearMessages();
        ProgrammEnde = 0;
        auto w = fenster();
        if (f.verkleinert) {
            w->showNormal();
            w->resize(w->minimumSize());
            w->move(w->screen()->availableGeometry().topLeft() + QPoint(40, 30));
            platform::queueMessageAnswer(f.antwortGroesse);
        } else {
            w->showMaximized();
        }
        QCoreApplication::processEvents();
        platform::queueMessageAnswer(f.antwortEnde, f.haken);
        EXPECT_EQ(w->close(), f.geschlossen);
        const auto& boxen = platform::shownMessages();
        ASSERT_EQ(boxen.size(), f.verkleinert ? 2u : 1u);
        const auto& ende = boxen.back().request;
        EXPECT_EQ(ende.text, "Möchten Sie Quotara wirklich beenden?");
        EXPECT_EQ(ende.title, "Quotara beenden");
        EXPECT_EQ(ende.checkBoxText, "Quotara zukünftig ohne diese Abfrage beenden");
        EXPECT_EQ(ende.flags, 36);
        if (f.verkleinert) {
            EXPECT_EQ(boxen[0].request.text, "Soll die aktuelle Größe und Position von Quotara gespeichert werden?");
        }
        if (f.format == "h;w;t;l") {
            EXPECT_TRUE(QRegularExpression("^\\d+;\\d+;\\d+;\\d+$").match(ini("Format")).hasMatch())
                << ini("Format").toStdString();
        } else {
            EXPECT_EQ(ini("Format"), f.format);
        }
        EXPECT_EQ(ini("AskAtClose"), f.askAtClose);
        EXPECT_EQ(ProgrammEnde == -1, f.geschlossen);
    }
    // Once suppressed, the exit question is gone.
    platform::WritePrivateProfileString("Programm", "AskAtClose", "No", IniDatei);
    ProgrammEnde = 0;
    platform::clearMessages();
    auto w = fenster();
    w->showMaximized();
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(platform::shownMessages().empty());
}

TEST_F(MainWindowTest, ToolBarKeysAndMenuEntriesReachTheSameWindows)
{
    const QString pfad = liste(reihen(2));
    auto w = fenster(pfad);
    struct Weg {
        QString knopf;      // tool-bar button
        QString eintrag;    // drop-down item of that button, "" = the button itself
        QAction* menue;
        QString fenster;
    };
    const Weg wege[] = {
        {"Wins", "", w->mnuWin(0), "frmGewinne"},
        {"Print", "", w->mnuPrint(0), "frmPrintX"},
        {"Print", "Ticketprint", w->mnuPrint(0), "frmPrintX"},
        {"Print", "PrinterSetup", w->mnuPrint(1), "frmPrintersetup"},
        {"Extras", "PrinterSetup", w->mnuPrint(1), "frmPrintersetup"},
        {"Extras", "Options", w->mnuExtras(0), "frmOptionen"},
        {"History", "", w->mnuZiehungen(0), "frmHistory"},
        {"History", "ShowHistory", w->mnuZiehungen(0), "frmHistory"},
        {"ZhgAnalyse", "", w->mnuAnalyse(0), "frmAuswertung"},
        {"TippsummenAnalyse", "", w->mnuAnalyse(1), "frmTippsummen"},
        {"Systemanalyse", "", w->mnuAnalyse(5), "formSystemauswertung"},
        {"EditNumbers", "", w->mnuEdit(0), "frmZahlenauswahl"},
        {"Help", "Info", w->mnuHelp(5), "frmInfo"},
        {"Spielsucht", "", w->mnuSpielsucht(), "frmSpielsucht"},
    };
    for (const Weg& weg : wege) {
        SCOPED_TRACE((weg.knopf + "/" + weg.eintrag).toStdString());
        platform::clearModals();
        QToolButton* b = w->Coolbar1Button(weg.knopf);
        ASSERT_TRUE(b);
        if (weg.eintrag.isEmpty()) {
            b->click();
        } else {
            QAction* item = nullptr;
            for (QAction* a : b->menu()->actions())
                if (a->objectName() == weg.eintrag)
                    item = a;
            ASSERT_TRUE(item);
            item->trigger();
        }
        weg.menue->trigger();
        EXPECT_EQ(platform::shownModals(), (std::vector<QString>{weg.fenster, weg.fenster}));
    }
    // The winnings entry is off while its window is open, and on again afterwards. The
    // hourglass set for its loading is gone while the window waits for the player.
    bool ausWaehrendOffen = false;
    bool sanduhrWaehrendOffen = true;
    platform::queueModalHandler([&](QDialog*) {
        ausWaehrendOffen = !w->mnuWin(0)->isEnabled();
        sanduhrWaehrendOffen = QGuiApplication::overrideCursor() != nullptr;
        return 0;
    });
    w->mnuWin(0)->trigger();
    EXPECT_TRUE(ausWaehrendOffen);
    EXPECT_FALSE(sanduhrWaehrendOffen);
    EXPECT_TRUE(w->mnuWin(0)->isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // A modal child closing refills the grid from the file.
    platform::queueModalHandler([&](QDialog*) {
        testenv::writeFile(pfad, serialize(reihen(3, "00005")));
        return 0;
    });
    w->Coolbar1Button("Wins")->click();
    EXPECT_EQ(w->Grid1_Rows(), 3);

    // So does a watched modeless window (the number selection opened from the analyses);
    // a message box does not.
    auto* zahlenauswahl = new QWidget;
    w->watchChild(zahlenauswahl);
    zahlenauswahl->show();
    testenv::writeFile(pfad, serialize(reihen(4, "00005")));
    platform::queueMessageAnswer(1);
    ShowMsgBox("Hinweis", 64, "Test");
    EXPECT_EQ(w->Grid1_Rows(), 3);
    zahlenauswahl->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->Grid1_Rows(), 4);

    // Without a list the buttons that need one do nothing.
    TippDatei.clear();
    w->Close4Replace();
    platform::clearModals();
    for (const char* key : {"EditNumbers", "AddRecord", "DeleteRecord", "Save", "Delete"})
        w->Coolbar1Button(key)->click();
    EXPECT_TRUE(platform::shownModals().empty());
    EXPECT_EQ(readAllTipps(pfad).size(), 4u);
}

TEST_F(MainWindowTest, PlaceholderWindowsOpenLargeEnoughToReadTheirCaption)
{
    const QString pfad = liste(reihen(2));
    auto w = fenster(pfad);
    QFont titel = QApplication::font();
    titel.setBold(true);
    for (QAction* befehl : {w->mnuPrint(0), w->mnuPrint(1), w->mnuAnalyse(3), w->mnuAnalyse(5), w->mnuWin(0),
                            w->mnuZiehungen(0), w->mnuEdit(0), w->mnuEdit(7)}) {
        SCOPED_TRACE(befehl->text().toStdString());
        QString caption;
        QSize groesse;
        platform::queueModalHandler([&](QDialog* d) {
            caption = d->windowTitle();
            groesse = d->size();
            return 0;
        });
        befehl->trigger();
        ASSERT_FALSE(caption.isEmpty());
        EXPECT_GT(groesse.width(), QFontMetrics(titel).horizontalAdvance(caption) + 100);
        EXPECT_GE(groesse.height(), 200);
    }
    // A caption longer than the screen is wide: the window stays on the screen.
    QDialog lang(w.get());
    lang.setWindowTitle(QString(400, QLatin1Char('W')));
    QSize langGroesse;
    platform::queueModalHandler([&](QDialog* d) {
        langGroesse = d->size();
        return 0;
    });
    w->ShowModal(&lang);
    EXPECT_LE(langGroesse.width(), w->screen()->availableGeometry().width());
    EXPECT_GT(langGroesse.width(), 400);
    // A window with its own content keeps its own size (the about window's is its outer size).
    QSize info;
    platform::queueModalHandler([&](QDialog* d) {
        info = d->frameGeometry().size();
        return 0;
    });
    w->mnuHelp(5)->trigger();
    EXPECT_NEAR(info.width(), std::min(platform::twipsToPixelsX(14760), w->screen()->availableGeometry().width()), 2);
}

TEST_F(MainWindowTest, FirstStartShowsTheMenuBarAndEscapeTogglesIt)
{
    auto w = fenster();
    EXPECT_EQ(ini("Menuebar"), "1");                    // written at once
    EXPECT_EQ(ini("MaxBar"), "0");                      // the tool-bar look as it applies
    EXPECT_EQ(ini("Buttontitel"), "0");
    EXPECT_EQ(w->Coolbar1()->iconSize(), QSize(20, 20));
    EXPECT_EQ(w->Coolbar1Button("New")->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_TRUE(w->menuBar()->isVisible());
    EXPECT_TRUE(w->Grid1()->isHidden());
    EXPECT_TRUE(w->picButtons()->isHidden());
    EXPECT_EQ(w->Panel(3)->text(), "Die Menueleiste kann über die ESC-Taste angezeigt oder ausgeblendet werden.");
    EXPECT_FALSE(w->mnuEdit(1)->isEnabled());
    EXPECT_EQ(w->frameGeometry(), w->screen()->availableGeometry()) << "title bar and borders on the work area";
    taste(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->menuBar()->isVisible());
    EXPECT_EQ(ini("Menuebar"), "0");
    taste(w.get(), Qt::Key_Escape);
    EXPECT_TRUE(w->menuBar()->isVisible());

    w->sevProgressBar1()->setRange(0, 10);
    w->sevProgressBar1()->setValue(4);
    EXPECT_FALSE(w->sevProgressBar1()->isHidden());
    w->sevProgressBar1()->setValue(0);
    EXPECT_TRUE(w->sevProgressBar1()->isHidden());

    // A stored size and place is taken at the next start; a blank one is not.
    platform::WritePrivateProfileString("Programm", "Format", "7800;10500;600;900", IniDatei);
    platform::WritePrivateProfileString("Programm", "Menuebar", "0", IniDatei);
    platform::WritePrivateProfileString("Programm", "MaxBar", "2", IniDatei);
    platform::WritePrivateProfileString("Programm", "Buttontitel", "1", IniDatei);
    auto zweites = fenster();
    EXPECT_NEAR(zweites->width(), 700, 1);
    EXPECT_NEAR(zweites->height(), 520, 1);
    EXPECT_FALSE(zweites->menuBar()->isVisible());
    EXPECT_EQ(zweites->Coolbar1Button("History")->iconSize(), QSize(52, 52));
    EXPECT_EQ(zweites->Coolbar1Button("History")->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

// A setting the settings file cannot take is said, and the window goes on with it.
TEST_F(MainWindowTest, ASettingThatCannotBeWrittenIsSaidAndStaysInForce)
{
    auto w = fenster();
    TippDatei = liste({testenv::makeTipp({3, 4})});
    platform::clearMessages();
    platform::setDiskSpaceForTests(0);
    taste(w.get(), Qt::Key_Escape);
    platform::queueMessageAnswer(1);
    w->mnuEdit(5)->trigger();
    platform::setDiskSpaceForTests(-1);
    EXPECT_FALSE(w->menuBar()->isVisible());
    EXPECT_TRUE(w->GewinnzahlenHervorheben());
    EXPECT_EQ(ini("Menuebar"), "1");
    QStringList gesagt;
    for (const auto& m : platform::shownMessages())
        if (m.request.flags == vbExclamation)
            gesagt << m.request.text;
    ASSERT_EQ(gesagt.size(), 2) << gesagt.join("|").toStdString();
    EXPECT_TRUE(gesagt[0].startsWith("Die Einstellung \"Menuebar\" konnte nicht in der Datei " + IniDatei));
    EXPECT_TRUE(gesagt[1].startsWith("Die Einstellung \"Gewinnzahlen hervorheben\""));
}

TEST_F(MainWindowTest, CommandsCarriedOutByTheWindowItself)
{
    auto w = fenster();
    w->mnuHelp(2)->trigger();   // no manual yet
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.text, "Das Handbuch wurde im Dokumente-Ordner nicht gefunden.");
    EXPECT_EQ(platform::shownMessages()[0].request.title, "Fehlende Datei.");
    const QString handbuch = testenv::writeFile(path("Dokumente/quotara-handbuch-2025.pdf"), "%PDF");
    QAction* eintrag = nullptr;
    for (QAction* a : w->Coolbar1Button("Help")->menu()->actions())
        if (a->objectName() == "Handbook")
            eintrag = a;
    ASSERT_TRUE(eintrag);
    eintrag->trigger();
    w->mnuHelp(3)->trigger();
    ASSERT_EQ(platform::shellCalls().size(), 2u);
    EXPECT_EQ(platform::shellCalls()[0].target, handbuch);
    EXPECT_TRUE(platform::shellCalls()[1].target.startsWith("https://"));

    // The update: without "update.exe" and with the shipped placeholder server, the notice
    // that no server is set up; with it a notice, for the Windows program is never started.
    platform::clearMessages();
    w->mnuExtras(1)->trigger();
    ASSERT_FALSE(platform::shownMessages().empty());
    EXPECT_EQ(platform::shownMessages().back().request.title, "Kein Server eingerichtet");
    EXPECT_TRUE(w->isVisible());
    testenv::writeFile(path("update.exe"), "#!/bin/sh\n");
    platform::clearMessages();
    const size_t aufrufe = platform::shellCalls().size();
    w->Coolbar1_ButtonMenuClick("Update");
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.title, "nach Update suchen");
    EXPECT_EQ(platform::shellCalls().size(), aufrufe);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(MainWindowTest, TheHelpDescribesNoCommandThePlayerCannotReach)
{
    // A command whose menu entry and tool-bar button are hidden has no page in the help and
    // is named on none, so nobody looks for a window no visible command opens.
    auto w = fenster();
    QSet<QString> erreichbar, alle;
    const auto text = [](QString t) { return t.remove(QLatin1Char('&')).trimmed(); };
    std::function<void(QMenu*, bool)> eintraege = [&](QMenu* menu, bool sichtbar) {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || text(a->text()).isEmpty())
                continue;
            alle << text(a->text());
            if (sichtbar && a->isVisible())
                erreichbar << text(a->text());
            if (a->menu())
                eintraege(a->menu(), sichtbar && a->isVisible());
        }
    };
    for (QAction* a : w->menuBar()->actions()) {
        alle << text(a->text());
        if (a->isVisible())
            erreichbar << text(a->text());
        if (a->menu())
            eintraege(a->menu(), a->isVisible());
    }
    for (QToolButton* b : w->findChildren<QToolButton*>()) {
        if (text(b->text()).isEmpty() || !qobject_cast<QToolBar*>(b->parentWidget()))
            continue;
        alle << text(b->text());
        if (b->isVisibleTo(w.get()))
            erreichbar << text(b->text());
        if (b->menu())
            eintraege(b->menu(), b->isVisibleTo(w.get()));
    }
    const QSet<QString> versteckt = alle - erreichbar;
    ASSERT_TRUE(versteckt.contains("OnlineTipp-Sendevorschau")) << QStringList(versteckt.values()).join('|').toStdString();
    const QDir dokumente(QStringLiteral(QUOTARA_DIST "/Dokumente"));
    for (const QString& seite : dokumente.entryList({"*.htm"}, QDir::Files)) {
        const QString inhalt = QTextDocumentFragment::fromHtml(
            platform::fromCp1252(testenv::readFile(dokumente.filePath(seite)))).toPlainText();
        for (const QString& befehl : versteckt)
            EXPECT_FALSE(inhalt.contains(befehl)) << seite.toStdString() << " names " << befehl.toStdString();
    }
}

TEST_F(MainWindowTest, TheProgramsWebSiteIsOneAddressOnADomainKeptForPlaceholders)
{
    // "Keno im Internet" in the menu and on the tool bar, the update's notice and the about
    // window's contact list all name the same site, and it lies under the placeholder domain
    // the program ships for every address it does not hold.
    auto w = fenster();
    w->mnuHelp(3)->trigger();
    for (QAction* a : w->Coolbar1Button("Help")->menu()->actions())
        if (a->objectName() == "HelpInternet")
            a->trigger();
    ASSERT_EQ(platform::shellCalls().size(), 2u);
    const QString website = platform::shellCalls()[0].target;
    EXPECT_EQ(platform::shellCalls()[1].target, website);
    EXPECT_TRUE(IstPlatzhalterAdresse(website)) << website.toStdString();

    testenv::writeFile(path("update.exe"), "#!/bin/sh\n");
    w->mnuExtras(1)->trigger();
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_TRUE(platform::shownMessages()[0].request.text.endsWith("\r\n" + website));

    frmInfo info;
    auto* kontakt = info.findChild<QListWidget*>(QStringLiteral("lstDisclaimerA"));
    ASSERT_TRUE(kontakt && kontakt->count() > 0);
    EXPECT_EQ(kontakt->item(kontakt->count() - 1)->text(), QUrl(website).host());
}

TEST_F(MainWindowTest, AFailedAddIsReportedOnceInGerman)
{
    // A real box takes the focus from the cell editor while it is shown.
    QWidget box;
    auto* feld = new QLineEdit(&box);
    platform::setMessageBackend([&](const platform::MessageRequest&) {
        box.show();
        box.activateWindow();
        feld->setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
        QCoreApplication::processEvents();
        box.hide();
        return platform::MessageAnswer{1, false};
    });
    struct Fall {
        const char* name;
        QString pfad;
        const char* grund;
        bool weg;   // the list is deleted by another program while it is shown
    };
    const QString voll = liste(reihen(3, "00009"));
    const Fall faelle[] = {
        {"folder gone", path("weg/Neu.KENO"), "Die Datei oder ihr Ordner wurde nicht gefunden.", false},
        {"disk full", voll, "Auf dem Datenträger ist nicht genügend Speicherplatz frei.", false},
        {"deleted meanwhile", voll, "Die Tippliste wurde inzwischen gelöscht, umbenannt oder ersetzt.", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QByteArray vorher = testenv::readFile(f.pfad);
        auto w = fenster(f.pfad);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        const qint64 zeilen = w->Grid1_Rows();
        if (f.weg)
            ASSERT_TRUE(QFile::remove(f.pfad));
        else
            platform::setDiskSpaceForTests(0);
        w->Tippreihe_Hinzufuegen();
        QPointer<QLineEdit> ed = w->Grid1()->editor();
        ASSERT_TRUE(ed);
        QTest::keyClicks(ed, "12");
        taste(ed, Qt::Key_Return);
        QCoreApplication::processEvents();
        platform::setDiskSpaceForTests(-1);
        ASSERT_EQ(platform::shownMessages().size(), 1u);
        const platform::MessageRequest& m = platform::shownMessages()[0].request;
        EXPECT_EQ(m.title, "Fehler!");
        EXPECT_TRUE(m.text.startsWith("Fehler beim Hinzufügen der neuen Tippreihe\r\n")) << m.text.toStdString();
        EXPECT_TRUE(m.text.endsWith(QString(" ") + f.grund)) << m.text.toStdString();
        EXPECT_FALSE(w->NeueZeileAktiv());
        EXPECT_EQ(w->Grid1_Rows(), zeilen);
        EXPECT_EQ(testenv::readFile(f.pfad), f.weg ? QByteArray() : vorher);
        EXPECT_EQ(QFileInfo::exists(f.pfad), !f.weg && !vorher.isEmpty());
        if (f.weg)
            testenv::writeFile(f.pfad, vorher);
    }
    platform::setMessageBackend(nullptr);
}

TEST_F(MainWindowTest, ABrokenStoredFormatNeverGivesAnInvisibleOrGiantWindow)
{
    // Without a stored format the window fills the work area.
    auto probe = fenster();
    const QRect voll = probe->geometry();
    const QRect wa = probe->screen()->availableGeometry().adjusted(-4, -4, 4, 4);   // the frame's width
    const QSize mindest = probe->minimumSize();
    probe.reset();
    struct Fall {
        const char* format;
        QRect erwartet;   // empty: only "inside the work area" is checked
    };
    const Fall faelle[] = {
        {"-7800;-10500;600;900", voll},                      // no usable size: the work area
        {"0;0;0;0", voll},
        {"abc;def;;", voll},
        {"99999999999;99999999999;-99999999999;99999999999", voll},
        {"1e999;1e999;1e999;-1e999", voll},
        {"7800;10500;99999;99999", QRect()},                 // moved back onto the screen
        {"100;100;600;900", QRect()},                        // kept at the least size
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.format);
        platform::WritePrivateProfileString("Programm", "Format", f.format, IniDatei);
        auto w = fenster();
        const QRect g = w->geometry();
        EXPECT_TRUE(wa.contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
        EXPECT_GE(g.width(), mindest.width());
        EXPECT_GE(g.height(), mindest.height());
        if (!f.erwartet.isEmpty()) {
            EXPECT_EQ(g, f.erwartet);
        }
    }
}

namespace {
// A part of the window that still handles a key while it is taken down (as an editor that
// commits on its way out does).
class TasteBeimAbbau : public QWidget {
public:
    using QWidget::QWidget;
    ~TasteBeimAbbau() override
    {
        for (const Qt::Key k : {Qt::Key_Escape, Qt::Key_End, Qt::Key_Insert}) {
            QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
            QCoreApplication::sendEvent(this, &e);
        }
    }
};
} // namespace

TEST_F(MainWindowTest, TheKeyPreviewEndsBeforeTheWindowsPartsGo)
{
    const QString pfad = liste(reihen(3));
    auto w = fenster(pfad);
    auto* teil = new TasteBeimAbbau(w->Grid1());     // made before the window's own key preview
    teil->show();
    const QString menuebar = ini("Menuebar");
    w.reset();                                    // no crash, and the keys reach no window
    EXPECT_EQ(ini("Menuebar"), menuebar);
    EXPECT_EQ(readAllTipps(pfad).size(), 3u);
}

// A number selection still open when the main window is taken down goes with it; its going
// no longer reaches the half-taken-down main window (which re-read the list and hung).
TEST_F(MainWindowTest, AnOpenNumberSelectionGoesWithTheMainWindow)
{
    const QString pfad = liste(reihen(3));
    auto w = fenster(pfad);
    QPointer<frmZahlenauswahl> auswahl = frmZahlenauswahl::Nichtmodal_Zeigen();
    ASSERT_TRUE(auswahl);
    w.reset();
    EXPECT_FALSE(auswahl);
    EXPECT_EQ(readAllTipps(pfad).size(), 3u);
}

// The shipped program folder: keno.txt with its header line only. A first start shows no
// error box and no "FEHLER!" in panel 1; a rebuild lays out the folder again without
// touching a keno.txt the program has written meanwhile.
TEST_F(MainWindowTest, AFreshProgramFolderStartsWithoutErrorAndARebuildKeepsTheHistory)
{
    const QString vorlagen = QStringLiteral(QUOTARA_DIST "/../dist_vorlagen");
    EXPECT_EQ(testenv::readFile(vorlagen + "/keno.txt"), ZiehungenAlsText({}));
    auto auslegen = [&] {
        QProcess cmake;
        cmake.start(QStringLiteral("cmake"), {"-DSRC=" + vorlagen, "-DDST=" + path(""),
                                              "-P", QStringLiteral(QUOTARA_DIST "/../tools/copy_missing.cmake")});
        ASSERT_TRUE(cmake.waitForFinished(60000));
        ASSERT_EQ(cmake.exitCode(), 0) << cmake.readAllStandardError().toStdString();
    };
    auslegen();
    ASSERT_TRUE(QFileInfo::exists(path("keno.txt")));
    platform::clearMessages();
    {
        frmMain w;
        w.show();
        EXPECT_TRUE(platform::shownMessages().empty()) << platform::shownMessages()[0].request.text.toStdString();
        EXPECT_EQ(w.Panel(1)->text(), "");
    }
    // The history written by the program stays through a rebuild.
    const QByteArray geschrieben = ZiehungenAlsText({}) + "05\t03\t2024\t01\t02\r\n";
    testenv::writeFile(path("keno.txt"), geschrieben);
    auslegen();
    EXPECT_EQ(testenv::readFile(path("keno.txt")), geschrieben);
    // A missing draw file beside a history that holds draws is an error, as before.
    ZiehungsSatz z;
    z.setDatum("05.03.2024");
    for (int i = 0; i < 20; ++i)
        z.z[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
    testenv::writeFile(path("keno.txt"), ZiehungenAlsText({z}));
    ASSERT_TRUE(Statistik_Laden());
    platform::clearMessages();
    frmMain w;
    EXPECT_EQ(w.Get_LAST_RECORD(false), "FEHLER!");
}
