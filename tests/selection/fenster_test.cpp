// The number-selection window driven as a player would: balls, keys, boxes and buttons.
#include "core/globals.h"
#include "core/modCheck.h"
#include "core/modZiehungen.h"
#include "platform/atomicfile.h"
#include "platform/filedialog.h"
#include "platform/modal_ui.h"
#include "platform/msgbox.h"
#include "platform/profile.h"
#include "platform/sound.h"
#include "selection/frmZahlenauswahl.h"
#include "mainwindow/frmMain.h"
#include "support/fenster.h"
#include "support/hauptfenster.h"
#include "support/testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace auswahl;

namespace {

class FensterTest : public HauptfensterTest {
protected:
    void SetUp() override
    {
        HauptfensterTest::SetUp();
        WahlzahlenText.clear();
        WahlFlags.fill(0);
        Wahlzahlen.clear();
        AnzahlZiehungen = 5;
        QDir().mkpath(path("TIPPS"));
    }
};

TEST_F(FensterTest, GroupKeyRowBoxAndWeiter)
{
    const auto haupt = fenster();                    // "&Weiter" opens the next window through it
    TippDatei = path("TIPPS/Test.KENO");
    frmZahlenauswahl w;
    w.show();
    EXPECT_TRUE(platform::shownFileDialogs().empty());
    EXPECT_TRUE(QFile::exists(path("vorhersage.txt")));
    w.lblKugelziffer(5)->click();
    w.lblKugelziffer(7)->click();
    EXPECT_EQ(w.Panel(3)->text(), QStringLiteral("2"));
    QTest::keyClick(&w, Qt::Key_A, Qt::NoModifier);
    EXPECT_TRUE(w.chkBlockeGruppe(0)->isChecked());
    EXPECT_EQ(w.txtGRP(0)->text(), QStringLiteral("5  7"));
    EXPECT_EQ(w.lblKugelziffer(5)->zustand(), Kugel::Blockiert);
    EXPECT_EQ(w.lblKugelziffer(7)->text(), QStringLiteral("A"));
    EXPECT_EQ(w.Panel(2)->text(), QStringLiteral("2"));
    EXPECT_TRUE(w.Panel(3)->text().isEmpty());

    w.chkReihe(0)->click();                          // 1, 2, 3, 4, 6; the blocked 5 and 7 stay
    EXPECT_TRUE(w.chkReihe(0)->isChecked());
    EXPECT_EQ(w.modell().gewaehlteZahlen(), (std::vector<int>{1, 2, 3, 4, 6}));
    EXPECT_TRUE(w.cmdButton(4)->isVisible());

    QString gezeigt;
    platform::queueModalHandler([&](QDialog* d) {
        gezeigt = d->objectName();
        return 0;
    });
    w.cmdButton(0)->click();
    EXPECT_EQ(gezeigt, QStringLiteral("frmKenoType"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(platform::GetPrivateProfileString(QStringLiteral("TIPPS"), TippDatei, QString(), IniDatei),
              QStringLiteral("01 02 03 04 06"));
    EXPECT_EQ(WahlFlags[0], 5);
    EXPECT_EQ(Wahlzahlen, (std::vector<int>{0, 1, 2, 3, 4, 6}));
}

TEST_F(FensterTest, NewListDialogAndReopening)
{
    platform::queueFileName(path("TIPPS/Wochenende"));
    {
        frmZahlenauswahl w;
        ASSERT_EQ(platform::shownFileDialogs().size(), 1u);
        EXPECT_EQ(platform::shownFileDialogs()[0].title, QStringLiteral("Neuer KENO-Tipp"));
        EXPECT_EQ(TippDatei, path("TIPPS/Wochenende.KENO"));
        EXPECT_FALSE(QFile::exists(TippDatei));
        w.lblKugelziffer(33)->click();
        w.lblKugelziffer(9)->click();
        platform::queueModalHandler([](QDialog*) { return 0; });
        w.cmdButton(0)->click();
    }
    // As the File menu's "Öffnen" does: the stored list comes back lit.
    WahlzahlenText = platform::GetPrivateProfileString(QStringLiteral("TIPPS"), TippDatei, QString(), IniDatei);
    frmZahlenauswahl w;
    EXPECT_EQ(w.modell().gewaehlteZahlen(), (std::vector<int>{9, 33}));
    EXPECT_EQ(w.Panel(4)->text(), QStringLiteral(" 33 09 "));

    // No list and the dialog cancelled: the window works, the row save explains.
    TippDatei.clear();
    platform::queueFileCancel();
    WahlzahlenText.clear();
    frmZahlenauswahl ohne;
    for (int n : {1, 2, 3})
        ohne.lblKugelziffer(n)->click();
    platform::clearMessages();
    ohne.cmdButton(4)->click();
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.title, QStringLiteral("Datei nicht vorhanden"));
    ohne.show();
    ohne.cmdButton(1)->click();                      // "Abbrechen" without a list: stays open
    EXPECT_TRUE(ohne.isVisible());
}

// The window's first frame shows its background only; the board, the groups, the random
// generator, the draw list, the buttons and the status bar are drawn after it, until every
// control is.
TEST_F(FensterTest, PartsAreDrawnAfterTheFirstFrameUntilEveryControlIs)
{
    TippDatei = path("TIPPS/Test.KENO");
    frmZahlenauswahl w;
    for (const QWidget* c : std::initializer_list<const QWidget*>{w.lblKugelziffer(), w.txtGRP(0), w.cmdZufall(),
                                                                  w.cmbZiehung(), w.cmdButton(0), w.Panel(1)})
        EXPECT_FALSE(c->updatesEnabled()) << c->objectName().toStdString();
    EXPECT_TRUE(w.updatesEnabled());
    w.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return testenv::ungezeichnet(w).isEmpty(); }))
        << testenv::ungezeichnet(w).join(QStringLiteral(", ")).left(300).toStdString();
}

