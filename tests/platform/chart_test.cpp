// The chart of the statistics windows, checked in its pixels: bars and their heights, the
// mean line, pie slices, point texts, and the bitmap it saves.
#include "platform/chart_ui.h"

#include <QChart>
#include <QFile>
#include <QLegend>
#include <QLegendMarker>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <vector>

using platform::Diagramm;

namespace {

// The bars are painted in pure blue (0, 0, 255). An edge pixel blended half with white, about
// (128, 128, 255), fails the limit of 80 on red and green, so only solid bar pixels count.
bool blau(QRgb p) { return qBlue(p) > 150 && qRed(p) < 80 && qGreen(p) < 80; }
// Red has to lead both other channels by more than 80. White and grey have equal channels and
// fail, while a half-faded (255, 128, 128) leads by 127 and still counts, so a thin smoothed line
// is found.
bool rot(QRgb p) { return qRed(p) > 150 && qRed(p) - qGreen(p) > 80 && qRed(p) - qBlue(p) > 80; }
// All three channels must be low, so neither the blue of a bar nor the red of the mean line is
// taken for text.
bool dunkel(QRgb p) { return qRed(p) < 110 && qGreen(p) < 110 && qBlue(p) < 110; }

// Since both ends belong to the run, its length is bis - von + 1.
struct Spanne {
    int von, bis;   // inclusive
};

// Runs of indices where pred holds, ignoring runs shorter than mindestens (anti-aliased borders).
template <class F>
std::vector<Spanne> laeufe(int n, F pred, int mindestens = 3)
{
    std::vector<Spanne> r;
    int start = -1;
    // The loop goes one index past the end, where pred is not asked, so that a run reaching the
    // border is closed too. With n = 5 and pred true for 2, 3 and 4, i = 5 closes the run as {2,
    // 4}.
    for (int i = 0; i <= n; ++i) {
        const bool an = i < n && pred(i);
        if (an && start < 0)
            start = i;
        if (!an && start >= 0) {
            // Here i is the first index after the run, so i - start is its full length.
            if (i - start >= mindestens)
                r.push_back({start, i - 1});
            start = -1;
        }
    }
    return r;
}

// Points are numbered from 1 but both lists from 0, hence the i - 1. A punktTexte shorter than
// werte leaves the remaining points without text, and only even points get an axis label.
void fuellen(Diagramm& d, const std::vector<qint64>& werte, const QStringList& punktTexte = {})
{
    d.beginUpdate();
    d.clearPoints();
    d.setPointCount(static_cast<int>(werte.size()));
    // The loop bound is read back from the chart, so the new count must already hold inside the
    // open batch.
    for (int i = 1; i <= d.pointCount(); ++i)
        d.setPoint(i, i % 2 == 0 ? QStringLiteral("x") : QString(), werte[i - 1], QStringLiteral("Punkt %1").arg(i),
                   i - 1 < punktTexte.size() ? punktTexte[i - 1] : QString());
    d.endUpdate();
}

// A chart in its own shown window. Bar colour and background are fixed here because the pixel
// predicates above depend on them. The wait for exposure has its result dropped, so running into
// its timeout does not fail a test by itself.
struct Zeige {
    Diagramm d;
    explicit Zeige(QSize groesse)
    {
        d.setBalkenFarbe(QColor(0, 0, 255));
        d.setHintergrund(Qt::white);
        d.resize(groesse);
        d.show();
        (void)QTest::qWaitForWindowExposed(&d);
    }
};

} // namespace

