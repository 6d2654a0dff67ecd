// The slip print dialog under offscreen: the list as slips of the state, the arrangement of
// the fields per state, the slip lists, editing by clicks on the painted fields, the save
// question, "&Tipp laden", the options kept per state, the series switch, and printing from
// the window onto PDF test printers.
#include "slips/frmPrintX.h"

#include "core/basINI.h"
#include "core/globals.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "platform/profile.h"
#include "platform/sound.h"
#include "platform/drucker.h"
#include "slips/modScheinParameter.h"
#include "slips/modScheinStartwerte.h"
#include "slips/modScheinlayout.h"
#include "slips/tippfeld_ui.h"
#include "slips/windrose_ui.h"
#include "mainwindow/frmMain.h"
#include "platform/modal_ui.h"
#include "support/fenster.h"
#include "support/hauptfenster.h"
#include "support/pdfwoerter.h"
#include "support/scheindrucker.h"
#include "support/testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QAbstractButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <algorithm>
#include <set>

using namespace scheine;

namespace {

class PrintX : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        TippsJeSchein = 5;
    }
    // n rows: row r holds the numbers r and r + 20 (as far as they are numbers), slip number r,
    // stake 100.
    QString liste(int n, const QString& name = QStringLiteral("TIPPS/Liste.KENO"))
    {
        std::vector<TippSatz> rows;
        for (int r = 1; r <= n; ++r) {
            TippSatz t = testenv::makeTipp({(r - 1) % 50 + 1, (r - 1) % 50 + 21});
            t.setScheinNr(QString::number(r));
            rows.push_back(t);
        }
        return testenv::writeFile(path(name), serialize(rows));
    }
    std::unique_ptr<frmPrintX> oeffnen(const QString& land, const QString& liste)
    {
        Bundesland = land;
        TippDatei = liste;
        return testenv::gezeigtesFenster<frmPrintX>();
    }
    static void klickeZahl(frmPrintX& w, int f, int zahl)
    {
        QTest::mouseClick(w.Picture1(f), Qt::LeftButton, {}, w.Picture1(f)->zahlRect(zahl).center());
    }
    static void enter(frmPrintX& w, const QString& text)
    {
        w.cmbVon()->setEditText(text);
        QTest::keyClick(w.cmbVon()->lineEdit(), Qt::Key_Return);
    }
};

TEST_F(PrintX, ElevenRowsShowAsThreeSlipsOfFive)
{
    auto w = oeffnen("Hamburg", liste(11));
    EXPECT_EQ(w->windowTitle().contains("Spielschein(e) drucken"), true);
    EXPECT_EQ(w->modell().AnzahlScheine(), 3);
    EXPECT_EQ(w->cmbVon()->count(), 3);
    EXPECT_EQ(w->cmbVon()->currentText(), "1");
    EXPECT_EQ(w->Panel(1)->text(), "Liste.KENO");
    EXPECT_EQ(w->Panel(2)->text(), "11 Reihe(n)");
    EXPECT_EQ(w->Panel(3)->text(), "3 Schein(e)");
    EXPECT_EQ(w->Panel(5)->text(), "HAM");
    EXPECT_EQ(w->lblTippInfo(4)->text(), "Tipp-Nr. 5");
    EXPECT_TRUE(w->cmdButton(2)->isEnabled());

    enter(*w, "3");
    EXPECT_EQ(w->modell().schein(), 3);
    EXPECT_EQ(w->Picture1(0)->zahlen(), w->modell().zahlen(0));
    EXPECT_TRUE(w->Picture1(0)->zahlMarkiert(11));
    EXPECT_TRUE(w->Picture1(0)->zahlMarkiert(31));
    EXPECT_EQ(w->Picture1(0)->typ(), 2);
    EXPECT_EQ(w->lblTippInfo(0)->text(), "Tipp-Nr. 11");
    for (int f = 1; f < 5; ++f) {
        EXPECT_EQ(w->lblTippInfo(f)->text(), "") << f;
        EXPECT_EQ(w->Picture1(f)->zahlen().count(), 0u) << f;
    }
    EXPECT_EQ(w->Panel(4)->text(), " Schein-Nr. 3 von 3");
}

