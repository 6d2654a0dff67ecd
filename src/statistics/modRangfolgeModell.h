#pragma once
// The number ranking as its window shows it, without any widget: the five weights and their
// sum, the rank range typed into the two boxes with its checks, the ranking computed from the
// history, the ranks charted, and what the buttons offer. The window draws what this holds
// and never reads it back from its controls.
//
// How to use it:
//   statistik::RangfolgeModell m;
//   m.gewichteLaden(IniDatei);                  // [Programm] "Rangfolge", else "4 4 4 4 4"
//   m.gewichtWaehlen(0, 5);                     // 25 %; stored at once when the sum is 100 %
//   m.bereichEingeben(von, bis);                // the boxes' values, as typed
//   if (Ergebnis e = m.vonPruefen(); !e) ...    // leaving a box: reset, and the message to show
//   if (Ergebnis e = m.bereichPruefen(); !e) ... // before a computation: von above bis resets 1..70
//   m.berechnen(progress);                      // KENO.dat read and ranked (on any thread)
//   m.uebernehmen();                            // on the window's thread: the shared statistics
//   graph->setPoints(m.punkte());               // ranks von..bis as they stood at the computation
//   const auto s = m.speichern([&](const QString& pfad) { return graph->Save(pfad).istOk(); });
//   hand over m.uebergabe()                     // the numbers charted, in rank order
#include "platform/ergebnis.h"
#include "platform/progress.h"
#include "statistics/modZiehungsstatistik.h"

#include <QString>
#include <functional>
#include <vector>

namespace statistik {

class RangfolgeModell {
public:
    // The weights stored in iniDatei; anything but five whole numbers 0..20 reads as the default.
    void gewichteLaden(const QString& iniDatei);
    // Weight i (0..4) takes the percentage of index (0..20, i x 5 %); at a sum of 100 % the
    // weights are written to the settings file at once, otherwise nothing is stored.
    void gewichtWaehlen(int i, int index);
    const Gewichte& gewichte() const { return gewichte_; }
    QString summeText() const;                     // "100%"
    bool vollstaendig() const { return Gewichte_Summe(gewichte_) == 20; }

    // The weights panel: while it is open the bottom bar is disabled; it closes only at 100 %.
    void parameterOeffnen() { parameterOffen_ = true; }
    Ergebnis parameterSchliessen();
    bool parameterOffen() const { return parameterOffen_; }

    // The values of the rank boxes as typed (an empty box reads 0).
    void bereichEingeben(qint64 von, qint64 bis);
    qint64 von() const { return von_; }
    qint64 bis() const { return bis_; }
    // Leaving a box: a von outside 1..69 becomes 1, a bis outside 2..70 becomes 70, and the
    // message to show comes back (title "Eingabefehler").
    Ergebnis vonPruefen();
    Ergebnis bisPruefen();
    // Before a computation: a von above bis sets the range to 1..70 and comes back with its
    // message; the computation runs then all the same.
    Ergebnis bereichPruefen();

    // Reads the history (KENO.dat in the program folder, or pfad) and ranks the numbers by the
    // weights; the ranks of the boxes become those charted. Reports its steps to progress.
    // Touches no shared statistics, so it may run on a worker thread; the draw matrix they
    // take is made here as well, and uebernehmen only hands it over.
    Ergebnis berechnen(const platform::Progress& progress = {}, const QString& pfad = QString());
    // On the window's thread after berechnen: the shared statistics of the ranking.
    void uebernehmen();

    const Rangfolge& rangfolge() const { return rangfolge_; }
    bool berechnet() const { return berechnet_; }
    QVector<platform::DiagrammPunkt> punkte() const;   // the ranks charted, label step 5
    QString titel() const;
    QString fusszeile() const;
    QString dateiname() const;
    QString status() const { return status_; }          // status panel 3
    std::vector<int> uebergabe() const;                  // the numbers charted, in rank order

    bool speichernMoeglich() const { return speichernMoeglich_; }
    bool uebergabeMoeglich() const { return berechnet_; }
    // Writes the chart through schreiben(path) into the folder Grafiken of the program folder
    // (made when missing) under its file name. Ok: the path written, shown in the status; the
    // save is then not offered again until the next chart. Fehler: the message to show.
    ErgebnisMit<QString> speichern(const std::function<bool(const QString& pfad)>& schreiben);

private:
    Gewichte gewichte_ = kStandardGewichte;
    QString iniDatei_;
    bool parameterOffen_ = false;
    qint64 von_ = 1;
    qint64 bis_ = 70;
    int chartVon_ = 1;
    int chartBis_ = 70;
    std::vector<std::array<uint8_t, 71>> matrix_;   // of the last computation, until taken over
    Rangfolge rangfolge_;
    bool berechnet_ = false;
    bool speichernMoeglich_ = false;
    QString status_;
};

} // namespace statistik
