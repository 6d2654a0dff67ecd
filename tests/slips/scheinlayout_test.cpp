// Where the marks of a play slip lie: the layout through a recorder.
#include "core/globals.h"
#include "slips/modScheinLand.h"
#include "slips/modScheinlayout.h"
#include "slips/modScheinStartwerte.h"
#include "support/testenv.h"

#include <algorithm>
#include <set>

using namespace scheine;

using Marke = MarkenRecorder::Marke;

void PrintTo(const Marke& m, std::ostream* os)
{
    *os << "(" << m.y << ", " << m.x << ", \"" << m.text.toStdString() << "\"" << (m.rot ? ", rot" : "") << ")";
}

namespace {

Marke X(int y, int x) { return {y, x, QStringLiteral("X"), false}; }

// Hamburg's shipped measures: number 1 of field 0 at (850, 850) twips, both pitches 238,
// fields 1871 apart, KENO-type boxes from 2494 below number 1.
ScheinParameterSatz basis(std::array<int16_t, 3> felder = {5, 1, 5})
{
    ScheinParameterSatz p = ScheinStartwerte(6);
    p.TippsJeScheinVerteilung = felder;
    return p;
}

} // namespace

class ScheinlayoutTest : public ProgramFolderTest {
protected:
    QString landIni() const { return path("INI/X.ini"); }

    // The page size comes from [Schein] of the settings, the rest from the record.
    Scheinlayout rechne(const ScheinParameterSatz& p, const QString& land, const QByteArray& landDatei = {})
    {
        testenv::writeFile(IniDatei, "[Schein]\r\nL\xE4nge=" + QByteArray::number(p.Laenge) + "\r\nBreite=" +
                                         QByteArray::number(p.Breite) + "\r\n");
        testenv::writeFile(landIni(), landDatei);
        Scheinlayout l;
        const Ergebnis e = Scheinlayout_berechnen(p, land, IniDatei, landIni(), l);
        EXPECT_TRUE(e.istOk()) << e.grund.toStdString();
        return l;
    }

    std::vector<Marke> feld(const Scheinlayout& l, int f, const char* zahlen)
    {
        MarkenRecorder r;
        Tippfeld_drucken(l, r, f, QString::fromLatin1(zahlen));
        return r.marken;
    }

    std::vector<Marke> teilnahme(const Scheinlayout& l, const char* flags, const char* jeFeld = "", const char* nr = "")
    {
        MarkenRecorder r;
        Teilnahme_drucken(l, r, QString::fromLatin1(flags), QString::fromLatin1(jeFeld), QString::fromLatin1(nr));
        return r.marken;
    }

    std::vector<Marke> probedruck(const Scheinlayout& l, const QString& text = QStringLiteral("SCHEINNR."))
    {
        MarkenRecorder r;
        Probedruck_drucken(l, r, QStringLiteral("1,1,1,1,1,1,1,1,1,1,1"), text);
        EXPECT_EQ(r.dokumente, 1);
        return r.marken;
    }
};

TEST(MmZehntelToTwips, HalvesToEvenAndZeroBeyondTheRange)
{
    const std::pair<int, int> faelle[] = {{0, 0},       {3, 17},      {-2, -11},     {30, 170},  {35, 198},
                                          {37, 210},    {641, 3634},  {720, 4082},   {2100, 11906}, {2970, 16838},
                                          {5779, 32763}, {5780, 0},   {-5780, 0},    {-5779, -32763}};
    for (auto [zehntel, twips] : faelle)
        EXPECT_EQ(MmZehntelToTwips(zehntel), twips) << zehntel;
}

