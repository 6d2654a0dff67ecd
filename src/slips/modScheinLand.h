#pragma once
// Everything that differs from one federal state's play slip to the next, in one table: the
// slip layout, the print dialog's preview and options and the printer set-up's labels all
// read it, so print, preview and set-up never disagree.
//
// How to use it:
//   const LandSchein& s = LandScheinFuer(Bundesland);    // "" or an unknown name: the default slip
//   if (s.zehnerSpalten) ...                             // numbers 1-10 down the first column
//   for (int t = 2; t <= 10; ++t) s.typFeld[t - 2];      // where the KENO-type box of type t lies
//   s.probedruckMaske                                     // draw options the test slip marks
// The slip's measures themselves (tenths of a millimetre) are no part of this table: they come
// from SDKeno.dat and the settings (modScheinParameter.h).
#include <QString>
#include <QStringList>
#include <array>

namespace scheine {

// Where the marks of the draw options lie apart from their common base line.
enum class Ziehungsregel {
    Keine,            // every option on the base line (two lines when the slip has two rows of fields)
    Plus5Zeile,       // options 6 to 10 on the line of the Plus 5 "ja" box (Nordrhein-Westfalen)
    Vier_bis_Acht,    // options 4 to 8 one number row below the base line (Thüringen)
    Sieben_bis_Zehn,  // options 7 to 10 one number row below the base line (Berlin)
};

struct Typfeld {
    int zeile = 0;    // 0: first line of KENO-type boxes, 1: second line
    int spalte = 0;   // column of the number grid, 0 being the column of number 1
};

struct LandSchein {
    QString name;                    // "" for the default slip
    int tippfelder = 5;              // tip fields per slip, TippsJeScheinFuer (core/modLAND.h)
    int feldreihen = 1;              // rows of tip fields
    int felderJeReihe = 5;           // tip fields side by side in one row
    bool zehnerSpalten = false;      // numbers in 7 columns of ten instead of 10 rows of seven
    bool einsatzJeFeld = false;      // four stake boxes per tip field instead of one set per slip
    int zeile2Abstand = 641;         // 1/10 mm from the first to the second row of tip fields
    std::array<Typfeld, 9> typFeld{};          // box of KENO type t at typFeld[t - 2]
    Ziehungsregel ziehungsregel = Ziehungsregel::Keine;
    QString probedruckMaske;         // eleven "0"/"1" flags: draw options of the test slip, "" = none
    QString druckMaske;              // the print dialog's mask of options 0 to 10, "" = all as designed
    std::array<QString, 11> optionen;          // captions of the print dialog's draw options 0 to 10
    // Captions of the set-up's labels of the draw options "12" to "ABO" (lblRnd(23) to lblRnd(27)).
    std::array<QString, 5> laufzeitLabels;
};

// The entry of a state name (exact comparison); the default slip for any other text.
const LandSchein& LandScheinFuer(const QString& land);

// The set-up's captions of the grid measures lblRnd(4), lblRnd(5) and lblRnd(7), which name
// other numbers on a slip with columns of ten.
QString LabelAbstandWaagrecht(const LandSchein& s);
QString LabelAbstandSenkrecht(const LandSchein& s);
QString LabelAnzahlKreuze(const LandSchein& s);

// The 16 state names in the order of their numbers (LandNummer): the order of SDKeno.dat.
QStringList LandNamen();

} // namespace scheine
