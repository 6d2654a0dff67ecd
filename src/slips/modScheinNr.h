#pragma once
// Slip numbers (Plus 5 numbers) and stakes of the play slips of a tip list, without any
// widget: a play slip is a group of tippsJeSchein consecutive records in file order (the
// last one may be shorter), and every record of a slip carries the slip's number and
// stake. Loading gives each slip the values of its last record; saving writes the slips'
// values into every record of each slip, in one pass through a work file, all or nothing.
#include "platform/ergebnis.h"
#include "platform/progress.h"

#include <QString>
#include <cstdint>
#include <random>
#include <vector>

namespace scheine::scheinnr {

// One play slip: its number and its stake in euro cents (8 bytes a slip).
struct Schein {
    int32_t nr = 0;
    int32_t einsatz = 0;
    bool operator==(const Schein&) const = default;
};

// The highest slip number: five digits.
inline constexpr int HoechsteNr = 99999;

// The slips of a tip list as the last load found them.
struct ScheinListe {
    QString pfad;
    qint64 zeilen = 0;                 // whole records of the file
    int tippsJeSchein = 5;
    std::vector<Schein> scheine;       // ceil(zeilen / tippsJeSchein) slips
};

// Status texts of the long steps.
QString ladeText();                     // "lade Spielscheine, bitte warten..."
QString tabelleText();                  // "lade Tabelle, bitte warten..."
QString speicherText();                 // "speichere Spielscheine-Nummer(n), bitte warten..."

// Slip count for n records in slips of t rows: ceil(n / t).
qint64 scheinAnzahl(qint64 zeilen, int tippsJeSchein);

// Reads the slips of the list at pfad in blocks. A missing file reads as empty and is not
// created (Ok with no records); a file that cannot be read is a Fehler with the German
// reason; a cancel through progress gives Abgebrochen and liste holds no slips. Bytes after
// the last whole record are ignored.
Ergebnis ScheineLaden(const QString& pfad, int tippsJeSchein, ScheinListe& liste,
                      const platform::Progress& progress = {});

// True when no two slips carry the same number (judged as stored: by value). O(S).
bool Plus5_eindeutig(const std::vector<Schein>& scheine);

// The text of the refused save and its title.
QString doppeltText();
QString doppeltTitel();

// The corrections of a cell edit: a slip number of value 1 or more with five digits
// ("7" -> "00007"), anything else "00001"; a stake of exactly "100", "200", "500" or "1000"
// as it is, anything else "100".
QString plus5Korrigiert(const QString& text);
QString einsatzKorrigiert(const QString& text);
// A slip number as the grid shows it: five digits with leading zeros.
QString plus5Text(int32_t nr);

// Numbering down: every slip after ab (index from 0) gets the number of the slip above it
// plus 1; after 99999 it goes on at 1, so a number never takes a sixth digit.
void nummerieren(std::vector<Schein>& scheine, size_t ab);
// Every slip after ab gets the stake of slip ab.
void einsatzUebertragen(std::vector<Schein>& scheine, size_t ab);

// Gives every slip a different number drawn uniformly from 1 to 99999. A list of more
// slips than there are numbers is a Fehler with its German reason, and no number changes.
Ergebnis zufallsNummern(std::vector<Schein>& scheine, std::mt19937& zufall);

// Writes the slips into the list at pfad: record r takes slip min(ceil(r / t), S), its ten
// numbers unchanged, its slip number as its digits blank-padded to five, its stake as a
// 16-bit number; bytes after the last whole record stay. The list is rewritten through a
// work file in one pass, so it is either wholly written or left as it was (a Fehler with
// the German reason). Equal numbers are refused (Fehler with doppeltText()), and nothing is
// written. A missing list is not created.
Ergebnis ScheineSpeichern(const QString& pfad, int tippsJeSchein, const std::vector<Schein>& scheine,
                          const platform::Progress& progress = {});

} // namespace scheine::scheinnr
