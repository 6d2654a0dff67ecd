// Weights, the weighted random choice and the proposal of the number selection.
#include "core/globals.h"
#include "core/modZiehungen.h"
#include "core/modZufall.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"
#include "platform/msgbox.h"
#include "platform/profile.h"
#include "selection/modVorhersage.h"
#include "selection/modZahlenauswahl.h"
#include "support/testenv.h"

#include <QFile>
#include <deque>

using namespace auswahl;

namespace {

// Shares globals with the code under test: the chosen numbers, their flags, the random source and
// the settings file. Each test starts with no numbers chosen. A test that needs fixed random
// values calls skript() before the choice or the sampler runs.
class GewichtungTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        WahlzahlenText.clear();
        WahlFlags.fill(0);
    }
    void TearDown() override
    {
        // The random source is global, so a script left installed would feed the next test.
        // ChoiceFollowsTheWeights installs none and depends on this reset.
        setAuswahlZufall({});
        ProgramFolderTest::TearDown();
    }
    // Scripted fractions; after the script a fixed walk through [0, 1).
    void skript(std::deque<double> werte)
    {
        // The installed function outlives this call, so queue and walk position live in shared
        // pointers. Copies of the function also go on from the same position.
        auto q = std::make_shared<std::deque<double>>(std::move(werte));
        auto weiter = std::make_shared<double>(0.0);
        // The walk starts only when the script is used up, and it gives the same values in each
        // run: 0.618, 0.236, 0.854 and so on. An empty script therefore means the walk from its
        // first value.
        setAuswahlZufall([q, weiter] {
            if (!q->empty()) {
                const double v = q->front();
                q->pop_front();
                return v;
            }
            *weiter = std::fmod(*weiter + 0.6180339887, 1.0);
            return *weiter;
        });
    }
    // The choice as the window makes it: prepared, then picked. -1 when nothing could be.
    static int waehle(Zahlenauswahl& b, int gewuenscht, const platform::Progress& progress = {})
    {
        const ErgebnisMit<int> anzahl = b.Zufall_Vorbereiten(gewuenscht);
        if (!anzahl)
            return -1;
        // The prepared count is passed on, not the wish, because preparing may have cut it. The
        // result is dropped, so a test that cares about a cancel calls Zufall_Waehlen itself.
        b.Zufall_Waehlen(*anzahl, progress);
        return *anzahl;
    }
    // Writes the draws in the order given, so the last element is the newest. A draw must not hold
    // more numbers than a record has places; the callers here use at most 20.
    void schreibeSortiert(const std::vector<std::vector<int>>& ziehungen)
    {
        std::vector<ZiehungsSatz> recs;
        for (const auto& z : ziehungen) {
            ZiehungsSatz s;
            // The same date in each record leaves only the place in the file to tell how old a
            // draw is.
            s.setDatum(QStringLiteral("01.01.2020"));
            for (size_t i = 0; i < z.size(); ++i)
                s.z[i] = static_cast<uint8_t>(z[i]);
            recs.push_back(s);
        }
        // A failed ASSERT leaves only this helper; the calling test would run on.
        ASSERT_TRUE(platform::replaceFileContents(KenoSortDatPfad(), serialize(recs)));
    }
};

