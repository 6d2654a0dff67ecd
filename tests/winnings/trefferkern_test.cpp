#include "winnings/kernwahl.h"
#include "winnings/modGewinne.h"
#include "winnings/trefferkern.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

using namespace gewinne;

namespace {

using trefferkern::Kern;

std::vector<Kern> vektorKerne()
{
    std::vector<Kern> k;
    for (Kern kern : {Kern::Avx2, Kern::Avx512})
        if (trefferkern::verfuegbar(kern))
            k.push_back(kern);
    return k;
}

// Every vector kernel the processor has counts as the plain one: rows of 0 to 10 columns, some
// class sets and the paying classes of the type (which have kernels of their own), columns of
// random, empty and full words; one row at a time and three rows in one call, whose counts
// are the sums of the rows'.
TEST(Trefferkern, VectorKernelsCountAsThePlainOne)
{
    std::mt19937_64 gen(11);
    constexpr size_t w = 24;   // a multiple of every kernel's step
    std::vector<std::vector<uint64_t>> spalten(10, std::vector<uint64_t>(w));
    for (auto& s : spalten)
        for (size_t i = 0; i < w; ++i)
            s[i] = i == 3 ? 0 : i == 5 ? ~uint64_t(0) : gen() & gen();
    const uint64_t* cols[10];
    for (size_t j = 0; j < 10; ++j)
        cols[j] = spalten[j].data();
    for (Kern kern : vektorKerne()) {
        for (int k = 0; k <= 10; ++k) {
            // Three rows: the first k columns, the last k, and the first k backwards.
            std::vector<const uint64_t*> drei;
            for (int j = 0; j < k; ++j)
                drei.push_back(cols[j]);
            for (int j = 0; j < k; ++j)
                drei.push_back(cols[10 - k + j]);
            for (int j = 0; j < k; ++j)
                drei.push_back(cols[k - 1 - j]);
            for (uint32_t klassen : {0x7FFu, 0x1u, 0x7E1u, 0x554u, GewinnKlassen(k)}) {
                std::array<int64_t, 11> soll{}, ist{}, dreiSoll{}, dreiIst{};
                trefferkern::zaehle(Kern::Einfach, cols, k, w, klassen, soll.data());
                trefferkern::zaehle(kern, cols, k, w, klassen, ist.data());
                EXPECT_EQ(ist, soll) << "kernel " << static_cast<int>(kern) << ", k " << k << ", classes " << klassen;
                for (size_t r = 0; r < 3; ++r)
                    trefferkern::zaehle(Kern::Einfach, drei.data() + r * static_cast<size_t>(k), k, w, klassen,
                                        dreiSoll.data());
                trefferkern::zaehle(kern, drei.data(), k, 3, w, klassen, dreiIst.data());
                EXPECT_EQ(dreiIst, dreiSoll) << "three rows, kernel " << static_cast<int>(kern) << ", k " << k
                                             << ", classes " << klassen;
            }
        }
    }
}

// Through the counter: draw counts around every kernel's step, so the padding after the last
// draw is taken off class 0 in each; the classes add up to the draws.
TEST(Trefferkern, CounterGivesTheSameCountsWithEveryKernel)
{
    std::mt19937 gen(5);
    std::uniform_int_distribution<int> zahl(1, 70);
    for (int anzahl : {1, 63, 64, 65, 255, 256, 257, 511, 512, 513, 1000}) {
        std::vector<Zahlenmaske> draws(static_cast<size_t>(anzahl));
        for (Zahlenmaske& m : draws)
            for (int j = 0; j < 20; ++j)
                m.setze(zahl(gen));
        std::vector<Zahlenmaske> rows(40);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t j = 0; j < r % 11; ++j)
                rows[r].setze(zahl(gen));
        std::vector<std::array<int64_t, 11>> soll(rows.size());
        {
            const KernWahl wahl(Kern::Einfach);
            const Trefferzaehler z(draws);
            for (size_t r = 0; r < rows.size(); ++r) {
                z.verteilung(rows[r], 0x7FF, soll[r].data());
                int64_t alle = 0;
                for (int64_t c : soll[r])
                    alle += c;
                EXPECT_EQ(alle, anzahl);
            }
        }
        for (Kern kern : vektorKerne()) {
            const KernWahl wahl(kern);
            const Trefferzaehler z(draws);
            for (size_t r = 0; r < rows.size(); ++r) {
                std::array<int64_t, 11> ist{};
                z.verteilung(rows[r], 0x7FF, ist.data());
                EXPECT_EQ(ist, soll[r]) << anzahl << " draws, row " << r << ", kernel " << static_cast<int>(kern);
            }
        }
    }
}

// A group of rows of one type counts as its rows one by one, with every kernel: groups longer
// than the counter hands the kernel at once, the padding after the last draw taken off once
// per row.
TEST(Trefferkern, GroupOfRowsCountsAsItsRowsOneByOne)
{
    std::mt19937 gen(9);
    std::uniform_int_distribution<int> zahl(1, 70);
    std::vector<Zahlenmaske> draws(1000);
    for (Zahlenmaske& m : draws)
        for (int j = 0; j < 20; ++j)
            m.setze(zahl(gen));
    std::vector<Kern> kerne = vektorKerne();
    kerne.push_back(Kern::Einfach);
    for (int k : {2, 6, 10}) {
        std::vector<Zahlenmaske> rows(150);
        for (Zahlenmaske& m : rows)
            while (std::popcount(m.lo) + std::popcount(m.hi) < k)
                m.setze(zahl(gen));
        std::array<int64_t, 11> soll{};
        {
            const KernWahl wahl(Kern::Einfach);
            const Trefferzaehler z(draws);
            for (const Zahlenmaske& m : rows)
                z.verteilung(m, 0x7FF, soll.data());
        }
        for (Kern kern : kerne) {
            const KernWahl wahl(kern);
            const Trefferzaehler z(draws);
            for (uint32_t klassen : {0x7FFu, GewinnKlassen(k)}) {
                std::array<int64_t, 11> ist{};
                z.verteilungen(rows.data(), rows.size(), k, klassen, ist.data());
                for (size_t h = 0; h <= 10; ++h)
                    EXPECT_EQ(ist[h], (klassen >> h) & 1 ? soll[h] : 0)
                        << "k " << k << ", class " << h << ", kernel " << static_cast<int>(kern);
            }
        }
    }
}

} // namespace
