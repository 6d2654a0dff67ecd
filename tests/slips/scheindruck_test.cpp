// Slips on paper: test slips printed into PDF files by a declared test printer, read back with
// poppler-utils, and the printer's margins.
#include "core/globals.h"
#include "platform/drucker.h"
#include "platform/msgbox.h"
#include "platform/printer_ui.h"
#include "slips/modDruckerraender.h"
#include "slips/modScheinLand.h"
#include "slips/modScheinlayout.h"
#include "slips/modScheinStartwerte.h"
#include "support/pdfwoerter.h"
#include "support/testenv.h"

#include <QImage>
#include <QRectF>
#include <set>

using namespace scheine;

using namespace pdftest;

class ScheindruckTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        platform::Testdrucker d;
        d.name = QStringLiteral("Schein-PDF");
        d.schaechte = {{1, QStringLiteral("Schacht 1"), QStringLiteral("Tray1"), {}},
                   {2, QStringLiteral("Manuell"), QStringLiteral("Manual"), {}}};
        d.ordner = path("Auftraege");
        platform::Testdrucker aus = d;
        aus.name = QStringLiteral("Angehalten");
        aus.bereit = false;
        platform::setTestdrucker({d, aus});
    }
    void TearDown() override
    {
        platform::setTestdrucker({});
        ProgramFolderTest::TearDown();
    }

    Scheinlayout layout(const ScheinParameterSatz& p, const QString& land)
    {
        testenv::writeFile(IniDatei, "[Schein]\r\nL\xE4nge=" + QByteArray::number(p.Laenge) + "\r\nBreite=" +
                                         QByteArray::number(p.Breite) + "\r\n");
        testenv::writeFile(path("INI/X.ini"), "[SCHEINNUMMER]\r\nOBEN=" + QByteArray::number(p.ScheinNrPositionsParameter[0]) +
                                                  "\r\nLINKS=" + QByteArray::number(p.ScheinNrPositionsParameter[1]) + "\r\n");
        Scheinlayout l;
        EXPECT_TRUE(Scheinlayout_berechnen(p, land, IniDatei, path("INI/X.ini"), l));
        return l;
    }

    // The test slip of layout l on the PDF printer; the job's file.
    QString probedruck(const Scheinlayout& l, const QString& maske)
    {
        platform::Scheinseite s;
        s.drucker = QStringLiteral("Schein-PDF");
        s.breiteMm = l.papierBreite / 10.0;
        s.hoeheMm = l.papierHoehe / 10.0;
        s.orientation = l.orientation;
        s.schacht = *platform::schachtFuer(s.drucker, 2, QString());
        auto geoeffnet = platform::Scheinauftrag::oeffnen(s);
        EXPECT_TRUE(geoeffnet) << geoeffnet.grund.toStdString();
        auto& job = *geoeffnet;
        if (!job)
            return {};
        const size_t vorher = platform::druckauftraege().size();
        Probedruck_drucken(l, *job, maske, QStringLiteral("SCHEINNR."));
        EXPECT_TRUE(job->fehler().isEmpty()) << job->fehler().toStdString();
        EXPECT_EQ(platform::druckauftraege().size(), vorher + 1);
        return platform::druckauftraege().back().datei;
    }
};

// The test slip of a state's shipped measures with this orientation and feed, on a slip
// printer whose printable area starts (links, oben) mm from the paper's corner; the record
// carries those margins as the set-up measures them.
struct Probefall {
    int land;   // 1..16
    int orientation, zufuhr, verschieben;
    int links, oben;
};

std::ostream& operator<<(std::ostream& os, const Probefall& c)
{
    return os << LandNamen()[c.land - 1].toStdString() << " orientation " << c.orientation << " feed " << c.zufuhr
              << " shift " << c.verschieben << " margins " << c.links << "/" << c.oben;
}

class ProbedruckSeiteTest : public ScheindruckTest {
protected:
    struct Gedruckt {
        Scheinlayout layout;
        MarkenRecorder marken;
        QString media;            // the job's paper
        QSizeF seite;             // the PDF's page, points
        std::vector<Wort> woerter;
    };

