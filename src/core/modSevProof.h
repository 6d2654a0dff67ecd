#pragma once
// Component check at start: the program needs Qt, libcurl and libzip at run time, each at
// least in the version it was built for. The check writes LADEFEHLER.LOG in the program
// folder on every start and returns true when every library passed; start-up shows the
// log's text and ends otherwise.
#include <QString>
#include <vector>

struct Komponente {
    QString name;         // as the log names it, e.g. "libcurl"
    QString version;      // the version the program runs with; "" when it is not present
    QString minVersion;   // the version the program was built for
};

// The libraries of this program with their run-time and build-time versions.
std::vector<Komponente> Komponentenliste();

bool SevTools_pruefen();
// Test seam: the check over a given list.
bool SevTools_pruefen(const std::vector<Komponente>& liste);

// The text of the log written by the last check, also when the file could not be written.
QString LadefehlerText();

// The folder the libraries are loaded from, with a trailing "/".
QString Systemordner_ermitteln();

// True when version (dotted numbers, anything after the numbers ignored) is at least
// minVersion; false for an empty version.
bool VersionAusreichend(const QString& version, const QString& minVersion);
