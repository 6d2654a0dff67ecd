#pragma once
// German number formats: "." between thousands, "," before decimals. The one place that
// turns numbers into the texts windows, reports and messages show.
//
// How to use it:
//   FormatDeutsch(1240, kFormatAnzahl)        -> "1.240"      "#,##0"  (at least one digit)
//   FormatDeutsch(0, kFormatLeerBeiNull)      -> ""           "###,###" (zero shows nothing)
//   FormatDeutsch(1234.5, kFormatBetrag)      -> "1.234,50"   "###,##0.00"
//   formatAnzahl(n) is FormatDeutsch(n, kFormatAnzahl).
// The patterns in use: "#,##0" and "###,##0" (same result), "###,###" and "#,###" (same
// result, empty for 0), "###,##0.00". Other patterns are read the same way: a "." in the
// pattern gives as many decimals as follow it, a trailing "0" before the point keeps one digit.
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <concepts>

inline constexpr QStringView kFormatAnzahl = u"#,##0";
inline constexpr QStringView kFormatAnzahl6 = u"###,##0";
inline constexpr QStringView kFormatLeerBeiNull = u"###,###";
inline constexpr QStringView kFormatLeerBeiNull4 = u"#,###";
inline constexpr QStringView kFormatBetrag = u"###,##0.00";

QString FormatDeutsch(qint64 wert, QStringView muster);
QString FormatDeutsch(double wert, QStringView muster);
template <std::integral T>
QString FormatDeutsch(T wert, QStringView muster)
{
    return FormatDeutsch(static_cast<qint64>(wert), muster);
}

// "#,##0": 1240 -> "1.240".
QString formatAnzahl(qint64 n);
