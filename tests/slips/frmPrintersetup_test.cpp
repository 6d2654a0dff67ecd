// The printer set-up window, offscreen, with declared test printers.
#include "core/basINI.h"
#include "core/globals.h"
#include "core/modLAND.h"
#include "mainwindow/frmMain.h"
#include "core/hauptfenster_ui.h"
#include "core/modOptionen.h"
#include "platform/drucker.h"
#include "platform/msgbox.h"
#include "platform/statusleiste_ui.h"
#include "slips/frmPrintersetup.h"
#include "slips/modDruckerraender.h"
#include "slips/modScheinLand.h"
#include "slips/modScheinParameter.h"
#include "slips/modScheinStartwerte.h"
#include "support/cupsd.h"
#include "support/testenv.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace scheine;

using platform::clearMessages;
using platform::queueMessageAnswer;
using platform::shownMessages;

// Fixture of the window tests. Printers, slip measures, margins and command line are globals that
// outlive a test, so SetUp puts each back to a known start. The order of the printers matters: the
// tests choose them by index, "Buero" as 0 and "Schein-PDF" as 1.
class PrintersetupTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        platform::Testdrucker a;
        // Declared without bins; the bin test uses this printer to see both bin lists emptied.
        a.name = QStringLiteral("Buero");
        platform::Testdrucker b;
        b.name = QStringLiteral("Schein-PDF");
        b.schaechte = {{1, "Schacht 1", "Tray1", {}},
                       {2, "Manuell", "Manual", {}},
                       {3, "Umschlagzufuhr mit lange", "Envelope", "Umschlagzufuhr mit langem Namen"}};
        // The margins of 4.5 and 5.5 mm both end in a half, so the save test can tell rounding to
        // the even number (4 and 6) from rounding up (5 and 6).
        b.seite = {210, 297, 4.5, 5.5, 0, 0};
        b.ordner = path("Auftraege");
        platform::setTestdrucker({a, b});
        platform::aktuellerDrucker() = {};
        ScheinParameter = {};
        SpielscheinDrucker.clear();
        ScheinEinstellungen = {};
        DruckerRandLinks = DruckerRandOben = 0;
        // An empty list stands for a start without arguments, so the tests run outside the
        // maintainer mode until one of them passes CODE.
        SetKommandozeile(QStringList());
        // Choosing a state reads its slip record from this file, so it must be in the program
        // folder before a test calls waehle on the state list.
        testenv::writeFile(path("SDKeno.dat"), SDKenoStartdatei());
    }
    void TearDown() override
    {
        // The declared printers and the command line are process-wide, so they are withdrawn here,
        // or they would reach tests of other fixtures.
        platform::setTestdrucker({});
        SetKommandozeile(std::nullopt);
        ProgramFolderTest::TearDown();
    }

    // Chooses an entry as a user does. setCurrentIndex alone does not emit activated, which Qt
    // keeps for user action, so the helper emits it. This also makes a second choice of the entry
    // already current count as a choice.
    static void waehle(QComboBox* c, int index)
    {
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
    // Clicks near the upper left corner; without a point QTest would click the centre of the
    // widget.
    static void klick(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }
    // Takes the position in LandNamen() as the index in the state list, so both must have the same
    // order. An unknown name gives -1, which in a combo box means no selection.
    int landIndex(const char* land) const { return LandNamen().indexOf(QString::fromUtf8(land)); }
};

