#pragma once
// The proposal of the number selection: two samples drawn by a rejection sampler around 36,
// counted into 70 classes; the classes whose count grew are proposed. The samples and the
// result are written to the work files aktuell.txt, vorhersage.txt and
// VorhersageErgebnis.txt in the program folder (Windows-1252, CRLF, decimal comma).
#include "platform/ergebnis.h"
#include "platform/progress.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace auswahl {

// Class counts of the latest proposal run: row 0 the first sample, row 1 the second;
// classes 1..70 (index 0 unused). Row 1 is the weight source "Verteilung nach Gaus".
extern std::array<std::array<int32_t, 71>, 2> GaussVerteilung;

// One sample value: stirs the random source, then candidates x = (mu - h) + 2h r (r with
// single precision) until u < exp(-s (x - mu)^2 / 2) / sqrt(2 pi s).
double GaussZufall(int mu, double s, double h);

// The class bounds of a sample: bound(j) = j * (max - min) / 70 + min, j = 1..70.
struct Klassen {
    double min = 0;
    double max = 0;
    std::array<double, 71> grenze{};
    std::array<int32_t, 71> anzahl{};     // values in class j: the first j with value <= bound(j)
};
Klassen Count_Verteilung(const std::vector<double>& werte);

// A sample value as written to the work files: up to 15 significant digits, decimal comma.
QString GaussWertText(double v);

// One run for anzahlZiehungen draws: N = 20 per draw values into aktuell.txt and N + 20 into
// vorhersage.txt, both counted into GaussVerteilung, and the 70 result lines (whole part of
// the class bound, blanks, count difference) into VorhersageErgebnis.txt. The values are
// counted as they stand in the files. progress is called now and then (it cannot cancel).
// A Fehler when a file could not be written, with the reason.
Ergebnis Make_GaussVorhersage(int32_t anzahlZiehungen, const platform::Progress& progress = {});

QString VorhersageErgebnisPfad();

} // namespace auswahl