TEST_F(GewichtungTest, SourcesAndTheWeightTable)
{
    Zahlenauswahl b{QString()};
    b.optGewichtung_Klick(0);
    // Source 0 gives each number the weight 10, and the ranges follow one another: number n owns
    // (n - 1) * 10 + 1 to n * 10, so 70 owns 691 to 700.
    EXPECT_EQ(b.Gewichtssumme, 700);
    EXPECT_EQ(b.untereGrenze[1], 1);
    EXPECT_EQ(b.obereGrenze[1], 10);
    EXPECT_EQ(b.untereGrenze[70], 691);
    EXPECT_EQ(b.obereGrenze[70], 700);

    for (int n = 1; n <= 70; ++n)
        Haeufigkeit[n] = n == 3 ? 40000 : 2;
    b.optGewichtung_Klick(1);
    EXPECT_EQ(b.Zahlengewicht[3], 40000);          // wider than 16 bits
    EXPECT_EQ(b.Gewichtssumme, 40000 + 69 * 2);

    // User weights: none stored gives 20 everywhere.
    b.optGewichtung_Klick(3);
    EXPECT_EQ(b.Zahlengewicht[1], 20);
    EXPECT_EQ(b.txtGewicht[70], QStringLiteral("20"));
    // An empty place in the stored list counts as 0 and is shown as such. From number 4 on nothing
    // is stored: the weight becomes 0, but the box keeps its text, which the 33 set below makes
    // visible.
    platform::WritePrivateProfileString(QStringLiteral("Gewichtung"), QStringLiteral("USER"), QStringLiteral("5,,7"), IniDatei);
    b.txtGewicht[4] = QStringLiteral("33");
    b.optGewichtung_Klick(3);
    EXPECT_EQ(b.Zahlengewicht[1], 5);
    EXPECT_EQ(b.Zahlengewicht[2], 0);
    EXPECT_EQ(b.Zahlengewicht[3], 7);
    EXPECT_EQ(b.Zahlengewicht[4], 0);
    EXPECT_EQ(b.txtGewicht[2], QStringLiteral("0"));
    EXPECT_EQ(b.txtGewicht[4], QStringLiteral("33"));   // beyond the stored list: box kept
    EXPECT_EQ(b.Gewichtssumme, 12);
    // A hand-edited weight beyond the box's three digits is held to 999.
    platform::WritePrivateProfileString(QStringLiteral("Gewichtung"), QStringLiteral("USER"), QStringLiteral("5,2147483647,7"), IniDatei);
    b.optGewichtung_Klick(3);
    EXPECT_EQ(b.Zahlengewicht[2], 999);
    EXPECT_EQ(b.txtGewicht[2], QStringLiteral("999"));
    EXPECT_EQ(b.Gewichtssumme, 5 + 999 + 7);
    // Brings back the weight 0 for number 2. With weights 5, 0 and 7 the running ranges are 1 to
    // 5, 6 to 5 and 6 to 12, so no position can fall on number 2.
    platform::WritePrivateProfileString(QStringLiteral("Gewichtung"), QStringLiteral("USER"), QStringLiteral("5,,7"), IniDatei);
    b.optGewichtung_Klick(3);
    // A weight of 0 has an empty range.
    EXPECT_EQ(b.untereGrenze[2], b.obereGrenze[2] + 1);

    // Source 4 reads row 1 of the global distribution. The row is cleared first because another
    // test may have filled it, and the sum must be the 17 alone.
    GaussVerteilung[1].fill(0);
    GaussVerteilung[1][9] = 17;
    b.optGewichtung_Klick(4);
    EXPECT_EQ(b.Gewichtssumme, 17);
}

TEST_F(GewichtungTest, UserWeightsKeepTheirPlaces)
{
    Zahlenauswahl b{QString()};
    // Emptied boxes at the start and the end of the list must still be stored, as 0. If they were
    // left out, the later weights would move to other numbers.
    b.txtGewicht[1].clear();
    b.txtGewicht[70].clear();
    b.txtGewicht[2] = QStringLiteral("999");
    // The boxes are written directly here, so the flag that marks them as edited has to be set by
    // hand.
    b.GewichtGeaendert = true;
    b.Save_Gruppen(IniDatei);                       // the group save stores edited weights too
    EXPECT_FALSE(b.GewichtGeaendert);
    const QString user = platform::GetPrivateProfileString(QStringLiteral("Gewichtung"), QStringLiteral("USER"), QString(), IniDatei);
    const QStringList teile = user.split(QLatin1Char(','));
    ASSERT_EQ(teile.size(), 70);
    EXPECT_EQ(teile[0], QStringLiteral("0"));
    EXPECT_EQ(teile[1], QStringLiteral("999"));
    EXPECT_EQ(teile[69], QStringLiteral("0"));
    Zahlenauswahl c{QString()};
    c.optGewichtung_Klick(3);
    EXPECT_EQ(c.Zahlengewicht[2], 999);
    // The 10 is the untouched box of the first object, read back from the settings. Had no list
    // been found, it would be 20.
    EXPECT_EQ(c.Zahlengewicht[3], 10);
    EXPECT_EQ(c.Zahlengewicht[70], 0);
}