TEST_F(PrintX, EnterInVonTakesOnlyANumberOfTheList)
{
    auto w = oeffnen("Hamburg", liste(15));
    enter(*w, "2");
    ASSERT_EQ(w->modell().schein(), 2);
    for (const char* text : {"0", "4", "abc", "-1"}) {
        enter(*w, text);
        EXPECT_EQ(w->modell().schein(), 2) << text;
        EXPECT_EQ(w->cmbVon()->lineEdit()->selectedText(), QString::fromLatin1(text)) << text;
    }
    enter(*w, "3");
    EXPECT_EQ(w->modell().schein(), 3);
    // A click on an entry of the list shows that slip.
    w->cmbVon()->setCurrentIndex(0);
    emit w->cmbVon()->activated(0);
    EXPECT_EQ(w->modell().schein(), 1);
}

TEST_F(PrintX, LargeRecordNumbersAreGroupedInTheLabels)
{
    auto w = oeffnen("Hamburg", liste(1240));
    enter(*w, "247");   // rows 1231 to 1235
    EXPECT_EQ(w->lblTippInfo(3)->text(), "Tipp-Nr. 1.234");
    EXPECT_EQ(w->Panel(2)->text(), "1.240 Reihe(n)");
}

TEST_F(PrintX, TheFieldsStandAsOnTheStatesSlip)
{
    struct Fall {
        const char* land;
        int felder;
        int reihen;           // rows of fields
        int jeReihe;
        bool zehnerSpalten;   // numbers 1..10 down the first column
        bool einsatzJeFeld;
    };
    const Fall faelle[] = {
        {"Bayern", 6, 2, 3, false, true},   {"Berlin", 8, 2, 4, true, false},  {"Saarland", 5, 1, 5, true, true},
        {"Hamburg", 5, 1, 5, false, false}, {"Brandenburg", 5, 1, 5, true, false}, {"Bremen", 6, 1, 6, false, true},
        {"", 5, 1, 5, false, false},
    };
    const QString l = liste(3);
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.land);
        auto w = oeffnen(QString::fromUtf8(c.land), l);
        ASSERT_EQ(w->felder(), c.felder);
        EXPECT_EQ(TippsJeSchein, c.felder);
        std::set<int> obenWerte, linksWerte;
        for (int f = 0; f < c.felder; ++f) {
            obenWerte.insert(w->Picture1(f)->y());
            linksWerte.insert(w->Picture1(f)->x());
            EXPECT_TRUE(w->Picture1(f)->geometry().bottom() <= w->PicSchein()->height());
            EXPECT_TRUE(w->lblTippInfo(f)->geometry().bottom() < w->Picture1(f)->y());
        }
        EXPECT_EQ(static_cast<int>(obenWerte.size()), c.reihen);
        EXPECT_EQ(static_cast<int>(linksWerte.size()), c.jeReihe);
        const Tippfeld* f0 = w->Picture1(0);
        EXPECT_EQ(f0->zahlRect(2).x() == f0->zahlRect(1).x(), c.zehnerSpalten);
        EXPECT_EQ(f0->einsatzStreifen(), c.einsatzJeFeld);
        EXPECT_EQ(EinzelEinsatzLayout, c.einsatzJeFeld ? -1 : 0);
        if (!c.land[0]) {
            EXPECT_EQ(w->Panel(5)->text(), "Spielschein nicht eingestellt");
        }
    }
}

TEST_F(PrintX, StateOptionsTakeTheirCaptionsAndMask)
{
    auto w = oeffnen("Berlin", liste(3));
    EXPECT_EQ(w->optAnzZhg(6)->text(), "7");
    EXPECT_EQ(w->optAnzZhg(9)->text(), "28");
    EXPECT_EQ(w->optAnzZhg(10)->text(), "ABO");
    for (int i = 0; i < 11; ++i)
        EXPECT_TRUE(w->optAnzZhg(i)->isVisible()) << i;
    w = oeffnen("Hamburg", liste(3));
    EXPECT_EQ(w->optAnzZhg(6)->text(), "12");
    for (int i : {7, 9, 10})
        EXPECT_FALSE(w->optAnzZhg(i)->isVisible()) << i;
    EXPECT_TRUE(w->optAnzZhg(8)->isVisible());
}

