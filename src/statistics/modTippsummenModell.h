#pragma once
// The tip-sum analysis as its window shows it, without any widget: the KENO type chosen, the
// counts of the last computation, the zoom range the two sliders set, the sum range on
// display (what "Speichern" stores) and which of the window's commands can be given now.
//
// How to use it:
//   TippsummenModell m;                                  // type 5, nothing counted yet
//   if (Ergebnis e = m.eingabePruefen(von, bis); !e) ShowMsgBox(e.grund, ..., e.titel);
//   if (Ergebnis e = m.abstandPruefen(von, bis); !e) ShowMsgBox(e.grund, ..., e.titel);
//   m.berechnungBeginnen(von, bis);                      // slider ranges, handles at the ends
//   const Ergebnis e = lauf.imHintergrund([&](auto& p) { return m.berechnen(kenoDat, p); });
//   zeige(m.ansicht());                                  // the bars on display and their title
//   m.untenSetzen(a); m.obenSetzen(b);                   // the player moves a slider: the zoom
//   m.zoomAufDurchschnitt(); m.zurueck();
//   if (Ergebnis e = m.typWaehlen(7, von, bis); !e) ...  // a type the range is too small for
//   const QString frage = m.speichernFragen();           // "Speichern" off while asking
//   const Ergebnis e = ja ? m.speichern(IniDatei) : (m.nichtSpeichern(), Ergebnis::ok());
#include "platform/diagrammpunkt.h"
#include "platform/ergebnis.h"
#include "platform/progress.h"
#include "statistics/modTippsummen.h"

#include <QString>
#include <QVector>

namespace statistik {

// The sum range on display and the KENO type it belongs to.
struct Summenbereich {
    int UntereSumme = 0;
    int ObereSumme = 0;
    int Typ = 5;
    bool operator==(const Summenbereich&) const = default;
};

// What the chart shows: one bar per sum, and its title.
struct TippsummenAnsicht {
    QVector<platform::DiagrammPunkt> punkte;
    QString titel;
};

class TippsummenModell {
public:
    int typ() const { return typ_; }
    // The counts of the last computation (what a cancelled one got so far).
    const TippsummenZaehlung& zaehlung() const { return zaehlung_; }
    bool gezaehlt() const { return gezaehlt_; }
    const Summenbereich& summenbereich() const { return summenbereich_; }
    // The sliders: their ranges (0..99 each before the first computation) and positions.
    const SliderBereiche& bereiche() const { return bereiche_; }
    int unten() const { return unten_; }
    int oben() const { return oben_; }

    // Which commands the window offers now.
    bool schieberBereit() const { return schieberBereit_; }
    bool zoomBereit() const { return zoomBereit_; }
    bool zurueckBereit() const { return zurueckBereit_; }
    bool speichernBereit() const { return speichernBereit_; }

    // The checks before a computation over VON..BIS: VON below BIS ("Eingabefehler"), and a
    // range of more than typ numbers ("Berechnung abgerochen"); the message and its title.
    Ergebnis eingabePruefen(int von, int bis) const;
    Ergebnis abstandPruefen(int von, int bis) const;
    // The computation starts: the slider ranges of the new sum bounds, the handles at their
    // outer ends, the sliders usable.
    void berechnungBeginnen(int von, int bis);
    // Counts the draws of kenoDat for the type and range begun. The counts are taken over also
    // when it is cancelled or fails; when it ends well the whole sum range is on display and
    // "Zoom" can be given. Reads and writes nothing but this model: it may run on a worker
    // while nothing else calls the model.
    Ergebnis berechnen(const QString& kenoDat, const platform::Progress& progress = {});

    // The bars on display: the whole sum range, or the zoom between the sliders; "TS <s> = <n>
    // x gezogen" as each bar's description, about ten labels.
    TippsummenAnsicht ansicht() const;

    // A step of the player on a slider (clamped to its range): the zoom between the two
    // positions is on display once counts are there. False when nothing is to be redrawn.
    bool untenSetzen(int wert);
    bool obenSetzen(int wert);
    // The player let go of a slider: the zoom is on display and can be stored. False before
    // the first computation.
    bool schieberLosgelassen();
    // "Zurück": the handles at their outer ends, the whole sum range on display.
    void zurueck();
    // "Zoom": the handles on the first sums from either end whose counts are above the average
    // of the bars on display (each clamped to its slider), the zoom on display, "Speichern" on.
    void zoomAufDurchschnitt();
    // Another KENO type: nothing of the counts can be zoomed or stored for it until the next
    // computation; the handles at their outer ends. Fails (with the message and its title)
    // when VON..BIS is too small for the type; the type is taken all the same.
    Ergebnis typWaehlen(int typ, int von, int bis);

    // The question of "Speichern" for the sum range on display; "Speichern" is off meanwhile.
    QString speichernFragen();
    void nichtSpeichern();   // answered No: "Speichern" on again
    // Answered Yes: stores the sum range as the type's tip-sum default in iniDatei. On failure
    // the message (with the cause) and its title.
    Ergebnis speichern(const QString& iniDatei);

private:
    void zoomen();
    void ganzerBereich();
    void schieberAnDieEnden();

    int typ_ = 5;
    int von_ = 0, bis_ = 0;
    TippsummenZaehlung zaehlung_;
    bool gezaehlt_ = false;
    bool gezoomt_ = false;
    SliderBereiche bereiche_{0, 99, 0, 99};
    int unten_ = 0, oben_ = 0;
    Summenbereich summenbereich_;
    bool schieberBereit_ = false;
    bool zoomBereit_ = false;
    bool zurueckBereit_ = false;
    bool speichernBereit_ = false;
};

} // namespace statistik
