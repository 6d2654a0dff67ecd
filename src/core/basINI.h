#pragma once
// Reading single settings. Writers call platform::WritePrivateProfileString themselves,
// one key at a time, when the setting changes.
#include "platform/profile.h"

#include <QString>

QString ReadINI(const QString& section, const QString& key, const QString& defaultValue,
                const QString& iniFile, int size = 2048);

// The German message of a setting that could not be written to the settings file; the
// program goes on with the value in memory.
QString EinstellungNichtGespeichert(const QString& key, const QString& iniFile);
