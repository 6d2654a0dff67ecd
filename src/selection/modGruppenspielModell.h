#pragma once
// The group-play window without any widget: the ten groups A to J with their least and most
// hits as the player typed them, the marked group, the KENO type with step and start, the texts
// of the status panels, and the run ("&Filtern") that writes every kept tip into the tip list.
// The window hands it every edit and shows what it holds; nothing is read back from a field's
// text or colour.
//
// How to use it:
//   GruppenspielModell m(KenoSortDatPfad());
//   m.setzeGruppe(0, "45, 3  17");                        // as typed
//   m.gruppeVerlassen(0);                                 // "3 17 45 ", bounds "0" and "3"
//   m.typWaehlen(5);                                      // step and start, "&Filtern" possible
//   if (const Ergebnis e = m.maxVerlassen(0); !e) ShowPlainMsgBox(e.grund, vbInformation, e.titel);
//   m.markieren(1);
//   if (m.schnellEingabe(10).istFehler()) beep();         // the set is in the group already
//   m.laufBeginnen();                                     // on the window's thread
//   const auto e = lauf.imHintergrund([&](const Progress& p) { return m.filtern(TippDatei, p); });
//   // meanwhile, on any thread: m.stand() (tips kept and the last rank at the last block end)
#include "platform/ergebnis.h"
#include "platform/progress.h"
#include "selection/modGruppenspiel.h"

#include <QString>
#include <array>
#include <cstdint>
#include <mutex>

namespace auswahl {

class GruppenspielModell {
public:
    static constexpr int kGruppen = 10;   // A to J
    static constexpr int kSaetze = 49;    // quick-input sets; the last one is the newest draw

    // kenoSortDat: the sorted draw file the newest draw is read from (never created).
    explicit GruppenspielModell(QString kenoSortDat = QString());

    // ---- the groups g = 0..9, their texts as the player typed them
    const QString& gruppe(int g) const { return zeilen_.at(static_cast<size_t>(g)).zahlen; }
    const QString& min(int g) const { return zeilen_.at(static_cast<size_t>(g)).min; }
    const QString& max(int g) const { return zeilen_.at(static_cast<size_t>(g)).max; }
    // The tool tip of the row's three fields once the group was left: "in dieser Gruppe wurden
    // c Zahlen gewählt"; "" before.
    QString zeilenTipp(int g) const;

    void setzeGruppe(int g, const QString& text);
    // A minimum above the maximum becomes "0" as it is typed.
    void setzeMin(int g, const QString& text);
    void setzeMax(int g, const QString& text);
    // Leaving a group: its numbers 1..70 ascending, each followed by a blank; minimum "0" and
    // maximum the count (at most 10), both empty for no number. An empty group stays as it is.
    void gruppeVerlassen(int g);
    // Leaving a maximum: at most the group's entries, and at most the type. Above the type the
    // result is a Fehler whose grund and titel the window shows (the maximum is then the type).
    Ergebnis maxVerlassen(int g);
    // The click on the group's letter: its numbers go, its bounds stay.
    void gruppeLeeren(int g);

    // ---- the marked group, which takes the quick input
    int markiert() const { return markiert_; }   // -1: none
    void markieren(int g);                        // entering the group's field
    void minBetreten(int g);                      // entering a minimum unmarks its row's group
    // Quick-input set n (0..48) into the marked group. Fehler ("Zahlensequenz bereits gewählt",
    // also the status) when the group holds the set already; Ok and the status cleared when it
    // was appended; Ok and nothing changed without a marked group or without a newest draw.
    Ergebnis schnellEingabe(int n);

    // ---- the KENO type, step and start
    // Chooses type k (2..10): caps every filled group's maximum at k, sets the step to the
    // least step and the start to "1", and makes a run possible.
    void typWaehlen(int k);
    int KenoTyp() const { return typ_.k; }   // 0 while none is chosen
    const GruppenspielTyp& typ() const { return typ_; }
    int64_t MinSchritt() const { return typ_.minSchritt; }
    bool schrittZeigen() const { return typ_.k >= 7; }   // the step and start fields are shown
    const QString& schritt() const { return schritt_; }
    const QString& start() const { return start_; }
    void setzeSchritt(const QString& text) { schritt_ = text; }
    void setzeStart(const QString& text) { start_ = text; }
    // Leaving either field: a step below the least step becomes it, a start below 1 "1".
    void schrittVerlassen();
    QString schrittTipp() const;   // "nur jede 2.500.te Tippreihe wird generiert und geprüft."
    QString startTipp() const;     // "der Tippgenerator beginnt mit der Tippreihe 5"

    // ---- the status panels 1 to 4
    QString typText() const;                               // "KENO-Typ7"; "" without a type
    QString kombinationenText() const;                     // C(70, k), "#,##0"; "" without a type
    const QString& behaltenText() const { return behaltenText_; }   // the tips kept
    const QString& status() const { return status_; }

    bool filternMoeglich() const { return filternMoeglich_; }
    bool abbrechenMoeglich() const { return abbrechenMoeglich_; }

    // ---- the run
    // The question before a run into a list that holds rows; "" for an empty or missing list.
    QString ersetzenFrage(const QString& tippDatei) const;
    // On the window's thread, before filtern: the groups taking part (those not empty, A to J)
    // are tidied (trimmed, double blanks single) and taken with their bounds, step and start
    // as they stand; the status says the run goes. Fehler without a type.
    Ergebnis laufBeginnen();
    // The walk of what laufBeginnen took, into tippDatei from its first record; may run on a
    // worker thread, while nothing but stand() is asked meanwhile. The progress shows the block
    // (1..Bloecke); false from it cancels. Its value: the records the list holds afterwards.
    // Fehler with grund and titel: a run without groups that cannot fit (the list untouched,
    // "&Filtern" possible again), a list that cannot be written, or a write that failed (the
    // list then ends on its last whole record).
    ErgebnisMit<int64_t> filtern(const QString& tippDatei, const platform::Progress& progress = {});

    struct Stand {
        int64_t behalten = 0;   // tips kept up to the last block end
        int64_t rang = -1;      // the last rank tried there; -1 before the first block end
    };
    // Where the running walk stands; from any thread.
    Stand stand() const;

private:
    struct Zeile {
        QString zahlen, min, max;
        int anzahl = -1;   // the numbers the tool tip reports; -1 before the group was left
    };
    Zeile& zeile(int g) { return zeilen_.at(static_cast<size_t>(g)); }
    void Check_MaxWerte();   // every filled group's maximum at most the type

    QString kenoSortDat_;
    std::array<Zeile, kGruppen> zeilen_;
    int markiert_ = -1;
    GruppenspielTyp typ_;
    QString schritt_, start_;
    QString behaltenText_, status_;
    bool filternMoeglich_ = false;
    bool abbrechenMoeglich_ = true;
    GruppenspielAuftrag auftrag_;

    mutable std::mutex standMutex_;
    Stand stand_;
};

} // namespace auswahl
