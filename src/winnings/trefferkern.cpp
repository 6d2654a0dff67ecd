#include "winnings/trefferkern.h"

#include "core/modCheck.h"
#include "winnings/modGewinne.h"
#include "platform/prozessor.h"

#include <array>
#include <atomic>
#include <bit>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace gewinne::trefferkern {

namespace {

// The plain kernel: one word of 64 draws at a time, the hits in four bit planes, then one
// popcount per wanted class.
#if defined(__x86_64__)
__attribute__((target_clones("popcnt", "default")))
#endif
void zaehleEinfach(const uint64_t* const* spalten, int k, size_t zeilen, size_t w, uint32_t klassen, int64_t* out)
{
    int liste[11];
    int n = 0;
    for (int h = 0; h <= k; ++h)
        if ((klassen >> h) & 1)
            liste[n++] = h;
    for (size_t r = 0; r < zeilen; ++r, spalten += k)
        for (size_t i = 0; i < w; ++i) {
            BitZaehler z;
            for (int j = 0; j < k; ++j)
                z.add(spalten[j][i]);
            for (int c = 0; c < n; ++c)
                out[liste[c]] += std::popcount(z.genau(liste[c]));
        }
}

#if defined(__x86_64__)

// Both vector kernels are built from the same steps, instantiated per row length K so that
// the planes a row cannot reach are left out and every class counter stays in a register:
// with K numbers the count needs P = 1..4 planes.
constexpr int ebenen(int K) { return K < 2 ? 1 : K < 4 ? 2 : K < 8 ? 3 : 4; }

#define QT_AVX512 __attribute__((target("avx512f,avx512vpopcntdq"), always_inline)) inline
#define QT_AVX2 __attribute__((target("avx2"), always_inline)) inline

// ---- AVX-512: eight words per step. The K columns go through a tree of full adders (a sum
// and a carry, one ternary-logic operation each) down to the planes of the count, so a
// column costs about two operations instead of the four or five of adding it to the planes
// one at a time. Each column is loaded once into a register and read from there.

struct Ebenen512 {
    __m512i c0, c1, c2, c3;
};

QT_AVX512 __m512i lade512(const uint64_t* p)
{
    __m512i x = _mm512_loadu_si512(p);
    // Keeps the column in a register: folded into each operation that reads it, it would be
    // loaded again for each of them.
    asm("" : "+v"(x));
    return x;
}

// a + b + c = s + 2 k.
QT_AVX512 void voll512(__m512i a, __m512i b, __m512i c, __m512i& s, __m512i& k)
{
    s = _mm512_ternarylogic_epi64(a, b, c, 0x96);   // a ^ b ^ c
    k = _mm512_ternarylogic_epi64(a, b, c, 0xE8);   // at least two of a, b, c
}

// a + b = s + 2 k.
QT_AVX512 void halb512(__m512i a, __m512i b, __m512i& s, __m512i& k)
{
    s = _mm512_xor_si512(a, b);
    k = _mm512_and_si512(a, b);
}

// The planes of the count of set bits at each position of the K columns x.
template <int K>
QT_AVX512 Ebenen512 baum512(const __m512i* x)
{
    const __m512i n = _mm512_setzero_si512();
    Ebenen512 e{n, n, n, n};
    __m512i s1, s2, s3, s4, a, b, c, d, f, g, h, t;
    if constexpr (K == 1) {
        e.c0 = x[0];
    } else if constexpr (K == 2) {
        halb512(x[0], x[1], e.c0, e.c1);
    } else if constexpr (K == 3) {
        voll512(x[0], x[1], x[2], e.c0, e.c1);
    } else if constexpr (K == 4) {
        voll512(x[0], x[1], x[2], s1, a);
        halb512(s1, x[3], e.c0, b);
        halb512(a, b, e.c1, e.c2);
    } else if constexpr (K == 5) {
        voll512(x[0], x[1], x[2], s1, a);
        voll512(s1, x[3], x[4], e.c0, b);
        halb512(a, b, e.c1, e.c2);
    } else if constexpr (K == 6) {
        voll512(x[0], x[1], x[2], s1, a);
        voll512(x[3], x[4], x[5], s2, b);
        halb512(s1, s2, e.c0, c);
        voll512(a, b, c, e.c1, e.c2);
    } else if constexpr (K == 7) {
        voll512(x[0], x[1], x[2], s1, a);
        voll512(x[3], x[4], x[5], s2, b);
        voll512(s1, s2, x[6], e.c0, c);
        voll512(a, b, c, e.c1, e.c2);
    } else if constexpr (K == 8) {
        voll512(x[0], x[1], x[2], s1, a);
        voll512(x[3], x[4], x[5], s2, b);
        voll512(s1, s2, x[6], s3, c);
        halb512(s3, x[7], e.c0, d);
        voll512(a, b, c, t, f);
        halb512(t, d, e.c1, g);
        halb512(f, g, e.c2, e.c3);
    } else if constexpr (K == 9) {
        voll512(x[0], x[1], x[2], s1, a);
        voll512(x[3], x[4], x[5], s2, b);
        voll512(x[6], x[7], x[8], s3, c);
        voll512(s1, s2, s3, e.c0, d);
        voll512(a, b, c, t, f);
        halb512(t, d, e.c1, g);
        halb512(f, g, e.c2, e.c3);
    } else if constexpr (K == 10) {
        voll512(x[0], x[1], x[2], s1, a);
        voll512(x[3], x[4], x[5], s2, b);
        voll512(x[6], x[7], x[8], s3, c);
        voll512(s1, s2, s3, s4, d);
        halb512(s4, x[9], e.c0, f);
        voll512(a, b, c, t, g);
        voll512(t, d, f, e.c1, h);
        halb512(g, h, e.c2, e.c3);
    }
    return e;
}

// The ternary-logic table that is 1 exactly where (a, b, c) equals the bits (h0, h1, h2).
constexpr int gleichTabelle(int h0, int h1, int h2) { return 1 << ((h0 << 2) | (h1 << 1) | h2); }

// The positions whose count is exactly H, out of P planes.
template <int P, int H>
QT_AVX512 __m512i genau512(const Ebenen512& e)
{
    constexpr int h0 = H & 1, h1 = (H >> 1) & 1, h2 = (H >> 2) & 1, h3 = (H >> 3) & 1;
    // The tables as named constants: an unoptimised build takes only those as immediates.
    constexpr int eins = gleichTabelle(h0, h0, h0), zwei = gleichTabelle(h0, h1, h1), dreiT = gleichTabelle(h0, h1, h2);
    constexpr int vier = h3 ? 0x80 : 0x08;
    if constexpr (P == 1)
        return _mm512_ternarylogic_epi64(e.c0, e.c0, e.c0, eins);
    else if constexpr (P == 2)
        return _mm512_ternarylogic_epi64(e.c0, e.c1, e.c1, zwei);
    else {
        const __m512i drei = _mm512_ternarylogic_epi64(e.c0, e.c1, e.c2, dreiT);
        if constexpr (P == 3)
            return drei;
        else   // (c3 == h3) & drei
            return _mm512_ternarylogic_epi64(e.c3, drei, drei, vier);
    }
}

// Whether class H is counted: by the set Fest fixed when compiled, or by klassen when Fest is 0.
template <uint32_t Fest, int H>
QT_AVX512 bool gezaehlt(uint32_t klassen)
{
    if constexpr (Fest != 0)
        return (Fest >> H) & 1;
    else
        return (klassen >> H) & 1;
}

template <int K, uint32_t Fest, int H>
QT_AVX512 void klassen512(const Ebenen512& e, uint32_t klassen, __m512i* summe)
{
    if (gezaehlt<Fest, H>(klassen))
        summe[H] = _mm512_add_epi64(summe[H], _mm512_popcnt_epi64(genau512<ebenen(K), H>(e)));
    if constexpr (H < K)
        klassen512<K, Fest, H + 1>(e, klassen, summe);
}

// The columns' words i .. i + 7 into registers, the pointers kept in registers as well.
template <size_t... J>
QT_AVX512 void lade512(const uint64_t* const* p, size_t i, __m512i* x, std::index_sequence<J...>)
{
    ((x[J] = lade512(p[J] + i)), ...);
}

template <int K, uint32_t Fest, int H>
QT_AVX512 void abgeben512(const __m512i* summe, uint32_t klassen, int64_t* out)
{
    if (gezaehlt<Fest, H>(klassen)) {
        alignas(64) int64_t teile[8];
        _mm512_store_si512(teile, summe[H]);
        for (int64_t t : teile)
            out[H] += t;
    }
    if constexpr (H < K)
        abgeben512<K, Fest, H + 1>(summe, klassen, out);
}

// With Fest 0 the classes are those of klassen; otherwise they are Fest (and klassen equals it),
// and the step has no test of its own.
template <int K, uint32_t Fest>
__attribute__((target("avx512f,avx512vpopcntdq"))) void zaehle512(const uint64_t* const* spalten, size_t zeilen,
                                                                   size_t w, uint32_t klassen, int64_t* out)
{
    // The sums stay in registers over all the rows; only the last row's end adds them up.
    __m512i summe[K + 1];
    for (int h = 0; h <= K; ++h)
        summe[h] = _mm512_setzero_si512();
    for (size_t r = 0; r < zeilen; ++r, spalten += K) {
        const uint64_t* p[K > 0 ? K : 1];
        for (int j = 0; j < K; ++j)
            p[j] = spalten[j];
        for (size_t i = 0; i < w; i += 8) {
            __m512i x[K > 0 ? K : 1];
            lade512(p, i, x, std::make_index_sequence<K>{});
            klassen512<K, Fest, 0>(baum512<K>(x), klassen, summe);
        }
    }
    abgeben512<K, Fest, 0>(summe, klassen, out);
}

// ---- AVX2: four words per step; popcount by nibble table, summed per word

struct Ebenen256 {
    __m256i c0, c1, c2, c3;
};

template <int N>
QT_AVX2 void dazu256(Ebenen256& e, __m256i x)
{
    const __m256i carry0 = _mm256_and_si256(e.c0, x);
    e.c0 = _mm256_xor_si256(e.c0, x);
    if constexpr (N + 1 < 4) {
        e.c1 = _mm256_xor_si256(e.c1, carry0);
    } else {
        const __m256i carry1 = _mm256_and_si256(e.c1, carry0);
        e.c1 = _mm256_xor_si256(e.c1, carry0);
        if constexpr (N + 1 >= 8)
            e.c3 = _mm256_or_si256(e.c3, _mm256_and_si256(e.c2, carry1));
        e.c2 = _mm256_xor_si256(e.c2, carry1);
    }
}

template <int K, int J>
QT_AVX2 void summe256(Ebenen256& e, const uint64_t* const* spalten, size_t i)
{
    if constexpr (J < K) {
        dazu256<J>(e, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(spalten[J] + i)));
        summe256<K, J + 1>(e, spalten, i);
    }
}

