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
        d.schaechte = {{1, QStringLiteral("Schacht 1"), QStringLiteral("Tray1")}, {2, QStringLiteral("Manuell"), QStringLiteral("Manual")}};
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
        testenv::writeFile(path("INI/X.ini"), "[SCHEINNUMMER]\r\nOBEN=60\r\nLINKS=150\r\n");
        Scheinlayout l;
        EXPECT_TRUE(Scheinlayout_berechnen(p, land, IniDatei, path("INI/X.ini"), l));
        return l;
    }

    // The test slip of layout l on the PDF printer; the job's file.
    QString probedruck(const Scheinlayout& l, int orientation, const QString& maske)
    {
        platform::Scheinseite s;
        s.drucker = QStringLiteral("Schein-PDF");
        s.laengeMm = l.seiteLaenge / 10.0;
        s.breiteMm = l.seiteBreite / 10.0;
        s.orientation = orientation;
        s.schacht = platform::schachtFuer(s.drucker, 2, QString());
        QString grund;
        auto job = platform::Scheinauftrag::oeffnen(s, &grund);
        EXPECT_TRUE(job) << grund.toStdString();
        if (!job)
            return {};
        const size_t vorher = platform::druckauftraege().size();
        Probedruck_drucken(l, *job, maske, QStringLiteral("SCHEINNR."));
        EXPECT_TRUE(job->fehler().isEmpty()) << job->fehler().toStdString();
        EXPECT_EQ(platform::druckauftraege().size(), vorher + 1);
        return platform::druckauftraege().back().datei;
    }
};

TEST_F(ScheindruckTest, TestSlipInBothOrientations)
{
    const ScheinParameterSatz p = ScheinStartwerte(6);   // Hamburg, 190 x 100 mm
    const Scheinlayout l = layout(p, QStringLiteral("Hamburg"));
    for (int orientation : {1, 2}) {
        SCOPED_TRACE(orientation);
        const QString pdf = probedruck(l, orientation, QStringLiteral("1,1,1,1,1,1,1,0,1,0,0"));
        const platform::Druckauftrag& job = platform::druckauftraege().back();
        EXPECT_EQ(job.angaben.orientation, orientation);
        ASSERT_TRUE(job.angaben.schacht);
        EXPECT_EQ(job.angaben.schacht->schluessel, "Manual");
        EXPECT_TRUE(job.optionen.contains(qMakePair(QStringLiteral("InputSlot"), QStringLiteral("Manual"))));
        // x runs along the length in both: portrait 190 wide, or landscape on paper 100 wide
        EXPECT_TRUE(job.optionen.contains(qMakePair(QStringLiteral("media"),
                                                    orientation == 1 ? QStringLiteral("Custom.190x100mm")
                                                                     : QStringLiteral("Custom.100x190mm"))));
        // the PDF writer keeps page sizes in whole points
        const QSizeF seite = seitengroesse(pdf);
        EXPECT_NEAR(seite.width(), 190 / 25.4 * 72, 0.5);
        EXPECT_NEAR(seite.height(), 100 / 25.4 * 72, 0.5);

        const auto w = woerter(pdf);
        EXPECT_TRUE(wortBei(w, "X", pt(850), pt(850)));                  // number 1 of field 0
        EXPECT_TRUE(wortBei(w, "X", pt(2992), pt(2278 + 4 * 1871)));     // number 70 of field 4
        EXPECT_TRUE(wortBei(w, "X", pt(4535), pt(9638)));                // Plus 5 "nein"
        EXPECT_TRUE(wortBei(w, "#", pt(340), pt(850)));                  // the slip number

        // The slip number is red, the marks black.
        const QString png = path("seite");
        laufe(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-png"),
                                          QStringLiteral("-singlefile"), pdf, png});
        QImage bild(png + ".png");
        ASSERT_FALSE(bild.isNull());
        auto farbeIn = [&](double xPt, double yPt, auto istFarbe) {
            for (int y = int(yPt * 2); y < int(yPt * 2) + 24; ++y)
                for (int x = int(xPt * 2); x < int(xPt * 2) + 24; ++x)
                    if (istFarbe(bild.pixelColor(x, y)))
                        return true;
            return false;
        };
        auto rot = [](const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
        auto schwarz = [](const QColor& c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; };
        EXPECT_TRUE(farbeIn(pt(850), pt(340), rot));
        EXPECT_FALSE(farbeIn(pt(850), pt(340), schwarz));
        EXPECT_TRUE(farbeIn(pt(850), pt(850), schwarz));
        EXPECT_FALSE(farbeIn(pt(850), pt(850), rot));
    }
}

TEST_F(ScheindruckTest, EveryShippedLayoutPrintsOnASlipSizedPage)
{
    const QStringList namen = LandNamen();
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(namen[n - 1].toStdString());
        const ScheinParameterSatz p = ScheinStartwerte(n);
        const LandSchein& s = LandScheinFuer(namen[n - 1]);
        const QString pdf = probedruck(layout(p, namen[n - 1]), p.Orientation, s.probedruckMaske);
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
        s.laengeMm = 190;
        s.breiteMm = 100;
        QString grund;
        EXPECT_FALSE(platform::Scheinauftrag::oeffnen(s, &grund));
        EXPECT_TRUE(grund.contains(s.drucker)) << grund.toStdString();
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
