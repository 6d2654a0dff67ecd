#pragma once
// A small text class that cuts a text at a delimiter or after a count of characters.
// A delimiter argument is either a text (cut at that text) or a number (cut after that many
// characters); a text that holds digits is still a delimiter text.
#include <QString>

class clsNewString {
public:
    // Either a delimiter text or a count of characters.
    struct Arg {
        Arg(const QString& t) : text(t) {}
        Arg(const char* t) : text(QString::fromUtf8(t)) {}
        Arg(QLatin1String t) : text(t) {}
        Arg(QChar c) : text(c) {}
        Arg(int n) : isNumber(true), number(n) {}
        Arg(long n) : isNumber(true), number(static_cast<double>(n)) {}
        Arg(long long n) : isNumber(true), number(static_cast<double>(n)) {}
        Arg(double n) : isNumber(true), number(n) {}
        bool isNumber = false;
        QString text;
        double number = 0;
    };

    // Text before the first occurrence of the delimiter ("" when it does not occur); with
    // bDelimiter the delimiter's first character stays. A number n gives the first n characters.
    QString LeftStr(const QString& sString, const Arg& vDelimiter, bool bDelimiter) const;

    // Text after the last occurrence of the delimiter ("" when it does not occur); with
    // bDelimiter the result starts at the delimiter. A number n gives the last n characters.
    QString RightStr(const QString& sString, const Arg& vDelimiter, bool bDelimiter) const;

    // From the start (after the first occurrence of vDelimiter1, or at character position
    // vDelimiter1 counted from 1) to the end, or up to vDelimiter2 as LeftStr cuts.
    QString MidStr(const QString& sString, const Arg& vDelimiter1, bool bDelimiter) const;
    QString MidStr(const QString& sString, const Arg& vDelimiter1, const Arg& vDelimiter2,
                   bool bDelimiter) const;
    // MidStr(s, "[", "]") without the flag would turn the pointer into true: refuse it.
    template <typename T>
    QString MidStr(const QString&, const Arg&, const T*) const = delete;
};
