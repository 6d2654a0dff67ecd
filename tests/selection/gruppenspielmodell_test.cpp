// The group-play window's model: the group, bound, quick-input, type, step and start rules, and
// runs with their status texts and results.
#include "selection/modGruppenspielModell.h"

#include "core/records.h"
#include "platform/fileerror.h"
#include "support/testenv.h"
#include "zweiziehungen.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

using namespace auswahl;

namespace {

class GruppenspielModellTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        QDir().mkpath(path("TIPPS"));
        liste = path("TIPPS/neu.KENO");
    }
    std::vector<std::vector<int>> tipps() const { return testenv::zahlenVon(readAllTipps(liste)); }

    QString liste;
};

} // namespace

TEST_F(GruppenspielModellTest, LeavingAGroupNormalisesItAndSetsItsBounds)
{
    struct Fall {
        const char* eingabe;
        const char* text;
        const char* min;
        const char* max;
        int anzahl;
    };
    const Fall faelle[] = {
        {"45, 3  17 3 3", "3 17 45 ", "0", "3", 3},
        {"5 71 99", "5 ", "0", "1", 1},
        {"0 80", "", "", "", 0},
        {"   ", "", "", "", 0},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 ", "0", "10", 14},
    };
    GruppenspielModell m;
    EXPECT_EQ(m.zeilenTipp(1), "");   // no tool tip before the group was left
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        m.setzeMin(1, "9");
        m.setzeGruppe(1, QString::fromUtf8(f.eingabe));
        m.gruppeVerlassen(1);
        EXPECT_EQ(m.gruppe(1), f.text);
        EXPECT_EQ(m.min(1), f.min);
        EXPECT_EQ(m.max(1), f.max);
        EXPECT_EQ(m.zeilenTipp(1), QStringLiteral("in dieser Gruppe wurden %1 Zahlen gewählt").arg(f.anzahl));
    }
    // An empty group is left as it is, bounds included.
    m.setzeMin(2, "");
    m.setzeMax(2, "4");
    m.gruppeVerlassen(2);
    EXPECT_EQ(m.max(2), "4");
    EXPECT_EQ(m.zeilenTipp(2), "");
}

TEST_F(GruppenspielModellTest, BoundsKeepMinBelowMaxAndMaxWithinGroupAndType)
{
    GruppenspielModell m;
    m.setzeGruppe(0, "1 2 3 4 5 6 7 8");
    m.gruppeVerlassen(0);
    // A minimum above the maximum falls to 0 as it is typed.
    m.setzeMin(0, "9");
    EXPECT_EQ(m.min(0), "0");
    // Without a type: a maximum above the group's size becomes the size.
    m.setzeMax(0, "12");
    EXPECT_TRUE(m.maxVerlassen(0).istOk());
    EXPECT_EQ(m.max(0), "8");

    m.typWaehlen(5);
    m.setzeMin(0, "5");
    m.setzeMax(0, "7");
    const Ergebnis e = m.maxVerlassen(0);
    EXPECT_TRUE(e.istFehler());
    EXPECT_EQ(e.titel, "Maximalwerte zu hoch");
    EXPECT_EQ(e.grund, "Der Maximalwert einer Gruppe darf nicht höher sein als die Anzahl der wählbaren Zahlen des "
                       "gewählten Keno-Typ's");
    EXPECT_EQ(m.max(0), "5");
    EXPECT_EQ(m.min(0), "0");   // 5 is above k - 1

    // Choosing a smaller type caps every filled group's maximum; empty groups keep theirs.
    m.setzeMax(4, "9");
    m.typWaehlen(3);
    EXPECT_EQ(m.max(0), "3");
    EXPECT_EQ(m.max(4), "9");
}

