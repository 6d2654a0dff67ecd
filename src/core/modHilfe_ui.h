#pragma once
// The program's help: HTML pages in the folder Dokumente of the program folder, shown in
// one window titled "Hilfe" (no owner; the shut-down closes it with HilfeSchliessen). Over
// the page the buttons "Zurück", "Vorwärts" and "Startseite" (each enabled only when it can go
// somewhere); Esc closes the window. Links to web pages, mail addresses and documents that
// are no HTML pages open with the desktop's programs.
#include <QString>

class QWidget;

// Shows the help window with the page topic (a file name in Dokumente, optionally with
// "#anchor"), or the contents page "Hilfe.htm" when topic is "". A page that does not exist
// shows a short notice instead. The window is created once and brought to the front.
void HilfeAnzeigen(const QString& topic = QString());

// The help window while it exists, else nullptr.
QWidget* HilfeFenster();

// Closes the help window if it is open.
void HilfeSchliessen();

// The file name of the help's contents page.
inline QString HilfeStartseite() { return QStringLiteral("Hilfe.htm"); }
