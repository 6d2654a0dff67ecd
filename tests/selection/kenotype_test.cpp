// The engine of the KENO-type window: full-system sizes, the run's choice of generator, lock
// and release, the filters, the append-or-delete question and the three generators.
#include "core/modCheck.h"
#include "core/modTippSchreiber.h"
#include "core/modZufall.h"
#include "core/records.h"
#include "platform/atomicfile.h"
#include "platform/fileerror.h"
#include "platform/msgbox.h"
#include "selection/frmKenoType.h"
#include "selection/modKenoType.h"
#include "support/testenv.h"

#include <QFile>

#include <algorithm>
#include <deque>
#include <random>
#include <set>

using namespace auswahl;

using testenv::zahlenVon;

namespace {

// Independent binomial coefficient.
double binom(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    long double r = 1;
    // Multiplying before dividing keeps every step whole: after step i, r is C(n - k + i, i). For
    // binom(5, 2) that is 1 * 4 / 1 = 4, then 4 * 5 / 2 = 10.
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    // Rounding removes any residue of the long double division, so the tests can compare with ==.
    // The largest value asked for, C(70, 10) = 396,704,524,216, is still exact in a double.
    return static_cast<double>(std::llround(r));
}

// Every k-subset of positions 1..n in lexicographic order, enumerated recursively.
void subsets(int n, int k, int start, std::vector<int>& cur, std::vector<std::vector<int>>& out)
{
    if (static_cast<int>(cur.size()) == k) {
        out.push_back(cur);
        return;
    }
    // The loop does not stop early when too few positions remain. Such a branch runs out at n and
    // adds nothing, so the output and its order stay right.
    for (int p = start; p <= n; ++p) {
        cur.push_back(p);
        subsets(n, k, p + 1, cur, out);
        cur.pop_back();
    }
}

// A random source that hands out the values a test scripts: position p of n is drawn by
// the fraction (p - 0.5) / n.
class SkriptZufall {
public:
    // Taken from the front, one value per draw. Tests check that it is empty afterwards, which
    // proves that the generator drew exactly as often as scripted.
    std::deque<double> werte;
    // Set at the first draw beyond the script, so that a run which goes on drawing reports one
    // failure and not thousands.
    bool leer = false;
    // Keeps a generator supplied once the script is used up, so that a failed test still comes to
    // an end. The fixed seed makes such a run repeatable.
    std::mt19937_64 rest{7};
    double naechste()
    {
        if (werte.empty()) {
            if (!leer)
                ADD_FAILURE() << "script ran out of random values";
            leer = true;
            return std::uniform_real_distribution<double>(0, 1)(rest);
        }
        const double v = werte.front();
        werte.pop_front();
        return v;
    }
    void positionen(int n, std::initializer_list<int> ps)
    {
        // The value lies in the middle of slot p of n equal slots, half a slot from either edge,
        // so rounding cannot tip it into a neighbour. Position 6 of 10 gives 0.55, which scaled by
        // 10 is 5.5, inside the sixth slot.
        for (int p : ps)
            werte.push_back((p - 0.5) / n);
    }
};

// Puts an unused 0 in front, because chosen numbers are addressed by positions from 1. liste({11,
// 12}) gives {0, 11, 12}, so position 1 is 11.
std::vector<int> liste(std::initializer_list<int> zahlen)
{
    std::vector<int> v{0};
    v.insert(v.end(), zahlen);
    return v;
}

// Gives each test an empty tip list and a scripted random source. Tests that need many draws take
// the script out with setAuswahlZufall({}) and, if they need it again, put it back with skript().
class KenoTypeTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        liste_ = path("TIPPS/test.KENO");
        testenv::writeFile(liste_, {});
        skript();
    }
    void TearDown() override
    {
        // The installed function captures this fixture. It has to go before the fixture does, or a
        // later draw would reach a destroyed object.
        setAuswahlZufall({});
        ProgramFolderTest::TearDown();
    }
    void skript() { setAuswahlZufall([this] { return zufall.naechste(); }); }
    // Builds a fresh order on the test's list. Settings not named here keep their defaults, so a
    // test that reuses its variable loses the filters and check value of the run before.
    GeneratorAuftrag auftrag(std::vector<int> wahl, int k, qint64 anzahl)
    {
        GeneratorAuftrag a;
        a.tippDatei = liste_;
        a.wahlzahlen = std::move(wahl);
        a.kenoTyp = k;
        a.anzahl = anzahl;
        a.stillstandMs = 0;
        return a;
    }
    std::vector<TippSatz> rows() const { return readAllTipps(liste_); }
    // Replaces the list by n equal rows and does not append to what is there. Tests use it to see
    // that generators keep older rows and count them in zeilen.
    void vorbelegen(int n)
    {
        std::vector<TippSatz> v(static_cast<size_t>(n), testenv::makeTipp({1, 2, 3}));
        testenv::writeFile(liste_, serialize(v));
    }

    QString liste_;
    SkriptZufall zufall;
    // Left empty unless a test assigns it, so most runs here report to nobody and cannot be
    // cancelled.
    platform::Progress u;
};

} // namespace