TEST_F(PrintX, ClicksEditTheSlipByTheRulesOfATip)
{
    // Slip 1: a tip of two, a tip of ten, a row of one number.
    std::vector<TippSatz> rows = {testenv::makeTipp({3, 9}), testenv::makeTipp({1, 2, 3, 4, 5, 6, 7, 8, 9, 70}),
                                  testenv::makeTipp({40})};
    auto w = oeffnen("Hamburg", testenv::writeFile(path("TIPPS/E.KENO"), serialize(rows)));
    klickeZahl(*w, 0, 3);   // one of the last two
    EXPECT_EQ(w->Picture1(0)->zahlen().count(), 2u);
    EXPECT_TRUE(w->modell().Geaendert());
    klickeZahl(*w, 0, 50);
    EXPECT_TRUE(w->Picture1(0)->zahlMarkiert(50));
    EXPECT_EQ(w->Picture1(0)->typ(), 3);
    klickeZahl(*w, 1, 33);   // an eleventh
    EXPECT_FALSE(w->Picture1(1)->zahlMarkiert(33));
    EXPECT_EQ(w->Picture1(1)->typ(), 10);
    EXPECT_TRUE(platform::playedSounds().contains("Beep"));
    klickeZahl(*w, 3, 12);   // a field without a row
    EXPECT_EQ(w->Picture1(3)->zahlen().count(), 0u);
    EXPECT_EQ(w->Picture1(2)->typ(), 0);   // one number is no tip
}

TEST_F(PrintX, StakeBoxesAreChosenPerFieldAndKeptInTheSettings)
{
    auto w = oeffnen("Bayern", liste(8));
    Tippfeld* f1 = w->Picture1(1);
    QTest::mouseClick(f1, Qt::LeftButton, {}, f1->einsatzRect(2).center());   // "5" in field 2
    EXPECT_EQ(f1->einsatz(), 2);
    EXPECT_EQ(ReadINI("Schein", "Einsatz", "", IniDatei).split(',').indexOf("1"), 6);
    QTest::mouseClick(f1, Qt::LeftButton, {}, f1->einsatzRect(3).center());
    EXPECT_EQ(f1->einsatz(), 3);
    EXPECT_EQ(w->EinzelEinsatz_Kennung().split(',').indexOf("1"), 7);
    EXPECT_EQ(ReadINI("Schein", "Einsatz", "", IniDatei).split(',').size(), 24);   // the sixth field's stake too

    // "KENO-Einsatz" "2": the 2-euro box of every field with a tip, and EINSATZ stored.
    w->optEinsatz(1)->click();
    EXPECT_EQ(ReadINI("TEILNAHME", "EINSATZ", "", w->Landdatei()), "1");
    for (int f = 0; f < 6; ++f)
        EXPECT_EQ(w->Picture1(f)->einsatz(), 1) << f;

    // The label "Einsatz in Euro" clears the field's stakes without storing.
    const QString gespeichert = ReadINI("Schein", "Einsatz", "", IniDatei);
    QTest::mouseClick(f1, Qt::LeftButton, {}, f1->einsatzLabelRect().center());
    EXPECT_EQ(f1->einsatz(), -1);
    EXPECT_EQ(ReadINI("Schein", "Einsatz", "", IniDatei), gespeichert);

    // The next opening shows the stakes kept; slip 2 (rows 7, 8) has no stake in its empty fields.
    w = oeffnen("Bayern", liste(8));
    EXPECT_EQ(w->Picture1(1)->einsatz(), 1);
    enter(*w, "2");
    EXPECT_EQ(w->Picture1(1)->einsatz(), 1);
    EXPECT_EQ(w->Picture1(2)->einsatz(), -1);
}