TEST_F(ScheinlayoutTest, NumbersAndKenoTypeBoxesOfEachGridKind)
{
    struct Fall {
        const char* land;
        std::array<int16_t, 3> felder;
        int f;
        const char* zahlen;
        std::vector<Marke> soll;
    };
    const Fall faelle[] = {
        // rows of seven: 8 starts the second row, 70 ends the tenth; type 3 in column 3
        {"Hamburg", {5, 1, 5}, 0, "1 8 70", {X(850, 850), X(1088, 850), X(2992, 2278), X(3344, 1564)}},
        {"Hamburg", {5, 1, 5}, 2, "7 64", {X(850, 2278 + 3742), X(2992, 850 + 3742), X(3344, 1326 + 3742)}},
        // columns of ten: 10 ends the first column, 11 heads the second
        {"Saarland", {5, 1, 5}, 0, "10 11", {X(2992, 850), X(850, 1088), X(3344, 1326)}},
        {"Brandenburg", {5, 1, 5}, 0, "10 11 70", {X(2992, 850), X(850, 1088), X(2992, 2278), X(3344, 1564)}},
        // Berlin: second row of fields 4082 below, type 2 in column 4
        {"Berlin", {8, 2, 4}, 5, "10 11", {X(2992 + 4082, 850 + 1871), X(850 + 4082, 1088 + 1871), X(3344 + 4082, 1802 + 1871)}},
        // Bayern: fields 3 to 5 in the second row, 3634 below
        {"Bayern", {6, 2, 3}, 3, "1 70", {X(850 + 3634, 850), X(2992 + 3634, 2278), X(3344 + 3634, 1326)}},
        // Bremen: types 2 and 3 in columns 5 and 6, types 4 to 10 below in columns 0 to 6
        {"Bremen", {6, 1, 6}, 0, "2 3", {X(850, 1088), X(850, 1326), X(3344, 2040)}},
        {"Bremen", {6, 1, 6}, 5, "1 2 3 4", {X(850, 850 + 5 * 1871), X(850, 1088 + 5 * 1871), X(850, 1326 + 5 * 1871),
                                             X(850, 1564 + 5 * 1871), X(3582, 850 + 5 * 1871)}},
        // a single number has no KENO-type box; numbers outside 1..70 are left out
        {"Hamburg", {5, 1, 5}, 0, " 5 ", {X(850, 1802)}},
        {"Hamburg", {5, 1, 5}, 0, "71 0 5 6", {X(850, 1802), X(850, 2040), X(3344, 1326)}},
        {"Hamburg", {5, 1, 5}, 0, "", {}},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(std::string(c.land) + " field " + std::to_string(c.f) + " \"" + c.zahlen + "\"");
        EXPECT_EQ(feld(rechne(basis(c.felder), QString::fromUtf8(c.land)), c.f, c.zahlen), c.soll);
    }
}

TEST_F(ScheinlayoutTest, PlusFiveStakesAndDrawOptions)
{
    // Hamburg: one set of stakes; Plus 5 top 800, lefts 1600, 1700; stakes top 800, lefts 1000..1300;
    // draws top 880, option j at 150 + 80 j.
    const char* alle = "1,1,1,0,0,1,1,0,0,0,0,0,0,0,0,0,1";
    EXPECT_EQ(teilnahme(rechne(basis(), "Hamburg"), alle),
              (std::vector<Marke>{X(4535, 9071), X(4535, 9638), X(4535, 5669), X(4535, 7370), X(4989, 850),
                                  X(4989, 5386)}));

    struct Fall {
        const char* land;
        std::array<int16_t, 3> felder;
        std::array<int, 11> zeile;   // Y of each draw option
    };
    const int B = 4989;
    const Fall faelle[] = {
        {"Hamburg", {5, 1, 5}, {B, B, B, B, B, B, B, B, B, B, B}},
        {"Nordrhein-Westfalen", {5, 1, 5}, {B, B, B, B, B, B, 4535, 4535, 4535, 4535, 4535}},
        {"Thüringen", {5, 1, 5}, {B, B, B, B, B + 238, B + 238, B + 238, B + 238, B + 238, B, B}},
        {"Hamburg", {6, 2, 3}, {B, B, B, B, B, B + 210, B + 210, B + 210, B + 210, B + 210, B}},
        {"Berlin", {8, 2, 4}, {B, B, B, B, B, B + 210, B + 210, B + 238, B + 238, B + 238, B + 238}},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.land);
        const auto m = teilnahme(rechne(basis(c.felder), QString::fromUtf8(c.land)), "0,0,0,0,0,0,1,1,1,1,1,1,1,1,1,1,1");
        ASSERT_EQ(m.size(), 11u);
        for (int j = 0; j < 11; ++j) {
            EXPECT_EQ(m[j].y, c.zeile[j]) << "option " << j;
            EXPECT_EQ(m[j].x, MmZehntelToTwips(150 + 80 * j)) << "option " << j;
        }
    }
}

