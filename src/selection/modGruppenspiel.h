#pragma once
// Group play: every tip of one KENO type (k numbers out of 70) is numbered by its rank in
// lexicographic order, 1 to C(70, k). The ranks are walked in blocks; within every block the
// offsets start, start + step, ... up to the block size are tried (rank = block number x block
// size + offset, blocks from 0). A tip is kept when its hits in every number group lie within
// that group's least and most hits; kept tips become tip-list records 1, 2, ... in rank order.
//
// Ranks and offsets are 64-bit integers. The walk is a plain function of its order, a sink
// for the kept tips, a progress report and a report of each block's end, which it calls on the
// thread that called it; with more than one thread, workers walk the blocks ahead and the
// calling thread takes their tips in rank order, so the records, the reports and a cancel's
// point are those of one thread.
#include "platform/ergebnis.h"
#include "core/modCheck.h"
#include "platform/progress.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace auswahl {

// The fixed values of one KENO type.
struct GruppenspielTyp {
    int k = 0;                   // 2..10; 0 for a type that does not exist
    int64_t kombinationen = 0;   // C(70, k)
    int bloecke = 0;             // blocks the ranks are divided into
    int64_t blockgroesse = 0;    // kombinationen / bloecke (exact for every type)
    int64_t minSchritt = 1;      // least step: ranks tried per run stay below 2147483647
};

// The values of type k; a zero GruppenspielTyp (k == 0) for k outside 2..10.
GruppenspielTyp gruppenspielTyp(int k);

// One number group taking part: its numbers and the bounds of a tip's hits in it.
struct Gruppe {
    Zahlenmaske zahlen;
    int min = 0;
    int max = 0;
};

struct GruppenspielAuftrag {
    int k = 0;
    int64_t schritt = 1;          // below 1 counts as 1
    int64_t start = 1;            // below 1 counts as 1
    std::vector<Gruppe> gruppen;  // the groups taking part, in order A to J
    int threads = 0;              // threads walking the blocks; 0: one per processor
};

// The number of ranks a run tries: blocks x the offsets start, start + step, ... <= block size.
int64_t gruppenspielVersuche(const GruppenspielAuftrag& auftrag);

// Receives kept tips as finished TippSatz records (17 bytes each, numbers ascending, slip
// number "00000", stake 100 cents), many at a time; false when they could not be written.
using GruppenspielSenke = std::function<bool(const char* daten, int64_t saetze)>;

// Ranks between two looks at the progress report.
inline constexpr int64_t kGruppenspielSchau = 4096;
// Records handed to the sink at a time.
inline constexpr int64_t kGruppenspielPuffer = 65536;

// A run without any group writes every rank it tries. Such a run must fit on the disk of the
// list (whose present records it replaces); Ok when it does, else a Fehler with the German
// refusal (titel "Speicherplatz nicht ausreichend").
Ergebnis gruppenspielPlatzPruefen(const GruppenspielAuftrag& auftrag, const QString& tippDatei);

// A block's end: the block (from 0), the last rank tried in it (block x size when it tried
// none) and the tips kept so far. Called on the thread that called the walk.
using GruppenspielBlockEnde = std::function<void(int block, int64_t rang, int64_t behalten)>;

// The walk. Its value is the count of records the sink took. Fehler: the sink failed (or no
// such type). Before the next rank, at least every kGruppenspielSchau ranks, it looks at
// progress(rank, C(70, k)), rank = where the walk stands (the last rank tried, or the block's
// first rank): false ends the walk as cancelled before that rank; the receiver may ask the
// player meanwhile (the walk waits). Every block's end goes to blockEnde.
ErgebnisMit<int64_t> gruppenspielLauf(const GruppenspielAuftrag& auftrag, const GruppenspielSenke& senke,
                                      const platform::Progress& progress = {},
                                      const GruppenspielBlockEnde& blockEnde = {});

// ---- the group fields

// A group's text as the field leaves it: commas become blanks, pieces whose numeric value is
// not 1..70 are dropped, the rest ascending without duplicates, each followed by one blank
// ("3 17 45 "). anzahl = the count of numbers.
QString gruppeNormalisieren(const QString& text, int* anzahl = nullptr);

// The group of a text as the run reads it: every blank-separated number 1..70.
Zahlenmaske gruppeAusText(const QString& text);

// The quick-input sets 0..48: the numbers each appends, each followed by one blank. Set 48
// (the newest draw) is built from the draw file by letzteZiehungText().
QString schnellEingabeText(int n);

// The 20 numbers of the last record of the sorted draw file, each followed by a blank; ""
// when the file is missing or holds no whole record (nothing is created).
QString letzteZiehungText(const QString& kenoSortDat);

} // namespace auswahl
