#pragma once
// The online hand-over preview without any widget: one play slip of a tip list read from
// the file when it is shown (its rows' numbers, the number and stake of its first record),
// and the hand-over choices kept per federal state in section "ONLINETIPP" of the per-state
// settings file.
#include "platform/ergebnis.h"

#include <QString>
#include <bitset>
#include <cstdint>
#include <vector>

namespace scheine::onlinetipp {

// One row of a slip: the numbers 1 to 70 it holds (slots outside 1..70 are ignored).
struct Reihe {
    std::bitset<71> zahlen;
    int typ() const { return static_cast<int>(zahlen.count()); }   // distinct numbers
};

// One slip as the preview shows it.
struct Schein {
    qint64 ersteZeile = 0;        // record number of its first row (from 1)
    std::vector<Reihe> reihen;    // at most tippsJeSchein rows
    QString scheinNr;             // "PLUS5-Nr." text of its first record: five digits
    int einsatz = 0;              // stake of its first record, euro cents
};

// Whole records of the list; 0 for a missing file, which is never created.
qint64 zeilenAnzahl(const QString& pfad);
qint64 scheinAnzahl(qint64 zeilen, int tippsJeSchein);

// Slip s (from 1) of the list: the records (s-1)*t+1 to s*t that exist. A Fehler with the
// German reason when the file cannot be read; an empty slip beyond the end.
Ergebnis ScheinLesen(const QString& pfad, int tippsJeSchein, qint64 s, Schein& schein);

// The stake option a stake selects: 200 "2" (1), 500 "5" (2), 1000 "10" (3), else "1" (0).
int einsatzOption(int einsatz);

// The draw-count options a click can choose: "30" and "ABO" are shown but cannot be chosen.
bool anzahlWaehlbar(int index);

// The stored choices of section "ONLINETIPP" of the file landIni.
struct Auswahl {
    int anzahl = 0;      // "ANZAHL", 0..10
    int plus5 = 0;       // "PLUS5", 0 "ja", 1 "nein "
    int einsatz = 0;     // "EINSATZ", 0..3
    int intervall = 3;   // "INTERVAL", seconds; missing, empty or 0 gives 3
};
// Values outside the options' ranges read as the first option.
Auswahl AuswahlLesen(const QString& landIni);
// Writes one key ("ANZAHL", "PLUS5", "EINSATZ" or "INTERVAL") at once; creates the folder
// INI when it is missing. False when it could not be written.
bool AuswahlSchreiben(const QString& landIni, const QString& key, int wert);

// The name of the online provider the notices name.
QString anbieter();
// The four lines of the info text and the five lines of the "&Senden" notice.
QString infoText();
QString sendenText();

} // namespace scheine::onlinetipp