// The weight is the number of draws back to the last appearance, the newest counting as 1, times a
// whole-number factor, here 999 / 25 = 39. For 7 in draw 21 of 0 to 24 that is 4 * 39 = 156, for
// 70 it is 25 * 39 = 975.
TEST_F(GewichtungTest, WeightsByAbsence)
{
    // 25 draws, newest last: the newest holds 5, 7 was last drawn 3 draws before it (draw 4
    // from the end), and 70 is seen only in the oldest draw.
    std::vector<std::vector<int>> z(25);
    auto setze = [&](int index, std::vector<int> zahlen) { z[static_cast<size_t>(index)] = std::move(zahlen); };
    for (int i = 0; i < 25; ++i)
        setze(i, {});
    setze(0, {70, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58});
    for (int i = 1; i < 25; ++i) {
        std::vector<int> d;
        for (int k = 0; k < 20; ++k) {
            // The remainder by 69 gives 1 to 69, so 70 stays in the oldest draw alone. The two
            // replacements below keep 7 and 5 out of each draw but their own, or their absence
            // would be shorter or unclear.
            int n = 1 + (i * 20 + k) % 69;     // 1..69
            if (n == 7 && i != 21)
                n = 59;
            if (n == 5 && i != 24)
                n = 60;
            d.push_back(n);
        }
        setze(i, d);
    }
    // Puts 5 and 7 into their draws whatever the pattern gave there.
    z[24][0] = 5;
    z[21][0] = 7;
    schreibeSortiert(z);
    const auto w = GewichteNachAusbleibern(KenoSortDatPfad());
    EXPECT_EQ(w[5], 39);
    EXPECT_EQ(w[7], 4 * 39);
    EXPECT_EQ(w[70], 25 * 39);

    // A number never drawn counts one draw more than were read; a missing file gives 10.
    z.erase(z.begin());
    // 24 draws are left and none holds 70, so it counts 24 + 1 = 25. The division comes first: 25
    // * 39 = 975, not 999.
    schreibeSortiert(z);
    const auto v = GewichteNachAusbleibern(KenoSortDatPfad());
    EXPECT_EQ(v[70], 25 * (999 / 25));
    EXPECT_EQ(v[5], 999 / 25);
    QFile::remove(KenoSortDatPfad());
    const auto leer = GewichteNachAusbleibern(KenoSortDatPfad());
    EXPECT_EQ(leer[1], 10);
    EXPECT_EQ(leer[70], 10);
    // Asking for weights must not create the missing file.
    EXPECT_FALSE(QFile::exists(KenoSortDatPfad()));
}

TEST_F(GewichtungTest, ChoiceSkipsBlockedGroupsAndEmptiesTheList)
{
    Zahlenauswahl b{QString()};
    for (int n = 1; n <= 7; ++n)
        b.Klick(n);
    b.Gruppentaste(0);
    b.Klick(30);                                   // chosen before: freed, not in the list
    // With a weight sum of 700 the fraction 0.05 gives position 36, in the range 31 to 40 of
    // number 4. 0.5 gives 351, the first position of number 36, which thus becomes the first pick.
    skript({0.0, 0.05, 0.5});                      // 1 (blocked), 4 (blocked), 36 ...
    int aufrufe = 0;
    EXPECT_EQ(waehle(b, 20, [&](qint64, qint64) { return ++aufrufe > 0; }), 20);
    const auto gewaehlt = b.gewaehlteZahlen();
    ASSERT_EQ(gewaehlt.size(), 20u);
    EXPECT_GE(gewaehlt.front(), 8);
    // More calls than the 20 picks are expected, so progress is not tied to successful picks
    // alone.
    EXPECT_GT(aufrufe, 20);
    b.Set_Wahlzahlen();
    // Index 0 is not a pick; the 20 numbers stand at 1 to 20.
    EXPECT_EQ(Wahlzahlen.size(), 21u);
    EXPECT_EQ(Wahlzahlen[1], 36);                  // pick order
    EXPECT_TRUE(platform::shownMessages().empty());
    EXPECT_FALSE(b.speichernAktiv);
}