TEST_F(FensterTest, DrawListAndLoading)
{
    std::vector<ZiehungsSatz> recs(2);
    recs[0].setDatum(QStringLiteral("01.02.2024"));
    recs[1].setDatum(QStringLiteral("02.02.2024"));
    for (int i = 0; i < 20; ++i) {
        recs[0].z[i] = static_cast<uint8_t>(i + 1);
        recs[1].z[i] = static_cast<uint8_t>(70 - i);
    }
    ASSERT_TRUE(platform::replaceFileContents(path("KENO.dat"), serialize(recs)));
    TippDatei = path("TIPPS/Z.KENO");
    frmZahlenauswahl w;
    w.show();
    ASSERT_EQ(w.cmbZiehung()->count(), 2);
    EXPECT_EQ(w.cmbZiehung()->currentText(), QStringLiteral("02.02.2024"));
    w.cmdLastRecord()->click();
    EXPECT_EQ(w.modell().anzahlGewaehlt(), 20);
    EXPECT_TRUE(w.Panel(4)->text().startsWith(QStringLiteral(" 70 69 ")));

    w.cmbZiehung()->setEditText(QStringLiteral("03.02.2024"));
    w.cmdLastRecord()->click();
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.title, QStringLiteral("Ziehungsdatum nicht vorhanden"));
    w.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.cmbZiehung()->currentText(), QStringLiteral("03.02.2024"));   // the typed date stays
}

TEST_F(FensterTest, ModelessWindowRestoresTheHandedNumbers)
{
    TippDatei = path("TIPPS/M.KENO");
    WahlFlags.fill(0);
    WahlFlags[12] = WahlFlags[3] = 1;
    Wahlzahlen = {0, 12, 3};
    QPointer<frmZahlenauswahl> w = frmZahlenauswahl::Nichtmodal_Zeigen();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->modell().gewaehlteZahlen(), (std::vector<int>{3, 12}));
    EXPECT_EQ(Zahlenauswahl::offen(), &w->modell());
    w->cmdButton(1)->click();                        // "Abbrechen" with a list open closes it
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(Zahlenauswahl::offen(), nullptr);
}

