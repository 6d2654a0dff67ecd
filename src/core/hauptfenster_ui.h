#pragma once
// What the child windows may ask of the main window, without knowing the main window.
//
// The main window implements hauptfenster::Hauptfenster and registers itself while it
// exists; the child windows call the free functions below.
//
// How to use it:
//   #include "core/hauptfenster_ui.h"
//   hauptfenster::Grid1_fill(TippDatei);                 // show a list in the tip grid
//   const QString nr = hauptfenster::New_Plus5Nr(zeile); // slip number for a row
//   if (QLabel* p = hauptfenster::Panel(3)) p->setText(...); // status panel 1..6
//   hauptfenster::panelZeitweilig(3, text); ... hauptfenster::panelZeitweiligEnde(3);
//   hauptfenster::ShowModal(&fenster);                   // a modal child, main window owner
//   hauptfenster::Zahlenauswahl_Zeigen({17, 3, 45});     // hand numbers to the selection
//   hauptfenster::KenoTyp_Zeigen();                      // the selection's next step
// Every call does nothing (or returns an empty value) while there is no main window, so
// a child window also runs alone in a test.
#include <QString>
#include <QtGlobal>
#include <vector>

class QAction;
class QDialog;
class QLabel;
class QWidget;

namespace hauptfenster {

// The main window as the child windows see it.
class Hauptfenster {
public:
    virtual ~Hauptfenster() = default;

    virtual QWidget* Fenster() = 0;
    virtual void Grid1_fill(const QString& datei) = 0;
    virtual QString New_Plus5Nr(qint64 zeile) = 0;
    virtual void Close4Replace() = 0;
    virtual QAction* mnuWin(int index) const = 0;
    virtual QLabel* Panel(int index) const = 0;
    virtual void panelText(int index, const QString& text) = 0;
    virtual void panelZeitweilig(int index, const QString& text) = 0;
    virtual void panelZeitweiligEnde(int index) = 0;
    virtual QString Panel2Text() const = 0;
    virtual void Panels_Zuruecksetzen() = 0;
    virtual QString uebergabeText() const = 0;
    virtual void setUebergabeText(const QString& text) = 0;
    virtual int ShowModal(QDialog* dialog) = 0;
    virtual void watchChild(QWidget* fenster) = 0;
    virtual QString Get_LAST_RECORD(bool oSortiert) = 0;
    virtual bool Grid1_Sichtbar() const = 0;
    virtual void Grid1_ZeileOben(qint64 zeile) = 0;
    virtual void Zahlenauswahl_Zeigen() = 0;
    virtual void KenoTyp_Zeigen() = 0;
    virtual void Farben_Anwenden() = 0;
    virtual void Toolbar_Aussehen(int groesse, bool mitTiteln) = 0;
};

// The main window registers itself when it is built and removes itself when it goes
// (nullptr: none).
void setze(Hauptfenster* fenster);
Hauptfenster* aktuell();

QWidget* Fenster();                         // the main window, nullptr before it is loaded
void Grid1_fill(const QString& datei);
QString New_Plus5Nr(qint64 zeile);          // "00000" without a main window
void Close4Replace();
QAction* mnuWin(int index);                 // Gewinne menu entries, nullptr without them
QLabel* Panel(int index);                   // status panels 1..6, nullptr without them
// The text of status panel index, and the panel as wide as it (as the main window sets it).
void panelText(int index, const QString& text);
// A passing text over status panel index, taken back by panelZeitweiligEnde: the panel shows its
// own text again, or the one it was given meanwhile.
void panelZeitweilig(int index, const QString& text);
void panelZeitweiligEnde(int index);
// The row count the main window shows in panel 2 ("1.234 Reihen"), empty when it shows none.
QString Panel2Text();
// Panel 1 the last draw in ascending order, panel 2 emptied: as when the window is activated.
void Panels_Zuruecksetzen();
QString Tag();                              // hand-over text of the number selection
void SetTag(const QString& text);
// A modal child with the main window as owner; the main window is activated again when it
// closes. Without a main window the dialog simply runs modally.
int ShowModal(QDialog* dialog);
// A modeless child: deleted when it closes, and the main window is activated again then; one
// without owner is deleted with the main window as well.
void watchChild(QWidget* fenster);

// The last draw of KENOsort.dat (oSortiert) or KENO.dat as "(dd.mm.yyyy) " and its 20
// numbers with two digits, or "FEHLER!"; the main window also keeps it for its grid and
// panel 1. Without a main window the text of the draw file alone.
QString Get_LAST_RECORD(bool oSortiert);
// Whether the main window's tip grid is shown (false without a main window).
bool Grid1_Sichtbar();
// Makes row zeile (from 1) the tip grid's current row and its first visible row; a row
// outside the list changes nothing.
void Grid1_ZeileOben(qint64 zeile);
// The hand-over to the number selection: WahlFlags and Wahlzahlen are cleared and take the
// given numbers (Wahlzahlen in the given order, WahlFlags(0) stays 0); WahlzahlenText is
// emptied, so that the number selection shows exactly these numbers, in ascending order.
// It then opens modeless and without owner: once the modal window that handed over has
// closed, at once when none is open. Without a main window only the numbers are taken.
void Zahlenauswahl_Zeigen(const std::vector<int>& zahlen);
// The number selection again with the numbers it remembers (no hand-over), modeless and
// without owner, at the same moment as above.
void Zahlenauswahl_Zeigen();
// The KENO-type window for the numbers just handed over: modal, the main window its owner.
// Without a main window nothing opens.
void KenoTyp_Zeigen();

// The options window's changes at once: the colours of the scheme Farbschema, and the
// tool-bar look (size 0..2, captions shown or not).
void Farben_Anwenden();
void Toolbar_Aussehen(int groesse, bool mitTiteln);

} // namespace hauptfenster
