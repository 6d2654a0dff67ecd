// The group-play window as the player drives it: the fields and clicks reach its model and show
// what it holds, runs with their status texts, the abort question, and "Neu" with group play
// from the main window. The rules themselves are tested on the model.
#include "selection/frmGruppenspiel.h"
#include "selection/modGruppenspiel.h"

#include "core/formate.h"
#include "core/globals.h"
#include "core/records.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/grid_ui.h"
#include "platform/eingabe_ui.h"
#include "platform/fileerror.h"
#include "platform/filedialog.h"
#include "platform/modal_ui.h"
#include "platform/msgbox.h"
#include "platform/sound.h"
#include "support/testenv.h"
#include "zweiziehungen.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>

#include <atomic>
#include <functional>

using namespace auswahl;

using namespace platform;

namespace {

void fokus(QWidget* w, bool hinein)
{
    QFocusEvent e(hinein ? QEvent::FocusIn : QEvent::FocusOut);
    QCoreApplication::sendEvent(w, &e);
}

// Enter and leave a field, as the player tabbing through it.
void durch(QLineEdit* w, const QString& text = QString())
{
    fokus(w, true);
    if (!text.isNull())
        w->setText(text);
    fokus(w, false);
}

void klick(QWidget* w)
{
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                  Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

class Gruppenfenster : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        QDir().mkpath(path("TIPPS"));
        TippDatei = path("TIPPS/neu.KENO");
        clearMessages();
        playedSounds().clear();
    }
    void TearDown() override
    {
        setEingabeFuerTests({});
        TippDatei.clear();
        ProgramFolderTest::TearDown();
    }
    std::vector<std::vector<int>> liste() const { return testenv::zahlenVon(readAllTipps(TippDatei)); }
};

} // namespace

TEST_F(Gruppenfenster, OpensWithItsCaptionNoTypeAndFilternDisabled)
{
    frmGruppenspiel w;
    EXPECT_EQ(w.windowTitle(), "KENO-Tippwerk Gruppenspiel - neu.KENO");
    EXPECT_FALSE(w.cmdButton(2)->isEnabled());
    EXPECT_TRUE(w.sevProgressBar1()->isHidden());
    EXPECT_EQ(w.modell().KenoTyp(), 0);
    EXPECT_EQ(w.lblGroup(2)->toolTip(), "ein Klick auf den Buchstaben löscht die Gruppe C");
    EXPECT_EQ(w.lblSequenz(48)->text(), "letzte Ziehung");
    EXPECT_EQ(w.lblSequenz(27)->toolTip(), "Reihe 1 (Septide 1) ");
    EXPECT_EQ(w.lblSequenz(36)->toolTip(), "Reihe 10 (Septide 10)");
    EXPECT_EQ(w.lblSequenz(9)->toolTip(), "Endziffern 0");
    EXPECT_EQ(w.lblSequenz(22)->text(), "06-15-24-33");
    EXPECT_FALSE(QFileInfo::exists(TippDatei));   // opening creates no list
}

// Every type option shows its mark and caption whole at the window's smallest size, with the
// step and start fields beside them inside the frame, clear of the progress bar and buttons.
TEST_F(Gruppenfenster, TypeOptionsShowWholeAtTheSmallestSize)
{
    frmGruppenspiel w;
    w.show();
    w.resize(1, 1);                                   // held at its minimum
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i + 2);
        w.optTyp(i)->click();
        const QRect rahmen = w.sevFrame1()->rect();
        for (int j = 0; j < 9; ++j) {
            const QRadioButton* o = w.optTyp(j);
            EXPECT_GE(o->width(), o->sizeHint().width()) << o->text().toStdString();
            EXPECT_GE(o->height(), o->sizeHint().height()) << o->text().toStdString();
            EXPECT_TRUE(rahmen.contains(o->geometry())) << o->text().toStdString();
            if (j > 0) {
                EXPECT_LT(w.optTyp(j - 1)->geometry().right(), o->x());
            }
        }
        const bool felder = i + 2 >= 7;
        for (const QLineEdit* t : {w.txtStep(0), w.txtStep(1)}) {
            EXPECT_GT(t->x(), w.optTyp(8)->geometry().right());
            EXPECT_EQ(rahmen.contains(t->geometry()), felder);
            EXPECT_EQ(rahmen.intersects(t->geometry()), felder);   // no sliver of them in a narrow frame
            EXPECT_EQ(t->isVisibleTo(&w), felder);   // and Tab does not reach them there
        }
        const QRect frameInLeiste = w.sevFrame1()->geometry();
        EXPECT_LT(frameInLeiste.right(), w.sevProgressBar1()->x());
        EXPECT_LT(frameInLeiste.right(), w.cmdButton(2)->x());
        for (const QLineEdit* t : {w.txtStep(0), w.txtStep(1)})   // five digits in view
            EXPECT_GE(t->width(), t->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 6);
    }
}

