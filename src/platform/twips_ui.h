#pragma once
// Twips: 1440 per inch, converted with the logical DPI of the screen a widget is on (the
// primary screen when there is no widget). Stored geometry and layout measures stay in twips.
// This is the one twips helper: never write a px() of your own.
#include <QRect>

class QWidget;

namespace platform {

double twipsPerPixelX(const QWidget* w = nullptr);
double twipsPerPixelY(const QWidget* w = nullptr);
int twipsToPixelsX(double twips, const QWidget* w = nullptr);   // rounded
int twipsToPixelsY(double twips, const QWidget* w = nullptr);
double pixelsToTwipsX(double pixels, const QWidget* w = nullptr);
double pixelsToTwipsY(double pixels, const QWidget* w = nullptr);

// A place given in twips (left, top, width, height) as a pixel rectangle; its right and bottom
// edges are converted too, so that places that meet in twips meet in pixels.
QRect twipsRect(int links, int oben, int breite, int hoehe, const QWidget* w = nullptr);

// Short forms for layout code (primary screen): `using platform::px;` then px(1440) is one
// inch across, pxH(1440) one inch down; tw() and twH() turn pixels back into whole twips.
inline int px(double twips) { return twipsToPixelsX(twips); }
inline int pxH(double twips) { return twipsToPixelsY(twips); }
int tw(double pixels);
int twH(double pixels);

} // namespace platform
