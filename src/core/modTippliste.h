#pragma once
// Tip lists on disk: recognising and converting lists of the older ten-byte record, the file
// times that tell them apart, and the sort of the numbers inside every record of a list.
#include "platform/ergebnis.h"
#include "platform/progress.h"
#include "core/records.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>

// One row of an old tip list: ten number slots, 0 = empty; no stake, no slip number.
struct TippSatzAlt {
    static constexpr int Size = 10;
    std::array<uint8_t, 10> z{};
};

// Lists with any file time before this moment (06.11.2015 00:00, local time) are old.
QDateTime TipplisteAltGrenze();

// The three times of a file in local time, to the second, read without opening the file.
// created is the birth time where the file system reports it, otherwise an invalid
// QDateTime. False (outputs unchanged) when the file is missing or its times cannot be read.
bool GetFileTimes(const QString& path, QDateTime& created, QDateTime& accessed, QDateTime& modified);

// Sets last-access and last-write time from local date-times; the creation time cannot be
// set here and is ignored (a file written anew has a fresh one anyway). True when set.
bool SetFileTimes(const QString& path, const QDateTime& created, const QDateTime& accessed,
                  const QDateTime& modified);

// True when one of the list's readable file times lies before TipplisteAltGrenze().
// A missing file, or one whose times cannot be read, is not old. Never fails.
bool Tippliste_ist_alt(const QString& tipFile);

// Converts an old list in place into TippSatz records (numbers 1..70 kept in order, repeats
// and other values dropped, empty rows removed, scheinNr "00000", einsatz 100). The new list
// is written to a work file and takes the list's place only when complete; afterwards its
// file times are current. Progress texts: "konvertiere Tipp. Bitte warten...", then
// "1.240 von 5.000 konvertiert". A failure or a cancel leaves the list untouched.
// Ok when the list was converted; Abgebrochen on a cancel; Fehler when it was left as it was
// for another reason: with the reason to show under its titel ("Fehler beim Konvertieren der
// Tippliste"), or with none when the list holds no whole old record (nothing to convert).
Ergebnis Tippliste_konvertieren(const QString& tipFile, const Fortschritt& progress = {});

// Sorts the numbers inside every record of the list ascending (repeats collapse, values
// above 70 dropped) and repairs stakes other than 100, 200, 500, 1000 to 100; slip numbers
// and the order of the records stay. Status text "Sortierung läuft, bitte warten...".
// Written through a work file: on a failure or a cancel the list is unchanged. Shows no
// message; Fehler (with the reason) when the list was not rewritten (missing, unreadable,
// failure), Abgebrochen on a cancel. An empty list is left alone and gives Ok.
Ergebnis Tippdatei_sortieren(const QString& tipFile, const Fortschritt& progress = {});

// The record rules of the two routines above, one row at a time.
// False when the old row holds no number 1..70 (it is dropped).
bool KonvertiereAltenSatz(const TippSatzAlt& alt, TippSatz& neu);
TippSatz SortiereTippSatz(const TippSatz& satz);

// Whether a record can be a row of a tip list at all: numbers 0 (empty) or 1 to 70, none
// twice, and a slip-number field of digits, blanks or zero bytes (a sign in front at most).
// Stakes are not judged: a wrong stake is repaired, not a sign of a foreign file.
bool KannTippSein(const TippSatz& t);

// Whether a file to be opened as a current tip list is one (an empty file is one, too);
// otherwise Fehler with the reason why it is none.
Ergebnis TipplistePruefen(const QString& path);

// For a file whose times make it an old list: true when its content is nevertheless that
// of a current list (whole 17-byte records, every one a tip with the stake 100, 200, 500 or
// 1000). An old list cannot read like that, as every stake has a byte above 70.
bool SiehtAusWieAktuelleListe(const QString& path);
// True when the file's old rows hold nothing but 0 to 70 (and it has a whole row).
bool SiehtAusWieAlteListe(const QString& path);