TEST_F(Gruppenfenster, LeavingAGroupShowsItNormalisedWithItsBounds)
{
    frmGruppenspiel w;
    w.txtMin(1)->setText("9");
    EXPECT_EQ(w.txtMin(1)->text(), "0");   // above the empty maximum
    durch(w.txtGroup(1), "45, 3  17 3 3");
    EXPECT_EQ(w.txtGroup(1)->text(), "3 17 45 ");
    EXPECT_EQ(w.txtMin(1)->text(), "0");
    EXPECT_EQ(w.txtMax(1)->text(), "3");
    for (const QLineEdit* e : {w.txtGroup(1), w.txtMin(1), w.txtMax(1)})
        EXPECT_EQ(e->toolTip(), "in dieser Gruppe wurden 3 Zahlen gewählt");
    // An empty field is left as it is, bounds included.
    w.txtMax(2)->setText("4");
    durch(w.txtGroup(2));
    EXPECT_EQ(w.txtMax(2)->text(), "4");
    EXPECT_EQ(w.txtGroup(2)->toolTip(), "");
}

TEST_F(Gruppenfenster, BoundFieldsKeepMinBelowMaxAndMaxWithinGroupAndType)
{
    frmGruppenspiel w;
    durch(w.txtGroup(0), "1 2 3 4 5 6 7 8");
    // Without a type: a maximum above the group's size becomes the size, without a message.
    durch(w.txtMax(0), "12");
    EXPECT_EQ(w.txtMax(0)->text(), "8");
    EXPECT_TRUE(shownMessages().empty());

    w.optTyp(3)->click();   // type 5
    w.txtMin(0)->setText("5");
    durch(w.txtMax(0), "7");
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(shownMessages()[0].request.title, "Maximalwerte zu hoch");
    EXPECT_EQ(shownMessages()[0].request.flags, 64);
    EXPECT_TRUE(shownMessages()[0].request.plainSystemBox);
    EXPECT_EQ(w.txtMax(0)->text(), "5");
    EXPECT_EQ(w.txtMin(0)->text(), "0");   // 5 is above k - 1

    // Choosing a smaller type caps every filled group's maximum; empty groups keep theirs.
    w.txtMax(4)->setText("9");
    w.optTyp(1)->click();   // type 3
    EXPECT_EQ(w.txtMax(0)->text(), "3");
    EXPECT_EQ(w.txtMax(4)->text(), "9");
}

