// The draw statistics on small KENO.dat files: range counting and the shared statistics,
// chart points and texts, the weighted ranking, and the longest-absent scan with its hand-over.
#include "statistics/modZiehungsstatistik.h"

#include "core/globals.h"
#include "support/testenv.h"

#include <QFile>
#include <numeric>

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// QString, which these macros open if Qt was built with one. Failures then show the text in
// quotes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

using namespace statistik;
using testenv::makeZiehung;

// Twenty consecutive numbers in ascending order, position p holding erste + p - 1. The board ends
// at 70, so 51 is the highest start that stays on it.
std::array<int, 20> folge(int erste)
{
    std::array<int, 20> a{};
    std::iota(a.begin(), a.end(), erste);
    return a;
}

// Three draws: 1..20, 51..70, and the seven tens with 1..9 and 11..14.
std::vector<ZiehungsSatz> dreiZiehungen()
{
    // The third draw is deliberately unsorted and begins with 10. Numbers 1..14 and 20 occur in
    // draws 1 and 3, 60 and 70 in draws 2 and 3, 15..19 in draw 1 only; the expected counts below
    // follow from this.
    return {makeZiehung("01.01.2004", folge(1)), makeZiehung("02.01.2004", folge(51)),
            makeZiehung("03.01.2004", {10, 20, 30, 40, 50, 60, 70, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14})};
}

class Statistik : public ProgramFolderTest {
protected:
    // Returns the records as read back from the file, so the calculations also depend on writing
    // and reading agreeing.
    std::vector<ZiehungsSatz> schreibe(const std::vector<ZiehungsSatz>& z)
    {
        testenv::writeFile(path("KENO.dat"), serialize(z));
        return Ziehungen_lesen();
    }
};

template <size_t N>
int32_t summe(const std::array<int32_t, N>& a)
{
    return std::accumulate(a.begin(), a.end(), 0);
}

