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
// one at a time. Each column is loaded once into a register and read from there. A class is
// then told from as few planes as tell it apart from the counts a row of K can reach.

struct Ebenen512 {
    __m512i c[4];
};

QT_AVX512 __m512i lade512(const uint64_t* p)
{
    __m512i x = _mm512_loadu_si512(p);
    // Keeps the column in a register: folded into each operation that reads it, it would be
    // loaded again for each of them.
    asm("" : "+v"(x));
    return x;
}

// a + b + c = s + 2 k. The carry is taken from a, b and the sum (a where a equals b, else not
// the sum), so that each operation overwrites an input it is the last to read and the pair
// needs no copy of a register.
QT_AVX512 void voll512(__m512i a, __m512i b, __m512i c, __m512i& s, __m512i& k)
{
    s = _mm512_ternarylogic_epi64(c, a, b, 0x96);   // a ^ b ^ c
    k = _mm512_ternarylogic_epi64(a, b, s, 0xD4);   // a == b ? a : ~s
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
        e.c[0] = x[0];
    } else if constexpr (K == 2) {
        halb512(x[0], x[1], e.c[0], e.c[1]);
    } else if constexpr (K == 3) {
        voll512(x[0], x[1], x[2], e.c[0], e.c[1]);
    } else if constexpr (K == 4) {
        voll512(x[0], x[1], x[2], s1, a);
        halb512(s1, x[3], e.c[0], b);
        halb512(a, b, e.c[1], e.c[2]);
    } else if constexpr (K == 5) {
        voll512(x[0], x[1], x[2], s1, a);
        voll512(s1, x[3], x[4], e.c[0], b);
        halb512(a, b, e.c[1], e.c[2]);
    } else if constexpr (K == 6) {
        voll512(x[0], x[1], x[2], s1, a);
        voll512(x[3], x[4], x[5], s2, b);
        halb512(s1, s2, e.c[0], c);
        voll512(a, b, c, e.c[1], e.c[2]);
    } else if constexpr (K == 7) {
        voll512(x[0], x[1], x[2], s1, a);
        voll512(x[3], x[4], x[5], s2, b);
        voll512(s1, s2, x[6], e.c[0], c);
        voll512(a, b, c, e.c[1], e.c[2]);
    } else if constexpr (K == 8) {
        voll512(x[0], x[1], x[2], s1, a);
        voll512(x[3], x[4], x[5], s2, b);
        voll512(s1, s2, x[6], s3, c);
        halb512(s3, x[7], e.c[0], d);
        voll512(a, b, c, t, f);
        halb512(t, d, e.c[1], g);
        halb512(f, g, e.c[2], e.c[3]);
    } else if constexpr (K == 9) {
        voll512(x[0], x[1], x[2], s1, a);
        voll512(x[3], x[4], x[5], s2, b);
        voll512(x[6], x[7], x[8], s3, c);
        voll512(s1, s2, s3, e.c[0], d);
        voll512(a, b, c, t, f);
        halb512(t, d, e.c[1], g);
        halb512(f, g, e.c[2], e.c[3]);
    } else if constexpr (K == 10) {
        voll512(x[0], x[1], x[2], s1, a);
        voll512(x[3], x[4], x[5], s2, b);
        voll512(x[6], x[7], x[8], s3, c);
        voll512(s1, s2, s3, s4, d);
        halb512(s4, x[9], e.c[0], f);
        voll512(a, b, c, t, g);
        voll512(t, d, f, e.c[1], h);
        halb512(g, h, e.c[2], e.c[3]);
    }
    return e;
}

// Which planes tell a count of H apart from every other count a row of K numbers can reach, as
// bits (plane b = bit b): the fewest that do. With K = 10, say, only 8, 9 and 10 have plane 3
// set, so 9 is planes 3 and 0 (11 cannot occur), and 10 planes 3 and 1.
constexpr unsigned trennEbenen(int K, int H)
{
    const unsigned alle = (1u << ebenen(K)) - 1;
    unsigned beste = alle;
    for (unsigned s = 1; s <= alle; ++s) {
        bool trennt = true;
        for (int v = 0; v <= K && trennt; ++v)
            trennt = v == H || ((static_cast<unsigned>(v ^ H) & s) != 0);
        if (trennt && std::popcount(s) < std::popcount(beste))
            beste = s;
    }
    return beste;
}

