#pragma once
// The small history the analysis windows and their models are tried on: a temporary program
// folder whose KENO.dat holds three draws, 1..20 (01.01.2004), 51..70 and 21..40 (03.01.2004).
#include "support/testenv.h"

#include <QString>
#include <array>
#include <numeric>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

// Twenty numbers in a row from erste.
inline std::array<int, 20> folge(int erste)
{
    std::array<int, 20> a{};
    std::iota(a.begin(), a.end(), erste);
    return a;
}

class DreiZiehungen : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        testenv::writeFile(path("KENO.dat"), serialize(std::vector<ZiehungsSatz>{testenv::makeZiehung("01.01.2004", folge(1)),
                                                                                testenv::makeZiehung("02.01.2004", folge(51)),
                                                                                testenv::makeZiehung("03.01.2004", folge(21))}));
    }
};
