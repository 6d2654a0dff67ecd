#pragma once
// The line reader of text files coming into the program (tip lists, systems, draw lists).
// Use: TextZeilenLeser in(path); if (!in.open()) ...; QString line; while (in.next(line)) ...;
// then in.failed() tells a read error from the end. nextBytes() is the fast path for files
// of a million lines; pos() and size() feed a progress report.
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <optional>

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
    // Bytes read so far, up to the end of the line handed out.
    qint64 pos() const { return file_.pos() - (block_.size() - blockPos_); }
    qint64 size() const { return file_.size(); }

private:
    bool rohzeile(QByteArrayView& line);      // the next line's bytes, before decoding
    bool istZeichen(const char* p, char c) const;

    QFile file_;
    QByteArray block_;                        // read, not yet handed out
    qsizetype blockPos_ = 0;
    qsizetype blockScan_ = 0;                 // block_ searched for a line end up to here
    QByteArray unicodeLine_;                  // a Unicode file's line as bytes
    bool failed_ = false;
    std::optional<QStringDecoder> decoder_;   // set for a Unicode file
    qsizetype einheit_ = 1;                   // bytes per character of the line ends
    bool bigEndian_ = false;
};
