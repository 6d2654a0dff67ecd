// The draw analysis without its window: the views and buttons across the commands, the range
// line of the lists, an analysis and its refusal, and the save with its notes.
#include "statistics/modAuswertungModell.h"

#include "core/globals.h"
#include "statistics/dreiziehungen.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace {

using statistik::AuswertungModell;

class AuswertungModellTest : public DreiZiehungen {
protected:
    void SetUp() override
    {
        DreiZiehungen::SetUp();
        m.laden();
        m.statistikUebernehmen();
    }
    // "12345": the charts on show.
    QString gezeigt() const
    {
        QString s;
        for (int k = 1; k <= 5; ++k)
            if (m.gezeigt(k))
                s += QString::number(k);
        return s;
    }
    AuswertungModell m;
};

TEST_F(AuswertungModellTest, ViewsAndButtonsFollowTheCommands)
{
    EXPECT_EQ(m.fusszeile(1), "Stand: 03.01.2004 (ZhgNr. 1 bis 3 = 3 Ziehungen)");
    EXPECT_EQ(m.status(), "Grafiken zoomen per Mausklick");
    EXPECT_EQ(m.speichernTyp(), 9);
    struct Schritt {
        const char* was;
        std::function<void()> tun;
        bool zurueck, torte;
        const char* torteText;
        bool lage;
        const char* lageText;
        const char* sichtbar;
        const char* status;
        int tortenFlag, speichernTyp;
    };
    const Schritt schritte[] = {
        {"first layout", [&] { m.uebersicht(); }, false, false, "Tortendiagramm", false, "&waagerecht", "12345", "Übersicht", 0, 9},
        {"click on the numbers", [&] { m.diagrammKlick(1); }, true, false, "Tortendiagramm", false, "&waagerecht", "1",
         "Häufigkeit der einzelnen Zahlen", 1, 8},
        {"click on the columns", [&] { m.diagrammKlick(3); }, true, true, "Tortendiagramm", true, "&waagerecht", "3",
         "Häufigkeit der Spalten", 0, 8},
        {"pie", [&] { m.torteWechseln(); }, true, true, "Balkendiagramm", false, "&waagerecht", "3", "Häufigkeit der Spalten", 1, 8},
        {"bars again", [&] { m.torteWechseln(); }, true, true, "Tortendiagramm", true, "&waagerecht", "3", "Häufigkeit der Spalten",
         0, 8},
        {"lying bars", [&] { m.lageWechseln(); }, true, true, "Tortendiagramm", true, "senkrecht", "3", "Häufigkeit der Spalten", 0, 8},
        {"upright again", [&] { m.lageWechseln(); }, true, true, "Tortendiagramm", true, "waagrecht", "3", "Häufigkeit der Spalten", 0,
         8},
        {"resize", [&] { m.uebersicht(); }, false, true, "Tortendiagramm", true, "waagrecht", "12345", "Übersicht", 0, 8},
        {"pie from the overview: the rows", [&] { m.torteWechseln(); }, true, true, "Balkendiagramm", false, "waagrecht", "2",
         "Häufigkeit der Reihen", 1, 8},
        {"back", [&] { m.zurueck(); }, false, false, "Tortendiagramm", false, "waagrecht", "12345", "Übersicht", 0, 9},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.was);
        s.tun();
        EXPECT_EQ(m.zurueckMoeglich(), s.zurueck);
        EXPECT_EQ(m.torteMoeglich(), s.torte);
        EXPECT_EQ(m.torteText(), QString::fromUtf8(s.torteText));
        EXPECT_EQ(m.lageMoeglich(), s.lage);
        EXPECT_EQ(m.lageText(), QString::fromUtf8(s.lageText));
        EXPECT_EQ(gezeigt(), QString::fromLatin1(s.sichtbar));
        EXPECT_EQ(m.status(), QString::fromUtf8(s.status));
        EXPECT_EQ(m.tortenFlag(), s.tortenFlag);
        EXPECT_EQ(m.speichernTyp(), s.speichernTyp);
    }
}

