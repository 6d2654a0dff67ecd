#include "core/basINI.h"

QString ReadINI(const QString& section, const QString& key, const QString& defaultValue,
                const QString& iniFile, int size)
{
    return platform::GetPrivateProfileString(section, key, defaultValue, iniFile, size);
}
