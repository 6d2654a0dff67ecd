/*
 * Runs Check_LetzterTreffer against draw histories made for each test and compares its answer,
 * "hits;distance" or an empty string. The fixture keeps the history in draws, oldest first, and
 * save() writes it to KENO.dat; the tip goes in through the global TippFlags, so a test sets up
 * both before it asks. Planted draws have answers worked out by hand, while random tips are
 * compared with naive(), a second and simpler search.
 */
#include "core/modCheck.h"
#include "core/records.h"
#include "platform/atomicfile.h"
#include "support/testenv.h"

#include <QDateTime>
#include <QFile>

#include <random>

namespace {

class CheckTest : public ProgramFolderTest {
protected:
    // A history of count draws of 20 distinct numbers 1..highest each, written to KENO.dat.
    void writeHistory(int count, unsigned seed, int highest = 70)
    {
        std::mt19937 gen(seed);
        draws.clear();
        for (int d = 0; d < count; ++d) {
            std::vector<uint8_t> all(static_cast<size_t>(highest));
            for (int i = 0; i < highest; ++i)
                all[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
            std::shuffle(all.begin(), all.end(), gen);
            ZiehungsSatz z;
            // All draws carry one date, so only the order of the records tells old from new.
            z.setDatum(QStringLiteral("01.01.2000"));
            std::copy_n(all.begin(), 20, z.z.begin());
            draws.push_back(z);
        }
        save();
    }
    // Edits to draws reach KENO.dat only here, so a plant() must be followed by a save(). A
    // failing ASSERT ends this function, not the test that called it.
    void save() { ASSERT_TRUE(platform::replaceFileContents(path("KENO.dat"), serialize(draws))); }
    static void setTip(std::initializer_list<int> numbers)
    {
        // The table is global and keeps the tip of an earlier call, hence the clearing first.
        TippFlags.fill(0);
        for (int n : numbers)
            TippFlags[static_cast<size_t>(n)] = 1;
    }
    // Draw d (1 = oldest) holds the given numbers, filled up from 8 on.
    void plant(int d, std::initializer_list<int> numbers)
    {
        ZiehungsSatz& z = draws[static_cast<size_t>(d - 1)];
        std::array<bool, 71> used{};
        for (int n : numbers)
            used[static_cast<size_t>(n)] = true;
        size_t i = 0;
        for (int n : numbers)
            z.z[i++] = static_cast<uint8_t>(n);
        // {1, 3, 64, 65, 66, 67} is filled up with 8 to 21. A tip without numbers from that range
        // gets no hits from the filling, so the planted numbers alone decide the count.
        for (int n = 8; i < 20; ++n)
            if (!used[static_cast<size_t>(n)])
                z.z[i++] = static_cast<uint8_t>(n);
    }
    // The check as a plain backward walk over the records.
    QString naive(int pruefzahl, int rueckblick) const
    {
        const int n = static_cast<int>(draws.size());
        // A look back of 0 means the whole history. With 100 draws and 3 back, m is 97 and the
        // walk covers draws 100 to 97; a look back beyond the start stops at draw 1.
        const int m = rueckblick ? std::max(1, n - rueckblick) : 1;
        int distance = 0;
        for (int i = n; i >= m; --i) {
            ++distance;
            int hits = 0;
            for (uint8_t v : draws[static_cast<size_t>(i - 1)].z)
                hits += TippFlags[v];
            // The answer names the hits really found, not the number asked for: asking for 5 can
            // give "6;2".
            if (hits >= pruefzahl)
                return QString::number(hits) + ";" + QString::number(distance);
        }
        return QString();
    }

    std::vector<ZiehungsSatz> draws;
};

} // namespace

TEST_F(CheckTest, FindsTheNewestDrawWithEnoughHits)
{
    writeHistory(100, 1);
    // Numbers with no draw holding five of them together.
    const auto tip = {2, 64, 65, 66, 67, 70};
    plant(100, {1, 3, 64, 65, 66, 67});   // 4 of the tip's numbers
    plant(99, {2, 64, 65, 66, 67, 70});   // all 6
    plant(96, {2, 64, 65, 66, 67, 70});
    save();
    setTip(tip);
    struct Case {
        int typ, pruefzahl, rueckblick;
        QString result;
    } cases[] = {
        {5, 5, 0, ""},          // types up to 5 are not checked
        {6, 0, 0, ""},
        {6, 6, 0, "6;2"},
        {6, 4, 0, "4;1"},
        {6, 5, 0, "6;2"},
        {7, 7, 0, ""},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Check_LetzterTreffer(k.typ, k.pruefzahl, k.rueckblick), k.result)
            << k.typ << " " << k.pruefzahl << " " << k.rueckblick;

    // Looking back r draws covers the newest r + 1 of them.
    plant(99, {1, 3, 4, 5, 6, 7});
    save();
    // Draw 99 no longer hits, so draw 96 is the newest with all six, at distance 5. Three back
    // ends at draw 97 and misses it, four back just reaches it, and 500 is cut to the whole
    // history.
    EXPECT_EQ(Check_LetzterTreffer(6, 6, 3), "");
    EXPECT_EQ(Check_LetzterTreffer(6, 6, 4), "6;5");
    EXPECT_EQ(Check_LetzterTreffer(6, 6, 500), "6;5");
}

TEST_F(CheckTest, AgreesWithARecordByRecordWalk)
{
    writeHistory(1000, 7);
    std::mt19937 gen(11);
    for (int t = 0; t < 300; ++t) {
        std::array<int, 70> all;
        for (int i = 0; i < 70; ++i)
            all[static_cast<size_t>(i)] = i + 1;
        std::shuffle(all.begin(), all.end(), gen);
        const int typ = t % 10 == 9 ? 20 : 6 + t % 5;   // and tips of many numbers
        TippFlags.fill(0);
        for (int i = 0; i < typ; ++i)
            TippFlags[static_cast<size_t>(all[static_cast<size_t>(i)])] = 1;
        // Runs from 3 to typ, for type 6 from 3 to 6. It stays above 0, where the check answers
        // with an empty string but naive() would report the newest draw.
        const int pruefzahl = 3 + t % (typ - 2);
        const int rueckblick = t % 3 == 0 ? t : 0;
        ASSERT_EQ(Check_LetzterTreffer(typ, pruefzahl, rueckblick), naive(pruefzahl, rueckblick)) << t;
    }
}

TEST_F(CheckTest, CountsDrawsBeyondSixteenBits)
{
    // Only the oldest draw holds 69 and 70.
    writeHistory(40000, 9, 68);
    // The random draws stop at 68, so six hits need the planted draw 1. Its distance of 40000 is
    // above 32767, and a look back of 39998 ends at draw 2, one short of it.
    setTip({2, 64, 65, 66, 69, 70});
    plant(1, {2, 64, 65, 66, 69, 70});
    save();
    EXPECT_EQ(Check_LetzterTreffer(6, 6, 0), "6;40000");
    EXPECT_EQ(Check_LetzterTreffer(6, 6, 39999), "6;40000");
    EXPECT_EQ(Check_LetzterTreffer(6, 6, 39998), "");
}

TEST_F(CheckTest, MissingHistoryIsEmptyAndChangesAreSeen)
{
    setTip({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(Check_LetzterTreffer(6, 6, 0), "");
    // Asked twice, so that neither the first nor a repeated call creates the file.
    EXPECT_EQ(Check_LetzterTreffer(6, 6, 0), "");
    EXPECT_FALSE(QFile::exists(path("KENO.dat")));

    // A history that appears later, in other letter cases, is found.
    writeHistory(10, 3);
    plant(10, {1, 2, 3, 4, 5, 6});
    save();
    ASSERT_TRUE(QFile::rename(path("KENO.dat"), path("keno.DAT")));
    EXPECT_EQ(Check_LetzterTreffer(6, 6, 0), "6;1");
    ASSERT_TRUE(QFile::remove(path("keno.DAT")));
    EXPECT_EQ(Check_LetzterTreffer(6, 6, 0), "");

    writeHistory(10, 3);
    plant(10, {1, 2, 3, 4, 5, 6});
    save();
    EXPECT_EQ(Check_LetzterTreffer(6, 6, 0), "6;1");
    // One more draw at the end moves the planted one from distance 1 to 2.
    draws.push_back(draws.front());
    save();
    EXPECT_EQ(Check_LetzterTreffer(6, 6, 0), "6;2");
    // Rewritten in place, same size, at a later time: the newest draw now holds five.
    draws.back() = draws[9];
    // Overwrites the 4 of the copied draw, which leaves 1, 2, 3, 5 and 6 as hits.
    draws.back().z[3] = 70;
    RecordFile<ZiehungsSatz> f(path("KENO.dat"));
    ASSERT_TRUE(f.openReadWrite(false));
    // Records count from 1, so 11 is the newest of the eleven draws.
    ASSERT_TRUE(f.write(11, draws.back()));
    f.close();
    // The size is unchanged, so the file time is moved on by a minute to make the rewrite visible
    // even where two writes fall close together.
    const QDateTime later = QDateTime::currentDateTime().addSecs(60);
    QFile touch(path("KENO.dat"));
    ASSERT_TRUE(touch.open(QIODevice::ReadWrite));
    ASSERT_TRUE(touch.setFileTime(later, QFileDevice::FileModificationTime));
    touch.close();
    EXPECT_EQ(Check_LetzterTreffer(6, 6, 0), "6;2");
    EXPECT_EQ(Check_LetzterTreffer(6, 5, 0), "5;1");
    QFile::remove(path("KENO.dat"));
    EXPECT_EQ(Check_LetzterTreffer(6, 5, 0), "");
    EXPECT_FALSE(QFile::exists(path("KENO.dat")));
}