TEST_F(FensterTest, GroupBoxesAndCountBox)
{
    TippDatei = path("TIPPS/G.KENO");
    frmZahlenauswahl w;
    w.show();
    QTest::mouseClick(w.txtGRP(1), Qt::LeftButton);
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.title, QStringLiteral("Info zum Programm"));

    QTest::keyClicks(w.txtGRP(1), QStringLiteral("5 x99 12"));   // the letter is dropped
    EXPECT_EQ(w.txtGRP(1)->text(), QStringLiteral("5 99 12"));
    EXPECT_EQ(w.lblKugelziffer(5)->text(), QStringLiteral("B"));    // "5 " acted at once
    platform::playedSounds().clear();
    QFocusEvent weg(QEvent::FocusOut);
    QApplication::sendEvent(w.txtGRP(1), &weg);
    EXPECT_EQ(w.txtGRP(1)->text(), QStringLiteral(" 5 12 "));
    EXPECT_EQ(platform::playedSounds().count(QStringLiteral("Beep")), 1);
    EXPECT_EQ(w.lblKugelziffer(12)->text(), QStringLiteral("B"));
    EXPECT_EQ(platform::shownMessages().size(), 1u);

    for (int n : {20, 21, 22})
        w.lblKugelziffer(n)->click();
    EXPECT_TRUE(w.cmdButton(4)->isEnabled());
    w.Text1()->selectAll();
    QTest::keyClicks(w.Text1(), QStringLiteral("5"));
    EXPECT_EQ(w.Text1()->text(), QStringLiteral("5"));
    EXPECT_TRUE(w.cmdZufall()->isEnabled());
    EXPECT_FALSE(w.cmdButton(4)->isEnabled());
    QTest::keyClicks(w.Text1(), QStringLiteral("00"));
    EXPECT_FALSE(w.cmdZufall()->isEnabled());
    EXPECT_FALSE(w.cmdButton(4)->isVisible());
}

TEST_F(FensterTest, SortAndShuffleTheList)
{
    TippDatei = path("TIPPS/S.KENO");
    frmZahlenauswahl w;
    for (int n : {30, 5, 17})
        w.lblKugelziffer(n)->click();
    w.cmdButton(6)->click();
    EXPECT_EQ(w.cmdButton(6)->text(), QStringLiteral("Mischen"));
    EXPECT_EQ(WahlzahlenText, QStringLiteral("05 17 30"));
    EXPECT_EQ(Wahlzahlen, (std::vector<int>{0, 5, 17, 30}));
    testenv::writeFile(path("Temp.ini"), "[Gruppenspiel]\r\n");
    w.cmdButton(6)->click();
    EXPECT_EQ(w.cmdButton(6)->text(), QStringLiteral("Sortieren"));
    EXPECT_EQ(WahlzahlenText.size(), 8);             // handed-over form, whatever the order
    EXPECT_EQ(WahlFlags[0], 3);
    EXPECT_EQ(w.modell().gewaehlteZahlen(), (std::vector<int>{5, 17, 30}));
    EXPECT_FALSE(QFile::exists(path("Temp.ini")));   // every button command ends without it
}

