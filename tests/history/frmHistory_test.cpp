/*
 * Drives the history window from outside: a test clicks its buttons, fills its boxes or emits the
 * grid's signals, then compares what the window shows with the bytes it left on disk. The records
 * of KENO.dat and KENOsort.dat are the source, and keno.txt and KENOsort.txt are texts derived
 * from them, so one entry or correction has to reach all four. Message boxes are recorded in a
 * list that grows through a test. Modal dialogs are answered by handlers, which have to be queued
 * before the click that opens the dialog, because that click returns only after the dialog has
 * closed.
 */
#include "core/globals.h"
#include "core/modOptionen.h"
#include "core/modZiehungen.h"
#include "history/dreiziehungen.h"
#include "history/frmHistory.h"
#include "platform/datagrid_ui.h"
#include "platform/modal_ui.h"
#include "platform/msgbox.h"
#include "platform/statusleiste_ui.h"
#include "platform/zahlenbrett_ui.h"
#include "support/eingriffe.h"
#include "support/testenv.h"
#include "support/warnungen.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableView>
#include <QPushButton>
#include <QtTest/QTest>

#include <cstring>
#include <functional>

namespace {

// Starts from the three draws of DreiZiehungen. Draws 2 and 3 are both 2, 5, ... 59 and draw 1 is
// 1, 4, ... 58, so draw 2 shares no number with draw 1 and draw 3 shares all twenty with draw 2.
class HistoryWindow : public DreiZiehungen {
protected:
    // A history of 120 draws of one day, enough for a report of several pages.
    void hundertzwanzigZiehungen()
    {
        // Only KENO.dat is replaced; KENOsort.dat keeps its three draws. It therefore suits the
        // unsorted view alone, and has to be called before the window is built.
        std::vector<ZiehungsSatz> viele;
        // The start number runs from 1 to 70 and begins again at 1 for i = 70. Twenty steps of
        // three cover less than the 70 fields, so no draw repeats a number even when it wraps:
        // start 70 gives 70, 3, 6 and so on.
        for (int i = 0; i < 120; ++i)
            viele.push_back(draw("05.03.2024", i % 70 + 1));
        testenv::writeFile(path("KENO.dat"), serialize(viele));
    }
};

// The first text form of draws, formed field by field: the bytes keno.txt and KENOsort.txt
// must hold.
QByteArray textform(const std::vector<ZiehungsSatz>& draws)
{
    // Built here without the program's own writer, so that a mistake in that writer cannot appear
    // on both sides of the comparison.
    QByteArray t = "Tag\tMonat\tJahr";
    for (int i = 1; i <= 20; ++i)
        t += "\tZahl" + QByteArray::number(i);
    t += "\r\n";
    for (const ZiehungsSatz& z : draws) {
        // The date is cut at fixed places and needs two-digit days and months: "04.03.2024"
        // becomes 04, 03 and 2024, while "4.3.2024" would be cut in the wrong places.
        const QByteArray d = z.datumText().toLatin1();
        t += d.mid(0, 2) + '\t' + d.mid(3, 2) + '\t' + d.mid(6, 4);
        for (uint8_t n : z.z)
            t += '\t' + QByteArray::number(n).rightJustified(2, '0');
        t += "\r\n";
    }
    return t;
}

bool werkdateienUebrig(const QString& ordner)
{
    // Hidden files are asked for explicitly because QDir leaves them out by default. Subfolders
    // are not searched.
    return !QDir(ordner).entryList({QStringLiteral("*.~*~")}, QDir::Files | QDir::Hidden).isEmpty();
}

} // namespace