TEST_F(PrintersetupTest, ChoosingAStateLoadsItsSlipAndShowsItsCode)
{
    // The main window has to exist here, because the choice of a state also updates panel 4 of its
    // status bar, checked below.
    frmMain haupt;
    frmPrintersetup w;
    // A start value that none of the states chosen here has, so the 8 for Berlin must come from
    // the choice.
    TippsJeSchein = 4;
    waehle(w.cmbScheindaten(), landIndex("Berlin"));
    EXPECT_EQ(Bundesland, "Berlin");
    EXPECT_EQ(TippsJeSchein, 8);    // the state's tip fields, as the slip grid groups them
    // The records are numbered by state, with Berlin as 3; comparing the whole record covers the
    // measures whose boxes are not looked at below.
    ScheinParameterSatz soll = ScheinStartwerte(3);
    EXPECT_EQ(ScheinParameter, soll);
    EXPECT_EQ(w.txtRnd(0)->text(), "1900");
    EXPECT_EQ(w.txtRnd(31)->text(), "8");
    EXPECT_EQ(w.lblRnd(4)->text(), "< Abstand der Zahl 1 zur Zahl 61 - waagrecht");
    EXPECT_EQ(w.lblRnd(25)->text(), "< Rand links - 21  Ziehungen");
    EXPECT_EQ(w.ziehungsmaske(), "1,1,1,1,1,1,1,1,1,1,1");
    EXPECT_EQ(w.StatusBar1()->Panel(5)->text(), "BER");
    ASSERT_TRUE(hauptfenster::Panel(4));
    EXPECT_EQ(hauptfenster::Panel(4)->text(), "BER");
    EXPECT_EQ(hauptfenster::Panel(4)->toolTip(), "Bundesland: Berlin");
    EXPECT_EQ(ReadINI("Printer", "Land", "-", IniDatei), "-");   // the state is stored by the save only

    // Saarland's slip has columns of ten as well; Hamburg brings back the designed captions.
    waehle(w.cmbScheindaten(), landIndex("Nordrhein-Westfalen"));
    // The caption of label 27 changes with the state; it is checked here so that its return to
    // "ABO" for Hamburg shows that nothing of the previous state is left.
    EXPECT_EQ(w.lblRnd(27)->text(), "< Rand links - 35  Ziehungen");
    waehle(w.cmbScheindaten(), landIndex("Saarland"));
    // In columns of ten the first column ends with 10. In rows of seven, as on Hamburg's slip, the
    // last row begins with 9 * 7 + 1 = 64, which is why the same label names 64 there.
    EXPECT_EQ(w.lblRnd(5)->text(), "< Abstand der Zahl 1 zur Zahl 10 - senkrecht");
    EXPECT_EQ(TippsJeSchein, 5);
    waehle(w.cmbScheindaten(), landIndex("Hamburg"));
    EXPECT_EQ(w.lblRnd(5)->text(), "< Abstand der Zahl 1 zur Zahl 64 - senkrecht");
    for (int i = 23; i <= 27; ++i)
        EXPECT_EQ(w.lblRnd(i)->text().left(15), "< Rand links - ");
    EXPECT_EQ(w.lblRnd(27)->text(), "< Rand links - ABO");
    // One flag for each draw option, counted from 0: Hamburg's slip lacks the options 7, 9 and 10,
    // while Berlin's mask above has all eleven set.
    EXPECT_EQ(w.ziehungsmaske(), "1,1,1,1,1,1,1,0,1,0,0");
}

TEST_F(PrintersetupTest, AMissingSlipFileLeavesTheMeasuresAndSaysSo)
{
    QFile::remove(path("SDKeno.dat"));
    frmPrintersetup w;
    // The measures are filled from record 7 while Bremen is chosen, so measures left alone can be
    // told from measures loaded or cleared.
    ScheinParameter = ScheinStartwerte(7);
    waehle(w.cmbScheindaten(), landIndex("Bremen"));
    // The number of tip fields changes even so: it does not depend on the slip file.
    EXPECT_EQ(TippsJeSchein, 6);
    EXPECT_EQ(ScheinParameter, ScheinStartwerte(7));
    // The failed reading must not leave a new, empty file behind.
    EXPECT_FALSE(QFile::exists(path("SDKeno.dat")));
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_TRUE(shownMessages()[0].request.text.contains("SDKeno.dat"));
}

