#pragma once
// Exact winning chances of KENO: 20 of 70 numbers are drawn; a tip of KENO type k (2..10)
// has h hits with the probability C(20,h) * C(50,k-h) / C(70,k).
#include <QString>
#include <cstdint>

namespace tipplisten {

struct Bruch {
    uint64_t zaehler = 0;
    uint64_t nenner = 1;   // reduced, nenner > 0
    bool operator==(const Bruch&) const = default;
};

uint64_t Binomial(int n, int k);
Bruch TrefferWahrscheinlichkeit(int typ, int treffer);

// The prize of a class is Gewinnquote of core/modCheck.h.

// Chance of any prize, and the mean payout per euro staked, for a type.
Bruch GewinnWahrscheinlichkeit(int typ);
Bruch Ausschuettung(int typ);

// "1 : 12,71" (nenner / zaehler with two decimals, German format); "–" for 0.
QString ChanceText(const Bruch& b);
// "38 / 483" with German thousands separators.
QString BruchText(const Bruch& b);
// "47,21 %" (two decimals, rounded half up, German format).
QString ProzentText(const Bruch& b);

} // namespace tipplisten
