/*
 * Reads a setting through the platform's profile function and words the German message for one
 * that could not be stored.
 */
#include "core/basINI.h"

QString ReadINI(const QString& section, const QString& key, const QString& defaultValue,
                const QString& iniFile, int size)
{
    return platform::GetPrivateProfileString(section, key, defaultValue, iniFile, size);
}

QString EinstellungNichtGespeichert(const QString& key, const QString& iniFile)
{
    // Both values are filled in by one call, so a "%2" inside the key stays literal.
    return QStringLiteral("Die Einstellung \"%1\" konnte nicht in der Datei %2 gespeichert werden.\r\n"
                          "Sie gilt nur, solange das Programm läuft.")
        .arg(key, iniFile);
}