TEST_F(HistoryWindow, ShowsDrawsWithRepeatsAndFooters)
{
    frmHistory f;
    f.show();
    platform::DataGrid* g = f.Grid1();
    // Rows and columns count from 1. Column 3 holds the date, column 5 the first number, and
    // column 26 + n tells whether n numbers were repeated from the draw before, so 46 is the last
    // one.
    ASSERT_EQ(g->rowCount(), 3);
    ASSERT_EQ(g->columnCount(), 46);
    EXPECT_EQ(g->cellText(1, 3), QStringLiteral("01.03.2024"));
    EXPECT_EQ(g->cellText(1, 5), QStringLiteral("1"));
    // draw 3 repeats all 20 numbers of draw 2: bold light red and counted in w20
    EXPECT_EQ(g->cellText(3, 26 + 20), QStringLiteral("20"));
    const platform::GridCell c = g->model()->cellAt(3, 5);
    EXPECT_TRUE(c.bold);
    EXPECT_EQ(c.back, QColor(0xFF, 0x80, 0x80));
    // Draw 2 has nothing in common with draw 1, so its cells stay plain.
    EXPECT_FALSE(g->model()->cellAt(2, 5).bold);
    // The footer counts draws, not numbers: one draw had twenty repeats, hence 1 and not 20.
    EXPECT_EQ(g->footerText(26 + 20), QStringLiteral("1"));
    EXPECT_EQ(f.StatusBar1()->Panel(1)->text(), QStringLiteral("Ziehungsfolge der Zahlen"));
    EXPECT_EQ(f.windowTitle().contains(QStringLiteral("historische Ziehungen")), true);

    // The numbers of the three draws are ascending already, so both files hold the same cells. The
    // switch shows only in the file name and the status bar, and the repeats have to stay as they
    // were.
    f.chkSortiert()->click();
    EXPECT_TRUE(f.ZiehungsDatei().endsWith(QStringLiteral("KENOsort.dat")));
    EXPECT_EQ(f.StatusBar1()->Panel(1)->text(), QStringLiteral("Reihenfolge der Zahlen"));
    EXPECT_EQ(g->cellText(3, 26 + 20), QStringLiteral("20"));
}

TEST_F(HistoryWindow, EntryByClicksStoresInBothFilesAndRewritesTextForms)
{
    frmHistory f;
    f.show();
    f.cmdButton(1)->click();
    ASSERT_FALSE(f.Picture1()->isHidden());
    // Date and number are proposed from the last draw: the day after 03.03.2024, and 3 + 1.
    EXPECT_EQ(f.lblDate()->text(), QStringLiteral("neues Datum: 04.03.2024"));
    EXPECT_EQ(f.lblRecord()->text(), QStringLiteral("neue Zhg.Nr: 4"));
    for (int i = 0; i <= 6; ++i)
        EXPECT_FALSE(f.cmdButton(i)->isEnabled()) << i;
    // The board counts its fields from 0, so number n lies at n - 1. The clicks fill the boxes in
    // order, 50 in box 0 up to 69 in box 19; 70 finds no free box and leaves field 69 unmarked.
    for (int n = 50; n <= 70; ++n)   // 21 clicks: the last does nothing
        QTest::mouseClick(f.lblZahl(), Qt::LeftButton, {}, f.lblZahl()->mitte(n - 1));
    EXPECT_EQ(f.txtZahl(0)->text(), QStringLiteral("50"));
    EXPECT_EQ(f.txtZahl(19)->text(), QStringLiteral("69"));
    EXPECT_TRUE(f.lblZahl()->marke(69).isEmpty());
    // a click on a mark clears it and empties its box
    QTest::mouseClick(f.lblZahl(), Qt::LeftButton, {}, f.lblZahl()->mitte(54));
    EXPECT_TRUE(f.txtZahl(5)->text().isEmpty());
    EXPECT_FALSE(f.cmdButton(8)->isEnabled());
    QTest::mouseClick(f.lblZahl(), Qt::LeftButton, {}, f.lblZahl()->mitte(69));   // 70 fills box 5
    EXPECT_EQ(f.txtZahl(5)->text(), QStringLiteral("70"));
    ASSERT_TRUE(f.cmdButton(8)->isEnabled());
    f.cmdButton(8)->click();
    EXPECT_TRUE(platform::shownMessages().empty());
    const auto k = readAllZiehungen(path("KENO.dat"));
    const auto s = readAllZiehungen(path("KENOsort.dat"));
    ASSERT_EQ(k.size(), 4u);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(k[3].datumText(), QStringLiteral("04.03.2024"));
    // KENO.dat keeps the order of the boxes, with 70 in sixth place, whereas the sorted file has
    // it last.
    EXPECT_EQ(k[3].z[5], 70);
    EXPECT_EQ(s[3].z[0], 50);
    EXPECT_EQ(s[3].z[19], 70);
    EXPECT_EQ(f.Grid1()->rowCount(), 4);
    EXPECT_FALSE(f.cmdButton(8)->isEnabled());
    EXPECT_TRUE(f.cmdButton(9)->isEnabled());
    f.cmdButton(7)->click();
    EXPECT_TRUE(f.Picture1()->isHidden());
    EXPECT_TRUE(f.cmdButton(0)->isEnabled());
    EXPECT_TRUE(testenv::readFile(path("keno.txt")).contains("04\t03\t2024"));
    EXPECT_TRUE(testenv::readFile(path("KENOsort.txt")).contains("04\t03\t2024"));
}

