#pragma once
// The transfer runs as the player sees them: the messages of the failed HTTP run of the four
// draw files and of an FTP run that found no connection. Each message shows its box for a
// Fehler that carries a reason, and nothing otherwise.
#include "platform/ergebnis.h"

// The HTTP run of the four draw files (HTTP_DatFilesDownload): "Fehler beim Download".
void DownloadMeldungZeigen(const Ergebnis& lauf);
// The FTP update run (DATFILESDOWNLOADEN): "Internet-Verbindungsfehler".
void UpdateMeldungZeigen(const Ergebnis& lauf);
// The FTP upload run (DATFILESUPLOADEN): the same, shown by the plain box, without the
// pointer and sound of ShowMsgBox.
void UploadMeldungZeigen(const Ergebnis& lauf);