// Pie, legend, lying bars and footers per chart: an enlargement sets them for its chart, the
// overview takes the pie and the small charts' footers back, "Zurück" stands the bars up.
TEST_F(AuswertungModellTest, EachChartKeepsItsOwnLooks)
{
    const QString zeile = "Stand: 03.01.2004 (ZhgNr. 1 bis 3 = 3 Ziehungen)";
    m.diagrammKlick(4);
    m.torteWechseln();   // TortenFlag 1 after the click: the final digits as a pie
    EXPECT_TRUE(m.torte(4));
    EXPECT_TRUE(m.legende(4));
    EXPECT_EQ(m.fusszeile(4), zeile);
    m.diagrammKlick(1);   // the number chart never takes a legend
    m.torteWechseln();
    EXPECT_FALSE(m.torte(1));
    EXPECT_FALSE(m.legende(1));
    m.diagrammKlick(5);
    m.lageWechseln();
    EXPECT_TRUE(m.liegend(5));
    EXPECT_FALSE(m.liegend(4));
    m.uebersicht();   // a resize keeps the lying bars and the legend, not the pie
    EXPECT_TRUE(m.liegend(5));
    EXPECT_TRUE(m.legende(4));
    for (int k = 1; k <= 5; ++k)
        EXPECT_FALSE(m.torte(k)) << k;
    EXPECT_EQ(m.fusszeile(1), zeile);
    EXPECT_EQ(m.fusszeile(4), "");
    m.lageWechseln();   // in the overview every small chart turns
    EXPECT_FALSE(m.liegend(5));
    EXPECT_TRUE(m.liegend(2));
    m.zurueck();
    for (int k = 2; k <= 5; ++k)
        EXPECT_FALSE(m.liegend(k)) << k;
}

// The footer takes the lists as they stand when it is made, over the counts of the last
// analysis; an analysis counts them and makes every chart bars again, in the view it found.
TEST_F(AuswertungModellTest, RangeLineAnalysisAndItsRefusal)
{
    m.bereichWaehlen(2, 2);
    m.diagrammKlick(3);
    EXPECT_EQ(m.fusszeile(3), "Stand: 03.01.2004 (ZhgNr. 2 bis 2 = 3 Ziehungen)");
    EXPECT_EQ(m.fusszeile(1), "Stand: 03.01.2004 (ZhgNr. 1 bis 3 = 3 Ziehungen)");
    m.torteWechseln();   // the click left TortenFlag 1: a pie
    ASSERT_TRUE(m.torte(3));

    ASSERT_TRUE(m.analysieren());
    EXPECT_FALSE(m.torte(3));
    EXPECT_EQ(m.vergroessert(), 3);
    EXPECT_EQ(m.titel(1), "Häufigkeit je Zahl nach 1 Ziehungen");
    EXPECT_EQ(m.dateiname(5), "Dekaden(1).bmp");
    EXPECT_EQ(m.fusszeile(1), "Stand: 02.01.2004 (ZhgNr. 2 bis 2 = 1 Ziehungen)");
    EXPECT_EQ(m.zaehlung().haeufigkeit[51], 1);
    EXPECT_EQ(m.zaehlung().neueste[21], 1);   // the newest draw stays marked
    EXPECT_EQ(AnzahlZiehungen, 2);

    const auto haeufigkeit = Haeufigkeit;
    m.bereichWaehlen(3, 1);
    const Ergebnis e = m.analysieren();
    EXPECT_TRUE(e.istFehler());
    EXPECT_EQ(e.grund, "Der Von-Wert darf nicht größer sein als der Bis-Wert.");
    EXPECT_EQ(e.titel, "Eingabefehler");
    EXPECT_EQ(m.titel(1), "Häufigkeit je Zahl nach 1 Ziehungen");
    EXPECT_EQ(Haeufigkeit, haeufigkeit);
    EXPECT_EQ(LetzteZiehungDatum, "02.01.2004");
}

