// The online hand-over preview under offscreen: a slip shown box by box, the stake option of
// the slip, the stored choices per state, the frames, the stake cells, the boxes of a state
// with six rows per slip and the "&Senden" notice.
#include "slips/formOnlineTippAbgabe.h"

#include "core/basINI.h"
#include "core/globals.h"
#include "mainwindow/frmMain.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "platform/profile.h"
#include "slips/tippfeld_ui.h"
#include "support/fenster.h"
#include "support/testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest/QTest>

namespace {

// Fixture on top of ProgramFolderTest. The form takes its input from globals such as TippDatei,
// Bundesland and TippsJeSchein, so each test sets them before it calls oeffnen().
class OnlineTipp : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        FensterTop = 600;
        FensterLeft = 120;
        FensterBreite = 16000;
        FensterHoehe = 11000;
        RechtsLeft = FensterLeft;
        // Five rows a slip unless a test overrides it. With the 12 rows of liste() this gives
        // three slips: rows 1-5, 6-10, and 11-12.
        TippsJeSchein = 5;
    }
    // 12 rows: row r holds the numbers r and r + 1 (row 12 also 99 and 0, which are no numbers),
    // slip number r and the stake 250 (row 11: 500).
    QString liste()
    {
        std::vector<TippSatz> rows;
        for (int r = 1; r <= 12; ++r) {
            TippSatz t = testenv::makeTipp({r, r + 1});
            // Rows 1 to 12 use only the first two places, so the 99 goes into the third and leaves
            // 12 and 13 intact.
            if (r == 12)
                t.z[2] = 99;
            t.setScheinNr(QString::number(r));
            // Row 11 is the first row of slip 3, so the differing stake shows which row the slip's
            // stake option comes from.
            t.einsatz = static_cast<int16_t>(r == 11 ? 500 : 250);
            rows.push_back(t);
        }
        return testenv::writeFile(path("TIPPS/Online.KENO"), serialize(rows));
    }
    std::unique_ptr<formOnlineTippAbgabe> oeffnen()
    {
        return testenv::gezeigtesFenster<formOnlineTippAbgabe>();
    }
    // Types the slip number and confirms it with Return, as a user would, so that values missing
    // from the drop-down list, such as "0" or an empty text, can be tried too.
    static void waehle(formOnlineTippAbgabe& w, const QString& v)
    {
        w.cmbVon()->setEditText(v);
        QTest::keyClick(w.cmbVon()->lineEdit(), Qt::Key_Return);
    }
    // The default "-" tells a key that was never written from a stored value.
    QString stored(const char* key) { return ReadINI("ONLINETIPP", key, "-", path("INI/.ini")); }
};

} // namespace

TEST_F(OnlineTipp, ShowsASlipBoxByBoxWithItsRowsNumberAndStake)
{
    TippDatei = liste();
    auto w = oeffnen();
    ASSERT_EQ(w->boxen(), 5);
    EXPECT_EQ(w->Panel(1)->text(), " Online.KENO");
    EXPECT_EQ(w->Panel(2)->text(), "12 Reihe(n)");
    // 12 rows at 5 a slip fill two slips and start a third.
    EXPECT_EQ(w->Panel(3)->text(), "3 Schein(e)");
    EXPECT_EQ(w->lblPlus5()->text(), "PLUS5-Nr. 00001");
    EXPECT_TRUE(w->optEinsatz(0)->isChecked());   // 250 selects "1"
    EXPECT_TRUE(w->cmdButton(2)->isEnabled());

    waehle(*w, "3");
    EXPECT_EQ(w->Panel(4)->text(), " Schein-Nr. 3 von 3");
    EXPECT_EQ(w->lblScheinInfo()->text(), "Schein-Nr. 3");
    // Slip 3 starts at row (3 - 1) * 5 + 1 = 11. Number and stake both come from that first row:
    // row 12 carries the number 12 and the stake 250, which would select another option.
    EXPECT_EQ(w->lblPlus5()->text(), "PLUS5-Nr. 00011");
    EXPECT_TRUE(w->optEinsatz(2)->isChecked());   // 500 selects "5"
    const std::vector<QString> labels = {"Tipp-Nr. 11", "Tipp-Nr. 12", "", "", ""};
    for (int b = 0; b < 5; ++b) {
        EXPECT_EQ(w->lblTippInfo(b)->text(), labels[static_cast<size_t>(b)]) << b;
        Tippfeld* f = w->Picture1(b);
        if (b < 2) {
            // Bits 0 to 70, so each number is its own index. Box 0 expects 11 and 12, box 1
            // expects 12 and 13.
            std::bitset<71> erwartet;
            erwartet.set(static_cast<size_t>(11 + b)).set(static_cast<size_t>(12 + b));
            EXPECT_EQ(f->zahlen(), erwartet) << b;   // 99 is ignored
            EXPECT_EQ(f->typ(), 2) << b;
        } else {
            EXPECT_TRUE(f->zahlen().none()) << b;
            EXPECT_EQ(f->typ(), 0) << b;
        }
    }
    // a number outside 1 .. S changes nothing
    for (const char* v : {"0", "", "4"}) {
        // Slip 3 is still showing from the step above, so an unchanged panel proves that the value
        // below, the missing one and the one above the range were all refused.
        waehle(*w, v);
        EXPECT_EQ(w->Panel(4)->text(), " Schein-Nr. 3 von 3") << v;
    }
}

