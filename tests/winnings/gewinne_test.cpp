#include "winnings/gewinne_referenz.h"
#include "winnings/kernwahl.h"
#include "winnings/modGewinne.h"

#include "core/modCheck.h"
#include "core/modTippliste.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>

#include <random>

using namespace gewinne;

namespace {

using testenv::makeTipp;

ZiehungsSatz ziehung(const char* datum, std::initializer_list<int> zahlen)
{
    ZiehungsSatz z;
    z.setDatum(QString::fromLatin1(datum));
    size_t i = 0;
    for (int n : zahlen)
        z.z[i++] = static_cast<uint8_t>(n);
    return z;
}

// A draw of 20 distinct numbers out of 1..70.
ZiehungsSatz zufallsZiehung(std::mt19937& gen, int tag)
{
    std::vector<int> all(70);
    for (int i = 0; i < 70; ++i)
        all[static_cast<size_t>(i)] = i + 1;
    std::shuffle(all.begin(), all.end(), gen);
    std::sort(all.begin(), all.begin() + 20);
    ZiehungsSatz z;
    z.setDatum(QStringLiteral("%1.01.2020").arg(tag % 28 + 1, 2, 10, QLatin1Char('0')));
    for (size_t i = 0; i < 20; ++i)
        z.z[i] = static_cast<uint8_t>(all[i]);
    return z;
}

class GewinneTest : public ProgramFolderTest {
protected:
    QString liste(const std::vector<TippSatz>& rows, const QString& name = QStringLiteral("TIPPS/Test.KENO"))
    {
        return testenv::writeFile(path(name), serialize(rows));
    }
};

TEST(Gewinnquote, TableOverTypeAndHits)
{
    struct Fall {
        int typ, treffer, quote;
    };
    const Fall faelle[] = {
        {2, 2, 6},  {2, 1, 0},     {2, 0, 0},      {3, 2, 1},     {3, 3, 16},   {4, 2, 1},
        {4, 4, 22}, {5, 3, 2},     {5, 5, 100},    {6, 3, 1},     {6, 6, 500},  {7, 4, 1},
        {7, 7, 1000}, {8, 0, 1},   {8, 4, 1},      {8, 8, 10000}, {9, 0, 2},    {9, 9, 50000},
        {10, 0, 2}, {10, 1, 0},    {10, 4, 0},     {10, 5, 2},    {10, 9, 1000}, {10, 10, 100000},
        // hit counts above the type, negative ones and types outside 2..10
        {2, 3, 0},  {7, 8, 0},     {9, 10, 0},     {10, 11, 0},   {10, -1, 0},  {1, 1, 0},
        {0, 0, 0},  {11, 5, 0},    {-3, 0, 0},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Gewinnquote(f.typ, f.treffer), f.quote) << f.typ << "/" << f.treffer;
    // No type pays for one hit; the paying classes as bits.
    for (int t = 2; t <= 10; ++t)
        EXPECT_EQ(GewinnKlassen(t) & 2u, 0u) << t;
    EXPECT_EQ(GewinnKlassen(2), 0b100u);
    EXPECT_EQ(GewinnKlassen(8), 0b111110001u);
    EXPECT_EQ(GewinnKlassen(10), 0b11111100001u);
    EXPECT_EQ(GewinnKlassen(1), 0u);
    EXPECT_EQ(GewinnKlassen(11), 0u);
}

TEST(TippTyp, DistinctNumbersAndSpoiledRows)
{
    struct Fall {
        TippSatz satz;
        int typ;
    };
    TippSatz zuGross = makeTipp({3, 71});
    TippSatz leer;
    const Fall faelle[] = {
        {makeTipp({4, 4, 9}), 2}, {makeTipp({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 10}, {makeTipp({70, 65, 64}), 3},
        {makeTipp({5}), 1},       {leer, 0},   {zuGross, 0}, {makeTipp({2, 255}), 0},
    };
    for (const Fall& f : faelle) {
        Zahlenmaske m;
        EXPECT_EQ(TippTyp(f.satz, m), f.typ);
    }
    // A held-twice number hits once: "4 4 9" with only 4 drawn has one hit.
    Zahlenmaske m;
    TippTyp(makeTipp({4, 4, 9}), m);
    EXPECT_EQ(Treffer(m, MaskeAusZiehung(ziehung("01.01.2020", {4, 10, 20}))), 1);
    EXPECT_EQ(Treffer(m, MaskeAusZiehung(ziehung("01.01.2020", {4, 9}))), 2);
    // A draw slot holding 0 or a value above 70 marks nothing.
    EXPECT_EQ(MaskeAusZiehung(ziehung("01.01.2020", {0, 71, 255})), Zahlenmaske());
}

TEST_F(GewinneTest, HeldTwiceNumberCountsOnce)
{
    const QString p = liste({makeTipp({4, 4, 9})});
    ErgebnisMit<GewinnModell> m = Gewinne_ermitteln(p, {ziehung("01.01.2020", {4, 10, 20})}, {}, 1);
    EXPECT_EQ(m->TippsJeTyp[2], 1);
    EXPECT_EQ(m->Summe[2][11], 0);
    m = Gewinne_ermitteln(p, {ziehung("01.01.2020", {4, 9, 20})}, {}, 1);
    EXPECT_EQ(m->Summe[2][2], 6);
    EXPECT_EQ(m->GewinneJeTyp[2], 1);
}

// A row's numbers may stand in any of its slots, with empty slots between them and numbers
// held twice, or fill all ten: each counts as the numbers it holds, as the plain way counts it,
// with every kernel (the AVX-512 one tells the rows that lists hold from a vector of the slots).
// The bytes after the slots (the slip number) are no numbers of the row, even where they equal one.
TEST_F(GewinneTest, NumbersInAnySlotCountAsTheRowHoldsThem)
{
    std::mt19937 gen(17);
    struct Zeile {
        std::array<uint8_t, 10> z;
        const char* scheinNr = "00000";
    };
    std::vector<TippSatz> rows;
    for (const Zeile& zeile : std::initializer_list<Zeile>{
             {{0, 5, 0, 7, 9}},                       // empty slots before and between
             {{3, 8, 0, 0, 0, 0, 0, 0, 0, 70}},       // a number in the last slot
             {{1, 2, 3, 4, 5, 6, 7, 8, 9, 65}},       // all ten
             {{66, 12, 12, 40, 0, 0, 0, 0, 0, 0}},    // the first ones, one held twice
             {{12, 40, 66, 0, 0, 0, 0, 0, 0, 12}},    // filled to the front, one held again behind
             {{64, 65, 0, 0, 0, 0, 0, 0, 0, 0}},      // the two halves of the board
             {{48, 49, 50}, "00012"},                 // the slip number's bytes are 48, 49 and 50
             {{70, 1, 35, 69, 2, 36}},                // filled to the front, in no order
             {{20, 71, 30}},                          // spoiled by a value above 70
             {{20, 200, 30}},                         // and by one above 127
             {{33}},                                  // a single number
         }) {
        TippSatz t;
        t.z = zeile.z;
        std::copy_n(zeile.scheinNr, 5, t.scheinNr.begin());
        rows.push_back(t);
    }
    std::vector<ZiehungsSatz> draws;
    for (int d = 0; d < 700; ++d)
        draws.push_back(zufallsZiehung(gen, d));
    const QString p = liste(rows);
    const ReferenzModell ref = referenzAuswertung(rows, draws);
    for (trefferkern::Kern kern : {trefferkern::Kern::Einfach, trefferkern::Kern::Avx2, trefferkern::Kern::Avx512}) {
        if (!trefferkern::verfuegbar(kern))
            continue;
        const KernWahl wahl(kern);
        const ErgebnisMit<GewinnModell> m = Gewinne_ermitteln(p, draws, {}, 1);
        EXPECT_TRUE(m.istOk());
        EXPECT_TRUE(gleich(*m, ref)) << "kernel " << static_cast<int>(kern);
    }
}

// Random lists with repeated numbers, short, empty and spoiled rows against draws of which
// one holds an empty slot and a value above 70; draw counts around the word size.
TEST_F(GewinneTest, KernelMatchesPlainReference)
{
    std::mt19937 gen(7);
    std::vector<TippSatz> rows;
    std::uniform_int_distribution<int> laenge(0, 10), zahl(1, 70), selten(0, 99);
    for (int i = 0; i < 3000; ++i) {
        TippSatz t;
        const int k = laenge(gen);
        for (int j = 0; j < k; ++j)
            t.z[static_cast<size_t>(j)] = static_cast<uint8_t>(zahl(gen));
        if (selten(gen) < 10 && k > 1)
            t.z[1] = t.z[0];                          // a number held twice
        if (selten(gen) < 3)
            t.z[9] = static_cast<uint8_t>(71 + selten(gen));   // spoiled row
        rows.push_back(t);
    }
    const QString p = liste(rows);
    for (int anzahl : {1, 2, 63, 64, 65, 300}) {
        std::vector<ZiehungsSatz> draws;
        for (int d = 0; d < anzahl; ++d)
            draws.push_back(zufallsZiehung(gen, d));
        if (anzahl > 2) {
            draws[1].z[5] = 0;
            draws[1].z[6] = 99;
        }
        const ReferenzModell ref = referenzAuswertung(rows, draws);
        for (int threads : {1, 3}) {
            const ErgebnisMit<GewinnModell> m = Gewinne_ermitteln(p, draws, {}, threads);
            EXPECT_TRUE(!m.istFehler());
            EXPECT_FALSE(m.istAbgebrochen());
            EXPECT_EQ(m->gelesen, 3000);
            EXPECT_EQ(m->AnzZiehungen, anzahl);
            EXPECT_TRUE(gleich(*m, ref)) << anzahl << " draws, " << threads << " threads";
        }
    }
}

// Every row of type 3 over 1..70 against one draw: the pairs of h hits are
// C(20,h) * C(50,3-h), so 2 hits win 190 * 50 times 1 euro and 3 hits 1140 times 16 euro.
TEST_F(GewinneTest, FullSystemOfTypeThree)
{
    std::vector<TippSatz> rows;
    for (int a = 1; a <= 70; ++a)
        for (int b = a + 1; b <= 70; ++b)
            for (int c = b + 1; c <= 70; ++c)
                rows.push_back(makeTipp({a, b, c}));
    std::vector<int> gezogen;
    for (int n = 3; n <= 60; n += 3)
        gezogen.push_back(n);
    ZiehungsSatz z;
    z.setDatum(QStringLiteral("05.05.2021"));
    std::copy(gezogen.begin(), gezogen.end(), z.z.begin());
    const ErgebnisMit<GewinnModell> m = Gewinne_ermitteln(liste(rows), {z}, {}, 2);
    EXPECT_EQ(m->TippsJeTyp[3], 54740);
    EXPECT_EQ(m->Paare[3][2], 9500);
    EXPECT_EQ(m->Paare[3][3], 1140);
    EXPECT_EQ(m->Summe[3][2], 9500);
    EXPECT_EQ(m->Summe[3][3], 18240);
    EXPECT_EQ(m->Summe[3][11], 27740);
    EXPECT_EQ(m->GewinneJeTyp[3], 10640);
    EXPECT_EQ(m->Zeitraum, QStringLiteral("Auswertungstag: 05.05.2021 = 1 Ziehung"));
}

// Zero hits pay for types 8 to 10, one hit never; ten of ten pays 100000.
TEST_F(GewinneTest, ZeroHitsAndTheTopPrize)
{
    const QString p = liste({makeTipp({61, 62, 63, 64, 65, 66, 67, 68}), makeTipp({61, 62, 63, 64, 65, 66, 67, 68, 69}),
                             makeTipp({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), makeTipp({1, 61, 62, 63, 64, 65, 66, 67, 68, 69}),
                             makeTipp({5}), makeTipp({})});
    const ErgebnisMit<GewinnModell> m = Gewinne_ermitteln(
        p, {ziehung("01.02.2020", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})}, {}, 1);
    EXPECT_EQ(m->Summe[8][0], 1);
    EXPECT_EQ(m->Summe[9][0], 2);
    EXPECT_EQ(m->Summe[10][10], 100000);
    EXPECT_EQ(m->Summe[10][11], 100000);   // the one-hit row of type 10 wins nothing
    EXPECT_EQ(m->TippsJeTyp[10], 2);
    EXPECT_EQ(m->GewinneJeTyp[10], 1);
    EXPECT_EQ(m->TippsJeTyp[1] + m->TippsJeTyp[0], 0);   // short rows count nowhere...
    EXPECT_EQ(m->gelesen, 6);                            // ...but were read
}

// Progress at the multiples of the step; a cancel at the first point leaves exactly the rows
// before it counted.
TEST_F(GewinneTest, ProgressPointsAndCancel)
{
    std::vector<TippSatz> rows;
    for (int i = 0; i < 100; ++i)
        rows.push_back(makeTipp({1 + i % 60, 2 + i % 60, 70}));
    const QString p = liste(rows);
    const std::vector<ZiehungsSatz> draws = {ziehung("01.03.2020", {1, 2, 3, 70}), ziehung("02.03.2020", {5, 6, 7, 8})};

    std::vector<qint64> punkte;
    QString ersterText;
    ErgebnisMit<GewinnModell> m = Gewinne_ermitteln(p, draws, [&](qint64 n, qint64 total, const QString& text) {
        EXPECT_EQ(total, 100);
        if (punkte.empty())
            ersterText = text;
        punkte.push_back(n);
        return true;
    });
    std::vector<qint64> erwartet;
    for (qint64 n = 5; n <= 100; n += 5)
        erwartet.push_back(n);
    EXPECT_EQ(punkte, erwartet);
    EXPECT_EQ(ersterText, QStringLiteral("5 von 100 Tippreihen wird geprüft."));
    EXPECT_EQ(m->Zeitraum, QStringLiteral("Auswertung: 01.03.2020 - 02.03.2020 = 2 Ziehungen"));

    int aufrufe = 0;
    m = Gewinne_ermitteln(p, draws, [&](qint64, qint64, const QString&) { return ++aufrufe > 1; }, 4);
    EXPECT_TRUE(m.istAbgebrochen());
    EXPECT_EQ(aufrufe, 1);
    EXPECT_EQ(m->gelesen, 4);
    const ReferenzModell ref = referenzAuswertung({rows.begin(), rows.begin() + 4}, draws);
    EXPECT_TRUE(gleich(*m, ref));
    EXPECT_EQ(m->TippsJeTyp[3], 4);

    // With 22 rows every row is a progress point, with 23 every second.
    for (auto [anzahl, schritt] : {std::pair{22, 1}, std::pair{23, 2}}) {
        int calls = 0;
        Gewinne_ermitteln(liste(std::vector<TippSatz>(static_cast<size_t>(anzahl), makeTipp({1, 2}))), draws,
                          [&, schritt = schritt](qint64 n, qint64, const QString&) {
                              EXPECT_EQ(n % schritt, 0);
                              ++calls;
                              return true;
                          });
        EXPECT_EQ(calls, anzahl / schritt);
    }
}

// A list large enough to go to the workers in pieces: two and three threads count what one
// counts, make the same progress calls, and a cancel at a progress point (the first, the third,
// the last) leaves exactly the rows before it counted, though the next block is read while the
// workers still count the one before.
TEST_F(GewinneTest, WorkersCountAsOneThreadAndStopAtTheCancelPoint)
{
    std::mt19937 gen(13);
    std::vector<TippSatz> rows;
    std::uniform_int_distribution<int> laenge(2, 10), zahl(1, 70);
    for (int i = 0; i < 46'000; ++i) {   // progress step 2,001
        TippSatz t;
        for (int j = laenge(gen); j > 0; --j)
            t.z[static_cast<size_t>(j - 1)] = static_cast<uint8_t>(zahl(gen));
        rows.push_back(t);
    }
    std::vector<ZiehungsSatz> draws;
    for (int d = 0; d < 7990; ++d)   // the last word of a column half full
        draws.push_back(zufallsZiehung(gen, d));
    const QString p = liste(rows);
    const auto gleicheZaehlung = [](const GewinnModell& a, const GewinnModell& b) {
        return a.Summe == b.Summe && a.Paare == b.Paare && a.TippsJeTyp == b.TippsJeTyp && a.gelesen == b.gelesen
               && a.ziehungen == b.ziehungen;
    };
    const auto punkteBei = [&](int threads) {
        std::vector<qint64> punkte;
        const ErgebnisMit<GewinnModell> m = Gewinne_ermitteln(
            p, draws,
            [&](qint64 n, qint64, const QString&) {
                punkte.push_back(n);
                return true;
            },
            threads);
        return std::pair{*m, punkte};
    };
    const auto [eins, punkteEins] = punkteBei(1);
    EXPECT_EQ(punkteEins.size(), 22u);
    for (int threads : {2, 3}) {
        const auto [mehrere, punkte] = punkteBei(threads);
        EXPECT_TRUE(gleicheZaehlung(mehrere, eins)) << threads << " threads";
        EXPECT_EQ(punkte, punkteEins) << threads << " threads";
    }

    for (int punkt : {1, 3, 22}) {
        const qint64 halt = punkt * 2001;
        const QString teil = liste({rows.begin(), rows.begin() + halt - 1}, QStringLiteral("TIPPS/Teil.KENO"));
        const GewinnModell bisDahin = *Gewinne_ermitteln(teil, draws, {}, 1);
        for (int threads : {1, 2, 3}) {
            int aufrufe = 0;
            const ErgebnisMit<GewinnModell> m = Gewinne_ermitteln(
                p, draws,
                [&](qint64 n, qint64, const QString&) {
                    ++aufrufe;
                    return n < halt;
                },
                threads);
            EXPECT_TRUE(m.istAbgebrochen()) << "point " << punkt << ", " << threads << " threads";
            EXPECT_EQ(aufrufe, punkt) << "point " << punkt << ", " << threads << " threads";
            EXPECT_EQ(m->gelesen, halt - 1) << "point " << punkt << ", " << threads << " threads";
            EXPECT_EQ(m->AnzTippreihen, 46'000);
            EXPECT_TRUE(gleicheZaehlung(*m, bisDahin)) << "point " << punkt << ", " << threads << " threads";
        }
    }
}

TEST_F(GewinneTest, EmptyAndMissingList)
{
    const ErgebnisMit<GewinnModell> leer = Gewinne_ermitteln(liste({}), {ziehung("01.01.2020", {1, 2})});
    EXPECT_TRUE(!leer.istFehler());
    EXPECT_EQ(leer->gelesen, 0);
    EXPECT_EQ(leer->Summe, GewinnModell().Summe);

    const ErgebnisMit<GewinnModell> fehlt = Gewinne_ermitteln(path(QStringLiteral("TIPPS/fehlt.KENO")), {});
    EXPECT_TRUE(fehlt.grund.contains(QStringLiteral("fehlt.KENO")));
    EXPECT_TRUE(fehlt.grund.startsWith(QStringLiteral("Die Tippliste")));
}

TEST(GewinneTexte, GermanFormats)
{
    struct Fall {
        QString ist, soll;
    };
    const Fall faelle[] = {
        {ZeitraumText(QStringLiteral("01.01.2020"), QStringLiteral("01.01.2020"), 1), QStringLiteral("Auswertungstag: 01.01.2020 = 1 Ziehung")},
        {ZeitraumText(QStringLiteral("01.01.2020"), QStringLiteral("01.01.2020"), 2), QStringLiteral("Auswertung: 01.01.2020 - 01.01.2020 = 2 Ziehungen")},
        {ZeitraumText(QStringLiteral("01.01.2000"), QStringLiteral("31.12.2021"), 8123), QStringLiteral("Auswertung: 01.01.2000 - 31.12.2021 = 8.123 Ziehungen")},
        {ZeitraumText(QString(), QStringLiteral("31.12.2021"), 3), QString()},
        {PruefText(43479, 1000000), QStringLiteral("43.479 von 1.000.000 Tippreihen wird geprüft.")},
        {PruefText(0, 0), QStringLiteral(" von 0 Tippreihen wird geprüft.")},
        {GeprueftText(1240), QStringLiteral("alle 1.240 Tippreihen wurden geprüft.")},
        {GeprueftText(0), QStringLiteral("alle  Tippreihen wurden geprüft.")},
        {ReihenText(0), QStringLiteral("0 Reihen")},
        {ReihenText(1), QStringLiteral("1 Reihe")},
        {ReihenText(12345), QStringLiteral("12.345 Reihen")},
        {GewaehltText(0), QStringLiteral("1 Zhg. gewählt")},
        {GewaehltText(1), QStringLiteral("1 Zhg. gewählt")},
        {GewaehltText(8000), QStringLiteral("8.000 Zhg. gewählt")},
        {ZiehungText(8000, 12000), QStringLiteral("Ziehung: 8000 von 12000")},
        {ZiehungenGeladenText(4600, 8000), QStringLiteral("4.600/8.000 Ziehungsergebnisse wurden geladen.")},
        {ZiehungenGeladenText(0, 0), QStringLiteral("0/0 Ziehungsergebnisse wurden geladen.")},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(f.ist, f.soll);
}

} // namespace

namespace {

class GewinneLadenTest : public GewinneTest {
protected:
    QString alteListe(const QByteArray& zehnerZeilen)
    {
        const QString p = testenv::writeFile(path(QStringLiteral("TIPPS/Alt.KENO")), zehnerZeilen);
        const QDateTime alt(QDate(2014, 3, 1), QTime(12, 0), Qt::LocalTime);
        EXPECT_TRUE(SetFileTimes(p, alt, alt, alt));
        return p;
    }
};

TEST_F(GewinneLadenTest, DrawsLoadWithProgressAndCancel)
{
    // A missing file is an empty list and is not created.
    const QString datei = path(QStringLiteral("KENOsort.dat"));
    ErgebnisMit<ZiehungsListe> l = ZiehungenLaden(datei);
    EXPECT_TRUE(l->ziehungen.empty());
    EXPECT_TRUE(!l.istFehler());
    EXPECT_FALSE(QFile::exists(datei));

    std::vector<ZiehungsSatz> draws;
    for (int i = 0; i < 50; ++i)
        draws.push_back(ziehung("01.01.2020", {i + 1, 70}));
    testenv::writeFile(datei, serialize(draws) + QByteArray("xy"));   // a torn tail is no draw
    std::vector<QString> texte;
    l = ZiehungenLaden(datei, [&](qint64, qint64, const QString& t) {
        texte.push_back(t);
        return true;
    });
    EXPECT_EQ(l->anzahl, 50);
    EXPECT_EQ(l->ziehungen, draws);
    ASSERT_EQ(texte.size(), 16u);   // step 3
    EXPECT_EQ(texte.front(), QStringLiteral("3/50 Ziehungsergebnisse wurden geladen."));

    l = ZiehungenLaden(datei, [](qint64, qint64, const QString&) { return false; });
    EXPECT_TRUE(l.istAbgebrochen());
    EXPECT_EQ(l->ziehungen.size(), 2u);   // the draws before the first progress point
}

TEST_F(GewinneLadenTest, OldListIsConvertedBeforeItIsCounted)
{
    QByteArray alt;
    alt += QByteArray("\x01\x02\x03\x00\x00\x00\x00\x00\x00\x00", 10);
    alt += QByteArray(10, '\0');   // an empty row: dropped by the conversion
    alt += QByteArray("\x05\x05\x09\x00\x00\x00\x00\x00\x00\x00", 10);
    const QString p = alteListe(alt);
    const ErgebnisMit<int64_t> t = TipplisteVorbereiten(p);
    EXPECT_TRUE(t.istOk());
    EXPECT_EQ(*t, 2);
    EXPECT_EQ(testenv::zahlenVon(readAllTipps(p)), (std::vector<std::vector<int>>{{1, 2, 3}, {5, 9}}));
}

TEST_F(GewinneLadenTest, ListLeftOldOrUnreadableIsNotTaken)
{
    QByteArray alt;
    for (int i = 0; i < 60; ++i)
        alt += QByteArray("\x01\x02\x03\x00\x00\x00\x00\x00\x00\x00", 10);
    const QString p = alteListe(alt);
    const ErgebnisMit<int64_t> t = TipplisteVorbereiten(p, [](qint64, qint64, const QString&) { return false; });
    EXPECT_FALSE(t.istOk());
    EXPECT_TRUE(t.grund.contains(QStringLiteral("Alt.KENO")));
    EXPECT_TRUE(t.grund.contains(QStringLiteral("abgebrochen")));
    EXPECT_EQ(testenv::readFile(p), alt);

    const QString q = path(QStringLiteral("TIPPS/Ordner.KENO"));   // a folder cannot be read as a list
    ASSERT_TRUE(QDir().mkpath(q));
    const ErgebnisMit<int64_t> u = TipplisteVorbereiten(q);
    EXPECT_FALSE(u.istOk());
    EXPECT_TRUE(u.grund.startsWith(QStringLiteral("Die Tippliste ")));
    EXPECT_TRUE(u.grund.contains(QStringLiteral("Ordner.KENO")));
}

TEST(GewinneTexte, WindowTexts)
{
    struct Fall {
        QString text;
        int64_t wert;
    };
    for (const Fall& f : {Fall{QString(), 100}, Fall{QStringLiteral("250"), 250}, Fall{QStringLiteral("0"), 0},
                          Fall{QStringLiteral("abc"), 0}, Fall{QStringLiteral("12.5"), 12}, Fall{QStringLiteral(" 7x"), 7},
                          Fall{QStringLiteral("1000000"), 1000000}})
        EXPECT_EQ(MaxTippsLoadWert(f.text), f.wert) << f.text.toStdString();

    EXPECT_EQ(TipplistenName(QStringLiteral("/home/a/TIPPS/Meine.KENO")), QStringLiteral("Meine.KENO"));
    EXPECT_EQ(TipplistenName(QString()), QStringLiteral("kein Tipp gewählt.KENO"));
    EXPECT_EQ(SummenTitel(QStringLiteral("/x/TIPPS/Meine.KENO")),
              QStringLiteral("Gewinn-Verteilung nach Keno-Typen für die Tippliste:  .../Meine.KENO"));
    EXPECT_EQ(SummenTitel(QString()), QStringLiteral("Gewinn-Verteilung nach Keno-Typen für die Tippliste:  ..."));
    EXPECT_EQ(LangeListeText(1500, 100),
              QStringLiteral("Der gewählte Tipp enthält 1.500 Tippreihen\r\n"
                             "Unter Extras-Optionen wurden jedoch festgelegt,Tipps mit mehr als 100 Tippreihen \r\n"
                             "in der Gewinnermittlung nicht zusätzlich anzuzeigen.\r\n"
                             "Im Menue unter Extras > Optionen können Sie den Anzeigewert erhöhen.\r\n"
                             "Je größer der Anzeigewert desto langsamer wird die Gewinnermittlung.\r\n "));
}

TEST(GewinneTexte, SummaryRows)
{
    GewinnModell m;
    m.TippsJeTyp[2] = 1500;
    m.GewinneJeTyp[2] = 3;
    m.Summe[2][2] = 18;
    m.Summe[2][11] = 18;
    m.TippsJeTyp[10] = 1;
    m.GewinneJeTyp[10] = 2;
    m.Summe[10][0] = 2;
    m.Summe[10][10] = 100000;
    m.Summe[10][11] = 100002;
    const std::vector<QStringList> z = SummenZeilen(m);
    ASSERT_EQ(z.size(), 9u);
    EXPECT_EQ(z[0], (QStringList{"2", "1.500", "3", "--", "18,00", "--", "--", "--", "--", "--", "--", "--", "--", "18,00"}));
    EXPECT_EQ(z[1], (QStringList{"3", "--", "--", "--", "--", "--", "--", "--", "--", "--", "--", "--", "--", "--"}));
    EXPECT_EQ(z[8], (QStringList{"10", "1", "2", "2,00", "--", "--", "--", "--", "--", "--", "--", "--", "100.000,00",
                                 "100.002,00"}));
}

TEST_F(GewinneTest, TheStakeCountsTheRowsEvaluatedBeforeACancel)
{
    // 46 rows against one draw, cancelled at the first progress point (before row 3): the
    // report's stake is that of the two rows evaluated, not of the whole list.
    const QString p = liste(std::vector<TippSatz>(46, makeTipp({1, 2, 3})));
    const ErgebnisMit<GewinnModell> m = Gewinne_ermitteln(p, {ziehung("01.03.2020", {1, 2, 3})},
                                             [](qint64, qint64, const QString&) { return false; }, 1);
    ASSERT_TRUE(m.istAbgebrochen());
    EXPECT_EQ(m->gelesen, 2);
    EXPECT_EQ(EinsatzZeile(m->AnzZiehungen, m->gelesen, 22),
              QStringLiteral("Einsatz: 1 Ziehungen x 2 Tippreihen = 2,00 Euro - Gewinnsumme: 22,00|>Überschuss: 20,00"));

    struct Fall {
        int64_t ziehungen, reihen, summe;
        const char* text;
    };
    for (const Fall& f : {Fall{1, 46, 22, "Einsatz: 1 Ziehungen x 46 Tippreihen = 46,00 Euro - Gewinnsumme: 22,00|>Verlust: -24,00"},
                          Fall{2, 3, 6, "Einsatz: 2 Ziehungen x 3 Tippreihen = 6,00 Euro - Gewinnsumme: 6,00|>Gewinn/Verlust: 0,00"},
                          Fall{1000, 1500, 2000000,
                               "Einsatz: 1.000 Ziehungen x 1.500 Tippreihen = 1.500.000,00 Euro - Gewinnsumme: "
                               "2.000.000,00|>Überschuss: 500.000,00"}})
        EXPECT_EQ(EinsatzZeile(f.ziehungen, f.reihen, f.summe), QString::fromUtf8(f.text));
}

} // namespace