TEST_F(GruppenspielModellTest, QuickInputGoesIntoTheMarkedGroupOnce)
{
    GruppenspielModell m;
    m.markieren(1);
    EXPECT_EQ(m.markiert(), 1);
    EXPECT_TRUE(m.schnellEingabe(10).istOk());
    EXPECT_EQ(m.gruppe(1), "1 2 3 4 5 6 7 8 9 10 ");
    const Ergebnis doppelt = m.schnellEingabe(10);
    EXPECT_TRUE(doppelt.istFehler());
    EXPECT_EQ(m.gruppe(1), "1 2 3 4 5 6 7 8 9 10 ");
    EXPECT_EQ(m.status(), "Zahlensequenz bereits gewählt");
    // Another set is appended unsorted until the field is left.
    EXPECT_TRUE(m.schnellEingabe(44).istOk());
    EXPECT_TRUE(m.gruppe(1).startsWith("1 2 3 4 5 6 7 8 9 10 2 4 6 "));
    EXPECT_EQ(m.status(), "");

    // Entering a minimum field unmarks its group: a set then goes nowhere.
    m.minBetreten(1);
    EXPECT_EQ(m.markiert(), -1);
    const QString vorher = m.gruppe(1);
    EXPECT_TRUE(m.schnellEingabe(0).istOk());
    for (int g = 0; g < 10; ++g)
        EXPECT_EQ(m.gruppe(g), g == 1 ? vorher : "");

    // The letter empties its group and leaves the bounds.
    m.setzeMax(1, "4");
    m.gruppeLeeren(1);
    EXPECT_EQ(m.gruppe(1), "");
    EXPECT_EQ(m.max(1), "4");
}

TEST_F(GruppenspielModellTest, EveryQuickInputSetHoldsItsNumbers)
{
    auto zahlen = [](int n) {
        std::vector<int> z;
        for (const QString& s : schnellEingabeText(n).split(' ', Qt::SkipEmptyParts))
            z.push_back(s.toInt());
        return z;
    };
    auto bereich = [](int von, int bis, int schritt) {
        std::vector<int> z;
        for (int v = von; v <= bis; v += schritt)
            z.push_back(v);
        return z;
    };
    for (int n = 0; n < 48; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(schnellEingabeText(n).endsWith(' '));
        std::vector<int> soll;
        if (n <= 9)
            soll = bereich(n + 1, 70, 10);
        else if (n <= 16)
            soll = bereich(10 * (n - 10) + 1, 10 * (n - 9), 1);
        else if (n <= 26)
            soll = bereich(n - 16, 70, 9);
        else if (n <= 36)
            soll = bereich(7 * (n - 26) - 6, 7 * (n - 26), 1);
        else if (n <= 43)
            soll = bereich(n - 36, 70, 7);
        else if (n == 44)
            soll = bereich(2, 70, 2);
        else if (n == 45)
            soll = bereich(1, 69, 2);
        else if (n == 46)   // 1 and the primes up to 70 (49 is none)
            soll = {1, 2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67};
        else
            soll = {1, 2, 3, 5, 8, 13, 21, 34, 55};
        EXPECT_EQ(zahlen(n), soll);
    }
    EXPECT_EQ(zahlen(9).size(), 7u);
    EXPECT_EQ(zahlen(17), (std::vector<int>{1, 10, 19, 28, 37, 46, 55, 64}));
    EXPECT_EQ(zahlen(26), (std::vector<int>{10, 19, 28, 37, 46, 55, 64}));
    EXPECT_EQ(zahlen(37).size(), 10u);
}

TEST_F(GruppenspielModellTest, NewestDrawFromTheLastRecordAndNothingWithoutDraws)
{
    GruppenspielModell m(path("KENOsort.dat"));
    m.markieren(0);
    EXPECT_TRUE(m.schnellEingabe(48).istOk());   // no draw file: nothing, and none is created
    EXPECT_EQ(m.gruppe(0), "");
    EXPECT_FALSE(QFileInfo::exists(path("KENOsort.dat")));

    testenv::writeFile(path("KENOsort.dat"), zweiSortierteZiehungen() + "xyz");   // a cut record at the end
    EXPECT_TRUE(m.schnellEingabe(48).istOk());
    EXPECT_EQ(m.gruppe(0), "2 5 8 11 14 17 20 23 26 29 32 35 38 41 44 47 50 53 56 59 ");
}