TEST_F(PrintersetupTest, ChoosingAPrinterListsItsBinsWithTheCurrentOneSelected)
{
    frmPrintersetup w;
    EXPECT_EQ(w.cmbPrinter()->count(), 2);
    // The bin is set before the printer is chosen: the window has to take over the current bin,
    // and number 2 belongs to "Manuell", the second entry.
    platform::aktuellerDrucker().bin = 2;
    waehle(w.cmbPrinter(), 1);
    EXPECT_EQ(platform::aktuellerDrucker().name, "Schein-PDF");
    EXPECT_TRUE(w.cmbPaperbin(1)->isEnabled());
    EXPECT_EQ(w.cmbPaperbin(1)->currentText(), "Manuell");
    EXPECT_EQ(w.cmbPaperbin(0)->currentText(), "2");
    // Filling the lists and selecting the current bin is no edit; only the choice of a bin below
    // makes the settings unsaved.
    EXPECT_TRUE(w.gespeichert());
    waehle(w.cmbPaperbin(1), 2);
    EXPECT_EQ(w.cmbPaperbin(0)->currentText(), "3");
    EXPECT_EQ(platform::aktuellerDrucker().bin, 3);
    EXPECT_FALSE(w.gespeichert());
    // A number chosen in the number list moves neither the name list nor the printer's bin.
    waehle(w.cmbPaperbin(0), 0);
    EXPECT_EQ(w.cmbPaperbin(1)->currentText(), "Umschlagzufuhr mit lange");
    EXPECT_EQ(platform::aktuellerDrucker().bin, 3);
    // A name cut to 24 characters shows whole as the tool tip of its entry and of the list
    // while chosen; the open list is wide enough for every entry and shortens none.
    EXPECT_EQ(w.cmbPaperbin(1)->itemData(2, Qt::ToolTipRole).toString(), "Umschlagzufuhr mit langem Namen");
    EXPECT_EQ(w.cmbPaperbin(1)->toolTip(), "Umschlagzufuhr mit langem Namen");
    // A name that was not cut gets its tool tip as well, equal to the name shown.
    EXPECT_EQ(w.cmbPaperbin(1)->itemData(1, Qt::ToolTipRole).toString(), "Manuell");
    w.show();
    w.cmbPaperbin(1)->setFixedWidth(40);   // far narrower than the names
    w.cmbPaperbin(1)->showPopup();
    QAbstractItemView* offen = w.cmbPaperbin(1)->view();
    EXPECT_EQ(offen->textElideMode(), Qt::ElideNone);
    EXPECT_GE(offen->viewport()->width(), offen->fontMetrics().horizontalAdvance("Umschlagzufuhr mit lange"));
    EXPECT_GE(offen->viewport()->width(), offen->sizeHintForColumn(0));
    w.cmbPaperbin(1)->hidePopup();
    // A printer without bins leaves both lists empty.
    waehle(w.cmbPrinter(), 0);
    EXPECT_EQ(w.cmbPaperbin(1)->count(), 0);
}

TEST_F(PrintersetupTest, SavingWritesEverySettingWithTheMeasuredMargins)
{
    frmPrintersetup w;
    waehle(w.cmbPrinter(), 1);
    // Index 1 is the bin with the number 2, and the number is what the file must hold as paperbin,
    // next to the name "Manuell".
    waehle(w.cmbPaperbin(1), 1);
    waehle(w.cmbScheindaten(), landIndex("Hessen"));
    w.txtRnd(2)->setText("155");
    ASSERT_TRUE(w.Einstellungen_speichern());
    EXPECT_TRUE(w.gespeichert());
    EXPECT_EQ(ScheinParameter.NotPrintLeft, 40);   // 4.5 mm to the even 4
    EXPECT_EQ(ScheinParameter.NotPrintTop, 60);    // 5.5 mm to 6
    ScheinParameterSatz p;
    ScheinAnzeige a;
    // The settings are read back through both files, the general one and the one of the state,
    // into fresh records, so the globals cannot stand in for values that were not written.
    const ScheinGelesen g = ReadFromINI(IniDatei, LandINI(), p, a);
    EXPECT_EQ(g.drucker, "Schein-PDF");
    EXPECT_EQ(g.land, "Hessen");
    EXPECT_EQ(g.paperbin, 2);
    EXPECT_EQ(a.paperBinName, "Manuell");
    EXPECT_EQ(p.RandTop, 155);
    EXPECT_EQ(p.NotPrintTop, 60);
    EXPECT_EQ(p.TippsJeScheinVerteilung, (std::array<int16_t, 3>{5, 1, 5}));

    // A measure beyond 16 bits names its label and writes nothing.
    QFile::remove(IniDatei);
    QFile::remove(path("INI/HES.ini"));
    // A measure is kept in 16 bits with a sign, so 32767 is the largest. Both files were removed
    // just before, so a file that exists afterwards shows a partial write.
    w.txtRnd(17)->setText("40000");
    EXPECT_FALSE(w.Einstellungen_speichern());
    EXPECT_FALSE(QFile::exists(IniDatei));
    EXPECT_FALSE(QFile::exists(path("INI/HES.ini")));
    ASSERT_FALSE(shownMessages().empty());
    EXPECT_TRUE(shownMessages().back().request.text.contains("< Rand links -   1  Ziehung"));
    EXPECT_EQ(shownMessages().back().request.title, "Speichern nicht möglich");
}

