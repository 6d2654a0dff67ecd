/*
 * Checks the window for sums of tips against generated draws: input limits, chart, zoom,
 * cancelling and storing of a range. Button 2 counts over the range in the two fields, button 3
 * narrows the chart, button 1 returns to the whole range, button 4 stores the zoomed range and
 * button 5 cancels. Counts exist only after a computation, so zooming and storing depend on it,
 * and a type change discards that state. The option at index i stands for type i + 2. Clicks run
 * synchronously, so whatever must happen during a computation or a message box is queued
 * beforehand.
 */
#include "statistics/frmTippsummen.h"

#include "core/basINI.h"
#include "core/globals.h"
#include "platform/chart_ui.h"
#include "platform/fileerror.h"
#include "platform/msgbox.h"
#include "support/draws.h"
#include "support/fenster.h"
#include "support/testenv.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QtTest/QTest>


QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// The fixture gives each test its own program folder and small helpers that act on the window as a
// user would.
class FrmTippsummenTest : public ProgramFolderTest {
protected:
    // The date set here is the source of the chart's footer "Stand: 24.12.2024". The ini path has
    // to be set before a window opens or a range is stored.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        InnenTop = 0;
        InnenHoehe = 0;
        RechtsLeft = 0;
        RechtsBreite = 0;
        IniDatei = path(QStringLiteral("Quotara.ini"));
        LetzteZiehungDatum = QStringLiteral("24.12.2024");
    }
    // Replaces KENO.dat with n generated draws. It may be called while the window is already open,
    // as long as it comes before the click that counts.
    void ziehungen(int n) { testenv::writeFile(path(QStringLiteral("KENO.dat")), serialize(testenv::zufallsZiehungen(n, 1))); }
    std::unique_ptr<frmTippsummen> oeffnen()
    {
        return testenv::gezeigtesFenster<frmTippsummen>();
    }
    static void klick(frmTippsummen& w, int i) { w.cmdButton(i)->click(); }
    // The corrections under test follow key events. setText() or clear() alone sends none, so the
    // text is entered with simulated keys, and a Backspace in the empty field gives a key release
    // that leaves it empty.
    static void tippe(QLineEdit* feld, const char* text)
    {
        // Typed into an empty field; "" is a Backspace there.
        feld->setFocus();
        feld->clear();
        if (*text)
            QTest::keyClicks(feld, QString::fromLatin1(text));
        else
            QTest::keyClick(feld, Qt::Key_Backspace);
    }
    static QString status(frmTippsummen& w) { return w.Panel(4)->text(); }
    // at() throws on an index that does not exist, so a missing message ends the test with an
    // error instead of reading past the end.
    static QString meldung(size_t i = 0) { return platform::shownMessages().at(i).request.text; }
};

