#pragma once
// The draw files from the program's web server: WebServer() + "/zedivar/" + file name.
#include "history/modTransfer.h"
#include "platform/progress.h"

#include <QString>

class modDatPruefung;
namespace platform {
class AtomicFile;
}

// The folder a fetched file belongs in, by the last four characters of its name (all lower
// or all upper case): .txt/.dat/.acc the program folder, .eur "DAT", .ini/.in0 "INI"; any
// other name the program folder.
QString HTTP_Zielordner(const QString& Datei);
// WebServer() + "/zedivar/" + Datei.
QString HTTP_Adresse(const QString& Datei);
// Where a fetched file belongs: its name in HTTP_Zielordner (an existing file with other
// letter cases is found).
QString HTTP_Zielpfad(const QString& Datei);

// Fetches one file into the work file of arbeit (an AtomicFile on HTTP_Zielpfad(Datei)),
// checks it with pruefung when given, and appends "Datei = OK" or "Datei = Fehler!" to the
// log. 0 on success, the work file then finished and waiting; else the error number, fehler
// receives the German reason and the work file is gone. The file in place is not touched.
int HTTP_Download(const QString& Datei, platform::AtomicFile& arbeit, modDatPruefung* pruefung = nullptr,
                  QString* fehler = nullptr);
// Puts a fetched work file in place: the old file goes to the folder "Save" first when that
// holds no copy of its name yet (the first old file ever stays there), then the work file
// replaces it in one step. False with the reason when it could not be replaced.
bool HTTP_Uebernehmen(const QString& Datei, platform::AtomicFile& arbeit, QString* fehler = nullptr);

// Fetches one file into the program folder, replacing an old copy only when complete; no
// backup, no log line. 0 on success, else the error number.
int HTTP_GetFile(const QString& Datei, QString* fehler = nullptr);

// The run of the four draw files keno.txt, KENO.dat, KENOsort.txt and KENOsort.dat, with the
// texts into status (panel 2 of the calling window), with the files done of the four. The four files in the program folder
// are replaced only when all four arrived complete and agree; otherwise a message names the
// file that failed and all four stay as they were. True when they were replaced.
bool HTTP_DatFilesDownload(const platform::Progress& status = {});
