// The number ranking without its window: the weights and when they are stored, the checks of
// the rank boxes, the computation with its reports, the ranks charted and handed over, the save.
#include "statistics/modRangfolgeModell.h"

#include "core/globals.h"
#include "platform/profile.h"
#include "statistics/dreiziehungen.h"

#include <QDir>

namespace {

using statistik::RangfolgeModell;

class RangfolgeModellTest : public DreiZiehungen {
protected:
    // The default "-" is no possible list of weights, so a missing entry can be told from a stored
    // one.
    QString gespeichert() const { return platform::GetPrivateProfileString("Programm", "Rangfolge", "-", IniDatei); }
};

TEST_F(RangfolgeModellTest, WeightsAreReadAndStoredOnlyAtOneHundredPercent)
{
    struct Fall {
        const char* gespeichert;
        statistik::Gewichte gewichte;
    };
    // A point of weight is worth 5 %, so five weights summing to 20 make 100 %: 1+2+3+4+10 and
    // 4+4+4+4+4 both do. An entry that cannot be read completely gives five fours. The last pass
    // leaves "4 4 x" in the ini file, which the steps after the loop build on.
    for (const Fall& f : {Fall{"1 2 3 4 10", {1, 2, 3, 4, 10}}, Fall{"4 4 x", {4, 4, 4, 4, 4}}}) {
        platform::WritePrivateProfileString("Programm", "Rangfolge", f.gespeichert, IniDatei);
        RangfolgeModell m;
        m.gewichteLaden(IniDatei);
        EXPECT_EQ(m.gewichte(), f.gewichte) << f.gespeichert;
        EXPECT_EQ(m.summeText(), "100%");
    }
    RangfolgeModell m;
    m.gewichteLaden(IniDatei);
    m.parameterOeffnen();
    // The sum is now 5+4+4+4+4 = 21, or 105 %. The change stays in the model only: the ini entry
    // is untouched and the parameters cannot be closed.
    m.gewichtWaehlen(0, 5);   // 25 %
    EXPECT_EQ(m.summeText(), "105%");
    EXPECT_FALSE(m.vollstaendig());
    EXPECT_EQ(gespeichert(), "4 4 x");
    EXPECT_FALSE(m.parameterSchliessen());
    EXPECT_TRUE(m.parameterOffen());
    // 5+3+4+4+4 = 20 reaches 100 % again, and this selection itself stores the weights, before the
    // parameters are closed.
    m.gewichtWaehlen(1, 3);   // 15 %
    EXPECT_EQ(m.summeText(), "100%");
    EXPECT_EQ(gespeichert(), "5 3 4 4 4");
    EXPECT_TRUE(m.parameterSchliessen());
    EXPECT_FALSE(m.parameterOffen());
}

TEST_F(RangfolgeModellTest, RankBoxesAreCheckedAndVonAboveBisIsReset)
{
    struct Fall {
        bool von;
        qint64 wert;
        const char* meldung;   // none when null
        qint64 danach;
    };
    // The cases lie directly on both sides of each limit. A refused value is replaced by the outer
    // end of its own box, 1 or 70, while 69 and 2 are kept.
    const Fall faelle[] = {
        {true, 0, "Der Von-Wert muss zwischen 1 und 69 liegen", 1},
        {true, 70, "Der Von-Wert muss zwischen 1 und 69 liegen", 1},
        {false, 1, "Der Bis-Wert muss zwischen 2 und 70 liegen", 70},
        {false, 71, "Der Bis-Wert muss zwischen 2 und 70 liegen", 70},
        {true, 69, nullptr, 69},
        {false, 2, nullptr, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert);
        RangfolgeModell m;
        // The other box gets its outer value, so only the one under test can cause the result.
        m.bereichEingeben(f.von ? f.wert : 1, f.von ? 70 : f.wert);
        const Ergebnis e = f.von ? m.vonPruefen() : m.bisPruefen();
        EXPECT_EQ(e.istOk(), f.meldung == nullptr);
        if (f.meldung) {
            EXPECT_EQ(e.grund, QString::fromUtf8(f.meldung));
            EXPECT_EQ(e.titel, "Eingabefehler");
        }
        EXPECT_EQ(f.von ? m.von() : m.bis(), f.danach);
    }
    RangfolgeModell m;
    // Each value is valid by itself; only the comparison of the two fails, and it resets both
    // boxes.
    m.bereichEingeben(10, 5);
    const Ergebnis e = m.bereichPruefen();
    EXPECT_EQ(e.grund, "Der Von-Wert muss kleiner sein als der Bis-Wert.\r\nDie Werte werden zurückgesetzt.");
    EXPECT_EQ(e.titel, "Eingabefehler");
    EXPECT_EQ(m.von(), 1);
    EXPECT_EQ(m.bis(), 70);
    m.bereichEingeben(7, 7);   // one bar
    EXPECT_TRUE(m.bereichPruefen());
}

// The ranks of the boxes at the computation are charted and handed over; a change of the boxes
// afterwards waits for the next computation.
TEST_F(RangfolgeModellTest, ComputationChartsAndHandsOverTheRanksOfItsTime)
{
    RangfolgeModell m;
    m.gewichteLaden(IniDatei);
    EXPECT_FALSE(m.speichernMoeglich());
    EXPECT_FALSE(m.uebergabeMoeglich());
    QStringList texte;
    m.bereichEingeben(3, 8);
    // The callback receives progress steps and, at the start of a phase, a text. A null text means
    // progress only and is skipped, so just the two phase texts are collected.
    ASSERT_TRUE(m.berechnen([&](qint64, qint64, const QString& t) {
        if (!t.isNull())
            texte << t;
        return true;
    }));
    EXPECT_EQ(texte, QStringList({"Berechnung der Zahlen-Rangfolge läuft...", "Sortierung der Zahlen-Rangfolge läuft..."}));
    EXPECT_EQ(m.status(), "Berechnung der Zahlen-Rangfolge nach 3 Ziehungen beendet");
    EXPECT_TRUE(m.speichernMoeglich());
    EXPECT_TRUE(m.uebergabeMoeglich());
    // The boxes now say 1 to 70, but the chart keeps the ranks 3 to 8 of the computation: 8 - 3 +
    // 1 = 6 points.
    m.bereichEingeben(1, 70);
    const auto punkte = m.punkte();
    ASSERT_EQ(punkte.size(), 6);
    // The label is the rank: index 2 counted from rank 3 gives 5. The point's text is the number
    // that holds the rank.
    EXPECT_EQ(punkte[2].label, "5");
    // equal scores in number order
    EXPECT_EQ(m.uebergabe(), (std::vector<int>{4, 5, 9, 10, 11, 12}));
    EXPECT_EQ(punkte[0].punktText, "4");
    EXPECT_EQ(m.titel(), "Rangfolge der Zahlen nach 3 Ziehungen");
    EXPECT_EQ(m.dateiname(), "Rangfolge_Zahlen(3).bmp");

    // Set to 0 first, so the 3 afterwards can come only from the handover.
    AnzahlZiehungen = 0;
    m.uebernehmen();
    EXPECT_EQ(AnzahlZiehungen, 3);
    EXPECT_EQ(Haeufigkeit[21], 4);   // weight 4 times one draw
    // the matrix of every draw, made with the computation
    ASSERT_EQ(ZiehungsMatrix.size(), 4u);
    for (size_t r = 1; r <= 3; ++r)
        EXPECT_EQ(std::accumulate(ZiehungsMatrix[r].begin(), ZiehungsMatrix[r].end(), 0), 20) << r;
    EXPECT_EQ(ZiehungsMatrix[2][51], 1);
    EXPECT_EQ(ZiehungsMatrix[2][50], 0);
    EXPECT_EQ(m.fusszeile(), "Stand: 03.01.2004");

    // The new computation takes over the changed boxes, and all 70 ranks are charted.
    ASSERT_TRUE(m.berechnen());
    EXPECT_EQ(m.punkte().size(), 70);
}

TEST_F(RangfolgeModellTest, SaveWritesTheChartIntoGrafikenOnceAChart)
{
    RangfolgeModell m;
    m.gewichteLaden(IniDatei);
    ASSERT_TRUE(m.berechnen());
    QString geschrieben;
    // The model chooses the path and leaves the writing to the callback, whose return value says
    // whether it worked. This one only notes the path and reports a failure.
    const auto fehl = m.speichern([&](const QString& pfad) {
        geschrieben = pfad;
        return false;
    });
    EXPECT_TRUE(fehl.istFehler());
    EXPECT_EQ(fehl.grund, "Das Diagramm konnte nicht gespeichert werden!");
    EXPECT_EQ(fehl.titel, "Diagramm speichern");
    // A failed save leaves the chart savable and the status unchanged, so it can be tried again.
    EXPECT_TRUE(m.speichernMoeglich());
    EXPECT_EQ(m.status(), "Berechnung der Zahlen-Rangfolge nach 3 Ziehungen beendet");

    const auto ok = m.speichern([](const QString&) { return true; });
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok, path("Grafiken/Rangfolge_Zahlen(3).bmp"));
    // The path was noted in the failed attempt, so this shows that both attempts used the same
    // one.
    EXPECT_EQ(geschrieben, *ok);
    // Neither callback creates anything on disk, so the folder does not come from them.
    EXPECT_TRUE(QDir(path("Grafiken")).exists());
    EXPECT_EQ(m.status(), "Speicherort: " + QDir::toNativeSeparators(*ok));
    // A saved chart cannot be saved a second time; the next computation makes it possible again.
    EXPECT_FALSE(m.speichernMoeglich());
    ASSERT_TRUE(m.berechnen());
    EXPECT_TRUE(m.speichernMoeglich());
}

} // namespace
