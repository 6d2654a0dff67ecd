/*
 * Drives the evaluation window through its buttons with real files in a test folder and reads the
 * outcome back from panels, table, ini file and report. Dialog answers are queued before the click
 * that needs them, and dialogs, messages and shell calls are recorded for the checks. A run loads
 * a list with button 3, marks numbers on the board, evaluates with button 2 and writes the report
 * with button 1. The window, its model and the ini file share state through program globals, which
 * the fixture sets before a window opens.
 */
#include "statistics/formSystemauswertung.h"

#include "core/basINI.h"
#include "core/globals.h"
#include "platform/datagrid_ui.h"
#include "platform/fileerror.h"
#include "platform/filedialog.h"
#include "platform/htmlexport.h"
#include "platform/msgbox.h"
#include "platform/shell.h"
#include "platform/zahlenbrett_ui.h"
#include "support/fenster.h"
#include "support/testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// QString. The two macros open that namespace when Qt is built with one and are empty otherwise.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

using testenv::makeTipp;

class FormSystemauswertungTest : public ProgramFolderTest {
protected:
    // The base set-up runs first and the globals follow, because the window is opened later by
    // each test and has to find them set. IniDatei points into the test folder, so LASTDIR and
    // LASTINDEX written by one test stay there. TIPPS is created here because the tests write
    // their lists into it.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        FensterTop = 0;
        FensterLeft = 0;
        FensterBreite = 13000;
        FensterHoehe = 9000;
        RechtsLeft = 0;
        IniDatei = path(QStringLiteral("Quotara.ini"));
        QDir().mkpath(path(QStringLiteral("TIPPS")));
    }
    // The caller owns the window. Tests open it after preparing the ini values that loading has to
    // find.
    std::unique_ptr<formSystemauswertung> oeffnen()
    {
        return testenv::gezeigtesFenster<formSystemauswertung>();
    }
    // Writes the rows in the binary form that serialize gives. Text systems are written directly
    // with writeFile instead, since they must go through the conversion.
    QString liste(const QString& name, const std::vector<TippSatz>& rows)
    {
        return testenv::writeFile(path(QStringLiteral("TIPPS/") + name), serialize(rows));
    }
    // QPushButton::click() does nothing on a disabled button, so a step that expects an effect
    // needs the button enabled first. The call returns only when the slot has finished, including
    // a whole evaluation.
    static void klick(formSystemauswertung& w, int i) { w.cmdButton(i)->click(); }
    // Number n sits at index n - 1 of the board. A click toggles, so giving a number that is
    // already marked takes the mark away again.
    static void markiere(formSystemauswertung& w, std::initializer_list<int> zahlen)
    {
        for (int n : zahlen)
            w.cmdZahl()->klicken(n - 1);
    }
    // Rows and columns of the table count from 1, hence the loop up to and including
    // columnCount(). With the columns removed the result is an empty list.
    static QStringList zeile(formSystemauswertung& w, qint64 r)
    {
        QStringList z;
        for (int c = 1; c <= w.sevGrid1()->columnCount(); ++c)
            z << w.sevGrid1()->cellText(r, c);
        return z;
    }
    // Reads the footer in the same column order as zeile. A total of nothing is an empty string
    // here, while an empty cell of a row shows "--".
    static QStringList fusszeile(formSystemauswertung& w)
    {
        QStringList z;
        for (int c = 1; c <= w.sevGrid1()->columnCount(); ++c)
            z << w.sevGrid1()->footerText(c);
        return z;
    }
    // The default is an empty string, so a key that was never written fails the comparison instead
    // of matching by chance.
    QString ini(const char* key) { return ReadINI(QStringLiteral("SYSTEMAUSWERTUNG"), QString::fromLatin1(key), QString(), IniDatei); }
};

