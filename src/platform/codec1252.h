#pragma once
// Windows-1252 ("ANSI") text at the file boundary. Every text file the program reads or
// writes passes through these two functions; inside the program text is QString.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

// The line end of the program's text files and of its messages of several lines.
inline const QString CRLF = QStringLiteral("\r\n");

QString fromCp1252(QByteArrayView bytes);
// Characters that have no Windows-1252 byte become '?'.
QByteArray toCp1252(const QString& text);

// Text files written by other programs may be Unicode: a file that starts with the byte
// order mark of UTF-8 or UTF-16 is read in that encoding (without the mark); every other
// file is Windows-1252. Files the program writes stay Windows-1252.
enum class TextEncoding { Cp1252, Utf8, Utf16LE, Utf16BE };
TextEncoding encodingOf(QByteArrayView head, qsizetype* bomLength = nullptr);
QString decodeText(QByteArrayView bytes);

} // namespace platform