// "Zahlen zufällig wählen" when no free number has a weight above 0: the message says why, and
// the hand-picked numbers, the list, the count and the buttons stay as they were.
TEST_F(FensterTest, RandomChoiceWithoutAnyWeightSaysWhyAndKeepsTheBoard)
{
    struct Fall {
        int quelle;           // weight source
        int ziehungen;        // AnzahlZiehungen
        const char* user;     // [Gewichtung] USER, for source 3
        const char* grund;    // first line of the message
    };
    const Fall faelle[] = {
        {1, 0, "", "Es sind keine Ziehungen vorhanden, aus denen sich die Gewichtung ergibt: Jede Zahl hat die Gewichtung 0."},
        // counted before, but the draw file holds none now
        {1, 5, "", "Es sind keine Ziehungen vorhanden, aus denen sich die Gewichtung ergibt: Jede Zahl hat die Gewichtung 0."},
        {3, 5, "0,0,0", "Alle Zahlen haben die Gewichtung 0."},
        {3, 5, "0,0,0,0,0,0,0,0,0,9", "Keine der freien Zahlen hat eine Gewichtung über 0."},   // 10 is blocked
    };
    TippDatei = path("TIPPS/Test.KENO");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.grund);
        AnzahlZiehungen = f.ziehungen;
        Haeufigkeit.fill(0);
        platform::WritePrivateProfileString(QStringLiteral("Gewichtung"), QStringLiteral("USER"), QString::fromLatin1(f.user),
                                            IniDatei);
        WahlzahlenText.clear();
        frmZahlenauswahl w;
        w.show();
        w.lblKugelziffer(10)->click();
        QTest::keyClick(&w, Qt::Key_A);                  // group A: 10, blocked
        for (int n : {3, 17, 25, 40, 52, 66})
            w.lblKugelziffer(n)->click();
        w.optGewichtung(f.quelle)->click();
        const QString liste = w.Panel(4)->text();
        ASSERT_FALSE(liste.isEmpty());
        platform::clearMessages();
        w.cmdZufall()->click();
        ASSERT_EQ(platform::shownMessages().size(), 1u);
        const auto& m = platform::shownMessages()[0].request;
        EXPECT_EQ(m.title, QStringLiteral("Information zur Eingabe"));
        EXPECT_EQ(m.text, QString::fromUtf8(f.grund)
                              + QStringLiteral("\r\nWählen Sie eine andere Gewichtung, damit Zahlen zufällig gewählt werden können."));
        EXPECT_EQ(w.modell().gewaehlteZahlen(), (std::vector<int>{3, 17, 25, 40, 52, 66}));
        EXPECT_EQ(w.lblKugelziffer(10)->zustand(), Kugel::Blockiert);
        EXPECT_EQ(w.Panel(4)->text(), liste);
        EXPECT_EQ(w.Panel(3)->text(), QStringLiteral("6"));
        EXPECT_EQ(w.Text1()->text(), QStringLiteral("12"));
        EXPECT_TRUE(w.cmdZufall()->isEnabled());
        EXPECT_TRUE(w.cmdButton(4)->isVisible());
        EXPECT_TRUE(w.cmdButton(4)->isEnabled());
    }
}

