// The analysis windows under the offscreen platform in a temporary program folder: the draw
// analysis with its views and saves, the ranking with its weights, rank boxes, chart and
// save, the absent list, and the hand-overs to the number selection.
#include "statistics/frmAuswertung.h"
#include "statistics/frmRangfolge.h"
#include "statistics/frmVorhersage.h"

#include "core/globals.h"
#include "platform/chart_ui.h"
#include "platform/farben_ui.h"
#include "platform/msgbox.h"
#include "platform/profile.h"
#include "platform/statusleiste_ui.h"
#include "statistics/dreiziehungen.h"

#include <QAbstractAxis>
#include <QChart>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

using platform::Diagramm;

// Drives the analysis, ranking and absent-list windows through their real widgets and reads back
// what they show, the messages they raise, the shared statistics and the files they write. SetUp
// has put three draws into the temporary folder before a test makes its window, so a test that
// needs another history or stored setting changes it before the constructor runs. Messages gather
// in one list, which the tests clear where they count them. The charts draw after the first frame,
// so checks on drawn axes must wait in the event loop.
class Fenster : public DreiZiehungen {
protected:
    // Gives the newest message, or an empty one when none was shown, so that a missing message
    // fails a comparison and back() is not called on an empty list. The empty one is static
    // because a reference to it is returned.
    static const platform::ShownMessage& letzteMeldung()
    {
        static platform::ShownMessage leer;
        return platform::shownMessages().empty() ? leer : platform::shownMessages().back();
    }
};

TEST_F(Fenster, AnalysisOpensOnTheWholeHistoryAndFollowsTheButtonTable)
{
    frmAuswertung w;
    w.resize(1100, 800);
    w.show();
    // The visibility and size checks further down need a window that is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    EXPECT_EQ(w.Graph(1)->pointCount(), 70);
    EXPECT_EQ(w.Graph(1)->titel(), "Häufigkeit je Zahl nach 3 Ziehungen");
    EXPECT_EQ(w.Graph(1)->fusszeile(), "Stand: 03.01.2004 (ZhgNr. 1 bis 3 = 3 Ziehungen)");
    // The draws cover 1 to 20, 21 to 40 and 51 to 70, so the numbers 1 to 7 came once each and the
    // row adds up to 7.
    EXPECT_EQ(w.Graph(2)->point(1).beschreibung, "Reihe   1 -   7: 7 x");
    EXPECT_EQ(w.Graph(5)->tag(), "Dekaden(3).bmp");
    EXPECT_EQ(AnzahlZiehungen, 3);
    EXPECT_EQ(w.StatusBar1()->Panel(4)->text(), "Übersicht");

    QPushButton* zurueck = w.cmdButton(1);
    QPushButton* torte = w.cmdButton(2);
    QPushButton* lage = w.cmdButton(3);
    struct Schritt {
        const char* was;
        std::function<void()> tun;
        bool zurueck, torte;
        const char* torteText;
        bool lage;
        const char* lageText;
        const char* sichtbar;   // "12345": the charts shown
        const char* status;
    };
    // The steps run on one window and each starts from the state the one before it left, so their
    // order matters. A resize falls back to the overview but keeps the lying bars, and the button
    // goes on saying "senkrecht"; "Zurück" is the step that stands them up again.
    const Schritt schritte[] = {
        {"opening", [] {}, false, false, "Tortendiagramm", false, "&waagerecht", "12345", "Übersicht"},
        {"click on the columns", [&] { emit w.Graph(3)->geklickt(); }, true, true, "Tortendiagramm", true, "&waagerecht", "3",
         "Häufigkeit der Spalten"},
        {"pie", [&] { torte->click(); }, true, true, "Balkendiagramm", false, "&waagerecht", "3", "Häufigkeit der Spalten"},
        {"bars again", [&] { torte->click(); }, true, true, "Tortendiagramm", true, "&waagerecht", "3", "Häufigkeit der Spalten"},
        {"lying bars", [&] { lage->click(); }, true, true, "Tortendiagramm", true, "senkrecht", "3", "Häufigkeit der Spalten"},
        {"resize", [&] { w.resize(1150, 820); }, false, true, "Tortendiagramm", true, "senkrecht", "12345", "Übersicht"},
        {"click on the numbers", [&] { emit w.Graph(1)->geklickt(); }, true, true, "Tortendiagramm", true, "senkrecht", "1",
         "Häufigkeit der einzelnen Zahlen"},
        {"back", [&] { zurueck->click(); }, false, false, "Tortendiagramm", false, "waagrecht", "12345", "Übersicht"},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.was);
        s.tun();
        // Lets pending events, such as those of the resize, reach the window before its state is
        // read.
        QCoreApplication::processEvents();
        EXPECT_EQ(zurueck->isEnabled(), s.zurueck);
        EXPECT_EQ(torte->isEnabled(), s.torte);
        EXPECT_EQ(torte->text(), QString::fromUtf8(s.torteText));
        EXPECT_EQ(lage->isEnabled(), s.lage);
        EXPECT_EQ(lage->text(), QString::fromUtf8(s.lageText));
        QString sichtbar;
        for (int k = 1; k <= 5; ++k)
            if (w.Graph(k)->isVisible())
                sichtbar += QString::number(k);
        EXPECT_EQ(sichtbar, QString::fromLatin1(s.sichtbar));
        EXPECT_EQ(w.StatusBar1()->Panel(4)->text(), QString::fromUtf8(s.status));
    }
    // the enlarged chart covers the chart area; the lying bars of the columns went back upright
    EXPECT_EQ(w.Graph(3)->ausrichtung(), Diagramm::Ausrichtung::Senkrecht);
    // The signal is emitted directly, so the step does not depend on where the chart lies in the
    // window.
    emit w.Graph(4)->geklickt();
    torte->click();
    EXPECT_EQ(w.Graph(4)->art(), Diagramm::Art::Torte);
    EXPECT_TRUE(w.Graph(4)->legende());
    EXPECT_EQ(w.Graph(4)->fusszeile(), "Stand: 03.01.2004 (ZhgNr. 1 bis 3 = 3 Ziehungen)");
    // The enlarged chart takes more than nine tenths of the window's width.
    EXPECT_GT(w.Graph(4)->width(), w.width() * 9 / 10);
    // back to the overview: bars again, the footer on the number chart only
    zurueck->click();
    EXPECT_EQ(w.Graph(4)->art(), Diagramm::Art::Balken);
    EXPECT_EQ(w.Graph(4)->fusszeile(), "");
    EXPECT_EQ(w.Graph(1)->fusszeile(), "Stand: 03.01.2004 (ZhgNr. 1 bis 3 = 3 Ziehungen)");
}