// The ternary-logic table that is 1 exactly where (a, b, c) equals the bits (h0, h1, h2).
constexpr int gleichTabelle(int h0, int h1, int h2) { return 1 << ((h0 << 2) | (h1 << 1) | h2); }

// Whether class H is counted by its complement: where the planes that tell a count of H are all
// 0 there, the positions with any of them set are those planes ored (nothing inverted, and for
// one or two planes one operation fewer), and the class is all positions less those.
template <int K, int H>
constexpr bool gegenteil()
{
    return (static_cast<unsigned>(H) & trennEbenen(K, H)) == 0;
}

// a & ~b (written with vector operators: the intrinsic warns of an undefined value in GCC 12).
QT_AVX512 __m512i ohne512(__m512i a, __m512i b)
{
    return reinterpret_cast<__m512i>(reinterpret_cast<__v8du>(a) & ~reinterpret_cast<__v8du>(b));
}

// The i-th plane of the set s, lowest first.
constexpr int ebeneVon(unsigned s, int i)
{
    for (; i > 0; --i)
        s &= s - 1;
    return std::countr_zero(s);
}

// The plane a combination of the planes that tell H starts from: one that is set at H, so that
// nothing needs to be inverted, or any one of them for gegenteil.
constexpr int ersteEbene(int K, int H)
{
    const unsigned s = trennEbenen(K, H);
    const unsigned gesetzt = s & static_cast<unsigned>(H);
    return std::countr_zero(gesetzt ? gesetzt : s);
}