template <int Bit>
QT_AVX2 __m256i ebene256(__m256i acc, __m256i c)
{
    return Bit ? _mm256_and_si256(acc, c) : _mm256_andnot_si256(c, acc);
}

template <int P, int H>
QT_AVX2 __m256i genau256(const Ebenen256& e)
{
    __m256i m = (H & 1) ? e.c0 : _mm256_xor_si256(e.c0, _mm256_set1_epi64x(-1));
    if constexpr (P >= 2)
        m = ebene256<(H >> 1) & 1>(m, e.c1);
    if constexpr (P >= 3)
        m = ebene256<(H >> 2) & 1>(m, e.c2);
    if constexpr (P >= 4)
        m = ebene256<(H >> 3) & 1>(m, e.c3);
    return m;
}

// Bits set per 64-bit lane.
QT_AVX2 __m256i popcount256(__m256i v)
{
    const __m256i tabelle = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 0, 1, 1, 2, 1, 2, 2, 3, 1, 2,
                                             2, 3, 2, 3, 3, 4);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i lo = _mm256_shuffle_epi8(tabelle, _mm256_and_si256(v, nibble));
    const __m256i hi = _mm256_shuffle_epi8(tabelle, _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble));
    return _mm256_sad_epu8(_mm256_add_epi8(lo, hi), _mm256_setzero_si256());
}

