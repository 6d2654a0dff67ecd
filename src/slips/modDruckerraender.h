#pragma once
// The slip printer's margins: the page of a printer and its printable area in whole
// millimetres (halves to the even neighbour), the margins the slip layout subtracts from
// every position, and the text of the information box of the printer set-up.
//
// How to use it (the printer set-up):
//   if (Ergebnis e = Druckerraender_ermitteln(name); !e) ShowMsgBox("Ist der Drucker eingeschaltet?", ...);
//   else if (zeigen) ShowMsgBox(MeldungText, vbInformation, "Quotara - Info");
//   ScheinParameter.NotPrintTop = DruckerRandOben;   // tenths of a millimetre
#include "platform/ergebnis.h"

#include <QString>

namespace scheine {

// The last measurement of this run in tenths of a millimetre (whole millimetres times 10),
// 0 before the first.
extern int DruckerRandLinks;
extern int DruckerRandOben;

// Measures printer drucker: a [PRINTER] PaperBinNumber above 0 of IniDatei becomes the bin of
// the program's printer selection first; sets DruckerRandLinks, DruckerRandOben and MeldungText.
// A printer that is missing, stopped or refuses jobs fails with the reason and changes nothing.
Ergebnis Druckerraender_ermitteln(const QString& drucker);

} // namespace scheine
