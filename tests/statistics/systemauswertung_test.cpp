/*
 * Checks the evaluation of a tip list against a set of chosen numbers, from one row up to whole
 * files. GezogenAus turns a text of numbers into the form that ReiheWerten uses for a single row
 * and System_auswerten for a file of rows. The file tests write a list into the program folder,
 * pass its path together with the expected row count, and read the counts, the progress reports or
 * the failure from the result. The row count is an argument of its own, so it has to agree with
 * what the file holds.
 */
#include "statistics/modSystemauswertung.h"

#include "support/testenv.h"

#include <random>
#include <set>

using namespace statistik;

// Googletest finds PrintTo by the namespace of its argument, so this has to stand in the namespace
// QString lives in. Without it a failed comparison would not show the string as plain quoted text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

using testenv::makeTipp;

// The type counts different numbers within 1..70, the hits count slots, so the two can disagree.
// With {5, 5, 7} and 05 chosen the set of numbers is 5 and 7, type 2, while both slots holding 5
// hit, giving 2. A slot of 0 is skipped and does not end the row.
TEST(SystemauswertungReihe, TypeAndHitsOfARow)
{
    struct Fall {
        const char* name;
        TippSatz satz;
        const char* gezogen;
        int typ, treffer;
    };
    const Fall faelle[] = {
        {"plain row", makeTipp({1, 2, 3, 4, 5}), "02 04 06", 5, 2},
        {"a number twice is one in the type and two hits", makeTipp({5, 5, 7}), "05", 2, 2},
        {"empty slots between numbers", makeTipp({0, 9, 0, 70}), "70", 2, 1},
        {"slots above 70 are neither type nor hit", makeTipp({71, 3, 200, 4, 255}), "03 04", 2, 2},
        {"one number is type 1", makeTipp({12, 12}), "12", 1, 2},
        {"empty row", makeTipp({}), "01", 0, 0},
        {"ten numbers all chosen", makeTipp({61, 62, 63, 64, 65, 66, 67, 68, 69, 70}),
         "61 62 63 64 65 66 67 68 69 70", 10, 10},
        {"nothing chosen", makeTipp({1, 2, 3}), "", 3, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const ReihenWertung w = ReiheWerten(f.satz.z.data(), GezogenAus(QString::fromLatin1(f.gezogen)));
        EXPECT_EQ(w.typ, f.typ);
        EXPECT_EQ(w.treffer, f.treffer);
    }
}

class SystemauswertungTest : public ProgramFolderTest {
protected:
    // Every call writes the same file name, so a later list in one test replaces the earlier one.
    QString liste(const std::vector<TippSatz>& rows)
    {
        return testenv::writeFile(path(QStringLiteral("TIPPS/sys.KENO")), serialize(rows));
    }
};

TEST_F(SystemauswertungTest, CountsByTypeAndHitsOverBlocks)
{
    // More rows than one block holds, with rows of every kind; the counts against a plain
    // row-by-row count of the same file.
    std::mt19937 gen(7);
    std::vector<TippSatz> rows(20000);
    for (TippSatz& t : rows) {
        // Gives 0 to 10 filled slots. The values run from 0 to 74, so 71 to 74 take the part of
        // numbers out of range.
        const int n = static_cast<int>(gen() % 11);
        for (int i = 0; i < n; ++i)
            t.z[static_cast<size_t>(i)] = static_cast<uint8_t>(gen() % 75);   // 0, repeats and >70 included
    }
    const QString datei = liste(rows);
    const QString auswahl = QStringLiteral("01 05 10 17 23 33 45 50 61 70");
    const ErgebnisMit<SystemTreffer> t = System_auswerten(datei, static_cast<qint64>(rows.size()), GezogenAus(auswahl));
    ASSERT_TRUE(t.istOk());

    SystemTreffer soll;
    // The same ten numbers as in the text above; a change to one needs the same change to the
    // other.
    const std::set<int> gewaehlt{1, 5, 10, 17, 23, 33, 45, 50, 61, 70};
    for (const TippSatz& r : rows) {
        std::set<int> verschieden;
        int treffer = 0;
        for (uint8_t z : r.z) {
            if (z >= 1 && z <= 70)
                verschieden.insert(z);
            // Needs no range check, since every chosen number lies within 1..70. Each slot counts,
            // so a repeated chosen number adds a hit each time.
            treffer += gewaehlt.count(z) ? 1 : 0;
        }
        ++soll.reihen;
        const int typ = static_cast<int>(verschieden.size());
        // Rows of type 0 or 1 raise the row total and nothing else. From type 2 on, hits may
        // exceed the type: 5, 5, 5, 7 with 5 chosen is type 2 with three hits, so the second index
        // runs on its own up to 10.
        if (typ >= 2) {
            ++soll.tippsJeTyp[static_cast<size_t>(typ)];
            ++soll.treffer[static_cast<size_t>(typ)][static_cast<size_t>(treffer)];
        }
    }
    EXPECT_EQ(*t, soll);
}

TEST_F(SystemauswertungTest, ProgressStepsAndTexts)
{
    struct Fall {
        int reihen;
        std::vector<qint64> schritte;
    };
    std::vector<qint64> jede22, jede2von23, jede5von100;
    for (qint64 r = 1; r <= 22; ++r)
        jede22.push_back(r);
    for (qint64 r = 2; r <= 23; r += 2)
        jede2von23.push_back(r);
    for (qint64 r = 5; r <= 100; r += 5)
        jede5von100.push_back(r);
    // Reports come at multiples of a step that grows with the row count: 1 for 22 rows, 2 for 23,
    // 5 for 100. With 23 rows the last report is 22, so a caller cannot wait for done to equal
    // total. No rows give no report.
    const Fall faelle[] = {{22, jede22}, {23, jede2von23}, {100, jede5von100}, {0, {}}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.reihen);
        // Every row is type 2 and no number is chosen, so all rows must land in treffer[2][0],
        // whatever the step.
        const QString datei = liste(std::vector<TippSatz>(static_cast<size_t>(f.reihen), makeTipp({1, 2})));
        std::vector<qint64> gesehen;
        QString letzterText;
        const ErgebnisMit<SystemTreffer> t =
            System_auswerten(datei, f.reihen, GezogenAus(QString()), [&](qint64 done, qint64 total, const QString& text) {
                EXPECT_EQ(total, f.reihen);
                gesehen.push_back(done);
                letzterText = text;
                return true;
            });
        ASSERT_TRUE(t.istOk());
        EXPECT_EQ(gesehen, f.schritte);
        EXPECT_EQ(t->treffer[2][0], f.reihen);
        if (f.reihen == 100) {
            EXPECT_EQ(letzterText, QStringLiteral("100 von 100 Tippreihen wird geprüft."));
        }
    }

    // Thousands grouped in the text; the last step is 22 x 101.
    const QString gross = liste(std::vector<TippSatz>(2300, makeTipp({1, 2})));
    QString text;
    System_auswerten(gross, 2300, GezogenAus(QString()),
                     [&](qint64, qint64, const QString& t) {
                         text = t;
                         return true;
                     });
    EXPECT_EQ(text, QStringLiteral("2.222 von 2.300 Tippreihen wird geprüft."));
}