TEST_F(FrmTippsummenTest, RangeMessagesAndKeyUpCorrections)
{
    // No draw file exists yet. The refused ranges further down therefore have to be caught before
    // any counting.
    auto w = oeffnen();
    EXPECT_EQ(w->aktuellerTyp(), 5);
    EXPECT_TRUE(w->optTyp(3)->isChecked());
    EXPECT_FALSE(w->Slider1(0)->isEnabled());
    EXPECT_FALSE(w->cmdButton(1)->isEnabled());
    EXPECT_FALSE(w->cmdButton(3)->isEnabled());
    EXPECT_FALSE(w->cmdButton(4)->isEnabled());
    EXPECT_FALSE(w->cmdButton(5)->isVisible());

    struct Fall {
        QLineEdit* feld;
        const char* getippt;
        const char* bleibt;
    };
    // Values out of range and empty fields return to the outer limit, 1 for VON and 70 for BIS. At
    // type 5, VON may be 65, since 65 plus 5 still reaches 70; BIS 45 also stays.
    const Fall faelle[] = {
        {w->txtVon(), "0", "1"}, {w->txtVon(), "65", "65"}, {w->txtVon(), "", "1"},
        {w->txtBis(), "0", "70"}, {w->txtBis(), "", "70"},   {w->txtBis(), "7a5", "70"}, {w->txtBis(), "45", "45"},
    };
    for (const Fall& f : faelle) {
        tippe(f.feld, f.getippt);
        EXPECT_EQ(f.feld->text(), QString::fromLatin1(f.bleibt)) << f.getippt;
    }
    w->optTyp(8)->click();   // type 10: VON at most 60
    // The same 65 that was kept at type 5 is now lowered to 60, because the limit follows the
    // selected type.
    platform::clearMessages();
    tippe(w->txtVon(), "65");
    EXPECT_EQ(w->txtVon()->text(), QStringLiteral("60"));

    struct Bereich {
        int typ;
        const char* von;
        const char* bis;
        const char* titel;
    };
    // Both ranges are too narrow for type 5: 30 + 5 exceeds 30, and 1 + 5 = 6 exceeds 5. The case
    // of equal limits has its own title.
    const Bereich bereiche[] = {{5, "30", "30", "Eingabefehler"}, {5, "1", "5", "Berechnung abgerochen"}};
    for (const Bereich& b : bereiche) {
        w->optTyp(b.typ - 2)->click();
        // setText() sends no key events, so the key corrections stay out of it and the check at
        // the click sees the values as given.
        w->txtVon()->setText(QString::fromLatin1(b.von));
        w->txtBis()->setText(QString::fromLatin1(b.bis));
        platform::clearMessages();
        klick(*w, 2);
        ASSERT_EQ(platform::shownMessages().size(), 1u);
        EXPECT_EQ(platform::shownMessages()[0].request.title, QString::fromLatin1(b.titel));
        EXPECT_FALSE(w->Slider1(0)->isEnabled());
    }
    // The messages were cleared in each pass, so this is the text for the last case, 1 to 5.
    EXPECT_EQ(meldung(), QStringLiteral("Der VON-Wert plus Kenotyp ist größer als der BIS-Wert!\r\nDie Berechnung kann deshalb "
                                        "nicht durchgeführt werden.\r\nFür Berechnungen des Kenotyp 5 beträgt der\r\n"
                                        "minimale Zahlenabstand 5\r\n\r\nBitte berichtigen die Zahleneingabe."));
    EXPECT_EQ(platform::shownMessages()[0].request.flags, 64);

    // BIS 6 is accepted: the six sums 15..20.
    ziehungen(3);
    w->txtBis()->setText(QStringLiteral("6"));
    platform::clearMessages();
    klick(*w, 2);
    EXPECT_TRUE(platform::shownMessages().empty());
    // From 1 to 6 the smallest sum of five numbers is 1+2+3+4+5 = 15 and the largest 2+3+4+5+6 =
    // 20, which makes six points.
    EXPECT_EQ(w->Graph1()->pointCount(), 6);
}

