#pragma once
// The draw statistics of the analysis windows: the play-slip groups, the frequencies over a
// range of draws (draw analysis), the weighted ranking of the numbers, the longest-absent
// number at each draw position, and what their charts, lists and hand-overs show.
//
// The history is read once per command (Ziehungen_lesen: KENO.dat, read-only, in blocks) and
// handed to the computations; nothing here processes events or needs a cancel.
//
// How to use it:
//   const auto ziehungen = statistik::Ziehungen_lesen();          // never creates KENO.dat
//   if (Ergebnis e = statistik::VonBis_pruefen(von, bis); !e) ShowMsgBox(e.grund, vbInformation, ...);
//   const statistik::Zaehlung z = statistik::Auswertung_berechnen(ziehungen, von, bis);
//   statistik::Auswertung_uebernehmen(z, ziehungen);               // the shared statistics
//   (or: auto m = statistik::Auswertung_Matrix(ziehungen, z); on a worker, then on the window's
//    thread statistik::Auswertung_uebernehmen(z, std::move(m));)
//   graph->setPoints(statistik::Auswertung_Punkte(z, statistik::Diagramm::Zahlen));
//
//   const auto r = statistik::Rangfolge_berechnen(ziehungen, statistik::Gewichte_lesen(text));
//   statistik::Rangfolge_uebernehmen(r, ziehungen);
//   graph->setPoints(statistik::Rangfolge_Punkte(r, von, bis));
//   hand over statistik::Rangfolge_Uebergabe(r, von, bis)
//
//   const QStringList liste = statistik::Ausbleiber_Liste(statistik::Ausbleiber_berechnen(ziehungen));
//   hand over statistik::Ausbleiber_Uebergabe(liste)
// A number outside 1..70 in a record counts nowhere.
#include "platform/ergebnis.h"
#include "core/records.h"
#include "platform/diagrammpunkt.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace statistik {

// The groups of the counts are those of core/zahlenbrett.h: the rows and columns of a board
// of ten rows of seven numbered along the rows, the decades and the final digits. Rows,
// columns and decades are counted from 1 here, final digits from 0.
inline bool gueltig(int z) { return z >= 1 && z <= 70; }

// The whole history of KENO.dat in the program folder (or of pfad), oldest first; a
// missing file reads as none and is not created.
std::vector<ZiehungsSatz> Ziehungen_lesen(const QString& pfad = QString());

// ---- draw analysis ----
struct Zaehlung {
    int von = 0;
    int bis = 0;                                  // 0 handed in stands for N
    int n = 0;                                    // records in the history
    int32_t ziehungsAnzahl = 0;                   // bis - von + 1
    std::array<int32_t, 71> haeufigkeit{};        // per number 1..70
    std::array<int32_t, 11> reihen{};             // per row 1..10
    std::array<int32_t, 8> spalten{};             // per column 1..7
    std::array<int32_t, 8> dekaden{};             // per decade 1..7
    std::array<int32_t, 10> endziffern{};         // per final digit 0..9
    std::array<uint8_t, 71> neueste{};            // 1 for the numbers of the newest draw
    QString letzteDatum;                          // date of record bis
};

// von > bis is refused: "Der Von-Wert darf nicht größer sein als der Bis-Wert."
Ergebnis VonBis_pruefen(int von, int bis);

// Counts the records von..bis (bis 0: the newest); the range is limited to 1..N.
Zaehlung Auswertung_berechnen(const std::vector<ZiehungsSatz>& ziehungen, int von, int bis);

// The shared statistics after an analysis: Haeufigkeit over the range, ZiehungsMatrix
// 0..N with 1s only inside von..bis, AnzahlZiehungen = bis, LetzteZiehungDatum of record bis.
void Auswertung_uebernehmen(const Zaehlung& z, const std::vector<ZiehungsSatz>& ziehungen);
// The same in two steps: the matrix of the range made beforehand (on any thread), then taken
// over as it stands.
std::vector<std::array<uint8_t, 71>> Auswertung_Matrix(const std::vector<ZiehungsSatz>& ziehungen, const Zaehlung& z);
void Auswertung_uebernehmen(const Zaehlung& z, std::vector<std::array<uint8_t, 71>>&& matrix);

