#pragma once
// Start-up steps that need no window: settings migration, start-up settings, folders.
#include <QString>

// Renames the section header "[find]" (exact case; blanks around the header allowed) to
// "[repl]" in the settings file iniFile. Nothing else in the file changes: keys and values
// that merely contain the word (tip-list paths in [TIPPS], for instance) stay as they are.
// The file is rewritten through a work file that replaces it only when complete; a file
// without that header is not touched, a missing file is not created. A work copy left over
// from an interrupted older migration (the settings name with ".ini" replaced by "in0") is
// deleted first. Failures leave the settings file as it was. Returns true when it renamed.
bool INI_Ersetzen(const QString& find, const QString& repl, const QString& iniFile);

// Reads the start-up settings from IniDatei: Farbschema from [Layout] Color (leading number,
// "" = 0), Bundesland from [Printer] Land ("" when missing).
void Einstellungen_Laden();

// Creates the working folders TIPPS, Textdateien, Grafiken, DAT and INI in the program
// folder when they are missing (a folder that exists in other letter cases counts).
// Failures are ignored.
void Arbeitsordner_Anlegen();

// Deletes INI/CTLSTART.ini in the program folder when present; failures are ignored.
void CtlStart_Loeschen();

// The settings file's path: program folder + "/" + executable name + ".ini" (an existing
// file with other letter cases is used).
QString IniDateiPfad();
