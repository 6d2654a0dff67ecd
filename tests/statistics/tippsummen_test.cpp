/*
 * Tests the counting of tip sums, meaning how often each sum occurs among all choices of a given
 * size from the numbers of each draw, together with the bounds, the zoom and the storing built on
 * it. Draws are written to a file, Tippsummen_berechnen counts them, and the result is held
 * against a plain reference count or totals worked out by hand. In the counts, index 0 stands for
 * the smallest possible sum. The last test leaves the counts aside and checks how a chosen range
 * goes into the settings file.
 */
#include "statistics/modTippsummen.h"
#include "statistics/tippsummen_referenz.h"

#include "core/basINI.h"
#include "platform/fileerror.h"
#include "platform/profile.h"
#include "support/draws.h"
#include "support/testenv.h"

#include <QFile>

using namespace statistik;

namespace {

class TippsummenTest : public ProgramFolderTest {
protected:
    QString kenoDat(const std::vector<ZiehungsSatz>& draws)
    {
        return testenv::writeFile(path(QStringLiteral("KENO.dat")), serialize(draws));
    }
};

// Compares the whole vector, so length, offset and each single count must agree with the
// reference. That reference does not sort out damaged draws, so it fits only draws with twenty
// different numbers within 1..70.
TEST_F(TippsummenTest, CountsAsTheLoopNestForEveryTypeAndRange)
{
    const std::vector<ZiehungsSatz> draws = testenv::zufallsZiehungen(12, 3);
    const QString datei = kenoDat(draws);
    struct Bereich {
        int von, bis;
    };
    const Bereich bereiche[] = {{1, 70}, {1, 35}, {20, 50}, {60, 70}, {5, 16}};
    for (int typ = 2; typ <= 10; ++typ)
        for (const Bereich& b : bereiche) {
            // A range must span at least as much as the type. The five ranges here span 10 or
            // more, so no pair is skipped; the check matters as soon as a narrower range is added.
            if (b.bis - b.von < typ)
                continue;
            SCOPED_TRACE(testing::Message() << "type " << typ << " range " << b.von << ".." << b.bis);
            const ErgebnisMit<TippsummenZaehlung> z = Tippsummen_berechnen(datei, typ, b.von, b.bis);
            ASSERT_TRUE(z.istOk());
            EXPECT_EQ(z->anzahl, referenz::tippsummen(draws, typ, b.von, b.bis));
            EXPECT_EQ(z->ziehungen, 12);
        }
}

TEST_F(TippsummenTest, BoundsSlidersAndLabels)
{
    struct Fall {
        int typ, von, bis;
        Summengrenzen grenzen;
        SliderBereiche slider;
        int schritt;
    };
    // The bounds come from the lowest and highest numbers of a range: type 5 over 1..70 gives
    // 1+2+3+4+5 = 15 and 66+67+68+69+70 = 340. The sliders meet in the middle, (15 + 340) / 2 =
    // 177 rounded down, and both include that value.
    const Fall faelle[] = {
        {2, 1, 70, {3, 139}, {3, 71, 71, 139}, 14},
        {5, 1, 70, {15, 340}, {15, 177, 177, 340}, 33},
        {10, 1, 70, {55, 655}, {55, 355, 355, 655}, 60},
        {5, 1, 6, {15, 20}, {15, 17, 17, 20}, 1},
        {2, 30, 70, {61, 139}, {61, 100, 100, 139}, 8},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.typ << " " << f.von << ".." << f.bis);
        const Summengrenzen g = SummengrenzenFuer(f.typ, f.von, f.bis);
        EXPECT_EQ(g, f.grenzen);
        EXPECT_EQ(SliderBereicheFuer(g), f.slider);
        // The argument is the number of sums, not the largest one. A tenth of it, rounded to the
        // nearest whole number, fits all rows: 137 gives 14, 601 gives 60 and 6 gives 1, so the
        // step does not drop to 0.
        EXPECT_EQ(Beschriftungsschritt(g.groesste - g.kleinste + 1), f.schritt);
    }
    // A sum gets a label if it is a multiple of the step or the last one. 140 is 10 x 14, 139 is
    // the last, and 138 is neither.
    EXPECT_TRUE(SummeBeschriftet(140, 14, 139));
    EXPECT_TRUE(SummeBeschriftet(139, 14, 139));
    EXPECT_FALSE(SummeBeschriftet(138, 14, 139));
}

