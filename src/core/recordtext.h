#pragma once
// Small text helpers of the record and draw-file modules, which work on the files' bytes:
// strict numbers, lines and fields.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace recordtext {

// A field made of decimal digits only (at least one): its value; otherwise -1.
// Values above 1,000,000 also give -1.
inline int strictNumber(QByteArrayView field)
{
    if (field.isEmpty() || field.size() > 7)
        return -1;
    int v = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            return -1;
        v = v * 10 + (c - '0');
    }
    return v <= 1000000 ? v : -1;
}

// Lines of a text: split at LF, a CR before the LF dropped (CR LF and bare LF both work).
// A final line end does not start another line.
std::vector<QByteArrayView> splitLines(QByteArrayView text);

// Fields of a line separated by blanks or TABs in any number; empty fields are dropped.
std::vector<QByteArrayView> splitFields(QByteArrayView line);

// True when the line holds nothing but blanks and TABs.
bool isBlank(QByteArrayView line);

// The two digits of 0..99 ("00" .. "99"), for numbers written into text without formatting.
struct ZweiZiffern {
    char z[100][2];
    constexpr ZweiZiffern() : z{}
    {
        for (int i = 0; i < 100; ++i) {
            z[i][0] = static_cast<char>('0' + i / 10);
            z[i][1] = static_cast<char>('0' + i % 10);
        }
    }
};
inline constexpr ZweiZiffern kZweiZiffern;

// A field of digits written as its value with leading zeros to width ("1" -> "01", like the
// format "00"); any other text unchanged.
QByteArray zeroPad(QByteArrayView field, int width);

} // namespace recordtext