TEST_F(Gruppenfenster, QuickInputGoesIntoTheMarkedGroupOnce)
{
    frmGruppenspiel w;
    const auto markiert = [&](int g) { return w.txtGroup(g)->palette().color(QPalette::Base) == QColor(0xFF, 0xFF, 0xC0); };
    fokus(w.txtGroup(1), true);
    EXPECT_TRUE(markiert(1));
    EXPECT_FALSE(markiert(0));
    klick(w.lblSequenz(10));
    EXPECT_EQ(w.txtGroup(1)->text(), "1 2 3 4 5 6 7 8 9 10 ");
    EXPECT_TRUE(playedSounds().isEmpty());
    klick(w.lblSequenz(10));
    EXPECT_EQ(w.txtGroup(1)->text(), "1 2 3 4 5 6 7 8 9 10 ");
    EXPECT_EQ(playedSounds(), QStringList{"Beep"});
    EXPECT_EQ(w.Panel(4)->text(), "Zahlensequenz bereits gewählt");
    klick(w.lblSequenz(44));
    EXPECT_EQ(w.Panel(4)->text(), "");

    // Entering a minimum field unmarks its group.
    fokus(w.txtGroup(1), false);
    fokus(w.txtMin(1), true);
    EXPECT_FALSE(markiert(1));
    EXPECT_EQ(w.modell().markiert(), -1);

    // The letter empties its group and leaves the bounds.
    w.txtMax(1)->setText("4");
    klick(w.lblGroup(1));
    EXPECT_EQ(w.txtGroup(1)->text(), "");
    EXPECT_EQ(w.txtMax(1)->text(), "4");
}

TEST_F(Gruppenfenster, NewestDrawFromTheProgramFolder)
{
    frmGruppenspiel w;
    fokus(w.txtGroup(0), true);
    testenv::writeFile(path("KENOsort.dat"), zweiSortierteZiehungen() + "xyz");   // a cut record at the end
    klick(w.lblSequenz(48));
    EXPECT_EQ(w.txtGroup(0)->text(), "2 5 8 11 14 17 20 23 26 29 32 35 38 41 44 47 50 53 56 59 ");
}

TEST_F(Gruppenfenster, TypeChoiceSetsStepStartAndPanels)
{
    frmGruppenspiel w;
    const int schmal = w.sevFrame1()->width();
    w.optTyp(6)->click();   // type 8
    EXPECT_GT(w.sevFrame1()->width(), schmal);
    EXPECT_EQ(w.txtStep(0)->text(), "5");
    EXPECT_EQ(w.txtStep(1)->text(), "1");
    EXPECT_EQ(w.Panel(1)->text(), "KENO-Typ8");
    EXPECT_EQ(w.Panel(2)->text(), "9.440.350.920");
    EXPECT_TRUE(w.cmdButton(2)->isEnabled());
    EXPECT_EQ(w.sevProgressBar1()->maximum(), 476);

    struct Fall {
        const char* schritt;
        const char* start;
        const char* schrittDanach;
        const char* startDanach;
    };
    // The fields take no separator; leaving either field runs both checks.
    const Fall faelle[] = {{"3", "0", "5", "1"}, {"1.000", "", "1000", "1"}, {"", "5", "5", "5"}};
    for (int i = 0; i < 3; ++i) {
        const Fall& f = faelle[i];
        w.txtStep(0)->setText(f.schritt);
        w.txtStep(1)->setText(f.start);
        fokus(w.txtStep(i % 2), false);
        EXPECT_EQ(w.txtStep(0)->text(), f.schrittDanach) << f.schritt;
        EXPECT_EQ(w.txtStep(1)->text(), f.startDanach) << f.start;
    }
    w.txtStep(0)->setText("2500");
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(w.txtStep(0), &enter);
    EXPECT_TRUE(w.txtStep(0)->toolTip().contains("nur jede 2.500.te Tippreihe wird generiert und geprüft."));
    EXPECT_TRUE(w.txtStep(1)->toolTip().contains("der Tippgenerator beginnt mit der Tippreihe 5"));

    w.optTyp(4)->click();   // type 6: the fields leave the visible frame again, step 1
    EXPECT_EQ(w.sevFrame1()->width(), schmal);
    EXPECT_EQ(w.txtStep(0)->text(), "1");
}