TEST_F(TippsummenTest, DrawsOutsideTheRangeOrDamagedAddNothing)
{
    auto ziehung = [](std::array<int, 20> zahlen) { return testenv::makeZiehung("01.01.2020", zahlen); };
    // Type 3 over 1..10: the first draw has exactly three numbers in range (one choice, sum 6),
    // the second only two, the third a number twice, the fourth a number above 70; the fifth
    // has four numbers in range (sums 1+2+4, 1+2+9, 1+4+9, 2+4+9).
    const QString datei = kenoDat({
        ziehung({1, 2, 3, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}),
        ziehung({1, 2, 31, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}),
        ziehung({1, 2, 3, 3, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}),
        ziehung({1, 2, 3, 99, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}),
        ziehung({1, 2, 4, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}),
    });
    // The third and fourth draws have 1, 2, 3 in range, so counting them would raise sum 6 above
    // 1. A damaged draw is therefore dropped as a whole, not just its bad number.
    ErgebnisMit<TippsummenZaehlung> z = Tippsummen_berechnen(datei, 3, 1, 10);
    ASSERT_TRUE(z.istOk());
    // Type 3 over 1..10 reaches from 1+2+3 = 6 to 8+9+10 = 27, which makes 22 counts.
    std::vector<qint64> soll(static_cast<size_t>(27 - 6 + 1), 0);
    for (int s : {6, 7, 12, 14, 15})
        ++soll[static_cast<size_t>(s - 6)];
    EXPECT_EQ(z->anzahl, soll);
    // Draws that add nothing are still part of the number of draws.
    EXPECT_EQ(z->ziehungen, 5);

    // No draw file: no draws, every count 0.
    z = Tippsummen_berechnen(path(QStringLiteral("fehlt.dat")), 2, 1, 70);
    ASSERT_TRUE(z.istOk());
    EXPECT_EQ(z->ziehungen, 0);
    EXPECT_EQ(z->anzahl, std::vector<qint64>(137, 0));
}

TEST_F(TippsummenTest, MoreThan32767DrawsAndTotalsBeyond32Bits)
{
    // Type 10 over 1..70: every draw adds C(20, 10) = 184,756 choices; 33,000 draws give
    // 6.1 * 10^9 in all, past 2^32.
    const QString datei = kenoDat(testenv::zufallsZiehungen(33000, 5));
    const ErgebnisMit<TippsummenZaehlung> z = Tippsummen_berechnen(datei, 10, 1, 70);
    ASSERT_TRUE(z.istOk());
    EXPECT_EQ(z->ziehungen, 33000);
    qint64 summe = 0;
    for (qint64 a : z->anzahl)
        summe += a;
    // The factor is widened first, since the product 6,096,948,000 does not fit an int of 32 bits.
    EXPECT_EQ(summe, qint64(33000) * 184756);
}

TEST_F(TippsummenTest, ProgressEveryFiftiethDrawAndCancelKeepsTheCountsSoFar)
{
    const QString datei = kenoDat(testenv::zufallsZiehungen(230, 9));
    std::vector<qint64> gemeldet;
    QString text;
    // The report comes before the draw it names is counted. Refusing at 150 therefore leaves 149
    // draws in the counts, and no later report follows.
    const ErgebnisMit<TippsummenZaehlung> e = Tippsummen_berechnen(datei, 2, 1, 70, [&](qint64 i, qint64 n, const QString& t) {
        EXPECT_EQ(n, 230);
        gemeldet.push_back(i);
        text = t;
        return i < 150;
    });
    EXPECT_TRUE(e.istAbgebrochen());
    EXPECT_EQ(gemeldet, (std::vector<qint64>{50, 100, 150}));
    EXPECT_EQ(text, QStringLiteral("150 Ziehungen geprüft"));
    // A cancelled result still carries its value, so the counts made up to then can be read and
    // shown.
    EXPECT_EQ(e->geprueft, 149);
    qint64 summe = 0;
    for (qint64 a : e->anzahl)
        summe += a;
    // Over 1..70 all twenty numbers are in range, so the total must be 28,310. A half-counted draw
    // would show as a difference.
    EXPECT_EQ(summe, 149 * 190);   // C(20, 2) per draw
}

