// The slips of a tip list with their numbers and stakes: loading, the cell rules, numbering,
// random numbers, the uniqueness check and the save that writes all records or none.
#include "core/modSchreibprobe.h"
#include "platform/fileerror.h"
#include "slips/modScheinNr.h"
#include "support/testenv.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>
#include <random>
#include <set>

using namespace scheine;

using scheinnr::Schein;

namespace {

// n rows; row r (from 1) carries the slip number r and the stake 100 * r, numbers r and r+1.
std::vector<TippSatz> liste(int n)
{
    std::vector<TippSatz> out;
    for (int r = 1; r <= n; ++r) {
        // The modulo keeps both numbers between 1 and 70 and different from each other however
        // long the list is: row 1 gets 2 and 3, row 69 gets 70 and 1.
        TippSatz t = testenv::makeTipp({r % 70 + 1, (r + 1) % 70 + 1});
        t.setScheinNr(QStringLiteral("%1").arg(r, 5, 10, QLatin1Char('0')));
        // 100 * r fits the 16-bit stake up to row 327. The tests with longer lists therefore
        // compare whole bytes or set stakes of their own.
        t.einsatz = static_cast<int16_t>(100 * r);
        out.push_back(t);
    }
    return out;
}

class ScheinNr : public ProgramFolderTest {
protected:
    // The write probe and the disk limit are set through free functions and outlive the test
    // object. They are reset here because a failed ASSERT leaves a test body early, and a later
    // test would then run into the simulated failure.
    void TearDown() override
    {
        setSchreibprobe({});
        platform::setDiskSpaceForTests(-1);
        ProgramFolderTest::TearDown();
    }
    QString anlegen(const QByteArray& daten)
    {
        QDir().mkpath(path("TIPPS"));
        return testenv::writeFile(path("TIPPS/Liste.KENO"), daten);
    }
};

} // namespace

// A slip is read from its last record: with five rows to a slip, rows 5, 10 and 12 speak for the
// three slips, hence the stakes 500, 1000 and 1200. Saving goes the other way and gives all rows
// of a slip the same number and stake.
TEST_F(ScheinNr, LoadShowsEachSlipsLastRecordAndSaveWritesItIntoEveryRecordOfTheSlip)
{
    // 12 rows in slips of five, with three bytes of a torn record at the end.
    const QByteArray rest("\x01\x02\x03", 3);
    const QString p = anlegen(serialize(liste(12)) + rest);
    scheinnr::ScheinListe l;
    ASSERT_TRUE(scheinnr::ScheineLaden(p, 5, l).istOk());
    // Only whole records count as rows; the three torn bytes add none.
    EXPECT_EQ(l.zeilen, 12);
    EXPECT_EQ(l.scheine, (std::vector<Schein>{{5, 500}, {10, 1000}, {12, 1200}}));

    // Slips 1 and 2 are saved as loaded, yet their rows change too: rows 1 to 4 take over number 5
    // and stake 500 from row 5.
    l.scheine[2] = {42, 200};
    ASSERT_TRUE(scheinnr::ScheineSpeichern(p, 5, l.scheine).istOk());
    const QByteArray danach = testenv::readFile(p);
    EXPECT_TRUE(danach.endsWith(rest));
    const auto vorher = liste(12);
    const auto recs = readAllTipps(p);
    ASSERT_EQ(recs.size(), 12u);
    for (size_t i = 0; i < recs.size(); ++i) {
        // Index 0 to 4 belongs to slip 0, 5 to 9 to slip 1, and 10 and 11 to the short slip 2.
        const Schein s = l.scheine[i / 5];
        EXPECT_EQ(recs[i].z, vorher[i].z) << "row " << i + 1;
        // the digits, padded with blanks to five characters
        EXPECT_EQ(recs[i].scheinNrText(), QString::number(s.nr).leftJustified(5, QLatin1Char(' '))) << "row " << i + 1;
        EXPECT_EQ(recs[i].einsatz, s.einsatz) << "row " << i + 1;
    }
    // read back, the slips are what was saved
    ASSERT_TRUE(scheinnr::ScheineLaden(p, 5, l).istOk());
    EXPECT_EQ(l.scheine, (std::vector<Schein>{{5, 500}, {10, 1000}, {42, 200}}));
}

TEST_F(ScheinNr, SlipNumbersOfAnySizeLoadAsFiveDigitNumbers)
{
    // A field with an exponent stands for a number far beyond what a slip number holds.
    std::vector<TippSatz> rows = liste(3);
    const char* felder[] = {"9E99 ", "-9E99", "00007"};
    // The five bytes are copied straight into the field, without setScheinNr and without the
    // terminating zero. "9E99 " has its blank to fill the fifth place.
    for (size_t i = 0; i < rows.size(); ++i)
        std::memcpy(rows[i].scheinNr.data(), felder[i], 5);
    const QString p = anlegen(serialize(rows));
    scheinnr::ScheinListe l;
    // With one row to a slip each field is read on its own. Values out of range end at the nearest
    // limit, 99999 or -99999, while "00007" shows that a plain number passes unchanged.
    ASSERT_TRUE(scheinnr::ScheineLaden(p, 1, l).istOk());
    EXPECT_EQ(l.scheine, (std::vector<Schein>{{99999, 100}, {-99999, 200}, {7, 300}}));
}

