// What the main window's status bar shows: paths with "/" and the folders as they are on
// disk, panel 2 the rows of the list shown, panel 1 the last draw, panel 4 whole.
#include "core/globals.h"
#include "core/hauptfenster_ui.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/grid_ui.h"
#include "mainwindow/frmMain_textdateien.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "support/draws.h"
#include "support/hauptfenster.h"

#include <QDir>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <functional>

using namespace tipplisten;

using namespace platform;

namespace {

// Keeps two pieces of shared state from leaking between these tests: the file dialog is reset
// before a test, Bundesland after it. The helpers write lists and draws into the program folder.
class StatusTexte : public HauptfensterTest {
protected:
    void SetUp() override
    {
        HauptfensterTest::SetUp();
        CommonDialog1 = {};
    }
    void TearDown() override
    {
        Bundesland.clear();
        HauptfensterTest::TearDown();
    }
    // Row i holds i and i + 1, so reihen = 3 gives {1, 2}, {2, 3}, {3, 4}: no two rows are alike.
    QString liste(const QString& name, int reihen)
    {
        std::vector<TippSatz> recs;
        for (int i = 1; i <= reihen; ++i)
            recs.push_back(testenv::makeTipp({i, i + 1}));
        return tippliste(name, recs);
    }
    // Two draws; the last one's sorted text is what panel 1 shows.
    QString ziehungenAnlegen()
    {
        const testenv::DrawFiles d = testenv::drawFiles(testenv::ziehungen(2));
        testenv::writeFile(path("KENO.dat"), d.kenoDat);
        testenv::writeFile(path("KENOsort.dat"), d.sortDat);
        testenv::writeFile(path("keno.txt"), d.kenoTxt);
        // The expected text is built from the last record read back from KENOsort.dat, so it
        // follows the test draws; a number below 10 gets a leading zero, 5 becomes 05.
        const ZiehungsSatz z = readAllZiehungen(path("KENOsort.dat")).back();
        QString text = "(" + z.datumText() + ")";
        for (uint8_t n : z.z)
            text += QString::asprintf(" %02d", n);
        return text;
    }
};

} // namespace

TEST_F(StatusTexte, ImportsNameTheFoldersAsOnDiskWithSlashes)
{
    struct Fall {
        QString tipps, systeme;   // the folders as they lie in the program folder
    };
    const Fall faelle[] = {{"TIPPS", "Systeme"}, {"Tipps", "systeme"}};   // the latter copied from elsewhere
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tipps.toStdString());
        // On a file system that ignores case, mkpath would leave an existing TIPPS as it is
        // spelled; the folder has to be emptied for the second case to get Tipps.
        QDir(folder_).removeRecursively();
        QDir().mkpath(path(f.tipps));
        QDir().mkpath(path(f.systeme));
        // The tip import fills TippDatei when it is empty, so without this the second case would
        // start with a list open.
        TippDatei.clear();
        QStringList texte;
        TextLauf ui;
        ui.status = [&texte](const QString& s) { texte << s; };
        ui.progress = [](qint64, qint64) { return true; };

        Tipp_Importieren(testenv::writeFile(path("Textdateien/Liste.txt"), "1,2,3\r\n"), ui);
        System_Importieren(testenv::writeFile(path("Textdateien/Sys.txt"), "1,2,3\r\n2,3,4\r\n"), ui);

        EXPECT_EQ(texte, (QStringList{"importiere .../Liste.txt als .../Liste.KENO",
                                      "Fertig: Sie finden die Datei im Ordner " + path(f.tipps + "/Liste.KENO"),
                                      "importiere .../Sys.txt als System",
                                      "Fertig: Sie finden die Datei im Ordner " + path(f.systeme) + "/"}));
        // The name comes from the content: 3 numbers per row, 4 different numbers and 2 rows give
        // 03_04_00002.
        EXPECT_TRUE(QFile::exists(path(f.systeme + "/03_04_00002.TXT")));
        clearMessages();
    }
}