// Closing the panel writes both text forms whole and synced before it returns, also when the
// window is asked to close meanwhile (it closes once they are written); closing the window
// right after a correction writes them before the window is gone.
TEST_F(HistoryWindow, TheTextFormsAreWholeWhenThePanelOrTheWindowHasClosed)
{
    {
        frmHistory f;
        f.show();
        f.cmdButton(1)->click();
        // Box i gets 70 - 3i, from 70 down to 13. The descending order makes the two files differ,
        // and 13 has to come first in the sorted one.
        for (int i = 0; i < 20; ++i)
            f.txtZahl(i)->setText(QString::number(70 - 3 * i));
        f.cmdButton(8)->click();
        // A timer of zero delay fires only when the event loop runs, be it while the texts are
        // being written or in qWait below. The window has to be closed in the end either way, and
        // the texts are read before qWait so that they cannot owe anything to it.
        QTimer::singleShot(0, &f, [&f] { f.close(); });
        f.cmdButton(7)->click();
        std::vector<ZiehungsSatz> k = readAllZiehungen(path("KENO.dat")), s = readAllZiehungen(path("KENOsort.dat"));
        ASSERT_EQ(k.size(), 4u);
        EXPECT_EQ(testenv::readFile(path("keno.txt")), textform(k));
        EXPECT_EQ(testenv::readFile(path("KENOsort.txt")), textform(s));
        EXPECT_EQ(s[3].z[0], 13);
        // the statistics count the new draw at once
        EXPECT_EQ(AnzahlZiehungen, 4);
        EXPECT_EQ(LetzteZiehungDatum, QStringLiteral("04.03.2024"));
        // 13 was drawn and 14 was not, since 70 - 14 = 56 is no multiple of three.
        EXPECT_EQ(ZiehungsMatrix[4][13], 1);
        EXPECT_EQ(ZiehungsMatrix[4][14], 0);
        EXPECT_FALSE(werkdateienUebrig(folder_));
        EXPECT_FALSE(QFile::exists(path("Ziehungstexte.veraltet")));
        QTest::qWait(50);
        EXPECT_FALSE(f.isVisible());
        EXPECT_TRUE(platform::shownMessages().empty());
    }
    {
        frmHistory f;
        f.show();
        // The folder still holds the draw stored by the first window, so this history has four. No
        // event loop runs between the correction and the close, and the files are read while the
        // window object still exists, so its destructor has no part in writing them.
        emit f.Grid1()->AfterEdit(2, 3, QStringLiteral("07.03.2024"));
        f.close();
        const std::vector<ZiehungsSatz> k = readAllZiehungen(path("KENO.dat"));
        EXPECT_EQ(k[1].datumText(), QStringLiteral("07.03.2024"));
        EXPECT_EQ(testenv::readFile(path("keno.txt")), textform(k));
        EXPECT_EQ(testenv::readFile(path("KENOsort.txt")), textform(readAllZiehungen(path("KENOsort.dat"))));
        EXPECT_FALSE(werkdateienUebrig(folder_));
    }
}

