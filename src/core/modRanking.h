#pragma once
// Combination ranking: every k-element subset of 1..n is numbered in lexicographic order from
// 1 ({1..k}) to C(n, k) ({n-k+1..n}), and converted both ways. Exact for every k <= 10 of 70
// (C(70, 10) = 396,704,524,216): counts are 64-bit integers inside and doubles at the
// routines that hand ranks out as doubles (every rank is a whole number below 2^53).
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

class KombinationsRang {
public:
    // Builds the table for k out of n. Valid for 1 <= k <= n <= 255 with C(n, k) below 2^53;
    // otherwise gueltig() is false and every operation gives 0 / false.
    KombinationsRang(int k, int n);

    bool gueltig() const { return valid_; }
    int k() const { return k_; }
    int n() const { return n_; }
    int64_t anzahl() const { return count_; }   // C(n, k)

    // Table entry T(p, x), p 0..k+1, x 0..n+1: the sum of C(n - v, k - p) over v = p .. x-1
    // for p = 1..k and x = p..n-k+p, every other entry 0.
    int64_t tabelle(int p, int x) const;

    // Rank of the ascending values c (k of them, 1..n); 0 when c is no such subset.
    int64_t rang(std::span<const uint8_t> c) const;
    // The subset of rank id, ascending, into c (k values); false when id is outside
    // 1..C(n, k) or c has not k places.
    bool tipp(int64_t id, std::span<uint8_t> c) const;
    // The next subset in rank order, in place; false when c was the last one (or invalid).
    bool naechste(std::span<uint8_t> c) const;

private:
    int k_ = 0;
    int n_ = 0;
    bool valid_ = false;
    int64_t count_ = 0;
    std::vector<int64_t> t_;   // (k+2) x (n+2)
    int64_t& at(int p, int x) { return t_[static_cast<size_t>(p) * static_cast<size_t>(n_ + 2) + static_cast<size_t>(x)]; }
    int64_t at(int p, int x) const { return t_[static_cast<size_t>(p) * static_cast<size_t>(n_ + 2) + static_cast<size_t>(x)]; }
};

// The module-wide table and its routines, as the generators and the group play use them.

// Discards the previous table and builds it for k out of n.
void GetID_InitTable(int k, int n);
// The table of the last GetID_InitTable (or GetTippFromID) call.
const KombinationsRang& GetID_Tabelle();

// text = the k values of a subset, ascending, decimal, separated by single blanks ("3 17 45").
// The rank for 2 to 10 values; 0 for any other number of values, and 0 when the values do not
// fit the table (another k, not ascending, outside 1..n).
double GetIDFromTipp(const QString& text);

// The rank of k ascending values with the current table (k = 2..10); 0 when they do not fit.
double GetID_2(int c1, int c2);
double GetID_3(int c1, int c2, int c3);
double GetID_4(int c1, int c2, int c3, int c4);
double GetID_5(int c1, int c2, int c3, int c4, int c5);
double GetID_6(int c1, int c2, int c3, int c4, int c5, int c6);
double GetID_7(int c1, int c2, int c3, int c4, int c5, int c6, int c7);
double GetID_8(int c1, int c2, int c3, int c4, int c5, int c6, int c7, int c8);
double GetID_9(int c1, int c2, int c3, int c4, int c5, int c6, int c7, int c8, int c9);
double GetID_10(int c1, int c2, int c3, int c4, int c5, int c6, int c7, int c8, int c9, int c10);

// The ID-th subset of k out of n as text ("2 4"), also stored in GetID_Zahlen[1..k]
// (GetID_Zahlen has the indices 0..k, element 0 is 0). The table is built first when it was
// built for another k or n. An ID outside 1..C(n, k) gives "" and GetID_Zahlen all 0.
QString GetTippFromID(int k, int n, double ID);

// The values of the last subset GetTippFromID produced, at indices 1..k; [0] is 0.
extern std::vector<uint8_t> GetID_Zahlen;

// Steps GetID_Zahlen[1..k] on to the next subset of the current table, for walks rank by rank
// without unranking each one; false (values unchanged) after the last subset.
bool GetID_Naechste();
