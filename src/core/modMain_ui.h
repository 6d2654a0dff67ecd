#pragma once
#include <QStringList>

// The program's start: runs the start order and shows the main window. Returns the exit
// code to use when the program must end at once (second instance, failed check), or -1
// when the main window is up and the event loop shall run.
int Main(const QStringList& arguments);