TEST_F(StatusTexte, PanelTwoCountsTheRowsOfTheListShown)
{
    struct Fall {
        const char* was;
        std::function<void(frmMain&)> tun;
        QString panel2;
    };
    const QString andere = liste("Andere.KENO", 2);
    const Fall faelle[] = {
        {"Löschen-Knopf", [](frmMain& w) { w.cmdButton_Click(1); }, "3 Reihen"},
        {"Entf-Taste", [](frmMain& w) { QTest::keyClick(w.Grid1()->view(), Qt::Key_Delete); }, "3 Reihen"},
        {"andere Liste geöffnet",
         [&](frmMain& w) {
             queueFileName(andere);
             w.mnuDatei_Click(1);
         },
         ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // The list is written anew for each case, because the one before added a row and may have
        // deleted one; 3 rows and the typed one make 4.
        auto w = fenster(liste("Liste.KENO", 3));
        w->Tippreihe_Hinzufuegen();
        QTest::keyClicks(w->Grid1()->editor(), "44");
        QTest::keyClick(w->Grid1()->editor(), Qt::Key_Return);
        ASSERT_EQ(w->Panel(2)->text(), "4 Reihen");
        w->Grid1_SetCurrentRow(2);
        f.tun(*w);
        EXPECT_EQ(w->Panel(2)->text(), f.panel2);
        EXPECT_EQ(hauptfenster::Panel2Text(), f.panel2);   // what the number selection copies
        // A list just opened leaves the panel empty though the grid has its 2 rows; after a delete
        // 4 - 1 = 3 remain.
        EXPECT_EQ(w->Grid1_Rows(), f.panel2.isEmpty() ? 2 : 3);
    }
}

TEST_F(StatusTexte, PanelOneKeepsTheLastDrawWhenTheListIsDeleted)
{
    const QString letzte = ziehungenAnlegen();
    struct Fall {
        const char* was;
        int reihen;
        std::function<void(frmMain&)> tun;
    };
    const Fall faelle[] = {
        {"Datei > Löschen", 3, [](frmMain& w) { w.mnuDatei_Click(3); }},
        {"letzte Reihe gelöscht", 1, [](frmMain& w) { w.cmdButton_Click(1); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        auto w = fenster(liste("Weg.KENO", f.reihen));
        w->StatusBar1_PanelClick(1);   // the drawing order: the delete shows the sorted one again
        // 6 answers Yes; it must be queued before the delete command runs.
        queueMessageAnswer(6);
        f.tun(*w);
        // The panel checks mean something once the file is really gone, which in the second case
        // follows from deleting its single row.
        ASSERT_FALSE(QFile::exists(path("TIPPS/Weg.KENO")));
        EXPECT_EQ(w->Panel(1)->text(), letzte);
        EXPECT_EQ(w->Panel(1)->toolTip(), "letztes Ziehungsergebnis");
        EXPECT_GE(w->Panel(1)->sizeHint().width(), w->Panel(1)->fontMetrics().horizontalAdvance(letzte));
        EXPECT_EQ(w->Panel(2)->text(), "");
    }
}

TEST_F(StatusTexte, TheStateCodeStaysWholeAtTheSmallestWindow)
{
    ziehungenAnlegen();                          // panel 1 as long as it gets
    Bundesland = "Mecklenburg-Vorpommern";
    auto w = fenster(liste("Liste.KENO", 3));
    // A text far too long for panel 3 competes with panel 4 for the room.
    w->Panel(3)->setText(QString(200, QLatin1Char('x')));
    w->showNormal();
    w->resize(w->minimumSize());
    // Lets the event loop carry out the resize and the new layout; the geometry read below could
    // otherwise still be the old one.
    QTest::qWait(50);
    ASSERT_EQ(w->width(), w->minimumWidth());
    QLabel* p4 = w->Panel(4);
    EXPECT_EQ(p4->text(), "MVP");
    EXPECT_EQ(p4->toolTip(), "Bundesland: Mecklenburg-Vorpommern");
    EXPECT_TRUE(p4->isVisible());
    // contentsRect leaves out frame and margins, so this compares the room the text really has
    // with the room it needs.
    EXPECT_GE(p4->contentsRect().width(), p4->fontMetrics().horizontalAdvance(p4->text()));
    // Inside the bar, left of the date and time, which stay whole too.
    EXPECT_LE(p4->geometry().right(), w->Panel(5)->geometry().left());
    EXPECT_LE(w->Panel(6)->geometry().right(), w->statusBar()->width());
    EXPECT_GE(p4->geometry().left(), w->Panel(3)->geometry().right());
}
