#pragma once
// Text tip lists and system files coming into the program.
//
// Every line read is normalised as core/tippzeile.h says; a line is a tip (or a system row)
// only with 2 to 10 fields.
#include "platform/ergebnis.h"
#include "core/textzeilenleser.h"
#include "platform/progress.h"

#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <optional>

namespace tipplisten {

struct TippImport {
    bool datenfehler = false;                 // Fehler: a value above 70
    qint64 records = 0;                       // tip records written
    qint64 uebersprungen = 0;                 // lines with text that gave no tip
};

// Writes the tips of the text file source as a new tip list target: numbers in field order,
// not sorted, a number repeated in a line kept once; stake 100; every row carries the slip
// number of its slip (tippsJeSchein rows a slip, a fresh number for each slip). Lines
// without a number 1 to 70 (a title, a note) give no row. The list appears only when the
// whole file was read: after a data error (a value above 70), a failure or a cancel there
// is no target file.
ErgebnisMit<TippImport> TextAlsTippliste(const QString& source, const QString& target, int tippsJeSchein,
                                         const platform::Progress& progress = {});

struct SystemImport {
    bool datenfehler = false;                 // Fehler: not a system (see below)
    int tt = 0;                               // field count of the rows kept
    int nn = 0;                               // distinct placeholders 1..70
    qint64 rows = 0;                          // rows written
};

// Writes the system rows of source, normalised, to workFile. A row is kept when it has 2
// to 10 fields and its first field is a number. Datenfehler when a value is above 70 or
// the placeholders do not run from 1 to nn without a gap (workFile is then removed).
ErgebnisMit<SystemImport> TextAlsSystem(const QString& source, const QString& workFile,
                                        const platform::Progress& progress = {});

// "TT_NN_RRRRR.TXT" with leading zeros.
QString SystemDateiName(int tt, int nn, qint64 rows);

// True when both paths name the same file (also through links).
bool GleicheDatei(const QString& a, const QString& b);

} // namespace tipplisten
