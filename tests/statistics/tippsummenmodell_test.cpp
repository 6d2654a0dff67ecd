/*
 * Walks the model behind the tip sum window through its states: type chosen, counting, zoomed or
 * moved by slider, storing. A computation needs typWaehlen, berechnungBeginnen and berechnen in
 * this order; the view, the slider positions and the range to be stored are then all read from the
 * same counts. Which actions are offered follows from that state, and much of the testing is about
 * when an offer appears and when it is withdrawn.
 */
#include "statistics/modTippsummenModell.h"

#include "core/basINI.h"
#include "platform/fileerror.h"
#include "support/draws.h"
#include "support/testenv.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace statistik;

namespace {

class TippsummenModellTest : public ProgramFolderTest {
protected:
    QString ziehungen(int n)
    {
        return testenv::writeFile(path(QStringLiteral("KENO.dat")), serialize(testenv::zufallsZiehungen(n, 1)));
    }
    // The model after a computation of typ over von..bis.
    static void rechne(TippsummenModell& m, const QString& kenoDat, int typ, int von = 1, int bis = 70)
    {
        m.typWaehlen(typ, von, bis);
        m.berechnungBeginnen(von, bis);
        ASSERT_TRUE(m.berechnen(kenoDat).istOk());
    }
    // Adds what is on display, not all that was counted, so a narrowed view gives a smaller total.
    static qint64 summe(const TippsummenAnsicht& a)
    {
        qint64 s = 0;
        for (const auto& p : a.punkte)
            s += p.wert;
        return s;
    }
};

TEST_F(TippsummenModellTest, StartsWithTypeFiveAndNothingToOffer)
{
    // Being const, it also shows that none of these questions changes the model.
    const TippsummenModell m;
    EXPECT_EQ(m.typ(), 5);
    EXPECT_FALSE(m.gezaehlt());
    EXPECT_FALSE(m.schieberBereit());
    EXPECT_FALSE(m.zoomBereit());
    EXPECT_FALSE(m.zurueckBereit());
    EXPECT_FALSE(m.speichernBereit());
    EXPECT_EQ(m.summenbereich().Typ, 5);
}

TEST_F(TippsummenModellTest, RangeChecksNameTheirMessageAndTitle)
{
    TippsummenModell m;
    struct Fall {
        int typ, von, bis;
        bool eingabeOk, abstandOk;
    };
    // The input is fine when von is below bis, and the distance when bis - von is at least the
    // type. For type 5, 1..5 has a distance of 4 and fails although it holds five numbers, while
    // 1..6 passes. With 30..30 both checks fail, so the caller decides which message comes first.
    const Fall faelle[] = {
        {5, 30, 30, false, false}, {5, 40, 30, false, false}, {5, 1, 5, true, false},
        {5, 1, 6, true, true},     {10, 1, 11, true, true},   {10, 1, 10, true, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.typ << " " << f.von << ".." << f.bis);
        // The range given here is wide enough for every type in the table, so this call sets the
        // type without a message.
        m.typWaehlen(f.typ, 1, 70);
        const Ergebnis e = m.eingabePruefen(f.von, f.bis);
        const Ergebnis a = m.abstandPruefen(f.von, f.bis);
        EXPECT_EQ(e.istOk(), f.eingabeOk);
        EXPECT_EQ(a.istOk(), f.abstandOk);
        if (!e) {
            EXPECT_EQ(e.titel, QStringLiteral("Eingabefehler"));
        }
        if (!a) {
            EXPECT_EQ(a.titel, QStringLiteral("Berechnung abgerochen"));
        }
    }
    m.typWaehlen(5, 1, 70);
    EXPECT_EQ(m.eingabePruefen(30, 30).grund, QStringLiteral("Der VON-Wert des gewählten Zahlenbereichs\r\ndarf nicht größer "
                                                             "sein als der BIS-Wert!\r\nBitte berichtigen sie die Eingabe"));
    EXPECT_EQ(m.abstandPruefen(1, 5).grund,
              QStringLiteral("Der VON-Wert plus Kenotyp ist größer als der BIS-Wert!\r\nDie Berechnung kann deshalb "
                             "nicht durchgeführt werden.\r\nFür Berechnungen des Kenotyp 5 beträgt der\r\n"
                             "minimale Zahlenabstand 5\r\n\r\nBitte berichtigen die Zahleneingabe."));

    // A type the range is too small for is taken, with its message.
    const Ergebnis t = m.typWaehlen(7, 60, 66);
    EXPECT_EQ(m.typ(), 7);
    EXPECT_EQ(t.titel, QStringLiteral("Kenotyp wurde geändert"));
    EXPECT_EQ(t.grund, QStringLiteral("Der VON-Wert plus Kenotyp ist größer als der BIS-Wert!\r\nFür Berechnungen des "
                                      "Kenotyp 7 beträgt der\r\nminimale Zahlenabstand 7\r\n\r\nBitte berichtigen die "
                                      "Zahleneingabe."));
    EXPECT_TRUE(m.typWaehlen(7, 60, 67).istOk());
}

TEST_F(TippsummenModellTest, ComputesTheWholeRangeWithItsLabelsTitleAndSliders)
{
    const QString dat = ziehungen(120);
    TippsummenModell m;
    rechne(m, dat, 2);
    EXPECT_TRUE(m.zoomBereit());
    EXPECT_TRUE(m.schieberBereit());
    // The whole range is on display, so there is nothing narrower to store and nothing to go back
    // to.
    EXPECT_FALSE(m.speichernBereit());
    EXPECT_FALSE(m.zurueckBereit());
    const TippsummenAnsicht a = m.ansicht();
    // The points are indexed right after this, so a wrong size has to end the test here.
    ASSERT_EQ(a.punkte.size(), 137);
    EXPECT_EQ(a.titel, QStringLiteral("Tippsummenbereich der Zahlen 1 bis 70 - Tippsummen 3 - 139"));
    EXPECT_EQ(a.punkte[0].label, QString());      // 3
    // A point's index is its sum less 3, so 11 stands for 14, the first multiple of the label step
    // 14. The last point, 139, is labelled though it is no multiple.
    EXPECT_EQ(a.punkte[11].label, QStringLiteral("14"));
    EXPECT_EQ(a.punkte[136].label, QStringLiteral("139"));
    EXPECT_EQ(a.punkte[67].beschreibung,
              QStringLiteral("TS 70 = ") + QString::number(m.zaehlung().anzahlBei(70)) + QStringLiteral(" x gezogen"));
    EXPECT_EQ(summe(a), 120 * 190);
    EXPECT_EQ(m.bereiche(), (SliderBereiche{3, 71, 71, 139}));
    EXPECT_EQ(m.unten(), 3);
    EXPECT_EQ(m.oben(), 139);
    EXPECT_EQ(m.summenbereich(), (Summenbereich{3, 139, 2}));

    // BIS 6 for type 5: the six sums 15..20.
    rechne(m, dat, 5, 1, 6);
    EXPECT_EQ(m.ansicht().punkte.size(), 6);
}

TEST_F(TippsummenModellTest, ZoomsTwiceStepsGoesBackAndForgetsTheCountsOnATypeChange)
{
    TippsummenModell m;
    rechne(m, ziehungen(120), 2);

    // Zoom twice: the second range lies inside the first.
    m.zoomAufDurchschnitt();
    const Summenbereich erster = m.summenbereich();
    EXPECT_TRUE(m.speichernBereit());
    EXPECT_TRUE(m.zurueckBereit());
    EXPECT_EQ(m.ansicht().titel, QStringLiteral("Zoombereich - Tippsummen %1 - %2").arg(erster.UntereSumme).arg(erster.ObereSumme));
    EXPECT_EQ(m.unten(), erster.UntereSumme);
    EXPECT_EQ(m.oben(), erster.ObereSumme);
    m.zoomAufDurchschnitt();
    const Summenbereich zweiter = m.summenbereich();
    EXPECT_GE(zweiter.UntereSumme, erster.UntereSumme);
    EXPECT_LE(zweiter.ObereSumme, erster.ObereSumme);
    // The ranges have to shrink, not merely stay within each other, or a second zoom would have no
    // effect.
    EXPECT_LT(zweiter.ObereSumme - zweiter.UntereSumme, erster.ObereSumme - erster.UntereSumme);
    EXPECT_EQ(m.ansicht().punkte.size(), zweiter.ObereSumme - zweiter.UntereSumme + 1);

    // A step of the upper slider; a position beyond its range stops at its end.
    EXPECT_TRUE(m.obenSetzen(zweiter.ObereSumme + 1));
    EXPECT_EQ(m.summenbereich().ObereSumme, zweiter.ObereSumme + 1);
    EXPECT_EQ(m.ansicht().punkte.size(), zweiter.ObereSumme + 1 - zweiter.UntereSumme + 1);
    // The lower slider ends at the middle of 3..139, so 500 becomes 71. The step leaves the upper
    // handle where it is.
    m.untenSetzen(500);
    EXPECT_EQ(m.unten(), 71);
    EXPECT_EQ(m.ansicht().punkte.front().label, QString());   // 71 is no multiple of 14

    // "Zurück": the whole range with its title, the handles at their ends.
    m.zurueck();
    EXPECT_EQ(m.ansicht().punkte.size(), 137);
    EXPECT_EQ(m.ansicht().titel, QStringLiteral("Tippsummenbereich der Zahlen 1 bis 70 - Tippsummen 3 - 139"));
    EXPECT_EQ(m.unten(), 3);
    EXPECT_EQ(m.oben(), 139);
    EXPECT_EQ(m.summenbereich(), (Summenbereich{3, 139, 2}));

    // A type change: nothing of the type-2 counts can be zoomed or stored for type 7.
    m.untenSetzen(20);
    m.typWaehlen(7, 1, 70);
    EXPECT_EQ(m.summenbereich().Typ, 7);
    EXPECT_FALSE(m.zurueckBereit());
    EXPECT_FALSE(m.zoomBereit());
    EXPECT_FALSE(m.speichernBereit());
    EXPECT_FALSE(m.schieberBereit());
    // typWaehlen drops the counts but leaves the slider limits of type 2; new limits come with
    // berechnungBeginnen. In between, summenbereich() already names type 7, so the withheld offers
    // keep old sums from being stored under the new type.
    EXPECT_EQ(m.bereiche().untenMin, 3);   // ranges kept, handles at their ends
    EXPECT_EQ(m.unten(), 3);
    m.berechnungBeginnen(1, 70);
    // The sliders are ready once the computation has begun, before any draw is counted. Their
    // lower limit is now 1+2+...+7 = 28.
    EXPECT_TRUE(m.schieberBereit());
    EXPECT_EQ(m.bereiche().untenMin, 28);
}

TEST_F(TippsummenModellTest, AReleasedSliderOffersTheStoreButNotBeforeAComputation)
{
    TippsummenModell m;
    EXPECT_FALSE(m.obenSetzen(50));
    EXPECT_FALSE(m.schieberLosgelassen());
    EXPECT_FALSE(m.speichernBereit());

    rechne(m, ziehungen(60), 3);   // sums 6..207
    // Moving the handle changes the range at once, but the store is offered on release, so it does
    // not flicker on while the handle is being dragged.
    EXPECT_TRUE(m.untenSetzen(40));
    EXPECT_FALSE(m.speichernBereit());
    EXPECT_TRUE(m.schieberLosgelassen());
    EXPECT_TRUE(m.speichernBereit());
    EXPECT_EQ(m.summenbereich(), (Summenbereich{40, 207, 3}));
    EXPECT_EQ(m.ansicht().titel, QStringLiteral("Zoombereich - Tippsummen 40 - 207"));
}

TEST_F(TippsummenModellTest, ACancelKeepsTheCountsSoFarAndTheNewRanges)
{
    const QString dat = ziehungen(400);
    TippsummenModell m;
    // A complete computation over a smaller range comes first, so the checks below can tell its
    // sums, which end at 79, from those of the cancelled one.
    rechne(m, dat, 2, 1, 40);
    m.berechnungBeginnen(1, 70);
    // Stops at the report for draw 50, which arrives before that draw is counted, hence 49.
    const Ergebnis e = m.berechnen(dat, [](qint64 i, qint64, const QString&) { return i < 50; });
    EXPECT_TRUE(e.istAbgebrochen());
    EXPECT_EQ(m.zaehlung().geprueft, 49);
    EXPECT_EQ(m.bereiche().obenMax, 139);   // ranges of the cancelled computation

    // A slider step shows the partial counts.
    m.obenSetzen(138);
    // At most 49 x 190 = 9,310 choices can show. The view now ends at 138, so any pair of 69 and
    // 70, the one way to reach 139, is left out and the total may be lower.
    EXPECT_GT(summe(m.ansicht()), 0);
    EXPECT_LE(summe(m.ansicht()), 49 * 190);
}

TEST_F(TippsummenModellTest, StoresTheRangeOnDisplayOrNamesTheCause)
{
    const QString ini = testenv::writeFile(path(QStringLiteral("Quotara.ini")),
                                           "[Tippsumme]\r\nVon=3 6 10 15 21 28 36 45 55\r\nBis=139 207 274 340 405 469 532 594 655\r\n");
    TippsummenModell m;
    rechne(m, ziehungen(60), 5);
    m.zoomAufDurchschnitt();
    const Summenbereich b = m.summenbereich();

    EXPECT_EQ(m.speichernFragen(),
              QStringLiteral("Möchten Sie den Tippsummenbereich %1 - %2 für den Keno-Typ 5 speichern?\r\nDieser "
                             "Bereich wird dann zukünftig als Vorgabe bei der Erstellung der Tippreihen verwendet.")
                  .arg(b.UntereSumme)
                  .arg(b.ObereSumme));
    // Asking the question withdraws the offer, so the store cannot be started twice while the
    // answer is open. nichtSpeichern() brings it back, a successful speichern() does not.
    EXPECT_FALSE(m.speichernBereit());
    m.nichtSpeichern();
    EXPECT_TRUE(m.speichernBereit());

    m.speichernFragen();
    ASSERT_TRUE(m.speichern(ini).istOk());
    EXPECT_FALSE(m.speichernBereit());
    // Type 5 owns the fourth field of both lists; the other eight must read as before.
    EXPECT_EQ(ReadINI(QStringLiteral("Tippsumme"), QStringLiteral("Von"), QString(), ini),
              QStringLiteral("3 6 10 %1 21 28 36 45 55").arg(b.UntereSumme));
    EXPECT_EQ(ReadINI(QStringLiteral("Tippsumme"), QStringLiteral("Bis"), QString(), ini),
              QStringLiteral("139 207 274 %1 405 469 532 594 655").arg(b.ObereSumme));

    // The same range is stored again on a full disk. The write is attempted and its failure
    // reported although the file already holds these values.
    platform::setDiskSpaceForTests(0);
    const Ergebnis e = m.speichern(ini);
    platform::setDiskSpaceForTests(-1);
    EXPECT_TRUE(e.istFehler());
    EXPECT_TRUE(e.grund.startsWith(
        QStringLiteral("Der neue Tippsummenbereich konnte nicht gespeichert werden!\r\nMöglicherweise ist die Quotara.ini defekt.")))
        << e.grund.toStdString();
    // The fixed text comes first and the cause is added behind it, so the user sees both the
    // general hint and what went wrong.
    EXPECT_TRUE(e.grund.contains(platform::datentraegerVollText())) << e.grund.toStdString();
    EXPECT_EQ(e.titel, QStringLiteral("Fehler beim Speichern"));
}

} // namespace
