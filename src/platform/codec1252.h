#pragma once
// Windows-1252 ("ANSI") text at the file boundary. Every text file the program reads or
// writes passes through these two functions; inside the program text is QString.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

QString fromCp1252(QByteArrayView bytes);
// Characters that have no Windows-1252 byte become '?'.
QByteArray toCp1252(const QString& text);

} // namespace platform
