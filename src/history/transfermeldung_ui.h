#pragma once
// The transfer runs as the player sees them: the status texts of an FTP run, and the messages
// of the failed HTTP run of the four draw files and of an FTP run that found no connection.
// Each message shows its box for a Fehler that carries a reason, and nothing otherwise.
#include "platform/ergebnis.h"
#include "platform/progress.h"

namespace platform {
class LangerBefehl;
}

// The Progress an FTP run (DATFILESDOWNLOADEN, DATFILESUPLOADEN) reports to, under the runner
// lauf of the window that starts it: the status texts go to the main window's panel 3, the
// runner lets events through and answers a cancel. The bar shows only the bytes of a transfer
// (through the window's TransferLaeufer); between transfers it is at 0, hidden.
platform::Progress FtpStatus(platform::LangerBefehl& lauf);

// The HTTP run of the four draw files (HTTP_DatFilesDownload): "Fehler beim Download".
void DownloadMeldungZeigen(const Ergebnis& lauf);
// The FTP update run (DATFILESDOWNLOADEN): "Internet-Verbindungsfehler".
void UpdateMeldungZeigen(const Ergebnis& lauf);
// The FTP upload run (DATFILESUPLOADEN): the same, shown by the plain box, without the
// pointer and sound of ShowMsgBox.
void UploadMeldungZeigen(const Ergebnis& lauf);