template <int K, int H>
QT_AVX2 void klassen256(const Ebenen256& e, uint32_t klassen, __m256i* summe)
{
    if ((klassen >> H) & 1)
        summe[H] = _mm256_add_epi64(summe[H], popcount256(genau256<ebenen(K), H>(e)));
    if constexpr (H < K)
        klassen256<K, H + 1>(e, klassen, summe);
}

template <int K>
__attribute__((target("avx2"))) void zaehle256(const uint64_t* const* spalten, size_t zeilen, size_t w, uint32_t klassen,
                                                int64_t* out)
{
    __m256i summe[K + 1];
    for (int h = 0; h <= K; ++h)
        summe[h] = _mm256_setzero_si256();
    for (size_t r = 0; r < zeilen; ++r, spalten += K)
        for (size_t i = 0; i < w; i += 4) {
            Ebenen256 e{_mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256()};
            if constexpr (K > 0) {
                e.c0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(spalten[0] + i));
                summe256<K, 1>(e, spalten, i);
            }
            klassen256<K, 0>(e, klassen, summe);
        }
    for (int h = 0; h <= K; ++h) {
        if (!((klassen >> h) & 1))
            continue;
        alignas(32) int64_t teile[4];
        _mm256_store_si256(reinterpret_cast<__m256i*>(teile), summe[h]);
        out[h] += teile[0] + teile[1] + teile[2] + teile[3];
    }
}