    Gedruckt drucke(const Probefall& c)
    {
        platform::Testdrucker d;
        d.name = QStringLiteral("Schein-PDF");
        d.ordner = path("Auftraege");
        d.seite = {210, 297, double(c.links), double(c.oben), 5, 8};
        platform::setTestdrucker({d});
        ScheinParameterSatz p = ScheinStartwerte(c.land);
        p.Orientation = static_cast<int16_t>(c.orientation);
        p.Zufuhr = static_cast<int16_t>(c.zufuhr);
        p.Verschieben = static_cast<int16_t>(c.verschieben);
        p.NotPrintLeft = static_cast<int16_t>(c.links * 10);
        p.NotPrintTop = static_cast<int16_t>(c.oben * 10);
        const QString land = LandNamen()[c.land - 1];
        Gedruckt g;
        g.layout = layout(p, land);
        const QString maske = LandScheinFuer(land).probedruckMaske;
        Probedruck_drucken(g.layout, g.marken, maske, QStringLiteral("SCHEINNR."));
        const QString pdf = probedruck(g.layout, maske);
        if (pdf.isEmpty())
            return g;
        for (const auto& [k, v] : platform::druckauftraege().back().optionen)
            if (k == QStringLiteral("media"))
                g.media = v;
        g.seite = seitengroesse(pdf);
        g.woerter = woerter(pdf);
        return g;
    }
};

TEST_F(ProbedruckSeiteTest, EveryFeedPrintsOnThePaperTheJobAsksFor)
{
    // Each orientation, feed, "nach hinten" and printer once, each on another state's slip (the
    // layout table checks every combination through the module). The paper path of the feed
    // settings: the slip itself, 210 mm across for a centred lying slip and for every upright
    // one, 297 mm along for "nach hinten".
    int land = 0;
    for (int orientation : {1, 2})
        for (int zufuhr : {0, 1})
            for (int verschieben : {0, 1})
                for (auto [links, oben] : {std::pair{0, 0}, std::pair{5, 10}}) {
                    const Probefall c{++land, orientation, zufuhr, verschieben, links, oben};
                    SCOPED_TRACE(::testing::PrintToString(c));
                    const ScheinParameterSatz p = ScheinStartwerte(land);
                    const bool laengs = orientation == 2;
                    const int breite = laengs || zufuhr ? 2100 : p.Laenge;
                    const int hoehe = verschieben ? 2970 : laengs ? p.Laenge : p.Breite;
                    const Gedruckt g = drucke(c);
                    EXPECT_EQ(g.media, QStringLiteral("Custom.%1x%2mm").arg(breite / 10).arg(hoehe / 10));
                    // the document's page is that paper, upright; the PDF writer keeps whole points
                    EXPECT_NEAR(g.seite.width(), breite / 254.0 * 72, 0.5);
                    EXPECT_NEAR(g.seite.height(), hoehe / 254.0 * 72, 0.5);
                    int kreuze = 0;
                    bool nummer = false;
                    for (const Wort& w : g.woerter) {
                        EXPECT_TRUE(w.x >= 0 && w.y >= 0 && w.x2 <= g.seite.width() && w.y2 <= g.seite.height())
                            << w.text.toStdString() << " " << w.x << "," << w.y << " " << w.x2 << "," << w.y2;
                        kreuze += w.text == QStringLiteral("X");
                        nummer = nummer || w.text == QStringLiteral("SCHEINNR.");
                    }
                    // none went missing off the page
                    EXPECT_EQ(kreuze, std::count_if(g.marken.marken.begin(), g.marken.marken.end(),
                                                    [](const MarkenRecorder::Marke& m) { return m.text == "X"; }));
                    EXPECT_TRUE(nummer);
                }
}

TEST_F(ProbedruckSeiteTest, SlipNumberMeetsNoBoxOnAPrinterWithMargins)
{
    // Every box of the test slip carries its cross; the red number at its shipped place must
    // touch none of them on a printer that cannot print the paper's first 5 mm left and 10 mm top.
    auto rechteck = [](const Wort& w) { return QRectF(QPointF(w.x, w.y), QPointF(w.x2, w.y2)); };
    for (int land = 1; land <= 16; ++land) {
        const Probefall c{land, 1, 0, 0, 5, 10};
        SCOPED_TRACE(::testing::PrintToString(c));
        const Gedruckt g = drucke(c);
        QRectF nummer;
        for (const Wort& w : g.woerter)
            if (w.text == QStringLiteral("#") || w.text == QStringLiteral("SCHEINNR."))
                nummer = nummer.united(rechteck(w));
        ASSERT_FALSE(nummer.isEmpty());
        int bedeckt = 0;
        for (const Wort& w : g.woerter)
            bedeckt += w.text == QStringLiteral("X") && nummer.intersects(rechteck(w));
        EXPECT_EQ(bedeckt, 0);
    }
}

