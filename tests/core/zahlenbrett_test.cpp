// Where the 70 numbers lie on the slip's board, by federal state, and their statistics groups.
#include "core/zahlenbrett.h"

#include <gtest/gtest.h>

using brett::Anordnung;
using brett::Platz;

TEST(Zahlenbrett, TheStatesWithColumnsOfTen)
{
    struct Fall {
        const char* land;
        Anordnung anordnung, ohneBrandenburg;
    };
    const Anordnung Z = Anordnung::Zeilenweise, S = Anordnung::Spaltenweise;
    for (const Fall& f : {Fall{"Bayern", Z, Z}, Fall{"", Z, Z}, Fall{"Hamburg", Z, Z}, Fall{"Berlin", S, S},
                          Fall{"Saarland", S, S}, Fall{"Brandenburg", S, Z}, Fall{"berlin", Z, Z}}) {
        SCOPED_TRACE(f.land);
        EXPECT_EQ(brett::anordnungFuer(QString::fromUtf8(f.land)), f.anordnung);
        EXPECT_EQ(brett::anordnungOhneBrandenburg(QString::fromUtf8(f.land)), f.ohneBrandenburg);
    }
}

TEST(Zahlenbrett, PlacesAlongTheRowsAndDownTheColumnsWithDecadeAndFinalDigit)
{
    struct Fall {
        int n;
        Platz zeilenweise, spaltenweise;
        int dekade, endziffer;
    };
    // (row, column): 11 tops the second column and 10 ends the first one down the columns;
    // 8 starts the second row along the rows.
    for (const Fall& f : {Fall{1, {0, 0}, {0, 0}, 0, 1}, Fall{7, {0, 6}, {6, 0}, 0, 7}, Fall{8, {1, 0}, {7, 0}, 0, 8},
                          Fall{10, {1, 2}, {9, 0}, 0, 0}, Fall{11, {1, 3}, {0, 1}, 1, 1}, Fall{64, {9, 0}, {3, 6}, 6, 4},
                          Fall{70, {9, 6}, {9, 6}, 6, 0}}) {
        SCOPED_TRACE(f.n);
        EXPECT_EQ(brett::plaetze(Anordnung::Zeilenweise)[static_cast<size_t>(f.n - 1)], f.zeilenweise);
        EXPECT_EQ(brett::plaetze(Anordnung::Spaltenweise)[static_cast<size_t>(f.n - 1)], f.spaltenweise);
        EXPECT_EQ(brett::dekadeVon(f.n), f.dekade);
        EXPECT_EQ(brett::endzifferVon(f.n), f.endziffer);
    }
    // Every cell of the board holds exactly one number in both arrangements.
    for (const Anordnung a : {Anordnung::Zeilenweise, Anordnung::Spaltenweise}) {
        bool belegt[brett::Reihen][brett::Spalten] = {};
        for (int n = 1; n <= brett::Zahlen; ++n) {
            const int r = brett::reiheVon(n, a), c = brett::spalteVon(n, a);
            ASSERT_TRUE(r >= 0 && r < brett::Reihen && c >= 0 && c < brett::Spalten) << n;
            ASSERT_FALSE(belegt[r][c]) << n;
            belegt[r][c] = true;
            ASSERT_EQ(brett::zahlIn(r, c, a), n);
        }
    }
}
