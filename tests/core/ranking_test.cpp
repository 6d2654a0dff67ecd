/*
 * Checks the numbering of k-out-of-n subsets in lexicographic order, where the first subset has
 * rank 1 and the last has rank C(n, k). The GetID and GetTipp functions share one table and the
 * number array GetID_Zahlen, so their results depend on the k and n set before, while the local
 * KombinationsRang objects carry their own. Small sets are walked completely and sets out of
 * seventy by random samples, with binomial giving the expected counts independently of the ranking
 * code.
 */
#include "core/modRanking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Multiplies before it divides: after step i, r is C(n - k + i, i), so the division leaves no
// remainder. For n = 5 and k = 2 it goes 1 * 4 / 1 = 4, then 4 * 5 / 2 = 10.
int64_t binomial(int n, int k)
{
    int64_t r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

} // namespace

TEST(Ranking, SmallTableAndRanksFollowTheWorkedExample)
{
    GetID_InitTable(2, 5);
    const KombinationsRang& t = GetID_Tabelle();
    // Row 1 counts the pairs whose first number is below x: four start with 1, three with 2, two
    // with 3, hence 4, 7, 9. Row 2 is x - 2 for the second number. The pair 2 4 ranks 1 + 4 + (2 -
    // 1) = 6, where the 1 taken off is row 2 at 3, the smallest second number after 2.
    const int64_t row1[] = {0, 0, 4, 7, 9, 0, 0};
    const int64_t row2[] = {0, 0, 0, 1, 2, 3, 0};
    // x runs past both ends of 1 to 5, so the zero border round the table is read as well.
    for (int x = 0; x <= 6; ++x) {
        EXPECT_EQ(t.tabelle(1, x), row1[x]) << x;
        EXPECT_EQ(t.tabelle(2, x), row2[x]) << x;
        EXPECT_EQ(t.tabelle(0, x), 0);
        EXPECT_EQ(t.tabelle(3, x), 0);
    }
    const char* order[] = {"1 2", "1 3", "1 4", "1 5", "2 3", "2 4", "2 5", "3 4", "3 5", "4 5"};
    for (int id = 1; id <= 10; ++id) {
        EXPECT_EQ(GetIDFromTipp(order[id - 1]), id);
        EXPECT_EQ(GetTippFromID(2, 5, id), order[id - 1]);
    }
    EXPECT_EQ(GetID_2(2, 4), 6);
}

TEST(Ranking, KnownRanksOutOfSeventy)
{
    GetID_InitTable(3, 70);
    // Triples starting with 1 or 2 number 2346 + 2278 = 4624, those with 3 and then 4 to 16 number
    // 780, and 3 17 followed by 18 to 44 gives 27. So 5431 triples come before this one.
    EXPECT_EQ(GetIDFromTipp("3 17 45"), 5432);
    EXPECT_EQ(GetID_3(3, 17, 45), 5432);

    GetID_InitTable(6, 70);
    EXPECT_EQ(GetIDFromTipp("65 66 67 68 69 70"), 131115985.0);

    GetID_InitTable(10, 70);
    // The count is below 2^53, so a double holds it and its neighbours top - 1 and top + 1
    // exactly.
    const double top = 396704524216.0;
    EXPECT_EQ(GetID_Tabelle().anzahl(), 396704524216LL);
    EXPECT_EQ(GetIDFromTipp("1 2 3 4 5 6 7 8 9 10"), 1);
    EXPECT_EQ(GetIDFromTipp("61 62 63 64 65 66 67 68 69 70"), top);
    EXPECT_EQ(GetID_10(61, 62, 63, 64, 65, 66, 67, 68, 69, 70), top);
    EXPECT_EQ(GetTippFromID(10, 70, 1), "1 2 3 4 5 6 7 8 9 10");
    EXPECT_EQ(GetTippFromID(10, 70, top), "61 62 63 64 65 66 67 68 69 70");
    EXPECT_EQ(GetTippFromID(10, 70, top - 1), "60 62 63 64 65 66 67 68 69 70");
    // Steps on from the subset that the unranking just above left in GetID_Zahlen; another
    // successful unranking in between would move the start.
    ASSERT_TRUE(GetID_Naechste());
    EXPECT_EQ(GetID_Zahlen[1], 61);
    EXPECT_FALSE(GetID_Naechste());
    EXPECT_EQ(GetTippFromID(10, 70, top + 1), "");

    // Texts of one value or of eleven rank as 0, as do texts that do not fit the table.
    EXPECT_EQ(GetIDFromTipp("45"), 0);
    EXPECT_EQ(GetIDFromTipp("1 2 3 4 5 6 7 8 9 10 11"), 0);
    EXPECT_EQ(GetIDFromTipp("1 2 3"), 0);
    EXPECT_EQ(GetIDFromTipp("2 1 3 4 5 6 7 8 9 10"), 0);
}

