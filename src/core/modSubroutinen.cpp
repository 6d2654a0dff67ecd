#include "core/modSubroutinen.h"

#include "core/globals.h"
#include "platform/appdirs.h"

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