// The counts, bars, zoom and type change themselves: TippsummenModellTest. Here: the window
// shows what its model holds after each click.
TEST_F(FrmTippsummenTest, ComputesZoomsGoesBackAndChangesType)
{
    ziehungen(120);
    auto w = oeffnen();
    w->optTyp(0)->click();   // type 2 over 1..70
    klick(*w, 2);
    EXPECT_EQ(status(*w), QStringLiteral("120 Ziehungen geprüft"));
    // The pointer stays valid through all later steps, as the window redraws the same chart and
    // does not replace it.
    platform::Diagramm* g = w->Graph1();
    // Two numbers from 1 to 70 sum to at least 1 + 2 = 3 and at most 69 + 70 = 139: 137 different
    // sums.
    ASSERT_EQ(g->pointCount(), 137);
    EXPECT_EQ(g->titel(), QStringLiteral("Tippsummenbereich der Zahlen 1 bis 70 - Tippsummen 3 - 139"));
    EXPECT_EQ(g->fusszeile(), QStringLiteral("Stand: 24.12.2024"));
    EXPECT_EQ(g->points(), w->modell().ansicht().punkte);
    // The two sliders share the range and meet at its middle, (3 + 139) / 2 = 71. The lower handle
    // can therefore never pass the upper one.
    EXPECT_EQ(w->Slider1(0)->minimum(), 3);
    EXPECT_EQ(w->Slider1(0)->maximum(), 71);
    EXPECT_EQ(w->Slider1(1)->minimum(), 71);
    EXPECT_EQ(w->Slider1(1)->maximum(), 139);
    EXPECT_TRUE(w->cmdButton(3)->isEnabled());
    // Storing is not offered for the whole range; it becomes possible with the zoom.
    EXPECT_FALSE(w->cmdButton(4)->isEnabled());

    klick(*w, 3);
    // This is a copy, so the bounds found by the zoom can still be compared after the slider has
    // moved.
    const auto erster = w->summenbereich();
    EXPECT_TRUE(w->cmdButton(4)->isEnabled());
    EXPECT_TRUE(w->cmdButton(1)->isEnabled());
    EXPECT_EQ(g->titel(), QStringLiteral("Zoombereich - Tippsummen %1 - %2").arg(erster.UntereSumme).arg(erster.ObereSumme));
    EXPECT_EQ(w->Slider1(0)->value(), erster.UntereSumme);
    EXPECT_EQ(w->Slider1(1)->value(), erster.ObereSumme);

    // A keyboard step on a slider redraws at once.
    w->Slider1(1)->setFocus();
    // One key step raises the upper sum by 1. The number of points is upper minus lower plus 1, as
    // both ends belong to the range.
    QTest::keyClick(w->Slider1(1), Qt::Key_Right);
    EXPECT_EQ(w->summenbereich().ObereSumme, erster.ObereSumme + 1);
    EXPECT_EQ(g->pointCount(), erster.ObereSumme + 1 - erster.UntereSumme + 1);

    // "Zurück": the whole range with its title.
    klick(*w, 1);
    EXPECT_EQ(g->pointCount(), 137);
    EXPECT_EQ(g->titel(), QStringLiteral("Tippsummenbereich der Zahlen 1 bis 70 - Tippsummen 3 - 139"));
    EXPECT_EQ(w->Slider1(0)->value(), 3);
    EXPECT_EQ(w->Slider1(1)->value(), 139);

    // A type change: nothing of the type-2 counts can be zoomed or stored for type 7.
    w->optTyp(5)->click();
    EXPECT_EQ(g->titel(), QStringLiteral("Kenotyp 7"));
    EXPECT_EQ(g->pointCount(), 0);
    EXPECT_EQ(w->summenbereich().Typ, 7);
    for (int i : {1, 3, 4})
        EXPECT_FALSE(w->cmdButton(i)->isEnabled()) << i;
    EXPECT_FALSE(w->Slider1(0)->isEnabled());
    EXPECT_FALSE(w->Slider1(1)->isEnabled());
    EXPECT_EQ(w->Slider1(0)->minimum(), 3);   // ranges kept
    klick(*w, 2);
    EXPECT_TRUE(w->Slider1(0)->isEnabled());
    // The slider range changes only with the new computation: the smallest sum for type 7 is
    // 1+2+...+7 = 28.
    EXPECT_EQ(w->Slider1(0)->minimum(), 28);
}