// "Zahlen zufällig wählen" with more numbers wanted than can be picked: the message comes
// before the first ball is picked, then all that can be picked are, and the count box shows how
// many. With every number blocked nothing happens and nothing is said.
TEST_F(FensterTest, RandomChoiceCutToWhatCanBePickedSaysSoFirst)
{
    struct Fall {
        int gesperrtBis;      // group A blocks 1..gesperrtBis
        const char* user;     // user weights (source 3), "" = source 0
        int gewuenscht, erwartet;
    };
    TippDatei = path("TIPPS/Test.KENO");
    for (const Fall& f : {Fall{60, "", 15, 10}, Fall{0, "0,0,5,6,7", 12, 3}}) {
        SCOPED_TRACE(f.gewuenscht);
        platform::WritePrivateProfileString(QStringLiteral("Gewichtung"), QStringLiteral("USER"), QString::fromLatin1(f.user),
                                            IniDatei);
        WahlzahlenText.clear();
        frmZahlenauswahl w;
        w.show();
        for (int n = 1; n <= f.gesperrtBis; ++n)
            w.lblKugelziffer(n)->click();
        if (f.gesperrtBis)
            QTest::keyClick(&w, Qt::Key_A);
        w.optGewichtung(*f.user ? 3 : 0)->click();
        w.Text1()->setText(QString::number(f.gewuenscht));
        platform::clearMessages();
        int gewaehltBeiMeldung = -1;
        platform::setMessageBackend([&](const platform::MessageRequest&) {
            gewaehltBeiMeldung = w.modell().anzahlGewaehlt();
            return platform::MessageAnswer{};
        });
        w.cmdZufall()->click();
        platform::setMessageBackend({});
        ASSERT_EQ(platform::shownMessages().size(), 1u);
        const auto& m = platform::shownMessages()[0].request;
        EXPECT_EQ(m.title, QStringLiteral("Information zur Eingabe"));
        EXPECT_EQ(m.flags, vbInformation);
        EXPECT_EQ(m.text, QStringLiteral("Es sind nur noch %1 Zahlen übrig.\r\nDie gewünschte Anzahl wurde auf %1 gekürzt.")
                              .arg(f.erwartet));
        EXPECT_EQ(gewaehltBeiMeldung, 0);
        EXPECT_EQ(w.modell().anzahlGewaehlt(), f.erwartet);
        EXPECT_EQ(w.Text1()->text(), QString::number(f.erwartet));
    }
    WahlzahlenText.clear();
    frmZahlenauswahl voll;
    voll.show();
    voll.cmdInvers()->click();
    QTest::keyClick(&voll, Qt::Key_J);
    platform::clearMessages();
    voll.cmdZufall()->click();
    EXPECT_TRUE(platform::shownMessages().empty());
    EXPECT_EQ(voll.modell().anzahlGewaehlt(), 0);
}

// "Diese Zahlen als Tippreihe speichern" when the row cannot be saved: the window says why, with
// the title and icon of each cause; more than 10 numbers are refused without a word.
TEST_F(FensterTest, SaveRowSaysWhyItCannot)
{
    struct Fall {
        int anzahl;           // balls chosen, 1..anzahl
        const char* liste;    // the open list ("" none), in the program folder
        const char* titel;    // "" no message
        int flags;
        const char* textBeginn;
    };
    const Fall faelle[] = {
        {1, "TIPPS/A.KENO", "Funktionsabbruch", vbExclamation, "Es müssen mindestens 2 Zahlen gewählt(rot) sein."},
        {11, "TIPPS/A.KENO", "", 0, ""},
        {3, "", "Datei nicht vorhanden", vbCritical, ""},
        {3, "fehlt/A.KENO", "Tippreihe nicht gespeichert", vbCritical, "Die Tippreihe konnte nicht in die Tippliste "},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.titel);
        TippDatei = path("TIPPS/A.KENO");
        WahlzahlenText.clear();
        frmZahlenauswahl w;
        w.show();
        for (int n = 1; n <= f.anzahl; ++n)
            w.lblKugelziffer(n)->click();
        TippDatei = *f.liste ? path(QString::fromUtf8(f.liste)) : QString();
        platform::clearMessages();
        w.cmdButton_Click(4);
        EXPECT_FALSE(QFile::exists(path("TIPPS/A.KENO")));
        if (!*f.titel) {
            EXPECT_TRUE(platform::shownMessages().empty());
            continue;
        }
        ASSERT_EQ(platform::shownMessages().size(), 1u);
        const auto& m = platform::shownMessages()[0].request;
        EXPECT_EQ(m.title, QString::fromUtf8(f.titel));
        EXPECT_EQ(m.flags, f.flags);
        EXPECT_TRUE(m.text.startsWith(QString::fromUtf8(f.textBeginn))) << m.text.toStdString();
        EXPECT_EQ(w.modell().anzahlGewaehlt(), f.anzahl);
    }
}