// The decades' chart labels its axis in "MS Sans Serif" (or the system's substitute), the
// other charts in the chart font; a new analysis, which sets the axis size again, keeps it.
TEST_F(Fenster, TheDecadesChartLabelsItsAxisInItsOwnFont)
{
    frmAuswertung w;
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.Graph(5)->chart()->axes().isEmpty(); }));   // drawn after the first frame
    // The first pass looks at the window as it opened, the second after a new analysis.
    for (const bool neu : {false, true}) {
        SCOPED_TRACE(neu);
        if (neu)
            w.cmdButton(5)->click();   // "&Analyse"
        for (int k = 1; k <= 5; ++k) {
            const QFont f = w.Graph(k)->achsenSchrift();
            // The decades' chart has its own family; the others are held against the title font of
            // the number chart.
            EXPECT_EQ(f.family(), k == 5 ? QStringLiteral("MS Sans Serif") : w.Graph(1)->titelSchrift().family()) << k;
            EXPECT_EQ(f.pointSizeF(), 8) << k;
        }
        const QList<QAbstractAxis*> achsen = w.Graph(5)->chart()->axes();
        // An empty list would let the loop below pass without checking an axis.
        ASSERT_FALSE(achsen.isEmpty());
        for (const QAbstractAxis* a : achsen)
            EXPECT_EQ(a->labelsFont().family(), QStringLiteral("MS Sans Serif"));
    }
}

