#pragma once
// Tip lists going out as text: one line per tip with at least two numbers, each number two
// digits with a leading zero, in slot order, joined by the separator ("," or " "); lines
// end in CR LF; slip numbers and stakes are not written.
#include "core/records.h"
#include "platform/ergebnis.h"
#include "platform/progress.h"

#include <QString>

namespace tipplisten {

QString TippZeile(const TippSatz& t, QChar separator);   // "" for fewer than two numbers


struct TextExport {
    qint64 records = 0;                  // records read
    qint64 lines = 0;                    // lines written
};

// Writes the list at listPath as text into outFile (replaced when it exists). outFile
// must not be the list itself. The list is only read.
ErgebnisMit<TextExport> TippListeAlsText(const QString& listPath, const QString& outFile,
                                         QChar separator, const platform::Progress& progress = {});

} // namespace tipplisten