TEST_F(GewichtungTest, ChoiceCutsTheCountToWhatItCanPick)
{
    struct Fall {
        int gesperrtBis;      // group A blocks 1..gesperrtBis
        const char* user;     // user weights, "" = source 0
        int gewuenscht, erwartet;
    };
    // Blocking 1 to 60 leaves 10 numbers, so 15 is cut to 10. In the second case only 3, 4 and 5
    // have a weight above 0, so 12 is cut to 3.
    for (const Fall& f : {Fall{60, "", 15, 10}, Fall{0, "0,0,5,6,7", 12, 3}}) {
        SCOPED_TRACE(f.gewuenscht);
        Zahlenauswahl b{QString()};
        for (int n = 1; n <= f.gesperrtBis; ++n)
            b.Klick(n);
        if (f.gesperrtBis)
            b.Gruppentaste(0);
        if (*f.user) {
            platform::WritePrivateProfileString(QStringLiteral("Gewichtung"), QStringLiteral("USER"),
                                                QString::fromLatin1(f.user), IniDatei);
            b.optGewichtung_Klick(3);
        }
        skript({});
        const ErgebnisMit<int> anzahl = b.Zufall_Vorbereiten(f.gewuenscht);
        ASSERT_TRUE(anzahl.istOk());
        EXPECT_EQ(*anzahl, f.erwartet);
        b.Zufall_Waehlen(*anzahl);
        EXPECT_EQ(b.anzahlGewaehlt(), f.erwartet);
    }
    // Every number blocked: nothing can be picked, and there is nothing to say.
    Zahlenauswahl voll{QString()};
    // On a fresh board the inversion chooses all 70 numbers, and the group key then blocks them
    // together.
    voll.Invers();
    voll.Gruppentaste(9);
    const ErgebnisMit<int> nichts = voll.Zufall_Vorbereiten(5);
    EXPECT_TRUE(nichts.istFehler());
    EXPECT_TRUE(nichts.grund.isEmpty());
}

TEST_F(GewichtungTest, ChoiceAskedForMoreThanItCanPickEndsWithWhatItCan)
{
    // The count not cut first: only the numbers of weight above 0 that are free can be picked.
    struct Fall {
        const char* user;     // user weights
        int sperren;          // numbers 1..sperren blocked in group A
        int gewuenscht;
        std::vector<int> erwartet;
    };
    for (const Fall& f : {Fall{"0,0,5,6,7", 0, 12, {3, 4, 5}}, Fall{"0,0,0", 0, 5, {}}, Fall{"4,4,4,4", 2, 4, {3, 4}}}) {
        SCOPED_TRACE(f.user);
        platform::WritePrivateProfileString(QStringLiteral("Gewichtung"), QStringLiteral("USER"),
                                            QString::fromLatin1(f.user), IniDatei);
        Zahlenauswahl b{QString()};
        for (int n = 1; n <= f.sperren; ++n)
            b.Klick(n);
        if (f.sperren)
            b.Gruppentaste(0);
        b.optGewichtung_Klick(3);
        // The cut count is ignored on purpose: the choice below gets the full wish and has to find
        // its own end.
        b.Zufall_Vorbereiten(f.gewuenscht);
        skript({});
        long long versuche = 0;
        // The callback cancels at the millionth call, so a choice that never ends fails the test
        // instead of hanging it.
        const Ergebnis e = b.Zufall_Waehlen(f.gewuenscht, [&](qint64, qint64) { return ++versuche < 1000000; });
        EXPECT_FALSE(e.istAbgebrochen()) << "the choice did not end by itself";
        std::vector<int> gewaehlt;
        for (int n = 1; n <= 70; ++n)
            if (b.kugel(n) == Kugel::Gewaehlt)
                gewaehlt.push_back(n);
        EXPECT_EQ(gewaehlt, f.erwartet);
        // Saving is enabled from two chosen numbers on; the cases here end with 3, 0 and 2.
        EXPECT_EQ(b.speichernAktiv, f.erwartet.size() > 1);
    }
}

TEST_F(GewichtungTest, ChoiceStopsOnCancel)
{
    Zahlenauswahl b{QString()};
    skript({});
    int picks = 0;
    ASSERT_EQ(*b.Zufall_Vorbereiten(10), 10);
    // The third call returns false. The numbers picked up to then stay chosen; a cancel does not
    // undo them.
    EXPECT_TRUE(b.Zufall_Waehlen(10, [&](qint64, qint64) { return ++picks != 3; }).istAbgebrochen());
    EXPECT_EQ(b.anzahlGewaehlt(), 3);
}

