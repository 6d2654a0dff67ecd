/*
 * These tests check the odds behind the notice page in two steps. The first test pins the
 * functions for chances, fractions and payout shares to values that can be worked out by hand, and
 * shows that the chances of each type from 2 to 10 add up to one. The second test reads the
 * shipped HTML page and uses the same functions as the reference for its table rows, so a change
 * to the payouts or to the number format has to reach the page too.
 */
#include "core/modCheck.h"
#include "mainwindow/modGewinnchancen.h"
#include "platform/codec1252.h"
#include "support/testenv.h"

#include <QLocale>
#include <QRegularExpression>
#include <set>

using namespace tipplisten;

TEST(Gewinnchancen, ExactHypergeometricValues)
{
    EXPECT_EQ(Binomial(70, 10), 396704524216ULL);
    // 190 of the 2415 pairs are winning ones, and 190/2415 reduces by 5 to 38/483. Bruch values
    // compare equal here only in lowest terms.
    EXPECT_EQ(TrefferWahrscheinlichkeit(2, 2), (Bruch{38, 483}));
    EXPECT_EQ(ChanceText(TrefferWahrscheinlichkeit(2, 2)), QStringLiteral("1 : 12,71"));
    EXPECT_EQ(TrefferWahrscheinlichkeit(10, 10), (Bruch{19, 40796434}));
    EXPECT_EQ(ChanceText(TrefferWahrscheinlichkeit(10, 10)), QStringLiteral("1 : 2.147.180,74"));
    // 1140 * 50 = 57000 of 916895, reduced by 5.
    EXPECT_EQ(BruchText(TrefferWahrscheinlichkeit(4, 3)), QStringLiteral("11.400 / 183.379"));
    EXPECT_EQ(ProzentText(Ausschuettung(2)), QStringLiteral("47,20 %"));
    // Type 8 pays for 0 hits as well.
    EXPECT_EQ(GewinnWahrscheinlichkeit(2), TrefferWahrscheinlichkeit(2, 2));
    for (int k = 2; k <= 10; ++k) {
        unsigned __int128 summe = 0;
        const uint64_t alle = Binomial(70, k);
        for (int h = 0; h <= k; ++h) {
            // Scaling each reduced fraction back to the common denominator keeps the sum in exact
            // integers. For k = 2 that gives 1225 + 1000 + 190 = 2415, which is Binomial(70, 2).
            const Bruch b = TrefferWahrscheinlichkeit(k, h);
            ASSERT_EQ(alle % b.nenner, 0u);
            summe += static_cast<unsigned __int128>(b.zaehler) * (alle / b.nenner);
        }
        EXPECT_TRUE(summe == alle) << k;
    }
}

TEST(Gewinnchancen, ShippedNoticeShowsTheExactNumbersOfEveryType)
{
    // The page is stored in code page 1252, so it must be decoded before "€" and "–" can match the
    // literals below.
    const QString page = platform::fromCp1252(testenv::readFile(QStringLiteral(QUOTARA_DIST "/Dokumente/Spielsucht.htm")));
    ASSERT_FALSE(page.isEmpty());
    const QLocale de(QLocale::German, QLocale::Germany);

    // Captures 1 and 2 are type and hits from the row id, 3 to 6 the cell texts. A cell with
    // markup inside keeps its row from matching, and the row is then missing from the set compared
    // below.
    static const QRegularExpression row(QStringLiteral(
        "<tr id=\"t(\\d+)h(\\d+)\"><td[^>]*>(\\d+)</td><td[^>]*>([^<]*)</td><td[^>]*>([^<]*)</td><td[^>]*>([^<]*)</td></tr>"));
    std::set<std::pair<int, int>> seen;
    for (auto it = row.globalMatch(page); it.hasNext();) {
        const auto m = it.next();
        const int k = m.captured(1).toInt();
        const int h = m.captured(2).toInt();
        SCOPED_TRACE(m.captured(0).toStdString());
        // A second row with the same id fails here, since the set alone would hide it.
        EXPECT_TRUE(seen.insert({k, h}).second);
        EXPECT_EQ(m.captured(3).toInt(), h);
        const int quote = Gewinnquote(k, h);
        EXPECT_EQ(m.captured(4), quote ? de.toString(quote) + QStringLiteral(" €") : QStringLiteral("–"));
        EXPECT_EQ(m.captured(5), ChanceText(TrefferWahrscheinlichkeit(k, h)));
        EXPECT_EQ(m.captured(6), BruchText(TrefferWahrscheinlichkeit(k, h)));
    }
    std::set<std::pair<int, int>> all;
    for (int k = 2; k <= 10; ++k)
        for (int h = 0; h <= k; ++h)
            all.insert({k, h});
    // Without this comparison a page with no matching row at all would pass. It also catches rows
    // for types or hits that do not exist.
    EXPECT_EQ(seen, all);

    for (int k = 2; k <= 10; ++k) {
        SCOPED_TRACE(k);
        const QString gewinn = QStringLiteral("<tr id=\"t%1gewinn\">").arg(k);
        const qsizetype g = page.indexOf(gewinn);
        ASSERT_GE(g, 0);
        // Cut at the row's own end tag, so that a figure from another type's row cannot satisfy
        // the checks.
        const QString gZeile = page.mid(g, page.indexOf(QStringLiteral("</tr>"), g) - g);
        EXPECT_TRUE(gZeile.contains(QStringLiteral("<b>") + ChanceText(GewinnWahrscheinlichkeit(k)) + QStringLiteral("</b>")));
        // The angle brackets pin the whole cell text: "38 / 483" alone would also be found in "138
        // / 483".
        EXPECT_TRUE(gZeile.contains(QStringLiteral(">") + BruchText(GewinnWahrscheinlichkeit(k)) + QStringLiteral("<")));
        const qsizetype a = page.indexOf(QStringLiteral("<tr id=\"t%1ausschuettung\">").arg(k));
        ASSERT_GE(a, 0);
        const QString aZeile = page.mid(a, page.indexOf(QStringLiteral("</tr>"), a) - a);
        EXPECT_TRUE(aZeile.contains(QStringLiteral("<b>") + ProzentText(Ausschuettung(k)) + QStringLiteral("</b>")));
    }
}
