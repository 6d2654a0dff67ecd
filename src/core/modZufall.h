#pragma once
// The random source of the number selection: uniform fractions in [0, 1). One generator
// for the whole selection (weighted choice, proposal sampler, tip generators, the shuffle of
// the chosen-number text). Stirring in the time of day changes the state without ever
// starting the sequence again, so a sampler that stirs before every value still gets fresh
// values within one clock tick, and a stir costs next to nothing. Tests install a scripted
// sequence.
#include <functional>

// Fraction with 53 random bits.
double AuswahlZufall();
// Fraction with 24 random bits (single precision).
double AuswahlZufallEinfach();
// Stirs the time of day into the generator's state.
void AuswahlZufall_Mischen();

// Test seam: a source of fractions in [0, 1) used instead of the generator (empty = the
// generator). Values outside [0, 1) read as 0. The single-precision form keeps 24 bits.
void setAuswahlZufall(std::function<double()> source);
