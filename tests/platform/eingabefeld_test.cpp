#include "platform/eingabefeld_ui.h"

#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

bool nahe(QRgb ist, const QColor& soll)
{
    return std::abs(qRed(ist) - soll.red()) <= 8 && std::abs(qGreen(ist) - soll.green()) <= 8
           && std::abs(qBlue(ist) - soll.blue()) <= 8;
}

} // namespace

// The caption of a filter field: the gradient from its left to its right edge, the caption's
// text black over it, and a new gradient replaces the one before.
TEST(Eingabefeld, CaptionShowsItsGradientUnderBlackText)
{
    platform::Eingabefeld feld(QStringLiteral(" EZ 0"));
    feld.setCaptionBreite(72);
    feld.resize(120, 24);
    const QColor hell(0xD0, 0xE8, 0xFF), dunkel(0x00, 0x52, 0xE7);
    for (const auto& [links, rechts] : {std::pair{hell, dunkel}, std::pair{dunkel, dunkel}}) {
        feld.setVerlauf(links, rechts);
        const QImage bild = feld.caption()->grab().toImage();
        ASSERT_EQ(bild.width(), 72);
        const int w = bild.width();
        EXPECT_TRUE(nahe(bild.pixel(0, 0), links)) << QColor(bild.pixel(0, 0)).name().toStdString();
        EXPECT_TRUE(nahe(bild.pixel(w - 1, 0), rechts)) << QColor(bild.pixel(w - 1, 0)).name().toStdString();
        const QColor mitte((links.red() + rechts.red()) / 2, (links.green() + rechts.green()) / 2,
                           (links.blue() + rechts.blue()) / 2);
        EXPECT_TRUE(nahe(bild.pixel(w / 2, 0), mitte)) << QColor(bild.pixel(w / 2, 0)).name().toStdString();
        int dunkelster = 255 * 3;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < w; ++x)
                dunkelster = std::min(dunkelster, qRed(bild.pixel(x, y)) + qGreen(bild.pixel(x, y)) + qBlue(bild.pixel(x, y)));
        EXPECT_LT(dunkelster, 120);   // the text's strokes, black
    }
}