TEST_F(SystemauswertungTest, ShortFileCancelAndMissingFile)
{
    const QString datei = liste(std::vector<TippSatz>(10, makeTipp({1, 2, 3})));
    // A plain Ergebnis is enough here, as these cases look at the outcome and its reason, not at
    // the counts. Ten rows where twelve are announced is a failure, not a shorter evaluation.
    Ergebnis e = System_auswerten(datei, 12, GezogenAus(QString()));
    EXPECT_TRUE(e.istFehler());
    EXPECT_TRUE(e.grund.contains(QStringLiteral("sys.KENO"))) << e.grund.toStdString();

    // The callback may also take just the two numbers, without the text. Returning false ends the
    // run as cancelled, which is a different outcome from a failure.
    e = System_auswerten(datei, 10, GezogenAus(QString()), [](qint64, qint64) { return false; });
    EXPECT_TRUE(e.istAbgebrochen());

    e = System_auswerten(path(QStringLiteral("fehlt.KENO")), 3, GezogenAus(QString()));
    EXPECT_TRUE(e.istFehler());
    EXPECT_TRUE(e.grund.contains(QStringLiteral("fehlt.KENO"))) << e.grund.toStdString();

    // No rows: nothing is read, nothing counted.
    const ErgebnisMit<SystemTreffer> t = System_auswerten(path(QStringLiteral("fehlt.KENO")), 0, GezogenAus(QString()));
    EXPECT_TRUE(t.istOk());
    EXPECT_EQ(*t, SystemTreffer{});
}

} // namespace