TEST_F(TippsummenTest, ZoomOntoTheSumsAboveTheAverage)
{
    TippsummenZaehlung z;
    // Bounds and counts have to match: 10..20 needs eleven entries, as the position of a count is
    // its sum less the smallest.
    z.grenzen = {10, 20};
    z.anzahl = {0, 1, 2, 5, 9, 12, 9, 5, 2, 1, 0};   // sums 10..20, a bell
    // Whole range: average 46 / 11 = 4 -> sums with more than 4: 13..17.
    EXPECT_EQ(ZoomAufDurchschnitt(z, 10, 20), (ZoomBereich{13, 17}));
    // Second zoom on 13..17: average 40 / 5 = 8 -> 14..16, inside the first.
    EXPECT_EQ(ZoomAufDurchschnitt(z, 13, 17), (ZoomBereich{14, 16}));
    // A count equal to the average is passed over; all equal finds nothing.
    z.anzahl.assign(11, 3);
    // {0, 0} means nothing was found. It cannot be mistaken for a range, since the smallest sum
    // there is, type 2 from 1, is already 3.
    EXPECT_EQ(ZoomAufDurchschnitt(z, 10, 20), (ZoomBereich{0, 0}));
}

// Each list has nine fields divided by single blanks, one for each type from 2 to 10, so type t
// sits at position t - 2 counted from 0. Type 5 replaces the fourth field, 15 by 102 and 340 by
// 250.
TEST_F(TippsummenTest, StoringRepairsTheListsAndKeepsOtherKeys)
{
    const QString ini = path(QStringLiteral("Quotara.ini"));
    struct Fall {
        const char* name;
        const char* von;   // nullptr: key missing
        const char* bis;
        int typ, untere, obere;
        const char* vonNeu;
        const char* bisNeu;
    };
    // Von and Bis are judged separately by their number of fields. Two blanks in a row enclose an
    // empty field that counts, so "5  7 8 9 10 11 12 13" has nine and is kept. Blanks at the ends
    // do not count and are dropped, while ten fields are as wrong as four.
    const Fall faelle[] = {
        {"defaults, type 5", "3 6 10 15 21 28 36 45 55", "139 207 274 340 405 469 532 594 655", 5, 102, 250,
         "3 6 10 102 21 28 36 45 55", "139 207 274 250 405 469 532 594 655"},
        // a missing, short or damaged list is replaced by its default list before the field is
        // set; the intact list beside it keeps every other type's value
        {"missing Von", nullptr, "100 101 102 103 104 105 106 107 108", 10, 300, 400, "3 6 10 15 21 28 36 45 300",
         "100 101 102 103 104 105 106 107 400"},
        {"short Von, missing Bis", "4 8 12", nullptr, 10, 300, 400, "3 6 10 15 21 28 36 45 300",
         "139 207 274 340 405 469 532 594 400"},
        {"short Bis keeps no broken field", "5 6 7 8 9 10 11 12 13", "150 160 170 180", 4, 50, 250,
         "5 6 50 8 9 10 11 12 13", "139 207 250 340 405 469 532 594 655"},
        {"ten fields", "5 6 7 8 9 10 11 12 13 14", "150 160 170 180 190 200 210 220 230", 6, 60, 300,
         "3 6 10 15 60 28 36 45 55", "150 160 170 180 300 200 210 220 230"},
        {"no blank at all", "kaputt", "150 160 170 180 190 200 210 220 230", 3, 20, 100, "3 20 10 15 21 28 36 45 55",
         "150 100 170 180 190 200 210 220 230"},
        {"blanks at the ends only", "   ", "  150 160 170 180 190 200 210 220 230  ", 2, 30, 90,
         "30 6 10 15 21 28 36 45 55", "90 160 170 180 190 200 210 220 230"},
        {"type 2 sets the first field, an empty field stays empty", "5  7 8 9 10 11 12 13",
         "100 101 102 103 104 105 106 107 108", 2, 40, 90, "40  7 8 9 10 11 12 13", "90 101 102 103 104 105 106 107 108"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QByteArray text = "[Programm]\r\nColor=2\r\n[Tippsumme]\r\n";
        // A null pointer leaves the key out altogether, which is another case than a key with a
        // blank value.
        if (f.von)
            text += QByteArray("Von=") + f.von + "\r\n";
        if (f.bis)
            text += QByteArray("Bis=") + f.bis + "\r\n";
        // This key and the section above it must come through the store unchanged.
        text += "Andere=bleibt\r\n";
        testenv::writeFile(ini, text);
        ASSERT_TRUE(Tippsummenbereich_speichern(ini, f.typ, f.untere, f.obere).istOk());
        EXPECT_EQ(ReadINI(QStringLiteral("Tippsumme"), QStringLiteral("Von"), QString(), ini), QString::fromLatin1(f.vonNeu));
        EXPECT_EQ(ReadINI(QStringLiteral("Tippsumme"), QStringLiteral("Bis"), QString(), ini), QString::fromLatin1(f.bisNeu));
        EXPECT_EQ(ReadINI(QStringLiteral("Tippsumme"), QStringLiteral("Andere"), QString(), ini), QStringLiteral("bleibt"));
        EXPECT_EQ(ReadINI(QStringLiteral("Programm"), QStringLiteral("Color"), QString(), ini), QStringLiteral("2"));
    }

    // A settings file that cannot be written: the store fails naming the file and the cause,
    // and writes nothing.
    const QByteArray vorher = "[Tippsumme]\r\nVon=3 6 10 15 21 28 36 45 55\r\nBis=139 207 274 340 405 469 532 594 655\r\n";
    testenv::writeFile(ini, vorher);
    // Pretends the disk is full. The setting holds until it is taken back with -1, so that happens
    // right after the call, before the checks and later writes.
    platform::setDiskSpaceForTests(0);
    const Ergebnis e = Tippsummenbereich_speichern(ini, 3, 10, 20);
    platform::setDiskSpaceForTests(-1);
    EXPECT_TRUE(e.istFehler());
    EXPECT_TRUE(e.grund.contains(QStringLiteral("Quotara.ini"))) << e.grund.toStdString();
    EXPECT_TRUE(e.grund.contains(platform::datentraegerVollText())) << e.grund.toStdString();
    // Compared as bytes, since a partly written or emptied file would also count as damage to the
    // other settings.
    EXPECT_EQ(testenv::readFile(ini), vorher);

    // Room for one rewrite of the file only: Von and Bis change together, never the new Von
    // beside the old Bis.
    platform::setDiskSpaceForTests(vorher.size() + 8);
    const Ergebnis knapp = Tippsummenbereich_speichern(ini, 3, 10, 20);
    platform::setDiskSpaceForTests(-1);
    EXPECT_TRUE(knapp.istOk()) << knapp.grund.toStdString();
    EXPECT_EQ(ReadINI(QStringLiteral("Tippsumme"), QStringLiteral("Von"), QString(), ini),
              QStringLiteral("3 10 10 15 21 28 36 45 55"));
    EXPECT_EQ(ReadINI(QStringLiteral("Tippsumme"), QStringLiteral("Bis"), QString(), ini),
              QStringLiteral("139 20 274 340 405 469 532 594 655"));
}

} // namespace