TEST_F(GruppenspielModellTest, TypeChoiceSetsStepStartAndPanels)
{
    GruppenspielModell m;
    EXPECT_EQ(m.KenoTyp(), 0);
    EXPECT_FALSE(m.filternMoeglich());
    EXPECT_EQ(m.typText(), "");
    m.typWaehlen(8);
    EXPECT_TRUE(m.schrittZeigen());
    EXPECT_EQ(m.schritt(), "5");
    EXPECT_EQ(m.start(), "1");
    EXPECT_EQ(m.MinSchritt(), 5);
    EXPECT_EQ(m.typ().bloecke, 476);
    EXPECT_EQ(m.typText(), "KENO-Typ8");
    EXPECT_EQ(m.kombinationenText(), "9.440.350.920");
    EXPECT_TRUE(m.filternMoeglich());

    struct Fall {
        const char* schritt;
        const char* start;
        const char* schrittDanach;
        const char* startDanach;
    };
    const Fall faelle[] = {
        {"3", "0", "5", "1"}, {"1000", "", "1000", "1"}, {"7", "12", "7", "12"},
        {"1.000", "2", "5", "2"},   // counts up to the separator (the field takes no separator)
        {"", "5", "5", "5"},
    };
    for (const Fall& f : faelle) {
        m.setzeSchritt(f.schritt);
        m.setzeStart(f.start);
        m.schrittVerlassen();
        EXPECT_EQ(m.schritt(), f.schrittDanach) << f.schritt;
        EXPECT_EQ(m.start(), f.startDanach) << f.start;
    }
    m.setzeSchritt("2500");
    EXPECT_EQ(m.schrittTipp(), "nur jede 2.500.te Tippreihe wird generiert und geprüft.");
    EXPECT_EQ(m.startTipp(), "der Tippgenerator beginnt mit der Tippreihe 5");
    m.setzeSchritt("2");   // below the least step: the tip names the least step
    EXPECT_EQ(m.schrittTipp(), "nur jede 5.te Tippreihe wird generiert und geprüft.");

    m.typWaehlen(6);   // the fields leave the visible frame again, step 1
    EXPECT_FALSE(m.schrittZeigen());
    EXPECT_EQ(m.schritt(), "1");
    EXPECT_EQ(m.MinSchritt(), 1);
}

TEST_F(GruppenspielModellTest, RunsWriteExactlyTheirOwnTipsFromRecordOne)
{
    GruppenspielModell m;
    EXPECT_TRUE(m.laufBeginnen().istFehler());   // no type
    EXPECT_EQ(m.ersetzenFrage(liste), "");       // no list yet
    m.typWaehlen(2);   // no group
    ASSERT_TRUE(m.laufBeginnen().istOk());
    EXPECT_EQ(m.status(), "Filterung läuft, BITTE WARTEN.");
    EXPECT_FALSE(m.filternMoeglich());
    EXPECT_TRUE(m.abbrechenMoeglich());
    std::vector<std::pair<qint64, qint64>> balken;
    std::vector<GruppenspielModell::Stand> staende;
    const auto e = m.filtern(liste, [&](qint64 v, qint64 max) {
        balken.emplace_back(v, max);
        staende.push_back(m.stand());
        return true;
    });
    EXPECT_TRUE(e.istOk());
    EXPECT_EQ(*e, 2415);
    const auto alle = readAllTipps(liste);
    ASSERT_EQ(alle.size(), 2415u);
    EXPECT_EQ(testenv::zahlenVon({alle.back()})[0], (std::vector<int>{69, 70}));
    EXPECT_EQ(alle[7].scheinNrText(), "00000");
    EXPECT_EQ(alle[7].einsatz, 100);
    EXPECT_EQ(m.status(), "Fertig, 2.415  Tippreihen gespeichert");
    EXPECT_EQ(m.behaltenText(), "2.415");
    EXPECT_FALSE(m.filternMoeglich());   // until a type is chosen again
    EXPECT_FALSE(m.abbrechenMoeglich());
    // The bar counts the 35 blocks; each block's first look sees the end of the block before.
    ASSERT_EQ(balken.size(), 35u);
    for (size_t b = 0; b < balken.size(); ++b) {
        EXPECT_EQ(balken[b], std::make_pair(static_cast<qint64>(b + 1), qint64{35}));
        EXPECT_EQ(staende[b].rang, b == 0 ? -1 : static_cast<int64_t>(b) * 69);
        EXPECT_EQ(staende[b].behalten, static_cast<int64_t>(b) * 69);
    }
    EXPECT_EQ(m.stand().rang, 2415);
    EXPECT_EQ(m.stand().behalten, 2415);

    // Groups A and C take part with their own bounds, B (empty) does not; a second run leaves
    // only its own tips, and the taking groups are tidied.
    EXPECT_EQ(m.ersetzenFrage(liste), "Der aktuelle Tipp enthält bereits 2.415 Tippreihen\r\n"
                                      "Möchten Sie diese Tippreihen durch die neuen Tippreihen ersetzen?");
    m.setzeGruppe(0, "1  2 3 4 5 6 7 8 9 10 ");
    m.setzeMax(0, "1");
    m.setzeMin(0, "1");
    m.setzeGruppe(2, "11 12 13");
    m.setzeMax(2, "1");
    m.setzeMin(2, "1");
    m.typWaehlen(2);
    m.laufBeginnen();
    EXPECT_EQ(m.gruppe(0), "1 2 3 4 5 6 7 8 9 10");
    EXPECT_EQ(*m.filtern(liste), 30);
    std::vector<std::vector<int>> soll;
    for (int a = 1; a <= 10; ++a)
        for (int c = 11; c <= 13; ++c)
            soll.push_back({a, c});
    EXPECT_EQ(tipps(), soll);
    EXPECT_EQ(m.status(), "Fertig, 30  Tippreihen gespeichert");

    // A start above the block size tries nothing.
    m.typWaehlen(2);
    m.setzeStart("70");
    m.laufBeginnen();
    EXPECT_EQ(*m.filtern(liste), 0);
    EXPECT_TRUE(tipps().empty());
    EXPECT_EQ(m.status(), "Fertig, 0  Tippreihen gespeichert");
}

