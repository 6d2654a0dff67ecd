#pragma once
// The draw analysis as its window shows it, without any widget: the history and its counts,
// the range chosen in the two lists, which charts are on show (the overview of all five or one
// enlarged), bars or pie and upright or lying bars per chart, the footers, and what the
// buttons offer. The window draws what this holds and never reads it back from its controls.
//
// How to use it:
//   statistik::AuswertungModell m;
//   m.laden();                            // KENO.dat read and counted 1..N (on any thread)
//   m.statistikUebernehmen();             // on the window's thread: the shared statistics
//   m.bereichWaehlen(von, bis);           // the lists' entries, whenever one changes
//   if (Ergebnis e = m.analysieren(); !e) ShowMsgBox(e.grund, vbInformation, e.titel);
//   m.diagrammKlick(3);  m.torteWechseln();  m.lageWechseln();  m.zurueck();  m.uebersicht();
//   for (int k = 1; k <= 5; ++k) if (m.gezeigt(k)) ... m.torte(k), m.liegend(k), m.fusszeile(k)
//   const auto s = m.speichern([&](int k, const QString& pfad) { return graph[k]->Save(pfad).istOk(); });
//   if (s) ShowMsgBox(s->text, vbInformation, s->titel); else ShowMsgBox(s.grund, vbCritical, s.titel);
// Charts are numbered 1..5 as statistik::Diagramm: numbers, rows, columns, final digits, decades.
#include "platform/ergebnis.h"
#include "statistics/modZiehungsstatistik.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace statistik {

class AuswertungModell {
public:
    // Reads the history (KENO.dat in the program folder, or pfad; a missing file reads as none)
    // and counts all of it; the lists stand at their first and last entry. Touches no shared
    // statistics, so it may run on a worker thread.
    void laden(const QString& pfad = QString());
    // The history handed in, counted as laden does.
    void laden(std::vector<ZiehungsSatz> ziehungen);
    // On the window's thread after laden: the shared statistics of the whole history (kept as
    // they are without draws) and the number chart's footer.
    void statistikUebernehmen();

    int anzahlZiehungen() const { return static_cast<int>(ziehungen_.size()); }
    bool hatZiehungen() const { return !ziehungen_.empty(); }
    const Zaehlung& zaehlung() const { return zaehlung_; }

    // The entries chosen in the two lists (record numbers, 0 for none). The footers made from
    // now on show them; the counts change with the next analysis only.
    void bereichWaehlen(int von, int bis);
    int von() const { return von_; }
    int bis() const { return bis_; }
    // "Stand: <date> (ZhgNr. <von> bis <bis> = <n> Ziehungen)" of the lists and the last counts.
    QString bereichszeile() const;

    // Counts the range chosen and replaces the shared statistics; every chart becomes bars and
    // the number chart takes the range line. The view stays. A von above bis is refused with
    // its reason (title "Eingabefehler") and changes nothing.
    Ergebnis analysieren();

    // A click on chart k: enlarged as bars; for k above 1 the pie and orientation buttons
    // become usable.
    void diagrammKlick(int k);
    // The pie button: the chart enlarged among 2..5 (the rows' chart from the overview) is
    // enlarged again as bars or pie by what the last enlargement left to ask for; the caption
    // toggles and the orientation button is usable exactly while it offers the pie.
    void torteWechseln();
    // The orientation button: each chart on show among 2..5 lays its bars down or stands them
    // up; the caption toggles.
    void lageWechseln();
    // "&Zurück": the overview, the pie and orientation buttons as at the opening but the
    // orientation's caption "waagrecht", every bar upright.
    void zurueck();
    // The overview after a resize: all five charts as bars, the footer on the number chart only;
    // the buttons keep their state.
    void uebersicht();

    // What is on show.
    int vergroessert() const { return vergroessert_; }          // the chart enlarged, 0 overview
    bool gezeigt(int k) const { return vergroessert_ == 0 || vergroessert_ == k; }
    bool torte(int k) const { return gueltig(k) && torte_[static_cast<size_t>(k)]; }
    bool legende(int k) const { return gueltig(k) && legende_[static_cast<size_t>(k)]; }
    bool liegend(int k) const { return gueltig(k) && liegend_[static_cast<size_t>(k)]; }
    QString fusszeile(int k) const { return gueltig(k) ? fusszeile_[static_cast<size_t>(k)] : QString(); }
    QString titel(int k) const;
    QString dateiname(int k) const;                              // "Zahlen(<n>).bmp" ...
    QString status() const { return status_; }                  // status panel 4
    int tortenFlag() const { return tortenFlag_; }               // the next enlargement: 0 bars, 1 pie

    // The buttons.
    bool zurueckMoeglich() const { return vergroessert_ != 0; }
    bool torteMoeglich() const { return torteKnopf_; }
    QString torteText() const;
    bool lageMoeglich() const { return lageKnopf_; }
    QString lageText() const;
    int speichernTyp() const { return speichernTyp_; }           // the button type: 9 overview, 8 after a click

    // Writes each chart on show, 1..5 in turn, through schreiben(k, path) into the folder
    // Grafiken of the program folder (made when missing) under its file name. Ok: the note of
    // one or of several files written; Fehler when none was written.
    struct Hinweis {
        QString text;
        QString titel;
    };
    ErgebnisMit<Hinweis> speichern(const std::function<bool(int k, const QString& pfad)>& schreiben) const;

private:
    static bool gueltig(int k) { return k >= 1 && k <= 5; }
    void vergroessern(int k, int torte);

    std::vector<ZiehungsSatz> ziehungen_;
    Zaehlung zaehlung_;
    std::vector<std::array<uint8_t, 71>> matrix_;   // of the whole history, until taken over
    int von_ = 0;
    int bis_ = 0;

    int vergroessert_ = 0;
    int tortenFlag_ = 0;
    std::array<bool, 6> torte_{};
    std::array<bool, 6> legende_{};
    std::array<bool, 6> liegend_{};
    std::array<QString, 6> fusszeile_;
    QString status_ = QStringLiteral("Grafiken zoomen per Mausklick");

    enum class Lage { Entwurf, Waagrecht, Senkrecht };   // what the orientation button offers
    bool torteKnopf_ = false;
    bool torteZeigtBalken_ = false;
    bool lageKnopf_ = false;
    Lage lage_ = Lage::Entwurf;
    int speichernTyp_ = 9;
};

} // namespace statistik