TEST_F(ScheindruckTest, TestSlipInBothOrientations)
{
    for (int orientation : {1, 2}) {
        SCOPED_TRACE(orientation);
        ScheinParameterSatz p = ScheinStartwerte(6);   // Hamburg, 190 x 100 mm
        p.Orientation = static_cast<int16_t>(orientation);
        const Scheinlayout l = layout(p, QStringLiteral("Hamburg"));
        const QString pdf = probedruck(l, QStringLiteral("1,1,1,1,1,1,1,0,1,0,0"));
        const platform::Druckauftrag& job = platform::druckauftraege().back();
        EXPECT_EQ(job.angaben.orientation, orientation);
        ASSERT_TRUE(job.angaben.schacht);
        EXPECT_EQ(job.angaben.schacht->schluessel, "Manual");
        EXPECT_TRUE(job.optionen.contains(qMakePair(QStringLiteral("InputSlot"), QStringLiteral("Manual"))));
        // Lying, the paper is the slip; upright, it travels in a 210 mm wide path, at its right stop.
        const bool laengs = orientation == 2;
        EXPECT_TRUE(job.optionen.contains(qMakePair(QStringLiteral("media"), laengs ? QStringLiteral("Custom.210x190mm")
                                                                                    : QStringLiteral("Custom.190x100mm"))));
        // the page is that paper, upright as the job names it; the PDF writer keeps whole points
        const QSizeF seite = seitengroesse(pdf);
        const double hoehe = (laengs ? 190 : 100) / 25.4 * 72;
        EXPECT_NEAR(seite.width(), (laengs ? 210 : 190) / 25.4 * 72, 0.5);
        EXPECT_NEAR(seite.height(), hoehe, 0.5);

        // Upright the page is turned a quarter: the slip's length runs up the paper from its
        // bottom edge, its width across from the left, 6236 twips (110 mm) in at the right stop.
        const int sY = laengs ? 6236 : 0;
        struct Ort {
            double x, y;   // top-left corner of the mark's character cell on the page, points
        };
        auto ort = [&](int yTw, int xTw) { return laengs ? Ort{pt(yTw + sY), hoehe - pt(xTw)} : Ort{pt(xTw), pt(yTw)}; };
        const auto w = woerter(pdf);
        auto bei = [&](const QString& text, int yTw, int xTw) {
            const Ort o = ort(yTw, xTw);
            for (const Wort& k : w)
                if (k.text == text && std::abs(k.x - o.x) <= 1.0 && std::abs((laengs ? k.y2 : k.y) - o.y) <= 1.0)
                    return true;
            return false;
        };
        EXPECT_TRUE(bei("X", 850, 850));                  // number 1 of field 0
        EXPECT_TRUE(bei("X", 2992, 2278 + 4 * 1871));     // number 70 of field 4
        EXPECT_TRUE(bei("X", 4535, 9638));                // Plus 5 "nein"
        EXPECT_TRUE(bei("#", 340, 850));                  // the slip number

        // The slip number is red, the marks black: a square of 12 points in from the cell's corner.
        const QString png = path("seite");
        laufe(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-png"),
                                          QStringLiteral("-singlefile"), pdf, png});
        QImage bild(png + ".png");
        ASSERT_FALSE(bild.isNull());
        auto farbeIn = [&](int yTw, int xTw, auto istFarbe) {
            const Ort o = ort(yTw, xTw);
            const int y0 = int((laengs ? o.y - 12 : o.y) * 2);
            for (int y = y0; y < y0 + 24; ++y)
                for (int x = int(o.x * 2); x < int(o.x * 2) + 24; ++x)
                    if (istFarbe(bild.pixelColor(x, y)))
                        return true;
            return false;
        };
        auto rot = [](const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
        auto schwarz = [](const QColor& c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; };
        EXPECT_TRUE(farbeIn(340, 850, rot));
        EXPECT_FALSE(farbeIn(340, 850, schwarz));
        EXPECT_TRUE(farbeIn(850, 850, schwarz));
        EXPECT_FALSE(farbeIn(850, 850, rot));
    }
}

