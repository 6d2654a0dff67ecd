#pragma once
// Draw histories made up for the transfer tests: n draws on consecutive days with 20
// different numbers each, and the four draw files of them as the program writes them.
#include "core/records.h"

#include <QByteArray>
#include <vector>

namespace testenv {

// Draws 1..n starting on 01.01.2004 (first draw number shifted by start).
std::vector<ZiehungsSatz> ziehungen(int n, int start = 0);
// n draws of 20 different numbers 1..70 at random (the same for the same seed), in drawing
// order, all dated 01.01.2020.
std::vector<ZiehungsSatz> zufallsZiehungen(int n, unsigned seed);

struct DrawFiles {
    QByteArray kenoTxt, kenoDat, sortTxt, sortDat;
};
DrawFiles drawFiles(const std::vector<ZiehungsSatz>& draws);
// The draw text of an archive: heading, then "dd\tmm\tyyyy\t" and 20 numbers per draw.
QByteArray drawText(const std::vector<ZiehungsSatz>& draws);

} // namespace testenv
