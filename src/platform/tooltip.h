#pragma once
// Tool tips with a bold title line above the text, both escaped (a "<" or "&" in a text shows
// as written). Use: button->setToolTip(platform::ToolTipText(QStringLiteral("Sortieren"),
// QStringLiteral("der Zahlen jeder Reihe"))); an empty title and text give no tool tip.
#include <QString>

namespace platform {

inline QString ToolTipText(const QString& titel, const QString& text)
{
    if (titel.isEmpty() && text.isEmpty())
        return QString();
    if (titel.isEmpty())
        return text.toHtmlEscaped();
    if (text.isEmpty())
        return QStringLiteral("<b>%1</b>").arg(titel.toHtmlEscaped());
    return QStringLiteral("<b>%1</b><br>%2").arg(titel.toHtmlEscaped(), text.toHtmlEscaped());
}

} // namespace platform