TEST_F(FormSystemauswertungTest, OpensATipListAndTextSystemsAndDeletesEveryTemporaryListOnClose)
{
    // The three rows have different lengths, yet each counts as one row: the panel must show 3.
    liste(QStringLiteral("a.KENO"), {makeTipp({1, 2}), makeTipp({3, 4, 5}), makeTipp({6, 7})});
    const QString txt1 = testenv::writeFile(path(QStringLiteral("TIPPS/b.TXT")), "01,02,03\n04,05\n");
    const QString txt2 = testenv::writeFile(path(QStringLiteral("TIPPS/c.keno")), "7 8 9\r\n");
    auto w = oeffnen();

    // The answer is queued before the click because the dialog opens and ends inside it. The
    // second argument is the filter index the user is taken to have chosen.
    platform::queueFileName(path(QStringLiteral("TIPPS/a.KENO")), 1);
    klick(*w, 3);
    ASSERT_EQ(platform::shownFileDialogs().size(), 1u);
    const platform::FileDialogRequest& r = platform::shownFileDialogs().front();
    EXPECT_EQ(r.title, QStringLiteral("Tipp- /o. System-Datei laden"));
    EXPECT_EQ(r.filter, QStringLiteral("KENO-Tippdatei (*.KENO)|*.KENO| GAR-Dateien (*.GAR)|*.GAR|KOM-Dateien "
                                       "(*.KOM)|*.kom|TEXT-Dateien (*.TXT)|*.txt"));
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_EQ(r.initialFolder, path(QStringLiteral("TIPPS")));   // "Tipps" finds TIPPS
    EXPECT_EQ(w->Panel(1)->text(), QStringLiteral("a.KENO"));
    EXPECT_EQ(w->Panel(2)->text(), QStringLiteral("3 Reihen"));
    EXPECT_EQ(w->Panel(3)->text(), QStringLiteral("Tippdatei < a.KENO > wurde geladen."));
    EXPECT_EQ(w->sevGrid1()->caption(), QStringLiteral("Treffer-Auswertung nach Keno-Typen für die Datei:  ...a.KENO"));

    // A text system (lines ended by LF alone), then a name ending in ".keno", which is read as text too.
    struct Fall {
        QString datei;
        QString anzeige, reihen;
    };
    const Fall faelle[] = {{txt1, QStringLiteral("b.TXT"), QStringLiteral("2 Reihen")},
                           {txt2, QStringLiteral("c.keno"), QStringLiteral("1 Reihe")}};
    // Both text systems are loaded one after the other in the same window, so the second load
    // happens while the temporary list of the first belongs to it. The panel shows the name of the
    // source, while the model and the tooltip hold the name with ".tmp" added.
    for (const Fall& f : faelle) {
        platform::queueFileName(f.datei, 4);
        klick(*w, 3);
        EXPECT_EQ(w->modell().SystemDatei(), f.datei + QStringLiteral(".tmp"));
        EXPECT_EQ(w->Panel(1)->text(), f.anzeige);
        EXPECT_EQ(w->Panel(1)->toolTip(), QDir::toNativeSeparators(f.datei + QStringLiteral(".tmp")));
        // The wording follows the count: one row gives the singular "1 Reihe", two give "2
        // Reihen".
        EXPECT_EQ(w->Panel(2)->text(), f.reihen);
        EXPECT_EQ(w->Panel(3)->text(), QStringLiteral("Tippdatei < ") + f.anzeige + QStringLiteral(" > wurde geladen."));
        EXPECT_TRUE(QFileInfo::exists(f.datei + QStringLiteral(".tmp")));
    }
    EXPECT_EQ(ini("LASTDIR"), path(QStringLiteral("TIPPS")));
    // The index 4 comes from the last queued answer and replaces the 1 of the first dialog.
    EXPECT_EQ(ini("LASTINDEX"), QStringLiteral("4"));

    w->close();
    // Closing has to remove the lists of both loads, not just the one currently shown. The .KENO
    // list needed no conversion and is the user's own file, so it must survive.
    for (const Fall& f : faelle)
        EXPECT_FALSE(QFileInfo::exists(f.datei + QStringLiteral(".tmp"))) << f.anzeige.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("TIPPS/a.KENO"))));
}

