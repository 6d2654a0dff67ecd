#pragma once
// Choosing the counting kernel in a test.
#include "winnings/trefferkern.h"

// Makes kern the chosen kernel while the object lives.
struct KernWahl {
    explicit KernWahl(gewinne::trefferkern::Kern k) : vorher(gewinne::trefferkern::waehlen(k)) {}
    ~KernWahl() { gewinne::trefferkern::waehlen(vorher); }
    KernWahl(const KernWahl&) = delete;
    KernWahl& operator=(const KernWahl&) = delete;
    gewinne::trefferkern::Kern vorher;
};