TEST_F(ScheinlayoutTest, StakesPerTipField)
{
    // Bayern's shipped slip: stakes top 690, lefts 150, 234, 318, 402; fields 1871 apart, the
    // second row 3634 below. The flags of the participation text do not count here.
    const Scheinlayout l = rechne(ScheinStartwerte(2), "Bayern");
    EXPECT_EQ(l.EinzelEinsatzLayout, -1);
    EXPECT_EQ(teilnahme(l, "0,0,1,1,1,1,0,0,0,0,0,0,0,0,0,0,0", "1,0,0,0,0,0,0,1,0,0,0,0,0,1,0,0"),
              (std::vector<Marke>{X(3912, 850), X(3912, 2279 + 1871), X(3912 + 3634, 1327)}));
    // A text shorter than a field's four flags ends the stakes there.
    EXPECT_EQ(teilnahme(l, "0", "1,1,1,1,1,1"), (std::vector<Marke>{X(3912, 850), X(3912, 1327), X(3912, 1803), X(3912, 2279)}));
}

TEST_F(ScheinlayoutTest, FeedShiftsNachHintenAndCalibration)
{
    struct Fall {
        const char* name;
        int orientation, zufuhr, verschieben, laenge;
        const char* landDatei;
        int dy, dx;          // of every mark but the slip number
        int nrDy, nrDx;      // of the slip number
    };
    const Fall faelle[] = {
        {"centred feed, portrait", 1, 1, 0, 1425, "", 0, 1913, 0, 1913},
        {"right stop, landscape", 2, 0, 0, 1900, "", 6236, 0, 6236, 0},
        {"centred feed, landscape", 2, 1, 0, 1900, "", 3118, 0, 3118, 0},
        {"nach hinten, portrait", 1, 0, 1, 1900, "", 11169, 0, 0, 0},
        {"nach hinten, landscape", 2, 0, 1, 1900, "", 6236, 6066, 6236, 0},
        {"calibration", 1, 0, 0, 1900, "[DRUCKER]\r\nBORDER_LEFT=3\r\nBORDER_TOP=-2\r\n", -11, 17, -11, 17},
        {"calibration halves to even", 1, 0, 0, 1900, "[DRUCKER]\r\nBORDER_LEFT=2.5\r\nBORDER_TOP=3.5\r\n", 23, 11, 23, 11},
    };
    const QByteArray nummer = "[SCHEINNUMMER]\r\nOBEN=60\r\nLINKS=150\r\n";
    const auto gerade = probedruck(rechne(basis(), "Hamburg", nummer));
    ASSERT_EQ(std::count_if(gerade.begin(), gerade.end(), [](const Marke& m) { return m.rot && m.text == "# SCHEINNR."; }), 1);
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        ScheinParameterSatz p = basis();
        p.Orientation = static_cast<int16_t>(c.orientation);
        p.Zufuhr = static_cast<int16_t>(c.zufuhr);
        p.Verschieben = static_cast<int16_t>(c.verschieben);
        p.Laenge = static_cast<int16_t>(c.laenge);
        const auto m = probedruck(rechne(p, "Hamburg", nummer + c.landDatei));
        ASSERT_EQ(m.size(), gerade.size());
        for (size_t i = 0; i < m.size(); ++i) {
            // Only the centred portrait feed depends on the length; compare it with its own base.
            const bool nr = m[i].rot;
            EXPECT_EQ(m[i].y - gerade[i].y, nr ? c.nrDy : c.dy) << i;
            EXPECT_EQ(m[i].x - gerade[i].x, nr ? c.nrDx : c.dx) << i;
        }
    }
}

