/*
 * Converts between QString and Windows-1252 bytes, and picks a file's decoder from its byte order
 * mark. One table serves both ways: reading indexes it with the byte, writing searches it for the
 * character. decodeText takes the encoding and the mark's length from encodingOf, cuts the mark
 * off and hands the rest to a Qt decoder or to fromCp1252.
 */
#include "platform/codec1252.h"

#include <QStringDecoder>

namespace platform {
namespace {
// 0x80..0x9F; 0 marks the five undefined bytes, which map to the C1 control of the same value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

QString fromCp1252(QByteArrayView bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar* p = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
            p[i] = QChar(kHigh[b - 0x80]);
        else
            p[i] = QChar(static_cast<char16_t>(b));
    }
    return out;
}

QByteArray toCp1252(const QString& text)
{
    QByteArray out;
    out.resize(text.size());
    char* p = out.data();
    // One byte for each UTF-16 unit, so a character stored as a surrogate pair comes out as two
    // question marks.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            p[i] = static_cast<char>(c);
            continue;
        }
        char mapped = '?';
        for (int k = 0; k < 32; ++k) {
            // The table position gives the byte: U+20AC stands at k = 0 and becomes 0x80. The
            // second test sends the control U+0081 back to 0x81, so bytes read by fromCp1252 are
            // written unchanged.
            if (kHigh[k] == c || (kHigh[k] == 0 && c == 0x80 + k)) {
                mapped = static_cast<char>(0x80 + k);
                break;
            }
        }
        p[i] = mapped;
    }
    return out;
}

// Tests the size before each byte, so an empty or very short head counts as Windows-1252 with a
// mark of length 0.
TextEncoding encodingOf(QByteArrayView head, qsizetype* bomLength)
{
    auto bom = [&](qsizetype n, TextEncoding e) {
        if (bomLength)
            *bomLength = n;
        return e;
    };
    const auto b = [&](qsizetype i) { return static_cast<unsigned char>(head[i]); };
    if (head.size() >= 3 && b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF)
        return bom(3, TextEncoding::Utf8);
    if (head.size() >= 2 && b(0) == 0xFF && b(1) == 0xFE)
        return bom(2, TextEncoding::Utf16LE);
    if (head.size() >= 2 && b(0) == 0xFE && b(1) == 0xFF)
        return bom(2, TextEncoding::Utf16BE);
    return bom(0, TextEncoding::Cp1252);
}

QString decodeText(QByteArrayView bytes)
{
    qsizetype bom = 0;
    const TextEncoding e = encodingOf(bytes, &bom);
    const QByteArrayView rest = bytes.sliced(bom);
    switch (e) {
    case TextEncoding::Utf8:
        return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless)(rest);
    case TextEncoding::Utf16LE:
        return QStringDecoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless)(rest);
    case TextEncoding::Utf16BE:
        return QStringDecoder(QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless)(rest);
    case TextEncoding::Cp1252:
        break;
    }
    return fromCp1252(bytes);
}

} // namespace platform