TEST(Diagramm, UprightBarsShowTheirRelativeHeightsPointTextsAndTheMeanAsARedLine)
{
    Zeige z(QSize(520, 380));
    fuellen(z.d, {10, 20, 30, 40}, {QStringLiteral("7"), QString(), QStringLiteral("7"), QStringLiteral("7")});
    EXPECT_DOUBLE_EQ(z.d.mittelwert(), 25.0);
    const QImage img = z.d.bild();

    const auto balken = laeufe(img.width(), [&](int x) {
        // A column belongs to a bar once more than three of its pixels are blue; laeufe then joins
        // neighbouring columns into one bar.
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            n += blau(img.pixel(x, y));
        return n > 3;
    });
    // This has to stop the test, as the code below indexes bars 0 to 3.
    ASSERT_EQ(balken.size(), 4u);
    std::vector<int> oben, unten;
    for (const auto& b : balken) {
        // Measured in the middle column, away from the smoothed sides of the bar.
        const int x = (b.von + b.bis) / 2;
        int o = -1, u = -1;
        for (int y = 0; y < img.height(); ++y)
            if (blau(img.pixel(x, y))) {
                if (o < 0)
                    o = y;
                u = y;
            }
        oben.push_back(o);
        unten.push_back(u);
    }
    // The fourth bar, value 40, is the yardstick: bar 2 with 20 must come out at 0.5 of its
    // height, whatever scale the axis has chosen.
    const double h4 = unten[3] - oben[3] + 1;
    for (int i = 0; i < 4; ++i) {
        // All bars must stand on one baseline, otherwise their heights could not be compared.
        EXPECT_NEAR(unten[i], unten[3], 1);
        EXPECT_NEAR((unten[i] - oben[i] + 1) / h4, (i + 1) / 4.0, 0.03) << "bar " << i + 1;
    }

    // The dashed red line lies at 25 of 40.
    const auto linie = laeufe(img.height(), [&](int y) {
        // The line is dashed, so a fifth of the width in red is enough for a row to count. Runs of
        // a single row are accepted because the line may be that thin.
        int n = 0;
        for (int x = 0; x < img.width(); ++x)
            n += rot(img.pixel(x, y));
        return n > img.width() / 5;
    }, 1);
    ASSERT_FALSE(linie.empty());
    const double yLinie = (linie[0].von + linie[0].bis) / 2.0;
    // Image rows count downwards, so the height of the mean, 0.625 of the fourth bar, is
    // subtracted from the baseline.
    EXPECT_NEAR(yLinie, unten[3] - 25.0 / 40.0 * h4, 3.0);

    // Point texts stand just above their bars; the second bar has none.
    for (int i = 0; i < 4; ++i) {
        // The strip covers the rows from 18 to 2 above the bar; the row directly on top is left
        // out because it may hold the smoothed edge.
        int dunkle = 0;
        for (int y = std::max(0, oben[i] - 18); y < oben[i] - 1; ++y)
            for (int x = balken[i].von; x <= balken[i].bis; ++x)
                dunkle += dunkel(img.pixel(x, y));
        if (i == 1)
            EXPECT_EQ(dunkle, 0);
        else
            EXPECT_GT(dunkle, 0) << "bar " << i + 1;
    }
}

// New points over bars of the same orientation: the bars, axes and mean line stay and show
// what a chart drawn afresh with those points shows.
TEST(Diagramm, NewPointsRedrawTheBarsInPlaceAsIfDrawnAfresh)
{
    std::vector<qint64> glocke;   // 300 bars, a bell as the tip sums give it
    // Integer arithmetic: the values rise from 100 at i = 0 to 1000 at i = 150 and fall to 112 at
    // i = 299.
    for (int i = 0; i < 300; ++i)
        glocke.push_back(1000 - (i - 150) * (i - 150) / 25);
    // The end is exclusive, so teil(1, 300) holds 299 values.
    const auto teil = [&](int von, int bis) { return std::vector<qint64>(glocke.begin() + von, glocke.begin() + bis); };
    std::vector<qint64> anders = teil(0, 290);
    // Keeps the number of bars and changes the heights: 100 becomes 300, and the peak of 1000
    // becomes 3000 % 700 = 200.
    for (qint64& w : anders)
        w = w * 3 % 700;
    struct Fall {
        const char* was;
        std::vector<qint64> vorher, nachher;
        Diagramm::Ausrichtung ausrichtung = Diagramm::Ausrichtung::Senkrecht;
    };
    const Fall faelle[] = {
        {"a bar fewer at the end", teil(0, 300), teil(0, 299)},
        {"a bar fewer in front", teil(0, 300), teil(1, 300)},
        {"three bars more in front", teil(10, 300), teil(7, 300)},
        {"a jump of forty in front, two more at the end", teil(0, 250), teil(40, 252)},
        {"other values throughout", teil(0, 290), anders},
        {"a few bars to many", {5, 9, 2}, teil(100, 180)},
        {"lying bars", {10, 20, 40}, {20, 40, 5, 7}, Diagramm::Ausrichtung::Waagerecht},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Zeige inPlace(QSize(620, 380));
        inPlace.d.setAusrichtung(f.ausrichtung);
        // Only this first filling has a point text. The second has none, so a "7" left standing
        // would show in the comparison with the fresh chart.
        fuellen(inPlace.d, f.vorher, {QStringLiteral("7")});
        (void)inPlace.d.bild();
        const QList<QAbstractSeries*> serien = inPlace.d.chart()->series();
        const QList<QAbstractAxis*> achsen = inPlace.d.chart()->axes();
        fuellen(inPlace.d, f.nachher);
        // The lists hold pointers, so equality means that the very same series objects are still
        // in the chart, not just equal ones.
        EXPECT_EQ(inPlace.d.chart()->series(), serien);
        EXPECT_EQ(inPlace.d.chart()->axes(), achsen);

        Zeige frisch(QSize(620, 380));
        frisch.d.setAusrichtung(f.ausrichtung);
        fuellen(frisch.d, f.nachher);
        // The pictures must agree in every pixel, with no tolerance.
        EXPECT_TRUE(inPlace.d.bild() == frisch.d.bild());
    }
}

