#pragma once
// Twips: 1440 per inch, converted with the logical DPI of the screen a widget is on (the
// primary screen when there is no widget). Stored geometry and layout measures stay in twips.
class QWidget;

namespace platform {

double twipsPerPixelX(const QWidget* w = nullptr);
double twipsPerPixelY(const QWidget* w = nullptr);
int twipsToPixelsX(double twips, const QWidget* w = nullptr);   // rounded
int twipsToPixelsY(double twips, const QWidget* w = nullptr);
double pixelsToTwipsX(double pixels, const QWidget* w = nullptr);
double pixelsToTwipsY(double pixels, const QWidget* w = nullptr);

} // namespace platform