// Loading and saving treat a missing list differently: loading succeeds with no rows, saving fails
// instead of building a list from the slips alone.
TEST_F(ScheinNr, AMissingListReadsAsEmptyAndIsNeverCreated)
{
    scheinnr::ScheinListe l;
    const QString p = path("TIPPS/fehlt.KENO");
    EXPECT_TRUE(scheinnr::ScheineLaden(p, 5, l).istOk());
    EXPECT_EQ(l.zeilen, 0);
    EXPECT_TRUE(l.scheine.empty());
    EXPECT_FALSE(scheinnr::ScheineSpeichern(p, 5, {{1, 100}}).istOk());
    EXPECT_FALSE(QFileInfo::exists(p));
}

TEST_F(ScheinNr, ACancelledLoadHoldsNoSlips)
{
    const QString p = anlegen(serialize(liste(200000)));
    scheinnr::ScheinListe l;
    int meldungen = 0;
    const Ergebnis e = scheinnr::ScheineLaden(p, 5, l, [&](qint64 done, qint64 total) {
        // Returning false cancels. The first report with a known total lets the load go on, and a
        // later one stops it once rows are done, so the cancel falls in the middle of the list.
        // That takes a list long enough for more than one report.
        return total == 0 || ++meldungen < 2 || done == 0;
    });
    EXPECT_TRUE(e.istAbgebrochen());
    EXPECT_TRUE(l.scheine.empty());
    EXPECT_EQ(l.zeilen, 0);
}