// The positions whose count is H, or for gegenteil<K, H>() those whose count is not H.
template <int K, int H>
QT_AVX512 __m512i genau512(const Ebenen512& e)
{
    constexpr unsigned s = trennEbenen(K, H);
    constexpr int n = std::popcount(s);
    constexpr int b0 = ebeneVon(s, 0), b1 = ebeneVon(s, n > 1 ? 1 : 0), b2 = ebeneVon(s, n > 2 ? 2 : 0);
    constexpr int h0 = (H >> b0) & 1, h1 = (H >> b1) & 1, h2 = (H >> b2) & 1;
    // The tables as named constants: an unoptimised build takes only those as immediates.
    constexpr int oder = 0xFE;   // a | b | c
    constexpr int drei = gegenteil<K, H>() ? oder : gleichTabelle(h0, h1, h2);
    constexpr int dreiUnten = gleichTabelle(H & 1, (H >> 1) & 1, (H >> 2) & 1), vier = (H >> 3) & 1 ? 0x80 : 0x08;
    if constexpr (n == 1) {
        return e.c[b0];
    } else if constexpr (n == 2) {
        if constexpr (h0 && h1)
            return _mm512_and_si512(e.c[b0], e.c[b1]);
        else if constexpr (h0)
            return ohne512(e.c[b0], e.c[b1]);
        else if constexpr (h1)
            return ohne512(e.c[b1], e.c[b0]);
        else
            return _mm512_or_si512(e.c[b0], e.c[b1]);
    } else if constexpr (n == 3) {
        return _mm512_ternarylogic_epi64(e.c[b0], e.c[b1], e.c[b2], drei);
    } else if constexpr (gegenteil<K, H>()) {
        return _mm512_or_si512(_mm512_ternarylogic_epi64(e.c[0], e.c[1], e.c[2], oder), e.c[3]);
    } else {
        // All four planes: the lower three, then plane 3.
        const __m512i d = _mm512_ternarylogic_epi64(e.c[0], e.c[1], e.c[2], dreiUnten);
        return _mm512_ternarylogic_epi64(e.c[3], d, d, vier);   // (c3 == h3) & d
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
        summe[H] = _mm512_add_epi64(summe[H], _mm512_popcnt_epi64(genau512<K, H>(e)));
    if constexpr (H < K)
        klassen512<K, Fest, H + 1>(e, klassen, summe);
}

// The columns' words i .. i + 7 into registers, the pointers kept in registers as well.
template <size_t... J>
QT_AVX512 void lade512(const uint64_t* const* p, size_t i, __m512i* x, std::index_sequence<J...>)
{
    ((x[J] = lade512(p[J] + i)), ...);
}

// positionen: the positions counted in all (rows times bits), for the classes counted by
// their complement.
template <int K, uint32_t Fest, int H>
QT_AVX512 void abgeben512(const __m512i* summe, uint32_t klassen, int64_t positionen, int64_t* out)
{
    if (gezaehlt<Fest, H>(klassen)) {
        alignas(64) int64_t teile[8];
        _mm512_store_si512(teile, summe[H]);
        int64_t n = 0;
        for (int64_t t : teile)
            n += t;
        out[H] += gegenteil<K, H>() ? positionen - n : n;
    }
    if constexpr (H < K)
        abgeben512<K, Fest, H + 1>(summe, klassen, positionen, out);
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
    // The row's column pointers are read from the caller's array (and kept in registers over
    // its words): a copy of them made here would be written with vector stores that the loads
    // of single pointers cannot take their values from, a stall of tens of cycles per row.
    for (size_t r = 0; r < zeilen; ++r, spalten += K) {
        for (size_t i = 0; i < w; i += 8) {
            __m512i x[K > 0 ? K : 1];
            lade512(spalten, i, x, std::make_index_sequence<K>{});
            klassen512<K, Fest, 0>(baum512<K>(x), klassen, summe);
        }
    }
    abgeben512<K, Fest, 0>(summe, klassen, static_cast<int64_t>(zeilen * w * 64), out);
}

// ---- AVX2: four words per step; popcount by nibble table, summed per word. A class is told
// from the same planes as in the AVX-512 kernel.

struct Ebenen256 {
    __m256i c[4];
};

template <int N>
QT_AVX2 void dazu256(Ebenen256& e, __m256i x)
{
    const __m256i carry0 = _mm256_and_si256(e.c[0], x);
    e.c[0] = _mm256_xor_si256(e.c[0], x);
    if constexpr (N + 1 < 4) {
        e.c[1] = _mm256_xor_si256(e.c[1], carry0);
    } else {
        const __m256i carry1 = _mm256_and_si256(e.c[1], carry0);
        e.c[1] = _mm256_xor_si256(e.c[1], carry0);
        if constexpr (N + 1 >= 8)
            e.c[3] = _mm256_or_si256(e.c[3], _mm256_and_si256(e.c[2], carry1));
        e.c[2] = _mm256_xor_si256(e.c[2], carry1);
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

// The planes that tell H, from plane B up, combined onto m (which starts as ersteEbene): anded
// as set where H has the bit and as not set where it has not, or ored for gegenteil.
template <int K, int H, int B = 0>
QT_AVX2 __m256i genau256(const Ebenen256& e, __m256i m)
{
    constexpr unsigned s = trennEbenen(K, H);
    if constexpr (B > 3) {
        return m;
    } else if constexpr (!((s >> B) & 1) || B == ersteEbene(K, H)) {
        return genau256<K, H, B + 1>(e, m);
    } else if constexpr (gegenteil<K, H>()) {
        return genau256<K, H, B + 1>(e, _mm256_or_si256(m, e.c[B]));
    } else if constexpr ((H >> B) & 1) {
        return genau256<K, H, B + 1>(e, _mm256_and_si256(m, e.c[B]));
    } else {
        return genau256<K, H, B + 1>(e, _mm256_andnot_si256(e.c[B], m));
    }
}

// The positions whose count is H, or for gegenteil<K, H>() those whose count is not H.
template <int K, int H>
QT_AVX2 __m256i genau256(const Ebenen256& e)
{
    return genau256<K, H>(e, e.c[ersteEbene(K, H)]);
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
        summe[H] = _mm256_add_epi64(summe[H], popcount256(genau256<K, H>(e)));
    if constexpr (H < K)
        klassen256<K, H + 1>(e, klassen, summe);
}

template <int K, int H>
QT_AVX2 void abgeben256(const __m256i* summe, uint32_t klassen, int64_t positionen, int64_t* out)
{
    if ((klassen >> H) & 1) {
        alignas(32) int64_t teile[4];
        _mm256_store_si256(reinterpret_cast<__m256i*>(teile), summe[H]);
        const int64_t n = teile[0] + teile[1] + teile[2] + teile[3];
        out[H] += gegenteil<K, H>() ? positionen - n : n;
    }
    if constexpr (H < K)
        abgeben256<K, H + 1>(summe, klassen, positionen, out);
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
                e.c[0] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(spalten[0] + i));
                summe256<K, 1>(e, spalten, i);
            }
            klassen256<K, 0>(e, klassen, summe);
        }
    abgeben256<K, 0>(summe, klassen, static_cast<int64_t>(zeilen * w * 64), out);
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
