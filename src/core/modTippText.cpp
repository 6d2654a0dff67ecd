#include "core/modTippText.h"

#include "core/modSubroutinen.h"

#include <QTime>

#include <cmath>
#include <random>

namespace {

std::function<double()> g_source;

std::mt19937_64& generator()
{
    static std::mt19937_64 g(std::random_device{}());
    return g;
}

double defaultRandom()
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator());
}

// Stirs the time of day into the running generator: the same time of day continues the
// sequence rather than starting it again.
void stirWithTimeOfDay()
{
    std::mt19937_64& g = generator();
    const auto t = static_cast<uint64_t>(QTime::currentTime().msecsSinceStartOfDay());
    g.seed(g() ^ (t * 0x9E3779B97F4A7C15ull));
}

double nextRandom()
{
    if (g_source) {
        const double u = g_source();
        return u >= 0.0 && u < 1.0 ? u : 0.0;
    }
    return defaultRandom();
}

// Trim, turn pairs of blanks into one blank in one left-to-right pass, split at single blanks.
QStringList tokens(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QStringLiteral("  "), QStringLiteral(" "));
    return t.split(QLatin1Char(' '));
}

} // namespace

void setTippZufall(std::function<double()> source) { g_source = std::move(source); }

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
    if (!g_source)
        stirWithTimeOfDay();
    QStringList out = Items;
    // Fisher-Yates: every order equally likely.
    for (qsizetype i = out.size() - 1; i > 0; --i) {
        const auto j = static_cast<qsizetype>(nextRandom() * static_cast<double>(i + 1));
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
