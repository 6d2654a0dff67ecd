#pragma once
// The slip layout record and its settings: the measures of the chosen state's play slip, the
// slip printer, and how they are kept in Quotara.ini ([Printer], [Schein]), in the state's
// INI/<code>.ini ([SCHEINNUMMER]) and in SDKeno.dat (one record per state).
//
// How to use it (the print dialog before every print):
//   ReadFromINI();                       // ScheinParameter, SpielscheinDrucker, Bundesland
//                                        // and the set-up's values from the settings
//   Scheinlayout_berechnen(...)          // modScheinlayout.h
// The printer set-up window shows and edits the same program-wide values (ScheinAnzeige) and
// saves them with WriteToINI() and Scheinnummer_speichern().
//
// Measures are tenths of a millimetre, signed 16-bit; the record is 57 such values, 114 bytes,
// little-endian, no gaps, no header, the same in memory order and in SDKeno.dat.
#include "platform/ergebnis.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace scheine {

struct ScheinParameterSatz {
    static constexpr int Size = 114;
    int16_t Laenge = 0;                 // larger dimension of the slip
    int16_t Breite = 0;                 // smaller dimension
    int16_t Orientation = 0;            // 1 "waagrecht (quer)" = printer portrait, 2 "Senkrecht (längs)" = landscape
    int16_t Zufuhr = 0;                 // 0 paper guide at the right stop, 1 centred
    int16_t Verschieben = 0;            // 1: "Ausdruck nach hinten schieben"
    int16_t Spiegeln = 0;               // 1: "Ausdruck spiegeln" (kept, the layout ignores it)
    int16_t NotPrintTop = 0;            // the slip printer's non-printable margins
    int16_t NotPrintLeft = 0;
    int16_t RandTop = 0;                // top and left of number 1 of the first tip field
    int16_t RandLeft = 0;
    int16_t Abs_1_64 = 0;               // number 1 to 64 (columns of ten: 1 to 10), nine rows
    int16_t Abs_1_7 = 0;                // number 1 to 7 (columns of ten: 1 to 61), six columns
    int16_t Abs_T1_T5 = 0;              // tip field 1 to tip field 3, left sides
    int16_t AnzTop = 0;                 // first number row to the KENO-type box of type 2
    std::array<int16_t, 4> Plus5Parameter{};   // top "ja", top "nein", left "ja", left "nein"
    int16_t EinsatzOben = 0;            // top of the stake boxes
    std::array<int16_t, 5> EinsatzLinks1{};    // left of the 1-euro box (all five alike, the first counts)
    std::array<int16_t, 5> EinsatzLinks2{};
    std::array<int16_t, 5> EinsatzLinks5{};
    std::array<int16_t, 5> EinsatzLinks10{};
    std::array<int16_t, 12> LaufzeitParameter{}; // (0) top of the draw boxes, (1..11) lefts of options 0..10
    std::array<int16_t, 2> ScheinNrPositionsParameter{}; // top, left of the slip number (kept only)
    std::array<int16_t, 3> TippsJeScheinVerteilung{};    // tip fields, rows of fields, fields per row
    int16_t EinzelEinsatz = 0;          // -1: stakes per tip field were chosen at the last save

    // The 57 values in record order.
    std::array<int16_t, 57> werte() const;
    void setWerte(const std::array<int16_t, 57>& w);
    QByteArray toBytes() const;
    static ScheinParameterSatz fromBytes(const QByteArray& b);   // b holds at least Size bytes
    bool operator==(const ScheinParameterSatz&) const = default;
};

// What the printer set-up shows beside the record: its lists and check boxes. The print dialog
// never sees them; they live here so that no hidden window is needed to read the settings.
struct ScheinAnzeige {
    QString paperBinName;               // text of the bin-name list
    QString paperBinNumber;             // text of the bin-number list
    bool spiegeln = false;              // "Ausdruck spiegeln"
    bool verschieben = false;           // "Ausdruck nach hinten schieben"
    bool einzelEinsatz = false;         // "Für jedes Tippfeld ist der Einsatz separat wählbar"
    bool scheinNrDrucken = false;       // frame "Spielscheinnummer drucken"
    QString scheinNrOben;               // its two boxes
    QString scheinNrLinks;
};

// The program-wide slip state.
extern ScheinParameterSatz ScheinParameter;
extern QString SpielscheinDrucker;     // device name of the slip printer, "" = none
extern ScheinAnzeige ScheinEinstellungen;

// A value of the settings as a 16-bit number: the leading number of the text (0 when there is
// none), halves to the even neighbour; nothing when it lies outside -32768..32767.
std::optional<int16_t> Zahl16(const QString& text);

// Reads [Printer] and [Schein] of iniDatei and [SCHEINNUMMER] of landIni into the record and
// the set-up's values. Each key stands for itself: one that cannot be read leaves its value.
// A missing or empty single key gives 0, a missing list keeps the list. The state and the
// slip printer come back in land and drucker; the [Printer] Paperbin in paperbin (0 = none).
struct ScheinGelesen {
    QString drucker;
    QString land;
    int paperbin = 0;
};
ScheinGelesen ReadFromINI(const QString& iniDatei, const QString& landIni, ScheinParameterSatz& p, ScheinAnzeige& a);
// The same on the program-wide state: sets Bundesland and SpielscheinDrucker, and a Paperbin
// above 0 becomes the bin of the program's printer selection.
void ReadFromINI();

// Writes the nine keys of [Printer] and the sixteen of [Schein]; paperbin is the current
// printer's bin, the list texts and check boxes come from a, every other value from p.
// False when a key could not be written.
bool WriteToINI(const QString& iniDatei, const ScheinParameterSatz& p, const ScheinAnzeige& a,
                const QString& drucker, const QString& land, int paperbin);

// [SCHEINNUMMER] OBEN and LINKS: "0" and "0", then the two boxes when the frame is ticked.
void Scheinnummer_speichern(const QString& landIni, const ScheinAnzeige& a);

// [SCHEINNUMMER] DRUCKEN: "1" when the frame's check box is on, "0" when off.
void ScheinnummerDrucken_speichern(const QString& landIni, bool an);
// Both create the INI folder when it is missing.

// SDKeno.dat in the program folder.
QString SDKenoDatei();
// Record n (1..16) into p. A missing file or one without record n leaves p as it was,
// creates nothing, and says so in German.
Ergebnis SDKeno_lesen(const QString& datei, int n, ScheinParameterSatz& p);
// Writes p as record n and changes no other record (through a work file).
Ergebnis SDKeno_schreiben(const QString& datei, int n, const ScheinParameterSatz& p);

} // namespace scheine