// A chart drawn in passes puts up its bars first and its axes, mean line and texts once events
// have been looked at, and then looks as if drawn in one go: also when a picture is taken before
// that pass (it draws the rest first) or the chart is drawn afresh before it (the old rest dropped).
TEST(Diagramm, BarsDrawnInPassesLookAsIfDrawnInOneGo)
{
    std::vector<qint64> werte;
    // The product is reduced before 50 is added, which gives 200 different values between 50 and
    // 449.
    for (int i = 0; i < 200; ++i)
        werte.push_back(50 + i * 37 % 400);
    Zeige inEinem(QSize(620, 380));
    fuellen(inEinem.d, werte, {QStringLiteral("7")});
    const QImage erwartet = inEinem.d.bild();

    struct Fall {
        const char* was;
        // Runs after the first pass has been checked and before the picture is compared.
        std::function<void(Diagramm&)> dazwischen;
    };
    const Fall faelle[] = {
        {"left to its next pass", [](Diagramm& d) { EXPECT_TRUE(QTest::qWaitFor([&] { return d.gezeichnet(); })); }},
        {"a picture taken at once", [](Diagramm&) {}},
        {"drawn afresh before its next pass",
         [&](Diagramm& d) {
             fuellen(d, {5, 9, 2});
             fuellen(d, werte, {QStringLiteral("7")});
             // Neither filling lets events run, so the rest of the drawing must still be pending
             // here.
             EXPECT_FALSE(d.gezeichnet());
             EXPECT_TRUE(QTest::qWaitFor([&] { return d.gezeichnet(); }));
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Zeige schritte(QSize(620, 380));
        // Must be set before the points are filled in, since the end of that batch already draws
        // the first pass.
        schritte.d.setInSchritten(true);
        fuellen(schritte.d, werte, {QStringLiteral("7")});
        EXPECT_FALSE(schritte.d.gezeichnet());
        EXPECT_EQ(schritte.d.chart()->series().size(), 1);   // the bars alone
        EXPECT_TRUE(schritte.d.chart()->axes().isEmpty());
        f.dazwischen(schritte.d);
        // Calling bild() completes any pending drawing, so the checks after it hold even for the
        // case that did nothing in between.
        EXPECT_TRUE(schritte.d.bild() == erwartet);
        EXPECT_TRUE(schritte.d.gezeichnet());
        EXPECT_EQ(schritte.d.chart()->series().size(), 2);   // the bars and the mean line
        EXPECT_EQ(schritte.d.chart()->axes().size(), 2);
    }
}

TEST(Diagramm, LyingBarsRunFromTheLeftWithTheFirstPointAtTheTop)
{
    Zeige z(QSize(520, 380));
    z.d.setAusrichtung(Diagramm::Ausrichtung::Waagerecht);
    fuellen(z.d, {10, 20, 40});
    const QImage img = z.d.bild();

    // Rows are scanned from the top, so balken[0] is the uppermost bar.
    const auto balken = laeufe(img.height(), [&](int y) {
        int n = 0;
        for (int x = 0; x < img.width(); ++x)
            n += blau(img.pixel(x, y));
        return n > 3;
    });
    ASSERT_EQ(balken.size(), 3u);
    std::vector<int> laenge;
    int links = -1;
    for (const auto& b : balken) {
        const int y = (b.von + b.bis) / 2;
        int l = -1, r = -1;
        for (int x = 0; x < img.width(); ++x)
            if (blau(img.pixel(x, y))) {
                if (l < 0)
                    l = x;
                r = x;
            }
        // The first bar sets the left edge that the others must share within a pixel.
        if (links < 0)
            links = l;
        EXPECT_NEAR(l, links, 1);
        laenge.push_back(r - l + 1);
    }
    EXPECT_NEAR(laenge[0] / double(laenge[2]), 0.25, 0.03);   // point 1 (10) on top
    EXPECT_NEAR(laenge[1] / double(laenge[2]), 0.5, 0.03);

    const auto linie = laeufe(img.width(), [&](int x) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            n += rot(img.pixel(x, y));
        return n > img.height() / 5;
    }, 1);
    ASSERT_FALSE(linie.empty());
    // The mean of 10, 20 and 40 is 70 / 3, about 23.3, so the upright line lies at 0.583 of the
    // longest bar, counted from the common left edge.
    EXPECT_NEAR((linie[0].von + linie[0].bis) / 2.0, links + 70.0 / 3.0 / 40.0 * laenge[2], 3.0);
}

TEST(Diagramm, PieSlicesTakeTheirShareAndTheLegendListsTheLabels)
{
    Zeige z(QSize(520, 380));
    z.d.beginUpdate();
    z.d.setArt(Diagramm::Art::Torte);
    z.d.setLegende(true);
    z.d.setPointCount(3);
    z.d.setPoint(1, QStringLiteral("Rh. 1"), 1);
    z.d.setPoint(2, QStringLiteral("Rh. 2"), 1);
    z.d.setPoint(3, QStringLiteral("Rh. 3"), 2);
    z.d.endUpdate();
    const QImage img = z.d.bild();

    const QRectF flaeche = z.d.chart()->plotArea();
    const QPointF mitte = flaeche.center();
    // The circle need not follow the rim of the pie: a slice covers the same share of the angle at
    // any radius inside it.
    const double radius = std::min(flaeche.width(), flaeche.height()) * 0.2;
    // Walk round the circle and cut it where the colour changes.
    const int schritte = 720;
    std::vector<QRgb> farben;
    for (int k = 0; k < schritte; ++k) {
        const double w = 2 * M_PI * k / schritte;
        farben.push_back(img.pixel(static_cast<int>(mitte.x() + radius * std::cos(w)),
                                   static_cast<int>(mitte.y() + radius * std::sin(w))));
    }
    // start at a colour change so that no slice is split at the seam
    int start = 0;
    // Index 0 is compared with the last step through the modulo. If the whole circle has one
    // colour, start reaches schritte and the assertion below fails.
    while (start < schritte && farben[start] == farben[(start + schritte - 1) % schritte])
        ++start;
    ASSERT_LT(start, schritte);
    std::vector<int> anteile;
    int lauf = 0;
    for (int k = 0; k < schritte; ++k) {
        const QRgb jetzt = farben[(start + k) % schritte];
        // At the last k this wraps round to the colour at start, which differs from the one before
        // it, so the final run is closed as well.
        const QRgb naechste = farben[(start + k + 1) % schritte];
        ++lauf;
        if (naechste != jetzt) {
            // Runs of up to four steps, two degrees, are blended borders between slices and are
            // dropped; the tolerance of 0.02, about 14 steps, absorbs them.
            if (lauf > 4)
                anteile.push_back(lauf);
            lauf = 0;
        }
    }
    // Which slice comes first depends on where the walk began, so the shares are compared by size:
    // 180, 180 and 360 steps.
    std::sort(anteile.begin(), anteile.end());
    ASSERT_EQ(anteile.size(), 3u);
    EXPECT_NEAR(anteile[0] / double(schritte), 0.25, 0.02);
    EXPECT_NEAR(anteile[1] / double(schritte), 0.25, 0.02);
    EXPECT_NEAR(anteile[2] / double(schritte), 0.5, 0.02);

    ASSERT_TRUE(z.d.chart()->legend()->isVisible());
    QStringList labels;
    for (auto* m : z.d.chart()->legend()->markers())
        labels << m->label();
    EXPECT_EQ(labels, (QStringList{"Rh. 1", "Rh. 2", "Rh. 3"}));
}

TEST(Diagramm, BatchReadsBackAndTheChartAnswersClicksTagAndFonts)
{
    Zeige z(QSize(400, 300));
    z.d.beginUpdate();
    z.d.setPointCount(3);
    // The count can be read back before endUpdate.
    EXPECT_EQ(z.d.pointCount(), 3);
    z.d.setPoint(2, QString(), 7, QStringLiteral("Zahl 2: 7 x "), QStringLiteral("2"));
    z.d.setPoint(4, QStringLiteral("zu weit"), 99);   // outside: ignored
    z.d.setTitel(QStringLiteral("Häufigkeit je Zahl nach 3 Ziehungen"));
    z.d.setTitelSchrift(10, true);
    z.d.setFusszeile(QStringLiteral("Stand: 01.02.2025"));
    z.d.setFusszeilenSchrift(9, false);
    z.d.endUpdate();
    z.d.setTag(QStringLiteral("Zahlen(3).bmp"));

    EXPECT_EQ(z.d.pointCount(), 3);
    EXPECT_EQ(z.d.point(2).wert, 7);
    EXPECT_EQ(z.d.point(2).beschreibung, "Zahl 2: 7 x ");
    EXPECT_EQ(z.d.point(2).punktText, "2");
    // Reading a point outside the range gives an empty one with value 0.
    EXPECT_EQ(z.d.point(4).wert, 0);
    // Points 1 and 3 were never set and count as 0, so the mean is 7 / 3 rather than 7.
    EXPECT_NEAR(z.d.mittelwert(), 7 / 3.0, 1e-9);
    EXPECT_EQ(z.d.chart()->title(), z.d.titel());
    EXPECT_EQ(z.d.titelSchrift().pointSizeF(), 10);
    EXPECT_TRUE(z.d.titelSchrift().bold());
    EXPECT_FALSE(z.d.fusszeilenSchrift().bold());
    EXPECT_EQ(z.d.tag(), "Zahlen(3).bmp");

    QSignalSpy klicks(&z.d, &Diagramm::geklickt);
    // The click goes to the viewport, the child widget that receives the mouse events of a
    // graphics view.
    QTest::mouseClick(z.d.viewport(), Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_EQ(klicks.size(), 1);

    z.d.clearPoints();
    EXPECT_EQ(z.d.pointCount(), 0);
    // Without points the mean is 0 instead of a division by zero.
    EXPECT_EQ(z.d.mittelwert(), 0);
}

TEST(Diagramm, SavesTheChartAsShownAsAWindowsBitmap)
{
    QTemporaryDir dir;
    Zeige z(QSize(360, 240));
    fuellen(z.d, {3, 1, 2});
    const QString pfad = dir.filePath(QStringLiteral("Zahlen(3).bmp"));

    const Ergebnis e = z.d.Save(pfad);
    ASSERT_TRUE(e.istOk()) << e.grund.toStdString();
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A Windows bitmap starts with these two letters, so the format is checked in the file itself
    // and not by its extension.
    EXPECT_EQ(f.read(2), "BM");
    f.close();
    EXPECT_EQ(QImage(pfad).size(), z.d.size());

    // enlarged: the file is replaced by the bigger picture
    z.d.resize(700, 500);
    ASSERT_TRUE(z.d.Save(pfad).istOk());
    EXPECT_EQ(QImage(pfad).size(), QSize(700, 500));

    // no folder: nothing written, a reason given
    const QString fehlt = dir.filePath(QStringLiteral("fehlt/Zahlen(3).bmp"));
    // The folder "fehlt" was never created, and Save must not create it.
    const Ergebnis ohneOrdner = z.d.Save(fehlt);
    EXPECT_TRUE(ohneOrdner.istFehler());
    EXPECT_FALSE(ohneOrdner.grund.isEmpty());
    EXPECT_FALSE(QFile::exists(fehlt));
}
