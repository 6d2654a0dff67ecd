#pragma once
// The draw files from the program's web server: WebServer() + "/zedivar/" + file name.
#include "history/modTransfer.h"
#include "platform/ergebnis.h"
#include "platform/progress.h"
#include "platform/transfer.h"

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
// log. Ok: the work file is finished and waiting. Fehler: the German reason in grund, the
// error number in code (-1 for a file the check refused), and the work file is gone. The
// file in place is not touched. The transfer reports to and cancels through progress.
platform::TransferResult HTTP_Download(const QString& Datei, platform::AtomicFile& arbeit,
                                       modDatPruefung* pruefung = nullptr, const platform::Progress& progress = {});
// Fetches one file into the program folder, replacing an old copy only when complete; no
// backup, no log line. Ok, or Fehler with the reason and the error number in code.
platform::TransferResult HTTP_GetFile(const QString& Datei, const platform::Progress& progress = {});

// The run of the four draw files keno.txt, KENO.dat, KENOsort.txt and KENOsort.dat, with the
// texts into status (panel 2 of the calling window), with the files done of the four. The
// four files in the program folder are replaced only when all four arrived complete and
// agree. Otherwise all four stay as they were, and the Fehler carries the message to show
// (it names the file that failed); the window shows it with DownloadMeldungZeigen
// (history/transfermeldung_ui.h). Ok when they were replaced. Each transfer reports its bytes
// to status as well (without a text). A false answer of status (the player's cancel) ends a
// transfer at once and the run before its next file, or before the replacement after the last
// one: Abgebrochen, all four as they were.
Ergebnis HTTP_DatFilesDownload(const platform::Progress& status = {});
