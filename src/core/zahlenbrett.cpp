/*
 * Turns a federal state's name into the direction in which the numbers run and lists all places
 * for it; a name that matches no case runs along the rows.
 */
#include "core/zahlenbrett.h"

namespace brett {

Anordnung anordnungFuer(const QString& bundesland)
{
    return bundesland == QLatin1String("Brandenburg") ? Anordnung::Spaltenweise : anordnungOhneBrandenburg(bundesland);
}

Anordnung anordnungOhneBrandenburg(const QString& bundesland)
{
    return bundesland == QLatin1String("Berlin") || bundesland == QLatin1String("Saarland") ? Anordnung::Spaltenweise
                                                                                            : Anordnung::Zeilenweise;
}

std::array<Platz, Zahlen> plaetze(Anordnung a)
{
    std::array<Platz, Zahlen> p{};
    // Number 11: Spaltenweise gives row 0, column 1.
    for (int n = 1; n <= Zahlen; ++n)
        p[static_cast<size_t>(n - 1)] = {reiheVon(n, a), spalteVon(n, a)};
    return p;
}

} // namespace brett
