#pragma once
// The past-draw check: did a tip already reach a number of hits in a past draw, and how many
// draws ago? The draw history (KENO.dat) is held in memory as one 70-bit mask per draw and
// loaded again only when the file changes; hits are counted with popcount.
#include "core/zahlenmaske.h"

#include <QString>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

// The tip under test for Check_LetzterTreffer: entry n is 1 when number n belongs to it.
// Filled by the caller (number selection, tip generators) before the call.
extern std::array<int16_t, 71> TippFlags;

Zahlenmaske MaskeAusFlags(const std::array<int16_t, 71>& flags);

// Counts per bit position in four bit planes: bit j of c[b] is bit b of the count at position
// j, so 64 counts of up to 15 are added at once (one position per draw, one add per number).
struct BitZaehler {
    uint64_t c[4] = {0, 0, 0, 0};
    void add(uint64_t x)
    {
        const uint64_t t0 = c[0] & x;
        c[0] ^= x;
        const uint64_t t1 = c[1] & t0;
        c[1] ^= t0;
        const uint64_t t2 = c[2] & t1;
        c[2] ^= t1;
        c[3] |= t2;
    }
    // Positions whose count is exactly p (0..15).
    uint64_t genau(int p) const
    {
        uint64_t eq = ~uint64_t(0);
        for (int b = 0; b < 4; ++b)
            eq &= ((p >> b) & 1) ? c[b] : ~c[b];
        return eq;
    }
    // Positions whose count is at least p (1..15).
    uint64_t atLeast(int p) const
    {
        uint64_t gt = 0, eq = ~uint64_t(0);
        for (int b = 3; b >= 0; --b) {
            if ((p >> b) & 1) {
                eq &= c[b];
            } else {
                gt |= eq & c[b];
                eq &= ~c[b];
            }
        }
        return gt | eq;
    }
    int countAt(int bit) const
    {
        int v = 0;
        for (int b = 0; b < 4; ++b)
            v |= static_cast<int>((c[b] >> bit) & 1) << b;
        return v;
    }
};

struct TippSatz;
struct ZiehungsSatz;

// The one rule for a tip row, shared by every evaluation of rows against draws: the row's
// KENO type is the count of its distinct numbers 1..70 (set in maske), and its hits in a draw
// are how many of those numbers were drawn (Treffer). A row holding a value above 70 has
// type 0 and an empty mask; empty slots (0) are no numbers. Rows of type below 2 count nowhere.
int TippTyp(const TippSatz& satz, Zahlenmaske& maske);
// The same on a row's ten number slots as they lie in its record, without making the record.
// A table lookup per slot and no branch; inline, so that a caller built for popcnt counts with it.
inline int TippTyp(const uint8_t* zahlen, Zahlenmaske& maske)
{
    // The mask of each slot value; a value above 70 sets bit 63 of hi, which spoils the row.
    static constexpr std::array<Zahlenmaske, 256> kBits = [] {
        std::array<Zahlenmaske, 256> t{};
        for (unsigned n = 1; n < 256; ++n) {
            if (n <= 64)
                t[n].lo = uint64_t(1) << (n - 1);
            else
                t[n].hi = uint64_t(1) << (n <= 70 ? n - 65 : 63);
        }
        return t;
    }();
    uint64_t lo = 0, hi = 0;
#pragma GCC unroll 10
    for (int j = 0; j < 10; ++j) {
        lo |= kBits[zahlen[j]].lo;
        hi |= kBits[zahlen[j]].hi;
    }
    const uint64_t gut = (hi >> 63) - 1;   // all ones unless a value was above 70
    maske.lo = lo & gut;
    maske.hi = hi & gut;
    return std::popcount(maske.lo) + std::popcount(maske.hi);
}
// The numbers of a draw; a slot holding 0 or a value above 70 marks nothing.
Zahlenmaske MaskeAusZiehung(const ZiehungsSatz& ziehung);
inline int Treffer(const Zahlenmaske& tipp, const Zahlenmaske& ziehung)
{
    return std::popcount(tipp.lo & ziehung.lo) + std::popcount(tipp.hi & ziehung.hi);
}
// Euro for a 1-euro stake by type (row) and hits (column); classes above the type pay 0.
inline constexpr int32_t kGewinnquote[11][11] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0},                     // 2
    {0, 0, 1, 16, 0, 0, 0, 0, 0, 0, 0},                    // 3
    {0, 0, 1, 2, 22, 0, 0, 0, 0, 0, 0},                    // 4
    {0, 0, 0, 2, 7, 100, 0, 0, 0, 0, 0},                   // 5
    {0, 0, 0, 1, 2, 15, 500, 0, 0, 0, 0},                  // 6
    {0, 0, 0, 0, 1, 12, 100, 1000, 0, 0, 0},               // 7
    {1, 0, 0, 0, 1, 2, 15, 100, 10000, 0, 0},              // 8
    {2, 0, 0, 0, 0, 2, 5, 20, 1000, 50000, 0},             // 9
    {2, 0, 0, 0, 0, 2, 5, 15, 100, 1000, 100000},          // 10
};
// The KENO prize table: euro paid for a 1-euro stake of a row of KENO type typ with treffer
// hits; 0 for a type outside 2..10, a hit count outside 0..typ and every class that does not pay.
constexpr int32_t Gewinnquote(int typ, int treffer)
{
    if (typ < 2 || typ > 10 || treffer < 0 || treffer > typ)
        return 0;
    return kGewinnquote[typ][treffer];
}