TEST_F(ScheindruckTest, EveryShippedLayoutPrintsOnASlipSizedPage)
{
    const QStringList namen = LandNamen();
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(namen[n - 1].toStdString());
        const ScheinParameterSatz p = ScheinStartwerte(n);
        const LandSchein& s = LandScheinFuer(namen[n - 1]);
        const QString pdf = probedruck(layout(p, namen[n - 1]), s.probedruckMaske);
        const QSizeF seite = seitengroesse(pdf);
        EXPECT_NEAR(seite.width(), p.Laenge / 254.0 * 72, 0.5);
        EXPECT_NEAR(seite.height(), p.Breite / 254.0 * 72, 0.5);
        int kreuze = 0;
        std::set<std::pair<int, int>> orte;
        for (const Wort& w : woerter(pdf)) {
            EXPECT_GE(w.x, 0);
            EXPECT_GE(w.y, 0);
            EXPECT_LE(w.x2, seite.width());
            EXPECT_LE(w.y2, seite.height());
            if (w.text == "X") {
                ++kreuze;
                EXPECT_TRUE(orte.insert({qRound(w.x * 10), qRound(w.y * 10)}).second) << w.x << "," << w.y;
            }
        }
        const int stakes = s.einsatzJeFeld ? 4 * s.tippfelder : 4;
        EXPECT_EQ(kreuze, s.tippfelder * 79 + 2 + stakes + static_cast<int>(s.probedruckMaske.count('1')));
    }
}

TEST_F(ScheindruckTest, ASlipPrinterThatIsMissingOrStoppedGetsNoJob)
{
    for (const char* name : {"Nicht-da", "Angehalten"}) {
        platform::Scheinseite s;
        s.drucker = QString::fromLatin1(name);
        s.breiteMm = 190;
        s.hoeheMm = 100;
        const auto job = platform::Scheinauftrag::oeffnen(s);
        EXPECT_FALSE(job);
        EXPECT_TRUE(job.grund.contains(s.drucker)) << job.grund.toStdString();
    }
    EXPECT_TRUE(platform::druckauftraege().empty());
}

TEST_F(ScheindruckTest, MarginsInWholeMillimetres)
{
    struct Fall {
        platform::Druckbereich seite;
        const char* binKey;
        int bin;
        const char* text;
        int links, oben;
    };
    const Fall faelle[] = {
        {{215.9, 279.4, 0, 0, 0, 0}, "7", 7,
         "Schein-PDF\r\n\r\nPapiergröße 216 x 279 mm \r\n\r\nPaierzuführ_Nr: 7\r\n\r\nnicht bedruckbarer Rand\r\n\r\n"
         "Links:       0 mm\r\nRechts:     0 mm\r\nOben:       0 mm\r\nUnten:      0 mm\r\n\r\n",
         0, 0},
        {{210, 297, 4.5, 5.5, 3.2, 7.7}, "", 0,
         "Schein-PDF\r\n\r\nPapiergröße 210 x 297 mm \r\n\r\nPaierzuführ_Nr: 0\r\n\r\nnicht bedruckbarer Rand\r\n\r\n"
         "Links:       4 mm\r\nRechts:     4 mm\r\nOben:       6 mm\r\nUnten:      7 mm\r\n\r\n",
         40, 60},
    };
    for (const Fall& c : faelle) {
        platform::Testdrucker d;
        d.name = QStringLiteral("Schein-PDF");
        d.seite = c.seite;
        platform::setTestdrucker({d});
        platform::aktuellerDrucker().bin = 0;
        testenv::writeFile(IniDatei, QByteArray("[PRINTER]\r\nPaperBinNumber=") + c.binKey + "\r\n");
        ASSERT_TRUE(Druckerraender_ermitteln(QStringLiteral("Schein-PDF")));
        EXPECT_EQ(MeldungText, QString::fromUtf8(c.text));
        EXPECT_EQ(DruckerRandLinks, c.links);
        EXPECT_EQ(DruckerRandOben, c.oben);
        EXPECT_EQ(platform::aktuellerDrucker().bin, c.bin);
    }
    // A printer that does not answer changes nothing.
    const Ergebnis e = Druckerraender_ermitteln(QStringLiteral("Fort"));
    EXPECT_TRUE(e.istFehler());
    EXPECT_EQ(DruckerRandLinks, 40);
    EXPECT_EQ(DruckerRandOben, 60);
}
