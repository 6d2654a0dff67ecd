/*
 * Runs the poppler tools on a PDF and picks the page size and the word boxes out of their text
 * output with regular expressions.
 */
#include "support/pdfwoerter.h"

#include <QProcess>
#include <QRegularExpression>
#include <cmath>

namespace pdftest {

QString laufe(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.start(programm, argumente);
    // Neither a failed start nor the exit code is reported: the caller gets whatever output there
    // is, so a missing tool looks like a PDF with no size and no words.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QSizeF seitengroesse(const QString& pdf)
{
    const QRegularExpression re(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const auto m = re.match(laufe(QStringLiteral("pdfinfo"), {pdf}));
    // Without a match the size is the invalid QSizeF, -1 by -1.
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

std::vector<Wort> woerter(const QString& pdf)
{
    std::vector<Wort> w;
    const QString html = laufe(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // The minus signs admit boxes that reach past the left or top edge. Character entities in the
    // text are not decoded.
    const QRegularExpression re(QStringLiteral(
        "<word xMin=\"(-?[0-9.]+)\" yMin=\"(-?[0-9.]+)\" xMax=\"(-?[0-9.]+)\" yMax=\"(-?[0-9.]+)\">([^<]*)</word>"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        w.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4).toDouble()});
    }
    return w;
}

// Takes y before x. For a mark at 400 twips, pt gives 20, so a box edge at 20.8 matches and one at
// 21.2 does not.
bool wortBei(const std::vector<Wort>& w, const QString& text, double y, double x)
{
    for (const Wort& k : w)
        if (k.text == text && std::abs(k.x - x) <= 1.0 && std::abs(k.y - y) <= 1.0)
            return true;
    return false;
}

} // namespace pdftest
