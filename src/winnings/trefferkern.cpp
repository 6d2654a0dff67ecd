#include "winnings/trefferkern.h"

#include "core/modCheck.h"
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
void zaehleEinfach(const uint64_t* const* spalten, int k, size_t w, uint32_t klassen, int64_t* out)
{
    int liste[11];
    int n = 0;
    for (int h = 0; h <= k; ++h)
        if ((klassen >> h) & 1)
            liste[n++] = h;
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

// ---- AVX-512: eight words per step, the planes combined with ternary logic

struct Ebenen512 {
    __m512i c0, c1, c2, c3;
};

// Adds the column x to planes that hold counts of up to N (N >= 1).
template <int N>
QT_AVX512 void dazu512(Ebenen512& e, __m512i x)
{
    if constexpr (N + 1 < 4) {
        e.c1 = _mm512_ternarylogic_epi64(e.c1, e.c0, x, 0x78);   // c1 ^ (c0 & x)
        e.c0 = _mm512_xor_si512(e.c0, x);
    } else if constexpr (N + 1 < 8) {
        const __m512i carry1 = _mm512_ternarylogic_epi64(e.c1, e.c0, x, 0x80);   // c1 & c0 & x
        e.c1 = _mm512_ternarylogic_epi64(e.c1, e.c0, x, 0x78);
        e.c0 = _mm512_xor_si512(e.c0, x);
        e.c2 = _mm512_xor_si512(e.c2, carry1);
    } else {
        const __m512i carry1 = _mm512_ternarylogic_epi64(e.c1, e.c0, x, 0x80);
        e.c1 = _mm512_ternarylogic_epi64(e.c1, e.c0, x, 0x78);
        e.c0 = _mm512_xor_si512(e.c0, x);
        e.c3 = _mm512_ternarylogic_epi64(e.c3, e.c2, carry1, 0xF8);   // c3 | (c2 & carry1)
        e.c2 = _mm512_xor_si512(e.c2, carry1);
    }
}

template <int K, int J>
QT_AVX512 void summe512(Ebenen512& e, const uint64_t* const* spalten, size_t i)
{
    if constexpr (J < K) {
        dazu512<J>(e, _mm512_loadu_si512(spalten[J] + i));
        summe512<K, J + 1>(e, spalten, i);
    }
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

template <int K, int H>
QT_AVX512 void klassen512(const Ebenen512& e, uint32_t klassen, __m512i* summe)
{
    if ((klassen >> H) & 1)
        summe[H] = _mm512_add_epi64(summe[H], _mm512_popcnt_epi64(genau512<ebenen(K), H>(e)));
    if constexpr (H < K)
        klassen512<K, H + 1>(e, klassen, summe);
}

template <int K>
__attribute__((target("avx512f,avx512vpopcntdq"))) void zaehle512(const uint64_t* const* spalten, size_t w,
                                                                   uint32_t klassen, int64_t* out)
{
    __m512i summe[K + 1];
    for (int h = 0; h <= K; ++h)
        summe[h] = _mm512_setzero_si512();
    for (size_t i = 0; i < w; i += 8) {
        Ebenen512 e{_mm512_setzero_si512(), _mm512_setzero_si512(), _mm512_setzero_si512(), _mm512_setzero_si512()};
        if constexpr (K > 0) {
            e.c0 = _mm512_loadu_si512(spalten[0] + i);
            summe512<K, 1>(e, spalten, i);
        }
        klassen512<K, 0>(e, klassen, summe);
    }
    for (int h = 0; h <= K; ++h) {
        if (!((klassen >> h) & 1))
            continue;
        alignas(64) int64_t teile[8];
        _mm512_store_si512(teile, summe[h]);
        for (int64_t t : teile)
            out[h] += t;
    }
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
__attribute__((target("avx2"))) void zaehle256(const uint64_t* const* spalten, size_t w, uint32_t klassen, int64_t* out)
{
    __m256i summe[K + 1];
    for (int h = 0; h <= K; ++h)
        summe[h] = _mm256_setzero_si256();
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

using ZaehlFn = void (*)(const uint64_t* const*, size_t, uint32_t, int64_t*);

template <template <int> class F, int... K>
constexpr auto tabelle(std::integer_sequence<int, K...>)
{
    return std::array<ZaehlFn, sizeof...(K)>{F<K>::fn...};
}
template <int K>
struct Fn512 {
    static constexpr ZaehlFn fn = zaehle512<K>;
};
template <int K>
struct Fn256 {
    static constexpr ZaehlFn fn = zaehle256<K>;
};
constexpr auto kTabelle512 = tabelle<Fn512>(std::make_integer_sequence<int, 11>{});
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

void zaehle(Kern kern, const uint64_t* const* spalten, int k, size_t w, uint32_t klassen, int64_t* out)
{
    if (k < 0 || k > 10 || w == 0)
        return;
    klassen &= (2u << k) - 1;   // no row reaches more hits than it has numbers
    if (klassen == 0)
        return;
#if defined(__x86_64__)
    if (kern == Kern::Avx512) {
        kTabelle512[static_cast<size_t>(k)](spalten, w, klassen, out);
        return;
    }
    if (kern == Kern::Avx2) {
        kTabelle256[static_cast<size_t>(k)](spalten, w, klassen, out);
        return;
    }
#endif
    zaehleEinfach(spalten, k, w, klassen, out);
}

} // namespace gewinne::trefferkern