// A record keno.txt cannot carry: its message, then the window's; KENOsort.txt is not touched
// after keno.txt failed, and both texts are tried again at the next close.
TEST_F(HistoryWindow, AFailedTextFormIsNamedAndTheSortedOneWaits)
{
    ZiehungsSatz kaputt = keno[0];
    // The bytes are copied in directly, ten characters without a terminator, to put a date that
    // does not exist into the first record. KENOsort.dat stays sound, so the failure lies in
    // keno.txt alone.
    std::memcpy(kaputt.datum.data(), "31.02.2024", 10);
    testenv::writeFile(path("KENO.dat"), serialize({kaputt, keno[1], keno[2]}));
    testenv::writeFile(path("keno.txt"), "alt");
    testenv::writeFile(path("KENOsort.txt"), "alt sortiert");
    frmHistory f;
    f.show();
    // The correction goes to the third draw, whose own record is in order. With the panel closed
    // the texts are rewritten at once, which is why both messages are there before the window
    // closes.
    emit f.Grid1()->AfterEdit(3, 5, QStringLiteral("69"));
    ASSERT_EQ(platform::shownMessages().size(), 2u);
    EXPECT_TRUE(platform::shownMessages()[0].request.text.startsWith(QStringLiteral("Die Ziehung Nr. 1 in ")));
    EXPECT_EQ(platform::shownMessages()[1].request.text,
              QStringLiteral("Die Textdateien keno.txt und KENOsort.txt konnten nicht neu geschrieben werden."));
    EXPECT_EQ(testenv::readFile(path("keno.txt")), "alt");
    EXPECT_EQ(testenv::readFile(path("KENOsort.txt")), "alt sortiert");
    EXPECT_FALSE(werkdateienUebrig(folder_));
    f.close();
    // The close tries again and fails again, adding the same number of messages: 2 + 2.
    EXPECT_EQ(platform::shownMessages().size(), 4u);
}

TEST_F(HistoryWindow, TypedBoxesNeedTwentyDifferentNumbers)
{
    frmHistory f;
    f.show();
    f.cmdButton(1)->click();
    for (int i = 0; i < 20; ++i)
        f.txtZahl(i)->setText(QString::number(i + 1));
    EXPECT_TRUE(f.cmdButton(8)->isEnabled());
    const QString aufforderung = f.StatusBar1()->Panel(2)->text();
    // Box 6 holds 7 already. Once the duplicate is gone the status bar has to show its earlier
    // prompt again, which is why that text was saved before.
    f.txtZahl(19)->setText(QStringLiteral("7"));   // 7 twice: the status bar says so
    EXPECT_FALSE(f.cmdButton(8)->isEnabled());
    EXPECT_EQ(f.StatusBar1()->Panel(2)->text(), QStringLiteral("die Zahl 07 steht zweimal in der Ziehung"));
    f.txtZahl(19)->setText(QStringLiteral("20"));
    EXPECT_TRUE(f.cmdButton(8)->isEnabled());
    EXPECT_EQ(f.StatusBar1()->Panel(2)->text(), aufforderung);
    f.txtZahl(19)->setText(QStringLiteral("75"));  // above 70: emptied
    EXPECT_TRUE(f.txtZahl(19)->text().isEmpty());
}

