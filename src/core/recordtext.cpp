/*
 * Cuts text into lines and fields without copying: the results are views into the caller's bytes,
 * which must outlive them and stay unchanged. Only zeroPad returns bytes of its own.
 */
#include "core/recordtext.h"

namespace recordtext {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t'; }

} // namespace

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
        // The bound keeps an empty line from looking at the byte before it. One CR at most goes,
        // also at the end of a text without a final LF.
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
        // Blanks at the line's end leave i at start, which would otherwise add an empty field.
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

QByteArray zeroPad(QByteArrayView field, int width)
{
    const int v = strictNumber(field);
    if (v < 0)
        return field.toByteArray();
    // Existing zeros are dropped first, so "007" at width 2 becomes "07"; a longer number such as
    // 123 is not cut.
    return QByteArray::number(v).rightJustified(width, '0');
}

} // namespace recordtext
