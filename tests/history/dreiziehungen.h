#pragma once
// A program folder holding a history of three draws in KENO.dat and KENOsort.dat: draw 3
// repeats all 20 numbers of draw 2. For the history window and its model.
#include "core/modOptionen.h"
#include "core/records.h"
#include "support/testenv.h"

#include <algorithm>
#include <vector>

// Twenty numbers from start on, three apart, around the board.
inline ZiehungsSatz draw(const char* datum, int start)
{
    ZiehungsSatz s;
    s.setDatum(QString::fromLatin1(datum));
    for (int i = 0; i < 20; ++i)
        s.z[static_cast<size_t>(i)] = static_cast<uint8_t>((start + i * 3 - 1) % 70 + 1);
    return s;
}

class DreiZiehungen : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        keno = {draw("01.03.2024", 1), draw("02.03.2024", 2), draw("03.03.2024", 2)};
        std::vector<ZiehungsSatz> sort;
        for (const ZiehungsSatz& z : keno) {
            ZiehungsSatz s = z;
            std::sort(s.z.begin(), s.z.end());
            sort.push_back(s);
        }
        testenv::writeFile(path("KENO.dat"), serialize(keno));
        testenv::writeFile(path("KENOsort.dat"), serialize(sort));
    }
    void TearDown() override
    {
        SetKommandozeile(std::nullopt);
        ProgramFolderTest::TearDown();
    }
    std::vector<ZiehungsSatz> keno;
};