// The cells are indexed from 0 and -1 means no mark. A second cell replaces the first mark, and a
// click on the marked cell removes it.
TEST_F(OnlineTipp, StakeCellsHoldOneMarkABoxAndTheLabelClearsIt)
{
    TippDatei = liste();
    auto w = oeffnen();
    Tippfeld* f = w->Picture1(0);
    QTest::mouseClick(f, Qt::LeftButton, {}, f->einsatzRect(1).center());
    EXPECT_EQ(f->einsatz(), 1);
    QTest::mouseClick(f, Qt::LeftButton, {}, f->einsatzRect(3).center());
    EXPECT_EQ(f->einsatz(), 3);
    QTest::mouseClick(f, Qt::LeftButton, {}, f->einsatzRect(3).center());
    EXPECT_EQ(f->einsatz(), -1);
    // Cell 0 is marked first, because einsatz() is already -1 here and the label click would
    // otherwise have nothing to clear.
    QTest::mouseClick(f, Qt::LeftButton, {}, f->einsatzRect(0).center());
    QTest::mouseClick(f, Qt::LeftButton, {}, f->einsatzLabelRect().center());
    EXPECT_EQ(f->einsatz(), -1);
}

TEST_F(OnlineTipp, ChoicesAreStoredPerStateOnClickAndReadAtOpening)
{
    // no state: the file ".ini" in the folder INI
    auto w = oeffnen();
    EXPECT_EQ(w->Panel(5)->text(), "Spielschein nicht eingestellt");
    EXPECT_EQ(w->Panel(5)->toolTip(), "FEHLENDE EINSTELLUNGEN!");
    // Nothing is stored yet, so this is the fallback. A stored 0 leads to the same 3 further down.
    EXPECT_EQ(w->sendeIntervall(), 3);
    EXPECT_FALSE(w->optAnzZhg(9)->isEnabled());
    EXPECT_FALSE(w->optAnzZhg(10)->isEnabled());
    EXPECT_TRUE(w->optAnzZhg(8)->isEnabled());
    EXPECT_EQ(stored("PLUS5"), "-");   // opening writes nothing
    w->optPlus5(1)->click();
    w->optAnzZhg(7)->click();
    // Changing the text is enough to store the interval; no Return is needed.
    w->cmbInterval()->setEditText("12");
    EXPECT_EQ(stored("PLUS5"), "1");
    EXPECT_EQ(stored("ANZAHL"), "7");
    EXPECT_EQ(stored("INTERVAL"), "12");
    // a click on a frame clears its options and stores nothing
    QTest::mouseClick(w->frameParameter(2), Qt::LeftButton, {}, QPoint(3, 3));
    for (int i = 0; i <= 10; ++i)
        EXPECT_FALSE(w->optAnzZhg(i)->isChecked()) << i;
    EXPECT_EQ(stored("ANZAHL"), "7");
    w->close();

    // Written straight into the file because option 9 is disabled and a click could not store it.
    platform::WritePrivateProfileString("ONLINETIPP", "ANZAHL", "9", path("INI/.ini"));
    platform::WritePrivateProfileString("ONLINETIPP", "INTERVAL", "0", path("INI/.ini"));
    // The new form is built before the assignment destroys the old one, which is why the old one
    // is closed first.
    w = oeffnen();
    EXPECT_TRUE(w->optAnzZhg(9)->isChecked());   // "30", which a click cannot choose
    EXPECT_TRUE(w->optPlus5(1)->isChecked());
    EXPECT_EQ(w->sendeIntervall(), 3);
    w->close();

    // a state: its own file
    Bundesland = "Hessen";
    w = oeffnen();
    EXPECT_EQ(w->Panel(5)->text(), "HES");
    // HES.ini has no entry yet, so the PLUS5 choice 1 kept in ".ini" must not carry over to this
    // state.
    EXPECT_TRUE(w->optPlus5(0)->isChecked());
    w->optEinsatz(3)->click();
    EXPECT_EQ(ReadINI("ONLINETIPP", "EINSATZ", "-", path("INI/HES.ini")), "3");
}

