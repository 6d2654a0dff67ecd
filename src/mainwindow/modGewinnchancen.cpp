/*
 * Counts tips as whole numbers and turns the counts into reduced fractions, so nothing is rounded
 * before a fraction becomes text. Each probability divides the favourable tips from trefferAnzahl
 * by the Binomial(70, typ) possible ones, and gekuerzt brings the result to lowest terms.
 * ChanceText and ProzentText then round to hundredths.
 */
#include "mainwindow/modGewinnchancen.h"

#include "core/formate.h"
#include "core/modCheck.h"
#include <QLocale>
#include <numeric>

namespace tipplisten {

namespace {

Bruch gekuerzt(uint64_t z, uint64_t n)
{
    // The gcd is 0 only when both arguments are 0; 0/1 then keeps the denominator positive.
    const uint64_t g = std::gcd(z, n);
    return g ? Bruch{z / g, n / g} : Bruch{0, 1};
}

uint64_t trefferAnzahl(int typ, int treffer)
{
    return Binomial(20, treffer) * Binomial(50, typ - treffer);
}

QString gruppiert(uint64_t v)
{
    return FormatDeutsch(static_cast<qint64>(v), kFormatAnzahl);
}

} // namespace

uint64_t Binomial(int n, int k)
{
    // The 0 for an impossible choice makes trefferAnzahl give 0 when treffer exceeds typ.
    if (k < 0 || k > n)
        return 0;
    k = std::min(k, n - k);
    uint64_t r = 1;
    // Multiplying first keeps each division exact, because r is C(n-k+i, i) after step i:
    // Binomial(5, 2) goes 1, 4, 10.
    for (int i = 1; i <= k; ++i)
        r = r * static_cast<uint64_t>(n - k + i) / static_cast<uint64_t>(i);
    return r;
}

Bruch TrefferWahrscheinlichkeit(int typ, int treffer)
{
    return gekuerzt(trefferAnzahl(typ, treffer), Binomial(70, typ));
}

Bruch GewinnWahrscheinlichkeit(int typ)
{
    uint64_t z = 0;
    for (int h = 0; h <= typ; ++h)
        if (Gewinnquote(typ, h) > 0)
            z += trefferAnzahl(typ, h);
    return gekuerzt(z, Binomial(70, typ));
}

Bruch Ausschuettung(int typ)
{
    // Each hit count is weighted by its prize, so unlike a probability this sum may exceed the
    // denominator.
    uint64_t z = 0;
    for (int h = 0; h <= typ; ++h)
        z += static_cast<uint64_t>(Gewinnquote(typ, h)) * trefferAnzahl(typ, h);
    return gekuerzt(z, Binomial(70, typ));
}

QString ChanceText(const Bruch& b)
{
    if (b.zaehler == 0)
        return QStringLiteral("–");
    // nenner / zaehler in hundredths, rounded half up, in whole numbers only.
    const unsigned __int128 hundertstel = (static_cast<unsigned __int128>(b.nenner) * 200 / b.zaehler + 1) / 2;
    const auto ganz = static_cast<uint64_t>(hundertstel / 100);
    const auto rest = static_cast<int>(hundertstel % 100);
    return QStringLiteral("1 : ") + gruppiert(ganz) + QLatin1Char(',')
         + QString::number(rest).rightJustified(2, QLatin1Char('0'));
}

QString BruchText(const Bruch& b)
{
    return gruppiert(b.zaehler) + QStringLiteral(" / ") + gruppiert(b.nenner);
}

QString ProzentText(const Bruch& b)
{
    // Half up by way of doubled hundredths: 38/483 gives 1573, then (1573 + 1) / 2 = 787, shown as
    // 7,87 %.
    const unsigned __int128 hundertstel = (static_cast<unsigned __int128>(b.zaehler) * 20000 / b.nenner + 1) / 2;
    const auto ganz = static_cast<uint64_t>(hundertstel / 100);
    const auto rest = static_cast<int>(hundertstel % 100);
    return gruppiert(ganz) + QLatin1Char(',') + QString::number(rest).rightJustified(2, QLatin1Char('0'))
         + QStringLiteral(" %");
}

} // namespace tipplisten