TEST_F(GewichtungTest, ChoiceFollowsTheWeights)
{
    // Many picks of one number with weights 1 : 3 over two numbers: about a quarter each.
    platform::WritePrivateProfileString(QStringLiteral("Gewichtung"), QStringLiteral("USER"), QStringLiteral("100,300"), IniDatei);
    int eins = 0;
    const int laeufe = 2000;
    for (int i = 0; i < laeufe; ++i) {
        // A new board for each run, since a number once picked stays chosen. Number 1 should win
        // 100 of 400 positions; over 2000 runs the standard deviation is about 0.01, so the
        // tolerance of 0.05 leaves wide room for chance.
        Zahlenauswahl b{QString()};
        b.optGewichtung_Klick(3);
        waehle(b, 1);
        eins += b.kugel(1) == Kugel::Gewaehlt;
    }
    EXPECT_NEAR(eins / double(laeufe), 0.25, 0.05);
}

TEST_F(GewichtungTest, ProposalFilesAndClasses)
{
    skript({});
    ASSERT_TRUE(Make_GaussVorhersage(30).istOk());
    const QStringList aktuell = platform::fromCp1252(testenv::readFile(path("aktuell.txt"))).split(QStringLiteral("\r\n"));
    const QStringList vorhersage = platform::fromCp1252(testenv::readFile(path("vorhersage.txt"))).split(QStringLiteral("\r\n"));
    // 30 draws of 20 numbers give 600 values, and the second sample has 20 more. The split adds
    // one empty entry after the last CRLF, which the loop below leaves out.
    ASSERT_EQ(aktuell.size(), 600 + 1);            // CRLF after every line
    ASSERT_EQ(vorhersage.size(), 620 + 1);
    const QLocale deutsch(QLocale::German);
    int32_t summe0 = 0, summe1 = 0;
    for (int j = 1; j <= 70; ++j) {
        summe0 += GaussVerteilung[0][j];
        summe1 += GaussVerteilung[1][j];
    }
    // The lower limits leave room for one value per sample that falls into no class.
    EXPECT_GE(summe0, 599);
    EXPECT_GE(summe1, 619);
    for (qsizetype i = 0; i + 1 < vorhersage.size(); ++i) {
        bool ok = false;
        const double v = deutsch.toDouble(vorhersage[i], &ok);
        ASSERT_TRUE(ok) << vorhersage[i].toStdString();
        ASSERT_GE(v, 1.0);
        ASSERT_LT(v, 71.0);
    }
    const QStringList ergebnis = platform::fromCp1252(testenv::readFile(VorhersageErgebnisPfad())).split(QStringLiteral("\r\n"));
    ASSERT_EQ(ergebnis.size(), 71);
    EXPECT_TRUE(ergebnis[69].startsWith(QStringLiteral("70 ")) || ergebnis[69].startsWith(QStringLiteral("69 ")));
    const QStringList felder = ergebnis[10].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_EQ(felder.size(), 2);
    // Line index 10 belongs to number 11; its second field is the count in the second sample minus
    // the count in the first.
    EXPECT_EQ(felder[1].toInt(), GaussVerteilung[1][11] - GaussVerteilung[0][11]);

    // No draws: an empty first sample and 20 values in the second.
    ASSERT_TRUE(Make_GaussVorhersage(0).istOk());
    EXPECT_TRUE(testenv::readFile(path("aktuell.txt")).isEmpty());
    EXPECT_EQ(testenv::readFile(path("vorhersage.txt")).count("\r\n"), 20);
}