TEST(Ranking, UnrankFillsTheNumberArray)
{
    GetID_InitTable(5, 12);
    // 666 subsets start with 1, 2 or 3 (330 + 210 + 126), and the 35 starting with 4 5 take ranks
    // 667 to 701. Rank 700 is the last but one of these, so its successor is 4 5 10 11 12.
    EXPECT_EQ(GetTippFromID(5, 12, 700), "4 5 9 11 12");
    // Slot 0 holds 0 and the numbers sit at 1 to k, hence a size of k + 1.
    ASSERT_EQ(GetID_Zahlen.size(), 6u);
    EXPECT_EQ(GetID_Zahlen[0], 0);
    EXPECT_EQ(GetID_Zahlen[1], 4);
    EXPECT_EQ(GetID_Zahlen[5], 12);
    ASSERT_TRUE(GetID_Naechste());
    EXPECT_EQ(GetID_Zahlen, (std::vector<uint8_t>{0, 4, 5, 10, 11, 12}));
    // Another k and n: the table follows.
    EXPECT_EQ(GetTippFromID(2, 5, 6), "2 4");
    EXPECT_EQ(GetID_Tabelle().k(), 2);
}

TEST(Ranking, EverySubsetOfSmallSetsRoundTrips)
{
    for (int n = 1; n <= 12; ++n) {
        for (int k = 1; k <= n; ++k) {
            const KombinationsRang t(k, n);
            ASSERT_TRUE(t.gueltig());
            std::vector<uint8_t> c(static_cast<size_t>(k)), back(static_cast<size_t>(k));
            for (int i = 0; i < k; ++i)
                c[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
            // Counts along while naechste walks the subsets, so rang and tipp are held against a
            // rank that neither of them produced. The loop breaks before ++id, which leaves id at
            // the number of subsets visited.
            int64_t id = 1;
            for (;;) {
                ASSERT_EQ(t.rang(c), id) << k << " of " << n;
                ASSERT_TRUE(t.tipp(id, back));
                ASSERT_EQ(back, c);
                std::vector<uint8_t> prev = c;
                if (!t.naechste(c))
                    break;
                ASSERT_TRUE(std::lexicographical_compare(prev.begin(), prev.end(), c.begin(), c.end()));
                ++id;
            }
            EXPECT_EQ(id, binomial(n, k)) << k << " of " << n;
            EXPECT_EQ(t.anzahl(), binomial(n, k));
        }
    }
}

TEST(Ranking, RandomSubsetsOfSeventyRoundTripInOrder)
{
    std::mt19937_64 gen(5);
    for (int k = 2; k <= 10; ++k) {
        const KombinationsRang t(k, 70);
        EXPECT_EQ(t.anzahl(), binomial(70, k));
        std::vector<uint8_t> prev;
        int64_t prevId = 0;
        for (int r = 0; r < 3000; ++r) {
            std::vector<uint8_t> all(70);
            for (int i = 0; i < 70; ++i)
                all[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
            std::shuffle(all.begin(), all.end(), gen);
            std::vector<uint8_t> c(all.begin(), all.begin() + k);
            std::sort(c.begin(), c.end());
            const int64_t id = t.rang(c);
            ASSERT_GE(id, 1);
            ASSERT_LE(id, t.anzahl());
            std::vector<uint8_t> back(static_cast<size_t>(k));
            ASSERT_TRUE(t.tipp(id, back));
            ASSERT_EQ(back, c);
            if (!prev.empty()) {
                // Rank order and lexicographic order must agree in both directions; a subset drawn
                // twice in a row makes both sides false.
                ASSERT_EQ(id < prevId, std::lexicographical_compare(c.begin(), c.end(), prev.begin(), prev.end()));
            }
            prev = c;
            prevId = id;
        }
        // And a random rank gives a subset that ranks back to it.
        std::uniform_int_distribution<int64_t> ids(1, t.anzahl());
        std::vector<uint8_t> c(static_cast<size_t>(k));
        for (int r = 0; r < 1000; ++r) {
            const int64_t id = ids(gen);
            ASSERT_TRUE(t.tipp(id, c));
            ASSERT_EQ(t.rang(c), id);
        }
    }
}
