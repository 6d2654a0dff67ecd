#pragma once
// What the child windows may ask of the main window, without the whole frmMain class.
//
// How to use it:
//   #include "mainwindow/hauptfenster_ui.h"
//   hauptfenster::Grid1_fill(TippDatei);                 // show a list in the tip grid
//   const QString nr = hauptfenster::New_Plus5Nr(zeile); // slip number for a row
//   hauptfenster::PanelText(3, QStringLiteral("..."));   // status panel 1..6
// Every call does nothing (or returns an empty value) while there is no main window, so
// a child window also runs alone in a test.
#include <QString>
#include <QtGlobal>

class QLabel;
class QWidget;

namespace hauptfenster {

QWidget* Fenster();                         // the main window, nullptr before it is loaded
void Grid1_fill(const QString& datei);
QString New_Plus5Nr(qint64 zeile);
QString Get_LAST_RECORD(bool sortiert);     // "FEHLER!" without a main window
void Close4Replace();
void mnuDatei_Click(int index);
void mnuZiehungen_Click(int index);
QLabel* Panel(int index);                   // status panels 1..6, nullptr without them
void PanelText(int index, const QString& text);
QString Tag();                              // hand-over text of the number selection
void SetTag(const QString& text);

} // namespace hauptfenster