TEST_F(HistoryWindow, PasteFillsTheBoxesOrWarnsOnce)
{
    // Has to be set before the window is built. DreiZiehungen resets it in TearDown, so it does
    // not reach the next test.
    SetKommandozeile(QStringList{QStringLiteral("DATA")});
    frmHistory f;
    f.show();
    f.cmdButton(1)->click();
    ASSERT_FALSE(f.txtPastFromWebsite()->isHidden());
    QTest::mouseClick(f.txtPastFromWebsite()->viewport(), Qt::LeftButton);
    EXPECT_TRUE(f.txtPastFromWebsite()->toPlainText().isEmpty());
    // Hyphen, semicolon, TAB and blank all separate numbers. This text has 21 of them, one too
    // many, and no box may be filled from it, not even in part.
    f.txtPastFromWebsite()->setPlainText(QStringLiteral("1-2-3;4;5\t6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21"));
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.title, QStringLiteral("Fehler beim Kopieren"));
    EXPECT_TRUE(f.txtZahl(0)->text().isEmpty());
    // Nineteen numbers and "2x" are wrong as well, but no click has begun a new paste since the
    // warning, so the count stays at 1.
    f.txtPastFromWebsite()->setPlainText(QStringLiteral("1-2-3;4;5\t6 7 8 9 10 11 12 13 14 15 16 17 18 19 2x"));
    EXPECT_EQ(platform::shownMessages().size(), 1u);   // once per paste
    QTest::mouseClick(f.txtPastFromWebsite()->viewport(), Qt::LeftButton);
    f.txtPastFromWebsite()->setPlainText(QStringLiteral("1-2-3;4;5\t6 7 8 9 10 11 12 13 14 15 16 17 18 19 70"));
    EXPECT_EQ(f.txtZahl(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(f.txtZahl(19)->text(), QStringLiteral("70"));
    EXPECT_TRUE(f.cmdButton(8)->isEnabled());
}

TEST_F(HistoryWindow, DeleteLastDrawAfterAClickOnTheLastRow)
{
    frmHistory f;
    f.show();
    platform::DataGrid* g = f.Grid1();
    // Only the last draw can be deleted: a click on row 2 of 3 leaves the button closed, one on
    // row 3 opens it.
    emit g->CellMouseDown(2, 5);
    EXPECT_FALSE(f.cmdButton(6)->isEnabled());
    emit g->CellMouseDown(3, 5);
    ASSERT_TRUE(f.cmdButton(6)->isEnabled());
    f.cmdButton(6)->click();
    EXPECT_EQ(readAllZiehungen(path("KENO.dat")).size(), 2u);
    EXPECT_EQ(readAllZiehungen(path("KENOsort.dat")).size(), 2u);
    EXPECT_EQ(g->rowCount(), 2);
    // No other draw has this date, so its absence shows that the text was rewritten after the
    // deletion.
    EXPECT_FALSE(testenv::readFile(path("keno.txt")).contains("03\t03\t2024"));
}

// While the input panel is open, buttons 0 to 6 stay closed whatever the grid behind it does,
// and come back as they were when it closes ("&Löschen" closed: the last row may have changed).
TEST_F(HistoryWindow, WhileThePanelIsOpenTheGridOpensNoButton)
{
    frmHistory f;
    f.show();
    emit f.Grid1()->EditBegin();
    f.cmdButton(1)->click();   // a programmatic click: the button is closed
    ASSERT_TRUE(f.Picture1()->isHidden());
    emit f.Grid1()->EditEnd();
    f.cmdButton(1)->click();
    ASSERT_FALSE(f.Picture1()->isHidden());
    // With the panel closed, a click on the last row would open button 6 and the end of an edit
    // would open button 1 again. Here neither may get through.
    emit f.Grid1()->CellMouseDown(3, 5);
    emit f.Grid1()->EditBegin();
    emit f.Grid1()->EditEnd();
    for (int i = 0; i <= 6; ++i)
        EXPECT_FALSE(f.cmdButton(i)->isEnabled()) << i;
    f.cmdButton(7)->click();
    EXPECT_TRUE(f.Picture1()->isHidden());
    EXPECT_TRUE(f.cmdButton(0)->isEnabled());
    EXPECT_TRUE(f.cmdButton(1)->isEnabled());
    EXPECT_FALSE(f.cmdButton(6)->isEnabled());
}

TEST_F(HistoryWindow, CellCorrectionAndItsRefusal)
{
    frmHistory f;
    f.show();
    platform::DataGrid* g = f.Grid1();
    // A refused number must leave the file as the fixture wrote it, which is what the comparison
    // with keno shows.
    emit g->AfterEdit(1, 5, QStringLiteral("71"));
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.text,
              QStringLiteral("Die Zahl in Spalte 5 liegt nicht zwischen 1 und 70.Bitte korregieren Sie die Eingabe"));
    EXPECT_EQ(readAllZiehungen(path("KENO.dat")), keno);
    emit g->AfterEdit(1, 5, QStringLiteral("69"));
    EXPECT_EQ(readAllZiehungen(path("KENO.dat"))[0].z[0], 69);
    // The sorted record is put in order again: 69 replaces 1 at the front of the draw and moves to
    // the last place, behind 58.
    EXPECT_EQ(readAllZiehungen(path("KENOsort.dat"))[0].z[19], 69);
    EXPECT_EQ(g->cellText(1, 5), QStringLiteral("69"));
    EXPECT_TRUE(testenv::readFile(path("keno.txt")).contains("\t69"));
    bool cancel = false;
    // The slot answers through the reference, so cancel can be read as soon as the signal returns.
    emit g->BeforeEdit(1, cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(platform::shownMessages().back().request.text, QStringLiteral("Die Durchgangsnummer wird automatisch vergeben!"));
}

TEST_F(HistoryWindow, ReportOfSeveralPagesWithSubtotalsAndCloseQuestion)
{
    hundertzwanzigZiehungen();
    frmHistory f;
    f.show();
    bool gezeigt = false;
    // Each answer is queued just before the reject() that asks the question. After 7 the dialog
    // has to be still visible, and 6 lets it go, which makes two questions in all.
    platform::queueModalHandler([&](QDialog* d) {
        gezeigt = true;
        platform::queueMessageAnswer(7);   // "Nein": the preview stays
        d->reject();
        EXPECT_TRUE(d->isVisible());
        platform::queueMessageAnswer(6);
        d->reject();
        return 0;
    });
    f.cmdButton(5)->click();
    ASSERT_TRUE(gezeigt);
    ASSERT_EQ(platform::shownMessages().size(), 2u);
    EXPECT_EQ(platform::shownMessages()[0].request.text, QStringLiteral("Quotara-Report wirklich schließen?"));
    EXPECT_EQ(platform::shownMessages()[0].request.title, QStringLiteral("Beenden"));
    const QByteArray datei = testenv::readFile(path("Report/report.htm"));
    ASSERT_FALSE(datei.isEmpty());
    EXPECT_TRUE(datei.contains("Historische Ziehungen im KENO"));
    EXPECT_TRUE(datei.contains("Zwischensumme: 50"));
    EXPECT_TRUE(datei.contains("Endsumme: 120"));
    EXPECT_TRUE(datei.contains("Anzahl Ziehungen: 120"));
    EXPECT_TRUE(f.sevProgressBar1()->isHidden());
}

TEST_F(HistoryWindow, AReportFolderInAnotherLetterCaseIsUsed)
{
    // A folder "report" copied from Windows: the window writes its report there and makes
    // no second folder "Report" beside it.
    ASSERT_TRUE(QDir(folder_).mkpath(QStringLiteral("report")));
    frmHistory f;
    f.show();
    platform::queueModalHandler([](QDialog* d) {
        platform::queueMessageAnswer(6);
        d->reject();
        return 0;
    });
    f.cmdButton(5)->click();
    // This tells the two names apart only on a file system that distinguishes upper and lower
    // case.
    EXPECT_FALSE(QDir(folder_).exists(QStringLiteral("Report")));
    EXPECT_FALSE(testenv::readFile(path("report/report.htm")).isEmpty());
}

TEST_F(HistoryWindow, WhileTheReportRunsNoOtherCommandGetsInAndItsFooterEqualsItsRows)
{
    hundertzwanzigZiehungen();
    frmHistory f;
    f.show();
    testenv::ReportMitEingriffen lauf(&f, f.findChild<platform::DataGrid*>(), f.cmdButton(2));
    f.cmdButton(5)->click();
    // Checked first, because an empty list of clicks would prove nothing if no attempt had been
    // made during the report.
    ASSERT_TRUE(lauf.eingegriffen);
    EXPECT_TRUE(lauf.geklickt.isEmpty()) << lauf.geklickt.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(lauf.vorschauen, 1);
    const QByteArray datei = testenv::readFile(path("Report/report.htm"));
    EXPECT_EQ(datei.count("Endsumme:"), 1);
    EXPECT_TRUE(datei.contains("<td>Anzahl Ziehungen: 120</td><td class=\"r\">Endsumme: 120</td>"));
    // afterwards the window takes its commands again
    EXPECT_TRUE(f.cmdButton(5)->isEnabled());
    EXPECT_FALSE(f.cmdButton(2)->isHidden());
}

TEST_F(HistoryWindow, ACorrectionTypedIntoTheGridLeavesQtNothingToWarnAbout)
{
    // The window shows the files anew after every correction, so the edited cell's editor is
    // closed while its text is being stored: in every way an edit ends, the close that
    // follows the store must find nothing left to close.
    frmHistory f;
    f.show();
    QCoreApplication::processEvents();
    platform::DataGrid* g = f.Grid1();
    QWidget* zellen = f.findChild<QTableView*>()->viewport();
    struct Fall {
        const char* wie;
        int spalte;
        const char* text;
        std::function<void(QLineEdit*)> beenden;
        int zahl;   // Z1 of the first draw afterwards
    };
    // The cases build on each other, as all of them edit the first draw: 33 is stored, 71 is
    // refused and leaves 33, the date leaves the number alone, then 35 and 36 follow. Changing
    // their order changes the expected numbers.
    const Fall faelle[] = {
        {"Eingabetaste", 5, "33", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Return); }, 33},
        {"abgelehnte Zahl", 5, "71", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Return); }, 33},
        {"Datum", 3, "04.03.2024", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Return); }, 33},
        {"Fokus geht", 5, "35", [&](QLineEdit*) { f.setFocus(); }, 35},
        {"Klick in eine andere Zeile", 5, "36",
         [&](QLineEdit*) { QTest::mouseClick(zellen, Qt::LeftButton, {}, QPoint(30, 3 * zellen->height() / 4)); }, 36},
    };
    testenv::QtWarnungen warnungen;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wie);
        // Warnings are dropped before each case, so that one is reported under the case that
        // caused it.
        warnungen.vergessen();
        ASSERT_TRUE(g->editCell(1, fall.spalte));
        g->editor()->setText(QString::fromLatin1(fall.text));
        // The editor is fetched anew in each round, since the one of the round before has been
        // closed. The last two cases end the edit from outside and do not use it.
        fall.beenden(g->editor());
        QCoreApplication::processEvents();
        EXPECT_TRUE(warnungen.texte().isEmpty()) << warnungen.texte().join('\n').toStdString();
        EXPECT_EQ(g->editState(), 0);
        EXPECT_EQ(readAllZiehungen(path("KENO.dat"))[0].z[0], fall.zahl);
    }
    // The date from the third case has to survive the two number corrections stored after it.
    EXPECT_EQ(readAllZiehungen(path("KENO.dat"))[0].datumText(), QStringLiteral("04.03.2024"));
}
