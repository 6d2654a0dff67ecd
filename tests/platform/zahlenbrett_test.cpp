// The painted board of boxes: hit-testing, clicks, toggles, hover and the colours of the states,
// alone and painted inside a larger widget.
#include "platform/twips_ui.h"
#include "platform/zahlenbrett_ui.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using platform::Kaestchen;
using platform::Zahlenbrett;

namespace {

// Three boxes in twips: two side by side with a gap, the third overlapping the second.
std::vector<QRect> dreiKaestchen() { return {QRect(0, 0, 600, 600), QRect(900, 0, 600, 600), QRect(1200, 300, 600, 600)}; }

// The pixel point of a place in twips, worked out apart from the board.
QPoint punkt(const QWidget* w, int x, int y) { return {platform::twipsToPixelsX(x, w), platform::twipsToPixelsY(y, w)}; }

void bewege(QWidget* w, QPoint pos)
{
    QMouseEvent e(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(Zahlenbrett, ClicksFindTheirBoxTheGapNoneAndOverlapsTheBoxOnTop)
{
    Zahlenbrett b;
    b.kaestchen().setPlaetze(dreiKaestchen());
    b.resize(b.sizeHint());
    b.show();
    QSignalSpy klicks(&b, &Zahlenbrett::geklickt);
    struct Fall {
        QPoint twips;
        Qt::MouseButton taste;
        int feld;               // -1: no click reported
    };
    for (const Fall& f : {Fall{{300, 300}, Qt::LeftButton, 0}, Fall{{750, 300}, Qt::LeftButton, -1},
                          Fall{{1000, 100}, Qt::RightButton, 1}, Fall{{1350, 450}, Qt::LeftButton, 2},
                          Fall{{1700, 800}, Qt::LeftButton, 2}}) {
        klicks.clear();
        QTest::mouseClick(&b, f.taste, {}, punkt(&b, f.twips.x(), f.twips.y()));
        SCOPED_TRACE(f.feld);
        EXPECT_EQ(b.feldBei(punkt(&b, f.twips.x(), f.twips.y())), f.feld);
        if (f.feld < 0) {
            EXPECT_TRUE(klicks.isEmpty());
        } else {
            ASSERT_EQ(klicks.size(), 1);
            EXPECT_EQ(klicks[0][0].toInt(), f.feld);
            EXPECT_EQ(klicks[0][1].value<Qt::MouseButton>(), f.taste);
        }
    }
}

TEST(Zahlenbrett, AsTogglesALeftClickSwitchesAndHoverFollowsTheMouse)
{
    Zahlenbrett b;
    b.kaestchen().setPlaetze(dreiKaestchen());
    b.setUmschaltbar(true);
    b.resize(b.sizeHint());
    b.show();
    QSignalSpy schalter(&b, &Zahlenbrett::umgeschaltet);
    QTest::mouseClick(&b, Qt::LeftButton, {}, b.mitte(1));
    QTest::mouseClick(&b, Qt::LeftButton, {}, b.mitte(0));
    QTest::mouseClick(&b, Qt::LeftButton, {}, b.mitte(1));
    QTest::mouseClick(&b, Qt::RightButton, {}, b.mitte(0));   // no toggle
    EXPECT_FALSE(b.an(1));
    EXPECT_TRUE(b.an(0));
    ASSERT_EQ(schalter.size(), 3);
    EXPECT_EQ(schalter[0], (QList<QVariant>{1, true}));
    EXPECT_EQ(schalter[1], (QList<QVariant>{0, true}));
    EXPECT_EQ(schalter[2], (QList<QVariant>{1, false}));

    QSignalSpy ueber(&b, &Zahlenbrett::ueberFeld);
    bewege(&b, punkt(&b, 100, 100));
    bewege(&b, punkt(&b, 200, 200));     // the same box: nothing new
    bewege(&b, punkt(&b, 750, 100));     // the gap
    bewege(&b, punkt(&b, 1000, 100));
    QEvent weg(QEvent::Leave);
    QApplication::sendEvent(&b, &weg);
    std::vector<int> gesehen;
    for (const QList<QVariant>& s : ueber)
        gesehen.push_back(s[0].toInt());
    EXPECT_EQ(gesehen, (std::vector<int>{0, -1, 1, -1}));
}

TEST(Zahlenbrett, EachStatePaintsItsColourPairAlsoInsideALargerPainting)
{
    QWidget bezug;
    Kaestchen k;
    k.setPlaetze(dreiKaestchen());
    k.setFarben(0, {Qt::white, Qt::red});
    k.setFarben(1, {Qt::blue, Qt::white, Qt::black});
    k.setZustand(1, 1);
    k.setText(0, QStringLiteral("07"));
    const QPoint versatz(40, 30);
    QImage bild(400, 200, QImage::Format_ARGB32);
    bild.fill(Qt::green);
    {
        QPainter p(&bild);
        k.zeichnen(p, &bezug, versatz);
    }
    const QPoint ecke0 = punkt(&bezug, 30, 30) + versatz;        // inside box 0, away from its text
    const QPoint ecke1 = punkt(&bezug, 930, 100) + versatz;      // inside box 1, inside its frame
    EXPECT_EQ(bild.pixelColor(ecke0), QColor(Qt::white));
    EXPECT_EQ(bild.pixelColor(ecke1), QColor(Qt::blue));
    EXPECT_EQ(bild.pixelColor(punkt(&bezug, 750, 300) + versatz), QColor(Qt::green));   // the gap stays
    EXPECT_EQ(bild.pixelColor(k.rechteck(1, &bezug, versatz).topLeft()), QColor(Qt::black));   // the frame
    EXPECT_EQ(k.feldBei(ecke1, &bezug, versatz), 1);
    EXPECT_EQ(k.feldBei(ecke1 - versatz - QPoint(5, 5), &bezug, versatz), -1);
    // The text is drawn in the text colour of the state.
    bool rot = false;
    const QRect r0 = k.rechteck(0, &bezug, versatz);
    for (int y = r0.top(); y <= r0.bottom() && !rot; ++y)
        for (int x = r0.left(); x <= r0.right() && !rot; ++x)
            rot = bild.pixelColor(x, y).red() > 200 && bild.pixelColor(x, y).green() < 100;
    EXPECT_TRUE(rot);
}