TEST_F(Gruppenfenster, RunsWriteExactlyTheirOwnTipsFromRecordOne)
{
    frmGruppenspiel w;
    w.optTyp(0)->click();   // type 2, no group
    w.cmdButton(2)->click();
    const auto alle = readAllTipps(TippDatei);
    ASSERT_EQ(alle.size(), 2415u);
    EXPECT_EQ(testenv::zahlenVon({alle.back()})[0], (std::vector<int>{69, 70}));
    EXPECT_EQ(alle[7].scheinNrText(), "00000");
    EXPECT_EQ(alle[7].einsatz, 100);
    EXPECT_EQ(w.Panel(4)->text(), "Fertig, 2.415  Tippreihen gespeichert");
    EXPECT_EQ(w.Panel(3)->text(), "2.415");
    EXPECT_FALSE(w.cmdButton(2)->isEnabled());   // until a type is chosen again
    EXPECT_FALSE(w.cmdButton(1)->isEnabled());
    EXPECT_TRUE(w.cmdButton(0)->isEnabled());
    EXPECT_TRUE(w.sevProgressBar1()->isHidden());

    // The taking groups are shown tidied.
    w.txtGroup(0)->setText("1  2 3 4 5 6 7 8 9 10 ");
    w.txtMax(0)->setText("1");
    w.txtMin(0)->setText("1");
    w.optTyp(0)->click();
    queueMessageAnswer(6);
    w.cmdButton(2)->click();
    EXPECT_EQ(w.txtGroup(0)->text(), "1 2 3 4 5 6 7 8 9 10");
    EXPECT_EQ(liste().size(), 10u * 60);
    EXPECT_EQ(w.Panel(4)->text(), "Fertig, 600  Tippreihen gespeichert");
}

TEST_F(Gruppenfenster, RunsUseTheBoundsOnScreenAndLeaveThemThere)
{
    frmGruppenspiel w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The player tabs into a field and types; the next field taken leaves the previous one.
    auto tippe = [](QLineEdit* e, const QString& text) {
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        QTest::keyClicks(e, text);
    };
    w.txtGroup(0)->setFocus(Qt::MouseFocusReason);
    klick(w.lblSequenz(0));   // A: 1 11 21 ... 61
    const QString b = "2 3 4 5 6 7 8 9 10 12";
    QString c;
    for (int z = 1; z <= 70; ++z)
        if (z % 10 != 1 && !b.split(' ').contains(QString::number(z)))
            c += QString::number(z) + ' ';
    tippe(w.txtGroup(1), b);
    tippe(w.txtMin(1), "1");
    tippe(w.txtMax(1), "3");
    tippe(w.txtGroup(2), c);
    tippe(w.txtMin(2), "0");
    tippe(w.txtMax(2), "0");
    QTest::mouseClick(w.optTyp(3), Qt::LeftButton);   // type 5
    ASSERT_EQ(w.modell().KenoTyp(), 5);
    const QString texte[3] = {w.txtGroup(0)->text(), w.txtGroup(1)->text(), w.txtGroup(2)->text()};
    EXPECT_EQ(w.txtMax(0)->text(), "5");

    std::vector<std::vector<int>> erste;
    for (int lauf = 0; lauf < 2; ++lauf) {
        SCOPED_TRACE(lauf);
        if (lauf > 0) {
            QTest::mouseClick(w.optTyp(3), Qt::LeftButton);
            queueMessageAnswer(6);
        }
        QTest::mouseClick(w.cmdButton(2), Qt::LeftButton);
        const auto l = liste();
        // 1 to 3 of B, the rest from A, none of C.
        ASSERT_EQ(l.size(), 4445u);
        for (const auto& reihe : l) {
            int inB = 0;
            for (int z : reihe) {
                const bool zuB = b.split(' ').contains(QString::number(z));
                ASSERT_TRUE(z % 10 == 1 || zuB) << z;   // nothing of C
                inB += zuB;
            }
            ASSERT_TRUE(inB >= 1 && inB <= 3);
        }
        if (lauf == 0)
            erste = l;
        else
            EXPECT_EQ(l, erste);
        EXPECT_EQ(shownMessages().size(), static_cast<size_t>(lauf));   // the question before the second run
        for (int g = 0; g < 3; ++g)
            EXPECT_EQ(w.txtGroup(g)->text().trimmed(), texte[g].trimmed());
        EXPECT_EQ(w.txtMin(0)->text(), "0");
        EXPECT_EQ(w.txtMax(0)->text(), "5");
        EXPECT_EQ(w.txtMin(1)->text(), "1");
        EXPECT_EQ(w.txtMax(1)->text(), "3");
        EXPECT_EQ(w.txtMin(2)->text(), "0");
        EXPECT_EQ(w.txtMax(2)->text(), "0");
        EXPECT_EQ(w.Panel(4)->text(), "Fertig, 4.445  Tippreihen gespeichert");
    }
}

