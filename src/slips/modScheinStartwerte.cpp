/*
 * Builds a state's starting slip record by joining a row of kTabelle, which holds the measures,
 * with the entry from LandScheinFuer, which gives the field arrangement and the stake rule.
 * ScheinStartwerte fills one record, and SDKenoStartdatei strings the 16 records together in table
 * order. A row's position is therefore the state number: moving a row would give its measures to
 * another number and another place in the file.
 */
#include "slips/modScheinStartwerte.h"

#include "slips/modScheinLand.h"

namespace scheine {

namespace {

// One line per state, tenths of a millimetre from the slip's top and left edges. The tip-field
// arrangement, the number grid and the stake rule come from the per-state table.
struct Zeile {
    // The table fills the members by position, so they must keep the order of its columns; two
    // swapped int members would still compile and give wrong measures.
    const char* land;
    int laenge, breite;
    int randTop, randLeft;
    // These are spans, not steps: the layout divides abs1_64 by 9 and abs1_7 by 6, so 378 and 252
    // both mean 42, or 4.2 mm between neighbouring numbers. absT1_T5 covers two field steps, so
    // 660 puts field 2 at 330.
    int abs1_64, abs1_7, absT1_T5, anzTop;
    int plus5Top, plus5LinksJa, plus5LinksNein;
    int einsatzOben, einsatz1, einsatz2, einsatz5, einsatz10;
    int laufzeitTop, laufzeitLinks, laufzeitSchritt;   // option 0 at laufzeitLinks, each next one step further
    int nrTop, nrLinks;                                 // the slip number
};

// clang-format off
const Zeile kTabelle[16] = {
//   land                      Länge Breite Top  Left  1-64 1-7  T1-T5 AnzTop Plus5: top ja    nein  Einsatz: top 1    2    5    10    Laufzeit: top left step  Nr: top left
    {"Baden-Württemberg",      1900, 1000,  150, 150,  378, 252, 660,  440,          800, 1600, 1700,          690, 150, 234, 318, 402,           880, 150, 80,       60, 150},
    {"Bayern",                 1900, 1620,  150, 150,  378, 252, 660,  440,         1430, 1600, 1700,          690, 150, 234, 318, 402,          1500, 150, 80,       60, 150},
    {"Berlin",                 1900, 1650,  150, 150,  378, 252, 660,  440,         1450, 1600, 1700,         1450,1000,1100,1200,1300,          1530, 150, 80,       60, 150},
    {"Brandenburg",            1900, 1000,  150, 150,  378, 252, 660,  440,          800, 1600, 1700,          800,1000,1100,1200,1300,           880, 150, 80,       60, 150},
    {"Bremen",                 2000, 1000,  150, 150,  360, 240, 600,  420,          780, 1700, 1800,          660, 150, 230, 310, 390,           860, 150, 80,       60, 150},
    {"Hamburg",                1900, 1000,  150, 150,  378, 252, 660,  440,          800, 1600, 1700,          800,1000,1100,1200,1300,           880, 150, 80,       60, 150},
    {"Hessen",                 1900, 1000,  150, 150,  378, 252, 660,  440,          800, 1600, 1700,          690, 150, 234, 318, 402,           880, 150, 80,       60, 150},
    {"Mecklenburg-Vorpommern", 1900, 1000,  150, 150,  378, 252, 660,  440,          800, 1600, 1700,          800,1000,1100,1200,1300,           880, 150, 80,       60, 150},
    {"Niedersachsen",          1900, 1000,  150, 150,  378, 252, 660,  440,          800, 1600, 1700,          800,1000,1100,1200,1300,           880, 150, 80,       60, 150},
    {"Nordrhein-Westfalen",    1900, 1000,  150, 150,  378, 252, 660,  440,          800, 1600, 1700,          800,1000,1100,1200,1300,           880, 150, 80,       60, 150},
    {"Rheinland-Pfalz",        1900, 1000,  150, 150,  378, 252, 660,  440,          800, 1600, 1700,          690, 150, 234, 318, 402,           880, 150, 80,       60, 150},
    {"Saarland",               1900, 1000,  150, 150,  378, 252, 660,  440,          800, 1600, 1700,          690, 150, 234, 318, 402,           880, 150, 80,       60, 150},
    {"Sachsen",                1900, 1000,  150, 150,  378, 252, 660,  440,          800, 1600, 1700,          800,1000,1100,1200,1300,           880, 150, 80,       60, 150},
    {"Sachsen-Anhalt",         1900, 1000,  150, 150,  378, 252, 660,  440,          800, 1600, 1700,          800,1000,1100,1200,1300,           880, 150, 80,       60, 150},
    {"Schleswig-Holstein",     1900, 1000,  150, 150,  378, 252, 660,  440,          800, 1600, 1700,          800,1000,1100,1200,1300,           880, 150, 80,       60, 150},
    {"Thüringen",              1900, 1000,  150, 150,  378, 252, 660,  440,          800, 1600, 1700,          690, 150, 234, 318, 402,           880, 150, 80,       60, 150},
};
// clang-format on

int16_t w(int v) { return static_cast<int16_t>(v); }

} // namespace

// n indexes the table without a check, so the caller must keep it within 1..16. Members not set
// here, such as Verschieben and the two NotPrint margins, keep the record's 0.
ScheinParameterSatz ScheinStartwerte(int n)
{
    const Zeile& z = kTabelle[n - 1];
    const LandSchein& staat = LandScheinFuer(QString::fromUtf8(z.land));
    ScheinParameterSatz p;
    p.Laenge = w(z.laenge);
    p.Breite = w(z.breite);
    p.Orientation = 1;
    p.Zufuhr = 0;
    p.RandTop = w(z.randTop);
    p.RandLeft = w(z.randLeft);
    p.Abs_1_64 = w(z.abs1_64);
    p.Abs_1_7 = w(z.abs1_7);
    p.Abs_T1_T5 = w(z.absT1_T5);
    p.AnzTop = w(z.anzTop);
    // One top serves both boxes; "ja" and "nein" differ only in their left.
    p.Plus5Parameter = {w(z.plus5Top), w(z.plus5Top), w(z.plus5LinksJa), w(z.plus5LinksNein)};
    p.EinsatzOben = w(z.einsatzOben);
    p.EinsatzLinks1.fill(w(z.einsatz1));
    p.EinsatzLinks2.fill(w(z.einsatz2));
    p.EinsatzLinks5.fill(w(z.einsatz5));
    p.EinsatzLinks10.fill(w(z.einsatz10));
    p.LaufzeitParameter[0] = w(z.laufzeitTop);
    // The lefts are evenly spaced, 150, 230 and so on up to 150 + 10 * 80 = 950 for option 10.
    // They start at index 1 because index 0 holds the top.
    for (int j = 0; j < 11; ++j)
        p.LaufzeitParameter[1 + j] = w(z.laufzeitLinks + j * z.laufzeitSchritt);
    p.ScheinNrPositionsParameter = {w(z.nrTop), w(z.nrLinks)};
    p.TippsJeScheinVerteilung = {w(staat.tippfelder), w(staat.feldreihen), w(staat.felderJeReihe)};
    p.EinzelEinsatz = staat.einsatzJeFeld ? -1 : 0;
    return p;
}

QByteArray SDKenoStartdatei()
{
    QByteArray b;
    // Record n starts at byte (n - 1) * 114, so Bayern, number 2, starts at 114 and the whole file
    // has 1824 bytes.
    for (int n = 1; n <= 16; ++n)
        b += ScheinStartwerte(n).toBytes();
    return b;
}

} // namespace scheine
