/*
 * Drives the winnings window through its own buttons and grids and checks what it shows, writes
 * and asks. A test puts draws and a tip list into the temporary program folder, sets TippDatei,
 * and then opens the window on them. Answers to dialogs are queued before the click that needs
 * them, since the dialog runs inside that click. Steps that must happen during a run or an open
 * menu go into a zero timer or a queued modal handler, and the flags set there are checked after
 * the click has returned.
 */
#include "winnings/frmGewinne.h"

#include "core/basINI.h"
#include "core/globals.h"
#include "core/modSchreibprobe.h"
#include "core/modTippliste.h"
#include "platform/datagrid_ui.h"
#include "platform/filedialog.h"
#include "platform/langerbefehl_ui.h"
#include "platform/fileerror.h"
#include "platform/modal_ui.h"
#include "platform/msgbox.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/profile.h"
#include "support/eingriffe.h"
#include "support/fenster.h"
#include "support/testenv.h"
#include "winnings/gewinne_referenz.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest/QTest>

#include <tuple>

using namespace gewinne;

// GoogleTest finds PrintTo by the namespace of its argument, so it has to stand in the one QString
// lives in. The macros name that namespace when Qt is built with one and are empty otherwise.
// Without this, a failed comparison would not print the text readably.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

using testenv::makeTipp;

// The fixture adds the window's own inputs and short ways to its controls. The helpers look
// controls up by object name at each call, so they hold no pointer that could outlive a window.
class FrmGewinneTest : public ProgramFolderTest {
protected:
    // The base comes first, because it creates the folder that the other helpers write to. The
    // four globals belong to the process, so they are set again for each test and no earlier
    // window's values remain in them.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        FensterTop = 0;
        FensterLeft = 0;
        FensterBreite = 13000;
        FensterHoehe = 9000;
    }
    // n draws, the i-th dated (i).01.2020 and holding the numbers i .. i+19.
    void ziehungenSchreiben(int n)
    {
        // The dates run through January 2020, so n may go up to 31 before they stop being real
        // days.
        testenv::writeFile(path(QStringLiteral("KENOsort.dat")), serialize(fortlaufendeZiehungen(n)));
    }
    // Returns the full path, so the result can go straight into TippDatei or into the file
    // dialog's queue. The default name is where "Test.KENO" in the captions and "Test.htm" as the
    // report's name come from.
    QString liste(const std::vector<TippSatz>& rows, const QString& name = QStringLiteral("TIPPS/Test.KENO"))
    {
        return testenv::writeFile(path(name), serialize(rows));
    }
    std::unique_ptr<frmGewinne> oeffnen()
    {
        return testenv::gezeigtesFenster<frmGewinne>(5);
    }
    // Gives null for a name the window does not have, and the callers use the result at once.
    // Renaming a grid in the window therefore means renaming it here too.
    static platform::DataGrid* grid(frmGewinne& w, const char* name)
    {
        return w.findChild<platform::DataGrid*>(QString::fromLatin1(name));
    }
    // Index 2 looks for "cmdButton(2)". In these tests 1 cancels a run, 2 starts the evaluation, 3
    // loads a list, 4 opens the report menu and 5 goes back to the draws.
    static QPushButton* knopf(frmGewinne& w, int i)
    {
        return w.findChild<QPushButton*>(QStringLiteral("cmdButton(%1)").arg(i));
    }
    static QString panel(frmGewinne& w, int i) { return w.Panel(i)->text(); }
    // Qt ignores click() on a disabled button, so without the check a test would go on as if the
    // command had run. The assertion leaves only this helper: the test records the failure and
    // continues after the call.
    static void klick(frmGewinne& w, int i)
    {
        QPushButton* b = knopf(w, i);
        ASSERT_TRUE(b->isEnabled()) << i;
        b->click();
    }
    // Titles in the order the boxes were shown, counted from the last clearMessages().
    static std::vector<QString> titelDerMeldungen()
    {
        std::vector<QString> t;
        for (const auto& m : platform::shownMessages())
            t.push_back(m.request.title);
        return t;
    }
};

// Evaluating needs both inputs. The first window has a list but no draws, the second has draws but
// no list, and button 2 must stay disabled in each.
TEST_F(FrmGewinneTest, OpensWithoutListAndWithoutDraws)
{
    // No KENOsort.dat: nothing is created, nothing can be evaluated.
    liste({makeTipp({1, 2})});
    TippDatei = path(QStringLiteral("TIPPS/Test.KENO"));
    auto w = oeffnen();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("KENOsort.dat"))));
    EXPECT_EQ(panel(*w, 4), QStringLiteral("0/0 Ziehungsergebnisse wurden geladen."));
    EXPECT_FALSE(knopf(*w, 2)->isEnabled());
    EXPECT_EQ(grid(*w, "Grid1")->rowCount(), 0);
    w->close();

    ziehungenSchreiben(30);
    TippDatei.clear();
    // The new window is built before the old one is destroyed, because the assignment releases the
    // old object last. The old one has already been closed at this point.
    w = oeffnen();
    EXPECT_EQ(panel(*w, 1), QString());
    EXPECT_EQ(panel(*w, 2), QString());
    EXPECT_EQ(panel(*w, 3), QStringLiteral("1 Zhg. gewählt"));
    EXPECT_EQ(panel(*w, 4), QStringLiteral("30/30 Ziehungsergebnisse wurden geladen."));
    platform::DataGrid* g1 = grid(*w, "Grid1");
    EXPECT_EQ(g1->rowCount(), 30);
    // Rows count from 1 with the oldest draw first, so the current row 30 is the newest draw, and
    // it alone is chosen at the start. In row 2 the numbers are 2 to 21, which makes the twentieth
    // 21.
    EXPECT_EQ(g1->currentRow(), 30);
    EXPECT_EQ(g1->cellText(30, QStringLiteral("datum")), QStringLiteral("30.01.2020"));
    EXPECT_EQ(g1->cellText(2, QStringLiteral("z20")), QStringLiteral("21"));
    EXPECT_FALSE(knopf(*w, 2)->isEnabled());
    EXPECT_FALSE(knopf(*w, 4)->isEnabled());
    EXPECT_FALSE(knopf(*w, 1)->isEnabled());
    EXPECT_TRUE(knopf(*w, 3)->isEnabled());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("Report"))).isDir());
}