// A printer that does not answer: the save and the test print (which saves first) end with the
// save's message and write nothing, so the stored margins stay as they were.
TEST_F(PrintersetupTest, APrinterThatDoesNotAnswerEndsTheSaveBeforeAnythingIsWritten)
{
    platform::Testdrucker stumm;
    stumm.name = QStringLiteral("Stumm");
    stumm.bereit = false;
    stumm.ordner = path("Stumm");
    // The printers of SetUp stay and the silent one is appended, which gives it index 2 in the
    // printer list.
    std::vector<platform::Testdrucker> drucker = *platform::testdrucker();
    drucker.push_back(stumm);
    platform::setTestdrucker(drucker);
    ScheinParameterSatz gespeichert = ScheinStartwerte(6);
    // Stored margins that a later measurement must not replace; the end of the test reads these 50
    // and 40 back.
    gespeichert.NotPrintLeft = 50;
    gespeichert.NotPrintTop = 40;
    ScheinAnzeige anzeige;
    anzeige.scheinNrOben = QStringLiteral("60");
    ASSERT_TRUE(WriteToINI(IniDatei, gespeichert, anzeige, QStringLiteral("Stumm"), QStringLiteral("Hamburg"), 0));
    testenv::writeFile(path("INI/HAM.ini"), "[SCHEINNUMMER]\r\nOBEN=60\r\n");
    Bundesland = QStringLiteral("Hamburg");
    const QByteArray ini = testenv::readFile(IniDatei);
    const QByteArray land = testenv::readFile(path("INI/HAM.ini"));

    for (const char* befehl : {"Speichern", "Probedruck"}) {
        SCOPED_TRACE(befehl);
        clearMessages();
        // A new window for each command, so the second does not start from the edits of the first.
        frmPrintersetup w;
        waehle(w.cmbPrinter(), 2);
        w.txtRnd(2)->setText("155");
        // Together with box 2 this changes values beyond the general measures, the upper position
        // of the slip number, stored before as 60. The byte comparison below covers the general
        // file and the state's file.
        w.txtRnd(29)->setText("77");
        w.cmdButton(QByteArray(befehl) == "Speichern" ? 1 : 2)->click();
        EXPECT_FALSE(w.gespeichert());
        EXPECT_EQ(testenv::readFile(IniDatei), ini);
        EXPECT_EQ(testenv::readFile(path("INI/HAM.ini")), land);
        // At least two: the first message comes from asking the printer, the second from the save
        // that gives up. The test print may add its own.
        ASSERT_GE(shownMessages().size(), 2u);
        EXPECT_EQ(shownMessages()[0].request.title, "Drucker antwortet nicht");
        EXPECT_EQ(shownMessages()[0].request.text,
                  QStringLiteral("Ist der Drucker eingeschaltet?\r\n\r\nDer Drucker \"Stumm\" ist angehalten."));
        const platform::MessageRequest& m = shownMessages()[1].request;
        EXPECT_EQ(m.text, QStringLiteral("Der Drucker antwortet nicht!\r\nSchalten Sie den Drucker ein und speichern Sie erneut."));
        EXPECT_EQ(m.flags, 16);
        EXPECT_EQ(m.title, "Speichern nicht möglich");
        EXPECT_TRUE(platform::druckauftraege().empty());
    }
    ScheinParameterSatz p;
    ScheinAnzeige a;
    ReadFromINI(IniDatei, LandINI(), p, a);
    EXPECT_EQ(p.NotPrintLeft, 50);
    EXPECT_EQ(p.NotPrintTop, 40);
}

