/*
 * Turns a stored text of four semicolon-separated numbers into a window size and place, limiting
 * each number before the size is checked.
 */
#include "mainwindow/modFensterFormat.h"

#include "core/modSubroutinen.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace tipplisten {

namespace {

constexpr double kGrenze = 1.0e7;   // twips; about 175 m, far beyond any screen

double feld(const QString& text)
{
    const double v = Val(text);
    return std::isfinite(v) ? std::clamp(v, -kGrenze, kGrenze) : (v > 0 ? kGrenze : -kGrenze);
}

} // namespace

std::optional<FensterFormat> FormatLesen(const QString& format)
{
    const QStringList f = format.split(QLatin1Char(';'));
    if (f.size() < 4)
        return std::nullopt;
    FensterFormat g{feld(f[0]), feld(f[1]), feld(f[2]), feld(f[3])};
    // Sizes below 1 are rejected, so 0.5 fails too; top and left may be negative.
    if (!(g.hoehe >= 1) || !(g.breite >= 1))
        return std::nullopt;
    return g;
}

} // namespace tipplisten
