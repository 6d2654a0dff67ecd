#pragma once
// What the child windows may ask of the main window, without the whole frmMain class.
//
// How to use it:
//   #include "mainwindow/hauptfenster_ui.h"
//   hauptfenster::Grid1_fill(TippDatei);                 // show a list in the tip grid
//   const QString nr = hauptfenster::New_Plus5Nr(zeile); // slip number for a row
//   if (QLabel* p = hauptfenster::Panel(3)) p->setText(...); // status panel 1..6
//   hauptfenster::ShowModal(&fenster);                   // a modal child, main window owner
// Every call does nothing (or returns an empty value) while there is no main window, so
// a child window also runs alone in a test.
#include <QString>
#include <QtGlobal>

class QAction;
class QDialog;
class QLabel;
class QWidget;

namespace hauptfenster {

QWidget* Fenster();                         // the main window, nullptr before it is loaded
void Grid1_fill(const QString& datei);
QString New_Plus5Nr(qint64 zeile);          // "00000" without a main window
void Close4Replace();
QAction* mnuWin(int index);                 // Gewinne menu entries, nullptr without them
QLabel* Panel(int index);                   // status panels 1..6, nullptr without them
// Panel 1 the last draw in ascending order, panel 2 emptied: as when the window is activated.
void Panels_Zuruecksetzen();
QString Tag();                              // hand-over text of the number selection
void SetTag(const QString& text);
// A modal child with the main window as owner; the main window is activated again when it
// closes. Without a main window the dialog simply runs modally.
int ShowModal(QDialog* dialog);
// A modeless child: deleted when it closes, and the main window is activated again then.
void watchChild(QWidget* fenster);

} // namespace hauptfenster