TEST_F(PrintersetupTest, ClosingAsksOnlyAfterAChange)
{
    {
        frmPrintersetup w;
        w.cmdButton(0)->click();
        EXPECT_TRUE(shownMessages().empty());
    }
    // Both answers run through the same steps. The settings file is removed first, so its
    // existence after closing tells whether a save took place.
    for (int antwort : {vbNo, vbYes}) {
        clearMessages();
        QFile::remove(IniDatei);
        frmPrintersetup w;
        w.txtRnd(0)->setText("1800");
        // The answer has to be queued before the click, because the question is put and answered
        // while the click is still being handled.
        queueMessageAnswer(antwort);
        w.cmdButton(0)->click();
        ASSERT_FALSE(shownMessages().empty());
        EXPECT_EQ(shownMessages()[0].request.text, "Sollen die Einstellungen gespeichert werden?");
        // 36 is vbYesNo (4) plus vbQuestion (32).
        EXPECT_EQ(shownMessages()[0].request.flags, 36);
        EXPECT_EQ(shownMessages()[0].request.title, "Quotara - Druckereinstellungen");
        EXPECT_EQ(MsgAntwort, QString::number(antwort));
        EXPECT_EQ(QFile::exists(IniDatei), antwort == vbYes);
    }
}

// Which edits the closing question asks about: typing in the printer list, choosing a bin in
// either list, a measure box. The check boxes of the frames are not among them.
TEST_F(PrintersetupTest, TheEditsThatMakeTheSettingsUnsaved)
{
    struct Fall {
        const char* name;
        std::function<void(frmPrintersetup&)> aendern;
        // The expected state after the edit: true means that closing asks nothing.
        bool gespeichert;
    };
    const Fall faelle[] = {
        {"Ausdruck spiegeln", [](frmPrintersetup& w) { w.chkSpeziell(0)->click(); }, true},
        {"nach hinten schieben", [](frmPrintersetup& w) { w.chkSpeziell(1)->click(); }, true},
        {"stake per field", [](frmPrintersetup& w) { w.chkEinzelEinsatz()->click(); }, true},
        {"orientation", [](frmPrintersetup& w) { w.optOrientation(1)->click(); }, true},
        {"typed printer", [](frmPrintersetup& w) { QTest::keyClicks(w.cmbPrinter()->lineEdit(), "x"); }, false},
        {"bin name", [](frmPrintersetup& w) { waehle(w.cmbPaperbin(1), 2); }, false},
        {"bin number", [](frmPrintersetup& w) { waehle(w.cmbPaperbin(0), 2); }, false},
        {"measure box", [](frmPrintersetup& w) { w.txtRnd(12)->setText("155"); }, false},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        clearMessages();
        frmPrintersetup w;
        // The printer is chosen first because the two bin cases need filled lists; the check that
        // follows makes sure that this choice alone leaves the settings saved.
        waehle(w.cmbPrinter(), 1);
        ASSERT_TRUE(w.gespeichert());
        c.aendern(w);
        EXPECT_EQ(w.gespeichert(), c.gespeichert);
        queueMessageAnswer(vbNo);
        w.cmdButton(0)->click();
        EXPECT_EQ(shownMessages().size(), c.gespeichert ? 0u : 1u);
    }
}

// Centred on the screen, wherever the main window stands.
TEST_F(PrintersetupTest, TheWindowStandsInTheMiddleOfTheScreen)
{
    // A small main window in the upper left corner: centred on it, the window would stand near
    // (150, 100) and miss the middle of the screen.
    QWidget haupt;
    haupt.setGeometry(0, 0, 300, 200);
    haupt.show();
    frmPrintersetup w(&haupt);
    w.show();
    QTest::qWait(20);
    const QRect flaeche = w.screen()->availableGeometry();
    // One pixel of tolerance, since halving an odd size loses half a pixel.
    EXPECT_LE(std::abs(w.frameGeometry().center().y() - flaeche.center().y()), 1);
    if (w.frameGeometry().width() < flaeche.width()) {   // else it fills the width
        EXPECT_LE(std::abs(w.frameGeometry().center().x() - flaeche.center().x()), 1);
    }
}