TEST_F(Statistik, RangeCountingAndTheSharedStatisticsItLeaves)
{
    const auto ziehungen = schreibe(dreiZiehungen());
    struct Fall {
        const char* name;
        // Draw numbers counted from 1, both ends included; bis 0 stands for the last draw.
        int von, bis;
        int anzahl, anzahlZiehungen;
        const char* datum;
        int endziffer0;   // drawn 10, 20, .., 70
        int haeufigkeit1;
    };
    // Draw 1 holds 10 and 20, draw 2 holds 60 and 70, draw 3 all seven tens. Final digit 0
    // therefore gives 2 + 2 + 7 = 11 over everything and 2 + 7 = 9 for draws 2 to 3. The date is
    // that of draw bis, not of the newest draw.
    const Fall faelle[] = {
        {"whole history (bis 0)", 1, 0, 3, 3, "03.01.2004", 2 + 2 + 7, 2},
        {"von = bis", 2, 2, 1, 2, "02.01.2004", 2, 0},
        {"ending before the newest", 1, 2, 2, 2, "02.01.2004", 4, 1},
        {"von above 1: AnzahlZiehungen is bis", 2, 3, 2, 3, "03.01.2004", 9, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Zaehlung z = Auswertung_berechnen(ziehungen, f.von, f.bis);
        Auswertung_uebernehmen(z, ziehungen);
        EXPECT_EQ(z.ziehungsAnzahl, f.anzahl);
        // Each number lies in exactly one row, column, decade and final digit, so every grouping
        // adds up to 20 per counted draw.
        for (int32_t s : {summe(z.haeufigkeit), summe(z.reihen), summe(z.spalten), summe(z.dekaden), summe(z.endziffern)})
            EXPECT_EQ(s, 20 * f.anzahl);
        EXPECT_EQ(z.endziffern[0], f.endziffer0);
        EXPECT_EQ(z.haeufigkeit[1], f.haeufigkeit1);
        // the newest draw is marked whatever the range
        EXPECT_EQ(z.neueste[10], 1);
        // 15 was drawn in draw 1 only. It stays unmarked even where the range includes that draw,
        // so the mark is no count over the range.
        EXPECT_EQ(z.neueste[15], 0);

        EXPECT_EQ(Haeufigkeit, z.haeufigkeit);
        EXPECT_EQ(AnzahlZiehungen, f.anzahlZiehungen);
        EXPECT_EQ(LetzteZiehungDatum, QString::fromLatin1(f.datum));
        // Rows are indexed by draw number, so three draws need four rows and row 0 stays empty.
        // Draws outside the range keep their row, filled with zeros.
        ASSERT_EQ(ZiehungsMatrix.size(), 4u);
        const int von = f.von, bis = f.bis == 0 ? 3 : f.bis;
        for (int r = 0; r <= 3; ++r) {
            const bool drin = r >= von && r <= bis;
            // Row 0 has no record. std::max lets it borrow the first number of record 1 instead of
            // reading index -1, and a 0 is expected there.
            EXPECT_EQ(ZiehungsMatrix[r][ziehungen[std::max(r, 1) - 1].z[0]], drin ? 1 : 0) << "record " << r;
            EXPECT_EQ(std::accumulate(ZiehungsMatrix[r].begin(), ZiehungsMatrix[r].end(), 0), drin ? 20 : 0);
        }
    }
}

TEST_F(Statistik, NumbersOutsideTheBoardCountNowhereAndTheReaderCreatesNothing)
{
    EXPECT_TRUE(Ziehungen_lesen().empty());
    EXPECT_FALSE(QFile::exists(path("KENO.dat")));

    // 0, 71 and 255 replace 1, 2 and 3, which leaves the 17 valid numbers 4..20. The out-of-range
    // values must not land in slot 0 of a table either.
    std::array<int, 20> kaputt = folge(1);
    kaputt[0] = 0;
    kaputt[1] = 71;
    kaputt[2] = 255;
    const auto ziehungen = schreibe({makeZiehung("01.01.2004", kaputt)});
    const Zaehlung z = Auswertung_berechnen(ziehungen, 1, 0);
    Auswertung_uebernehmen(z, ziehungen);
    EXPECT_EQ(summe(z.haeufigkeit), 17);
    EXPECT_EQ(summe(z.endziffern), 17);
    EXPECT_EQ(z.neueste[0], 0);
    EXPECT_EQ(ZiehungsMatrix[1][0], 0);

    const Rangfolge r = Rangfolge_berechnen(ziehungen, kStandardGewichte);
    EXPECT_EQ(r.haeufigkeit[0], 0);
    const Ausbleiber a = Ausbleiber_berechnen(ziehungen);
    EXPECT_EQ(a[1].size(), 70u);   // a 0 at position 1 strikes out nothing
}

TEST(StatistikTexte, VonAboveBisIsRefused)
{
    // Equal bounds are a valid range of one draw; only von above bis is an error.
    EXPECT_TRUE(VonBis_pruefen(3, 3));
    const Ergebnis e = VonBis_pruefen(4, 3);
    EXPECT_TRUE(e.istFehler());
    EXPECT_EQ(e.grund, "Der Von-Wert darf nicht größer sein als der Bis-Wert.");
}

TEST(StatistikTexte, ChartPointsTitlesFileNamesAndTheRangeLine)
{
    const Zaehlung z = Auswertung_berechnen(dreiZiehungen(), 1, 0);
    struct Fall {
        Diagramm d;
        int punkt;
        const char* label;
        qint64 wert;
        const char* beschreibung;
        const char* punktText;
    };
    // Row 1 gets 1..7 from draws 1 and 3, 7 + 7 = 14. Column 3 is 3, 10, 17, .., 66: three hits in
    // draw 1, three in draw 2 (52, 59, 66) and two in draw 3, together 8. In the chart of numbers,
    // 4 carries a point text and no label, 15 a label and no point text.
    const Fall faelle[] = {
        {Diagramm::Zahlen, 4, "", 2, "Zahl 4: 2 x ", "4"},
        {Diagramm::Zahlen, 15, "15", 1, "Zahl 15: 1 x ", ""},
        {Diagramm::Reihen, 1, "Rh. 1", 14, "Reihe   1 -   7: 14 x", "14"},
        {Diagramm::Reihen, 2, "Rh. 2", 14, "Reihe   8 - 14: 14 x", "14"},
        {Diagramm::Spalten, 3, "Sp. 3", 8, "Spalte  3 - 66: 8 x", "8"},
        {Diagramm::Endziffern, 1, "Ez. 0", 11, "Endziffer 0: 11 x", "11"},
        {Diagramm::Dekaden, 7, "Dek. 7", 11, "Dekade 61 - 70: 11 x", "11"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.beschreibung);
        const auto punkte = Auswertung_Punkte(z, f.d);
        // punkt counts from 1, the list from 0. Final digit 0 is thus point 1, while the digit
        // itself indexes z.endziffern from 0.
        const platform::DiagrammPunkt& p = punkte[f.punkt - 1];
        EXPECT_EQ(p.label, QString::fromUtf8(f.label));
        EXPECT_EQ(p.wert, f.wert);
        EXPECT_EQ(p.beschreibung, QString::fromUtf8(f.beschreibung));
        EXPECT_EQ(p.punktText, QString::fromUtf8(f.punktText));
    }
    EXPECT_EQ(Auswertung_Punkte(z, Diagramm::Zahlen).size(), 70);
    EXPECT_EQ(Auswertung_Titel(Diagramm::Reihen, 3), "Häufigkeit je Reihe(Septiden) nach 3 Ziehungen");
    // The count goes into the title unchecked, so a negative one appears as it is.
    EXPECT_EQ(Auswertung_Titel(Diagramm::Zahlen, -2), "Häufigkeit je Zahl nach -2 Ziehungen");
    EXPECT_EQ(Auswertung_Dateiname(Diagramm::Endziffern, 1234), "Endziffern(1234).bmp");
    EXPECT_EQ(Auswertung_Statustext(Diagramm::Dekaden), "Häufigkeit der Dekaden");
    // The footer groups thousands with a dot, 1.234, while the file name above keeps the plain
    // 1234.
    EXPECT_EQ(Auswertung_Fusszeile("03.01.2004", 1, 1234, 1234), "Stand: 03.01.2004 (ZhgNr. 1 bis 1.234 = 1.234 Ziehungen)");
}

TEST_F(Statistik, RankingOrdersTiesByNumberAndShowsValuesFromTheLowestScore)
{
    // 1..20 twice, 21..40 once: with the number weight alone the scores are 40, 20 and 0.
    const auto ziehungen = schreibe({makeZiehung("01.01.2004", folge(1)), makeZiehung("02.01.2004", folge(1)),
                                     makeZiehung("03.01.2004", folge(21))});
    const Rangfolge r = Rangfolge_berechnen(ziehungen, {20, 0, 0, 0, 0});
    ASSERT_EQ(r.rang.size(), 70u);
    for (int i = 0; i < 70; ++i) {
        const int zahl = i + 1;   // ties keep the number order, and so does the whole ranking here
        EXPECT_EQ(r.rang[i].zahl, zahl);
        // Here the shown value is the score less the lowest score plus 100: 40 becomes 140, 20
        // becomes 120 and 0 becomes 100.
        EXPECT_EQ(r.rang[i].wert, zahl <= 20 ? 140 : zahl <= 40 ? 120 : 100);
    }
    Rangfolge_uebernehmen(r, ziehungen);
    // The shared table now holds weighted counts, 20 x 2 = 40, where Auswertung_uebernehmen leaves
    // the plain count of 2.
    EXPECT_EQ(Haeufigkeit[1], 40);   // weight times count
    EXPECT_EQ(AnzahlZiehungen, 3);
    EXPECT_EQ(LetzteZiehungDatum, "03.01.2004");
    ASSERT_EQ(ZiehungsMatrix.size(), 4u);
    EXPECT_EQ(ZiehungsMatrix[1][1], 1);

    // ranks 3..8: labels only under rank 5
    const auto punkte = Rangfolge_Punkte(r, 3, 8);
    // Both ends count, 8 - 3 + 1 = 6 points; index 0 is rank 3 and index 2 is rank 5.
    ASSERT_EQ(punkte.size(), 6);
    EXPECT_EQ(punkte[0].label, "");
    EXPECT_EQ(punkte[2].label, "5");
    EXPECT_EQ(punkte[0].beschreibung, "Zahl 3: Rang 3(140)");
    EXPECT_EQ(punkte[0].punktText, "3");
    // Ranks 19 to 22 cross from the numbers with score 40 to those with 20. The result has no
    // filler 0 in front.
    EXPECT_EQ(Rangfolge_Uebergabe(r, 19, 22), (std::vector<int>{19, 20, 21, 22}));
    EXPECT_EQ(Rangfolge_Titel(3), "Rangfolge der Zahlen nach 3 Ziehungen");
    EXPECT_EQ(Rangfolge_Dateiname(3), "Rangfolge_Zahlen(3).bmp");
    EXPECT_EQ(Rangfolge_Status(12345), "Berechnung der Zahlen-Rangfolge nach 12.345 Ziehungen beendet");
}

TEST_F(Statistik, RankingScoresWeighTheGroupsOfTheWeightedCounts)
{
    const auto ziehungen = schreibe(dreiZiehungen());
    // The order is number, row, column, decade, final digit.
    const Gewichte g{3, 1, 2, 4, 10};
    const Rangfolge r = Rangfolge_berechnen(ziehungen, g);
    const Zaehlung c = Auswertung_berechnen(ziehungen, 1, 0);
    // number 12: row 2 (8..14), column 5, decade 2, final digit 2
    const qint64 erwartet = 3 * c.haeufigkeit[12] + 1 * 3 * c.reihen[2] + 2 * 3 * c.spalten[5] + 4 * 3 * c.dekaden[2] +
                            10 * 3 * c.endziffern[2];
    EXPECT_EQ(r.punkte[12], erwartet);
    for (size_t i = 1; i < r.rang.size(); ++i) {
        EXPECT_GE(r.rang[i - 1].punkte, r.rang[i].punkte);
        // Equal scores must stand in ascending number order, which makes the ranking unambiguous.
        if (r.rang[i - 1].punkte == r.rang[i].punkte) {
            EXPECT_LT(r.rang[i - 1].zahl, r.rang[i].zahl);
        }
    }
    EXPECT_EQ(r.rang.back().wert, 100);

    // A number weight of 0 % zeroes every score; an empty history too, and keeps the date.
    for (const auto& [gewichte, zz] : {std::pair{Gewichte{0, 5, 5, 5, 5}, ziehungen},
                                       std::pair{kStandardGewichte, std::vector<ZiehungsSatz>{}}}) {
        // Set anew in each pass. The first pass has draws and replaces the date; the second has
        // none and must leave it, which is what the checks after the loop see.
        LetzteZiehungDatum = QStringLiteral("09.09.2009");
        const Rangfolge leer = Rangfolge_berechnen(zz, gewichte);
        for (int i = 0; i < 70; ++i) {
            EXPECT_EQ(leer.rang[i].zahl, i + 1);
            EXPECT_EQ(leer.rang[i].wert, 100);
        }
        Rangfolge_uebernehmen(leer, zz);
    }
    EXPECT_EQ(AnzahlZiehungen, 0);
    EXPECT_EQ(LetzteZiehungDatum, "09.09.2009");
}

TEST(StatistikTexte, StoredWeightsAreFiveWholeNumbersUpToTwenty)
{
    // Spaces around the text are accepted. One bad value, or one too few or too many, discards the
    // whole text for the standard weights. "-1 5 5 5 6" adds up to 20 and is still refused, so the
    // limits hold for each value.
    const std::pair<const char*, Gewichte> faelle[] = {
        {"4 4 4 4 4", {4, 4, 4, 4, 4}},   {" 20 0 0 0 0 ", {20, 0, 0, 0, 0}}, {"1 2 3 4 10", {1, 2, 3, 4, 10}},
        {"", kStandardGewichte},          {"4 4 4 4", kStandardGewichte},    {"4 4 4 4 4 4", kStandardGewichte},
        {"4 4 4 4 21", kStandardGewichte}, {"-1 5 5 5 6", kStandardGewichte}, {"a 4 4 4 4", kStandardGewichte},
        {"4.5 4 4 4 4", kStandardGewichte},
    };
    for (const auto& [text, g] : faelle) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Gewichte_lesen(QString::fromLatin1(text)), g);
    }
    EXPECT_EQ(Gewichte_Text({1, 2, 3, 4, 10}), "1 2 3 4 10");
    EXPECT_EQ(Gewichte_Summe({1, 2, 3, 4, 10}), 20);
}