TEST(KenoTypeCounts, MaxTippsIsTheBinomialForEveryCount)
{
    // The index i stands for k = i + 2. Small N are included on purpose: with fewer numbers than
    // the type needs, the count must be 0.
    for (int N = 0; N <= 70; ++N)
        for (int i = 0; i <= 8; ++i)
            ASSERT_EQ(Calc_MaxTipps(i, N), binom(N, i + 2)) << "N=" << N << " k=" << i + 2;
}

TEST(KenoTypeCounts, InputLengthFollowsTheDigitsUpToNine)
{
    // Digits of the largest count for k = 2 to 10. C(12, 2) = 66 needs two and C(12, 5) = 792
    // three. From k = 7 on, C(70, k) has ten digits or more and the length stays at nine.
    const int bei12[9] = {2, 3, 3, 3, 3, 3, 3, 3, 2};
    const int bei70[9] = {4, 5, 6, 8, 9, 9, 9, 9, 9};
    for (int i = 0; i <= 8; ++i) {
        EXPECT_EQ(MaxEingabeLaenge(Calc_MaxTipps(i, 12)), bei12[i]);
        EXPECT_EQ(MaxEingabeLaenge(Calc_MaxTipps(i, 70)), bei70[i]);
    }
    EXPECT_EQ(MaxEingabeLaenge(Calc_MaxTipps(8, 20)), 6);
    // C(4, 7) is 0, which still needs room for one digit.
    EXPECT_EQ(MaxEingabeLaenge(Calc_MaxTipps(5, 4)), 1);   // maximum 0
}

TEST(KenoTypeCounts, RunTableChoosesOneGeneratorPerOptionPair)
{
    using G = Generatorwahl;
    // For each option pair: the generator and check value for a count below the maximum, then the
    // generator for the full count. The check value 7 handed in comes through only where W is 1.
    struct Fall {
        int W, S;
        G sonst;
        int pruef;
        G voll;
    } faelle[] = {
        {1, 0, G::Gleichverteilt, 7, G::Vollsystem}, {1, 1, G::Gleichverteilt, 7, G::Vollsystem},
        {1, 2, G::Gleichverteilt, 7, G::Vollsystem}, {0, 1, G::Zufall, 0, G::Vollsystem},
        {0, 0, G::Gleichverteilt, 0, G::Vollsystem}, {2, 2, G::Gleichverteilt, 0, G::Vollsystem},
        {2, 1, G::Keiner, 0, G::Keiner},             {0, 2, G::Keiner, 0, G::Keiner},
        {2, 0, G::Keiner, 0, G::Keiner},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "W=" << f.W << " S=" << f.S);
        // 792 is C(12, 5). Asking for 250 of them is a partial run, and asking for all 792 below
        // is the full system.
        const TypWahl teil = GeneratorWaehlen(250, 792, f.W, f.S, 7);
        EXPECT_EQ(teil.generator, f.sonst);
        EXPECT_EQ(teil.pruefzahl, f.pruef);
        EXPECT_FALSE(teil.sperren);
        const TypWahl voll = GeneratorWaehlen(792, 792, f.W, f.S, 7);
        EXPECT_EQ(voll.generator, f.voll);
        // The lock belongs to the full system alone. A pair that allows no generator does not
        // lock, even at the full count.
        EXPECT_EQ(voll.sperren, f.voll == G::Vollsystem);
    }
    // The pair 0, 0 would choose even use, but a count of zero takes precedence and chooses
    // nothing.
    EXPECT_EQ(GeneratorWaehlen(0, 792, 0, 0, 7).generator, G::Keiner);
}

TEST(KenoTypeCounts, LockKeepsValuesAndReleaseRestoresOnlyLockedBoxes)
{
    // The fields are the shown value, the stored value and whether the box is enabled. Locking {1,
    // 0, true} gives {2, 1, false}: the 1 moves into the store and the box shows 2.
    std::array<Optionsbox, 3> b{Optionsbox{1, 0, true}, Optionsbox{0, 0, true}, Optionsbox{1, 0, true}};
    Optionen_Sperren(b);
    EXPECT_EQ(b[0], (Optionsbox{2, 1, false}));
    EXPECT_EQ(b[1], (Optionsbox{2, 0, false}));
    // If this stored the shown value again, the 2 would overwrite the 1 and the release could not
    // bring the tick back.
    Optionen_Sperren(b);                       // a second lock keeps the stored values
    EXPECT_EQ(b[0], (Optionsbox{2, 1, false}));
    Optionen_Freigeben(b);
    EXPECT_EQ(b[0], (Optionsbox{1, 0, true}));
    EXPECT_EQ(b[1], (Optionsbox{0, 0, true}));
    EXPECT_EQ(b[2], (Optionsbox{1, 0, true}));
    Optionen_Freigeben(b);                     // boxes ticked while not locked stay ticked
    EXPECT_EQ(b[2], (Optionsbox{1, 0, true}));

    // the boxes of a type above the chosen count stay unticked and disabled
    std::array<Optionsbox, 3> aus{Optionsbox{0, 0, false}, Optionsbox{0, 0, false}, Optionsbox{0, 0, false}};
    // A release must not simply enable every box: these were disabled before the lock and have to
    // come out disabled.
    Optionen_Sperren(aus);
    Optionen_Freigeben(aus);
    for (const Optionsbox& x : aus)
        EXPECT_EQ(x, (Optionsbox{0, 0, false}));
}