TEST_F(GewichtungTest, SamplerValuesAndTheirText)
{
    // A result is 1 + 70 * fraction: 0.0 gives 1, 0.5 gives 36 and 0.999999 gives 70.99993. The
    // 0.9 and 0.1 between them are consumed without showing in a result. After the last entry the
    // walk supplies what is still needed.
    skript({0.0, 0.9, 0.5, 0.1, 0.999999});
    EXPECT_DOUBLE_EQ(GaussZufall(36, 0.002, 35), 1.0);
    EXPECT_DOUBLE_EQ(GaussZufall(36, 0.002, 35), 36.0);
    const double x = GaussZufall(36, 0.002, 35);
    EXPECT_NEAR(x, 70.99993, 1e-4);
    EXPECT_EQ(GaussWertText(36.0), QStringLiteral("36"));
    // Fifteen significant digits with a decimal comma; a whole value is written without one.
    EXPECT_EQ(GaussWertText(1.0 + 70.0 / 3.0), QStringLiteral("24,3333333333333"));
}

TEST_F(GewichtungTest, ClassBounds)
{
    // min 1.0003, max 70.9995: width 0.9999886.
    std::vector<double> werte{1.0003, 70.9995, 27.0, 27.5, 2.0002, 2.0003};
    // Bound j is min + j * width, with width = (70.9995 - 1.0003) / 70. A value belongs to the
    // first class whose bound is not below it: 2.0002 is within 2.00029 and lands in class 1,
    // 2.0003 in class 2. The last bound has to reach the maximum, or that value would have no
    // class.
    const Klassen k = Count_Verteilung(werte);
    EXPECT_NEAR(k.grenze[1], 2.00029, 1e-5);
    EXPECT_NEAR(k.grenze[26], 27.0000029, 1e-7);
    EXPECT_NEAR(k.grenze[27], 27.9999914, 1e-7);
    EXPECT_DOUBLE_EQ(k.grenze[70], 70.9995);
    EXPECT_EQ(k.anzahl[1], 2);         // 1.0003 and 2.0002
    EXPECT_EQ(k.anzahl[2], 1);         // 2.0003
    EXPECT_EQ(k.anzahl[26], 1);        // 27.0 <= 27.0000029
    EXPECT_EQ(k.anzahl[27], 1);
    EXPECT_EQ(k.anzahl[70], 1);
    // One value only: every bound equals it, and it lands in class 1.
    const Klassen eins = Count_Verteilung({5.5});
    EXPECT_EQ(eins.anzahl[1], 1);
    // A naive scan agrees on a larger sample.
    skript({});
    std::vector<double> viele;
    for (int i = 0; i < 5000; ++i)
        viele.push_back(1 + 70 * AuswahlZufallEinfach());
    const Klassen g = Count_Verteilung(viele);
    std::array<int32_t, 71> naiv{};
    for (double v : viele)
        for (int j = 1; j <= 70; ++j)
            if (v <= g.grenze[j]) {
                ++naiv[j];
                break;
            }
    // Compares index 0 as well, so nothing may be counted outside classes 1 to 70.
    EXPECT_EQ(g.anzahl, naiv);
}

TEST_F(GewichtungTest, ProposalTogglesFromTheResultFile)
{
    Zahlenauswahl b{QString()};
    b.Klick(12);
    // Only a valid number with a positive value is toggled: 12 was chosen and is freed, 15 becomes
    // chosen. A negative value, a zero, a missing value and the number 0 change nothing. Blanks
    // and tabs both separate the fields.
    testenv::writeFile(path("erg.txt"), "12     3\r\n13\t-3\r\n14     0\r\n  15   1\r\n16\r\n0 5\r\n");
    b.Vorschlag_Anwenden(path("erg.txt"));
    EXPECT_EQ(b.gewaehlteZahlen(), std::vector<int>{15});

    // A run on top of the board, with the display of weights switched off first.
    Zahlenauswahl c{QString()};
    c.GewichtungsAnzeige_Klick(true);
    skript({});
    ASSERT_TRUE(c.Zahlen_Vorschlagen(50).istOk());
    EXPECT_FALSE(c.chkGewichtungsAnzeige);
    int positiv = 0;
    for (const QString& zeile : platform::fromCp1252(testenv::readFile(VorhersageErgebnisPfad())).split(QStringLiteral("\r\n")))
        if (zeile.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(1).toInt() > 0)
            ++positiv;
    EXPECT_GT(c.anzahlGewaehlt(), 0);
    // The board was empty, so toggling can only add numbers, and no more than there are lines with
    // a positive value.
    EXPECT_LE(c.anzahlGewaehlt(), positiv);
}

} // namespace
