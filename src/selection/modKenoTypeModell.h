#pragma once
// The KENO-type window without any widget: the chosen numbers it works on, per KENO type the
// tick, the count, the check value and the three option boxes, the four filters, the order of
// the chosen numbers, the systems offered, and the run's orders and its end. The window
// frmKenoType owns one KenoTypeModell, turns every click and key into one call here and
// shows what the model then holds.
//
// How to use it:
//   KenoTypeModell m;
//   m.laden(hauptfenster::Tag(), SystemOrdner());     // numbers, maxima, ranges, locks
//   m.typKlick(3, true);                              // type 5 ticked
//   m.anzahlSetzen(3, "40");                          // typed into its count box
//   FehlerZeigen(m.anzahlTaste(3), vbInformation);    // the key's rules: cut, tag, tick
//   const KenoTypeModell::Lauf l = m.laufVorbereiten(TippDatei);
//   const ErgebnisMit<qint64> e = Typen_Generieren(l.auftraege, lauf.progress());
//   m.laufBeendet(e);                                 // status text, buttons
#include "platform/ergebnis.h"
#include "selection/modKenoType.h"
#include "selection/modZahlenauswahl.h"

#include <QString>
#include <QStringList>
#include <array>
#include <span>
#include <vector>

namespace auswahl {

class KenoTypeModell {
public:
    static constexpr int Typen = 9;               // index i: KENO type i + 2
    enum Option { Wiederholungen, Tippsumme, Gleichverteilen };

    struct Typ {
        bool gewaehlt = false;                    // "Keno-Typ k" ticked
        bool waehlbar = true;                     // fewer chosen numbers than k: locked
        QString anzahl = QStringLiteral("0");     // the count box
        QString anzahlTag = QStringLiteral("0");  // the count kept while the type is unticked
        QString pruefzahl;                        // "verwerfen ab dieser Trefferanzahl"
        std::array<Optionsbox, 3> optionen{};     // by Option
    };

    KenoTypeModell();

    // The chosen numbers of uebergabe (the hand-over text, numbers separated by blanks) in
    // their order, else, when it holds none, the flagged numbers (WahlFlags) ascending;
    // repeats and values outside 1..70 are left out. Then the full systems, the counts per
    // final digit and decade (the filters' upper bounds), the tip-sum ranges of the settings,
    // the locks of the types above the count and the systems of ordner for that count.
    void laden(const QString& uebergabe, const QString& systemOrdner);

    const std::vector<int>& wahlzahlen() const { return wahl_; }   // positions 1..N
    int N() const { return static_cast<int>(wahl_.size()) - 1; }
    std::array<double, Typen> MaxTipps{};
    std::array<std::array<int, 2>, Typen> TSBereich{};
    std::array<int, 10> EZCount{};
    std::array<int, 7> DEKCount{};
    // Characters the count box of type i accepts.
    int anzahlLaenge(int i) const { return MaxEingabeLaenge(MaxTipps[static_cast<size_t>(i)]); }

    const Typ& typ(int i) const { return typen_[static_cast<size_t>(i)]; }
    bool berechnenAktiv() const { return berechnenAktiv_; }   // "&Tippreihen berechnen"
    bool loeschenAktiv() const { return loeschenAktiv_; }     // "&Löschen"
    const QString& status() const { return status_; }         // status panel 3
    QString sortierBeschriftung() const { return reihenfolge_.beschriftung(); }

    // ---- the type rows
    // The type box of type i took the tick an: the count goes into the tag or comes back from it.
    void typKlick(int i, bool an);
    void anzahlSetzen(int i, const QString& text) { typen_[static_cast<size_t>(i)].anzahl = text; }
    // A key went up in the count box of type i: a count above the full system is cut to it
    // (Fehler with the message), the tag takes the count and a count above 0 ticks the type.
    Ergebnis anzahlTaste(int i);
    // The count box lost the focus: the options are locked while the count is the full
    // system, released otherwise.
    void anzahlVerlassen(int i);
    void pruefzahlSetzen(int i, const QString& text) { typen_[static_cast<size_t>(i)].pruefzahl = text; }
    // The check value box lost the focus: an empty or too large value becomes k, one below
    // k - 2 becomes k - 2 (Fehler with the message).
    Ergebnis pruefzahlVerlassen(int i);
    void optionSetzen(int i, Option o, int wert);      // 0 off, 1 on, 2 grey
    void Optionen_Sperren(int i);
    void Optionen_Freigeben(int i);

    // ---- the filters: the frames' ticks and the fields' values
    Filtereinstellungen& filter() { return filter_; }
    const Filtereinstellungen& filter() const { return filter_; }

    // ---- the commands of the button row
    // "&Löschen": every type unticked (as a click does), the enabled options off, the check
    // values back to k; "&Löschen" itself is disabled.
    void loeschen();
    // "Mischen"/"Sortieren": the chosen numbers shuffled or sorted, handed over again, and
    // followed by the list the generators work on.
    void umordnen();

    // ---- the run
    struct Lauf {
        std::vector<GeneratorAuftrag> auftraege;  // one per ticked type, in type order
        bool gleichverteilt = false;              // one of them uses the even-use generator
        qint64 zeilen = 0;                        // rows they add at most
    };
    // The orders of the ticked types with a count above 0 for the list tippDatei; the types
    // asked for as a full system get their options locked. "&Tippreihen berechnen" is
    // disabled and the status says the run has begun.
    Lauf laufVorbereiten(const QString& tippDatei);
    // The end of a run that left the list with *e rows: "ABBRUCH" for a cancelled run, else
    // "FERTIG" in the status; "&Tippreihen berechnen" stays disabled until the next type click.
    void laufBeendet(const ErgebnisMit<qint64>& e);
    // The status panel shows text (a system's progress).
    void statusSetzen(const QString& text) { status_ = text; }

    // ---- the systems offered for the count of chosen numbers
    const QStringList& systeme() const { return systeme_; }
    int system() const { return system_; }              // the chosen row, -1 none
    // The row was clicked: its info lines; "&System verwenden" becomes usable.
    QStringList systemWaehlen(int zeile);
    bool systemVerwendbar() const { return systemVerwendbar_; }
    // "&System verwenden": the chosen file's name ("" none); the button waits for the next click.
    QString systemNehmen();
    void systemUmbenannt(const QString& name);           // the chosen file has a new name
    const QString& systemOrdner() const { return systemOrdner_; }

private:
    void optionenAendern(int i, void (*regel)(std::span<Optionsbox, 3>));
    bool einerGewaehlt() const;

    std::vector<int> wahl_{0};
    std::array<Typ, Typen> typen_{};
    Filtereinstellungen filter_;
    Reihenfolge reihenfolge_{true};
    QString status_;
    bool berechnenAktiv_ = false;
    bool loeschenAktiv_ = false;
    QString systemOrdner_;
    QStringList systeme_;
    int system_ = -1;
    bool systemVerwendbar_ = false;
};

// The orders of a run one after the other, each by its generator, on the worker thread.
// A cancel between two types starts no further type; a generator that fails or is cancelled
// ends the run with its outcome. The value: the rows of the list at the end.
ErgebnisMit<qint64> Typen_Generieren(const std::vector<GeneratorAuftrag>& auftraege, const platform::Progress& progress = {});

} // namespace auswahl
