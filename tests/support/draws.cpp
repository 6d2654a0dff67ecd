/*
 * Makes draw records, either by a fixed formula or from a seeded generator, and turns a list of
 * them into the program's text and binary forms, in drawing order and sorted.
 */
#include "support/draws.h"

#include "core/modZiehungen.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <random>

namespace testenv {

std::vector<ZiehungsSatz> ziehungen(int n, int start)
{
    std::vector<ZiehungsSatz> out;
    const QDate erster(2004, 1, 1);
    // The steps k * 3 run from 0 to 57, below 70, so no number repeats within a draw. With i and
    // start 0 the record holds 58 first and 1 last.
    for (int i = 0; i < n; ++i) {
        ZiehungsSatz z;
        z.setDatum(erster.addDays(i).toString("dd.MM.yyyy"));
        // 20 different numbers, in drawing order descending (so the sorted files differ).
        for (int k = 0; k < 20; ++k)
            z.z[size_t(19 - k)] = uint8_t((i + start + k * 3) % 70 + 1);
        out.push_back(z);
    }
    return out;
}

std::vector<ZiehungsSatz> zufallsZiehungen(int n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::vector<ZiehungsSatz> out(static_cast<size_t>(n));
    std::array<uint8_t, 70> alle;
    for (int i = 0; i < 70; ++i)
        alle[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
    for (ZiehungsSatz& z : out) {
        // The array stays shuffled from draw to draw but always holds 1 to 70 once each, so its
        // first 20 entries differ.
        std::shuffle(alle.begin(), alle.end(), gen);
        z.setDatum(QStringLiteral("01.01.2020"));
        std::copy_n(alle.begin(), 20, z.z.begin());
    }
    return out;
}

DrawFiles drawFiles(const std::vector<ZiehungsSatz>& draws)
{
    // Sorts a copy, since the unsorted pair still needs the drawing order.
    std::vector<ZiehungsSatz> sortiert = draws;
    for (ZiehungsSatz& z : sortiert)
        std::sort(z.z.begin(), z.z.end());
    return {ZiehungenAlsText(draws), serialize(draws), ZiehungenAlsText(sortiert), serialize(sortiert)};
}

QByteArray drawText(const std::vector<ZiehungsSatz>& draws) { return ZiehungenAlsText(draws); }

} // namespace testenv
