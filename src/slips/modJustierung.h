#pragma once
// The calibration of the slip print without a widget: the two counts [DRUCKER] BORDER_LEFT and
// BORDER_TOP of the state's settings file, as the calibration panel (windrose_ui.h) shows,
// steps and stores them. A count is kept as the text it was read as, so that one not stepped
// is stored again as it stood.
//
// How to use it:
//   scheine::Justierung j;
//   j.lesen(landdatei);                               // a missing key gives an empty count
//   j.schritt(scheine::Justierung::Oben, -1);          // "" or "-2" becomes "-1" or "-3"
//   if (const Ergebnis e = j.speichern(); !e) ShowMsgBox(e.grund, ..., e.titel);
#include "platform/ergebnis.h"

#include <QString>
#include <array>

namespace scheine {

class Justierung {
public:
    enum Zaehler { Links, Oben };

    // The counts as stored for the state in landdatei.
    void lesen(const QString& landdatei);
    const QString& text(Zaehler z) const { return text_[z]; }
    // One step of um tenths of a millimetre; an empty count steps from 0, the count is read
    // as a whole number.
    void schritt(Zaehler z, int um);
    // Both counts into the settings file read from, its folder made when missing.
    Ergebnis speichern() const;

private:
    QString landdatei_;
    std::array<QString, 2> text_;
};

} // namespace scheine
