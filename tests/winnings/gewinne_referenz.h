#pragma once
// The evaluation done the plain way, for the tests and the benchmark: a flag matrix of the
// drawn numbers, and for every row and every draw its numbers looked up one by one.
// Rows follow the row rule: type = distinct numbers 1..70, a value above 70 spoils the row.
#include "core/records.h"
#include "winnings/modGewinne.h"

#include <array>
#include <cstdint>
#include <vector>

using namespace gewinne;

struct ReferenzModell {
    std::array<std::array<int64_t, 12>, 11> summe{};   // class 11 = total
    std::array<std::array<int64_t, 11>, 11> paare{};   // pairs by type and hits (all classes)
    std::array<int64_t, 11> tipps{};
    std::array<int64_t, 11> gewinne{};
};

// n draws of the window tests, the i-th dated (i).01.2020 and holding the numbers i .. i+19.
inline std::vector<ZiehungsSatz> fortlaufendeZiehungen(int n)
{
    std::vector<ZiehungsSatz> draws;
    for (int i = 1; i <= n; ++i) {
        ZiehungsSatz z;
        z.setDatum(QStringLiteral("%1.01.2020").arg(i, 2, 10, QLatin1Char('0')));
        for (int j = 0; j < 20; ++j)
            z.z[static_cast<size_t>(j)] = static_cast<uint8_t>(i + j);
        draws.push_back(z);
    }
    return draws;
}

inline ReferenzModell referenzAuswertung(const std::vector<TippSatz>& rows, const std::vector<ZiehungsSatz>& draws)
{
    ReferenzModell r;
    const size_t d = draws.size();
    std::vector<uint8_t> gezogen(71 * d, 0);
    for (size_t i = 0; i < d; ++i)
        for (const uint8_t z : draws[i].z)
            if (z >= 1 && z <= 70)
                gezogen[z * d + i] = 1;
    for (const TippSatz& row : rows) {
        std::array<uint8_t, 71> flags{};
        bool kaputt = false;
        for (const uint8_t z : row.z) {
            if (z > 70)
                kaputt = true;
            else if (z > 0)
                flags[z] = 1;
        }
        if (kaputt)
            continue;
        int numbers[70];
        int k = 0;
        for (int n = 1; n <= 70; ++n)
            if (flags[static_cast<size_t>(n)])
                numbers[k++] = n;
        if (k < 2)
            continue;
        ++r.tipps[static_cast<size_t>(k)];
        for (size_t i = 0; i < d; ++i) {
            int h = 0;
            for (int j = 0; j < k; ++j)
                h += gezogen[static_cast<size_t>(numbers[j]) * d + i];
            const int32_t p = Gewinnquote(k, h);
            ++r.paare[static_cast<size_t>(k)][static_cast<size_t>(h)];
            r.summe[static_cast<size_t>(k)][static_cast<size_t>(h)] += p;
            if (p >= 1)
                ++r.gewinne[static_cast<size_t>(k)];
        }
    }
    for (auto& zeile : r.summe)
        for (size_t h = 0; h <= 10; ++h)
            zeile[11] += zeile[h];
    return r;
}

// True when the model holds the reference's sums, row counts, wins and the paying pairs.
inline bool gleich(const GewinnModell& m, const ReferenzModell& r)
{
    for (int k = 0; k <= 10; ++k) {
        const auto ku = static_cast<size_t>(k);
        if (m.TippsJeTyp[ku] != r.tipps[ku] || m.GewinneJeTyp[ku] != r.gewinne[ku])
            return false;
        for (size_t h = 0; h <= 11; ++h)
            if (m.Summe[ku][h] != r.summe[ku][h])
                return false;
        for (int h = 0; h <= 10; ++h)
            if (Gewinnquote(k, h) > 0 && m.Paare[ku][static_cast<size_t>(h)] != r.paare[ku][static_cast<size_t>(h)])
                return false;
    }
    return true;
}
