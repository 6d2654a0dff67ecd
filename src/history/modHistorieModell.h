#pragma once
// The draw-history window without a widget: the draw file shown with its repeats, which of the
// window's buttons are open, the entry of a new draw (its 20 numbers, their marks on the click
// panel, its date and record number), and the window's commands by name. The window shows what
// it holds and what its commands return; it never reads this state back from its controls.
//
// How to use it:
//   historie::HistorieModell m;
//   if (m.oeffnen()) zeigeGrid(m.ziehungen());      // KENO.dat, when there is one
//   m.panelOeffnen();                                // "&Hinzufügen": the draw after the last
//   const int box = m.zahlKlick(16);                 // 17 marked and put into the first empty box
//   m.zahlEingeben(3, "45");                         // a typed box
//   const QString status = m.eingabePruefen();       // "&Speichern" open? a text for the status bar
//   if (m.frei(HistorieModell::Speichern)) zeige(m.speichern());
//   zeige(m.textformenUebernehmen(HistorieModell::textformenSchreiben()));   // keno.txt, KENOsort.txt
#include "core/modZiehungen.h"
#include "core/records.h"
#include "history/modHistorie.h"
#include "platform/ergebnis.h"
#include "platform/progress.h"

#include <QString>
#include <array>
#include <bitset>
#include <vector>

namespace historie {

class HistorieModell {
public:
    // The window's buttons, cmdButton(index).
    enum Knopf {
        Schliessen,        // 0 "Schli&eßen": the window
        Hinzufuegen,       // 1 "&Hinzufügen": the input panel
        Abbrechen,         // 2 "Ab&brechen"
        Downloaden,        // 3 "&Downloaden"
        Aktualisieren,     // 4 "&Aktualisieren"
        Report,            // 5 "HTML&Report"
        Loeschen,          // 6 "&Löschen": the last draw
        PanelSchliessen,   // 7 "Schli&eßen": the input panel
        Speichern,         // 8 "&Speichern"
        NeueZiehung,       // 9 "&neue Zhg."
        kKnoepfe
    };

    // ---- The draw file shown

    // Opening: KENO.dat in drawing order. False when it is missing: nothing is read, and the
    // grid stays empty until the order is chosen.
    bool oeffnen();
    // The order shown: KENOsort.dat (sortiert) or KENO.dat, read at once. A missing file (and an
    // empty KENOsort.dat) is first built from its text form; how that build ended comes back.
    Ergebnis sortierungWaehlen(bool sortiert);
    // Reads the draws of pfad and their repeats (a missing file has none). "&Löschen" closes:
    // the last row may have changed.
    void laden(const QString& pfad);

    bool sortiert() const { return sortiert_; }
    const QString& ZiehungsDatei() const { return datei_; }
    const std::vector<ZiehungsSatz>& ziehungen() const { return ziehungen_; }
    const Wiederholungen& statistik() const { return statistik_; }
    qint64 anzahl() const { return static_cast<qint64>(ziehungen_.size()); }

    // ---- Buttons

    // Whether button knopf is open for a click. While the input panel is open, buttons 0 to 6
    // are closed and come back as they were when it closes.
    bool frei(int knopf) const;
    // A mouse press on row (from 1) of the grid: "&Löschen" opens exactly on the last row.
    void zeileGewaehlt(qint64 row);
    // A cell editor opened: "&Hinzufügen" waits for it.
    void bearbeitungBeginnt();
    // The editor closed, or "Ab&brechen" outside a command: "&Hinzufügen" open, "Ab&brechen" closed.
    void bearbeitungEndet();
    // The report begins: "Ab&brechen" is open for its runner, and stays open after it.
    void reportBeginnt();

    // ---- Corrections and the deletion of the last draw

    // A cell of the grid edited (spalte 3 the date, 5..24 the numbers) in the file shown; the
    // other draw file follows. Fehler: the message to show, nothing written. The draw file is
    // not read again here.
    Aenderung zelleKorrigieren(qint64 row, int spalte, const QString& text);
    // Removes the last draw of both draw files; "&Löschen" closes.
    Aenderung letzteLoeschen();

    // ---- The text forms keno.txt and KENOsort.txt