TEST_F(Gruppenfenster, ARunIntoAListWithRowsAsksFirstAndCancelChangesNothing)
{
    frmGruppenspiel w;
    w.optTyp(0)->click();   // type 2: 2,415 rows
    w.cmdButton(2)->click();
    EXPECT_TRUE(shownMessages().empty());   // an empty list is filled unasked
    const QByteArray vorher = testenv::readFile(TippDatei);
    w.txtGroup(0)->setText("1 2 3");
    w.txtMax(0)->setText("2");
    w.txtMin(0)->setText("2");
    for (int antwort : {7, 6}) {
        SCOPED_TRACE(antwort);
        clearMessages();
        queueMessageAnswer(antwort);
        w.optTyp(0)->click();
        w.cmdButton(2)->click();
        ASSERT_EQ(shownMessages().size(), 1u);
        const MessageRequest& f = shownMessages()[0].request;
        EXPECT_EQ(f.title, "Tippliste ist nicht leer");
        EXPECT_EQ(f.text, "Der aktuelle Tipp enthält bereits 2.415 Tippreihen\r\n"
                          "Möchten Sie diese Tippreihen durch die neuen Tippreihen ersetzen?");
        EXPECT_EQ(f.flags, vbYesNo + vbQuestion + vbDefaultButton2);
        EXPECT_EQ(f.caption6, "&Ersetzen");
        EXPECT_EQ(f.caption7, "&Abbrechen");
        if (antwort == 7) {
            EXPECT_EQ(testenv::readFile(TippDatei), vorher);
            EXPECT_TRUE(w.cmdButton(2)->isEnabled());
            EXPECT_EQ(w.Panel(4)->text(), "Fertig, 2.415  Tippreihen gespeichert");
        } else {
            EXPECT_EQ(liste(), (std::vector<std::vector<int>>{{1, 2}, {1, 3}, {2, 3}}));
        }
    }
}

TEST_F(Gruppenfenster, PastedGroupTextFollowsTheGroupRule)
{
    struct Fall {
        const char* eingefuegt;
        const char* text;
        const char* max;
    };
    const Fall faelle[] = {
        {"1,2,3,4,5", "1 2 3 4 5 ", "5"},
        {"45,3  17 3 3", "3 17 45 ", "3"},
        {"7;8\t9\r\n10", "7 8 9 10 ", "4"},
    };
    frmGruppenspiel w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (const Fall& f : faelle) {
        for (bool tastatur : {true, false}) {
            SCOPED_TRACE(std::string(f.eingefuegt) + (tastatur ? " Strg+V" : " Kontextmenü"));
            QApplication::clipboard()->setText(QString::fromUtf8(f.eingefuegt));
            w.txtGroup(0)->clear();
            w.txtGroup(0)->setFocus(Qt::MouseFocusReason);
            if (tastatur)
                QTest::keyClick(w.txtGroup(0), Qt::Key_V, Qt::ControlModifier);
            else
                w.txtGroup(0)->paste();
            w.txtMin(0)->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(w.txtGroup(0)->text(), f.text);
            EXPECT_EQ(w.txtMin(0)->text(), "0");
            EXPECT_EQ(w.txtMax(0)->text(), f.max);
        }
    }
}