TEST_F(AuswertungModellTest, WithoutDrawsNothingIsCountedOrTakenOver)
{
    QFile::remove(path("KENO.dat"));
    AnzahlZiehungen = 77;
    LetzteZiehungDatum = QStringLiteral("07.07.2007");
    AuswertungModell leer;
    leer.laden();
    leer.statistikUebernehmen();
    leer.uebersicht();
    EXPECT_FALSE(QFile::exists(path("KENO.dat")));
    EXPECT_FALSE(leer.hatZiehungen());
    EXPECT_EQ(leer.status(), "keine Ziehungen vorhanden");
    EXPECT_EQ(leer.titel(1), "Häufigkeit je Zahl nach 0 Ziehungen");
    EXPECT_EQ(leer.fusszeile(1), "Stand: 07.07.2007 (ZhgNr. 0 bis 0 = 0 Ziehungen)");
    EXPECT_EQ(AnzahlZiehungen, 77);
    EXPECT_EQ(LetzteZiehungDatum, "07.07.2007");
}

// The charts on show are written in order 1..5 under their file names into Grafiken; the note
// counts the files written, and none written is the failure.
TEST_F(AuswertungModellTest, SaveWritesTheChartsOnShowAndCountsThem)
{
    const QString ordner = QDir::toNativeSeparators(path("Grafiken/"));
    struct Fall {
        const char* was;
        int klick;                 // 0: the overview
        std::vector<int> gelingt;  // the charts whose file is written
        std::vector<QString> pfade;
        bool ok;
        QString text, titel;
    };
    const Fall faelle[] = {
        {"overview", 0, {1, 2, 3, 4, 5},
         {path("Grafiken/Zahlen(3).bmp"), path("Grafiken/Reihen(3).bmp"), path("Grafiken/Spalten(3).bmp"),
          path("Grafiken/Endziffern(3).bmp"), path("Grafiken/Dekaden(3).bmp")},
         true, "Es wurden 5 Bitmapdateien erstellt.\r\nDiese wurden in folgendem Format gespeichert:\r\n" + ordner +
                   "[Diagrammtitel](Ziehungsanzahl).bmp",
         "Speichern von Diagrammen"},
        {"overview, two written", 0, {2, 5}, {}, true,
         "Es wurden 2 Bitmapdateien erstellt.\r\nDiese wurden in folgendem Format gespeichert:\r\n" + ordner +
             "[Diagrammtitel](Ziehungsanzahl).bmp",
         "Speichern von Diagrammen"},
        {"rows enlarged", 2, {2}, {path("Grafiken/Reihen(3).bmp")}, true,
         "Es wurde eine Bitmapdatei erstellt und in folgenden Format gespeichert:\r\n" + ordner + "[Diagrammtitel](Ziehungsanzahl).bmp",
         "Speichern eines Diagrammes"},
        {"nothing written", 0, {}, {}, false, "Das Diagramm konnte nicht gespeichert werden!", "Diagramm speichern"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        QDir(path("Grafiken")).removeRecursively();
        m.zurueck();
        if (f.klick)
            m.diagrammKlick(f.klick);
        std::vector<QString> pfade;
        const auto e = m.speichern([&](int k, const QString& pfad) {
            pfade.push_back(pfad);
            return std::find(f.gelingt.begin(), f.gelingt.end(), k) != f.gelingt.end();
        });
        EXPECT_TRUE(QDir(path("Grafiken")).exists());
        if (!f.pfade.empty()) {
            EXPECT_EQ(pfade, f.pfade);
        }
        EXPECT_EQ(e.istOk(), f.ok);
        EXPECT_EQ(f.ok ? e->text : e.grund, f.text);
        EXPECT_EQ(f.ok ? e->titel : e.titel, f.titel);
    }
}

} // namespace