    // A stored, corrected or deleted draw left them behind the draw files.
    bool textformenVeraltet() const { return textformenVeraltet_; }
    struct Textformen {
        std::array<Ergebnis, 2> geschrieben{Ergebnis::fehler(), Ergebnis::fehler()};   // keno.txt, KENOsort.txt
        Ziehungsstatistik stand;   // the statistics of the new keno.txt
    };
    // Writes keno.txt, then KENOsort.txt only after keno.txt succeeded, and counts the
    // statistics of the new texts. Touches nothing of the program's state, so it may run on a
    // worker thread; a rewrite is not cancelled halfway.
    static Textformen textformenSchreiben();
    // Takes what textformenSchreiben did, on the windows' thread: both written, the statistics
    // take the new draws and the texts are up to date; otherwise they stay behind and the
    // Fehler carries the message and its title (the failed text's own message comes first).
    Ergebnis textformenUebernehmen(Textformen&& t);

    // ---- The input panel

    bool panelOffen() const { return panelOffen_; }
    // The paste box is there: the whole command line is "DATA" or "CODE".
    bool einfuegenMoeglich() const;
    // "&Hinzufügen": the panel opens for the draw after the last one of KENO.dat.
    void panelOeffnen();
    // "Schli&eßen" of the panel (the window writes the text forms first).
    void panelSchliessen();
    // Prepares the entry of the next draw: the boxes and marks emptied, the date and record
    // number after the last draw of KENO.dat, whichever order is shown.
    void neueZiehung();
    // "&neue Zhg.": closes, and the next draw is prepared.
    void naechsteZiehung();

    const QString& NeuesDatum() const { return neuesDatum_; }
    qint64 NeueZhgNr() const { return neueZhgNr_; }
    // "geben Sie die Ziehungszahlen vom <date> ein"
    QString aufforderung() const;

    // The text of box (0..19) and whether number index + 1 carries its mark.
    const QString& zahlText(int box) const { return boxen_[static_cast<size_t>(box)]; }
    bool markiert(int index) const { return index >= 0 && index < 70 && marken_[static_cast<size_t>(index)]; }
    // A click on the mark of number index + 1: an empty mark is set (not beyond 20) and the
    // number goes into the first empty box; a set mark is cleared and the first box holding
    // the number is emptied. Returns the box that changed, -1 for none.
    int zahlKlick(int index);
    // Box box now holds text (typed, pasted or set by a click). A number above 70 empties it;
    // returns the text the box shows.
    QString zahlEingeben(int box, const QString& text);
    // Box box lost the focus: the marks follow the boxes (a number in two boxes marked once),
    // and a number above 70 in it is emptied.
    void boxVerlassen(int box);
    // Checks the boxes after a change: "&Speichern" opens for 20 different numbers from 1 to
    // 70. Returns the status text to show now (a number typed twice named, or the prompt again
    // once it is gone), a null text when the one shown stays.
    QString eingabePruefen();

    // What a paste into the paste box did.
    struct Einfuegung {
        QString text;            // what the paste box shows (normalised)
        bool meldung = false;    // not 20 numbers from 1 to 70: say so (once per paste)
        bool gefuellt = false;   // the 20 boxes took the numbers
    };
    Einfuegung einfuegen(const QString& roh);
    // The paste box was emptied for a new paste.
    void einfuegenGeleert() { einfuegenGemeldet_ = false; }

    // "&Speichern": the draw of the boxes as record NeueZhgNr() into both draw files.
    // Ok: "&Speichern" closes, "&neue Zhg." opens, the text forms are behind.
    Aenderung speichern();

    // ---- Transfers

    // "&Downloaden" sends the draw files instead: the whole command line is "DATA".
    bool hochladenStattHerunterladen() const;
    // The four draw files over HTTP (HTTP_DatFilesDownload), its texts and cancel through status.
    static Ergebnis herunterladen(const platform::Progress& status);
    // The upload of the draw files (DATFILESUPLOADEN), its texts and cancel through status.
    static Ergebnis hochladen(const platform::Progress& status);

private:
    QString datei_;
    bool sortiert_ = false;
    std::vector<ZiehungsSatz> ziehungen_;
    Wiederholungen statistik_;

    bool hinzufuegen_ = true;
    bool abbrechen_ = true;
    bool loeschen_ = false;
    bool speichern_ = false;
    bool neueZiehung_ = false;

    bool textformenVeraltet_ = false;

    bool panelOffen_ = false;
    QString neuesDatum_;
    qint64 neueZhgNr_ = 0;
    std::array<QString, 20> boxen_;
    std::bitset<70> marken_;
    bool doppeltGemeldet_ = false;   // the status bar names a number typed twice
    bool einfuegenGemeldet_ = false;
};

} // namespace historie