// The charts hold their contents once the window is made and draw them after its first frame,
// so that the window shows at once.
TEST_F(Fenster, AnalysisChartsDrawAfterTheFirstFrame)
{
    frmAuswertung w;
    // Before show() the points are already there, but no axis exists: the contents are set and the
    // drawing is still to come.
    for (int k = 1; k <= 5; ++k) {
        EXPECT_GT(w.Graph(k)->pointCount(), 0) << k;
        EXPECT_TRUE(w.Graph(k)->chart()->axes().isEmpty()) << k;
    }
    w.show();
    // Runs the event loop until the five charts have axes, and fails when the time runs out first.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        for (int k = 1; k <= 5; ++k)
            if (w.Graph(k)->chart()->axes().isEmpty())
                return false;
        return true;
    }));
}

TEST_F(Fenster, AnalysisOpensWithEveryDrawInBothRangeListsAndTheMatrixOfTheWholeHistory)
{
    // Emptied first, so that what is found below was filled by this window.
    ZiehungsMatrix.clear();
    QWidget haupt;   // the owner, waiting while the history is read
    frmAuswertung w(&haupt);
    for (QComboBox* c : {w.cmbVon(), w.cmbBis()}) {
        EXPECT_FALSE(c->isEditable());
        // The item texts below are read by index, so a wrong count ends the test here.
        ASSERT_EQ(c->count(), 3);
        EXPECT_EQ(c->itemText(0), "1");
        EXPECT_EQ(c->itemText(2), "3");
    }
    EXPECT_EQ(w.cmbVon()->currentText(), "1");
    EXPECT_EQ(w.cmbBis()->currentText(), "3");
    // Three draws need four rows because the draw number is the index; row 0 stays zero, as does
    // column 0 of each row.
    ASSERT_EQ(ZiehungsMatrix.size(), 4u);
    // The first number of each draw, by row; a draw covers this number and the 19 after it. Row 2
    // has ones from 51 to 70 and zeros elsewhere.
    const std::array<int, 4> erste = {0, 1, 51, 21};
    for (size_t r = 0; r < 4; ++r)
        for (int z = 0; z <= 70; ++z)
            EXPECT_EQ(ZiehungsMatrix[r][static_cast<size_t>(z)], r > 0 && z >= erste[r] && z < erste[r] + 20 ? 1 : 0) << r << " " << z;
    EXPECT_EQ(AnzahlZiehungen, 3);
    EXPECT_EQ(LetzteZiehungDatum, "03.01.2004");
    EXPECT_EQ(w.Graph(1)->point(21).wert, 1);
    // No draw holds a number from 41 to 50, so 41 counts 0 over the whole history.
    EXPECT_EQ(w.Graph(1)->point(41).wert, 0);
}

TEST_F(Fenster, AnalysisOfARangeAndTheRefusalOfVonAboveBis)
{
    frmAuswertung w;
    w.show();
    w.cmbVon()->setCurrentText("2");
    w.cmbBis()->setCurrentText("2");
    w.cmdButton(5)->click();
    EXPECT_EQ(w.Graph(1)->titel(), "Häufigkeit je Zahl nach 1 Ziehungen");
    // The date is that of the chosen draw, not of the newest one in the file.
    EXPECT_EQ(w.Graph(1)->fusszeile(), "Stand: 02.01.2004 (ZhgNr. 2 bis 2 = 1 Ziehungen)");
    EXPECT_EQ(w.Graph(1)->point(21).punktText, "21");   // the newest draw stays marked
    // 2 here, where the title counts one draw: the shared value follows the upper end of the range
    // and not the number of draws analysed.
    EXPECT_EQ(AnzahlZiehungen, 2);
    // A copy taken before the refused analysis, to prove that the refusal leaves the shared counts
    // alone.
    const auto haeufigkeit = Haeufigkeit;

    // Cleared so that the count below covers the refusal alone.
    platform::clearMessages();
    w.cmbVon()->setCurrentText("3");
    w.cmbBis()->setCurrentText("1");
    w.cmdButton(5)->click();
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(letzteMeldung().request.text, "Der Von-Wert darf nicht größer sein als der Bis-Wert.");
    EXPECT_EQ(letzteMeldung().request.flags, 64);
    EXPECT_EQ(letzteMeldung().request.title, "Eingabefehler");
    // The charts still show the analysis of 2 to 2, although the lists now say 3 and 1.
    EXPECT_EQ(w.Graph(1)->titel(), "Häufigkeit je Zahl nach 1 Ziehungen");
    EXPECT_EQ(Haeufigkeit, haeufigkeit);
    EXPECT_EQ(AnzahlZiehungen, 2);
    EXPECT_EQ(LetzteZiehungDatum, "02.01.2004");
}

