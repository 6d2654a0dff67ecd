/*
 * Helpers for captions, number conversion, key filtering, step widths and the window layout.
 * Get_Caption reads the shared ProgrammEnde and Version, and Arbeitsbereich_berechnen writes the
 * shared layout values; the others work on their arguments alone.
 */
#include "core/modSubroutinen.h"

#include "core/globals.h"
#include "platform/appdirs.h"
#include "platform/sound.h"

#include <cmath>
#include <limits>

QString Get_Caption(const QString& text, bool withVersion)
{
    if (ProgrammEnde == -1)
        return QString();
    QString caption = platform::executableBaseName();
    if (withVersion)
        caption += QLatin1Char(' ') + Version;
    caption += QStringLiteral("  <") + (text.isEmpty() ? QStringLiteral("kein Tipp geladen") : text)
             + QLatin1Char('>');
    return caption;
}

int ValInt16(const QString& text)
{
    // In the default rounding mode halves go to the even number: 2.5 gives 2, 3.5 gives 4. Values
    // beyond 16 bits are clamped, so 40000 gives 32767.
    const double v = std::nearbyint(Val(text));
    if (v > std::numeric_limits<int16_t>::max())
        return std::numeric_limits<int16_t>::max();
    if (v < std::numeric_limits<int16_t>::min())
        return std::numeric_limits<int16_t>::min();
    return static_cast<int>(v);
}

int KeyAsciiFilter(int& keyAscii, int lowDigit, int highDigit, int extraKey1, int extraKey2)
{
    // Digits 1 to 6 accept the codes 49..54. Code 8, backspace, passes as well.
    const bool digit = keyAscii >= 48 + lowDigit && keyAscii <= 48 + highDigit;
    if (!digit && keyAscii != 8 && keyAscii != extraKey1 && keyAscii != extraKey2) {
        platform::beep();
        keyAscii = 0;
    }
    return keyAscii;
}

int GetStepByDigits(long long n)
{
    // A minus sign counts as a place: -5 gives 10, while 5 gives 1.
    const qsizetype len = QString::number(n).size();
    if (len <= 1)
        return 1;
    if (len <= 4)
        return 10;
    if (len <= 6)
        return 100;
    return 1000;
}

void Arbeitsbereich_berechnen(const ArbeitsbereichMasse& m)
{
    const auto whole = [](double v) { return static_cast<int>(std::nearbyint(v)); };
    FensterBreite = whole(m.clientWidth);
    FensterHoehe = whole(m.clientHeight - m.toolBarHeight - m.statusBarHeight);
    FensterTop = whole(m.toolBarTop + m.toolBarHeight + 450 + m.windowTop + (m.menuBarVisible ? 300 : 0));
    FensterLeft = whole(m.windowLeft + 120);
    InnenTop = FensterTop + 60;
    InnenHoehe = FensterHoehe - 60;
    if (m.gridVisible) {
        // Needs FensterLeft from above: with windowLeft 0 and gridWidth 3000 it is 120, and
        // RechtsLeft becomes 3240.
        RechtsLeft = whole(m.gridWidth + FensterLeft + 120);
        RechtsBreite = whole(m.clientWidth - (m.gridWidth + 120));
    } else {
        RechtsLeft = FensterLeft;
        RechtsBreite = FensterBreite;
    }
}