// 70 draws in which draw k holds at position p the number (k - 1 + p - 1) mod 70 + 1: every
// position sees every number once, the oldest draw holding the longest-absent one, p.
std::vector<ZiehungsSatz> zyklisch()
{
    // Position 3, for example, holds 3 in draw 1, 4 in draw 2 and 2 in draw 70. The scan goes by
    // the order of the records, so all may share one date.
    std::vector<ZiehungsSatz> z;
    for (int k = 1; k <= 70; ++k) {
        std::array<int, 20> a{};
        for (int p = 1; p <= 20; ++p)
            a[p - 1] = (k - 1 + p - 1) % 70 + 1;
        z.push_back(makeZiehung("01.01.2004", a));
    }
    return z;
}

TEST_F(Statistik, AbsentScanFindsTheNumberMissingLongestAtEachPosition)
{
    auto z = zyklisch();
    // Number 1 never again at position 2 (the newest draw had it there): 1 is then missing
    // longest at positions 1 and 2.
    z[69].z[1] = 50;
    // At the unchanged positions all 70 numbers occur, so striking out every number seen would
    // leave nothing. Going back from the newest draw, the scan has to keep the last number left,
    // which at position 3 is 3.
    const Ausbleiber a = Ausbleiber_berechnen(schreibe(z));
    const QStringList liste = Ausbleiber_Liste(a);
    ASSERT_EQ(liste.size(), 22);
    EXPECT_EQ(liste[0], "längste Ausbleiber");
    EXPECT_EQ(liste[1], "==================");
    // Position and numbers are padded to two characters and each number is followed by a space.
    // Ausbleiber_Uebergabe gets nothing but this text, so the format is binding for it.
    EXPECT_EQ(liste[2], "Zhg-Pos  1:  1 ");
    EXPECT_EQ(liste[3], "Zhg-Pos  2:  1 ");
    EXPECT_EQ(liste[4], "Zhg-Pos  3:  3 ");
    EXPECT_EQ(liste[21], "Zhg-Pos 20: 20 ");
    std::vector<int> erwartet(20);
    std::iota(erwartet.begin(), erwartet.end(), 1);
    // Number 1 leads at positions 1 and 2, and the hand-over keeps the repetition.
    erwartet[1] = 1;
    EXPECT_EQ(Ausbleiber_Uebergabe(liste), erwartet);
}