TEST_F(FormSystemauswertungTest, CancelledDialogAndFailedConversion)
{
    // Both values are written before the window opens, so the dialog has to take its start index 2
    // from the ini file.
    platform::WritePrivateProfileString(QStringLiteral("SYSTEMAUSWERTUNG"), QStringLiteral("LASTDIR"), path(QStringLiteral("TIPPS")), IniDatei);
    platform::WritePrivateProfileString(QStringLiteral("SYSTEMAUSWERTUNG"), QStringLiteral("LASTINDEX"), QStringLiteral("2"), IniDatei);
    auto w = oeffnen();
    // The cancelled dialog reports filter index 3. No file is loaded, yet the index is stored: 2
    // is offered by the dialog and 3 stands in the ini file afterwards.
    platform::queueFileCancel(3);
    klick(*w, 3);
    EXPECT_EQ(platform::shownFileDialogs().back().filterIndex, 2);
    // After a cancel the placeholder name goes through the same panel texts as a real file, with 0
    // rows.
    EXPECT_EQ(w->Panel(1)->text(), QStringLiteral("kein Tipp gewählt.KENO"));
    EXPECT_EQ(w->Panel(2)->text(), QStringLiteral("0 Reihen"));
    EXPECT_EQ(w->Panel(3)->text(), QStringLiteral("Tippdatei < kein Tipp gewählt.KENO > wurde geladen."));
    EXPECT_EQ(ini("LASTDIR"), path(QStringLiteral("TIPPS")));
    EXPECT_EQ(ini("LASTINDEX"), QStringLiteral("3"));

    // An empty text file: the cause is named, no temporary list stays, the file has 0 rows.
    const QString leer = testenv::writeFile(path(QStringLiteral("TIPPS/leer.TXT")), "");
    // Earlier messages are dropped so that the count of 1 below belongs to the conversion alone.
    platform::clearMessages();
    platform::queueFileName(leer, 4);
    klick(*w, 3);
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_TRUE(platform::shownMessages()[0].request.text.startsWith(QStringLiteral("während der Konvertierung trat ein Fehler auf")));
    EXPECT_TRUE(platform::shownMessages()[0].request.text.contains(QStringLiteral("enthält keine Zeile")));
    EXPECT_FALSE(QFileInfo::exists(leer + QStringLiteral(".tmp")));
    // After a failed conversion the model keeps the source name without ".tmp", as there is no
    // temporary list to point to.
    EXPECT_EQ(w->modell().SystemDatei(), leer);
    EXPECT_EQ(w->Panel(2)->text(), QStringLiteral("0 Reihen"));
    EXPECT_EQ(w->Panel(3)->text(), QStringLiteral("Tippdatei < leer.TXT > wurde geladen."));

    // Evaluating it reads no rows: no type rows, empty footers.
    klick(*w, 2);
    EXPECT_EQ(w->sevGrid1()->rowCount(), 0);
    EXPECT_EQ(w->sevGrid1()->footerText(1), QStringLiteral("ges."));
    EXPECT_EQ(w->sevGrid1()->footerText(3), QString());
}

