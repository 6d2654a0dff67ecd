#pragma once
// Text systems: a text file of tips, one tip per line, turned into a tip list of TippSatz
// records, so that the system evaluation reads it as it reads a tip list.
//
// How a line is read:
//   - blanks at both ends are removed (blanks only: a TAB at an end stays for the next step);
//   - ",", ";", ":", ".", "/", "|" and TAB become blanks, runs of blanks become one;
//   - a line that is empty now gives no record; any other line gives one record, a line of
//     separators only a record without numbers;
//   - each blank-separated word gives the number it begins with (an optional sign included,
//     0 when it begins with none); numbers 1..70 fill the slots in line order, the first ten
//     count, the others and the rest of the line are passed over.
// A line ends at CR LF, LF or a lone CR.
//
// Use:
//   const ErgebnisMit<qint64> e = Textdatei_konvertieren(text, text + ".tmp", lauf.progress());
//   if (!e) ... e.grund names the cause; no file of that name is left. *e: the records written.
#include "platform/ergebnis.h"
#include "core/records.h"
#include "platform/progress.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace statistik {

// The record of one line, read as above (bytes in Windows-1252); nullopt for a line that
// gives none.
std::optional<TippSatz> TextzeileZuTipp(QByteArrayView zeile);

// Converts the text file quelle into the tip list ziel. A file ziel from before is deleted
// first. The tip list is written through a work file: after a failure or a cancel no file
// ziel is there. A file without any line fails. The value: the records written (0 unless Ok).
ErgebnisMit<qint64> Textdatei_konvertieren(const QString& quelle, const QString& ziel,
                                           const platform::Progress& progress = {});

} // namespace statistik
