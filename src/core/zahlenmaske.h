#pragma once
// A set of the numbers 1..70 in two machine words, for fast comparisons of rows.
#include <cstdint>

// A set of numbers 1..70: number n is bit n-1 of lo (n <= 64) or bit n-65 of hi.
struct Zahlenmaske {
    uint64_t lo = 0;
    uint64_t hi = 0;
    void setze(int n)
    {
        if (n >= 1 && n <= 64)
            lo |= uint64_t(1) << (n - 1);
        else if (n >= 65 && n <= 70)
            hi |= uint64_t(1) << (n - 65);
    }
    bool operator==(const Zahlenmaske&) const = default;
};
