// The number selection's model: board, list text, rows and columns, groups, hand-over and
// the save of one row.
#include "core/globals.h"
#include "core/modCheck.h"
#include "core/records.h"
#include "platform/atomicfile.h"
#include "platform/filedialog.h"
#include "platform/fileerror.h"
#include "platform/msgbox.h"
#include "platform/profile.h"
#include "platform/sound.h"
#include "selection/modKenoType.h"
#include "selection/modZahlenauswahl.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>

using namespace auswahl;

namespace {

// Every test starts with an empty list text, empty flags and an empty list. These three are
// globals shared by the board model and the free functions, so a selection left by one test would
// otherwise show up in the next. The helpers click balls, read the handed-over list back and write
// draws into the test's own program folder.
class AuswahlTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        WahlzahlenText.clear();
        // Entry n is 1 when number n is handed over, and entry 0 holds how many there are, so
        // entry 0 has to be reset along with the rest.
        WahlFlags.fill(0);
        Wahlzahlen.clear();
    }
    static void klicke(Zahlenauswahl& b, std::initializer_list<int> zahlen)
    {
        for (int n : zahlen)
            b.Klick(n);
    }
    // Wahlzahlen carries a placeholder 0 at index 0, so {0, 9} yields {9}. The check for empty
    // keeps the start from moving past the end when nothing has been handed over since SetUp
    // cleared the vector.
    static std::vector<int> liste() { return {Wahlzahlen.begin() + (Wahlzahlen.empty() ? 0 : 1), Wahlzahlen.end()}; }
    // Returns void because ASSERT_TRUE needs that; a failed write leaves only this helper, not the
    // calling test. Draws are given oldest first and get consecutive days from 01.01.2020. The
    // month is fixed, so more than 31 draws would produce impossible dates.
    void schreibeZiehungen(const QString& name, const std::vector<std::vector<int>>& ziehungen)
    {
        std::vector<ZiehungsSatz> recs;
        int tag = 1;
        for (const auto& z : ziehungen) {
            ZiehungsSatz s;
            s.setDatum(QStringLiteral("%1.01.2020").arg(tag++, 2, 10, QLatin1Char('0')));
            for (size_t i = 0; i < z.size() && i < 20; ++i)
                s.z[i] = static_cast<uint8_t>(z[i]);
            recs.push_back(s);
        }
        ASSERT_TRUE(platform::replaceFileContents(path(name), serialize(recs)));
        Ziehungshistorie::verwerfen();
    }
    // A draw of 20 numbers: the given ones, filled up from fuellAb on.
    static std::vector<int> ziehung(std::initializer_list<int> zahlen, int fuellAb)
    {
        // The given numbers keep their place at the front. ziehung({1}, 2) gives 1 to 20, and
        // ziehung({1, 2, 3, 4, 5, 6, 7}, 40) gives 1 to 7 followed by 40 to 52.
        std::vector<int> z(zahlen);
        // 71 entries let a number from 1 to 70 serve directly as the index.
        std::array<bool, 71> drin{};
        for (int n : z)
            drin[n] = true;
        // The loop ends only once 20 numbers are collected, so fuellAb must leave enough unused
        // numbers up to 70.
        for (int n = fuellAb; z.size() < 20; ++n)
            if (!drin[n])
                z.push_back(n);
        return z;
    }
};

