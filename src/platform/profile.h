#pragma once
// Profile files ("INI" format) with the semantics of the Windows profile functions:
//  - section and key names match without regard to case (and surrounding blanks);
//  - on read, blanks around the value and one pair of enclosing quotes are dropped,
//    a missing file/section/key gives the default, and at most size-1 characters return;
//  - every read looks at the file as it is now; every write goes to the file at once,
//    creating file and section when missing, through a work file (safe replace);
//  - write failures are reported by the return value only and never throw.
// Files are Windows-1252 with CRLF line ends.
#include "platform/ergebnis.h"

#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>

namespace platform {

QString GetPrivateProfileString(const QString& section, const QString& key,
                                const QString& defaultValue, const QString& file,
                                int size = 2048);

bool WritePrivateProfileString(const QString& section, const QString& key,
                               const QString& value, const QString& file);

// Several keys of one section in one replace of the file: afterwards all of them hold their
// new values, or (after a failure, or a program ended in the middle) none does. Fehler with
// the German reason when the file could not be read or written.
Ergebnis WritePrivateProfileStrings(const QString& section, const QList<QPair<QString, QString>>& entries,
                                    const QString& file);

// The "null value" write: removes the key (the file is left alone when it is absent).
bool DeleteProfileKey(const QString& section, const QString& key, const QString& file);

// The "null key" write: removes the whole section.
bool DeleteProfileSection(const QString& section, const QString& file);

// Names of the keys of a section in file order (as written in the file).
QStringList GetProfileKeys(const QString& section, const QString& file);

} // namespace platform
