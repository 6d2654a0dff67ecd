#pragma once
// System sounds by Windows alias name ("SystemQuestion", ...). On Linux an alias plays the
// desktop's beep at most; every request is recorded for tests.
#include <QString>
#include <QStringList>

namespace platform {

void playSoundAlias(const QString& alias);   // asynchronous, failures ignored
void beep();                                 // the plain system beep (recorded as "Beep")

QStringList& playedSounds();                 // test seam
void setSoundBackend(void (*backend)(const QString& alias));

} // namespace platform
