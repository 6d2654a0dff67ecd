#pragma once
// The counting kernels of the winnings evaluation. A row of k numbers is k bit columns over
// the draws (bit d%64 of word d/64 set when draw d holds the number); a kernel adds the
// columns word by word in bit planes and counts, for each wanted hit class h, the draws in
// which exactly h of the row's numbers were drawn.
//
// Three kernels give the same counts: the plain one (64 draws per step, any x86-64), one for
// AVX2 (256 draws per step) and one for AVX-512 with VPOPCNTDQ (512 draws per step). The best
// one the processor has is chosen when the program starts; tests and benchmarks may choose
// another to compare them.
#include <cstddef>
#include <cstdint>

namespace gewinne::trefferkern {

enum class Kern { Einfach, Avx2, Avx512 };

// Whether this processor can run kern (Einfach always).
bool verfuegbar(Kern kern);
// The fastest kernel this processor can run.
Kern bester();
// The kernel new counters use; at start the fastest one.
Kern gewaehlt();
// Makes kern the one new counters use (it must be available); returns the one before.
Kern waehlen(Kern kern);

// Words a kernel takes per step; a column handed to it holds a multiple of this many words.
size_t wortRaster(Kern kern);

// Adds to out[h], for each h (0..k) whose bit is set in klassen, the number of positions
// among the w * 64 bits of the k columns (k at most 10) at which exactly h columns have a
// bit set, summed over zeilen rows: the columns of row r are spalten[r * k .. r * k + k - 1].
// w must be a multiple of wortRaster(kern); bits beyond the last draw count as no hit and
// belong to class 0 (the caller takes them off). Rows of one type given together cost less
// than one by one: the sums are added up once, at the end.
void zaehle(Kern kern, const uint64_t* const* spalten, int k, size_t zeilen, size_t w, uint32_t klassen, int64_t* out);
// The same for one row.
inline void zaehle(Kern kern, const uint64_t* const* spalten, int k, size_t w, uint32_t klassen, int64_t* out)
{
    zaehle(kern, spalten, k, 1, w, klassen, out);
}

} // namespace gewinne::trefferkern