TEST_F(Fenster, AnalysisSavesTheChartsOnShowIntoGrafiken)
{
    frmAuswertung w;
    w.resize(1100, 800);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // With the folder gone, the files found below must come from this save, which also has to make
    // the folder.
    QDir(path("Grafiken")).removeRecursively();

    w.cmdButton(4)->click();
    // The 3 in the names is the number of draws analysed.
    for (const char* name : {"Zahlen(3).bmp", "Reihen(3).bmp", "Spalten(3).bmp", "Endziffern(3).bmp", "Dekaden(3).bmp"})
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("Grafiken/") + QString::fromLatin1(name)))) << name;
    const QString ordner = QDir::toNativeSeparators(path("Grafiken/"));
    EXPECT_EQ(letzteMeldung().request.text, "Es wurden 5 Bitmapdateien erstellt.\r\nDiese wurden in folgendem Format gespeichert:\r\n" +
                                                ordner + "[Diagrammtitel](Ziehungsanzahl).bmp");
    EXPECT_EQ(letzteMeldung().request.flags, 64);
    EXPECT_EQ(letzteMeldung().request.title, "Speichern von Diagrammen");

    // enlarged: one file, of the enlarged chart's size
    emit w.Graph(2)->geklickt();
    // Removed because the first save already wrote it; otherwise the old picture could pass for
    // the new one.
    QFile::remove(path("Grafiken/Reihen(3).bmp"));
    w.cmdButton(4)->click();
    // The picture has the widget's size at the moment of saving, so an enlarged chart gives a
    // larger file than in the overview.
    EXPECT_EQ(QImage(path("Grafiken/Reihen(3).bmp")).size(), w.Graph(2)->size());
    EXPECT_EQ(letzteMeldung().request.text,
              "Es wurde eine Bitmapdatei erstellt und in folgenden Format gespeichert:\r\n" + ordner + "[Diagrammtitel](Ziehungsanzahl).bmp");
    EXPECT_EQ(letzteMeldung().request.title, "Speichern eines Diagrammes");

    // nowhere to write: the error, no file counted
    QDir(path("Grafiken")).removeRecursively();
    // A plain file under the folder's name makes the writing fail.
    testenv::writeFile(path("Grafiken"), "kein Ordner");
    w.cmdButton(4)->click();
    EXPECT_EQ(letzteMeldung().request.text, "Das Diagramm konnte nicht gespeichert werden!");
    EXPECT_EQ(letzteMeldung().request.flags, 16);
    EXPECT_EQ(letzteMeldung().request.title, "Diagramm speichern");
}

TEST_F(Fenster, AnalysisWithoutDrawsShowsZerosAndKeepsTheSharedStatistics)
{
    QFile::remove(path("KENO.dat"));
    // Values no analysis of this folder could give, so an overwrite would show.
    AnzahlZiehungen = 77;
    LetzteZiehungDatum = QStringLiteral("07.07.2007");
    frmAuswertung w;
    w.show();
    // Opening the window must not create an empty history file.
    EXPECT_FALSE(QFile::exists(path("KENO.dat")));
    EXPECT_FALSE(w.cmdButton(5)->isEnabled());
    EXPECT_FALSE(w.cmdButton(4)->isEnabled());
    EXPECT_EQ(w.StatusBar1()->Panel(4)->text(), "keine Ziehungen vorhanden");
    EXPECT_EQ(w.Graph(1)->titel(), "Häufigkeit je Zahl nach 0 Ziehungen");
    EXPECT_EQ(w.Graph(2)->point(1).wert, 0);
    EXPECT_EQ(AnzahlZiehungen, 77);
    EXPECT_EQ(LetzteZiehungDatum, "07.07.2007");
}

