/*
 * Cuts a text at a delimiter or by a count, depending on which kind of Arg is given. Each cut
 * searches case-sensitively and returns an empty text when a delimiter is empty or not found. The
 * cut from the middle is built from the other two: first everything from the start on, then
 * LeftStr on that rest.
 */
#include "core/clsNewString.h"

#include <cmath>

namespace {
// Whole count from a number argument, rounded half to even; negative counts give 0.
qsizetype countOf(double n)
{
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(n);
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(r > 0))
        return 0;
    // The cap keeps infinity and huge values out of the cast, where they would be undefined.
    return r > 1e15 ? qsizetype(1e15) : static_cast<qsizetype>(r);
}
} // namespace

QString clsNewString::LeftStr(const QString& sString, const Arg& vDelimiter, bool bDelimiter) const
{
    if (vDelimiter.isNumber)
        return sString.left(countOf(vDelimiter.number));
    if (vDelimiter.text.isEmpty())
        return QString();
    const qsizetype p = sString.indexOf(vDelimiter.text);
    if (p < 0)
        return QString();
    return sString.left(bDelimiter ? p + 1 : p);
}

QString clsNewString::RightStr(const QString& sString, const Arg& vDelimiter, bool bDelimiter) const
{
    if (vDelimiter.isNumber)
        return sString.right(countOf(vDelimiter.number));
    if (vDelimiter.text.isEmpty())
        return QString();
    const qsizetype p = sString.lastIndexOf(vDelimiter.text);
    if (p < 0)
        return QString();
    // "a.b.c" cut at "." has its last match at 3, giving "c", or ".c" with bDelimiter.
    return sString.mid(bDelimiter ? p : p + 1);
}

QString clsNewString::MidStr(const QString& sString, const Arg& vDelimiter1, bool bDelimiter) const
{
    qsizetype start = 0;   // 0-based
    if (vDelimiter1.isNumber) {
        const double s = std::nearbyint(vDelimiter1.number);
        if (!(s > 0))
            return QString();
        // Checked before the cast, so the start always lies inside the text.
        if (s > static_cast<double>(sString.size()))
            return QString();
        start = static_cast<qsizetype>(s) - 1;
    } else {
        if (vDelimiter1.text.isEmpty())
            return QString();
        const qsizetype p = sString.indexOf(vDelimiter1.text);
        if (p < 0)
            return QString();
        start = bDelimiter ? p : p + 1;
    }
    return sString.mid(start);
}

QString clsNewString::MidStr(const QString& sString, const Arg& vDelimiter1, const Arg& vDelimiter2,
                             bool bDelimiter) const
{
    if (vDelimiter1.isNumber ? !(std::nearbyint(vDelimiter1.number) > 0)
                             : (vDelimiter1.text.isEmpty() || !sString.contains(vDelimiter1.text)))
        return QString();
    // The second argument applies to the rest, not the whole text: "abcdef" with 2 and 3 leaves
    // "bcdef" and then "bcd".
    return LeftStr(MidStr(sString, vDelimiter1, bDelimiter), vDelimiter2, bDelimiter);
}
