#pragma once
// Text tip lists and system files coming into the program.
//
// Every line read passes through the same normalisation: blanks at both ends removed; ";",
// blank, TAB, ":", ".", ">", "<", "|", "-", "_" and "/" become ","; runs of "," shrink to
// one; trailing "," go; the rest splits at ",". A line is a tip (or a system row) only
// with 2 to 10 fields; a field's value is its leading digits, 0 when it has none.
#include "core/ergebnis.h"
#include "platform/progress.h"

#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <optional>

QStringList NormalisiereZeile(const QString& line);
int FeldWert(const QString& field);          // leading digits; saturates far above 70

// Reads a text file line by line (CR LF, LF or a lone CR end a line). Windows-1252, or
// UTF-8 / UTF-16 when the file starts with that encoding's byte order mark.
class TextZeilenLeser {
public:
    explicit TextZeilenLeser(const QString& path) : file_(path) {}
    bool open();
    bool next(QString& line);                 // false at the end (or on a read error)
    // The next line as Windows-1252 bytes, valid until the next call (characters of a
    // Unicode file that have no such byte become '?'). Reads in blocks, without a text per
    // line: the imports walk files of a million lines this way.
    bool nextBytes(QByteArrayView& line);
    bool failed() const { return failed_; }
    // Bytes read so far (of a Windows-1252 file: up to the end of the line handed out).
    qint64 pos() const { return file_.pos() - (block_.size() - blockPos_); }
    qint64 size() const { return file_.size(); }

private:
    bool nextUnicode(QString& line);

    QFile file_;
    QByteArray block_;                        // Windows-1252: read, not yet handed out
    qsizetype blockPos_ = 0;
    qsizetype blockScan_ = 0;                 // block_ searched for a line end up to here
    QByteArray unicodeLine_;                  // a Unicode file's line as bytes
    bool failed_ = false;
    std::optional<QStringDecoder> decoder_;   // set for a Unicode file
    QString text_;                            // decoded, not yet handed out
    qsizetype textPos_ = 0;
    qsizetype textScan_ = 0;                  // text_ searched for a line end up to here
};


struct TippImportErgebnis {
    Ergebnis status = Ergebnis::Fehler;
    bool datenfehler = false;                 // Fehler: a value above 70
    qint64 records = 0;                       // tip records written
};

// Writes the tips of the text file source as a new tip list target (slip number "00000",
// stake 100, numbers in field order, not sorted). The list appears only when the whole
// file was read: after a data error (a value above 70), a failure or a cancel there is no
// target file.
TippImportErgebnis TextAlsTippliste(const QString& source, const QString& target,
                                    const platform::Progress& progress = {});

struct SystemImportErgebnis {
    Ergebnis status = Ergebnis::Fehler;
    bool datenfehler = false;                 // Fehler: not a system (see below)
    int tt = 0;                               // field count of the rows kept
    int nn = 0;                               // distinct placeholders 1..70
    qint64 rows = 0;                          // rows written
};

// Writes the system rows of source, normalised, to workFile. A row is kept when it has 2
// to 10 fields and its first field is a number. Datenfehler when a value is above 70 or
// the placeholders do not run from 1 to nn without a gap (workFile is then removed).
SystemImportErgebnis TextAlsSystem(const QString& source, const QString& workFile,
                                   const platform::Progress& progress = {});

// "TT_NN_RRRRR.TXT" with leading zeros.
QString SystemDateiName(int tt, int nn, qint64 rows);

// True when both paths name the same file (also through links).
bool GleicheDatei(const QString& a, const QString& b);