TEST_F(Fenster, RankingWeightsAreStoredOnlyAtOneHundredPercent)
{
    // The five stored numbers are list positions in steps of 5 %: 10 stands for 50 %, and 1 + 2 +
    // 3 + 4 + 10 = 20 steps make 100 %.
    platform::WritePrivateProfileString("Programm", "Rangfolge", "1 2 3 4 10", IniDatei);
    {
        // The inner block closes this window before the setting is changed, as the weights are
        // taken up when a window is made.
        frmRangfolge w;
        EXPECT_EQ(w.cmbProzent(4)->currentText(), "50%");
        EXPECT_EQ(w.lblSumme1()->text(), "100%");
    }
    platform::WritePrivateProfileString("Programm", "Rangfolge", "4 4 x", IniDatei);
    frmRangfolge w;
    w.show();
    // A stored text that does not give five numbers is passed over as a whole: the boxes show 20 %
    // each, not just the one with the bad entry.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w.cmbProzent(i)->currentText(), "20%");

    w.cmdButton(3)->click();
    EXPECT_TRUE(w.picParameter()->isVisible());
    EXPECT_FALSE(w.Picture1()->isEnabled());
    // setCurrentIndex alone does not raise activated, which Qt reserves for a choice by the user,
    // so the signal is sent by hand.
    const auto waehle = [&](int box, int index) {
        w.cmbProzent(box)->setCurrentIndex(index);
        emit w.cmbProzent(box)->activated(index);
    };
    // 25 + 4 * 20 = 105. Off 100 % the hint shows, OK is locked and the stored text stays as it
    // was, even though it is the unusable one.
    waehle(0, 5);   // 25 %
    EXPECT_EQ(w.lblSumme1()->text(), "105%");
    EXPECT_TRUE(w.lblInfo()->isVisible());
    EXPECT_FALSE(w.cmdOK()->isEnabled());
    EXPECT_EQ(platform::GetPrivateProfileString("Programm", "Rangfolge", "", IniDatei), "4 4 x");
    // 25 + 15 + 3 * 20 = 100. The weights are stored with this choice, before OK is clicked; OK
    // just closes the panel.
    waehle(1, 3);   // 15 %
    EXPECT_EQ(w.lblSumme1()->text(), "100%");
    EXPECT_FALSE(w.lblInfo()->isVisible());
    EXPECT_EQ(platform::GetPrivateProfileString("Programm", "Rangfolge", "", IniDatei), "5 3 4 4 4");
    w.cmdOK()->click();
    EXPECT_FALSE(w.picParameter()->isVisible());
    EXPECT_TRUE(w.Picture1()->isEnabled());
}

