#pragma once
// The program's one source of random fractions, shared by the number selection and the tip
// generators: uniform values in [0, 1) with the full 53 bits of a double, so that a fraction
// times C(70, 10) reaches every rank. "Stirring" it with the time of day mixes the time into
// the running state; stirring again at the same time goes on with the sequence and never
// starts it again. Tests install a source of their own.
#include <cstdint>

class Zufallsquelle {
public:
    virtual ~Zufallsquelle() = default;
    virtual double naechste() = 0;          // [0, 1)
    virtual void mitTageszeitMischen() {}
};

// The source in force: the test's, or the program's own (xoshiro256**, seeded from the
// system at its first use). One thread at a time: the window that runs a generator on a
// worker thread is locked meanwhile.
Zufallsquelle& Zufall();

// nullptr: the program's own source again.
void setZufallFuerTests(Zufallsquelle* quelle);