// Result of a check: the hits in the newest qualifying draw and its distance (newest draw =
// 1); distance 0 when no draw qualified.
struct LetzterTreffer {
    int treffer = 0;
    int abstand = 0;
};

// The draw history, oldest draw first: one mask per draw, and for each number 1..70 one bit
// per draw (bit d%64 of word d/64), so that a check reads only the columns of its tip's
// numbers and counts 64 draws at a time.
class Ziehungshistorie {
public:
    Ziehungshistorie() = default;
    explicit Ziehungshistorie(std::vector<Zahlenmaske> masken);

    // KENO.dat of the program folder, loaded on first use and again only when the file
    // changed (size, time or identity). A missing file is an empty history; nothing is
    // created. The snapshot stays valid while the caller holds it.
    static std::shared_ptr<const Ziehungshistorie> aktuell();
    // Makes the next aktuell() read KENO.dat again; writers of KENO.dat call it, so that a
    // rewrite within the file system's time resolution is not missed.
    static void verwerfen();
    // Any record file of draws; missing or unreadable = empty.
    static Ziehungshistorie ausDatei(const QString& path);

    size_t anzahl() const { return masken_.size(); }
    const std::vector<Zahlenmaske>& masken() const { return masken_; }
    // The column of number n (1..70): woerter() words, bit d%64 of word d/64 set when draw d
    // (counted from 0) holds n. Bits beyond the last draw are 0.
    size_t woerter() const { return woerter_; }
    const uint64_t* spalte(int n) const { return spalten_.data() + static_cast<size_t>(n) * woerter_; }

    // Scans from the newest draw backwards and stops at the first with at least pruefzahl
    // hits. rueckblick r > 0 looks at the newest r + 1 draws (at most all of them), 0 or less
    // at the whole history.
    LetzterTreffer pruefe(const Zahlenmaske& tipp, int pruefzahl, int rueckblick) const;

private:
    std::vector<Zahlenmaske> masken_;
    size_t woerter_ = 0;               // words per column
    std::vector<uint64_t> spalten_;    // 71 columns of woerter_ words; column 0 stays empty
};

// The check for the tip in TippFlags: "" when kenoTyp <= 5 or pruefzahl == 0 (no file is
// read then) or when no draw qualifies; otherwise hits ";" distance, e.g. "7;12".
QString Check_LetzterTreffer(int KenoTyp, int Pruefzahl, int Rueckblick);
// The same for a tip given as flags or as a mask (generators keep their own).
QString Check_LetzterTreffer(const std::array<int16_t, 71>& flags, int KenoTyp, int Pruefzahl, int Rueckblick);
LetzterTreffer Check_LetzterTreffer(const Zahlenmaske& tipp, int KenoTyp, int Pruefzahl, int Rueckblick);
