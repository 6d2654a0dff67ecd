#pragma once
// Where the 70 numbers lie on the board of a play slip: ten rows of seven, or, in some federal
// states, seven columns of ten. Every board of the program (the number selection, the draw
// entry panel, the slip fields, the system evaluation) and the row, column, decade and
// final-digit groups of the statistics take the places from here.
#include <QString>
#include <array>

namespace brett {

constexpr int Zahlen = 70;
constexpr int Reihen = 10;    // rows of the board (0..9)
constexpr int Spalten = 7;    // columns of the board (0..6)

// Zeilenweise: 1 to 7 in the top row, 8 to 14 in the second, ... Spaltenweise: 1 to 10 down
// the first column, 11 to 20 down the second, ...
enum class Anordnung { Zeilenweise, Spaltenweise };

// The number selection and the slip fields on screen: down the columns in "Berlin",
// "Saarland" and "Brandenburg".
Anordnung anordnungFuer(const QString& bundesland);
// The draw entry panel of the history and the printed slip: down the columns in "Berlin"
// and "Saarland" only; Brandenburg lies along the rows there.
Anordnung anordnungOhneBrandenburg(const QString& bundesland);

constexpr int reiheVon(int n, Anordnung a) { return a == Anordnung::Spaltenweise ? (n - 1) % 10 : (n - 1) / 7; }
constexpr int spalteVon(int n, Anordnung a) { return a == Anordnung::Spaltenweise ? (n - 1) / 10 : (n - 1) % 7; }
constexpr int zahlIn(int reihe, int spalte, Anordnung a)
{
    return a == Anordnung::Spaltenweise ? 10 * spalte + reihe + 1 : 7 * reihe + spalte + 1;
}
// The groups of the statistics: decade 0..6 (1-10, 11-20, ..., 61-70) and final digit 0..9
// (10, 20, ..., 70 end in 0).
constexpr int dekadeVon(int n) { return (n - 1) / 10; }
constexpr int endzifferVon(int n) { return n % 10; }

// The places of all numbers as plain data for a board widget: entry n - 1 holds the row and
// column of number n.
struct Platz {
    int reihe;
    int spalte;
    bool operator==(const Platz&) const = default;
};
std::array<Platz, Zahlen> plaetze(Anordnung a);

} // namespace brett
