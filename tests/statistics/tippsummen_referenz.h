#pragma once
// The plain way of counting tip sums: for each draw, every choice of t positions out of its
// c numbers in range, visited one by one in lexicographic order, each sum counted. The
// tests and the benchmark hold the counting against it.
#include "core/records.h"

#include <cstdint>
#include <vector>

namespace referenz {

inline void zaehleWahlen(const uint8_t* zahlen, int c, int t, int kleinste, std::vector<qint64>& anzahl)
{
    if (c < t)
        return;
    int p[10];
    for (int k = 0; k < t; ++k)
        p[k] = k;
    for (;;) {
        int s = 0;
        for (int k = 0; k < t; ++k)
            s += zahlen[p[k]];
        ++anzahl[static_cast<size_t>(s - kleinste)];
        int k = t - 1;
        while (k >= 0 && p[k] == c - t + k)
            --k;
        if (k < 0)
            return;
        ++p[k];
        for (int j = k + 1; j < t; ++j)
            p[j] = p[j - 1] + 1;
    }
}

// The counts of every draw's numbers in von..bis, by sum from kleinste.
inline std::vector<qint64> tippsummen(const std::vector<ZiehungsSatz>& ziehungen, int t, int von, int bis)
{
    const int kleinste = t * von + t * (t - 1) / 2;
    const int groesste = t * bis - t * (t - 1) / 2;
    std::vector<qint64> anzahl(static_cast<size_t>(groesste - kleinste + 1), 0);
    for (const ZiehungsSatz& z : ziehungen) {
        uint8_t imBereich[20];
        int c = 0;
        for (uint8_t n : z.z)
            if (n >= von && n <= bis)
                imBereich[c++] = n;
        zaehleWahlen(imBereich, c, t, kleinste, anzahl);
    }
    return anzahl;
}

} // namespace referenz