TEST(KenoTypeFilters, TableOfCandidates)
{
    // Both base settings have their frame ticked and every maximum at 10, more than any candidate
    // here reaches. A rejection therefore comes from the bound that the case changes.
    Filtereinstellungen ez;
    ez.endziffernBereiche = true;
    ez.ezMax.fill(10);
    Filtereinstellungen dek;
    dek.dekadenBereiche = true;
    dek.dekMax.fill(10);

    struct Fall {
        const char* name;
        Filtereinstellungen f;
        int welcher;                // 0 EZ ranges, 1 decade ranges, 2 EZ count, 3 decade count
        const char* kandidat;
        int erwartet;
    };
    // Takes the settings by value, so a case changes its own copy and the next one starts from the
    // untouched base.
    auto mit = [](Filtereinstellungen f, auto aendern) {
        aendern(f);
        return f;
    };
    // A result of 0 lets the candidate pass and -1 rejects it. In "3 13 45" two numbers end in 3,
    // which meets a minimum and maximum of 2. "1 10 21" touches two decades, since 10 still
    // belongs to 1-10, while "1 11 21" touches three and exceeds the maximum of 2.
    const Fall faelle[] = {
        {"10 ends in 0", mit(ez, [](auto& f) { f.ezMax[0] = 0; }), 0, "10 21", -1},
        {"70 ends in 0", mit(ez, [](auto& f) { f.ezMax[0] = 0; }), 0, "70", -1},
        {"61 ends in 1", mit(ez, [](auto& f) { f.ezMin[1] = 1; }), 0, "61 5", 0},
        {"trailing blank, digit 0 absent", mit(ez, [](auto& f) { f.ezMax[0] = 0; }), 0, "3 17 45 ", 0},
        {"minimum above count", mit(ez, [](auto& f) { f.ezMin[3] = 2; }), 0, "3 17 45 ", -1},
        {"bounds inclusive", mit(ez, [](auto& f) { f.ezMin[3] = 2; f.ezMax[3] = 2; }), 0, "3 13 45", 0},
        {"10 is decade 1-10", mit(dek, [](auto& f) { f.dekMax[0] = 0; }), 1, "10 11", -1},
        {"11 is decade 11-20", mit(dek, [](auto& f) { f.dekMax[0] = 0; }), 1, "11 20", 0},
        {"70 and 61 in 61-70", mit(dek, [](auto& f) { f.dekMin[6] = 2; }), 1, "61 70 5", 0},
        {"pieces out of range ignored", mit(dek, [](auto& f) { f.dekMax[0] = 0; }), 1, "0 71 x 15", 0},
        {"unticked frame passes", mit(ez, [](auto& f) { f.ezMax[0] = 0; f.endziffernBereiche = false; }), 0, "10", 0},
        {"distinct digits below min", mit({}, [](auto& f) { f.endziffernAnzahl = true; f.ezAnzMin = 3; }), 2, "3 13 23", -1},
        {"distinct digits at max", mit({}, [](auto& f) { f.endziffernAnzahl = true; f.ezAnzMax = 3; }), 2, "1 2 13 23", 0},
        {"distinct decades above max", mit({}, [](auto& f) { f.dekadenAnzahl = true; f.dekAnzMax = 2; }), 3, "1 11 21", -1},
        {"distinct decades in range", mit({}, [](auto& f) { f.dekadenAnzahl = true; f.dekAnzMin = 2; f.dekAnzMax = 2; }), 3, "1 10 21", 0},
    };
    for (const Fall& c : faelle) {
        const QString k = QString::fromLatin1(c.kandidat);
        int16_t r = 0;
        switch (c.welcher) {
        case 0: r = Filter_Endziffernbereiche(c.f, k); break;
        case 1: r = Filter_Dekadenbereiche(c.f, k); break;
        case 2: r = Filter_EndziffernAnzahl(c.f, k); break;
        default: r = Filter_DekadenAnzahl(c.f, k); break;
        }
        EXPECT_EQ(r, c.erwartet) << c.name;
        // the generators' combined check agrees with the text filter
        std::vector<uint8_t> z;
        // The combined check takes numbers, not text, so the pieces the text filters ignore are
        // dropped here: of "0 71 x 15" only 15 remains, as x converts to 0.
        for (const QString& s : k.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (s.toInt() >= 1 && s.toInt() <= 70)
                z.push_back(static_cast<uint8_t>(s.toInt()));
        EXPECT_EQ(Filterpruefung(c.f).besteht(z.data(), static_cast<int>(z.size())), c.erwartet == 0) << c.name;
    }
}

TEST_F(KenoTypeTest, QuestionAppendsOrDeletesTheList)
{
    // Shows that the callback runs for a deletion only: it must stay false through the empty list
    // and the append answer.
    bool freigegeben = false;
    auto freigeben = [&] { freigegeben = true; };
    EXPECT_FALSE(Ask_TipplisteLoeschen(liste_, freigeben));   // empty list: no question
    EXPECT_TRUE(platform::shownMessages().empty());

    vorbelegen(250);
    // Answer 6 is the button captioned "Anhängen" and 7 the one captioned "Löschen". The function
    // returns true only when the list was deleted.
    platform::queueMessageAnswer(6);
    EXPECT_FALSE(Ask_TipplisteLoeschen(liste_, freigeben));
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    const platform::MessageRequest& q = platform::shownMessages()[0].request;
    EXPECT_EQ(q.text, QStringLiteral("Der aktuelle Tipp enthält bereits 250 Tippreihen\r\n"
                                     "Möchten Sie diese Tippreihen vorher löschen oder die neuen Tippreihen anhängen?"));
    EXPECT_EQ(q.flags, 36);
    EXPECT_EQ(q.title, QStringLiteral("Tippliste ist nicht leer"));
    EXPECT_EQ(q.caption6, QStringLiteral("&Anhängen"));
    EXPECT_EQ(q.caption7, QStringLiteral("&Löschen"));
    EXPECT_EQ(rows().size(), 250u);
    EXPECT_FALSE(freigegeben);

    platform::queueMessageAnswer(7);
    EXPECT_TRUE(Ask_TipplisteLoeschen(liste_, freigeben));
    EXPECT_TRUE(freigegeben);
    // Deleting removes the file itself and does not leave an empty one.
    EXPECT_FALSE(QFile::exists(liste_));
}

TEST_F(KenoTypeTest, EvenUseCarriesTheLastCandidateIntoTheNextPass)
{
    // N = 10, k = 5, three tips: a pass yields two candidates; the next pass begins with the
    // first four positions of the second one and a fresh fifth.
    GeneratorAuftrag a = auftrag(liste({11, 12, 13, 14, 15, 16, 17, 18, 19, 20}), 5, 3);
    // The first pass uses each position once and yields (1..5) and (6..10), which become rows 2
    // and 3 behind the two rows already there.
    zufall.positionen(10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // Positions 6 to 9 are carried over. The 6 is refused as taken and 1 completes the tip (6, 7,
    // 8, 9, 1), the numbers 16, 17, 18, 19, 11. The other values fill the pass to its end,
    // although no further tip is needed.
    zufall.positionen(10, {6, 1, 2, 3, 4, 5, 10});     // 6 is taken: drawn again
    vorbelegen(2);
    const ErgebnisMit<Generiert> e = Create_Tipps_Gleichverteilt(a, u);
    EXPECT_TRUE(e.istOk()) << e.grund.toStdString();
    // zeilen counts the whole list, 2 old rows and 3 new ones, while geschrieben counts this run's
    // rows alone.
    EXPECT_EQ(e->zeilen, 5);
    EXPECT_EQ(e->geschrieben, 3);
    const std::vector<TippSatz> r = rows();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(zahlenVon(r)[2], (std::vector<int>{11, 12, 13, 14, 15}));
    EXPECT_EQ(zahlenVon(r)[3], (std::vector<int>{16, 17, 18, 19, 20}));
    EXPECT_EQ(zahlenVon(r)[4], (std::vector<int>{16, 17, 18, 19, 11}));   // drawing order
    EXPECT_EQ(r[4].scheinNrText(), QStringLiteral("00000"));
    EXPECT_EQ(r[4].einsatz, 100);
    EXPECT_TRUE(zufall.werte.empty());
}

TEST_F(KenoTypeTest, EvenUseKeepsOnlyWholeLeftoversOfAPass)
{
    // N = 12, k = 5: two candidates and two positions left; the next pass begins with the
    // first of them. N = 11: the single leftover position is not kept.
    GeneratorAuftrag a = auftrag(liste({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), 5, 3);
    zufall.positionen(12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // Eleven values for twelve positions, because 11 is carried over from the first pass. With 3,
    // 4, 5 and 6 it forms the third tip.
    zufall.positionen(12, {3, 4, 5, 6, 7, 1, 2, 8, 9, 10, 12});
    Create_Tipps_Gleichverteilt(a, u);
    EXPECT_EQ(zahlenVon(rows())[2], (std::vector<int>{11, 3, 4, 5, 6}));
    EXPECT_TRUE(zufall.werte.empty());

    // Emptying the list makes row index 2 the third tip of the second case as well.
    testenv::writeFile(liste_, {});
    a = auftrag(liste({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), 5, 3);
    zufall.positionen(11, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    // Twelve values serve eleven positions: the leading 11 does not enter the tip, which starts
    // with 4, and the last 11 fills the final place of the pass.
    zufall.positionen(11, {11, 4, 5, 6, 7, 1, 2, 3, 8, 9, 10, 11});   // the carried 11 is replaced
    Create_Tipps_Gleichverteilt(a, u);
    EXPECT_EQ(zahlenVon(rows())[2], (std::vector<int>{4, 5, 6, 7, 1}));
    EXPECT_TRUE(zufall.werte.empty());
}

TEST_F(KenoTypeTest, EvenUseRepeatKeepsTheFirstNumbersAndChangesTheLast)
{
    GeneratorAuftrag a = auftrag(liste({21, 22, 23, 24, 25, 26}), 2, 5);
    zufall.positionen(6, {1, 2, 3, 4, 5, 6});      // (1,2) (3,4) (5,6) accepted
    // Position 5 is carried from (5, 6), so five values fill the pass. The repeat of (3, 4) ends
    // its use: the pair (2, 6) behind it is never tried.
    zufall.positionen(6, {1, 3, 4, 2, 6});         // (5,1) accepted, (3,4) repeated
    // The new pass keeps 3, the first number of the refused pair, and draws 6 for the last place.
    // That gives (3, 6), the numbers 23 and 26.
    zufall.positionen(6, {6, 1, 2, 4, 5});         // (3,6): same first number, new last
    const ErgebnisMit<Generiert> e = Create_Tipps_Gleichverteilt(a, u);
    EXPECT_EQ(e->geschrieben, 5);
    EXPECT_EQ(zahlenVon(rows()), (std::vector<std::vector<int>>{{21, 22}, {23, 24}, {25, 26}, {25, 21}, {23, 26}}));
    EXPECT_TRUE(zufall.werte.empty());
}

TEST_F(KenoTypeTest, EvenUseStopsWithAReasonWhenNoFurtherTipExists)
{
    // C(5, 2) = 10 tips, but the tip-sum range admits only 3 of them
    GeneratorAuftrag a = auftrag(liste({1, 2, 3, 4, 5}), 2, 6);
    a.tippsumme = true;
    a.tsVon = 3;
    a.tsBis = 4;      // sums 3 (1+2) and 4 (1+3): two tips
    setAuswahlZufall({});
    const ErgebnisMit<Generiert> e = Create_Tipps_Gleichverteilt(a, u);
    // Six tips are asked for and two exist, so the run has to notice that it makes no progress,
    // keep the two rows and say why it stopped.
    EXPECT_EQ(e->geschrieben, 2);
    EXPECT_TRUE(e.grund.contains(QStringLiteral("nur 2 von 6 Tippreihen"))) << e.grund.toStdString();
    std::set<std::vector<int>> tipps;
    for (std::vector<int> t : zahlenVon(rows())) {
        // Rows keep their drawing order, so 2, 1 and 1, 2 would be the same tip. Sorting makes
        // them comparable; two written rows and two set entries mean that neither was repeated.
        std::sort(t.begin(), t.end());
        tipps.insert(t);
    }
    EXPECT_EQ(tipps, (std::set<std::vector<int>>{{1, 2}, {1, 3}}));
}

TEST_F(KenoTypeTest, PastDrawTestOnlyFromTypeSixAndWithACheckValue)
{
    // KENO.dat: one draw holding 1..6 and 20..33
    ZiehungsSatz z;
    z.setDatum(QStringLiteral("01.02.2024"));
    const int zahlen[20] = {1, 2, 3, 4, 5, 6, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};
    std::copy(std::begin(zahlen), std::end(zahlen), z.z.begin());
    ASSERT_TRUE(platform::replaceFileContents(path("KENO.dat"), serialize(std::vector<ZiehungsSatz>{z})));
    // The history has to be dropped after the file is replaced, so that the test runs against this
    // draw and not one loaded earlier.
    Ziehungshistorie::verwerfen();
    setAuswahlZufall({});

    // type 6 out of 1..8 with check value 6: every tip but {1..6} is written
    GeneratorAuftrag a = auftrag(liste({1, 2, 3, 4, 5, 6, 7, 8}), 6, 27);
    a.pruefzahl = 6;
    ErgebnisMit<Generiert> e = Create_Tipps_Gleichverteilt(a, u);
    EXPECT_EQ(e->geschrieben, 27) << e.grund.toStdString();
    for (std::vector<int> t : zahlenVon(rows())) {
        std::sort(t.begin(), t.end());
        EXPECT_NE(t, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    }

    // type 5 with check value 5 is never tested: the drawn {1..5} is written
    testenv::writeFile(liste_, {});
    // The case before took the script out, and the exact tip expected here needs it back.
    skript();
    a = auftrag(liste({1, 2, 3, 4, 5, 6}), 5, 1);
    a.pruefzahl = 5;
    zufall.positionen(6, {1, 2, 3, 4, 5, 6});
    e = Create_Tipps_Gleichverteilt(a, u);
    EXPECT_EQ(zahlenVon(rows()), (std::vector<std::vector<int>>{{1, 2, 3, 4, 5}}));

    // check value 0 switches the test off for type 6 as well
    testenv::writeFile(liste_, {});
    // A fresh order also drops the check value set above. The fully drawn {1..6} now has to be
    // written.
    a = auftrag(liste({1, 2, 3, 4, 5, 6, 7, 8}), 6, 1);
    zufall.positionen(8, {1, 2, 3, 4, 5, 6, 7, 8});
    Create_Tipps_Gleichverteilt(a, u);
    EXPECT_EQ(zahlenVon(rows()), (std::vector<std::vector<int>>{{1, 2, 3, 4, 5, 6}}));
}

TEST_F(KenoTypeTest, RandomRankAppliesTipSumBoundsInclusively)
{
    // positions of 4 numbers, k = 2: ranks 1..6 = (1,2) (1,3) (1,4) (2,3) (2,4) (3,4)
    GeneratorAuftrag a = auftrag(liste({1, 2, 3, 4}), 2, 2);
    a.tippsumme = true;
    a.tsVon = 4;
    a.tsBis = 6;
    // Six ranks exist, as C(4, 2) = 6. Rank 1 has sum 3 and rank 6 sum 7, both outside 4 to 6;
    // ranks 2 and 5 have sums 4 and 6 and are written. All four values are therefore used for two
    // tips.
    for (int rang : {1, 2, 6, 5})
        zufall.werte.push_back((rang - 0.5) / 6);
    vorbelegen(3);
    const ErgebnisMit<Generiert> e = Create_Tipps_Zufall(a, u);
    EXPECT_EQ(e->zeilen, 5);
    const auto z = zahlenVon(rows());
    EXPECT_EQ(z[3], (std::vector<int>{1, 3}));      // sum 4 = lower bound
    EXPECT_EQ(z[4], (std::vector<int>{2, 4}));      // sum 6 = upper bound
    EXPECT_TRUE(zufall.werte.empty());
}

TEST_F(KenoTypeTest, RandomRankFiltersTheChosenNumbersInListOrder)
{
    GeneratorAuftrag a = auftrag(liste({5, 17, 23, 44, 61, 68}), 3, 40);
    a.filter.dekadenBereiche = true;
    // Three is the size of a tip, so these maxima restrict nothing. Only the zero for the first
    // decade rejects.
    a.filter.dekMax.fill(3);
    a.filter.dekMax[0] = 0;         // no number of 1-10: every tip with 5 is rejected
    setAuswahlZufall({});
    const ErgebnisMit<Generiert> e = Create_Tipps_Zufall(a, u);
    EXPECT_EQ(e->geschrieben, 40);
    const std::vector<int> ordnung{5, 17, 23, 44, 61, 68};
    std::set<std::vector<int>> verschieden;
    for (const std::vector<int>& t : zahlenVon(rows())) {
        ASSERT_EQ(t.size(), 3u);
        EXPECT_EQ(std::count(t.begin(), t.end(), 5), 0);
        // numbers in the order of their positions in the list
        auto pos = [&](int n) { return std::find(ordnung.begin(), ordnung.end(), n) - ordnung.begin(); };
        // The chosen numbers happen to ascend, but the order checked is that of their positions in
        // the list, not that of their values.
        EXPECT_TRUE(pos(t[0]) < pos(t[1]) && pos(t[1]) < pos(t[2]));
        verschieden.insert(t);
    }
    // Without 5, five numbers are left and C(5, 3) = 10. Forty rows must therefore contain
    // repeats, which this generator allows and even use does not.
    EXPECT_LT(verschieden.size(), 40u);             // only 10 tips pass: rows repeat
}

TEST_F(KenoTypeTest, RandomRankStopsWhenTheFiltersAdmitNothing)
{
    GeneratorAuftrag a = auftrag(liste({1, 2, 3, 4, 5, 6}), 2, 3);
    a.filter.dekadenAnzahl = true;
    // A tip of two numbers touches two decades at most, and 1 to 6 all lie in one. No tip can
    // pass, so the run must give up by itself and name the filters.
    a.filter.dekAnzMin = 5;
    setAuswahlZufall({});
    const ErgebnisMit<Generiert> e = Create_Tipps_Zufall(a, u);
    EXPECT_EQ(e->geschrieben, 0);
    EXPECT_TRUE(e.grund.contains(QStringLiteral("Endziffern- und Dekadenfilter"))) << e.grund.toStdString();
    EXPECT_TRUE(rows().empty());
}

TEST_F(KenoTypeTest, FullSystemInPositionOrder)
{
    // The count of 0 is not a limit here: all C(4, 2) = 6 tips are written. The numbers are
    // unsorted on purpose, as rows must follow the positions.
    GeneratorAuftrag a = auftrag(liste({7, 3, 45, 12}), 2, 0);
    ErgebnisMit<Generiert> e = Create_Vollsystem(a, u);
    EXPECT_EQ(e->zeilen, 6);
    EXPECT_EQ(zahlenVon(rows()),
              (std::vector<std::vector<int>>{{7, 3}, {7, 45}, {7, 12}, {3, 45}, {3, 12}, {45, 12}}));
    for (const TippSatz& t : rows()) {
        EXPECT_EQ(t.einsatz, 100);
        EXPECT_EQ(t.scheinNrText(), QStringLiteral("00000"));
    }

    // against an independent enumeration, appended after rows already there; C(30, 5) runs
    // over the writer's blocks, the first of them cut short by those rows
    for (auto [N, k] : {std::pair{13, 5}, {13, 9}, {13, 10}, {30, 5}}) {
        SCOPED_TRACE(testing::Message() << "C(" << N << ", " << k << ")");
        testenv::writeFile(liste_, {});
        vorbelegen(4);
        std::vector<int> wahl{0};
        // Descending odd numbers, 69, 67 and so on, so a generator that sorted by value would fail
        // the comparison.
        for (int p = 1; p <= N; ++p)
            wahl.push_back(71 - 2 * p);
        a = auftrag(wahl, k, 0);
        std::vector<QString> meldungen;
        // Captures this round's meldungen by reference, so it has to be assigned anew in every
        // round before the generator is called.
        u = [&](qint64, qint64, const QString& text) {
            meldungen.push_back(text);
            return true;
        };
        e = Create_Vollsystem(a, u);
        std::vector<std::vector<int>> erwartet, cur;
        std::vector<int> c;
        subsets(N, k, 1, c, erwartet);
        const auto z = zahlenVon(rows());
        ASSERT_EQ(z.size(), erwartet.size() + 4);
        for (size_t i = 0; i < erwartet.size(); ++i) {
            std::vector<int> nums;
            // The enumeration yields positions. The leading 0 in wahl lets them serve as indexes
            // directly.
            for (int p : erwartet[i])
                nums.push_back(wahl[static_cast<size_t>(p)]);
            ASSERT_EQ(z[i + 4], nums) << i;
        }
        ASSERT_FALSE(meldungen.empty());
        // The closing report counts the whole list, including the four rows that were there
        // before: 1,287 new rows are reported as 1.291.
        EXPECT_EQ(meldungen.back(),
                  QStringLiteral("FERTIG: ") + QLocale(QLocale::German).toString(static_cast<qint64>(z.size()))
                      + QStringLiteral(" Tippreihen"));
    }
}

TEST_F(KenoTypeTest, FullSystemCanBeCancelledAndKeepsWholeRows)
{
    std::vector<int> wahl{0};
    for (int p = 1; p <= 30; ++p)
        wahl.push_back(p);
    GeneratorAuftrag a = auftrag(wahl, 8, 0);
    // Refuses at the first report. Rows produced up to then are still written, so the count lies
    // above zero and far below C(30, 8) = 5,852,925.
    u = [](qint64, qint64) { return false; };   // "Ab&brechen" clicked as the walk starts
    const ErgebnisMit<Generiert> e = Create_Vollsystem(a, u);
    EXPECT_TRUE(e.istAbgebrochen());
    EXPECT_GT(e->geschrieben, 0);
    EXPECT_LT(e->geschrieben, 5852925);
    // The file size must match the reported row count exactly, so no part of a record is left at
    // the end.
    EXPECT_EQ(QFile(liste_).size(), e->zeilen * TippSatz::Size);
}

TEST_F(KenoTypeTest, FullDiskEndsOnAWholeRecordWithAReason)
{
    // C(30, 5) = 142,506 rows are written in blocks; the disk takes 100,000 of them
    vorbelegen(10);
    std::vector<int> wahl{0};
    for (int p = 1; p <= 30; ++p)
        wahl.push_back(p);
    // The five extra bytes are less than a record. They would show a write that fills the disk to
    // the last byte and leaves a torn row.
    platform::setDiskSpaceForTests(100000 * TippSatz::Size + 5);
    EXPECT_TRUE(TippListenSchreiber::platzPruefen(liste_, 142506).istFehler());
    EXPECT_TRUE(TippListenSchreiber::platzPruefen(liste_, 100000).istOk());
    // Called directly, the generator starts writing although the check above reports too little
    // room, so the failure comes in the middle of the run.
    const ErgebnisMit<Generiert> e = Create_Vollsystem(auftrag(wahl, 5, 0), u);
    // The limit is a global setting and would otherwise apply to the following tests too.
    platform::setDiskSpaceForTests(-1);
    EXPECT_TRUE(e.istFehler());
    EXPECT_TRUE(e.grund.contains(platform::datentraegerVollText())) << e.grund.toStdString();
    EXPECT_GT(e->zeilen, 10);
    EXPECT_LT(e->zeilen, 100010);
    EXPECT_EQ(QFile(liste_).size(), e->zeilen * TippSatz::Size);
    const auto z = zahlenVon(rows());
    // Index 10 is the first row behind the ten old ones. It shows that they were kept and the new
    // rows appended.
    EXPECT_EQ(z[10], (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(z.back().size(), 5u);
}

TEST_F(KenoTypeTest, WithoutAListNothingIsWritten)
{
    for (Generatorwahl g : {Generatorwahl::Vollsystem, Generatorwahl::Gleichverteilt, Generatorwahl::Zufall}) {
        GeneratorAuftrag a = auftrag(liste({1, 2, 3, 4, 5}), 2, 3);
        // A path of blanks counts as no list, just as an empty one would.
        a.tippDatei = QStringLiteral("  ");
        a.generator = g;
        const ErgebnisMit<Generiert> e = Generieren(a, u);
        EXPECT_EQ(e.grund, KeineTippdateiText());
        EXPECT_EQ(e->geschrieben, 0);
    }
    // Nothing was scripted, so a draw by any of the generators would already have failed the test
    // in naechste().
    EXPECT_TRUE(zufall.werte.empty());
}

TEST(KenoTypeTexts, ReportTexts)
{
    // The last field, the total, appears in none of the texts. Blanks are part of each text:
    // "Kenotyp8" has none before the type, while the second form has two after the number.
    EXPECT_EQ(MeldungsText({GeneratorMeldung::Erstellt, 8, 1234, 2000}), QStringLiteral("erstellt: Tippreihe 1.234 für Kenotyp8"));
    EXPECT_EQ(MeldungsText({GeneratorMeldung::ErstelleNr, 6, 12, 20}), QStringLiteral("erstelle TippNr. 12  für Kenotyp 6"));
    EXPECT_EQ(MeldungsText({GeneratorMeldung::Status, 5, 56, 0}), QStringLiteral("Status: 56 Tippreihen"));
}

// A disk that runs full in the middle of an append (a real short write, not the seam): every
// generator leaves the list on a whole record after the rows it had, and names that row.
TEST_F(KenoTypeTest, EveryGeneratorEndsOnAWholeRecordOfARealFullDisk)
{
    std::vector<int> wahl{0};
    // Thirteen numbers from 68 down to 32. C(13, 5) = 1,287 is also the count asked of the random
    // generators, so each run needs 21,879 bytes, more than any of the limits below leaves.
    for (int p = 1; p <= 13; ++p)
        wahl.push_back(71 - 3 * p);
    for (Generatorwahl g : {Generatorwahl::Vollsystem, Generatorwahl::Gleichverteilt, Generatorwahl::Zufall}) {
        // With 17 bytes to a record, one byte has room for no row, 8 * 1024 for 481 and 16 * 1024
        // + 3 for 963, each with a remainder that a torn record could fill.
        for (qint64 frei : {1, 8 * 1024, 16 * 1024 + 3}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(g) << " with " << frei << " bytes free");
            vorbelegen(300);
            const QByteArray vorher = testenv::readFile(liste_);
            GeneratorAuftrag a = auftrag(wahl, 5, g == Generatorwahl::Vollsystem ? 0 : 1287);
            a.generator = g;
            setAuswahlZufall({});
            ErgebnisMit<Generiert> e;
            {
                // The limit applies to the size of the file, so the old rows are added to the free
                // bytes. The block ends it before the list is read back and filled again for the
                // next round.
                const testenv::Dateigrenze grenze(vorher.size() + frei);
                e = Generieren(a, u);
            }
            const QByteArray nachher = testenv::readFile(liste_);
            EXPECT_TRUE(e.istFehler());
            EXPECT_EQ(nachher.size() % TippSatz::Size, 0);
            // A failed append may cut back its own bytes but must leave every older row unchanged.
            EXPECT_EQ(nachher.left(vorher.size()), vorher);
            EXPECT_EQ(e->zeilen, nachher.size() / TippSatz::Size);
            EXPECT_TRUE(e.grund.endsWith(QStringLiteral("Sie endet mit Tippreihe %1.").arg(QLocale(QLocale::German).toString(e->zeilen))))
                << e.grund.toStdString();
            // The reason speaks of a file that is too large and not of a full disk, because the
            // limit in force is one on file size.
            EXPECT_TRUE(e.grund.contains(QStringLiteral("zu groß"))) << e.grund.toStdString();
        }
    }
}
