#pragma once
// The one printer the program prints on: device name, orientation and paper bin, chosen by
// the printer set-up, the slip layout and the print run. It starts as the system's default
// printer (an empty name until the printer layer, platform/druckerliste_ui.h, fills it in).
#include <QString>

namespace platform {

struct Druckerwahl {
    QString name;             // device name; "" = the system's default printer
    int orientation = 1;      // 1 portrait, 2 landscape
    int bin = 0;              // paper bin number of the driver, 0 = the printer's own choice
};

Druckerwahl& aktuellerDrucker();

} // namespace platform

namespace platform {

// Where the marks of a play slip go: a slip job of the printer layer, or a recorder in tests.
// Positions are twips (1440 per inch) from the top-left corner of the printable area; the
// text's character cell has its top-left corner there.
class Markenziel {
public:
    virtual ~Markenziel() = default;
    virtual void marke(int yTwips, int xTwips, const QString& text, bool rot) = 0;
    virtual void dokumentEnde() = 0;    // the slip is complete: one document per slip
};

} // namespace platform