TEST_F(AuswahlTest, ToggleKeepsTheListInChoosingOrder)
{
    Zahlenauswahl b{QString()};
    // The second 5 takes the first one back out, which leaves 17 alone and a count of 1.
    klicke(b, {5, 17, 5});
    EXPECT_EQ(WahlzahlenText, QStringLiteral(" 17 "));
    EXPECT_EQ(b.panel3, QStringLiteral("1"));
    EXPECT_FALSE(b.speichernSichtbar);
    klicke(b, {33, 5});
    // A number chosen again goes to the end instead of back to its old place: 5 was first once and
    // now follows 33.
    EXPECT_EQ(WahlzahlenText, QStringLiteral(" 17 33 05 "));
    EXPECT_TRUE(b.speichernSichtbar);
    // A toggle without refresh leaves the working form with its doubled blanks.
    b.Toggle_Kugel(9);
    EXPECT_EQ(WahlzahlenText, QStringLiteral(" 17 33 05  09 "));
    b.Toggle_Kugel(0);   // number 0 has no ball
    EXPECT_EQ(b.anzahlGewaehlt(), 4);
    // Four balls are lit, so a wanted count of 5 turns the save off without hiding it.
    b.Text1_KeyUp(5);
    EXPECT_TRUE(b.speichernSichtbar);
    EXPECT_FALSE(b.speichernAktiv);
}

