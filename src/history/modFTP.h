#pragma once
// The FTP layer of the update and upload runs: one connection to the server of the settings
// (FtpServer(), account FtpBenutzer()/FtpKennwort()), its status texts through the Progress
// the window passes to the run (the window shows them in the main window's panel 3), and
// every folder change and transfer in TRANSFER.LOG.
#include "platform/ergebnis.h"
#include "platform/progress.h"

#include <QString>
#include <cstdint>
#include <vector>

// A directory entry of the last listed remote folder.
struct FtpEintrag {
    QString name;
    uint32_t attribute = 0;   // 16: folder ("." and "..")
};

extern int16_t FtpVerbunden;              // -1 after a successful connection, 0 otherwise
extern std::vector<FtpEintrag> FtpListe;  // entries of the last listed remote folder

// The remote folder of both runs.
extern const QString kFtpOrdner;          // "/html/zedivar/"

// Reports text to the running run's Progress (nothing outside a run).
void StatusText(const QString& text);
void GetStatus();
void Verbindung_Aufbauen(const QString& ordner);
void Verbindung_Abbauen();
// Makes ordner the current remote folder. A folder written with the host name in front
// ("ftp.example.org/html/zedivar/") loses it; ordner receives the folder used.
bool chFDir(QString& ordner);
void fListDir(const QString& ordner);
void FileAdd(const QString& name, uint32_t attribute = 0);
void GetFile(const QString& ordner, const QString& datei, const QString& lokalerOrdner, bool cache);
void PutFile(const QString& lokalerPfad, const QString& ordner);
void Datei_Holen(const QString& datei, const QString& lokalerOrdner, const QString& ordner);
void Datei_Senden(const QString& lokalerPfad, const QString& ordner);

// The runs report their status texts to status, with the steps done (the connection, then
// each file) of all, and every transfer its bytes (without a text); when status answers false,
// a transfer ends at once and the run before its next file, takes the connection down, closes
// the log and is Abgebrochen.
//
// The update run: fetches E_O.dat and update.exe into the program folder (FTP, else HTTP).
// The caller passes -1; 0 only connects and logs. A Fehler with a reason: no connection came
// about, and grund is the message the window shows (transfermeldung_ui.h). A Fehler without
// one: the old log could not be deleted, and the run ended at once, silently.
Ergebnis DATFILESDOWNLOADEN(int16_t modus, const platform::Progress& status = {});
// The upload run: sends E_O.dat and the four draw files of the program folder. A Fehler: no
// connection came about, grund is the message to show.
Ergebnis DATFILESUPLOADEN(const platform::Progress& status = {});