TEST_F(ScheinlayoutTest, PitchesRoundHalvesToEven)
{
    for (auto [abs17, pitch] : {std::pair{318, 300}, std::pair{319, 302}}) {
        ScheinParameterSatz p = basis();
        p.Abs_1_7 = static_cast<int16_t>(abs17);
        const auto m = feld(rechne(p, "Hamburg"), 0, "1 2");
        EXPECT_EQ(m[1].x - m[0].x, pitch) << abs17;
    }
}

TEST_F(ScheinlayoutTest, SlipNumberSwitchedOffPrintsNone)
{
    // OBEN and LINKS 0: switched off in the set-up; a calibration and a feed shift do not turn it on.
    ScheinParameterSatz p = basis();
    p.Zufuhr = 1;
    const Scheinlayout aus = rechne(p, "Hamburg", "[DRUCKER]\r\nBORDER_LEFT=3\r\nBORDER_TOP=-2\r\n[SCHEINNUMMER]\r\nOBEN=0\r\nLINKS=0\r\n");
    EXPECT_EQ(teilnahme(aus, "0", "", "12"), std::vector<Marke>{});

    const Scheinlayout an = rechne(basis(), "Hamburg", "[SCHEINNUMMER]\r\nOBEN=900\r\nLINKS=0\r\n");
    EXPECT_EQ(teilnahme(an, "0", "", "12"), (std::vector<Marke>{{5102, 0, "# 12", true}}));
    EXPECT_EQ(teilnahme(an, "0", "", ""), std::vector<Marke>{});
}

TEST_F(ScheinlayoutTest, LayoutsTheSlipCannotHoldAreRefused)
{
    struct Fall {
        const char* name;
        std::function<void(ScheinParameterSatz&)> aendere;
        const char* grund;
    };
    const Fall faelle[] = {
        {"no tip field", [](auto& p) { p.TippsJeScheinVerteilung = {0, 1, 5}; }, "1 bis 11"},
        {"twelve tip fields", [](auto& p) { p.TippsJeScheinVerteilung = {12, 2, 6}; }, "1 bis 11"},
        {"more fields than places", [](auto& p) { p.TippsJeScheinVerteilung = {6, 1, 5}; }, "1 Zeile(n) mit je 5"},
        {"16-bit difference", [](auto& p) { p.RandTop = 30000; p.NotPrintTop = -10000; }, "Rand oben"},
        {"16-bit field offset", [](auto& p) { p.Abs_T1_T5 = 5000; p.TippsJeScheinVerteilung = {11, 1, 11}; }, "Spiel 1 zu Spiel 3"},
        // slips the paper path of their feed cannot take
        {"upright slip wider than A4", [](auto& p) { p.Orientation = 2; p.Breite = 2150; }, "215 mm nicht in die Papierführung von 210 mm, von der die Einstellung \"Senkrecht (längs)\""},
        {"centred slip longer than A4 is wide", [](auto& p) { p.Zufuhr = 1; p.Laenge = 2105; }, "210,5 mm nicht in die Papierführung von 210 mm, von der die Einstellung \"Papierführung druckerzentriert\""},
        {"nach hinten beyond A4", [](auto& p) { p.Verschieben = 1; p.Breite = 3000; }, "300 mm nicht in die Papierführung von 297 mm, von der die Einstellung \"Ausdruck nach hinten schieben\""},
    };
    testenv::writeFile(landIni(), "");
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        ScheinParameterSatz p = basis();
        c.aendere(p);
        Scheinlayout l;
        l.LetzterFeldIndex = 42;
        const Ergebnis e = Scheinlayout_berechnen(p, "Hamburg", IniDatei, landIni(), l);
        ASSERT_TRUE(e.istFehler());
        EXPECT_TRUE(e.grund.contains(QString::fromUtf8(c.grund))) << e.grund.toStdString();
        EXPECT_EQ(l.LetzterFeldIndex, 42);
    }
}

