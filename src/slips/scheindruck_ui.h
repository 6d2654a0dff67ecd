#pragma once
// The print command of the slip print dialog: the slip shown, or a series of slips, on the slip
// printer, one print job per slip; then the program's printer selection as it was, with
// orientation 1.
//
// How to use it (frmPrintX, after its save question):
//   Scheindruck d;
//   d.chkSerie = chkSerie->value(); d.von = Val(cmbVon text); d.bis = Val(cmbBis text);
//   d.anzahlScheine = AnzahlScheine;
//   d.zeigen = [this](int nr) { ...slip nr into the preview... };
//   d.inhalt = [this] { return ...the marks and options the preview shows now...; };
//   platform::LangerBefehl lauf(teile);          // panel: status panel 4, abbrechen: "Ab&brechen"
//   d.lauf = &lauf;
//   Spielscheine_drucken(d, lauf.progress());
// Each slip reports progress(i, n, "ScheinNr. 1.234 wird gedruckt."); an answer false stops a
// series before its next slip (the slip being printed is completed). progress(0, 0) ends the run.
// Every failure is shown here in a message box; the result says how the command ended.
#include "platform/ergebnis.h"
#include "platform/progress.h"

#include <QString>
#include <functional>
#include <vector>

namespace platform {
class LangerBefehl;
}

// One slip as it is printed.
struct ScheinInhalt {
    std::vector<QString> felder;   // tip field f: its marked numbers ascending, "3 17 45"; "" = empty field
    QString teilnahme;             // 17 flags: Plus 5 "ja", "nein", stakes 1, 2, 5, 10 euro, draw options 0..10
    QString einsatzJeFeld;         // 4 flags per tip field (1, 2, 5, 10 euro)
};

struct Scheindruck {
    int chkSerie = 0;              // 0 the slip shown, 1 the series von..bis, any other value prints nothing
    int von = 1;                   // the slip shown, first slip of a series
    int bis = 1;                   // last slip of a series
    int anzahlScheine = 0;         // slips of the list: a series stops at the last one
    std::function<void(int nr)> zeigen;      // brings slip nr into the preview (series)
    std::function<ScheinInhalt()> inhalt;    // the slip the preview shows now, edits included
    // The window's runner: the calls into the print system run on its worker, and its cancel
    // ends a send the print system keeps waiting. nullptr: they run on the calling thread.
    platform::LangerBefehl* lauf = nullptr;
};

// The text of status panel 4 while slip nr is printed.
QString ScheinWirdGedruckt(int nr);
// The slips a series prints: "von" .. "bis", up to the last slip of the list; 0 when "von" lies
// beyond "bis".
int SerienScheine(const Scheindruck& d);
// Status panel 4 after a series the player stopped.
QString SerieAbgebrochen(int gedruckt, int scheine);

// Ok, Abgebrochen (a series stopped by the player) or Fehler (the message has been shown),
// with the number of slips printed. A slip that lacks a draw option or a stake its fields
// need is refused (FehlendeAngaben, slips/modScheinModell.h): nothing of it is printed.
ErgebnisMit<int> Spielscheine_drucken(const Scheindruck& d, const platform::Progress& progress = {});
