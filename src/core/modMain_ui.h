#pragma once
// The program's start-up and shut-down: one instance, checks, settings, splash, main window, closing order.
#include <QStringList>
#include <functional>

class QWidget;

// The program's start: refuses a second instance, checks the components, prepares the
// program folder, migrates and reads the start-up settings, unpacks the system banks,
// shows the splash for a second while the main window loads, then shows the main window.
// Returns the exit code when the program must end at once (second instance, failed
// component check), or -1 when the main window is up and the event loop shall run.
// hauptfenster makes the main window (src/main.cpp passes frmMain), so that this start-up
// never depends on a window of a later subsystem.
int Main(const QStringList& arguments, const std::function<QWidget*()>& hauptfenster);

// The shut-down, run by the main window's close handler once the close may go on:
// ProgrammEnde = -1, the help window is closed, pending events run once, every open window
// is closed newest first (each one's close handler runs), the mouse pointer is reset and
// the program ends.
void ProgrammBeenden();

// Keeps track of the order in which windows appear, for the shut-down. Main switches it on;
// windows are counted from their first showing (the main window from its loading).
void FensterVerfolgen();
void FensterGeladen(class QWidget* window);