enum class Diagramm { Zahlen = 1, Reihen, Spalten, Endziffern, Dekaden };
QVector<platform::DiagrammPunkt> Auswertung_Punkte(const Zaehlung& z, Diagramm d, int labelSchritt = 5);
QString Auswertung_Titel(Diagramm d, int32_t ziehungsAnzahl);
QString Auswertung_Dateiname(Diagramm d, int32_t ziehungsAnzahl);
QString Auswertung_Statustext(Diagramm d);
// "Stand: <datum> (ZhgNr. <von> bis <bis> = <n> Ziehungen)", numbers with German grouping.
QString Auswertung_Fusszeile(const QString& datum, qint64 von, qint64 bis, qint64 anzahl);

// ---- number ranking ----
// The five weights as indices 0..20 of their percentage (i x 5 %), in the order numbers,
// rows, columns, decades, final digits.
using Gewichte = std::array<int, 5>;
inline constexpr Gewichte kStandardGewichte{4, 4, 4, 4, 4};
// Five whole numbers 0..20 separated by blanks; anything else reads as "4 4 4 4 4".
Gewichte Gewichte_lesen(const QString& text);
QString Gewichte_Text(const Gewichte& g);          // "4 4 4 4 4"
int Gewichte_Summe(const Gewichte& g);              // 20 = 100 %

struct RangEintrag {
    int zahl = 0;
    qint64 punkte = 0;
    qint64 wert = 0;                                // shown value: punkte - min + 100
    bool operator==(const RangEintrag&) const = default;
};

struct Rangfolge {
    int n = 0;                                      // records in the history
    QString letzteDatum;                            // date of record n, "" without records
    std::array<int32_t, 71> haeufigkeit{};          // w0 x count per number
    std::array<qint64, 71> punkte{};                // score per number
    std::vector<RangEintrag> rang;                  // 70 entries, rank 1 first
    qint64 min = 0, max = 0;
};

// The 70 numbers by score descending, equal scores by number ascending; shown values from
// the lowest score (100).
std::vector<RangEintrag> Rang_ordnen(const std::array<qint64, 71>& punkte);

// Scores every number over the whole history: w0 x count of the number plus, for each of
// its four groups, the group weight times the sum of the weighted counts of the group.
// Ranked by score descending, equal scores by number ascending.
Rangfolge Rangfolge_berechnen(const std::vector<ZiehungsSatz>& ziehungen, const Gewichte& g);
// The shared statistics after a ranking: Haeufigkeit = w0 x count, ZiehungsMatrix of every
// record, AnzahlZiehungen = n, LetzteZiehungDatum of record n (kept without records).
void Rangfolge_uebernehmen(const Rangfolge& r, const std::vector<ZiehungsSatz>& ziehungen);
// The same in two steps: the matrix of every record made beforehand (on any thread), then
// taken over as it stands.
std::vector<std::array<uint8_t, 71>> Rangfolge_Matrix(const Rangfolge& r, const std::vector<ZiehungsSatz>& ziehungen);
void Rangfolge_uebernehmen(const Rangfolge& r, std::vector<std::array<uint8_t, 71>>&& matrix);
QVector<platform::DiagrammPunkt> Rangfolge_Punkte(const Rangfolge& r, int von, int bis, int labelSchritt = 5);
QString Rangfolge_Titel(int32_t anzahlZiehungen);
QString Rangfolge_Dateiname(int32_t anzahlZiehungen);
QString Rangfolge_Status(int n);                    // "Berechnung ... nach 1.234 Ziehungen beendet"
// The numbers of ranks von..bis in rank order.
std::vector<int> Rangfolge_Uebergabe(const Rangfolge& r, int von, int bis);

// ---- longest-absent numbers by draw position ----
// Per position 1..20 the numbers not seen there while walking back from the newest draw
// until one is left (several when the history ends first), ascending.
using Ausbleiber = std::array<std::vector<int>, 21>;
Ausbleiber Ausbleiber_berechnen(const std::vector<ZiehungsSatz>& ziehungen);
// "längste Ausbleiber", a rule of 18 "=", then "Zhg-Pos  1:  7 " .. for the 20 positions.
QStringList Ausbleiber_Liste(const Ausbleiber& a);
// Per position line (from the third line on) its first number in 1..70; a line without one
// gives nothing.
std::vector<int> Ausbleiber_Uebergabe(const QStringList& zeilen);

// ---- window layout and progress colours ----
// The overview of the draw analysis, in twips: index 1..5 the places of the five charts
// for a client area innenBreite wide whose button strip starts at streifenOben.
std::array<QRect, 6> Uebersicht_Layout(int innenBreite, int streifenOben);
// The fill colours of a progress bar at prozent (&HBBGGRR): {fill, light fill}; green
// below 50, yellow to 79, red from 80.
std::pair<uint32_t, uint32_t> Fortschritt_Farben(int prozent);

} // namespace statistik
