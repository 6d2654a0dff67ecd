#pragma once
// The draw archive: its address in the first line of kenoURL.txt, its download into the
// program folder and the import of the draw text it holds.
#include "core/modZiehungen.h"
#include "platform/ergebnis.h"
#include "platform/progress.h"

#include <QString>
#include <vector>

QString KenoUrlPfad();
// The trimmed first line of kenoURL.txt; Fehler (no reason: the caller words it) when the
// file is missing.
ErgebnisMit<QString> KenoUrlLesen();
// The archive's file name: the last part of the address's path (no query). "" when that is
// no plain file name (empty, "." or "..", with "\" or ":" or control characters) or when it
// names one of the program's own files.
QString ArchivName(const QString& adresse);

// The draw text of an archive: the entry named keno_bw.txt, else the archive's name with the
// extension ".txt", else keno.txt (names without regard to case and folders), unpacked into
// the work file arbeitsdatei, which the caller names. A hostile archive (see unzip.h), a
// broken one or one without a draw text is refused with the German reason.
// progress gets the percent unpacked (at least 1) of 100, then 0 of 100 at the end (the bar
// hidden); a false answer cancels the unpacking, a Fehler that says so.
Ergebnis Zip_Unzip(const QString& sZipFile, const QString& arbeitsdatei, const platform::Progress& progress = {});

// How a step of the archive command ended. A Fehler carries the message to show (grund) and
// its title (titel); the status text of the failure is set already.
struct ArchivSchritt {
    bool bisZumEnde = true;   // false: the command ends here, before its final status step
    QString hinweis;          // Ok: a warning to show before the final status step ("" for none)
    ErgebnisMit<ZiehungsImport> import;   // the draw import's own message, shown first
    std::vector<Ergebnis> textformen;     // the rewrites of keno.txt and KENOsort.txt after it, shown next
};

// Both steps report their status texts to status with the progress bar's value of 100
// (0 while nothing is unpacked, which hides the bar); the window shows the texts where the
// player looks: the download's in the main window's panel 3, the update's in the history
// window's panel 2 while that is visible, else in panel 3. The final status step of the
// command (the texts emptied) is the window's.
//
// The History command's index 1: downloads the archive (the old copy stays until a complete,
// readable archive arrived); the transfer reports its bytes to status (without a text) and
// ends at once on a false answer. Ok: the caller says so (unless "OnlineAktualisierung" is not 0),
// empties the main status and continues as index 2. A Fehler with bisZumEnde is the failed
// download: its message ends the command once the player has read it.
ErgebnisMit<ArchivSchritt> Ziehungen_Downloaden(const platform::Progress& status = {});
// Index 2: unpacks the archive already in the program folder and imports its draws; after an
// import of at least one draw keno.txt and KENOsort.txt are written anew. The caller shows its
// messages (history/archivmeldung_ui.h); with bisZumEnde it then ends with the final status
// step. A cancel through status during the unpacking is a Fehler that says so; the draws stay
// unchanged.
ErgebnisMit<ArchivSchritt> Ziehungen_Aktualisieren(const platform::Progress& status = {});

// "OnlineAktualisierung" of section "Programm", as the number it starts with, rounded.
int OnlineAktualisierung();
