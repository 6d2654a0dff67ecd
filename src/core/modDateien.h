#pragma once
// File helpers shared by every window. Paths use "/".
#include "platform/ergebnis.h"

#include <QString>

// True when path names an existing ordinary file (folders are not files). A path whose last
// component holds wildcards (* or ?) is true when any ordinary file in that folder matches,
// without regard to case.
bool FileExists(const QString& path);

// The file's length in bytes, or -1 when it cannot be read (missing, a folder, ...).
qint64 GetFileLen(const QString& path);

// The whole file as text (Windows-1252, one character per byte), "" when it is missing.
QString ReadWholeFile(const QString& path);

// Deletes a file: with allowUndo it goes to the desktop's trash, otherwise it is removed for
// good. Returns 0 on success and a non-zero value when the file could not be deleted (for
// example when there is no trash for its folder: the file then stays where it is).
// confirm is accepted for the callers' sake; the program never asks here.
int DeleteToRecycleBin(const QString& path, bool allowUndo, bool confirm);

// Makes text end in two zero characters (one more when it ends in one, none when it ends in
// two) and returns it; the caller's text changes too. The form of a shell path list.
QString AddDoubleNull(QString& text);

// A path that names no existing file, made from path (which ends in a five-character
// extension such as ".KENO") by adding "(1)" before the extension or counting up the
// trailing number in parentheses of the file name: Liste.KENO -> Liste(1).KENO,
// Liste(3).KENO -> Liste(4).KENO, Liste(Kopie).KENO -> Liste(1).KENO. Only the file name's
// own number changes, never a folder's. The name passed in is never returned.
QString GetFreeFileName(const QString& path);

// The display name of a tip list: the file name after the last "/" with every ".KENO"
// (exact case) removed; "" when the path holds no "/".
QString GetTippName(const QString& path);

// Line count of a text file. mode 0: files below 1 MiB count their CR LF pairs, larger
// ones every CR; mode 1 always CR LF pairs, any other mode every CR. One more when the last
// line has no line end (the second-to-last byte is no CR). An empty or missing file has 0.
// Large files are read in blocks, never whole.
qint64 AnzTxtRows(const QString& path, int mode = 0);

// Opens a file with the program the desktop associates with it. When none can open it: Fehler
// whose reason names what could not be opened (was: "Der Report", "Das Handbuch"; "Die Datei"
// when empty) and the file, titled "Öffnen nicht möglich"; the window shows it with
// OeffnenFehlerZeigen (core/modSubroutinen_ui.h).
[[nodiscard]] Ergebnis DateiOeffnen(const QString& filePath, const QString& was = QString());
// The same for an address: a web page in the browser ("Die Internetseite"), a "mailto:" link
// in the e-mail program ("Die E-Mail", naming the address).
[[nodiscard]] Ergebnis AdresseOeffnen(const QString& url);

// Folders below the program folder (found with other letter cases, created when missing).
QString TippsOrdner();
QString TextOrdner();
QString SystemOrdner();

// A free name for path: a number in parentheses added or counted up before the extension
// (GetFreeFileName for the usual five-character extensions such as ".KENO").
QString FreierDateiname(const QString& path);
