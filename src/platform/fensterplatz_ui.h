#pragma once
// Where windows stand on the screen. Every window places itself through these functions, so
// that its whole frame (the title bar and borders the window manager adds) lies inside the
// available area of its screen: the desktop less its panels and task bars. A frame that would
// stick out is moved onto the area, one larger than the area is cut to it, never below the
// window's minimum size. The window manager tells the size of the frame only after the window
// is shown, on some systems a moment later and without an event; the window is fitted again
// when the frame becomes known or changes, for a short while after it was first shown, and a
// move by the user afterwards stays.
#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

// r made at least minimum and at most the area's size, then moved so that it lies wholly
// inside the area.
QRect InArbeitsbereich(const QRect& r, const QRect& arbeitsbereich, const QSize& minimum);

// The available area of the screen under the centre of r; the window's own screen, or the
// primary screen, when no screen is there.
QRect VerfuegbareFlaeche(const QWidget* window, const QRect& r);

// Places a window so that its outer frame covers flaeche, as a window's Top, Left, Width and
// Height do; the client area is smaller by the frame.
void FensterAufFlaeche(QWidget* window, const QRect& flaeche);
// Places a window whose client area has the size innen, the top-left corner of its frame at
// linksOben.
void FensterMitInnenmass(QWidget* window, const QSize& innen, const QPoint& linksOben);
// Centres a window whose client area has the size innen over ueber (its owner's frame), or on
// the available area when ueber is empty.
void FensterZentrieren(QWidget* window, const QSize& innen, const QRect& ueber = QRect());

} // namespace platform
