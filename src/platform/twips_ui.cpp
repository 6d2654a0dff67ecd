/*
 * Converts between twips and pixels through one chain: screenOf() picks a screen, dpiX() or dpiY()
 * reads its density, and 1440 divided by that gives the twips per pixel of that axis. Nothing is
 * cached, so each call uses the density of the moment.
 */
#include "platform/twips_ui.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace platform {
namespace {
const QScreen* screenOf(const QWidget* w)
{
    if (w && w->screen())
        return w->screen();
    return QGuiApplication::primaryScreen();
}
double dpiX(const QWidget* w)
{
    const QScreen* s = screenOf(w);
    // Without a screen, or with a density that isn't positive, 96 DPI applies (15 twips per
    // pixel), which keeps the divisions valid.
    const double d = s ? s->logicalDotsPerInchX() : 96.0;
    return d > 0 ? d : 96.0;
}
double dpiY(const QWidget* w)
{
    const QScreen* s = screenOf(w);
    const double d = s ? s->logicalDotsPerInchY() : 96.0;
    return d > 0 ? d : 96.0;
}
} // namespace

double twipsPerPixelX(const QWidget* w) { return 1440.0 / dpiX(w); }
double twipsPerPixelY(const QWidget* w) { return 1440.0 / dpiY(w); }
int twipsToPixelsX(double twips, const QWidget* w) { return static_cast<int>(std::lround(twips / twipsPerPixelX(w))); }
int twipsToPixelsY(double twips, const QWidget* w) { return static_cast<int>(std::lround(twips / twipsPerPixelY(w))); }
double pixelsToTwipsX(double pixels, const QWidget* w) { return pixels * twipsPerPixelX(w); }
double pixelsToTwipsY(double pixels, const QWidget* w) { return pixels * twipsPerPixelY(w); }
QRect twipsRect(int links, int oben, int breite, int hoehe, const QWidget* w)
{
    const int x = twipsToPixelsX(links, w);
    const int y = twipsToPixelsY(oben, w);
    // At 96 DPI, links 10 and breite 25 give edges 1 and 2, so width 1, though 25 twips alone
    // round to 2.
    return {x, y, twipsToPixelsX(links + breite, w) - x, twipsToPixelsY(oben + hoehe, w) - y};
}
int tw(double pixels) { return static_cast<int>(std::lround(pixelsToTwipsX(pixels))); }
int twH(double pixels) { return static_cast<int>(std::lround(pixelsToTwipsY(pixels))); }

} // namespace platform
