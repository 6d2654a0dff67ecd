// The number list "1" to n against a plain list of the same texts: what a search of the
// model finds, and what keys typed into a closed drop-down list choose.
#include "platform/nummernliste_ui.h"

#include <QComboBox>
#include <QStringListModel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QStringList texte(int n)
{
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << QString::number(i);
    return l;
}

// -1 stands for no hit, so two searches that both find nothing compare equal.
int zeile(const QModelIndexList& l) { return l.isEmpty() ? -1 : l.front().row(); }

} // namespace

// A QStringListModel of the same texts is the measure, so Qt's own match decides what is right.
// The prefixes include 1235 and 12345, past the last number, and texts no entry begins with, such
// as 01 or x.
TEST(Nummernliste, TypingAheadFindsWhatAListOfTheTextsFinds)
{
    const int n = 1234;
    platform::Nummernliste liste;
    liste.setAnzahl(n);
    QStringListModel schlicht(texte(n));
    const char* anfaenge[] = {"", "1", "12", "123", "1234", "1235", "12345", "13", "2", "9", "99", "999", "0", "01", "x", "1x", "-1"};
    // Without the wrap a search ends at the last row: from row 1019, which shows 1020, the prefix
    // 99 is not found, while with it the search comes round to row 98.
    for (const Qt::MatchFlags flags : {Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap), Qt::MatchFlags(Qt::MatchStartsWith)})
        for (int start = 0; start < n; start += start < 20 || start > n - 20 ? 1 : 37)
            for (const char* a : anfaenge) {
                const QString text = QString::fromLatin1(a);
                EXPECT_EQ(zeile(liste.match(liste.index(start, 0), Qt::DisplayRole, text, 1, flags)),
                          zeile(schlicht.match(schlicht.index(start, 0), Qt::DisplayRole, text, 1, flags)))
                    << "start " << start << " '" << a << "' wrap " << flags.testFlag(Qt::MatchWrap);
            }
    // a whole number, as the combo box looks a text up
    EXPECT_EQ(zeile(liste.match(liste.index(0, 0), Qt::DisplayRole, QStringLiteral("777"), 1, Qt::MatchExactly)), 776);
    // Texts are compared, not values, so a leading zero makes it no entry.
    EXPECT_EQ(zeile(liste.match(liste.index(0, 0), Qt::DisplayRole, QStringLiteral("0777"), 1, Qt::MatchExactly)), -1);
    // A hit count of -1 asks for all matches: 12, 120 to 129 and 1200 to 1234, so 46 in both
    // models.
    EXPECT_EQ(liste.match(liste.index(0, 0), Qt::DisplayRole, QStringLiteral("12"), -1, Qt::MatchStartsWith).size(),
              schlicht.match(schlicht.index(0, 0), Qt::DisplayRole, QStringLiteral("12"), -1, Qt::MatchStartsWith).size());
}

TEST(Nummernliste, AListThatTakesOnlyItsEntriesChoosesAsAFilledOneByKeysAndText)
{
    const int n = 30001;
    struct Fall {
        int start;
        const char* tasten;
    };
    // start is a row, one less than the number shown. From the last row, 30001, the keys 1 and 2
    // can match only after a wrap; 11 and 111 repeat one key, which Qt's item views take as a step
    // to the next match.
    const Fall faelle[] = {{0, "1"}, {0, "2"}, {0, "25"}, {0, "30001"}, {0, "3"}, {n - 1, "1"},
                           {n - 1, "2"}, {0, "11"}, {0, "111"}, {14, "1"}, {0, "9"}, {0, "0"}, {0, "a"}};
    for (const Fall& f : faelle) {
        // New boxes for each case, since keys typed in quick succession add up to one search text
        // and would carry over.
        QWidget fenster;
        auto* schlicht = new QComboBox(&fenster);
        for (int i = 1; i <= n; ++i)
            schlicht->addItem(QString::number(i));
        auto* liste = new platform::Nummernliste(&fenster);
        liste->setAnzahl(n);
        auto* unsere = new QComboBox(&fenster);
        platform::nummernlisteEinrichten(unsere, liste, false);
        EXPECT_FALSE(unsere->isEditable());
        EXPECT_EQ(unsere->count(), n);
        EXPECT_EQ(unsere->sizeAdjustPolicy(), schlicht->sizeAdjustPolicy());
        schlicht->setCurrentIndex(f.start);
        unsere->setCurrentIndex(f.start);
        QTest::keyClicks(schlicht, QString::fromLatin1(f.tasten));
        QTest::keyClicks(unsere, QString::fromLatin1(f.tasten));
        EXPECT_EQ(unsere->currentText(), schlicht->currentText()) << f.start << " " << f.tasten;
    }

    QComboBox box;
    platform::Nummernliste liste;
    liste.setAnzahl(n);
    platform::nummernlisteEinrichten(&box, &liste, false);
    box.setCurrentText(QStringLiteral("12345"));
    EXPECT_EQ(box.currentIndex(), 12344);
    box.setCurrentText(QStringLiteral("30002"));   // no such entry: the choice stays
    EXPECT_EQ(box.currentIndex(), 12344);
    EXPECT_EQ(box.itemText(n - 1), "30001");
}