// A damaged setting far beyond 16 bits refuses the layout instead of wrapping into a position.
TEST_F(ScheinlayoutTest, SettingsBeyondSixteenBitsAreRefused)
{
    struct Fall {
        const char* ini;
        const char* landDatei;
        const char* grund;
    };
    const Fall faelle[] = {
        {"[Schein]\r\nL\xE4nge=9E99\r\nBreite=820\r\n", "", "(Länge, Breite in "},
        {"[Schein]\r\nL\xE4nge=1900\r\nBreite=-9E99\r\n", "", "(Länge, Breite in "},
        {"[Schein]\r\nL\xE4nge=1900\r\nBreite=820\r\n", "[SCHEINNUMMER]\r\nOBEN=9E99\r\nLINKS=10\r\n", "(OBEN, LINKS in "},
        {"[Schein]\r\nL\xE4nge=1900\r\nBreite=820\r\n", "[SCHEINNUMMER]\r\nOBEN=10\r\nLINKS=40000\r\n", "(OBEN, LINKS in "},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.grund);
        testenv::writeFile(IniDatei, c.ini);
        testenv::writeFile(landIni(), c.landDatei);
        Scheinlayout l;
        l.LetzterFeldIndex = 42;
        const Ergebnis e = Scheinlayout_berechnen(basis(), "Hamburg", IniDatei, landIni(), l);
        ASSERT_TRUE(e.istFehler());
        EXPECT_TRUE(e.grund.contains(QString::fromUtf8(c.grund)) && e.grund.contains("außerhalb des möglichen Bereichs"))
            << e.grund.toStdString();
        EXPECT_EQ(l.LetzterFeldIndex, 42);
    }
}

TEST_F(ScheinlayoutTest, EveryShippedLayoutPrintsItsTestSlipInsideTheSlip)
{
    const QStringList namen = LandNamen();
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(namen[n - 1].toStdString());
        const ScheinParameterSatz p = ScheinStartwerte(n);
        const Scheinlayout l = rechne(p, namen[n - 1], "[SCHEINNUMMER]\r\nOBEN=60\r\nLINKS=150\r\n");
        const LandSchein& s = LandScheinFuer(namen[n - 1]);
        MarkenRecorder r;
        Probedruck_drucken(l, r, s.probedruckMaske, QStringLiteral("SCHEINNR."));
        const auto& m = r.marken;
        // every number and type box of every field, both Plus 5 boxes, every stake box, the
        // draw options of the state's mask and the slip number
        const int stakes = s.einsatzJeFeld ? 4 * s.tippfelder : 4;
        const int draws = static_cast<int>(s.probedruckMaske.count(QLatin1Char('1')));
        EXPECT_EQ(static_cast<int>(m.size()), s.tippfelder * 79 + 2 + stakes + draws + 1);
        std::set<std::pair<int, int>> orte;
        for (const Marke& k : m) {
            EXPECT_TRUE(orte.insert({k.y, k.x}).second) << "two marks at " << k.y << "," << k.x;
            // a 10 pt "X" is at most 240 twips high and wide
            EXPECT_GE(k.y, 0);
            EXPECT_GE(k.x, 0);
            EXPECT_LE(k.y + 240, MmZehntelToTwips(p.Breite));
            EXPECT_LE(k.x + (k.rot ? 1600 : 240), MmZehntelToTwips(p.Laenge));
        }
    }
}