TEST_F(PrintX, OptionsAreKeptPerStateAndAFrameClickClearsItsGroup)
{
    auto w = oeffnen("Hamburg", liste(3));
    w->optAnzZhg(3)->click();
    w->optPlus5(1)->click();
    w->optEinsatz(2)->click();
    EXPECT_EQ(w->Teilnahme_Kennung(), "0,1,0,0,1,0,0,0,0,1,0,0,0,0,0,0,0");
    // A click on the frame itself clears its options and stores nothing.
    QTest::mouseClick(w->frameParameter(2), Qt::LeftButton, {}, QPoint(w->frameParameter(2)->width() - 3, 5));
    EXPECT_EQ(w->Teilnahme_Kennung(), "0,1,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(ReadINI("TEILNAHME", "ANZAHL", "", path("INI/HAM.ini")), "3");

    w = oeffnen("Hamburg", liste(3));
    EXPECT_TRUE(w->optAnzZhg(3)->isChecked());
    EXPECT_TRUE(w->optPlus5(1)->isChecked());
    EXPECT_TRUE(w->optEinsatz(2)->isChecked());

    // Another state keeps its own; a stake per field is not restored into the one set of options.
    w = oeffnen("Bayern", liste(3));
    EXPECT_FALSE(w->optAnzZhg(3)->isChecked());
    platform::WritePrivateProfileString("TEILNAHME", "EINSATZ", "2", path("INI/BAY.ini"));
    platform::WritePrivateProfileString("TEILNAHME", "ANZAHL", "0", path("INI/BAY.ini"));   // no option 0 on this slip
    w = oeffnen("Bayern", liste(3));
    EXPECT_EQ(w->Teilnahme_Kennung(), "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
}

TEST_F(PrintX, TheSeriesSwitchOffersTheWholeList)
{
    auto w = oeffnen("Hamburg", liste(23));
    EXPECT_FALSE(w->cmbBis()->isEnabled());
    enter(*w, "3");
    w->chkSerie()->click();
    EXPECT_TRUE(w->cmbBis()->isEnabled());
    EXPECT_EQ(w->cmbVon()->currentText(), "1");
    EXPECT_EQ(w->cmbBis()->currentText(), "5");
    EXPECT_EQ(w->sevFrame1()->title(), "Seriendruck-Funktion ist aktiv");
    EXPECT_EQ(w->modell().schein(), 3);   // the preview stays
    w->chkSerie()->click();
    EXPECT_FALSE(w->cmbBis()->isEnabled());
    EXPECT_EQ(w->cmbBis()->currentText(), "");
    EXPECT_EQ(w->sevFrame1()->title(), "Einzeldruck-Funktion ist aktiv");
}

TEST_F(PrintX, LeavingAnEditedSlipAsksWhetherToSaveIt)
{
    const QString l = liste(12);
    const QByteArray vorher = testenv::readFile(l);
    struct Fall {
        int antwort;
        bool geschrieben;
    };
    for (const Fall& c : {Fall{vbNo, false}, Fall{vbYes, true}}) {
        SCOPED_TRACE(c.antwort);
        testenv::writeFile(l, vorher);
        auto w = oeffnen("Hamburg", l);
        enter(*w, "2");
        klickeZahl(*w, 1, 70);   // row 7: 7 27 70
        platform::clearMessages();
        platform::queueMessageAnswer(c.antwort);
        enter(*w, "3");
        ASSERT_EQ(platform::shownMessages().size(), 1u);
        const platform::MessageRequest& m = platform::shownMessages()[0].request;
        EXPECT_EQ(m.text, "Möchten Sie die Änderungen speichern?");
        EXPECT_EQ(m.flags, vbYesNo + vbQuestion);
        EXPECT_EQ(m.title, "Spielschein wurde geändert");
        EXPECT_EQ(MsgAntwort, QString::number(c.antwort));
        EXPECT_EQ(w->modell().schein(), 3);
        EXPECT_FALSE(w->modell().Geaendert());
        const std::vector<TippSatz> nachher = readAllTipps(l);
        ASSERT_EQ(nachher.size(), 12u);
        EXPECT_EQ(nachher[6].z[2] == 70, c.geschrieben);
        EXPECT_EQ(nachher[6].scheinNrText(), QString::fromLatin1(vorher.mid(6 * 17 + 10, 5)));
        // Only row 7 may have changed.
        QByteArray rest = testenv::readFile(l);
        rest.replace(6 * 17, 17, vorher.mid(6 * 17, 17));
        EXPECT_EQ(rest, vorher);
    }
}

TEST_F(PrintX, AFailedSaveKeepsTheEditedSlipAndTheWindow)
{
    const QString l = liste(12);
    auto w = oeffnen("Hamburg", l);
    klickeZahl(*w, 0, 70);
    QFile::remove(l);
    platform::queueMessageAnswer(vbYes);
    platform::queueMessageAnswer(vbOK);
    enter(*w, "2");
    ASSERT_EQ(platform::shownMessages().size(), 2u);
    EXPECT_EQ(platform::shownMessages()[1].request.title, "Spielschein nicht gespeichert");
    EXPECT_EQ(w->modell().schein(), 1);
    EXPECT_EQ(w->cmbVon()->currentText(), "1");
    EXPECT_TRUE(w->Picture1(0)->zahlMarkiert(70));
    EXPECT_TRUE(w->modell().Geaendert());

    // Closing asks again; a failed save keeps the window open.
    platform::queueMessageAnswer(vbYes);
    platform::queueMessageAnswer(vbOK);
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    // Esc asks as well; "Nein" lets the window go.
    platform::clearMessages();
    platform::queueMessageAnswer(vbNo);
    QTest::keyClick(w.get(), Qt::Key_Escape);
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.title, "Spielschein wurde geändert");
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(QFileInfo::exists(l));
}

TEST_F(PrintX, TheListIsReadOnceAndByTippLadenOnly)
{
    const QString l = liste(12);
    auto w = oeffnen("Hamburg", l);
    klickeZahl(*w, 0, 70);
    // Activation (after every message box) reads nothing: the edit stays.
    QEvent aktiv(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w.get(), &aktiv);
    w->activateWindow();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->Picture1(0)->zahlMarkiert(70));
    EXPECT_TRUE(w->modell().Geaendert());

    // "&Tipp laden" asks first; "Nein" drops the edit, and the chosen list is shown.
    const QString andere = liste(30, "TIPPS/Andere.KENO");
    platform::queueMessageAnswer(vbNo);
    platform::queueFileName(andere);
    w->cmdButton(3)->click();
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.title, "Spielschein wurde geändert");
    EXPECT_EQ(w->modell().Tippdateiname(), andere);
    EXPECT_EQ(w->modell().AnzahlScheine(), 6);
    EXPECT_EQ(w->Panel(1)->text(), "Andere.KENO");
    EXPECT_EQ(readAllTipps(l)[0].z[2], 0);

    // A cancelled dialog keeps the list and reads it again: slip 1 shows, with what the file
    // holds now; a name that does not exist creates nothing.
    enter(*w, "3");
    testenv::writeFile(andere, testenv::readFile(l));   // twelve rows: three slips
    platform::queueFileCancel();
    w->cmdButton(3)->click();
    EXPECT_EQ(w->modell().Tippdateiname(), andere);
    EXPECT_EQ(w->modell().schein(), 1);
    EXPECT_EQ(w->cmbVon()->currentText(), "1");
    EXPECT_EQ(w->modell().AnzahlScheine(), 3);
    EXPECT_EQ(w->Panel(3)->text(), "3 Schein(e)");
    platform::queueFileName(path("TIPPS/Neu.KENO"));
    w->cmdButton(3)->click();
    EXPECT_FALSE(QFileInfo::exists(path("TIPPS/Neu.KENO")));
    EXPECT_EQ(w->modell().AnzahlScheine(), 0);
    EXPECT_FALSE(w->cmbVon()->isVisible());
    EXPECT_FALSE(w->cmdButton(2)->isEnabled());
}

