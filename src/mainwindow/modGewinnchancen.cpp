#include "mainwindow/modGewinnchancen.h"

#include "core/formate.h"
#include <QLocale>
#include <numeric>

namespace {

const int kQuoten[11][11] = {
    {}, {},
    {0, 0, 6},
    {0, 0, 1, 16},
    {0, 0, 1, 2, 22},
    {0, 0, 0, 2, 7, 100},
    {0, 0, 0, 1, 2, 15, 500},
    {0, 0, 0, 0, 1, 12, 100, 1000},
    {1, 0, 0, 0, 1, 2, 15, 100, 10000},
    {2, 0, 0, 0, 0, 2, 5, 20, 1000, 50000},
    {2, 0, 0, 0, 0, 2, 5, 15, 100, 1000, 100000},
};

Bruch gekuerzt(uint64_t z, uint64_t n)
{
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
    if (k < 0 || k > n)
        return 0;
    k = std::min(k, n - k);
    uint64_t r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * static_cast<uint64_t>(n - k + i) / static_cast<uint64_t>(i);
    return r;
}

Bruch TrefferWahrscheinlichkeit(int typ, int treffer)
{
    return gekuerzt(trefferAnzahl(typ, treffer), Binomial(70, typ));
}

int ChancenQuote(int typ, int treffer)
{
    if (typ < 2 || typ > 10 || treffer < 0 || treffer > typ)
        return 0;
    return kQuoten[typ][treffer];
}

Bruch GewinnWahrscheinlichkeit(int typ)
{
    uint64_t z = 0;
    for (int h = 0; h <= typ; ++h)
        if (ChancenQuote(typ, h) > 0)
            z += trefferAnzahl(typ, h);
    return gekuerzt(z, Binomial(70, typ));
}

Bruch Ausschuettung(int typ)
{
    uint64_t z = 0;
    for (int h = 0; h <= typ; ++h)
        z += static_cast<uint64_t>(ChancenQuote(typ, h)) * trefferAnzahl(typ, h);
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
    const unsigned __int128 hundertstel = (static_cast<unsigned __int128>(b.zaehler) * 20000 / b.nenner + 1) / 2;
    const auto ganz = static_cast<uint64_t>(hundertstel / 100);
    const auto rest = static_cast<int>(hundertstel % 100);
    return gruppiert(ganz) + QLatin1Char(',') + QString::number(rest).rightJustified(2, QLatin1Char('0'))
         + QStringLiteral(" %");
}
