#pragma once
// Unpacking the shipped system banks below Systeme at start-up, with its log EXPANDER.LOG.
#include <QDateTime>
#include <QString>
#include <QStringList>

// The shipped system banks: twelve archives below Systeme (Garantie, Profi, Diagonal, Bank0
// to Bank3 each). An archive is
//     int32 N, then N times: int16 L, L name bytes (Windows-1252), int32 D, D data bytes
// little-endian, no header, no compression. Once unpacked an archive is renamed from
// ".dat" to ".da0" and never touched again.

// Writes every entry of archive as a file into targetFolder (existing files are replaced)
// and returns the archive's entry count. 0 when the archive does not exist.
// An archive that does not hold up (a name that is not a plain file name, a count or a
// length beyond the bytes that remain) writes nothing at all and returns -1; so does a
// failure to write an entry. A count of 0 or below comes back as read.
// Nothing is written outside targetFolder: a link there with an entry's name is replaced
// by the entry's file, never written through.
int Bank_Expandieren(const QString& archive, const QString& targetFolder);

// Unpacks the system banks still packed below Systeme and writes EXPANDER.LOG.
// Does nothing when the program was started with any argument.
void Banken_Entpacken(const QStringList& arguments);

// Test seam: the clock the log takes its date and times from (null: the real clock).
void setExpanderClock(QDateTime (*clock)());
