#pragma once
// Where the marks of a play slip lie, and the marks themselves. The layout turns the slip's
// measures (tenths of a millimetre, modScheinParameter.h) with the printer's margins, the
// paper feed, the "nach hinten" shift and the state's calibration into twips from the top-left
// corner of the printer's printable area, and hands every mark to a platform::Markenziel: the
// slip job of the printer layer (platform/druckerliste_ui.h) or a recorder.
//
// How to use it (one slip):
//   Scheinlayout l;
//   if (Ergebnis e = Scheinlayout_berechnen(l); !e) { show e.grund; return; }  // nothing printed
//   auto job = ...a slip job of the printer layer (paper l.papierBreite x l.papierHoehe)...;
//   for (int f = 0; f <= l.LetzterFeldIndex; ++f) Tippfeld_drucken(l, *job, f, "1 7 23");
//   Teilnahme_drucken(l, *job, "1,0,1,0,0,0,1,0,0,0,0,0,0,0,0,0,0", "", "12");
//   job->dokumentEnde();
// A series prints slip after slip on one layout.
#include "platform/ergebnis.h"
#include "platform/drucker.h"
#include "slips/modScheinParameter.h"

#include <QString>
#include <array>
#include <vector>

namespace scheine {

// Tenths of a millimetre to twips, halves to the even neighbour; 0 beyond +-32767 twips.
int MmZehntelToTwips(int zehntel);

// -1: four stake boxes per tip field, 0: one set of stake boxes per slip (the state's rule,
// set by each layout; the print dialog's preview reads it too).
extern int EinzelEinsatzLayout;

using Pos = std::array<int, 2>;     // Y, X in twips

struct Scheinlayout {
    // The paper the marks are measured on, as it goes into the printer (tenths of a millimetre,
    // papierBreite across the feed, papierHoehe along it), the orientation of the page on it
    // (1 as it is, 2 turned a quarter: x along the feed) and the paper bin the slip job is to use.
    // The paper is the slip of [Schein] Länge and Breite, unless the feed puts the slip into a
    // wider or longer paper path: centred lying slips and every upright slip travel in an
    // A4-wide one (210 mm across, the slip at the right stop or in the middle), and "nach
    // hinten" moves the print to the far end of an A4-long one (297 mm).
    int papierBreite = 0;
    int papierHoehe = 0;
    int orientation = 1;
    int paperBin = 0;

    int EinzelEinsatzLayout = 0;
    int LetzterFeldIndex = -1;
    int ScheinUrsprungY = 0;            // number 1 of tip field 0, without calibration and shift
    int ScheinUrsprungX = 0;
    int Zeile2Abstand = 0;
    std::array<Pos, 70> NumPos{};       // number n at NumPos[n - 1] inside a field, calibration included
    std::array<Pos, 11> FieldPos{};     // offset of tip field f from field 0
    std::array<Pos, 9> BoxPos{};        // KENO-type box of type t at BoxPos[t - 2]
    std::array<int, 4> Plus5Pos{};      // Y "ja", Y "nein", X "ja", X "nein"
    std::array<int, 8> StakePos{};      // 0..3 Y, 4..7 X of the stakes 1, 2, 5, 10 euro (one set)
    std::vector<std::array<Pos, 4>> StakePosJeFeld;   // per tip field and stake (stakes per field)
    std::array<int, 22> DrawPos{};      // 0..10 Y, 11..21 X of the draw options
    Pos ScheinNrPos{};
    bool scheinNrDrucken = false;       // the set-up switched the slip number on (OBEN or LINKS not 0)
};

// Computes the layout of slip measures p for state land, reading [Schein] Länge and Breite and
// [PRINTER] PaperBinNumber of iniDatei and the calibration and slip-number position of landIni.
// A layout the slip cannot hold (a position out of the 16-bit range, fewer than 1 or more
// than 11 tip fields, more tip fields than rows times fields per row, a slip that does not fit
// the paper path its feed assumes) is refused with the German reason, and out stays as it was.
Ergebnis Scheinlayout_berechnen(const ScheinParameterSatz& p, const QString& land, const QString& iniDatei,
                                const QString& landIni, Scheinlayout& out);
// The same from the program-wide ScheinParameter, Bundesland, IniDatei and LandINI(); sets
// EinzelEinsatzLayout.
Ergebnis Scheinlayout_berechnen(Scheinlayout& out);

// The marks of tip field f: an "X" on each number of the text ("3 17 45", numbers 1..70;
// others are left out) and on the KENO-type box of their count (2 to 10 numbers; a field with
// another count gets no box). An empty text prints nothing.
void Tippfeld_drucken(const Scheinlayout& l, platform::Markenziel& ziel, int f, const QString& zahlen);

// The slip's other marks. teilnahme: 17 flags "1"/"0" joined by "," (Plus 5 "ja", "nein",
// stakes 1, 2, 5, 10 euro, draw options 0..10); einsatzJeFeld: 4 flags per tip field (layouts
// with stakes per field); scheinText: printed red as "# " + text when the slip number is on.
void Teilnahme_drucken(const Scheinlayout& l, platform::Markenziel& ziel, const QString& teilnahme,
                       const QString& einsatzJeFeld, const QString& scheinText);

// A whole test slip: every number and KENO-type box of every field, both Plus 5 boxes, every
// stake box, the draw options of maske (11 flags), the slip text; then the document ends.
void Probedruck_drucken(const Scheinlayout& l, platform::Markenziel& ziel, const QString& maske,
                        const QString& scheinText);

// Keeps the marks, for tests and previews.
class MarkenRecorder : public platform::Markenziel {
public:
    struct Marke {
        int y, x;
        QString text;
        bool rot;
        bool operator==(const Marke&) const = default;
    };
    void marke(int y, int x, const QString& text, bool rot) override { marken.push_back({y, x, text, rot}); }
    void dokumentEnde() override { ++dokumente; }
    std::vector<Marke> marken;
    int dokumente = 0;
};

} // namespace scheine
