#pragma once
// The draw files from the program's web server: WebServer() + "/zedivar/" + file name.
#include "history/modTransfer.h"

#include <QString>

class modDatPruefung;

// The folder a fetched file belongs in, by the last four characters of its name (all lower
// or all upper case): .txt/.dat/.acc the program folder, .eur "DAT", .ini/.in0 "INI"; any
// other name the program folder.
QString HTTP_Zielordner(const QString& Datei);
// WebServer() + "/zedivar/" + Datei.
QString HTTP_Adresse(const QString& Datei);
// The work copy a fetched file waits in until it is taken over (beside the target).
QString HTTP_Wartepfad(const QString& Datei);

// Fetches one file into its work copy, checks it with pruefung when given, and appends
// "Datei = OK" or "Datei = Fehler!" to the log. 0 on success, else the error number;
// fehler receives the German reason. The file in place is not touched.
int HTTP_Download(const QString& Datei, modDatPruefung* pruefung = nullptr, QString* fehler = nullptr);
// Takes a fetched work copy over: the old file goes to the folder "Save" first when that
// holds no copy of its name yet (the first old file ever stays there), then the work copy
// replaces it in one step. False with the reason when it could not be replaced.
bool HTTP_Uebernehmen(const QString& Datei, QString* fehler = nullptr);

// Fetches one file into the program folder, replacing an old copy only when complete; no
// backup, no log line. 0 on success, else the error number.
int HTTP_GetFile(const QString& Datei, QString* fehler = nullptr);

// The run of the four draw files keno.txt, KENO.dat, KENOsort.txt and KENOsort.dat, with the
// texts into status (panel 2 of the calling window). The four files in the program folder
// are replaced only when all four arrived complete and agree; otherwise a message names the
// file that failed and all four stay as they were. True when they were replaced.
bool HTTP_DatFilesDownload(const StatusZiel& status);
