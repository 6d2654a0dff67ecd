#include "core/modTippText.h"

#include "core/modSubroutinen.h"
#include "core/modZufall.h"

#include <cmath>

namespace {

// Trim, turn pairs of blanks into one blank in one left-to-right pass, split at single blanks.
QStringList tokens(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QStringLiteral("  "), QStringLiteral(" "));
    return t.split(QLatin1Char(' '));
}

} // namespace

QString Tipp_sortieren(const QString& TipText)
{
    bool flag[71] = {};
    for (const QString& tok : tokens(TipText)) {
        const double v = std::round(Val(tok));
        if (v >= 0 && v <= 70)
            flag[static_cast<int>(v)] = true;
    }
    QString out;
    for (int n = 1; n <= 70; ++n) {
        if (!flag[n])
            continue;
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        out += QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    }
    return out;
}

QStringList ArrayRandomize(const QStringList& Items)
{
    AuswahlZufall_Mischen();
    QStringList out = Items;
    // Fisher-Yates: every order equally likely.
    for (qsizetype i = out.size() - 1; i > 0; --i) {
        const auto j = static_cast<qsizetype>(AuswahlZufall() * static_cast<double>(i + 1));
        out.swapItemsAt(i, std::min(j, i));
    }
    return out;
}

QString Tipp_mischen(const QString& TipText)
{
    QStringList toks = tokens(TipText);
    // An empty token (from a run of blanks) is no number.
    toks.removeAll(QString());
    QString out;
    for (const QString& tok : ArrayRandomize(toks)) {
        out += (QLatin1Char('0') + tok).right(2);
        out += QLatin1Char(' ');
    }
    return out;
}