// A combination of 7 to 10 numbers drawn lately: the plain box asks whether to keep it; "Nein"
// frees the board and writes nothing, "Ja" saves the row.
TEST_F(FensterTest, SaveRowAsksAboutAPastDraw)
{
    // 7 of the 8 numbers were drawn together 12 draws before the newest draw's end.
    std::vector<ZiehungsSatz> recs(20);
    for (int i = 0; i < 20; ++i) {
        recs[i].setDatum(QStringLiteral("%1.01.2020").arg(i + 1, 2, 10, QLatin1Char('0')));
        const int ab = i == 20 - 12 ? 40 : 31 + i % 3;
        for (int j = 0; j < 20; ++j)
            recs[i].z[j] = static_cast<uint8_t>(i == 20 - 12 && j < 7 ? j + 1 : ab + j);
    }
    ASSERT_TRUE(platform::replaceFileContents(path("KENO.dat"), serialize(recs)));
    Ziehungshistorie::verwerfen();
    TippDatei = path("TIPPS/T.KENO");

    for (int antwort : {vbNo, vbYes}) {
        SCOPED_TRACE(antwort);
        WahlzahlenText.clear();
        frmZahlenauswahl w;
        w.show();
        for (int n = 1; n <= 8; ++n)
            w.lblKugelziffer(n)->click();
        platform::clearMessages();
        platform::queueMessageAnswer(antwort);
        w.cmdButton(4)->click();
        ASSERT_EQ(platform::shownMessages().size(), 1u);
        const auto& m = platform::shownMessages()[0].request;
        EXPECT_EQ(m.title, QStringLiteral("Direktprüfung der Keno-Typen 7-10"));
        EXPECT_EQ(m.flags, vbYesNo + vbQuestion);
        EXPECT_TRUE(m.plainSystemBox);
        EXPECT_EQ(m.text, QStringLiteral("7 Zahlen dieser 8er Zahlenkombination wurden zuletzt vor 12 Ziehungen gezogen.\r\n"
                                         "Möchten Sie die Kombination behalten?"));
        EXPECT_EQ(MsgAntwort, QString::number(antwort));
        if (antwort == vbNo) {
            EXPECT_EQ(w.modell().anzahlGewaehlt(), 0);
            EXPECT_TRUE(WahlzahlenText.isEmpty());
            EXPECT_FALSE(QFile::exists(TippDatei));
        } else {
            EXPECT_EQ(readAllTipps(TippDatei).size(), 1u);
        }
    }
}

// The button row keeps the places of its buttons whether "Diese Zahlen als Tippreihe speichern"
// shows or not, from one opening to the next; that button shows its whole caption and a tip.
TEST_F(FensterTest, ButtonRowKeepsItsPlacesAndTheSaveButtonItsCaption)
{
    TippDatei = path("TIPPS/Test.KENO");
    auto plaetze = [](frmZahlenauswahl& w) {
        std::vector<QRect> r;
        for (int i = 0; i < 7; ++i)
            r.push_back(QRect(w.cmdButton(i)->mapTo(&w, QPoint(0, 0)), w.cmdButton(i)->size()));
        return r;
    };
    WahlzahlenText.clear();
    frmZahlenauswahl leer;
    leer.show();
    EXPECT_FALSE(leer.cmdButton(4)->isVisible());
    const std::vector<QRect> vorher = plaetze(leer);
    for (int n : {4, 8, 15})
        leer.lblKugelziffer(n)->click();
    ASSERT_TRUE(leer.cmdButton(4)->isVisible());
    EXPECT_EQ(plaetze(leer), vorher);

    WahlzahlenText = QStringLiteral("04 08 15");    // a list whose numbers come back lit
    frmZahlenauswahl wieder;
    wieder.show();
    ASSERT_TRUE(wieder.cmdButton(4)->isVisible());
    EXPECT_EQ(plaetze(wieder), vorher);
    for (frmZahlenauswahl* w : {&leer, &wieder}) {
        QPushButton* b = w->cmdButton(4);
        EXPECT_GE(b->width(), b->sizeHint().width());
        EXPECT_TRUE(w->rect().contains(QRect(b->mapTo(w, QPoint(0, 0)), b->size())));
        EXPECT_FALSE(b->toolTip().isEmpty());
    }
}

} // namespace