TEST_F(ScheinlayoutTest, EveryFeedKeepsEveryMarkOnItsPaper)
{
    // Every state, orientation, feed and "nach hinten", on a printer that prints to the paper's
    // edge and on one whose printable area starts 5 mm left and 10 mm down (the record holds
    // those margins as the set-up measures them). The paper is the slip, or the paper path the
    // feed moves it in: 210 mm across for a centred lying slip and every upright one, 297 mm
    // along for "nach hinten". A mark's page place is its position plus the margins, in the
    // page's own axes (turned a quarter on the paper for an upright slip).
    const QStringList namen = LandNamen();
    for (int n = 1; n <= 16; ++n)
        for (int orientation : {1, 2})
            for (int zufuhr : {0, 1})
                for (int verschieben : {0, 1})
                    for (auto [links, oben] : {std::pair{0, 0}, std::pair{50, 100}}) {
                        SCOPED_TRACE(namen[n - 1].toStdString() + " orientation " + std::to_string(orientation) + " feed " +
                                     std::to_string(zufuhr) + " shift " + std::to_string(verschieben) + " margins " +
                                     std::to_string(links) + "/" + std::to_string(oben));
                        ScheinParameterSatz p = ScheinStartwerte(n);
                        p.Orientation = static_cast<int16_t>(orientation);
                        p.Zufuhr = static_cast<int16_t>(zufuhr);
                        p.Verschieben = static_cast<int16_t>(verschieben);
                        p.NotPrintLeft = static_cast<int16_t>(links);
                        p.NotPrintTop = static_cast<int16_t>(oben);
                        const Scheinlayout l = rechne(p, namen[n - 1], "[SCHEINNUMMER]\r\nOBEN=60\r\nLINKS=150\r\n");
                        const bool laengs = orientation == 2;
                        EXPECT_EQ(l.papierBreite, laengs || zufuhr ? 2100 : p.Laenge);
                        EXPECT_EQ(l.papierHoehe, verschieben ? 2970 : laengs ? p.Laenge : p.Breite);
                        EXPECT_EQ(l.orientation, orientation);
                        const int breite = MmZehntelToTwips(laengs ? l.papierHoehe : l.papierBreite);
                        const int hoehe = MmZehntelToTwips(laengs ? l.papierBreite : l.papierHoehe);
                        const auto m = probedruck(l);
                        ASSERT_GT(m.size(), 400u);
                        for (const Marke& k : m) {
                            // a 10 pt "X" is at most 240 twips high and wide
                            const int y = k.y + MmZehntelToTwips(oben);
                            const int x = k.x + MmZehntelToTwips(links);
                            EXPECT_TRUE(y >= 0 && x >= 0 && y + 240 <= hoehe && x + (k.rot ? 1600 : 240) <= breite)
                                << k.text.toStdString() << " at " << y << "," << x << " on " << breite << " x " << hoehe;
                        }
                    }
}

TEST_F(ScheinlayoutTest, SlipNumberTakesThePrintersMarginsOffLikeEveryMark)
{
    // The margins move every mark alike: the slip number keeps its place beside number 1.
    const QByteArray nummer = "[SCHEINNUMMER]\r\nOBEN=60\r\nLINKS=150\r\n";
    auto abstand = [&](int links, int oben) {
        ScheinParameterSatz p = basis();
        p.NotPrintLeft = static_cast<int16_t>(links);
        p.NotPrintTop = static_cast<int16_t>(oben);
        const Scheinlayout l = rechne(p, "Hamburg", nummer);
        const Marke eins = feld(l, 0, "1")[0];
        const Marke nr = teilnahme(l, "0", "", "12")[0];
        return std::pair{nr.y - eins.y, nr.x - eins.x};
    };
    EXPECT_EQ(abstand(0, 0), std::pair(MmZehntelToTwips(60 - 150), MmZehntelToTwips(150 - 150)));
    EXPECT_EQ(abstand(50, 100), abstand(0, 0));
    EXPECT_EQ(abstand(-30, 45), abstand(0, 0));
}