TEST_F(OnlineTipp, SixRowsASlipInBayernShowSixBoxesInTwoRowsOfThree)
{
    Bundesland = "Bayern";
    TippsJeSchein = 6;
    TippDatei = liste();
    auto w = oeffnen();
    ASSERT_EQ(w->boxen(), 6);
    EXPECT_EQ(w->Panel(3)->text(), "2 Schein(e)");
    waehle(*w, "2");
    // Box 5 of slip 2 is row (2 - 1) * 6 + 5 + 1 = 12, the last row of the list.
    EXPECT_EQ(w->lblTippInfo(5)->text(), "Tipp-Nr. 12");
    EXPECT_TRUE(w->Picture1(5)->zahlMarkiert(12));
    EXPECT_EQ(w->Picture1(3)->x(), w->Picture1(0)->x());
    // Box 3 starts the second row of boxes and must lie wholly below box 0; touching its lower
    // edge is allowed.
    EXPECT_GT(w->Picture1(3)->y(), w->Picture1(0)->y() + w->Picture1(0)->height() - 1);
}

TEST_F(OnlineTipp, SeriesSendAndAListWithoutRows)
{
    TippDatei = liste();
    auto w = oeffnen();
    w->chkSerie()->click();
    EXPECT_TRUE(w->cmbBis()->isEnabled());
    // Ticking the series fills in the last slip, 3 of 3, as its end; unticking empties the field
    // again.
    EXPECT_EQ(w->cmbBis()->currentText(), "3");
    EXPECT_EQ(w->sevFrame1()->title(), "Spielschein-Serie übermitteln ist aktiv");
    w->chkSerie()->click();
    EXPECT_FALSE(w->cmbBis()->isEnabled());
    EXPECT_EQ(w->cmbBis()->currentText(), "");

    w->cmdButton(2)->click();
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    const auto& m = platform::shownMessages()[0].request;
    EXPECT_EQ(m.title, "Funktion in Arbeit");
    EXPECT_EQ(m.flags, 64);
    // Four line breaks make five lines.
    EXPECT_EQ(m.text.split("\r\n").size(), 5);
    EXPECT_TRUE(m.text.startsWith("Die Übermittlung der Spielscheine an "));

    // "&Tipp laden" of a name that does not exist: no file, no slips, nothing shown
    platform::queueFileName(path("TIPPS/Leer.KENO"));
    // The file name has to be queued before this click, since the dialog takes its answer from the
    // queue.
    w->cmdButton(3)->click();
    EXPECT_FALSE(QFileInfo::exists(path("TIPPS/Leer.KENO")));
    EXPECT_EQ(w->Panel(1)->text(), "Leer.KENO");
    EXPECT_EQ(w->Panel(2)->text(), "0 Reihe(n)");
    EXPECT_EQ(w->Panel(3)->text(), "0 Schein(e)");
    EXPECT_FALSE(w->cmbVon()->isVisible());
    for (int b = 0; b < w->boxen(); ++b)
        EXPECT_TRUE(w->Picture1(b)->zahlen().none()) << b;
    // Sending stays enabled even with no slip loaded.
    EXPECT_TRUE(w->cmdButton(2)->isEnabled());
}

TEST_F(OnlineTipp, BerlinShowsEightBoxesWithTheNumbersInColumnsOfTen)
{
    Bundesland = "Berlin";
    TippsJeSchein = 8;
    TippDatei = liste();
    auto w = oeffnen();
    ASSERT_EQ(w->boxen(), 8);
    Tippfeld* f = w->Picture1(7);
    // Slip 1 holds rows 1 to 8 here, so the last box shows row 8.
    EXPECT_EQ(w->lblTippInfo(7)->text(), "Tipp-Nr. 8");
    EXPECT_EQ(f->zahlRect(11).y(), f->zahlRect(1).y());   // 11 beside 1, 2 below it
    EXPECT_GT(f->zahlRect(11).x(), f->zahlRect(1).x());
    EXPECT_GT(f->zahlRect(2).y(), f->zahlRect(1).y());
    EXPECT_EQ(w->Picture1(4)->x(), w->Picture1(0)->x());   // two rows of four
}

TEST_F(OnlineTipp, ShowingASlipPutsItsFirstRowAtTheTopOfTheMainGrid)
{
    std::vector<TippSatz> rows;
    for (int r = 1; r <= 300; ++r)
        rows.push_back(testenv::makeTipp({r % 70 + 1, (r + 3) % 70 + 1}));
    TippDatei = testenv::writeFile(path("TIPPS/Lang.KENO"), serialize(rows));
    auto haupt = std::make_unique<frmMain>();
    haupt->resize(900, 600);
    haupt->show();
    haupt->Grid1_fill(TippDatei);
    // Lets the main window finish its pending layout and paint events before the preview moves its
    // grid.
    QCoreApplication::processEvents();
    auto w = oeffnen();
    auto* view = haupt->findChild<QTableView*>();
    // Opening alone already selects the first row of slip 1.
    EXPECT_EQ(view->currentIndex().row(), 0);
    waehle(*w, "41");
    EXPECT_EQ(w->lblTippInfo(0)->text(), "Tipp-Nr. 201");
    // Slip 41 starts at row (41 - 1) * 5 + 1 = 201, which is index 200 in the zero-based grid. The
    // 300 rows leave enough below it for that row to reach the top.
    EXPECT_EQ(view->currentIndex().row(), 200);
    EXPECT_EQ(view->rowAt(0), 200);   // the top visible row
}