// A click on a slider's track moves the handle by a page without pressing it: its release
// counts like the end of a drag.
TEST_F(FrmTippsummenTest, ATrackClickOnEitherSliderZoomsAndEnablesStoring)
{
    ziehungen(60);
    auto w = oeffnen();
    // The limits follow from 1+2+3 = 6 and 68+69+70 = 207.
    w->optTyp(1)->click();   // type 3 over 1..70: sums 6..207
    klick(*w, 2);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        klick(*w, 1);   // "Zurück": both handles at their outer ends
        // Switched off by hand, so that the button can be enabled at the end only through the
        // click on the track, not left over from the previous pass.
        w->cmdButton(4)->setEnabled(false);
        QSlider* s = w->Slider1(i);
        const int vorher = s->value();
        // the lower slider's handle stands at its left end, the upper one's at its right end
        const QPoint spur(i == 0 ? s->width() * 3 / 4 : s->width() / 4, s->height() / 2);
        QTest::mouseClick(s, Qt::LeftButton, {}, spur);
        // How far one click moves the handle is left open; what counts is that title and range
        // follow the values the sliders then have.
        EXPECT_NE(s->value(), vorher);
        EXPECT_EQ(w->Graph1()->titel(), QStringLiteral("Zoombereich - Tippsummen %1 - %2")
                                            .arg(w->Slider1(0)->value())
                                            .arg(w->Slider1(1)->value()));
        EXPECT_EQ(w->summenbereich().UntereSumme, w->Slider1(0)->value());
        EXPECT_EQ(w->summenbereich().ObereSumme, w->Slider1(1)->value());
        EXPECT_TRUE(w->cmdButton(4)->isEnabled());
        EXPECT_TRUE(w->txtVon()->hasFocus());
    }
}

TEST_F(FrmTippsummenTest, CancelHalfWayKeepsTheCountsSoFarAndThePreviousChart)
{
    // The draws must outnumber what is counted before events are first handled, otherwise the
    // computation would be over before the cancel could arrive.
    ziehungen(400);
    auto w = oeffnen();
    w->optTyp(0)->click();
    // A first complete computation over 1 to 40 leaves a chart whose title differs from that of 1
    // to 70, so a wrongly replaced chart would show.
    w->txtBis()->setText(QStringLiteral("40"));
    klick(*w, 2);
    const QString vorher = w->Graph1()->titel();
    w->txtBis()->setText(QStringLiteral("70"));

    // "Abbrechen" is clicked as soon as the computation lets events through; while it runs
    // nothing else of the window acts.
    bool gesperrt = false;
    // The click on button 2 returns only after the computation, so the cancel has to be queued
    // before it. A timer with delay 0 fires as soon as the computation handles events.
    QTimer::singleShot(0, w.get(), [&] {
        gesperrt = !w->cmdButton(2)->isEnabled() && !w->cmdButton(0)->isVisible() && !w->Slider1(0)->isEnabled()
                   && !w->optTyp(1)->isEnabled() && !w->txtVon()->isEnabled();
        EXPECT_TRUE(w->cmdButton(5)->isVisible());
        w->cmdButton(5)->click();
    });
    klick(*w, 2);
    EXPECT_TRUE(gesperrt);
    EXPECT_EQ(status(*w), QStringLiteral("Berechnung abgebrochen!"));
    EXPECT_EQ(w->Graph1()->titel(), vorher);
    EXPECT_FALSE(w->cmdButton(5)->isVisible());
    EXPECT_TRUE(w->cmdButton(0)->isVisible());
    EXPECT_TRUE(w->cmdButton(2)->isEnabled());
    EXPECT_EQ(w->zaehlung().geprueft, 49);
    // The sliders already carry the limit of 1 to 70, which is 139; the chart shown for 1 to 40
    // ends at 39 + 40 = 79.
    EXPECT_EQ(w->Slider1(1)->maximum(), 139);   // ranges of the cancelled computation

    // Closing the window while it counts ends the computation first, then the window.
    QTimer::singleShot(0, w.get(), [&] { w->close(); });
    klick(*w, 2);
    EXPECT_EQ(status(*w), QStringLiteral("Berechnung abgebrochen!"));
    // The close is completed through later events, so a few rounds are handled before the window
    // is expected to be gone. The object itself lives on in the unique_ptr and can be shown again.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
    w->show();

    // Dragging a slider shows the partial counts.
    w->Slider1(1)->setValue(138);
    qint64 summe = 0;
    for (const auto& p : w->Graph1()->points())
        summe += p.wert;
    EXPECT_GT(summe, 0);
    // A draw of 20 numbers holds 20 * 19 / 2 = 190 pairs, so 49 draws give at most 9,310 counts.
    // It may be fewer because of the sum left out.
    EXPECT_LE(summe, 49 * 190);
}