TEST_F(PrintX, WithoutAnOpenListTheWindowAsksForOne)
{
    const QString l = liste(7);
    platform::queueFileName(l);
    auto w = oeffnen("Hamburg", QString());
    QTest::qWait(20);
    EXPECT_EQ(w->modell().Tippdateiname(), l);
    EXPECT_EQ(w->modell().AnzahlScheine(), 2);
}

} // namespace

// ---------------------------------------------------------------------- printing from the window

namespace {

class PrintXDruck : public MitScheindrucker<PrintX> {};

using scheintest::nummerIn;

TEST_F(PrintXDruck, OneSlipPrintsWhatThePreviewShowsWithTheChosenOptions)
{
    const QString l = liste(12);
    const QByteArray vorher = testenv::readFile(l);
    auto w = oeffnen("Hamburg", l);
    enter(*w, "2");
    klickeZahl(*w, 1, 70);   // row 7 edited, and not saved: "Nein" prints it as shown
    w->optPlus5(0)->click();
    w->optEinsatz(3)->click();
    w->optAnzZhg(4)->click();
    w->cmbVon()->setEditText("4");   // typed, not taken: the slip shown is printed
    platform::queueMessageAnswer(vbNo);
    w->cmdButton(2)->click();
    EXPECT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(testenv::readFile(l), vorher);
    ASSERT_EQ(platform::druckauftraege().size(), 1u);
    const platform::Druckauftrag& job = platform::druckauftraege()[0];
    EXPECT_EQ(job.drucker, "Schein-PDF");

    // Exactly the marks the layout gives for the slip shown and these options.
    Scheinlayout layout;
    ASSERT_TRUE(Scheinlayout_berechnen(layout));
    MarkenRecorder r;
    for (int f = 0; f < 5; ++f)
        Tippfeld_drucken(layout, r, f, w->modell().feldText(f));
    EXPECT_EQ(w->modell().feldText(1), "7 27 70");
    EXPECT_EQ(w->Teilnahme_Kennung(), "1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,0,0");
    Teilnahme_drucken(layout, r, w->Teilnahme_Kennung(), w->EinzelEinsatz_Kennung(), "2");
    EXPECT_EQ(scheintest::kreuzePruefen(pdftest::woerter(job.datei), r),
              2 * 5 + 1 + 5 + 3);   // five tips (one of three), their type boxes, Plus 5, stake, draws
    EXPECT_EQ(nummerIn(job.datei), "2");   // the slip's number in the list
    EXPECT_EQ(w->Panel(4)->text(), "");
    EXPECT_EQ(platform::aktuellerDrucker().name, "Buero");
    EXPECT_EQ(platform::aktuellerDrucker().orientation, 1);
    EXPECT_TRUE(w->modell().Geaendert());   // the edit is still there, unsaved
    EXPECT_TRUE(w->Picture1(1)->zahlMarkiert(70));
}

TEST_F(PrintXDruck, ASeriesPrintsEachSlipAsItsOwnJobAndShowsTheFirstAgain)
{
    auto w = oeffnen("Hamburg", liste(27));   // six slips
    w->chkSerie()->click();
    w->cmbVon()->setEditText("3");
    w->cmbBis()->setEditText("5");
    w->cmdButton(2)->click();
    ASSERT_EQ(platform::druckauftraege().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(nummerIn(platform::druckauftraege()[static_cast<size_t>(i)].datei), QString::number(3 + i));
    EXPECT_EQ(w->modell().schein(), 3);
    EXPECT_EQ(w->cmbVon()->currentText(), "3");
    EXPECT_EQ(w->Panel(4)->text(), " Schein-Nr. 3 von 6");
    EXPECT_TRUE(w->Picture1(0)->zahlMarkiert(11));
    EXPECT_TRUE(w->cmdButton(2)->isEnabled());

    // "bis" past the last slip prints up to the last slip only.
    platform::druckauftraege().clear();
    w->chkSerie()->click();   // series mode again: it ends with each series
    w->cmbVon()->setEditText("5");
    w->cmbBis()->setEditText("99");
    w->cmdButton(2)->click();
    ASSERT_EQ(platform::druckauftraege().size(), 2u);
    EXPECT_EQ(nummerIn(platform::druckauftraege()[1].datei), "6");
}

// Each slip of a series is shown as a change of slip, which ends series mode: the next
// "&Drucken" prints the slip shown, once.
TEST_F(PrintXDruck, ASeriesEndsSeriesModeAndTheNextPrintIsOneSlip)
{
    auto w = oeffnen("Hamburg", liste(27));   // six slips
    w->chkSerie()->click();
    w->cmbVon()->setEditText("2");
    w->cmbBis()->setEditText("3");
    w->cmdButton(2)->click();
    ASSERT_EQ(platform::druckauftraege().size(), 2u);
    EXPECT_FALSE(w->chkSerie()->isChecked());
    EXPECT_EQ(w->sevFrame1()->title(), "Einzeldruck-Funktion ist aktiv");
    EXPECT_FALSE(w->cmbBis()->isEnabled());
    EXPECT_EQ(w->cmbBis()->currentText(), "");
    EXPECT_EQ(w->cmbVon()->currentText(), "2");
    EXPECT_EQ(w->Panel(4)->text(), " Schein-Nr. 2 von 6");

    w->cmdButton(2)->click();
    ASSERT_EQ(platform::druckauftraege().size(), 3u);
    EXPECT_EQ(nummerIn(platform::druckauftraege()[2].datei), "2");
}

// A slip without a draw option, or without the stake its fields need, prints nothing and
// says what is missing. Bayern's slip has no option "1" and stakes per field: the first
// opening chooses neither. A series refused so stays set up.
TEST_F(PrintXDruck, ASlipWithoutDrawsOrStakesIsRefused)
{
    ScheinAnzeige a;
    a.paperBinName = QStringLiteral("Manuell");
    ASSERT_TRUE(WriteToINI(IniDatei, ScheinStartwerte(2), a, QStringLiteral("Schein-PDF"), QStringLiteral("Bayern"), 0));
    auto w = oeffnen("Bayern", liste(14));   // slips of six
    EXPECT_EQ(w->Teilnahme_Kennung(), "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    w->cmdButton(2)->click();
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.text,
              "Auf Schein 1 fehlen die Anzahl der Ziehungen und der Einsatz für die Tippfelder 1, 2, 3, 4, 5 und 6.\r\n"
              "Der Spielscheindruck wurde abgebrochen!");
    EXPECT_TRUE(platform::druckauftraege().empty());

    w->chkSerie()->click();
    w->cmbVon()->setEditText("2");
    w->optAnzZhg(2)->click();
    platform::clearMessages();
    w->cmdButton(2)->click();
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_TRUE(platform::shownMessages()[0].request.text.startsWith("Auf Schein 2 fehlt der Einsatz für die Tippfelder"));
    EXPECT_TRUE(platform::druckauftraege().empty());
    EXPECT_TRUE(w->chkSerie()->isChecked());
    EXPECT_TRUE(w->cmbBis()->isEnabled());
    EXPECT_EQ(w->cmbVon()->currentText(), "2");
    EXPECT_EQ(w->cmbBis()->currentText(), "3");

    // "KENO-Einsatz" "2" gives every field its stake: the series prints.
    w->optEinsatz(1)->click();
    w->cmdButton(2)->click();
    EXPECT_EQ(platform::druckauftraege().size(), 2u);
}

TEST_F(PrintXDruck, WhileASeriesRunsOnlyAbbrechenCanBeUsed)
{
    auto w = oeffnen("Hamburg", liste(27));
    w->chkSerie()->click();
    std::vector<std::pair<QString, bool>> gesperrt;
    // At the run's first look at the events: every control but "Ab&brechen" locked; then cancel.
    QTimer::singleShot(0, w.get(), [&] {
        for (QWidget* x : std::initializer_list<QWidget*>{w->Picture1(0), w->optPlus5(0), w->chkSerie(), w->cmbVon(),
                                                          w->cmdButton(0), w->cmdButton(2), w->cmdButton(3)})
            gesperrt.emplace_back(x->objectName(), !x->isEnabled());
        gesperrt.emplace_back("Abbrechen frei", w->cmdButton(1)->isEnabled());
        w->cmdButton(1)->click();
    });
    w->cmdButton(2)->click();
    ASSERT_EQ(gesperrt.size(), 8u);
    for (const auto& [name, ok] : gesperrt)
        EXPECT_TRUE(ok) << name.toStdString();
    EXPECT_TRUE(platform::druckauftraege().empty());   // cancelled before the first slip went out
    EXPECT_EQ(w->Panel(4)->text(), "Seriendruck abgebrochen: 0 von 6 Scheinen gedruckt.");
    EXPECT_TRUE(w->cmdButton(2)->isEnabled());
    EXPECT_TRUE(w->chkSerie()->isEnabled());
    EXPECT_EQ(w->modell().schein(), 1);
    EXPECT_EQ(platform::aktuellerDrucker().name, "Buero");
}

TEST_F(PrintXDruck, WithoutASlipPrinterNothingIsPrinted)
{
    testenv::writeFile(IniDatei, "[Printer]\r\nLand=Hamburg\r\n");
    auto w = oeffnen("Hamburg", liste(5));
    w->cmdButton(2)->click();
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.flags, 23);
    EXPECT_EQ(platform::shownMessages()[0].request.title, "Kein Spielscheindrucker gefunden");
    EXPECT_TRUE(platform::druckauftraege().empty());
}

TEST_F(PrintXDruck, AusdruckJustierenOpensTheCalibrationWithTheStatesCounts)
{
    testenv::writeFile(path("INI/HAM.ini"), "[DRUCKER]\r\nBORDER_LEFT=-4\r\nBORDER_TOP=7\r\n");
    auto w = oeffnen("Hamburg", liste(5));
    ASSERT_FALSE(w->Windrose()->isVisible());
    w->mnuJustieren()->trigger();
    EXPECT_TRUE(w->Windrose()->isVisible());
    EXPECT_EQ(w->Windrose()->lblCountLeft()->text(), "-4");
    EXPECT_EQ(w->Windrose()->lblCountTop()->text(), "7");
    EXPECT_GT(w->Windrose()->x(), w->width() / 2);   // at the top right
}

} // namespace