// The standard board counts along rows of seven, number = 7 * row + column + 1, so row 0, column 1
// holds 2. The other one counts down columns of ten, number = 10 * column + row + 1, so the same
// cell holds 11. An empty state name gets the standard board.
TEST_F(AuswahlTest, LayoutsAndTheirRowAndColumnSets)
{
    struct Fall {
        const char* land;
        int zelle01;           // number in row 0, column 1
        std::vector<int> reihe0, spalte0;
    };
    const std::vector<int> std0{1, 2, 3, 4, 5, 6, 7}, stdS0{1, 8, 15, 22, 29, 36, 43, 50, 57, 64};
    const std::vector<int> ber0{1, 11, 21, 31, 41, 51, 61}, berS0{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (const Fall& f : {Fall{"Bayern", 2, std0, stdS0}, Fall{"", 2, std0, stdS0}, Fall{"Berlin", 11, ber0, berS0},
                          Fall{"Saarland", 11, ber0, berS0}, Fall{"Brandenburg", 11, ber0, berS0}}) {
        Zahlenauswahl b(QString::fromUtf8(f.land));
        SCOPED_TRACE(f.land);
        EXPECT_EQ(b.zahlInZelle(0, 1), f.zelle01);
        EXPECT_EQ(b.reihe(0), f.reihe0);
        EXPECT_EQ(b.spalte(0), f.spalte0);
        // Number to cell and back must return the same number for all 70, which ties reiheVon and
        // spalteVon to zahlInZelle in both layouts.
        for (int n = 1; n <= 70; ++n)
            ASSERT_EQ(b.zahlInZelle(b.reiheVon(n), b.spalteVon(n)), n);
    }
    // Berlin: number 2 lies in row 1, column 0.
    Zahlenauswahl berlin(QStringLiteral("Berlin"));
    EXPECT_EQ(berlin.reiheVon(2), 1);
    EXPECT_EQ(berlin.spalteVon(2), 0);
}

TEST_F(AuswahlTest, RowBoxSkipsBlockedOnTickAndTakesThemOnUntick)
{
    Zahlenauswahl b{QString()};
    klicke(b, {3, 4});
    b.Gruppentaste(0);                    // 3 and 4 blocked as group A
    klicke(b, {1, 2, 5});
    b.Reihe_Klick(0, 1);                  // 1, 2, 5 free again; 6, 7 chosen; 3, 4 stay blocked
    EXPECT_EQ(b.gewaehlteZahlen(), (std::vector<int>{6, 7}));
    EXPECT_EQ(b.kugel(3), Kugel::Blockiert);
    EXPECT_EQ(WahlzahlenText, QStringLiteral(" 06 07 "));
    b.Reihe_Klick(0, 0);                  // every member toggles, blocked ones included
    // 6 and 7 go out, 1, 2 and 5 come on, and the blocked 3 and 4 turn into chosen ones.
    EXPECT_EQ(b.gewaehlteZahlen(), (std::vector<int>{1, 2, 3, 4, 5}));
    // Ball 3 is chosen now but still wears its group letter, and the list text leaves 3 and 4 out.
    // Board and text therefore disagree until the hand-over below.
    EXPECT_EQ(b.beschriftung(3), QStringLiteral("A"));
    EXPECT_EQ(WahlzahlenText, QStringLiteral(" 01 02 05 "));
    // The hand-over still names every lit ball: the list's own, then the rest ascending.
    b.Set_Wahlzahlen();
    EXPECT_EQ(liste(), (std::vector<int>{1, 2, 5, 3, 4}));
    EXPECT_EQ(WahlFlags[0], 5);
    // The hand-over also rewrites the text from the result, with single blanks and none at the
    // ends, so it names the same five numbers as the board again.
    EXPECT_EQ(WahlzahlenText, QStringLiteral("01 02 05 03 04"));

    Zahlenauswahl saar(QStringLiteral("Saarland"));
    // Column 6 of the column-wise board starts at 10 * 6 + 1 = 61.
    saar.Spalte_Klick(6, 1);
    EXPECT_EQ(saar.gewaehlteZahlen(), (std::vector<int>{61, 62, 63, 64, 65, 66, 67, 68, 69, 70}));
}

TEST_F(AuswahlTest, InvertAndDrawLoading)
{
    Zahlenauswahl b{QString()};
    b.Invers();
    EXPECT_EQ(b.anzahlGewaehlt(), 70);
    EXPECT_TRUE(WahlzahlenText.startsWith(QStringLiteral(" 01 02 03 ")));
    EXPECT_TRUE(WahlzahlenText.endsWith(QStringLiteral(" 69 70 ")));
    b.Reset_Auswahl();
    EXPECT_EQ(b.anzahlGewaehlt(), 0);
    EXPECT_TRUE(WahlzahlenText.isEmpty());

    klicke(b, {4, 9});
    ZiehungsSatz z;
    const int zahlen[20] = {30, 9, 1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    std::copy(std::begin(zahlen), std::end(zahlen), z.z.begin());
    b.Load_Ziehung(z);
    // The draw holds 9 but not 4, so its 20 numbers plus the 4 make 21.
    EXPECT_EQ(b.anzahlGewaehlt(), 21);
    // 4 keeps its place at the front, while the 9 chosen by hand moves behind 30 into the order of
    // the draw. It must not be toggled off or listed twice.
    EXPECT_TRUE(WahlzahlenText.startsWith(QStringLiteral(" 04 30 09 01 02 ")));
    EXPECT_EQ(WahlzahlenText.count(QStringLiteral(" 09 ")), 1);
}

TEST_F(AuswahlTest, DrawDatesAndLookup)
{
    schreibeZiehungen(QStringLiteral("KENO.dat"), {ziehung({1}, 2), ziehung({2}, 3), ziehung({3}, 4)});
    const QStringList daten = Ziehungsdaten();
    ASSERT_EQ(daten.size(), 3);
    EXPECT_EQ(daten.front(), QStringLiteral("01.01.2020"));
    // The result is a position counted from 1, which leaves 0 free to mean not found.
    EXPECT_EQ(Ziehung_Suchen(daten, QStringLiteral("02.01.2020")), 2);
    // Dates are compared as text, so a day without its leading zero finds nothing.
    EXPECT_EQ(Ziehung_Suchen(daten, QStringLiteral("2.01.2020")), 0);
    // With equal entries the first one counts.
    EXPECT_EQ(Ziehung_Suchen(QStringList{QStringLiteral("a"), QStringLiteral("a")}, QStringLiteral("a")), 1);
    QFile::remove(path("KENO.dat"));
    // A missing draw file gives an empty list, and asking for the dates must not create the file.
    EXPECT_TRUE(Ziehungsdaten().isEmpty());
    EXPECT_FALSE(QFile::exists(path("KENO.dat")));
}

TEST_F(AuswahlTest, GroupKeyBlockReleaseAndList)
{
    Zahlenauswahl b{QString()};
    klicke(b, {12, 5, 7});
    b.Gruppentaste(0);
    // The group text is in ascending order, not in choosing order, with each number two characters
    // wide: " 5", " 7" and "12" joined by blanks. Trimming then takes only the blank before the 5.
    EXPECT_EQ(b.txtGRP[0], QStringLiteral("5  7 12"));   // the assigned form, trimmed by the block
    for (int n : {5, 7, 12}) {
        EXPECT_EQ(b.kugel(n), Kugel::Blockiert);
        EXPECT_EQ(b.beschriftung(n), QStringLiteral("A"));
        EXPECT_EQ(b.Gruppensperre[n][0], 1);
    }
    EXPECT_EQ(b.panel2, QStringLiteral("3"));
    EXPECT_TRUE(b.panel3.isEmpty() && b.panel4.isEmpty());
    // Blocked numbers are no longer free: 70 - 3 = 67.
    EXPECT_EQ(b.FreieZahlen, 67);
    // The tokens stay in the text until the next toggle, but are never handed over.
    b.Set_Wahlzahlen();
    EXPECT_TRUE(liste().empty());
    EXPECT_EQ(WahlFlags[0], 0);
    b.Klick(20);
    EXPECT_EQ(WahlzahlenText, QStringLiteral(" 20 "));

    // Unticking frees the balls but keeps the group's text. That text is what lets the tick
    // further down block the same three numbers again.
    b.BlockeGruppe_Klick(0, 0);
    for (int n : {5, 7, 12})
        EXPECT_EQ(b.beschriftung(n), QString::number(n));
    EXPECT_EQ(b.kugel(5), Kugel::Frei);
    EXPECT_EQ(b.txtGRP[0], QStringLiteral("5  7 12"));
    EXPECT_FALSE(b.gesperrt(5));
    b.BlockeGruppe_Klick(0, 1);
    EXPECT_EQ(b.kugel(7), Kugel::Blockiert);
    EXPECT_EQ(b.anzahlBlockiert(), 3);
}

TEST_F(AuswahlTest, GroupBoxNormalisationAcrossGroups)
{
    Zahlenauswahl b{QString()};
    b.GRP_Change(0, QStringLiteral(" 5  7 12"));
    EXPECT_EQ(b.anzahlBlockiert(), 0);           // not yet normalised: nothing acts
    EXPECT_EQ(b.GRP_LostFocus(0), 2);            // leading blank and doubled blank
    EXPECT_EQ(b.txtGRP[0], QStringLiteral(" 5  7 12 "));
    EXPECT_EQ(b.beschriftung(12), QStringLiteral("A"));

    // A number kept by an earlier group leaves the later one.
    b.GRP_Change(2, QStringLiteral("12 40"));
    // Dropping 12, which group A holds, is not counted as a correction, hence 0. With 5, 7, 12 and
    // 40 blocked, 66 numbers stay free.
    EXPECT_EQ(b.GRP_LostFocus(2), 0);
    EXPECT_EQ(b.txtGRP[2], QStringLiteral("40 "));
    EXPECT_EQ(b.FreieZahlen, 66);

    Zahlenauswahl c{QString()};
    // Group C is only changed here and never loses the focus itself. Its text still ends up as "12
    // ", because leaving group E normalises the other groups too.
    c.GRP_Change(2, QStringLiteral("12"));
    c.GRP_Change(4, QStringLiteral("12 99 30 30"));
    // Three tokens vanish from group E, namely 12 (held by C), 99 and the second 30, yet the count
    // of corrections is 1.
    EXPECT_EQ(c.GRP_LostFocus(4), 1);
    EXPECT_EQ(c.txtGRP[2], QStringLiteral("12 "));
    EXPECT_EQ(c.txtGRP[4], QStringLiteral("30 "));
    EXPECT_EQ(c.FreieZahlen, 68);
    EXPECT_EQ(c.beschriftung(12), QStringLiteral("C"));
    EXPECT_EQ(c.beschriftung(30), QStringLiteral("E"));
    EXPECT_EQ(c.chkBlockeGruppe[4], 0);          // shown blocked, box unticked
}

TEST_F(AuswahlTest, GroupsSaveClearLoad)
{
    Zahlenauswahl b{QString()};
    klicke(b, {5, 7, 12});
    b.Gruppentaste(0);
    klicke(b, {40, 41});
    b.Gruppentaste(3);
    b.Save_Gruppen(IniDatei);
    // The key carries the group's index from 0, so group D is stored as Gruppe3.
    EXPECT_EQ(platform::GetPrivateProfileString(QStringLiteral("Gruppenspiel"), QStringLiteral("Gruppe3"), QString(), IniDatei),
              QStringLiteral("40 41"));
    b.Reset_Auswahl();
    // A reset empties the groups as well as the selection: texts, blocked balls and locks. The
    // load below therefore has only the settings file to draw on.
    EXPECT_EQ(b.anzahlBlockiert(), 0);
    EXPECT_TRUE(b.txtGRP[0].isEmpty());
    for (int n = 1; n <= 70; ++n)
        ASSERT_FALSE(b.gesperrt(n));

    // Chosen before loading: 9 stays chosen and joins no group; 7 (stored) joins group A.
    klicke(b, {9, 7});
    b.Load_Gruppen(IniDatei);
    EXPECT_EQ(b.chkBlockeGruppe[0], 1);
    EXPECT_EQ(b.chkBlockeGruppe[3], 1);
    EXPECT_EQ(b.kugel(9), Kugel::Gewaehlt);
    EXPECT_EQ(b.beschriftung(9), QStringLiteral("9"));
    // Compared as numbers, so the spacing of the loaded text does not matter here.
    EXPECT_EQ(GruppenZahlen(b.txtGRP[0]), (std::vector<int>{5, 7, 12}));
    EXPECT_EQ(b.beschriftung(7), QStringLiteral("A"));
    EXPECT_EQ(b.beschriftung(41), QStringLiteral("D"));
    // The groups hold 5, 7, 12, 40 and 41, which leaves 65. The chosen 9 still counts as free.
    EXPECT_EQ(b.FreieZahlen, 65);
    b.Set_Wahlzahlen();
    EXPECT_EQ(liste(), std::vector<int>{9});

    // Hand-edited stored text: tokens outside 1..70 are skipped.
    platform::WritePrivateProfileString(QStringLiteral("Gruppenspiel"), QStringLiteral("Gruppe1"), QStringLiteral("0 71 3 3 x"),
                                        IniDatei);
    Zahlenauswahl c{QString()};
    c.Load_Gruppen(IniDatei);
    EXPECT_EQ(GruppenZahlen(c.txtGRP[1]), std::vector<int>{3});
}

TEST_F(AuswahlTest, ShowingWeightsKeepsTheGroups)
{
    Zahlenauswahl b{QString()};
    klicke(b, {1, 2, 3});
    b.Gruppentaste(1);
    klicke(b, {50});
    // Switching the weights on puts the groups into a work file and releases the board, and the
    // captions no longer show the balls' own numbers. Switching them off has to bring both back.
    b.GewichtungsAnzeige_Klick(true);
    EXPECT_EQ(b.anzahlBlockiert(), 0);              // the board is released meanwhile
    EXPECT_EQ(b.beschriftung(50), QStringLiteral("10"));
    EXPECT_TRUE(QFile::exists(TempIniPfad()));
    b.GewichtungsAnzeige_Klick(false);
    EXPECT_EQ(b.chkBlockeGruppe[1], 1);
    EXPECT_EQ(b.beschriftung(2), QStringLiteral("B"));
    EXPECT_EQ(b.beschriftung(50), QStringLiteral("50"));
    EXPECT_EQ(b.FreieZahlen, 67);
    TempIni_Loeschen();
    EXPECT_FALSE(QFile::exists(TempIniPfad()));
}

// The work file of the groups cannot be written: that is said, and the groups come back.
TEST_F(AuswahlTest, ShowingWeightsKeepsTheGroupsWhenTheWorkFileCannotBeWritten)
{
    Zahlenauswahl b{QString()};
    klicke(b, {1, 2, 3});
    b.Gruppentaste(1);
    platform::setDiskSpaceForTests(0);
    b.GewichtungsAnzeige_Klick(true);
    // The limit is lifted right after the one write that should fail, so it cannot affect later
    // writes.
    platform::setDiskSpaceForTests(-1);
    EXPECT_TRUE(b.schreiben.istFehler());
    EXPECT_TRUE(b.schreiben.grund.contains(QStringLiteral("Temp.ini"))) << b.schreiben.grund.toStdString();
    EXPECT_FALSE(QFile::exists(TempIniPfad()));
    // No work file exists at this point, so the groups cannot come back from disk.
    b.GewichtungsAnzeige_Klick(false);
    EXPECT_EQ(b.chkBlockeGruppe[1], 1);
    EXPECT_EQ(b.beschriftung(2), QStringLiteral("B"));
    EXPECT_EQ(b.FreieZahlen, 67);
}

TEST_F(AuswahlTest, RestoreEveryTextForm)
{
    struct Fall {
        const char* text;
        std::vector<int> liste;
    };
    // Restoring toggles each token in turn, which is why "05 05 12" leaves only 12: the second 05
    // cancels the first. Tokens that are no number from 1 to 70 are skipped.
    for (const Fall& f : {Fall{"17 05 33", {17, 5, 33}}, Fall{" 17  05 33 ", {17, 5, 33}}, Fall{"33 05 17 ", {33, 5, 17}},
                          Fall{"05 05 12", {12}}, Fall{"05 99 00 xx 12", {5, 12}}, Fall{"", {}}}) {
        SCOPED_TRACE(f.text);
        WahlzahlenText = QString::fromLatin1(f.text);
        // With an empty text the flags are restored instead. Without this reset, the last case
        // would bring back the 5 and 12 handed over by the case before it.
        WahlFlags.fill(0);
        Zahlenauswahl b{QString()};
        b.Restore_Auswahl();
        b.Set_Wahlzahlen();
        EXPECT_EQ(liste(), f.liste);
        EXPECT_EQ(WahlFlags[0], f.liste.size());
        QStringList t;
        for (int n : f.liste)
            t << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(WahlzahlenText, t.join(QLatin1Char(' ')));
    }
}

TEST_F(AuswahlTest, AnalysisHandOverAndTextPrecedence)
{
    // The analysis windows set flags and list, not the text.
    WahlFlags.fill(0);
    for (int n : {40, 3, 22})
        WahlFlags[n] = 1;
    Wahlzahlen = {0, 40, 3, 22};
    Zahlenauswahl b{QString()};
    b.Restore_Auswahl();
    // The numbers come back ascending although the list says 40, 3, 22: they are taken from the
    // flags, which hold no order.
    EXPECT_EQ(WahlzahlenText, QStringLiteral(" 03 22 40 "));
    // A remembered list wins over the handed numbers.
    WahlzahlenText = QStringLiteral("10 11");
    Zahlenauswahl c{QString()};
    c.Restore_Auswahl();
    EXPECT_EQ(c.gewaehlteZahlen(), (std::vector<int>{10, 11}));
}

TEST_F(AuswahlTest, SetWahlzahlenWithoutWindowFollowsTheShuffledText)
{
    // With no board reported open, the free function has only the text to work from and must keep
    // its order.
    ASSERT_EQ(Zahlenauswahl::offen(), nullptr);
    WahlzahlenText = QStringLiteral("33 05 17 ");
    Set_Wahlzahlen();
    EXPECT_EQ(liste(), (std::vector<int>{33, 5, 17}));
    EXPECT_EQ(WahlFlags[0], 3);
    EXPECT_EQ(WahlFlags[5], 1);
    EXPECT_TRUE(platform::shownFileDialogs().empty());

    // With a window open its board counts, not the text alone.
    Zahlenauswahl b{QString()};
    b.alsOffenMelden(true);
    klicke(b, {8});
    // 33 stands in the text but is not lit on the board, so it must not be handed over.
    WahlzahlenText = QStringLiteral("33 08");
    Set_Wahlzahlen();
    EXPECT_EQ(liste(), std::vector<int>{8});
    b.alsOffenMelden(false);
    EXPECT_EQ(Zahlenauswahl::offen(), nullptr);
}

TEST_F(AuswahlTest, HandOverStoresTheListPerTipList)
{
    Zahlenauswahl b{QString()};
    b.alsOffenMelden(true);
    klicke(b, {17, 5, 33});
    TippDatei = path("TIPPS/Wochenende.KENO");
    EXPECT_EQ(Wahlzahlen_Uebergeben().wert, QStringLiteral("17 05 33"));
    EXPECT_EQ(liste(), (std::vector<int>{17, 5, 33}));
    // The path of the open tip list is the key, so each list remembers its own numbers.
    EXPECT_EQ(platform::GetPrivateProfileString(QStringLiteral("TIPPS"), TippDatei, QString(), IniDatei),
              QStringLiteral("17 05 33"));
    // No list open: nothing stored, every other key kept.
    TippDatei.clear();
    b.Klick(17);
    EXPECT_EQ(Wahlzahlen_Uebergeben().wert, QStringLiteral("05 33"));
    EXPECT_EQ(platform::GetProfileKeys(QStringLiteral("TIPPS"), IniDatei).size(), 1);
    // Nothing chosen: an empty list and N = 0.
    TippDatei = path("TIPPS/Leer.KENO");
    b.Reset_Auswahl();
    EXPECT_TRUE(Wahlzahlen_Uebergeben().wert.isEmpty());
    // An empty selection is handed over as the placeholder alone, not as an empty vector.
    EXPECT_EQ(Wahlzahlen, std::vector<int>{0});
    EXPECT_EQ(WahlFlags[0], 0);
    // A settings file that cannot take the list: said, and the list is handed on.
    b.Klick(9);
    platform::setDiskSpaceForTests(0);
    // The result carries the value and the error side by side: a failed store must not cost the
    // caller the chosen numbers.
    const ErgebnisMit<QString> uebergeben = Wahlzahlen_Uebergeben();
    platform::setDiskSpaceForTests(-1);
    EXPECT_EQ(uebergeben.wert, QStringLiteral("09"));
    const QString& fehler = uebergeben.grund;
    EXPECT_TRUE(uebergeben.istFehler());
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Die gewählten Zahlen der Tippliste ") + TippDatei)) << fehler.toStdString();
    EXPECT_EQ(Wahlzahlen, (std::vector<int>{0, 9}));
    EXPECT_TRUE(platform::GetPrivateProfileString(QStringLiteral("TIPPS"), TippDatei, QString(), IniDatei).isEmpty());
}

// What the window shows for each of these (titles, icons, the question) is in fenster_test.
TEST_F(AuswahlTest, SaveRowChecksCountListAndPastDraws)
{
    using Pruefung = Zahlenauswahl::Tippreihenpruefung;
    Zahlenauswahl b{QString()};
    TippDatei = path("TIPPS/Neu.KENO");
    b.Klick(3);
    auto p = b.Tippreihe_Pruefen();
    EXPECT_TRUE(p.istFehler());
    // The failed check still carries a value, which names the obstacle so that the caller can tell
    // the causes apart.
    EXPECT_EQ(p->hindernis, Pruefung::ZuWenigeZahlen);
    EXPECT_EQ(p.grund, QStringLiteral("Es müssen mindestens 2 Zahlen gewählt(rot) sein."));

    // Six numbers: no past-draw question. A list that cannot be written names the cause.
    klicke(b, {9, 1, 20, 44, 60});
    p = b.Tippreihe_Pruefen();
    ASSERT_TRUE(p.istOk());
    // A distance of 0 means that no past draw was found.
    EXPECT_EQ(p->zuletzt.abstand, 0);
    EXPECT_EQ(TippFlags[44], 1);
    // The TIPPS folder does not exist yet, which makes this write fail. Creating it below is all
    // the second attempt needs.
    const Ergebnis fehler = b.Tippreihe_Speichern({});
    EXPECT_TRUE(fehler.istFehler());
    EXPECT_TRUE(fehler.grund.startsWith(QStringLiteral("Die Tippreihe konnte nicht in die Tippliste ") + TippDatei))
        << fehler.grund.toStdString();
    EXPECT_GT(fehler.grund.size(), 60);
    QDir().mkpath(path("TIPPS"));
    // The function receives the number of the new row, counted from 1, and returns its ticket
    // number: row 1 gives "7", which reads back padded to five characters.
    EXPECT_TRUE(b.Tippreihe_Speichern([](qint64 row) { return QStringLiteral("%1").arg(row * 7); }).istOk());
    auto rows = readAllTipps(TippDatei);
    ASSERT_EQ(rows.size(), 1u);
    // The row is stored ascending, although the balls were clicked as 3, 9, 1, 20, 44, 60.
    EXPECT_EQ(testenv::zahlenVon(rows)[0], (std::vector<int>{1, 3, 9, 20, 44, 60}));
    EXPECT_EQ(rows[0].scheinNrText(), QStringLiteral("7    "));
    EXPECT_EQ(rows[0].einsatz, 100);
    EXPECT_FALSE(b.speichernAktiv);
    EXPECT_EQ(b.panel2, QStringLiteral("1 Reihen"));

    // No list open: the message, nothing written.
    TippDatei.clear();
    // The six balls are still lit after the save, so the missing list is the only obstacle left to
    // report.
    p = b.Tippreihe_Pruefen();
    EXPECT_TRUE(p.istFehler());
    EXPECT_EQ(p->hindernis, Pruefung::KeineTippliste);
    EXPECT_EQ(p.grund, KeineTippdateiText());
}

TEST_F(AuswahlTest, SaveRowFindsAPastDraw)
{
    // 7 of the 8 numbers were drawn together 12 draws before the newest draw's end.
    std::vector<std::vector<int>> draws;
    // The filler draws start at 31, 32 or 33 and reach 52 at most, so none of them contains a
    // number from 1 to 8.
    for (int i = 0; i < 20; ++i)
        draws.push_back(ziehung({}, 31 + (i % 3)));
    // The distance counts the newest draw, index 19, as 1, so index 8 lies at 20 - 8 = 12. This
    // draw holds 1 to 7 and 40 to 52 but not 8, which gives 7 hits out of the 8 chosen.
    draws[20 - 12] = ziehung({1, 2, 3, 4, 5, 6, 7}, 40);
    schreibeZiehungen(QStringLiteral("KENO.dat"), draws);
    TippDatei = path("TIPPS/T.KENO");

    Zahlenauswahl b{QString()};
    klicke(b, {1, 2, 3, 4, 5, 6, 7, 8});
    const auto p = b.Tippreihe_Pruefen();
    // A past draw is no error: the check succeeds and reports the find, and the caller then either
    // saves the row or discards it.
    ASSERT_TRUE(p.istOk());
    EXPECT_EQ(p->zuletzt.treffer, 7);
    EXPECT_EQ(p->zuletzt.abstand, 12);
    // Not kept: the board and the list are empty, nothing is written.
    b.Tippreihe_Verwerfen();
    EXPECT_EQ(b.anzahlGewaehlt(), 0);
    EXPECT_TRUE(WahlzahlenText.isEmpty());
    EXPECT_FALSE(QFile::exists(TippDatei));
}

} // namespace
