#pragma once
// Window routines every window shares.
#include "platform/ergebnis.h"

#include <QString>

class QIcon;
class QLineEdit;
class QMainWindow;
class QRect;
class QWidget;

// Keeps a window at least minWidth x minHeight twips (outer size, frame included): a
// smaller window is enlarged, width first, then height; a larger one is left alone.
// Windows call it first in their resize handler (and it also becomes the window's minimum).
void Set_MinFormSize(QWidget* window, int minWidth, int minHeight);

// Selects the whole text of an entry field.
void SelectAllText(QLineEdit* edit);

// Runs every typed character of the entry field through KeyAsciiFilter (core/modSubroutinen.h):
// dropped keys beep and do not reach the field. Pasted or dropped text keeps only what passes;
// with a separator given, every other character of it becomes that separator instead.
void InstallKeyAsciiFilter(QLineEdit* edit, int lowDigit, int highDigit, int extraKey1, int extraKey2,
                           QChar trenner = QChar());

// Measures the main window (client area below the menu bar, tool bar, status bar, grid) in
// twips and recomputes the work-area variables with Arbeitsbereich_berechnen. toolBar and
// grid may be null (then height 0 / hidden).
void Arbeitsbereich_berechnen(const QMainWindow* window, const QWidget* toolBar, const QWidget* grid);

// The program icon (resource name "A00"), drawn by the program itself.
QIcon ProgrammIcon();
// Gives the window (and with it its task-bar entry) the program icon; every caller passes "A00".
void SetXPIcon(QWidget* window, const QString& iconName = QStringLiteral("A00"));

// The mouse pointer of long commands: hourglass on, or back to the default arrow. It is one
// value, however often it is set.
void Sanduhr(bool an);

// The message of a file or an address the desktop could not open (DateiOeffnen,
// AdresseOeffnen in core/modDateien.h), if the opening failed.
void OeffnenFehlerZeigen(const Ergebnis& e);