// ---------------------------------------------------------------------- from the main window

namespace {

class PrintXHauptfenster : public HauptfensterTest {};

TEST_F(PrintXHauptfenster, DruckenSpielscheineShowsTheOpenListAsSlipsOfTheState)
{
    std::vector<TippSatz> rows;
    for (int r = 1; r <= 20; ++r)
        rows.push_back(testenv::makeTipp({r, r + 30}));
    const QString pfad = tippliste(QStringLiteral("Berlin.KENO"), rows);
    auto w = fenster(pfad);
    Bundesland = QStringLiteral("Berlin");
    qint64 scheine = 0;
    QString zweiterSchein;
    platform::queueModalHandler([&](QDialog* d) {
        auto* p = qobject_cast<frmPrintX*>(d);
        if (!p)
            return 0;
        scheine = p->modell().AnzahlScheine();
        p->cmbVon()->setEditText(QStringLiteral("2"));
        QTest::keyClick(p->cmbVon()->lineEdit(), Qt::Key_Return);
        zweiterSchein = p->lblTippInfo(0)->text();
        return 0;
    });
    w->mnuPrint(0)->trigger();
    EXPECT_EQ(scheine, 3);   // eight rows a slip in Berlin
    EXPECT_EQ(zweiterSchein, "Tipp-Nr. 9");
    EXPECT_EQ(TippsJeSchein, 8);   // and so the main window groups its rows from now on
}

} // namespace