TEST_F(GruppenspielModellTest, ACancelKeepsTheTipsWrittenAndSaysSo)
{
    GruppenspielModell m;
    m.typWaehlen(4);
    m.setzeGruppe(0, "1 2 3 4 5 6 7 8 9 10");
    m.setzeMax(0, "2");
    m.setzeMin(0, "2");
    m.laufBeginnen();
    int blicke = 0;
    const auto e = m.filtern(liste, [&](qint64, qint64) { return ++blicke < 100; });
    EXPECT_TRUE(e.istAbgebrochen());
    const qint64 n = static_cast<qint64>(tipps().size());
    EXPECT_EQ(*e, n);
    EXPECT_EQ(m.status(), "Abbruch, " + QLocale(QLocale::German).toString(n) + " Tippreihen gespeichert");
    EXPECT_FALSE(m.filternMoeglich());
}

TEST_F(GruppenspielModellTest, AFullDiskEndsTheRunWithItsReasonAndWholeRecords)
{
    GruppenspielModell m;
    m.typWaehlen(5);   // without a group: 12 million rows do not fit
    platform::setDiskSpaceForTests(100000 * 17);
    m.laufBeginnen();
    const auto nein = m.filtern(liste);
    EXPECT_TRUE(nein.istFehler());
    EXPECT_EQ(nein.titel, "Speicherplatz nicht ausreichend");
    EXPECT_FALSE(QFileInfo::exists(liste));
    EXPECT_TRUE(m.filternMoeglich());
    EXPECT_EQ(m.status(), "");

    // With a group the size is not known beforehand: the write fails in the middle.
    m.setzeGruppe(0, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20");
    m.setzeMin(0, "0");
    m.setzeMax(0, "4");
    m.laufBeginnen();
    const auto e = m.filtern(liste);
    platform::setDiskSpaceForTests(-1);
    EXPECT_TRUE(e.istFehler());
    EXPECT_EQ(e.titel, "Fehler beim Speichern der Tippreihen");
    EXPECT_TRUE(e.grund.contains(platform::datentraegerVollText()));
    EXPECT_TRUE(e.grund.endsWith("Die Tippliste enthält die ersten 65.536 Tippreihen."));
    EXPECT_EQ(*e, kGruppenspielPuffer);
    EXPECT_EQ(QFileInfo(liste).size(), kGruppenspielPuffer * 17);
    EXPECT_TRUE(m.status().startsWith("Abbruch, 65.536 "));
    EXPECT_EQ(m.behaltenText(), "65.536");
}
