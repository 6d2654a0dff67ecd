#pragma once
// Program-wide state, under the names the rest of the program knows them by. Modules take
// what they need as parameters where that is easy; windows read these.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

extern QString TippDatei;            // full path of the tip list open in the main window, "" = none
extern QString IniDatei;             // the settings file, program folder + "/Quotara.ini"
extern QString Bundesland;           // federal state name, "" = none
extern int TippsJeSchein;            // tip rows per play slip
extern int Farbschema;               // colour scheme 0, 1, 2
extern int ProgrammEnde;             // -1 while the program closes
extern QString Version;              // "major.minor.revision"
extern QString MsgAntwort;           // last message-box answer as text
extern QString MeldungText;          // scratch text of a message several windows build
constexpr int MaxWahlzahlen = 70;

// Chosen numbers in three forms.
extern std::array<uint8_t, 71> WahlFlags;   // [0] count, [n] = 1 when n is chosen
extern std::vector<int> Wahlzahlen;         // positions 1..N used; [0] unused
extern QString WahlzahlenText;

// Start-up draw statistics.
extern std::array<int32_t, 71> Haeufigkeit;
extern std::vector<std::array<uint8_t, 71>> ZiehungsMatrix;  // [draw][number] = 1 when drawn
extern int32_t AnzahlZiehungen;
extern QString LetzteZiehungDatum;

// Work-area rectangle of the main window, twips.
extern int FensterTop, FensterLeft, FensterHoehe, FensterBreite;
extern int RechtsLeft, InnenTop, RechtsBreite, InnenHoehe;
