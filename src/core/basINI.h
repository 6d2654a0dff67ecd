#pragma once
// Reading single settings. Writers call platform::WritePrivateProfileString themselves,
// one key at a time, when the setting changes.
#include "platform/profile.h"

#include <QString>

QString ReadINI(const QString& section, const QString& key, const QString& defaultValue,
                const QString& iniFile, int size = 2048);
