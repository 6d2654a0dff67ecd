#pragma once
// The system evaluation: every row of a tip list against a set of chosen numbers, counted by
// KENO type and hits.
//
// A row's KENO type is the count of distinct numbers 1..70 in its ten slots; its hits are the
// slots whose number is chosen (a number standing twice counts twice). A slot above 70, which
// only a damaged file holds, is neither in the type nor a hit. Rows of type 0 or 1 are read
// and counted as rows, but in no type.
//
// Use:
//   const ErgebnisMit<SystemTreffer> t = System_auswerten(datei, AnzahlReihen, GezogenAus(Auswahlzahlen), progress);
#include "platform/ergebnis.h"
#include "platform/progress.h"

#include <QString>
#include <array>
#include <cstdint>

namespace statistik {

// One flag per number 0..70 (0 is never set).
using GezogenFlags = std::array<bool, 71>;

// The flags of the blank-separated numbers of a text such as "03 17 45".
GezogenFlags GezogenAus(const QString& auswahlzahlen);

struct SystemTreffer {
    qint64 reihen = 0;                                 // rows read
    std::array<qint64, 11> tippsJeTyp{};               // by KENO type 2..10
    std::array<std::array<qint64, 11>, 11> treffer{};  // [type][hits 0..10]
    bool operator==(const SystemTreffer&) const = default;
};

// Type and hits of one row's ten slots.
struct ReihenWertung {
    int typ = 0;
    int treffer = 0;
};
ReihenWertung ReiheWerten(const uint8_t* zehnSlots, const GezogenFlags& gezogen);

// Every s-th row reports progress, s = anzahlReihen / 23 + 1, about 23 times per run.
qint64 Fortschrittsschritt(qint64 anzahlReihen);

// Reads rows 1..anzahlReihen of the tip list datei in blocks and counts them. At every
// progress step it reports (row, anzahlReihen) with the text "<row> von <anzahlReihen>
// Tippreihen wird geprüft."; a false answer cancels (the value: the rows counted so far). A
// file shorter than anzahlReihen rows fails with the reason.
ErgebnisMit<SystemTreffer> System_auswerten(const QString& datei, qint64 anzahlReihen, const GezogenFlags& gezogen,
                                            const platform::Progress& progress = {});

} // namespace statistik