TEST_F(FormSystemauswertungTest, MarkingNumbersTheDrawAndClearing)
{
    auto w = oeffnen();
    EXPECT_TRUE(w->cmdButton(2)->isEnabled());   // enabled after loading
    // The numbers are clicked out of order to show that the panel lists them ascending. Nine marks
    // are too few for an evaluation; the tenth, 70, enables the button, and clicking 70 again
    // drops back to nine and disables it.
    markiere(*w, {9, 1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_FALSE(w->cmdButton(2)->isEnabled());
    EXPECT_EQ(w->Panel(3)->text(), QStringLiteral("01 02 03 04 05 06 07 08 09"));
    markiere(*w, {70});
    EXPECT_TRUE(w->cmdButton(2)->isEnabled());
    EXPECT_EQ(w->Panel(4)->text(), QStringLiteral("10 Zahl(en) gewählt"));
    EXPECT_EQ(w->modell().Auswahlzahlen(), QStringLiteral("01 02 03 04 05 06 07 08 09 70"));
    markiere(*w, {70});
    EXPECT_FALSE(w->cmdButton(2)->isEnabled());

    // "Ziehung": the newest sorted draw replaces the marks.
    std::vector<ZiehungsSatz> draws;
    // The two draws share 11 to 20 and differ elsewhere. Marks on 21 to 30 and none on 1 to 10
    // therefore show that the later draw was taken and that the nine earlier marks are gone.
    draws.push_back(testenv::makeZiehung("01.01.2024", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    draws.push_back(testenv::makeZiehung("02.01.2024", {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}));
    testenv::writeFile(path(QStringLiteral("KENOsort.dat")), serialize(draws));
    klick(*w, 5);
    EXPECT_EQ(w->Panel(4)->text(), QStringLiteral("20 Zahl(en) gewählt"));
    EXPECT_EQ(w->modell().Auswahlzahlen(), QStringLiteral("11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30"));
    for (int n = 1; n <= 70; ++n)
        EXPECT_EQ(w->cmdZahl()->an(n - 1), n >= 11 && n <= 30) << n;
    EXPECT_TRUE(w->cmdButton(2)->isEnabled());

    // "Löschen": no marks, no columns, "Auswerten" off; the next resize brings the empty table back.
    klick(*w, 4);
    for (int n = 1; n <= 70; ++n)
        EXPECT_FALSE(w->cmdZahl()->an(n - 1));
    EXPECT_EQ(w->Panel(4)->text(), QStringLiteral("0 Zahl(en) gewählt"));
    EXPECT_EQ(w->sevGrid1()->columnCount(), 0);
    EXPECT_FALSE(w->cmdButton(2)->isEnabled());
    w->resize(w->width() + 50, w->height());
    // Pending events have to be handled before the table is read, because the columns return in
    // reaction to the resize.
    QCoreApplication::processEvents();
    EXPECT_EQ(w->sevGrid1()->columnCount(), 13);
    // Nine rows stand for the types 2 to 10, so row r belongs to type r + 1.
    EXPECT_EQ(w->sevGrid1()->rowCount(), 9);
    EXPECT_EQ(w->sevGrid1()->cellText(1, 1), QStringLiteral("Typ_2"));
    EXPECT_EQ(w->sevGrid1()->cellText(9, 1), QStringLiteral("Typ10"));

    // No draw file: nothing marked, "Auswerten" on.
    QFile::remove(path(QStringLiteral("KENOsort.dat")));
    klick(*w, 5);
    EXPECT_EQ(w->Panel(4)->text(), QStringLiteral("0 Zahl(en) gewählt"));
    EXPECT_TRUE(w->cmdButton(2)->isEnabled());
}

TEST_F(FormSystemauswertungTest, EvaluationFillsTheTableAndTheReport)
{
    std::vector<TippSatz> rows;
    for (int i = 0; i < 1200; ++i)
        rows.push_back(makeTipp({1, 50}));            // type 2, 1 hit
    // The type counts different numbers and the hits count slots: 5 and 7 make type 2, while the
    // repeated 5 hits twice and 7 is not marked.
    rows.push_back(makeTipp({5, 5, 7}));              // type 2, 2 hits
    rows.push_back(makeTipp({1, 2, 3, 4, 5}));        // type 5, 5 hits
    rows.push_back(makeTipp({1, 2, 60, 61, 62}));     // type 5, 2 hits
    rows.push_back(makeTipp({9}));                    // type 1: no count
    rows.push_back(makeTipp({1, 2, 3, 71, 80}));      // slots above 70: type 3, 3 hits
    liste(QStringLiteral("sys.KENO"), rows);
    auto w = oeffnen();
    platform::queueFileName(path(QStringLiteral("TIPPS/sys.KENO")));
    klick(*w, 3);
    markiere(*w, {1, 2, 3, 4, 5, 10, 11, 12, 13, 14});

    // The evaluation runs inside the click, so its intermediate state can be seen only from a slot
    // connected beforehand. Each bar value above 0 is recorded, and at each one all six buttons
    // and the board must be disabled.
    std::vector<int> balken;
    bool knoepfeGesperrt = true;
    QObject::connect(w->sevProgressBar1(), &QProgressBar::valueChanged, w.get(), [&](int v) {
        if (v > 0) {
            balken.push_back(v);
            for (int i = 0; i <= 5; ++i)
                knoepfeGesperrt = knoepfeGesperrt && !w->cmdButton(i)->isEnabled();
            knoepfeGesperrt = knoepfeGesperrt && !w->cmdZahl()->isEnabled();
        }
    });
    klick(*w, 2);
    // 1,205 rows: the bar starts at 1, then every 53rd row (1205 / 23 + 1).
    ASSERT_FALSE(balken.empty());
    EXPECT_EQ(balken.front(), 1);
    // 1205 / 23 is 52 in whole numbers, so the step is 53. Its last multiple within 1,205 is 22 *
    // 53 = 1,166, which with the starting 1 makes 23 values.
    EXPECT_EQ(balken.back(), 53 * 22);
    EXPECT_EQ(balken.size(), 23u);
    EXPECT_TRUE(knoepfeGesperrt);
    EXPECT_FALSE(w->sevProgressBar1()->isVisible());
    EXPECT_TRUE(w->cmdButton(0)->isEnabled());
    EXPECT_EQ(w->Panel(3)->text(), QStringLiteral("die Trefferauswertung ist fertig."));

    // Types without a tip get no row, so the nine rows of the empty table shrink to three.
    ASSERT_EQ(w->sevGrid1()->rowCount(), 3);
    const QString s = QStringLiteral("--");
    // The columns are the type, the number of tips and then the hits from 0 to 10. For type 2 that
    // is 1,201 tips, of which 1,200 have one hit and 1 has two.
    EXPECT_EQ(zeile(*w, 1), (QStringList{"Typ_2", "1.201", s, "1.200", "1", s, s, s, s, s, s, s, s}));
    EXPECT_EQ(zeile(*w, 2), (QStringList{"Typ_3", "1", s, s, s, "1", s, s, s, s, s, s, s}));
    EXPECT_EQ(zeile(*w, 3), (QStringList{"Typ_5", "2", s, s, "1", s, s, "1", s, s, s, s, s}));
    // Each total adds its column: 1,201 + 1 + 2 = 1,204 tips, and two hits occur 1 + 1 = 2 times.
    // The loaded list has 1,205 rows; the difference is the type 1 tip.
    EXPECT_EQ(fusszeile(*w), (QStringList{"ges.", "1.204", "", "1.200", "2", "1", "", "1", "", "", "", "", ""}));

    // The report: Report is made when missing, the page opened.
    QDir(path(QStringLiteral("Report"))).removeRecursively();
    platform::shellCalls().clear();
    platform::clearMessages();
    klick(*w, 1);
    const QString datei = path(QStringLiteral("Report/Report.htm"));
    const QByteArray html = testenv::readFile(datei);
    ASSERT_FALSE(html.isEmpty());
    EXPECT_TRUE(html.contains("<title>Quotara</title>"));
    EXPECT_TRUE(html.contains("<h2>" + platform::htmlText1252(QStringLiteral("Treffer-Auswertung nach Keno-Typen für die Datei:  ...sys.KENO")) + "</h2>"));
    EXPECT_TRUE(html.contains("<td>Typ_5</td>"));
    EXPECT_TRUE(html.contains(">1.201</td>"));
    EXPECT_TRUE(html.contains("<th>ges.</th>"));
    EXPECT_TRUE(html.contains(">1.204</th>"));
    ASSERT_EQ(platform::shellCalls().size(), 1u);
    EXPECT_EQ(platform::shellCalls()[0].verb, QStringLiteral("open"));
    EXPECT_EQ(platform::shellCalls()[0].target, datei);

    // A report that cannot be written is reported, nothing opened.
    QDir(path(QStringLiteral("Report"))).removeRecursively();
    // A plain file named Report takes the place of the folder, so neither the folder nor the page
    // in it can be created.
    testenv::writeFile(path(QStringLiteral("Report")), "kein Ordner");
    platform::shellCalls().clear();
    platform::clearMessages();
    klick(*w, 1);
    EXPECT_TRUE(platform::shellCalls().empty());
    ASSERT_FALSE(platform::shownMessages().empty());
    EXPECT_TRUE(platform::shownMessages().back().request.text.contains(QStringLiteral("konnte nicht erstellt werden")));
}

TEST_F(FormSystemauswertungTest, EmptyListAndNoFile)
{
    auto w = oeffnen();
    // Without an opened file the click ends in the message and leaves the table alone, so the nine
    // rows from opening are still there.
    klick(*w, 2);
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.text, QStringLiteral("Sie haben noch kein System geöffnet"));
    EXPECT_EQ(platform::shownMessages()[0].request.title, QStringLiteral("Fehler"));
    EXPECT_EQ(platform::shownMessages()[0].request.flags, 64);
    EXPECT_EQ(w->sevGrid1()->rowCount(), 9);   // unchanged

    // A list without rows counts as an opened file: evaluating it gives no message but finishes
    // normally, with all 13 columns and no row.
    liste(QStringLiteral("leer.KENO"), {});
    platform::queueFileName(path(QStringLiteral("TIPPS/leer.KENO")));
    klick(*w, 3);
    EXPECT_EQ(w->Panel(2)->text(), QStringLiteral("0 Reihen"));
    klick(*w, 2);
    EXPECT_EQ(w->Panel(3)->text(), QStringLiteral("die Trefferauswertung ist fertig."));
    EXPECT_EQ(w->sevGrid1()->rowCount(), 0);
    EXPECT_EQ(w->sevGrid1()->columnCount(), 13);
}

} // namespace