TEST_F(Gruppenfenster, PendingInputBringsTheQuestionNoGoesOnYesStops)
{
    frmGruppenspiel w;
    w.optTyp(2)->click();   // type 4: 916,895 ranks
    w.txtGroup(0)->setText("1 2 3 4 5 6 7 8 9 10");
    w.txtMax(0)->setText("2");
    w.txtMin(0)->setText("2");
    w.cmdButton(2)->click();
    const auto ganz = liste();
    ASSERT_FALSE(ganz.empty());

    for (int antwort : {7, 6}) {
        SCOPED_TRACE(antwort);
        clearMessages();
        std::atomic<int> blicke{0};
        setEingabeFuerTests([&] { return ++blicke == 100; });
        queueMessageAnswer(6);   // replace the list
        queueMessageAnswer(antwort);
        w.optTyp(2)->click();
        w.cmdButton(2)->click();
        setEingabeFuerTests({});
        ASSERT_EQ(shownMessages().size(), 2u);
        EXPECT_EQ(shownMessages()[1].request.text, "möchten Sie die Berechnung wirklich abbrechen?");
        EXPECT_EQ(shownMessages()[1].request.flags, 36);
        EXPECT_EQ(shownMessages()[1].request.title, "Abbruch durch Benutzer");
        EXPECT_EQ(MsgAntwort, QString::number(antwort));
        const auto l = liste();
        if (antwort == 7) {
            EXPECT_EQ(l, ganz);
            EXPECT_TRUE(w.Panel(4)->text().startsWith("Fertig, "));
        } else {
            ASSERT_LT(l.size(), ganz.size());
            EXPECT_EQ(l, decltype(l)(ganz.begin(), ganz.begin() + static_cast<long>(l.size())));
            EXPECT_EQ(w.Panel(4)->text(), "Abbruch, " + QLocale(QLocale::German).toString(static_cast<qlonglong>(l.size()))
                                              + " Tippreihen gespeichert");
        }
    }
}

// While the walk goes, the status shows the tips kept and the last rank tried at the last block
// end, as the model has them.
TEST_F(Gruppenfenster, ARunShowsItsKeptTipsAndLastRankAsItGoes)
{
    frmGruppenspiel w;
    w.show();
    w.optTyp(2)->click();   // type 4: 161 blocks
    w.txtGroup(0)->setText("1 2 3 4 5 6 7 8 9 10");
    w.txtMax(0)->setText("2");
    w.txtMin(0)->setText("2");
    // At the 100th look the walk waits a few frames, so the runner shows its last report.
    std::atomic<int> blicke{0};
    QString panel3, panel4;
    GruppenspielModell::Stand stand;
    setEingabeFuerTests([&] {
        if (++blicke == 100) {
            QThread::msleep(5 * kMeldeTaktMs);
            QMetaObject::invokeMethod(&w, [&] {
                panel3 = w.Panel(3)->text();
                panel4 = w.Panel(4)->text();
                stand = w.modell().stand();
            }, Qt::BlockingQueuedConnection);
        }
        return false;
    });
    w.cmdButton(2)->click();
    setEingabeFuerTests({});
    ASSERT_GT(stand.rang, 0);
    EXPECT_EQ(panel3, formatAnzahl(stand.behalten));
    EXPECT_EQ(panel4, formatAnzahl(stand.rang));
    EXPECT_TRUE(w.Panel(4)->text().startsWith("Fertig, "));
}

TEST_F(Gruppenfenster, AFullDiskEndsTheRunWithAMessageAndWholeRecords)
{
    frmGruppenspiel w;
    w.optTyp(3)->click();   // type 5 without a group: 12 million rows do not fit
    setDiskSpaceForTests(100000 * 17);
    w.cmdButton(2)->click();
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(shownMessages()[0].request.title, "Speicherplatz nicht ausreichend");
    EXPECT_FALSE(QFileInfo::exists(TippDatei));
    EXPECT_TRUE(w.cmdButton(2)->isEnabled());

    // With a group the size is not known beforehand: the write fails in the middle.
    clearMessages();
    w.txtGroup(0)->setText("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20");
    w.txtMin(0)->setText("0");
    w.txtMax(0)->setText("4");
    w.cmdButton(2)->click();
    setDiskSpaceForTests(-1);
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(shownMessages()[0].request.flags, 16);
    EXPECT_TRUE(shownMessages()[0].request.text.contains(datentraegerVollText()));
    EXPECT_EQ(QFileInfo(TippDatei).size() % 17, 0);
    EXPECT_EQ(QFileInfo(TippDatei).size(), kGruppenspielPuffer * 17);
    EXPECT_TRUE(w.Panel(4)->text().startsWith("Abbruch, 65.536 "));
}