TEST_F(Fenster, RankBoxesAreCheckedOnLeavingAndVonAboveBisIsReset)
{
    frmRangfolge w;
    w.show();
    // One text put into a rank box, the message expected when the box is left, or null for none,
    // and the text the box holds afterwards.
    struct Fall {
        bool von;
        const char* text;
        const char* meldung;
        const char* danach;
    };
    // The allowed ranges are shifted by one, 1 to 69 and 2 to 70, so that a higher Bis remains
    // possible for any Von. A refused box returns to its own end of the scale, 1 or 70.
    const Fall faelle[] = {
        {true, "", "Der Von-Wert muss zwischen 1 und 69 liegen", "1"},
        {true, "70", "Der Von-Wert muss zwischen 1 und 69 liegen", "1"},
        {false, "1", "Der Bis-Wert muss zwischen 2 und 70 liegen", "70"},
        {true, "69", nullptr, "69"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        platform::clearMessages();
        QComboBox* box = f.von ? w.cmbVon() : w.cmbBis();
        box->setCurrentText(QString::fromLatin1(f.text));
        QFocusEvent weg(QEvent::FocusOut);
        // The event goes straight to the edit line, so the check runs without the window having to
        // be the active one.
        QApplication::sendEvent(box->lineEdit(), &weg);
        if (f.meldung) {
            ASSERT_EQ(platform::shownMessages().size(), 1u);
            EXPECT_EQ(letzteMeldung().request.text, QString::fromUtf8(f.meldung));
            EXPECT_EQ(letzteMeldung().request.title, "Eingabefehler");
            EXPECT_EQ(letzteMeldung().request.flags, 64);
            EXPECT_TRUE(letzteMeldung().request.plainSystemBox);
        } else {
            EXPECT_TRUE(platform::shownMessages().empty());
        }
        EXPECT_EQ(box->currentText(), QString::fromLatin1(f.danach));
    }
    // typed characters: digits only
    w.cmbBis()->lineEdit()->clear();
    // The letter is dropped and the digits around it join to 12.
    QTest::keyClicks(w.cmbBis()->lineEdit(), "1a2");
    EXPECT_EQ(w.cmbBis()->currentText(), "12");

    platform::clearMessages();
    // Both values are allowed by themselves, so the leaving check would pass them; the button is
    // what compares the two.
    w.cmbVon()->setCurrentText("10");
    w.cmbBis()->setCurrentText("5");
    w.cmdButton(1)->click();
    EXPECT_EQ(letzteMeldung().request.text, "Der Von-Wert muss kleiner sein als der Bis-Wert.\r\nDie Werte werden zurückgesetzt.");
    EXPECT_EQ(letzteMeldung().request.flags, 64);
    EXPECT_EQ(w.cmbVon()->currentText(), "1");
    EXPECT_EQ(w.cmbBis()->currentText(), "70");
    // After the message the ranking still runs, with the reset values, and charts all 70 numbers.
    EXPECT_EQ(w.Graph1()->pointCount(), 70);
}

// A click into a rank box selects its text, as in every number field: the digits typed next
// replace the value instead of being added to it.
TEST_F(Fenster, AClickIntoARankBoxSelectsItsTextSoTheDigitsTypedReplaceIt)
{
    frmRangfolge w;
    w.show();
    // Real focus is needed here: the click has to give it to the box and the digits go to the box
    // that has it.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    struct Fall {
        QComboBox* box;
        const char* getippt;
    };
    for (const Fall& f : {Fall{w.cmbBis(), "10"}, Fall{w.cmbVon(), "5"}}) {
        SCOPED_TRACE(f.getippt);
        QLineEdit* e = f.box->lineEdit();
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 3, e->height() / 2));   // behind the text
        EXPECT_TRUE(e->hasFocus());
        QTest::keyClicks(e, f.getippt);
        EXPECT_EQ(f.box->currentText(), QString::fromLatin1(f.getippt));
    }
    // Moves the focus off the last box, which runs its check; 5 is an allowed Von, so no message
    // may come.
    w.cmdButton(1)->setFocus();
    EXPECT_TRUE(platform::shownMessages().empty());
}

