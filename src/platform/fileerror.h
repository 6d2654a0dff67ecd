#pragma once
// File errors in the player's language: the system's reason for a failed file operation
// (as QFile reports it) turned into a German sentence.
#include "platform/ergebnis.h"

#include <QFileDevice>
#include <QString>
#include <exception>

namespace platform {

// German text for the error of a file device after a failed operation.
QString dateifehlerText(const QFileDevice& f);
// The same from the error code and the system's text of it.
QString dateifehlerText(QFileDevice::FileError code, const QString& systemText);
// Why a new file (a work file) could not be created in folder: a write-protected folder is
// named as such ("Der Ordner ... ist schreibgeschützt."), other reasons as above.
QString anlegenFehlerText(const QFileDevice& f, const QString& folder);
// Creates folder and the folders above it that are missing. Ok when it is there afterwards,
// else Fehler with the German reason: a write-protected folder above it, a write-protected or
// full disk.
Ergebnis ordnerAnlegen(const QString& folder);
// A message of what failed with its cause on a line of its own (what alone when the cause
// is unknown): "Die Tippliste ... konnte nicht geschrieben werden.\r\nAuf dem Datenträger ...".
QString mitUrsache(const QString& was, const QString& ursache);
// The text of a full disk, as the work files and the record writers report it.
QString datentraegerVollText();
// The cause of a failure that came as an exception (caught where a thread of the program
// ends, and handed to the side that waits for it): too little memory is named as such.
QString ausnahmeText(const std::exception_ptr& ausnahme);

// Writes len bytes to the open file descriptor fd, as many as the disk takes (the test seam's
// limit included); wert is the bytes written. Fehler with the German reason, never empty,
// when fewer than len went to the disk (a short write counts as a failure).
ErgebnisMit<qint64> dateiSchreiben(int fd, const char* data, qint64 len);
// The same at position pos of the file, over bytes it holds: these take no new room on the
// disk, so the test seam's limit does not count them.
ErgebnisMit<qint64> dateiSchreibenAn(int fd, qint64 pos, const char* data, qint64 len);

// A size limit for messages: "64 MB" for whole megabytes, else "1.000 Bytes".
QString groesseText(qint64 bytes);

// Test seam for a full disk: the disk takes only so many more bytes (-1, the default, is
// no limit). Work files of the safe replace and records appended to a list count against it.
void setDiskSpaceForTests(qint64 bytes);
// How many of len bytes still fit on the disk; those are taken.
qint64 takeDiskSpace(qint64 len);
// Bytes still free on the disk of a folder (the test seam's limit when one is set); -1 when
// the system cannot tell.
qint64 freeDiskSpace(const QString& folder);

} // namespace platform
