#pragma once
// Order of the rows of a tip list: rows without numbers first, then KENO types 2 to 10
// (counted by the non-empty slots), then one-number rows; inside a type by the set of
// numbers, where at the first number in which two rows differ the row without it comes
// first. Rows with the same numbers keep their file order.
#include "core/records.h"
#include "platform/ergebnis.h"
#include "platform/progress.h"

#include <QString>
#include <compare>
#include <cstdint>

namespace tipplisten {

// The order as one 128-bit integer: 4 bits rank, 70 bits of the numbers a row does not hold
// (number 1 highest), 54 bits row index, so that comparing keys compares rows (by type, then
// by their numbers ascending) and equal rows stay in order.
struct TippSortKey {
    uint64_t hi = 0;
    uint64_t lo = 0;
    auto operator<=>(const TippSortKey&) const = default;
};

TippSortKey TippSortSchluessel(const TippSatz& t, uint64_t index);


// Sorts the records of the list at path and writes them back through a work file that
// takes the list's place only when complete. Each record keeps its stake (a stake other
// than 100, 200, 500 or 1000 becomes 100); every row of a slip of tippsJeSchein rows takes
// the slip number of the slip's first row, as after a row delete (tippsJeSchein < 1 keeps
// the slip numbers as they are). Progress runs over twice the record count (keys, write).
Ergebnis TippListeSortieren(const QString& path, int tippsJeSchein,
                              const platform::Progress& progress = {});

} // namespace tipplisten
