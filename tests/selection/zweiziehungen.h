#pragma once
// The sorted draw file group play takes its newest draw from, as both its model and its
// window tests write it: 1..20 (01.01.2024), then 2, 5, 8, … 59 (02.01.2024, the newest).
#include "core/records.h"

#include <QByteArray>
#include <vector>

inline QByteArray zweiSortierteZiehungen()
{
    ZiehungsSatz a, b;
    a.setDatum("01.01.2024");
    b.setDatum("02.01.2024");
    for (int i = 0; i < 20; ++i) {
        a.z[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
        b.z[static_cast<size_t>(i)] = static_cast<uint8_t>(3 * i + 2);
    }
    return serialize(std::vector<ZiehungsSatz>{a, b});
}