#undef QT_AVX512
#undef QT_AVX2

using ZaehlFn = void (*)(const uint64_t* const*, size_t, size_t, uint32_t, int64_t*);

template <template <int> class F, int... K>
constexpr auto tabelle(std::integer_sequence<int, K...>)
{
    return std::array<ZaehlFn, sizeof...(K)>{F<K>::fn...};
}
template <int K>
struct Fn512 {
    static constexpr ZaehlFn fn = zaehle512<K, 0>;
};
// The paying classes of type K fixed (the evaluation asks for those of every row).
template <int K>
struct Fn512Gewinn {
    static constexpr ZaehlFn fn = zaehle512<K, GewinnKlassen(K)>;
};
template <int K>
struct Fn256 {
    static constexpr ZaehlFn fn = zaehle256<K>;
};
constexpr auto kTabelle512 = tabelle<Fn512>(std::make_integer_sequence<int, 11>{});
constexpr auto kGewinn512 = tabelle<Fn512Gewinn>(std::make_integer_sequence<int, 11>{});
constexpr auto kTabelle256 = tabelle<Fn256>(std::make_integer_sequence<int, 11>{});

#endif // __x86_64__

Kern ermitteln()
{
#if defined(__x86_64__)
    if (platform::hatAvx512Popcnt())
        return Kern::Avx512;
    if (platform::hatAvx2())
        return Kern::Avx2;
#endif
    return Kern::Einfach;
}

std::atomic<Kern>& auswahl()
{
    static std::atomic<Kern> k{bester()};
    return k;
}

} // namespace

bool verfuegbar(Kern kern)
{
    switch (kern) {
    case Kern::Einfach:
        return true;
    case Kern::Avx2:
        return bester() != Kern::Einfach;
    case Kern::Avx512:
        return bester() == Kern::Avx512;
    }
    return false;
}

Kern bester()
{
    static const Kern k = ermitteln();
    return k;
}

Kern gewaehlt() { return auswahl().load(std::memory_order_relaxed); }

Kern waehlen(Kern kern)
{
    return auswahl().exchange(verfuegbar(kern) ? kern : Kern::Einfach, std::memory_order_relaxed);
}

size_t wortRaster(Kern kern)
{
    switch (kern) {
    case Kern::Avx512:
        return 8;
    case Kern::Avx2:
        return 4;
    case Kern::Einfach:
        break;
    }
    return 1;
}

void zaehle(Kern kern, const uint64_t* const* spalten, int k, size_t zeilen, size_t w, uint32_t klassen, int64_t* out)
{
    if (k < 0 || k > 10 || w == 0 || zeilen == 0)
        return;
    klassen &= (2u << k) - 1;   // no row reaches more hits than it has numbers
    if (klassen == 0)
        return;
#if defined(__x86_64__)
    if (kern == Kern::Avx512) {
        const auto ku = static_cast<size_t>(k);
        (klassen == GewinnKlassen(k) ? kGewinn512[ku] : kTabelle512[ku])(spalten, zeilen, w, klassen, out);
        return;
    }
    if (kern == Kern::Avx2) {
        kTabelle256[static_cast<size_t>(k)](spalten, zeilen, w, klassen, out);
        return;
    }
#endif
    zaehleEinfach(spalten, k, zeilen, w, klassen, out);
}

} // namespace gewinne::trefferkern
