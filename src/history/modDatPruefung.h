#pragma once
// The check of downloaded draw files before they take the place of the program's own:
// KENO.dat and KENOsort.dat must be whole 30-byte records with real dates and 20 different
// numbers 1..70 (ascending in KENOsort.dat), keno.txt and KENOsort.txt a heading line and one
// valid line per draw. Files checked in one run must agree: the same draws, dates and numbers
// in every file of the set.
//
// A file can be checked while it arrives: beginne(), then weiter() with each piece in order,
// then beende(). The outcome is the same as that of pruefe() on the whole content. Meanwhile
// the pieces are read on a thread of its own, so the caller goes on receiving the next ones.
#include "core/records.h"
#include "platform/ergebnis.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class modDatPruefung {
public:
    modDatPruefung();
    ~modDatPruefung();

    // Checks the file of that name (keno.txt, KENO.dat, KENOsort.txt, KENOsort.dat) with the
    // given content against itself and against the files checked before: Ok when valid, else
    // Fehler with the German reason.
    Ergebnis pruefe(const QString& datei, const QByteArray& inhalt);

    // The same check piece by piece: beende() gives what pruefe() gives for the pieces joined.
    void beginne(const QString& datei);
    void weiter(const char* daten, qsizetype laenge);
    Ergebnis beende();

    // A draw as the files are compared: its date as yyyymmdd and its numbers as a set (number
    // n is bit n % 64 of word n / 64), whatever their order in the file.
    struct Ziehung {
        int32_t datum = 0;
        std::array<uint64_t, 2> zahlen{};
        bool operator==(const Ziehung&) const = default;
    };
    // One file alone, with the draws read (up to the first fault when it fails).
    static ErgebnisMit<std::vector<Ziehung>> pruefeDatDatei(const QString& datei, const QByteArray& inhalt, bool aufsteigend);
    static ErgebnisMit<std::vector<Ziehung>> pruefeTextForm(const QString& datei, const QByteArray& inhalt);

    // The draws are read by kernels chosen for the processor: with AVX2 where it has it, else
    // the plain ones (the same results). Test seam: true makes every check use the plain ones.
    static void setPlainKernelsForTests(bool plain);
    static bool hasFastKernels();
    // Test seam: a line of the program's own form ("dd<TAB>mm<TAB>yyyy", twenty "<TAB>nn", CR
    // LF or LF) read at fixed places by the chosen kernel or the plain one, from the 72 bytes
    // at p: its length with its end and the draw in e, or 0 for a line left to the general way.
    static qsizetype readOwnLineForTests(const char* p, Ziehung& e, bool plain);

    class Leser;

private:
    struct Stand {
        QString datei;
        std::vector<Ziehung> ziehungen;
    };
    std::vector<Stand> geprueft_;
    class Nebenher;
    void starte(const QString& datei);

    std::unique_ptr<Leser> laufend_;
    std::unique_ptr<Nebenher> nebenher_;   // reads for laufend_ on its own thread
};