// The keys of the ranking's boxes: a percentage is chosen from its list only, never by a
// typed character; opening a rank box's own list is not leaving it.
TEST_F(Fenster, RankingBoxesTakeNoTypedPercentageAndCheckARankOnlyWhenLeft)
{
    frmRangfolge w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QComboBox* von = w.cmbVon();
    QComboBox* prozent = w.cmbProzent(0);
    // One step on a box, in its order within the sequence; gewichte says that the weights panel
    // must be open for it.
    struct Fall {
        const char* was;
        bool gewichte;           // in the weights panel
        QComboBox* box;
        std::function<void()> tun;
        const char* danach;      // the box's text afterwards
        const char* summe;       // the sum label afterwards
        const char* meldung;     // the one message shown; none when null
    };
    // The first three steps belong together: the 0 put into Von may stand while the list opens and
    // closes and is refused when the focus goes to a button. The later steps type into a
    // percentage box. There Qt's own key search would jump to an item starting with the typed
    // character, so the unchanged 20% matters.
    const Fall faelle[] = {
        {"list of a rank box holding 0 opened", false, von,
         [&] {
             von->lineEdit()->setFocus();
             von->setCurrentText("0");
             von->showPopup();
         },
         "0", "100%", nullptr},
        {"list closed again", false, von, [&] { von->hidePopup(); }, "0", "100%", nullptr},
        {"box left", false, von, [&] { w.cmdButton(1)->setFocus(); }, "1", "100%",
         "Der Von-Wert muss zwischen 1 und 69 liegen"},
        {"digit typed into a percentage box", true, prozent, [&] { QTest::keyClicks(prozent, "1"); }, "20%", "100%", nullptr},
        {"letters and a blank typed", true, prozent, [&] { QTest::keyClicks(prozent, "x 5"); }, "20%", "100%", nullptr},
        {"arrow key: the next item of the list", true, prozent, [&] { QTest::keyClick(prozent, Qt::Key_Down); }, "25%",
         "105%", nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Opened once, at the first step that needs it; later steps find it open and keep the
        // focus.
        if (f.gewichte && !w.picParameter()->isVisible()) {
            w.cmdButton(3)->click();
            prozent->setFocus();
        }
        // Cleared after the panel is opened, so a message counted below belongs to the step
        // itself.
        platform::clearMessages();
        f.tun();
        EXPECT_EQ(f.box->currentText(), QString::fromLatin1(f.danach));
        EXPECT_EQ(w.lblSumme1()->text(), QString::fromLatin1(f.summe));
        if (f.meldung) {
            ASSERT_EQ(platform::shownMessages().size(), 1u);
            EXPECT_EQ(letzteMeldung().request.text, QString::fromUtf8(f.meldung));
        } else {
            EXPECT_TRUE(platform::shownMessages().empty());
        }
    }
    // The last step left the sum at 105 %, so the key must still be absent and the default come
    // back.
    EXPECT_EQ(platform::GetPrivateProfileString("Programm", "Rangfolge", "-", IniDatei), "-");   // nothing stored
}

TEST_F(Fenster, RankingChartsTheChosenRanksAndSavesThem)
{
    frmRangfolge w;
    w.show();
    // There is nothing to save before the first ranking.
    EXPECT_FALSE(w.cmdButton(2)->isEnabled());
    EXPECT_FALSE(w.cmdButton(4)->isEnabled());
    struct Fall {
        const char* von;
        const char* bis;
        int punkte;
        // 0 when rank 5 is outside the chosen range and there is no such point to check.
        int labelPunkt;   // the point labelled 5
    };
    // The points run from Von to Bis inclusive: 3 to 8 gives 6 points, and rank 5 is the third of
    // them. 36 to 70 gives 35 points without rank 5.
    for (const Fall& f : {Fall{"1", "70", 70, 5}, Fall{"3", "8", 6, 3}, Fall{"36", "70", 35, 0}}) {
        SCOPED_TRACE(f.von);
        w.cmbVon()->setCurrentText(QString::fromLatin1(f.von));
        w.cmbBis()->setCurrentText(QString::fromLatin1(f.bis));
        w.cmdButton(1)->click();
        ASSERT_EQ(w.Graph1()->pointCount(), f.punkte);
        if (f.labelPunkt) {
            EXPECT_EQ(w.Graph1()->point(f.labelPunkt).label, "5");
        }
        // The first point must carry the rank Von, so a range that starts later keeps the true
        // ranks and does not count from 1 again.
        const int von = QString::fromLatin1(f.von).toInt();
        // every drawn number (1..60) ranks above the undrawn ones; the point text is the number
        const platform::DiagrammPunkt erster = w.Graph1()->point(1);
        EXPECT_EQ(erster.beschreibung, QStringLiteral("Zahl %1: Rang %2(%3)").arg(erster.punktText).arg(von).arg(erster.wert));
    }
    EXPECT_EQ(w.Graph1()->titel(), "Rangfolge der Zahlen nach 3 Ziehungen");
    EXPECT_EQ(w.Graph1()->fusszeile(), "Stand: 03.01.2004");
    // The last case, 36 to 70, is still on show, so point 35 is rank 70.
    EXPECT_EQ(w.Graph1()->point(35).wert, 100);
    EXPECT_EQ(w.StatusBar1()->Panel(3)->text(), "Berechnung der Zahlen-Rangfolge nach 3 Ziehungen beendet");
    EXPECT_EQ(Haeufigkeit[1], 4);   // weight 4 times one draw
    EXPECT_TRUE(w.cmdButton(4)->isEnabled());

    w.cmdButton(2)->click();
    const QString datei = path("Grafiken/Rangfolge_Zahlen(3).bmp");
    EXPECT_TRUE(QFile::exists(datei));
    EXPECT_EQ(w.StatusBar1()->Panel(3)->text(), "Speicherort: " + QDir::toNativeSeparators(datei));
    // A saved chart cannot be saved twice; the button opens again with the next ranking.
    EXPECT_FALSE(w.cmdButton(2)->isEnabled());

    platform::clearMessages();
    // A new ranking is needed to unlock the save button for the failing attempt.
    w.cmdButton(1)->click();
    QDir(path("Grafiken")).removeRecursively();
    testenv::writeFile(path("Grafiken"), "kein Ordner");
    w.cmdButton(2)->click();
    EXPECT_EQ(letzteMeldung().request.text, "Das Diagramm konnte nicht gespeichert werden!");
    EXPECT_EQ(letzteMeldung().request.flags, 16);
    EXPECT_EQ(letzteMeldung().request.title, "Diagramm speichern");
    // A failed save leaves the button enabled, unlike a successful one, so it can be tried again.
    EXPECT_TRUE(w.cmdButton(2)->isEnabled());
}

// The computation's bar shows only above 0, green below 50 %, yellow to 79 %, red from 80 %.
TEST_F(Fenster, RankingProgressBarShowsAboveZeroInTheColoursOfItsPercentage)
{
    frmRangfolge w;
    w.show();
    QProgressBar* bar = w.sevProgressBar1();
    EXPECT_FALSE(bar->isVisible());
    // With 200 as the end, value and percentage differ: 98 is 49 %. Colours chosen from the bare
    // value would fail.
    bar->setRange(0, 200);
    struct Fall {
        int wert;
        int prozent;
    };
    // The values sit on both sides of the colour limits: 49 and 50 %, 79 and 80 %.
    for (const Fall& f : {Fall{20, 10}, Fall{98, 49}, Fall{100, 50}, Fall{158, 79}, Fall{160, 80}, Fall{200, 100}}) {
        SCOPED_TRACE(f.wert);
        bar->setValue(f.wert);
        EXPECT_TRUE(bar->isVisible());
        const auto [voll, hell] = statistik::Fortschritt_Farben(f.prozent);
        // The gradient runs from the light colour at stop 0 to the full one at stop 1, the reverse
        // of the order in which the pair is returned.
        EXPECT_TRUE(bar->styleSheet().contains(QStringLiteral("stop:0 %1, stop:1 %2").arg(bgrFarbe(hell).name(), bgrFarbe(voll).name())))
            << bar->styleSheet().toStdString();
    }
    // Going back to 0 hides the bar again, so the end of a computation needs no separate call.
    bar->setValue(0);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(Fenster, AbsentListShowsTwentyPositions)
{
    QWidget owner;
    owner.setGeometry(40, 30, 700, 520);   // on the screen: the window centred over it fits
    owner.show();
    frmVorhersage w(&owner);
    w.show();
    EXPECT_EQ(w.List1()->count(), 0);
    EXPECT_FALSE(w.cmdButton(3)->isEnabled());
    // Two pixels of play allow for rounding when the window is centred over its owner.
    EXPECT_NEAR(w.frameGeometry().center().x(), owner.frameGeometry().center().x(), 2);

    w.cmdButton(2)->click();
    // 20 positions after two leading lines, so position 1 is item 2.
    ASSERT_EQ(w.List1()->count(), 22);
    EXPECT_EQ(w.List1()->item(0)->text(), "längste Ausbleiber");
    // three draws: position 1 saw 1, 51 and 21
    EXPECT_TRUE(w.List1()->item(2)->text().startsWith("Zhg-Pos  1:  2  3 ")) << w.List1()->item(2)->text().toStdString();
    EXPECT_TRUE(w.cmdButton(3)->isEnabled());
    // A second run replaces the list; appended lines would make 44.
    w.cmdButton(2)->click();
    EXPECT_EQ(w.List1()->count(), 22);
}

} // namespace