TEST_F(Statistik, AbsentScanOfAShortHistoryListsSeveralAndHandsOverTheFirst)
{
    // Two draws: every position keeps 68 numbers.
    const Ausbleiber a = Ausbleiber_berechnen(schreibe({makeZiehung("01.01.2004", folge(1)), makeZiehung("02.01.2004", folge(3))}));
    // Position 1 saw 1 and 3, so 70 - 2 = 68 numbers remain, 2 the lowest. Position 2 saw 2 and 4,
    // which leaves 1 in front.
    EXPECT_EQ(a[1].size(), 68u);
    const QStringList liste = Ausbleiber_Liste(a);
    EXPECT_TRUE(liste[2].startsWith("Zhg-Pos  1:  2  4  5  6 ")) << liste[2].toStdString();
    const std::vector<int> uebergabe = Ausbleiber_Uebergabe(liste);
    ASSERT_EQ(uebergabe.size(), 20u);
    EXPECT_EQ(uebergabe[0], 2);
    EXPECT_EQ(uebergabe[1], 1);

    // An empty history lists all 70 numbers at every position.
    EXPECT_EQ(Ausbleiber_berechnen({})[20].size(), 70u);

    // Lines by hand: the first number counts, nothing outside 1..70 is taken.
    EXPECT_EQ(Ausbleiber_Uebergabe({"längste Ausbleiber", "==", "Zhg-Pos  1:  3  5  7 ", "Zhg-Pos  2: ",
                                    "Zhg-Pos  3: 99 ", "Zhg-Pos  4: 70 "}),
              (std::vector<int>{3, 70}));
}

