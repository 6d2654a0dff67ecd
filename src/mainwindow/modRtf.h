#pragma once
// A small reader for rich-text (RTF) documents: groups, paragraphs (\par, \line, \tab),
// bold, italic and underline, centred paragraphs, \'hh bytes (Windows-1252), \uN with its
// \ucN replacement characters, the usual escapes; font, colour and style tables, document
// information, pictures and every "\*" destination are skipped. Everything else is
// ignored. The result is simple HTML that a Qt text view shows.
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace tipplisten {

struct RtfLauf {
    QString text;             // '\n' for a line break, '\t' for a tab
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
};

struct RtfAbsatz {
    std::vector<RtfLauf> laeufe;
    bool zentriert = false;
};

std::vector<RtfAbsatz> RtfLesen(QByteArrayView rtf);
QString RtfNachHtml(const std::vector<RtfAbsatz>& absaetze);
inline QString RtfNachHtml(QByteArrayView rtf) { return RtfNachHtml(RtfLesen(rtf)); }

// The document at path as HTML; "" when it is missing or cannot be read.
QString RtfDateiNachHtml(const QString& path);

} // namespace tipplisten