// Each input runs through both rules. As a slip number it is padded to five digits, and 0 or
// nothing becomes 00001. As a stake, 500 and 1000 stay, while 7, 250 and 99999 fall back to 100.
TEST(ScheinNrRegeln, CellEditsAreCorrected)
{
    const struct {
        const char* eingabe;
        const char* plus5;
        const char* einsatz;
    } faelle[] = {
        {"7", "00007", "100"},     {"0", "00001", "100"},      {"", "00001", "100"},
        {"250", "00250", "100"},   {"0100", "00100", "100"},   {"1000", "01000", "1000"},
        {"100", "00100", "100"},   {"500", "00500", "500"},    {"99999", "99999", "100"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(scheinnr::plus5Korrigiert(QString::fromLatin1(f.eingabe)), QString::fromLatin1(f.plus5)) << f.eingabe;
        EXPECT_EQ(scheinnr::einsatzKorrigiert(QString::fromLatin1(f.eingabe)), QString::fromLatin1(f.einsatz)) << f.eingabe;
    }
}

// The slip at the given index keeps its number and the ones below count on from it. After 99999
// comes 1, so the second case ends up with number 1 twice: numbering alone does not keep the
// numbers unique. From the last slip nothing changes.
TEST(ScheinNrRegeln, NumberingAndCopyingGoDownFromTheCurrentSlipOnly)
{
    const struct {
        std::vector<int32_t> vorher;
        size_t ab;
        std::vector<int32_t> nachher;
    } faelle[] = {
        {{7, 41, 0, 0}, 1, {7, 41, 42, 43}},
        {{1, 99998, 5, 5, 5}, 1, {1, 99998, 99999, 1, 2}},
        {{3, 4}, 1, {3, 4}},
    };
    for (const auto& f : faelle) {
        std::vector<Schein> s;
        for (const int32_t nr : f.vorher)
            s.push_back({nr, nr == 41 ? 500 : 100});
        scheinnr::nummerieren(s, f.ab);
        std::vector<int32_t> nr;
        for (const Schein& x : s)
            nr.push_back(x.nr);
        EXPECT_EQ(nr, f.nachher);
    }
    std::vector<Schein> s = {{1, 200}, {2, 1000}, {3, 100}, {4, 500}};
    scheinnr::einsatzUebertragen(s, 1);
    EXPECT_EQ(s, (std::vector<Schein>{{1, 200}, {2, 1000}, {3, 1000}, {4, 1000}}));
}

// Zero and negative numbers count as duplicates like any others, and an empty list is unique.
TEST_F(ScheinNr, EqualNumbersAreFoundAndRefusedWithNothingWritten)
{
    const struct {
        std::vector<int32_t> nr;
        bool eindeutig;
    } faelle[] = {
        {{17, 3, 17}, false}, {{0, 0}, false}, {{-5, 4, -5}, false}, {{99999, 1, 0, -1}, true}, {{5}, true}, {{}, true},
    };
    for (const auto& f : faelle) {
        std::vector<Schein> s;
        for (const int32_t nr : f.nr)
            s.push_back({nr, 100});
        EXPECT_EQ(scheinnr::Plus5_eindeutig(s), f.eindeutig) << ::testing::PrintToString(f.nr);
    }
    const QString p = anlegen(serialize(liste(10)));
    const QByteArray vorher = testenv::readFile(p);
    // Ten rows make two slips, so the two entries fit the list and the equal number 17 is the
    // reason for the refusal.
    const Ergebnis e = scheinnr::ScheineSpeichern(p, 5, {{17, 100}, {17, 200}});
    EXPECT_TRUE(e.istFehler());
    EXPECT_EQ(e.grund, scheinnr::doppeltText());
    EXPECT_EQ(testenv::readFile(p), vorher);
}

TEST(ScheinNrRegeln, RandomNumbersAreDistinctUpToTheLastOneAndRefusedBeyond)
{
    // A fixed seed makes each run draw the same numbers.
    std::mt19937 zufall(3);
    // The second size uses up the whole range: each number from 1 to HoechsteNr must appear
    // exactly once.
    for (const size_t anzahl : {size_t{1000}, size_t{scheinnr::HoechsteNr}}) {
        std::vector<Schein> s(anzahl, Schein{0, 100});
        ASSERT_TRUE(scheinnr::zufallsNummern(s, zufall).istOk());
        std::set<int32_t> gesehen;
        for (const Schein& x : s) {
            EXPECT_GE(x.nr, 1);
            EXPECT_LE(x.nr, scheinnr::HoechsteNr);
            gesehen.insert(x.nr);
        }
        EXPECT_EQ(gesehen.size(), anzahl);
        EXPECT_TRUE(scheinnr::Plus5_eindeutig(s));
    }
    // One slip more than there are numbers cannot be served. The refusal must leave the old number
    // 7 in place at both ends.
    std::vector<Schein> zuViele(scheinnr::HoechsteNr + 1, Schein{7, 100});
    const Ergebnis e = scheinnr::zufallsNummern(zuViele, zufall);
    EXPECT_TRUE(e.istFehler());
    EXPECT_TRUE(e.grund.contains(QStringLiteral("100.000 Spielscheine"))) << e.grund.toStdString();
    EXPECT_EQ(zuViele.front().nr, 7);
    EXPECT_EQ(zuViele.back().nr, 7);
}

TEST_F(ScheinNr, AFailedSaveLeavesTheListByteForByte)
{
    const QString p = anlegen(serialize(liste(3000)) + QByteArray("xy"));
    const QByteArray vorher = testenv::readFile(p);
    const QStringList dateien = QDir(path("TIPPS")).entryList(QDir::Files);
    std::vector<Schein> s(scheinnr::scheinAnzahl(3000, 5));
    // Numbers 1 to 600 are distinct, so the save gets past the uniqueness check and fails only
    // where the test wants it to.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = {static_cast<int32_t>(i + 1), 200};

    // a failure at the named point of the rewrite
    setSchreibprobe([](const char* stelle) { return std::strcmp(stelle, "Tippliste") == 0; });
    Ergebnis e = scheinnr::ScheineSpeichern(p, 5, s);
    setSchreibprobe({});
    EXPECT_TRUE(e.istFehler());
    EXPECT_TRUE(e.grund.contains(QStringLiteral("unverändert"))) << e.grund.toStdString();
    EXPECT_EQ(testenv::readFile(p), vorher);
    EXPECT_EQ(QDir(path("TIPPS")).entryList(QDir::Files), dateien);

    // a disk that fills up at every point of the pass, up to the run that fits
    bool fertig = false;
    int fehlschlaege = 0;
    // The limit starts at zero and grows by a little over a seventh of the list, so it passes the
    // list's size after seven steps. The + 1 keeps the step above zero. Only a successful save
    // ends the loop.
    for (qint64 platz = 0; !fertig; platz += vorher.size() / 7 + 1) {
        platform::setDiskSpaceForTests(platz);
        e = scheinnr::ScheineSpeichern(p, 5, s);
        // The limit is lifted before the checks, so they run under normal conditions.
        platform::setDiskSpaceForTests(-1);
        fertig = e.istOk();
        if (!fertig) {
            ++fehlschlaege;
            ASSERT_EQ(testenv::readFile(p), vorher) << platz << " bytes of disk";
            ASSERT_EQ(QDir(path("TIPPS")).entryList(QDir::Files), dateien) << "a work file stayed";
            ASSERT_TRUE(e.grund.contains(platform::datentraegerVollText())) << e.grund.toStdString();
        }
    }
    // Without this the test would also pass if the limit had no effect and the very first save
    // went through.
    EXPECT_GT(fehlschlaege, 0) << "the disk never ran full";
    scheinnr::ScheinListe l;
    ASSERT_TRUE(scheinnr::ScheineLaden(p, 5, l).istOk());
    EXPECT_EQ(l.scheine, s);
}