TEST_F(Gruppenfenster, NeuWithGroupPlayFillsTheMainGrid)
{
    TippDatei.clear();
    TippsJeSchein = 5;
    frmMain haupt;
    haupt.show();
    clearMessages();
    clearModals();
    queueFileName(path("TIPPS/Gruppen"));
    queueMessageAnswer(6);   // tips through groups
    int behalten = -1;
    queueModalHandler([&](QDialog* d) {
        auto* w = qobject_cast<frmGruppenspiel*>(d);
        EXPECT_NE(w, nullptr);
        if (!w)
            return 0;
        fokus(w->txtGroup(0), true);
        klick(w->lblSequenz(10));            // "01-10"
        fokus(w->txtGroup(0), false);
        w->txtMin(0)->setText("2");
        w->txtMax(0)->setText("2");
        durch(w->txtGroup(1), "11 12 13 14 15");
        w->txtMax(1)->setText("1");
        w->txtMin(1)->setText("1");
        w->optTyp(3)->click();               // type 5
        w->cmdButton(2)->click();
        behalten = static_cast<int>(QFileInfo(TippDatei).size() / 17);
        w->cmdButton(0)->click();
        return 0;
    });
    haupt.mnuDatei_Click(0);
    ASSERT_EQ(shownModals().size(), 1u);
    EXPECT_EQ(shownModals()[0], "frmGruppenspiel");
    EXPECT_EQ(TippDatei, path("TIPPS/Gruppen.KENO"));
    EXPECT_EQ(behalten, 45 * 5 * 1485);
    const auto recs = readAllTipps(TippDatei);
    ASSERT_EQ(static_cast<int>(recs.size()), behalten);
    EXPECT_EQ(recs.front().einsatz, 100);
    EXPECT_FALSE(haupt.Grid1()->isHidden());
    EXPECT_GE(haupt.Grid1()->rowCount(), behalten);
}

TEST_F(Gruppenfenster, TheCloseBoxEndsTheWalkFirstThenCloses)
{
    frmGruppenspiel w;
    w.show();
    w.optTyp(4)->click();            // type 6
    w.txtStep(0)->setText("100");    // a walk of 1.3 million tips: a close that ends nothing fails below
    w.txtGroup(0)->setText("70");    // nearly every tip is kept
    w.txtMax(0)->setText("0");
    // The close box is clicked at the walk's 20th look for input, and the walk waits until the
    // window has taken it: how far the walk gets does not depend on the machine's load.
    std::atomic<int> blicke{0};
    bool offenImLauf = false;
    setEingabeFuerTests([&] {
        if (++blicke == 20)
            QMetaObject::invokeMethod(&w, [&] {
                w.close();
                offenImLauf = w.isVisible();
            }, Qt::BlockingQueuedConnection);
        return false;
    });
    w.cmdButton(2)->click();
    EXPECT_GE(blicke.load(), 20);
    EXPECT_TRUE(offenImLauf);     // the close waits for the walk's end
    const qint64 groesse = QFileInfo(TippDatei).size();
    EXPECT_GT(groesse, 0);
    EXPECT_EQ(groesse % 17, 0);   // the list ends on a whole record
    EXPECT_LT(groesse, 1000000 * 17);
    EXPECT_EQ(w.Panel(4)->text().toStdString(),
              ("Abbruch, " + formatAnzahl(groesse / 17) + " Tippreihen gespeichert").toStdString());
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.isHidden());
    EXPECT_TRUE(shownMessages().empty());
}