TEST_F(PrintersetupTest, PrinterFrameShowsTheMarginsAndLabelsAidTheMaintainer)
{
    frmPrintersetup w;
    waehle(w.cmbPrinter(), 1);
    klick(w.sevFrame(6));
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(shownMessages()[0].request.title, "Quotara - Info");
    EXPECT_TRUE(shownMessages()[0].request.text.startsWith("Schein-PDF\r\n\r\nPapiergröße 210 x 297 mm \r\n"));

    // Outside the maintainer mode a label does nothing.
    w.txtRnd(4)->setText("300");
    w.txtRnd(12)->setText("100");
    klick(w.lblRnd(13));
    EXPECT_NE(w.txtRnd(13)->text(), "150");

    // The window is already open when the argument is set, so the mode has to be looked up at the
    // click and not only when the window is built.
    SetKommandozeile(QStringList{"CODE"});
    klick(w.lblRnd(13));
    // The box takes the 100 of box 12 plus the step of 50 that the status bar shows as x2x.
    EXPECT_EQ(w.txtRnd(13)->text(), "150");
    EXPECT_EQ(w.StatusBar1()->Panel(4)->text(), "x2x = 50");
    w.txtRnd(17)->setText("1000");
    klick(w.lblRnd(17));
    // Not every label fills in its own box: a click on this one leaves the typed value as it is.
    EXPECT_EQ(w.txtRnd(17)->text(), "1000");

    // The maintainer's save writes the state's record into SDKeno.dat.
    waehle(w.cmbScheindaten(), landIndex("Sachsen"));
    w.txtRnd(2)->setText("161");
    clearMessages();
    // The maintainer's save puts a question before it touches SDKeno.dat; this is the yes to it.
    queueMessageAnswer(vbYes);
    ASSERT_TRUE(w.Einstellungen_speichern());
    ScheinParameterSatz p;
    ASSERT_TRUE(SDKeno_lesen(path("SDKeno.dat"), 13, p));
    EXPECT_EQ(p.RandTop, 161);
    // The neighbouring record must still hold its start values: a write at a wrong position in the
    // file would show here.
    ASSERT_TRUE(SDKeno_lesen(path("SDKeno.dat"), 12, p));
    EXPECT_EQ(p, ScheinStartwerte(12));
    EXPECT_EQ(shownMessages().back().request.title, "Seichern");
    EXPECT_EQ(shownMessages().back().request.text, "Die Parameter für Sachsen wurden in die ...\\SDKeno.dat übertragen");
}

TEST_F(PrintersetupTest, TestPrintGoesToTheSlipPrinterOnly)
{
    frmPrintersetup w;
    waehle(w.cmbPrinter(), 1);
    waehle(w.cmbScheindaten(), landIndex("Hamburg"));
    w.sevFrame(11)->setChecked(true);
    // setChecked does not emit clicked, so the signal of a user's click is sent by hand; the
    // window fills box 29 in answer to it.
    emit w.sevFrame(11)->clicked(true);
    EXPECT_EQ(w.txtRnd(29)->text(), "60");
    w.cmdButton(2)->click();
    EXPECT_EQ(w.scheintext(), "SCHEINNR.");
    ASSERT_EQ(platform::druckauftraege().size(), 1u);
    EXPECT_EQ(platform::druckauftraege()[0].drucker, "Schein-PDF");
    EXPECT_TRUE(QFile::exists(platform::druckauftraege()[0].datei));

    // A slip printer that is not installed: a message naming it, nothing printed elsewhere.
    clearMessages();
    w.cmbPrinter()->setEditText("Weg");
    w.cmdButton(2)->click();
    // The typed name counts, not the entry chosen before: the count stays at the one job of the
    // first test print, so "Schein-PDF" did not step in.
    EXPECT_EQ(platform::druckauftraege().size(), 1u);
    ASSERT_FALSE(shownMessages().empty());
    EXPECT_TRUE(shownMessages().back().request.text.contains("\"Weg\""));
}

