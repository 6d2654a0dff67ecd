#include "core/recordtext.h"

#include <QLocale>

namespace recordtext {
namespace {

template <typename Get>
double valImpl(qsizetype size, Get at)
{
    qsizetype i = 0;
    while (i < size && (at(i) == ' ' || at(i) == '\t'))
        ++i;
    bool negative = false;
    if (i < size && (at(i) == '-' || at(i) == '+')) {
        negative = at(i) == '-';
        ++i;
    }
    double v = 0;
    bool any = false;
    while (i < size && at(i) >= '0' && at(i) <= '9') {
        v = v * 10 + (at(i) - '0');
        any = true;
        ++i;
    }
    if (i < size && at(i) == '.') {
        ++i;
        double scale = 0.1;
        while (i < size && at(i) >= '0' && at(i) <= '9') {
            v += (at(i) - '0') * scale;
            scale /= 10;
            any = true;
            ++i;
        }
    }
    if (!any)
        return 0;
    return negative ? -v : v;
}

bool isSpace(char c) { return c == ' ' || c == '\t'; }

} // namespace

double val(QStringView text)
{
    return valImpl(text.size(), [&](qsizetype i) { return text[i].unicode() < 128 ? static_cast<char>(text[i].unicode()) : '\0'; });
}

double val(QByteArrayView text)
{
    return valImpl(text.size(), [&](qsizetype i) { return text[i]; });
}

int strictNumber(QByteArrayView field)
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

std::vector<QByteArrayView> splitLines(QByteArrayView text)
{
    std::vector<QByteArrayView> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        if (end < 0)
            end = text.size();
        qsizetype stop = end;
        if (stop > start && text[stop - 1] == '\r')
            --stop;
        lines.push_back(text.sliced(start, stop - start));
        start = next;
    }
    return lines;
}

std::vector<QByteArrayView> splitFields(QByteArrayView line)
{
    std::vector<QByteArrayView> fields;
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i]))
            ++i;
        const qsizetype start = i;
        while (i < line.size() && !isSpace(line[i]))
            ++i;
        if (i > start)
            fields.push_back(line.sliced(start, i - start));
    }
    return fields;
}

bool isBlank(QByteArrayView line)
{
    for (char c : line)
        if (!isSpace(c))
            return false;
    return true;
}

QString formatAnzahl(qint64 n)
{
    static const QLocale german(QLocale::German, QLocale::Germany);
    return german.toString(n);
}

QByteArray zeroPad(QByteArrayView field, int width)
{
    const int v = strictNumber(field);
    if (v < 0)
        return field.toByteArray();
    return QByteArray::number(v).rightJustified(width, '0');
}

} // namespace recordtext