// The summary has one row per type from 2 to 10, so type n stands in row n - 1. Against draw 30,
// the type 2 row hits both numbers and wins 6,00, and the type 10 row hits all ten and wins
// 100.000,00. The type 8 row hits nothing and wins 1,00 for that, while the type 3 row hits
// nothing and wins nothing.
TEST_F(FrmGewinneTest, EvaluatesTheChosenDrawsAndShowsTheSummary)
{
    ziehungenSchreiben(30);
    // Draw 30 holds 30..49, draw 10 holds 10..29.
    TippDatei = liste({makeTipp({30, 31}), makeTipp({30, 31, 32, 33, 34, 35, 36, 37, 38, 39}), makeTipp({1, 2, 3}),
                       makeTipp({60, 61, 62, 63, 64, 65, 66, 67})});
    auto w = oeffnen();
    EXPECT_EQ(panel(*w, 1), QStringLiteral("Test.KENO"));
    EXPECT_EQ(panel(*w, 2), QStringLiteral("4 Reihen"));
    EXPECT_FALSE(w->findChild<QCheckBox*>(QStringLiteral("chkShow"))->isEnabled());
    klick(*w, 2);
    const GewinnModell& m = *w->modell().ergebnis();
    // Only the newest draw was chosen, so the period is a single day and the text has its singular
    // form.
    EXPECT_EQ(m.Zeitraum, QStringLiteral("Auswertungstag: 30.01.2020 = 1 Ziehung"));
    EXPECT_EQ(panel(*w, 4), QStringLiteral("die Gewinnermittlung ist fertig."));
    platform::DataGrid* g2 = grid(*w, "Grid2");
    EXPECT_TRUE(g2->isVisible());
    EXPECT_FALSE(grid(*w, "Grid1")->isVisible());
    EXPECT_TRUE(w->findChild<QLabel*>(QStringLiteral("Label1"))->isVisible());
    EXPECT_EQ(g2->caption(), QStringLiteral("Gewinn-Verteilung nach Keno-Typen für die Tippliste:  .../Test.KENO"));
    ASSERT_EQ(g2->rowCount(), 9);
    EXPECT_EQ(g2->cellText(1, QStringLiteral("t2")), QStringLiteral("6,00"));
    EXPECT_EQ(g2->cellText(1, QStringLiteral("win")), QStringLiteral("6,00"));
    EXPECT_EQ(g2->cellText(9, QStringLiteral("t10")), QStringLiteral("100.000,00"));
    EXPECT_EQ(g2->cellText(7, QStringLiteral("t0")), QStringLiteral("1,00"));   // type 8 without a hit
    EXPECT_EQ(g2->cellText(2, QStringLiteral("tAnz")), QStringLiteral("1"));
    EXPECT_EQ(g2->cellText(2, QStringLiteral("wAnz")), QStringLiteral("--"));
    // The report needs a finished result, so its button comes on now, while the cancel button goes
    // off with the end of the run.
    EXPECT_TRUE(knopf(*w, 4)->isEnabled());
    EXPECT_FALSE(knopf(*w, 1)->isEnabled());

    // The row clicks: a type without rows, a type without wins.
    g2->setCurrentRow(3);   // type 4
    // The list has no row of type 4 but one of type 3 without a win, so the two clicks bring two
    // different messages, in this order.
    g2->setCurrentRow(2);   // type 3
    ASSERT_EQ(platform::shownMessages().size(), 2u);
    EXPECT_EQ(platform::shownMessages()[0].request.text, QStringLiteral("Der Tipp enthält keine Tippreihen des gewählte Keno-Typ 4"));
    EXPECT_EQ(platform::shownMessages()[0].request.flags, 64);
    EXPECT_EQ(platform::shownMessages()[1].request.text,
              QStringLiteral("Die Tippreihen des Keno-Typ 3 erbrachten\r\n in den gewählten Ziehungen keine Gewinne."));
    EXPECT_EQ(titelDerMeldungen()[1], QStringLiteral("Abbruch der Trefferauswertung für Keno-Typ 3"));
    EXPECT_EQ(panel(*w, 4), QString());

    // A type with wins: its detail, the paying columns shown, counts above 0 there bold.
    QDir().mkpath(path(QStringLiteral("DAT")));
    // Row 9 is type 10, the one type here whose row hits all its numbers.
    g2->setCurrentRow(9);   // type 10
    platform::DataGrid* tg = grid(*w, "TypGrid");
    EXPECT_TRUE(tg->isVisible());
    EXPECT_EQ(tg->caption(), QStringLiteral("Detail-Trefferauswertung für alle Tippreihen mit Keno-Typ 10 innerhalb Ihrer "
                                            "Tippdatei .../Test.KENO"));
    EXPECT_EQ(panel(*w, 4), QStringLiteral("Gewinnermittlung beendet"));
    EXPECT_EQ(MeldungText, QStringLiteral("Auswertungstag: 30.01.2020 = 1 Ziehung"));
    // The detail lists only rows of the clicked type but keeps their place in the whole list: the
    // single type 10 row is number 2 there. Its ten hits in one draw count once under t10, and the
    // classes without a hit show "--".
    ASSERT_EQ(tg->rowCount(), 1);
    EXPECT_EQ(tg->cellText(1, QStringLiteral("tippnr")), QStringLiteral("2"));
    EXPECT_EQ(tg->cellText(1, QStringLiteral("tipprow")), QStringLiteral("30 31 32 33 34 35 36 37 38 39"));
    EXPECT_EQ(tg->cellText(1, QStringLiteral("t10")), QStringLiteral("1"));
    EXPECT_EQ(tg->cellText(1, QStringLiteral("t0")), QStringLiteral("--"));
    EXPECT_TRUE(tg->model()->cellAt(1, tg->columnNumber(QStringLiteral("t10"))).bold);
    // The hint has its own place above the detail grid, never over its rows.
    QLabel* hinweis = w->findChild<QLabel*>(QStringLiteral("Label1"));
    EXPECT_FALSE(hinweis->geometry().intersects(tg->geometry()));
    EXPECT_LE(g2->geometry().bottom(), hinweis->geometry().top());
    EXPECT_EQ(tg->footerText(2), QStringLiteral("TREFFERSUMMEN"));
    EXPECT_EQ(tg->footerText(tg->columnNumber(QStringLiteral("t10"))), QStringLiteral("1"));
    // A class without hits shows "0" in the footer, unlike the "--" in the rows above it.
    EXPECT_EQ(tg->footerText(tg->columnNumber(QStringLiteral("t4"))), QStringLiteral("0"));
    // Visible hit columns by type: the classes that pay.
    for (auto [typ, zeile, sichtbar] : {std::tuple{2, 1, "t2"}, std::tuple{8, 7, "t0 t4 t5 t6 t7 t8"}}) {
        (void)typ;
        g2->setCurrentRow(zeile);
        if (!tg->isVisible())
            continue;   // no wins of that type: only the message
        // The hit columns begin at column 3, so the comparison leaves out the two before them.
        // Type 2 pays for two hits alone and shows only t2; type 8 pays for no hit and for 4 to 8,
        // so t1 to t3 must be hidden.
        QStringList gezeigt;
        for (int c = 3; c <= tg->columnCount(); ++c)
            if (!tg->isColumnHidden(c))
                gezeigt << tg->columnKey(c);
        EXPECT_EQ(gezeigt.join(QLatin1Char(' ')), QString::fromLatin1(sichtbar));
    }

    // "&Ziehungen" shows the draws again, unchanged, and ends the report.
    klick(*w, 5);
    // Going back must leave the choice as it was, with row 30 current, and must disable the
    // report, which belongs to the evaluation just left.
    EXPECT_TRUE(grid(*w, "Grid1")->isVisible());
    EXPECT_FALSE(g2->isVisible());
    EXPECT_EQ(grid(*w, "Grid1")->currentRow(), 30);
    EXPECT_FALSE(knopf(*w, 4)->isEnabled());
    EXPECT_TRUE(w->findChild<QCheckBox*>(QStringLiteral("chkShow"))->isEnabled());
}