// ---------------------------------------------------------------------- a print system that stalls

// The printers of a scheduler the test starts, with the queue "Schacht".
class PrintersetupCups : public PrintersetupTest {
protected:
    void SetUp() override
    {
        PrintersetupTest::SetUp();
        // An empty list takes away the declared printers of the base fixture, so the window lists
        // the queue of the started scheduler instead.
        platform::setTestdrucker({});
        ASSERT_TRUE(cupsd.startSchacht()) << cupsd.fehler().toStdString();
        // A short first limit keeps the waits on the stopped scheduler brief. TearDown sets it to
        // 4000 again, as the limits hold for the whole process.
        platform::setDrucksystemFristen(800, 60000);
    }
    void TearDown() override
    {
        platform::setDrucksystemFristen(4000, 60000);
        PrintersetupTest::TearDown();
    }
    // Destroyed with the fixture, after TearDown, so the scheduler object outlives the body of the
    // test.
    TestCupsd cupsd;
};

// Stopped, the scheduler gets the bin list and the test print (with its save) each to its limit:
// the window keeps answering meanwhile, each ends with a message naming the print system, nothing
// is written and nothing printed, not even once the scheduler wakes up.
TEST_F(PrintersetupCups, AStoppedPrintSystemEndsBinListAndTestPrintWithItsName)
{
    frmPrintersetup w;
    ASSERT_EQ(w.cmbPrinter()->count(), 1);
    waehle(w.cmbPrinter(), 0);
    EXPECT_EQ(w.cmbPaperbin(1)->count(), 3);
    waehle(w.cmbScheindaten(), landIndex("Hamburg"));
    // A save with the scheduler running comes first: it shows that bins and margins do arrive, and
    // it leaves the file that the failed save is compared with.
    ASSERT_TRUE(w.Einstellungen_speichern());
    EXPECT_EQ(ScheinParameter.NotPrintLeft, 50);
    EXPECT_EQ(ScheinParameter.NotPrintTop, 100);
    const QByteArray ini = testenv::readFile(IniDatei);
    clearMessages();

    int takte = 0;
    QTimer uhr;
    QObject::connect(&uhr, &QTimer::timeout, [&] { ++takte; });
    // The timer can only fire if events are handled during the wait. Within a limit of 800 ms
    // about 16 ticks of 50 ms fit, so the 5 asked for leave room for a slow machine.
    uhr.start(50);
    cupsd.anhalten();
    // The same entry as before: waehle sends activated in any case, so the bins are asked for anew
    // and the three listed earlier must go.
    waehle(w.cmbPrinter(), 0);
    EXPECT_GE(takte, 5);   // the window's events went on during the wait
    EXPECT_EQ(w.cmbPaperbin(1)->count(), 0);
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(shownMessages()[0].request.title, "Papierzufuhr");
    EXPECT_TRUE(shownMessages()[0].request.text.startsWith("Das Drucksystem CUPS antwortet nicht"));

    clearMessages();
    // An edit that differs from the saved state, so that a write would change the file and be
    // noticed.
    w.txtRnd(2)->setText("155");
    w.cmdButton(2)->click();
    // One stalled request shows three messages in order: the question for the margins, the save
    // that needed them, and the test print that needed the save.
    ASSERT_EQ(shownMessages().size(), 3u);
    EXPECT_TRUE(shownMessages()[0].request.text.contains("Das Drucksystem CUPS antwortet nicht"));
    EXPECT_EQ(shownMessages()[1].request.title, "Speichern nicht möglich");
    EXPECT_EQ(shownMessages()[2].request.title, "Probedruck nicht möglich");
    EXPECT_TRUE(shownMessages()[2].request.text.startsWith("Das Drucksystem CUPS antwortet nicht"));
    EXPECT_EQ(testenv::readFile(IniDatei), ini);
    uhr.stop();
    EXPECT_FALSE(cupsd.wachhundGebellt());
    // The scheduler has to run again before the last check, since a stopped one could not show a
    // job that was still waiting to reach it.
    cupsd.fortsetzen();
    EXPECT_FALSE(cupsd.warteAufAuftraege(1, 1500));
}
