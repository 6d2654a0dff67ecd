#pragma once
// The draw history as the history window works on it: the repeats of every draw, the
// entry of a new draw, the correction of a stored one and the deletion of the last one.
//
// Record n of KENO.dat (numbers in drawing order) and of KENOsort.dat (the same numbers
// ascending) is draw n. Every change here keeps the two files in step: both are written
// through work files, and either both take the change or neither does.
#include "core/modCheck.h"
#include "core/records.h"
#include "platform/ergebnis.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace historie {

// The repeats of each draw: how many of its numbers the draw before it drew too.
struct Wiederholungen {
    std::vector<uint8_t> anzahl;        // index k - 1: repeats of draw k (draw 1: 0)
    std::array<int32_t, 21> klassen{};  // r: the number of draws 2..n with exactly r repeats
};

// The mask of a draw's numbers (numbers outside 1..70 are left out).
Zahlenmaske maske(const ZiehungsSatz& z);
// The repeats of every draw of the draw file at pfad, from one pass through a reused block
// of records: each record's mask comes from a table of number masks, its repeats are the
// popcount with the mask of the draw before. With ziehungen, the records are kept there
// (the window shows them). A missing file has no draws; a torn last record is left out.
Wiederholungen Load_Statistik(const QString& pfad, std::vector<ZiehungsSatz>* ziehungen = nullptr);

// Whether number z of a draw also stands in the mask of the draw before it.
inline bool wiederholt(const Zahlenmaske& vorher, int z)
{
    if (z >= 1 && z <= 64)
        return (vorher.lo >> (z - 1)) & 1;
    if (z >= 65 && z <= 70)
        return (vorher.hi >> (z - 65)) & 1;
    return false;
}

// Dates as the draw files hold them: "dd.mm.yyyy". Accepts d.m.yyyy and dd.mm.yyyy (blanks
// at both ends dropped); an invalid date gives an invalid QDate.
QDate datumAusText(const QString& text);
QString datumText(const QDate& d);
// The date of the next draw: the day after the last draw's date, today when there is none
// or its date cannot be read.
QString naechstesDatum(const QString& letztesDatum, const QDate& heute);

// The leading digits of a text as a number (blanks at both ends ignored, at most nine
// digits), 0 when there are none: "07" -> 7, "12abc" -> 12.
int fuehrendeZahl(const QString& text);

// The paste box: blanks at both ends removed, TAB, CR LF, "_", ";", "." and "-" become
// blanks, runs of blanks one blank.
QString normalisiereEinfuegung(const QString& text);
// The 20 parts of a normalised paste when there are exactly 20, each with leading digits
// 1..70 and all different; otherwise nothing.
std::optional<std::array<QString, 20>> zerlegeEinfuegung(const QString& normalisiert);

// The sorted form of a draw: its distinct numbers 1..70 ascending, then zeros.
ZiehungsSatz sortiert(const ZiehungsSatz& z);

// Outcome of a change to the draw files: Ok when it was made, else Fehler with the German
// message to show in grund; the value is that message's title (empty when Ok).
using Aenderung = ErgebnisMit<QString>;

// Stores a new draw as record nr (count + 1 appends; a lower number replaces that draw) in
// KENO.dat in the given order and in KENOsort.dat ascending. The 20 numbers must be different
// and 1..70; the two files must hold the same number of draws.
Aenderung Save_Ziehung(qint64 nr, const QString& datum, const std::array<int, 20>& zahlen);

// Corrects a stored draw from an edited cell of the grid showing KENO.dat (sortiertGezeigt
// false) or KENOsort.dat: spalte 3 is the date, 5..24 the numbers. The file shown changes at
// the edited place, the other one has the old number replaced (KENOsort.dat stays ascending).
// Returns the message to show when the text is refused or the write failed.
Aenderung Zelle_Korrigieren(bool sortiertGezeigt, qint64 row, int spalte, const QString& text);

// Removes the last draw of KENO.dat and of KENOsort.dat, both or neither.
Aenderung Delete_LastRecord();

} // namespace historie
