#include "core/modTippText.h"
#include "core/modZufall.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// A random source that plays back the given fractions.
struct Playback {
    std::vector<double> values;
    size_t next = 0;
    double operator()() { return values[next++ % values.size()]; }
};

class TippTextTest : public ::testing::Test {
protected:
    void TearDown() override { setAuswahlZufall({}); }
};

} // namespace

TEST_F(TippTextTest, SortGivesEachNumberOnceAscending)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {" 45 03  17 03", "03 17 45"},      // working form, double blank, repeat
        {" 05  17  45 ", "05 17 45"},       // working form as the number selection builds it
        {"45 03 17 ", "03 17 45"},          // shuffled form
        {"03 17 45", "03 17 45"},           // handed-over form
        {"", ""},
        {"7", "07"},
        {"70   1", "01 70"},                // three blanks leave an empty token
        {"80 0 12", "12"},                  // no number outside 1..70
    };
    for (const auto& k : cases)
        EXPECT_EQ(Tipp_sortieren(QString::fromLatin1(k.in)), QString::fromLatin1(k.out)) << k.in;
}

TEST_F(TippTextTest, ShuffleWritesEveryTokenWithABlankAfterIt)
{
    // Fisher-Yates from the end: 0.0 swaps the last token with the first, 0.99 keeps it.
    setAuswahlZufall(Playback{{0.0, 0.99}});
    EXPECT_EQ(Tipp_mischen("03 17 45"), "45 17 03 ");
    EXPECT_EQ(Tipp_mischen(" 05  17 "), "17 05 ");
    EXPECT_EQ(Tipp_mischen("05 17 "), "05 17 ");   // the next fraction, 0.99, keeps the order
    EXPECT_EQ(Tipp_mischen("7"), "07 ");
    EXPECT_EQ(Tipp_mischen(""), "");
    setAuswahlZufall(Playback{{0.99}});
    EXPECT_EQ(Tipp_mischen("3 17 17 123"), "03 17 17 23 ");

    // The shuffled text sorts back to the sorted one.
    setAuswahlZufall({});
    const QString text = "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20";
    EXPECT_EQ(Tipp_sortieren(Tipp_mischen(text)), text);
}

TEST_F(TippTextTest, EveryOrderCanComeOut)
{
    QSet<QString> seen;
    for (int i = 0; i < 600; ++i)
        seen.insert(ArrayRandomize({"a", "b", "c"}).join(QString()));
    EXPECT_EQ(seen.size(), 6);
}