TEST(StatistikTexte, OverviewLayoutInTwips)
{
    // q = (3120 - 120) / 5 = 600, p = (9780 - 180) / 5 = 1920: heights 1200 and 900
    auto r = Uebersicht_Layout(9780, 3120);
    // The full width is 5p + 60 = 9660. Below it the columns take 3p = 5760 and 2p = 3840 with a
    // gap of 60, so the right one starts at 60 + 5760 + 60 = 5880. Index 0 is not checked, the
    // panels counting from 1.
    EXPECT_EQ(r[1], QRect(60, 60, 9660, 1200));
    EXPECT_EQ(r[2], QRect(60, 1320, 5760, 900));
    EXPECT_EQ(r[3], QRect(5880, 1320, 3840, 900));
    EXPECT_EQ(r[4], QRect(60, 2280, 5760, 900));
    EXPECT_EQ(r[5], QRect(5880, 2280, 3840, 900));
    // 1.5 q with a half rounds to the even number: q = 601 -> 901.5 -> 902, q = 603 -> 904.5 -> 904
    EXPECT_EQ(Uebersicht_Layout(9780, 3125)[2].height(), 902);
    // The two cases belong together: rounding halves up would give 905 here, cutting them off 901
    // above.
    EXPECT_EQ(Uebersicht_Layout(9780, 3135)[2].height(), 904);
}

TEST(StatistikTexte, ProgressColoursByPercentage)
{
    // The values on both sides of each limit: 50 and 80 already belong to the next colour pair.
    const std::pair<int, std::pair<uint32_t, uint32_t>> faelle[] = {
        {0, {0x38D535, 0xACEDAB}}, {49, {0x38D535, 0xACEDAB}}, {50, {0x40FFFF, 0x80FFFF}},
        {79, {0x40FFFF, 0x80FFFF}}, {80, {0x0000FF, 0x4040FF}}, {100, {0x0000FF, 0x4040FF}},
    };
    for (const auto& [prozent, farben] : faelle)
        EXPECT_EQ(Fortschritt_Farben(prozent), farben) << prozent;
}

} // namespace