// Covers the ways to choose draws: keys, the check box and a selection made of separate rows. Each
// has to reach panel 3 or the grid's own count, since the evaluation works on what is selected.
TEST_F(FrmGewinneTest, ChoosingDraws)
{
    ziehungenSchreiben(30);
    TippDatei = liste({makeTipp({30, 31})});
    auto w = oeffnen();
    platform::DataGrid* g1 = grid(*w, "Grid1");
    g1->view()->setFocus();
    // Home and End move the current row, and panel 4 follows it with the row's number and the
    // total.
    QTest::keyClick(g1->view(), Qt::Key_Home);
    EXPECT_EQ(g1->currentRow(), 1);
    EXPECT_EQ(panel(*w, 4), QStringLiteral("Ziehung: 1 von 30"));
    QTest::keyClick(g1->view(), Qt::Key_End);
    EXPECT_EQ(g1->currentRow(), 30);
    QTest::keyClick(g1->view(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(panel(*w, 3), QStringLiteral("30 Zhg. gewählt"));
    auto* alle = w->findChild<QCheckBox*>(QStringLiteral("chkAlle"));
    alle->click();   // ticked: all
    EXPECT_EQ(g1->selectedCount(), 30);
    alle->click();   // cleared: the newest draw alone
    EXPECT_EQ(panel(*w, 3), QStringLiteral("1 Zhg. gewählt"));
    EXPECT_EQ(g1->currentRow(), 30);

    // Two draws chosen newest first: the period still runs from the older to the newer.
    g1->setCurrentRow(25);
    g1->view()->selectionModel()->clearSelection();
    // The view's model counts from 0 while the grid counts from 1: view row 24 is draw 25 and view
    // row 9 is draw 10. The second call adds its row without clearing the first, which leaves
    // exactly two draws chosen, the newer one first.
    g1->view()->selectRow(24);
    g1->view()->selectionModel()->select(g1->view()->model()->index(9, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(panel(*w, 3), QStringLiteral("2 Zhg. gewählt"));
    klick(*w, 2);
    // The count is that of the chosen draws, not of the days between: from the 10th to the 25th
    // only two are evaluated.
    EXPECT_EQ(w->modell().ergebnis()->Zeitraum, QStringLiteral("Auswertung: 10.01.2020 - 25.01.2020 = 2 Ziehungen"));
    EXPECT_EQ(w->modell().ergebnis()->AnzZiehungen, 2);
    // A message box does not reload the draws: the choice stays.
    grid(*w, "Grid2")->setCurrentRow(2);
    // Summary row 2 is type 3, and the list has only a type 2 row, so that click ended in a
    // message box. Returning to the draws must still find both of them selected.
    klick(*w, 5);
    EXPECT_EQ(g1->selectedCount(), 2);
}

// MaxTippsLoad is set to 3, so a list of three rows is still shown and one of four is not. The
// rest follows the notice's check box through the MaxTippShow setting: unticked, ticked, and
// ticked when the setting cannot be saved.
TEST_F(FrmGewinneTest, LongListNoticeAndItsCheckBox)
{
    ziehungenSchreiben(5);
    platform::WritePrivateProfileString(QStringLiteral("Programm"), QStringLiteral("MaxTippsLoad"), QStringLiteral("3"), IniDatei);
    const QString drei = liste({makeTipp({1, 2}), makeTipp({3, 4}), makeTipp({5, 6})}, QStringLiteral("TIPPS/drei.KENO"));
    const QString vier = liste({makeTipp({1, 2}), makeTipp({3, 4}), makeTipp({5, 6}), makeTipp({7, 0, 8})},
                               QStringLiteral("TIPPS/vier.KENO"));
    TippDatei = drei;
    auto w = oeffnen();
    EXPECT_TRUE(platform::shownMessages().empty());
    platform::DataGrid* tg = grid(*w, "TippGrid");
    EXPECT_EQ(tg->rowCount(), 3);
    // Row 2 holds 3 and 4, so its second place reads 4. This shows that the grid was filled, not
    // just given its number of rows.
    EXPECT_EQ(tg->cellText(2, QStringLiteral("z2")), QStringLiteral("4"));

    // One row more: the notice, the grid stays empty, "Tipps anzeigen" goes away.
    platform::queueFileName(vier);
    // The second argument is the state of the notice's check box. It stays unticked here, so
    // nothing may be written to the settings.
    platform::queueMessageAnswer(1, false);
    klick(*w, 3);
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    const auto& r = platform::shownMessages()[0].request;
    EXPECT_EQ(r.title, QStringLiteral("Anzeige der Tipps geblockt"));
    EXPECT_EQ(r.flags, 64);
    EXPECT_EQ(r.checkBoxText, QStringLiteral("Diese Meldung nicht erneut anzeigen"));
    EXPECT_TRUE(r.text.startsWith(QStringLiteral("Der gewählte Tipp enthält 4 Tippreihen\r\n")));
    EXPECT_EQ(tg->rowCount(), 0);
    EXPECT_TRUE(w->findChild<QCheckBox*>(QStringLiteral("chkShow"))->isHidden());
    // The default "-" comes back because the key is still absent, which tells "not written" apart
    // from an empty value.
    EXPECT_EQ(ReadINI(QStringLiteral("Programm"), QStringLiteral("MaxTippShow"), QStringLiteral("-"), IniDatei), QStringLiteral("-"));
    EXPECT_EQ(panel(*w, 2), QStringLiteral("4 Reihen"));
    // The limit holds back only the display. The list is loaded and counted, and it can be
    // evaluated.
    EXPECT_TRUE(knopf(*w, 2)->isEnabled());

    // "no" in other letter cases does not keep the notice away; "No" does.
    platform::WritePrivateProfileString(QStringLiteral("Programm"), QStringLiteral("MaxTippShow"), QStringLiteral("no"), IniDatei);
    // With "no" in the file the notice must still come, which makes two boxes in all. The tick
    // then stores "No", and the next load of the same list leaves the count at two.
    platform::queueFileName(vier);
    platform::queueMessageAnswer(1, true);
    klick(*w, 3);
    EXPECT_EQ(platform::shownMessages().size(), 2u);
    EXPECT_EQ(ReadINI(QStringLiteral("Programm"), QStringLiteral("MaxTippShow"), QString(), IniDatei), QStringLiteral("No"));
    platform::queueFileName(vier);
    klick(*w, 3);
    EXPECT_EQ(platform::shownMessages().size(), 2u);
    EXPECT_EQ(MsgAntwort, QStringLiteral("1"));

    // The tick cannot be kept in the settings file: that is said.
    platform::WritePrivateProfileString(QStringLiteral("Programm"), QStringLiteral("MaxTippShow"), QString("Yes"), IniDatei);
    // The setting was put back to "Yes" so that the notice appears again. Clearing has to come
    // before the queue calls, because it would also drop the answers waiting there.
    platform::clearMessages();
    platform::queueFileName(vier);
    platform::queueMessageAnswer(1, true);
    // No free space makes the save of the tick fail while the load itself only reads. The real
    // value returns right after the click, so later writes of the test are not affected.
    platform::setDiskSpaceForTests(0);
    klick(*w, 3);
    platform::setDiskSpaceForTests(-1);
    // The first box is the notice itself, the second reports the setting that was not saved. The
    // file must keep "Yes", so the notice will come again next time.
    ASSERT_EQ(platform::shownMessages().size(), 2u);
    EXPECT_TRUE(platform::shownMessages()[1].request.text.startsWith(QStringLiteral("Die Einstellung \"MaxTippShow\"")));
    EXPECT_EQ(ReadINI(QStringLiteral("Programm"), QStringLiteral("MaxTippShow"), QString(), IniDatei), QStringLiteral("Yes"));
}

// Four lists that end differently, loaded one after the other in the same window: cancelled,
// converted, failed in conversion, and impossible to open. After a failure the window must hold no
// list at all, not the one it had before.
TEST_F(FrmGewinneTest, CancelledDialogOldListAndUnreadableList)
{
    ziehungenSchreiben(5);
    TippDatei = liste({makeTipp({1, 2}), makeTipp({3, 4})});
    auto w = oeffnen();
    EXPECT_EQ(grid(*w, "TippGrid")->rowCount(), 2);
    klick(*w, 2);
    EXPECT_TRUE(knopf(*w, 4)->isEnabled());

    // A cancelled dialog: no list, no rows shown, nothing to evaluate or report.
    platform::queueFileCancel();
    // A list was loaded and evaluated before this click. Cancelling drops both, so the summary
    // gives way to the draws and the buttons for evaluating and reporting go off.
    klick(*w, 3);
    EXPECT_EQ(platform::shownFileDialogs().back().title, QStringLiteral("KENO-Tipp laden"));
    EXPECT_EQ(platform::shownFileDialogs().back().filter, QStringLiteral("KENO-Tippdatei (*.KENO)|*.KENO"));
    EXPECT_EQ(panel(*w, 1), QStringLiteral("kein Tipp gewählt.KENO"));
    EXPECT_EQ(panel(*w, 2), QStringLiteral("0 Reihen"));
    EXPECT_EQ(panel(*w, 4), QStringLiteral("Tippdatei < kein Tipp gewählt.KENO > wurde geladen."));
    EXPECT_EQ(grid(*w, "TippGrid")->rowCount(), 0);
    EXPECT_FALSE(knopf(*w, 2)->isEnabled());
    EXPECT_FALSE(knopf(*w, 4)->isEnabled());
    EXPECT_TRUE(grid(*w, "Grid1")->isVisible());

    // An old list is converted before it is counted.
    QByteArray alt = QByteArray("\x01\x02\x03\x00\x00\x00\x00\x00\x00\x00", 10) + QByteArray(10, '\0');
    const QString altPfad = testenv::writeFile(path(QStringLiteral("TIPPS/Alt.KENO")), alt);
    // Writing a file gives it the present time, so the times are set back only after the content
    // is in place.
    const QDateTime damals(QDate(2014, 3, 1), QTime(12, 0), Qt::LocalTime);
    ASSERT_TRUE(SetFileTimes(altPfad, damals, damals, damals));
    platform::queueFileName(altPfad);
    klick(*w, 3);
    EXPECT_EQ(panel(*w, 2), QStringLiteral("1 Reihe"));
    EXPECT_EQ(w->modell().TippPfad(), altPfad);

    // A conversion that fails: its message under its own title, the list untouched and not taken.
    const QString altPfad2 = testenv::writeFile(path(QStringLiteral("TIPPS/Alt2.KENO")), alt);
    // This needs a second file, as the first one has already been converted. It has the same bytes
    // and the same times, so the forced failure is the only difference.
    ASSERT_TRUE(SetFileTimes(altPfad2, damals, damals, damals));
    platform::clearMessages();
    // The hook is asked with the name of a place that writes and answers true to make that place
    // fail. The name goes into a QByteArray because comparing two char pointers would compare
    // addresses. An empty hook afterwards ends the effect, which would otherwise reach later
    // writes.
    setSchreibprobe([](const char* stelle) { return QByteArray(stelle) == "Tippliste"; });
    platform::queueFileName(altPfad2);
    klick(*w, 3);
    setSchreibprobe({});
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.title, QStringLiteral("Fehler beim Konvertieren der Tippliste"));
    EXPECT_EQ(platform::shownMessages()[0].request.flags, vbCritical);
    // The file must be byte for byte what it was: a failed conversion may not leave a half-written
    // list.
    EXPECT_EQ(testenv::readFile(altPfad2), alt);
    EXPECT_EQ(panel(*w, 1), QStringLiteral("kein Tipp gewählt.KENO"));

    // A list that cannot be opened (here a folder of that name) is not taken; the message names it.
    const QString gesperrt = path(QStringLiteral("TIPPS/Gesperrt.KENO"));
    // A folder cannot be opened as a file by any user, so this fails even where the tests run with
    // rights that ignore file permissions.
    ASSERT_TRUE(QDir().mkpath(gesperrt));
    platform::queueFileName(gesperrt);
    klick(*w, 3);
    ASSERT_FALSE(platform::shownMessages().empty());
    EXPECT_TRUE(platform::shownMessages().back().request.text.contains(QStringLiteral("Gesperrt.KENO")));
    EXPECT_EQ(platform::shownMessages().back().request.title, QStringLiteral("KENO-Tipp laden"));
    EXPECT_EQ(panel(*w, 1), QStringLiteral("kein Tipp gewählt.KENO"));
    EXPECT_FALSE(knopf(*w, 2)->isEnabled());
}

// Closing the window while an evaluation runs cancels it; the window closes when it stopped.
TEST_F(FrmGewinneTest, ClosingDuringAnEvaluation)
{
    ziehungenSchreiben(30);
    // The large list, evaluated against all 30 draws, keeps the run going long enough for the
    // timer to fire inside it.
    std::vector<TippSatz> rows(400000, makeTipp({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    TippDatei = liste(rows);
    auto w = oeffnen();
    grid(*w, "Grid1")->selectAllRows();
    bool busyAtClose = false;
    // The timer cannot fire before the click, since nothing handles events until then. It fires
    // when the evaluation lets events through, and busyAtClose proves that the close really came
    // during the run.
    QTimer::singleShot(0, w.get(), [&] {
        busyAtClose = platform::LangerBefehl::laeuft(w.get());
        w->close();
    });
    klick(*w, 2);
    // The window may close only after the run has stopped, so pending events get a few rounds
    // before its visibility is checked.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(busyAtClose);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->modell().ergebnis().istAbgebrochen());
    EXPECT_LT(w->modell().ergebnis()->gelesen, 400000);
    // The step is 400000 / 23 + 1 = 17392 rows, and a stopped run leaves a count one below a
    // multiple of it, such as 17391 or 34783. The row at which the run stops is therefore not
    // counted as read.
    EXPECT_EQ(w->modell().ergebnis()->gelesen % (400000 / 23 + 1), 400000 / 23);   // stopped before a progress point
}

TEST_F(FrmGewinneTest, AbbrechenStopsTheEvaluationAndTheWindowStaysUsable)
{
    ziehungenSchreiben(30);
    TippDatei = liste(std::vector<TippSatz>(400000, makeTipp({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})));
    auto w = oeffnen();
    grid(*w, "Grid1")->selectAllRows();
    // The click only asks the run to stop: the window stays locked, under the hourglass,
    // until the run has ended.
    bool sanduhrNachKlick = false;
    // Both flags are taken straight after the click, still inside the run. A cancel that unlocked
    // the window at once would show here as no run or no hourglass.
    QTimer::singleShot(0, w.get(), [&] {
        knopf(*w, 1)->click();
        sanduhrNachKlick = platform::LangerBefehl::laeuft(w.get()) && QGuiApplication::overrideCursor() != nullptr;
    });
    klick(*w, 2);
    EXPECT_TRUE(sanduhrNachKlick);
    // The override cursor applies to the whole application, so one left behind would stay over
    // other windows too.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(platform::LangerBefehl::laeuft(w.get()));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->modell().ergebnis().istAbgebrochen());
    EXPECT_LT(w->modell().ergebnis()->gelesen, 400000);
    EXPECT_EQ(panel(*w, 4), QStringLiteral("die Gewinnermittlung wurde abgebrochen!"));
    // The next command is not cancelled by the last one.
    klick(*w, 2);
    // A cancel request that outlived its run would stop this one early. Reading all 400000 rows
    // shows that the request was reset.
    EXPECT_TRUE(w->modell().ergebnis().istOk());
    EXPECT_EQ(w->modell().ergebnis()->gelesen, 400000);
    EXPECT_EQ(panel(*w, 4), QStringLiteral("die Gewinnermittlung ist fertig."));
}

} // namespace

// The summary report and the hit report of a list share one file named after it. The second must
// replace the first, not add to it or write beside it.
TEST_F(FrmGewinneTest, BothHtmlReportsOfOneListWriteItsOneReportFile)
{
    ziehungenSchreiben(30);
    TippDatei = liste({makeTipp({30, 31}), makeTipp({30, 31, 32, 33, 34, 35, 36, 37, 38, 39}), makeTipp({1, 2, 3}),
                       makeTipp({60, 61, 62, 63, 64, 65, 66, 67})});
    auto w = oeffnen();
    klick(*w, 2);
    platform::clearMessages();
    int vorschau = 0;
    // Stands in for the user at the preview. Each reject() asks the close question, so its answer
    // is queued just before: after 7 the preview must still be visible, after 6 it may close. The
    // counter shows how many previews were opened.
    const auto schliessen = [&](QDialog* d) {
        ++vorschau;
        platform::queueMessageAnswer(7);   // "Nein": the preview stays
        d->reject();
        EXPECT_TRUE(d->isVisible());
        platform::queueMessageAnswer(6);
        d->reject();
        return 0;
    };
    // One queued handler serves one dialog, so the second report has to queue it again.
    platform::queueModalHandler(schliessen);
    platform::playedSounds().clear();
    // Called directly, which leaves the menu out: 0 makes the summary report, 1 the hit report of
    // the type shown.
    w->mnuHTMLReport_Click(0);
    EXPECT_EQ(vorschau, 1);
    // The close question is the plain system box, without a sound.
    ASSERT_GE(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.text, QStringLiteral("Quotara-Report wirklich schließen?"));
    EXPECT_TRUE(platform::shownMessages()[0].request.plainSystemBox);
    EXPECT_TRUE(platform::playedSounds().isEmpty()) << platform::playedSounds().join(',').toStdString();
    EXPECT_TRUE(w->ReportDatei().endsWith(QStringLiteral("/Test.htm")));
    QByteArray html = testenv::readFile(w->ReportDatei());
    const QString text = QString::fromUtf8(html);
    EXPECT_TRUE(text.contains(QStringLiteral("Gewinnermittelung im KENO")));
    EXPECT_TRUE(text.contains(QStringLiteral(" - 4 Tippreihen")));
    // One draw times four rows at 1 euro each gives 4,00.
    EXPECT_TRUE(text.contains(QStringLiteral("Einsatz: 1 Ziehungen x 4 Tippreihen = 4,00 Euro - Gewinnsumme: ")))
        << text.toStdString();
    // The first letter, an umlaut, is left out, so the match does not depend on how the page
    // writes it.
    EXPECT_TRUE(text.contains(QStringLiteral("berschuss: ")));
    EXPECT_TRUE(text.contains(QStringLiteral("Auswertungstag: 30.01.2020 = 1 Ziehung")));
    ASSERT_FALSE(platform::shellCalls().empty());
    // Shell calls are only recorded in tests, so this checks the file that would be opened without
    // starting a program.
    EXPECT_EQ(platform::shellCalls().back().target, w->ReportDatei());
    EXPECT_TRUE(knopf(*w, 4)->isEnabled());

    // the hit evaluation of type 10 replaces the file
    QDir().mkpath(path(QStringLiteral("DAT")));
    grid(*w, "Grid2")->setCurrentRow(9);
    ASSERT_TRUE(grid(*w, "TypGrid")->isVisible());
    platform::clearMessages();
    platform::queueModalHandler(schliessen);
    w->mnuHTMLReport_Click(1);
    EXPECT_EQ(vorschau, 2);
    html = testenv::readFile(w->ReportDatei());
    EXPECT_TRUE(QString::fromUtf8(html).contains(QStringLiteral("Treffer welche einen Gewinn ergeben werden fett dargestellt.")));
    // The stake line belongs to the summary report. Its absence proves that the old content is
    // gone.
    EXPECT_FALSE(QString::fromUtf8(html).contains(QStringLiteral("Einsatz: ")));
}

TEST_F(FrmGewinneTest, WhileAReportRunsNoOtherCommandGetsIn)
{
    ziehungenSchreiben(30);
    TippDatei = liste({makeTipp({30, 31}), makeTipp({30, 31, 32}), makeTipp({1, 2, 3})});
    auto w = oeffnen();
    klick(*w, 2);
    // The helper must exist before the report starts, as it is there to interfere while the report
    // runs.
    testenv::ReportMitEingriffen lauf(w.get(), grid(*w, "Grid2"), knopf(*w, 1));
    w->mnuHTMLReport_Click(0);
    // Checked first: if nothing had interfered, an empty list of clicked buttons would prove
    // nothing.
    ASSERT_TRUE(lauf.eingegriffen);
    EXPECT_TRUE(lauf.geklickt.isEmpty()) << lauf.geklickt.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(lauf.vorschauen, 1);
    const QString text = QString::fromUtf8(testenv::readFile(w->ReportDatei()));
    // One winnings total and one preview mean that the report ran once, and the text for three
    // rows shows that it ran on the list loaded before.
    EXPECT_EQ(text.count(QStringLiteral("Gewinnsumme: ")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Einsatz: 1 Ziehungen x 3 Tippreihen = 3,00 Euro - Gewinnsumme: ")))
        << text.toStdString();
}

// The summary's hint shows from the start of an evaluation, while the draw grid is still shown:
// the grid covers it until the summary takes the grid's place.
TEST_F(FrmGewinneTest, TheSummaryHintNeverLiesOverTheDrawGrid)
{
    ziehungenSchreiben(30);
    TippDatei = liste(std::vector<TippSatz>(1000, makeTipp({1, 2, 3})));
    auto w = oeffnen();
    QLabel* hinweis = w->findChild<QLabel*>(QStringLiteral("Label1"));
    platform::DataGrid* g1 = grid(*w, "Grid1");
    // Finds the topmost visible child at the centre of the hint, reading the position at each call
    // because the layout may change. The position is relative to the hint's parent, so it fits
    // only while that is the window itself.
    const auto obenAuf = [&] { return w->childAt(hinweis->geometry().center()); };
    bool beideGezeigt = false;
    QWidget* waehrend = nullptr;
    // Looks at the window in the middle of the run, the one time when the hint and the draw grid
    // are both visible.
    QTimer::singleShot(0, w.get(), [&] {
        beideGezeigt = platform::LangerBefehl::laeuft(w.get()) && hinweis->isVisible() && g1->isVisible();
        waehrend = obenAuf();
    });
    klick(*w, 2);
    ASSERT_TRUE(beideGezeigt);
    // The widget found may be a part inside the grid, such as its viewport, so the test asks for
    // an ancestor instead of the grid itself.
    EXPECT_TRUE(waehrend && g1->isAncestorOf(waehrend)) << (waehrend ? waehrend->objectName().toStdString() : "nichts");
    EXPECT_FALSE(g1->isVisible());
    EXPECT_EQ(obenAuf(), hinweis);
}

// The summary has no scroll bars, which would hide its last row, type 10: a total wider than
// its column takes the room from hit columns that show "--", and every text shows whole.
TEST_F(FrmGewinneTest, TheSummaryFitsItsWidthWithWideAmounts)
{
    ziehungenSchreiben(30);
    // Draw 30 holds 30..49: 2,000 rows with ten hits each win 200.000.000,00.
    TippDatei = liste(std::vector<TippSatz>(2000, makeTipp({30, 31, 32, 33, 34, 35, 36, 37, 38, 39})));
    auto w = oeffnen();
    // The size is set before the evaluation, so the summary is laid out for it when it appears.
    w->resize(1280, w->height());   // the usual screen
    klick(*w, 2);
    platform::DataGrid* g2 = grid(*w, "Grid2");
    ASSERT_EQ(g2->cellText(9, QStringLiteral("win")), QStringLiteral("200.000.000,00"));
    int summe = 0;
    for (int c = 1; c <= g2->columnCount(); ++c)
        summe += g2->view()->columnWidth(c - 1);
    // The sum of the column widths has to stay within the visible area, since one pixel more would
    // need a scroll bar. The view counts columns from 0, hence c - 1.
    EXPECT_LE(summe, g2->view()->viewport()->width());
    for (int c = 1; c <= g2->columnCount(); ++c) {
        // Offers each text of the column to the function that widens it where needed. If the width
        // is the same afterwards, every text already fitted.
        const int breite = g2->columnWidth(c);
        for (qint64 r = 1; r <= g2->rowCount(); ++r)
            g2->widenColumnToText(c, g2->cellText(r, c));
        EXPECT_EQ(g2->columnWidth(c), breite) << g2->columnKey(c).toStdString();
    }
}

// Amounts too wide for any sharing of the width: the summary then scrolls sideways, and its
// bar takes no room from its rows; the hint and the detail grid stay below it.
TEST_F(FrmGewinneTest, ASummaryWiderThanItsWindowKeepsItsLastRowInView)
{
    ziehungenSchreiben(30);
    TippDatei = liste(std::vector<TippSatz>(2000, makeTipp({30, 31, 32, 33, 34, 35, 36, 37, 38, 39})));
    auto w = oeffnen();
    w->resize(640, w->height());
    klick(*w, 2);
    // Lets pending layout and scroll bar changes take effect before positions are measured.
    QCoreApplication::processEvents();
    platform::DataGrid* g2 = grid(*w, "Grid2");
    auto* v = g2->view();
    // Makes sure the case is the intended one: without sideways scrolling the next check would
    // pass for a summary that simply fits.
    EXPECT_GT(v->horizontalScrollBar()->maximum(), 0);   // it does scroll
    // View row 8 is the ninth summary row, type 10. Its lower edge must lie inside the visible
    // height, which a scroll bar could have reduced.
    EXPECT_LE(v->rowViewportPosition(8) + v->rowHeight(8), v->viewport()->height());
    QLabel* hinweis = w->findChild<QLabel*>(QStringLiteral("Label1"));
    EXPECT_LE(g2->geometry().bottom(), hinweis->geometry().top());
    EXPECT_LE(hinweis->geometry().bottom(), grid(*w, "TypGrid")->geometry().top());
}

// "&HTML-Report" from its button and menu: once the report is made, the window shows no run
// while its preview is open, and the buttons come back when the preview closes.
TEST_F(FrmGewinneTest, WhileThePreviewIsOpenTheReportRunHasEnded)
{
    ziehungenSchreiben(30);
    TippDatei = liste({makeTipp({30, 31}), makeTipp({1, 2, 3})});
    auto w = oeffnen();
    klick(*w, 2);
    auto* balken = w->findChild<QProgressBar*>(QStringLiteral("sevProgressBar1"));
    bool menue = false;
    // Button 4 opens a menu that runs its own event loop, so this timer fires while the menu is
    // open. It picks the first entry by keyboard, which also ends that loop.
    QTimer::singleShot(0, w.get(), [&] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!m)
            return;
        menue = true;
        // value(0) gives null for an empty menu, where an index would run out of range.
        m->setActiveAction(m->actions().value(0));
        QTest::keyClick(m, Qt::Key_Return);
    });
    int vorschau = 0;
    // The flags start with the unwanted values, so a handler that never ran could not let the
    // checks below pass.
    bool balkenGezeigt = true, abbrechenFrei = true, berichtFrei = true;
    platform::queueModalHandler([&](QDialog* d) {
        ++vorschau;
        // Taken while the preview is open. The bar must be hidden and back at 0, as the making of
        // the report is over by then.
        balkenGezeigt = balken->isVisible() || balken->value() > 0;
        // Both buttons are off here for different reasons: no run is left to cancel, and a second
        // report may not start until the preview has closed.
        abbrechenFrei = knopf(*w, 1)->isEnabled();
        berichtFrei = knopf(*w, 4)->isEnabled();
        platform::queueMessageAnswer(6);
        d->reject();
        return 0;
    });
    klick(*w, 4);
    ASSERT_TRUE(menue);
    ASSERT_EQ(vorschau, 1);
    EXPECT_TRUE(QFile::exists(w->ReportDatei()));
    EXPECT_FALSE(balkenGezeigt);
    EXPECT_FALSE(abbrechenFrei);
    EXPECT_FALSE(berichtFrei);
    EXPECT_FALSE(platform::LangerBefehl::laeuft(w.get()));
    // After the preview, only the report button comes back. The result is still there to report,
    // but nothing is running that could be cancelled.
    EXPECT_TRUE(knopf(*w, 4)->isEnabled());
    EXPECT_FALSE(knopf(*w, 1)->isEnabled());
}

TEST_F(FrmGewinneTest, AReportThatCannotBeWrittenSaysWhyAndGivesItsButtonBack)
{
    ziehungenSchreiben(30);
    TippDatei = liste({makeTipp({30, 31}), makeTipp({1, 2, 3})});
    auto w = oeffnen();
    klick(*w, 2);
    platform::clearMessages();
    // 100 bytes are too few for the report, so writing it fails. The value is taken back before
    // the checks, as an assertion could leave the test early.
    platform::setDiskSpaceForTests(100);
    w->mnuHTMLReport_Click(0);
    platform::setDiskSpaceForTests(-1);
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.title, QStringLiteral("HTML-Report"));
    // The message has to name the file and give the reason, which comes from the same function the
    // program uses for a full disk.
    EXPECT_EQ(platform::shownMessages()[0].request.text,
              QStringLiteral("Der Report ") + w->ReportDatei() + QStringLiteral(" konnte nicht geschrieben werden.\r\n")
                  + platform::datentraegerVollText());
    // After a failed write nothing may follow that needs the file: no preview, no shell call, and
    // no partial report left in the folder.
    EXPECT_TRUE(platform::shownModals().empty());
    EXPECT_TRUE(platform::shellCalls().empty());
    EXPECT_FALSE(QFile::exists(w->ReportDatei()));
    EXPECT_TRUE(knopf(*w, 4)->isEnabled());
}
