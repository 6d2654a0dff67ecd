/*
 * Turns numbers into German texts by reading just two things from a pattern: how many decimals
 * follow the point and whether a zero stands before it. The separators come from the locale, not
 * from the pattern. Whole numbers without decimals are formatted as integers and so keep every
 * digit; the others go through the double version.
 */
#include "core/formate.h"

#include <QLocale>
#include <cmath>

namespace {

const QLocale& deutsch()
{
    static const QLocale l = [] {
        QLocale d(QLocale::German, QLocale::Germany);
        d.setNumberOptions(QLocale::DefaultNumberOptions);   // with the thousands separator
        return d;
    }();
    return l;
}

struct Muster {
    int nachkomma = 0;      // decimals
    bool nullZeigen = true; // a "0" just before the point (or at the end)
};

Muster lies(QStringView muster)
{
    Muster m;
    const qsizetype punkt = muster.indexOf(QLatin1Char('.'));
    const QStringView ganz = punkt >= 0 ? muster.left(punkt) : muster;
    // "###,##0.00" has 10 characters and its point at index 7, so 10 - 7 - 1 = 2 decimals.
    m.nachkomma = punkt >= 0 ? static_cast<int>(muster.size() - punkt - 1) : 0;
    m.nullZeigen = ganz.endsWith(QLatin1Char('0'));
    return m;
}

} // namespace

QString FormatDeutsch(qint64 wert, QStringView muster)
{
    const Muster m = lies(muster);
    if (m.nachkomma > 0)
        return FormatDeutsch(static_cast<double>(wert), muster);
    if (wert == 0 && !m.nullZeigen)
        return QString();
    return deutsch().toString(wert);
}

QString FormatDeutsch(double wert, QStringView muster)
{
    const Muster m = lies(muster);
    const double faktor = std::pow(10.0, m.nachkomma);
    double gerundet = std::round(wert * faktor) / faktor;   // halves away from zero
    // -0.0 compares equal to 0.0, so this drops the sign: -0.004 with two decimals shows "0,00".
    if (gerundet == 0.0)
        gerundet = 0.0;                                      // never "-0"
    // Tests the rounded value, so 0.4 under "###,###" is empty as well.
    if (gerundet == 0.0 && !m.nullZeigen && m.nachkomma == 0)
        return QString();
    if (m.nachkomma == 0)
        return deutsch().toString(static_cast<qint64>(gerundet));
    QString text = deutsch().toString(gerundet, 'f', m.nachkomma);
    // 0.5 turns from "0,50" into ",50"; with a minus the zero sits at index 1, giving "-,50".
    if (!m.nullZeigen && std::fabs(gerundet) < 1.0)   // "###,###.00": no "0" before the comma
        text.remove(text.startsWith(QLatin1Char('-')) ? 1 : 0, 1);
    return text;
}

QString formatAnzahl(qint64 n)
{
    return FormatDeutsch(n, kFormatAnzahl);
}