TEST_F(FrmTippsummenTest, StoreYesNoAndAFailedWrite)
{
    ziehungen(60);
    // Each key holds nine values for the types 2 to 10. The fourth belongs to type 5, with
    // 1+2+3+4+5 = 15 and 66+67+68+69+70 = 340 as its widest range.
    testenv::writeFile(IniDatei, "[Tippsumme]\r\nVon=3 6 10 15 21 28 36 45 55\r\nBis=139 207 274 340 405 469 532 594 655\r\n");
    auto w = oeffnen();
    klick(*w, 2);          // type 5
    klick(*w, 3);          // zoom
    const auto b = w->summenbereich();
    ASSERT_EQ(b.Typ, 5);

    // The box is answered from the queue during the click, so the answer has to be there first.
    platform::queueMessageAnswer(vbNo);
    klick(*w, 4);
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    const platform::MessageRequest& frage = platform::shownMessages()[0].request;
    EXPECT_TRUE(frage.plainSystemBox);
    EXPECT_EQ(frage.flags, 36);
    EXPECT_EQ(frage.title, QStringLiteral("Tippsummenbereich als Vorgabe speichern"));
    EXPECT_EQ(frage.text, QStringLiteral("Möchten Sie den Tippsummenbereich %1 - %2 für den Keno-Typ 5 speichern?\r\nDieser "
                                         "Bereich wird dann zukünftig als Vorgabe bei der Erstellung der Tippreihen verwendet.")
                              .arg(b.UntereSumme)
                              .arg(b.ObereSumme));
    // A "no" leaves everything as it was: the range can still be stored and the ini file is
    // unchanged.
    EXPECT_TRUE(w->cmdButton(4)->isEnabled());
    EXPECT_EQ(ReadINI(QStringLiteral("Tippsumme"), QStringLiteral("Von"), QString(), IniDatei),
              QStringLiteral("3 6 10 15 21 28 36 45 55"));

    platform::queueMessageAnswer(vbYes);
    klick(*w, 4);
    EXPECT_FALSE(w->cmdButton(4)->isEnabled());
    EXPECT_EQ(status(*w), QStringLiteral("Der neue Tippsummenbereich wurde gespeichert"));
    // Only the fourth value may change. The others must be written back as they were, since all
    // types share one line.
    EXPECT_EQ(ReadINI(QStringLiteral("Tippsumme"), QStringLiteral("Von"), QString(), IniDatei),
              QStringLiteral("3 6 10 %1 21 28 36 45 55").arg(b.UntereSumme));
    EXPECT_EQ(ReadINI(QStringLiteral("Tippsumme"), QStringLiteral("Bis"), QString(), IniDatei),
              QStringLiteral("139 207 274 %1 405 469 532 594 655").arg(b.ObereSumme));

    // A write that fails takes the failure path, never "gespeichert".
    klick(*w, 3);
    platform::clearMessages();
    platform::setDiskSpaceForTests(0);
    platform::queueMessageAnswer(vbYes);
    klick(*w, 4);
    // Reset right after the click, because a failing ASSERT below leaves the test and would
    // otherwise keep the setting for later ones.
    platform::setDiskSpaceForTests(-1);
    EXPECT_EQ(status(*w), QStringLiteral("Fehler beim Speichern des Tippsummenbereiches"));
    // The first message is the question, the second the error.
    ASSERT_EQ(platform::shownMessages().size(), 2u);
    const QString fehler = platform::shownMessages()[1].request.text;
    EXPECT_TRUE(fehler.startsWith(
        QStringLiteral("Der neue Tippsummenbereich konnte nicht gespeichert werden!\r\nMöglicherweise ist die Quotara.ini defekt.")))
        << fehler.toStdString();
    EXPECT_TRUE(fehler.contains(platform::datentraegerVollText())) << fehler.toStdString();
    EXPECT_EQ(platform::shownMessages()[1].request.title, QStringLiteral("Fehler beim Speichern"));
}

} // namespace
