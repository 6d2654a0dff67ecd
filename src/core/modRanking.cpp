/*
 * Ranks and unranks subsets through a table of cumulative binomial counts, so that a rank is a sum
 * of table differences and a subset is found by walking along the rows. The free functions share
 * one module-wide table and the buffer GetID_Zahlen. GetTippFromID rebuilds the table when k or n
 * differ and fills the buffer, which GetID_Naechste then steps on. The other ranking functions use
 * the table as last built, so GetID_InitTable or GetTippFromID must run before them.
 */
#include "core/modRanking.h"

#include "core/modSubroutinen.h"

#include <QStringList>

#include <cmath>

namespace {
// Up to 2^53 a double holds every whole number exactly, which the routines returning ranks as
// double rely on.
constexpr int64_t kLimit = int64_t(1) << 53;
}

KombinationsRang::KombinationsRang(int k, int n) : k_(k), n_(n)
{
    if (k < 1 || n < k || n > 255)
        return;
    // Row k+1 stays 0, so the loop below can treat row k like the others.
    t_.assign(static_cast<size_t>(k + 2) * static_cast<size_t>(n + 2), 0);
    // T(p, x) = T(p, x-1) + C(n-x+1, k-p); C(n-p, k-p) = T(p+1, n-k+p+1) + 1, built from the
    // last row upwards.
    int64_t prev = 0;
    for (int p = k; p >= 1; --p) {
        const int64_t a = prev + 1;
        int64_t s = 0;
        for (int x = p + 1; x <= n - k + p; ++x) {
            // For k = 2, n = 4, row 2 becomes 0, 1, 2 at x = 2..4. Row 1 then starts with a = 3
            // and becomes 0, 3, 5 at x = 1..3, so count_ is 6 = C(4, 2).
            const int64_t step = a - at(p + 1, x);
            // Leaving here keeps valid_ false, so the public operations never read the half-built
            // table.
            if (__builtin_add_overflow(s, step, &s) || s >= kLimit)
                return;
            at(p, x) = s;
        }
        prev = s;
    }
    count_ = prev + 1;
    // s stays below the limit, but the added 1 can still reach it.
    valid_ = count_ < kLimit;
}

int64_t KombinationsRang::tabelle(int p, int x) const
{
    if (!valid_ || p < 0 || p > k_ + 1 || x < 0 || x > n_ + 1)
        return 0;
    return at(p, x);
}

int64_t KombinationsRang::rang(std::span<const uint8_t> c) const
{
    if (!valid_ || c.size() != static_cast<size_t>(k_))
        return 0;
    int prev = 0;
    for (uint8_t v : c) {
        // Strictly ascending values up to n also keep place i at or below n-k+i, so the sums below
        // read only filled entries.
        if (v <= prev || v > n_)
            return 0;
        prev = v;
    }
    // Each place adds the subsets skipped by its value. For {2, 4} of 1..4: 1 + T(1,2) = 4, then
    // T(2,4) - T(2,3) = 1, giving rank 5.
    int64_t id = 1 + at(1, c[0]);
    for (int j = 2; j <= k_; ++j)
        id += at(j, c[static_cast<size_t>(j - 1)]) - at(j, c[static_cast<size_t>(j - 2)] + 1);
    return id;
}

bool KombinationsRang::tipp(int64_t id, std::span<uint8_t> c) const
{
    if (!valid_ || id < 1 || id > count_ || c.size() != static_cast<size_t>(k_))
        return false;
    int64_t d = id - 1;
    int prev = 0;
    for (int i = 1; i <= k_; ++i) {
        // The i-th value is the largest x whose smaller values at place i cover at most d
        // subsets (T(i, x) - T(i, prev+1) of them).
        const int64_t base = at(i, prev + 1);
        int x = prev + 1;
        const int last = n_ - k_ + i;
        // The bound last leaves room for the larger values still to come; past it the entries are
        // 0 and the test would hold wrongly. Rank 5 with k = 2, n = 4: d = 4 takes x = 2 and
        // leaves 1, then x = 4 leaves 0.
        while (x < last && at(i, x + 1) - base <= d)
            ++x;
        d -= at(i, x) - base;
        c[static_cast<size_t>(i - 1)] = static_cast<uint8_t>(x);
        prev = x;
    }
    return true;
}

bool KombinationsRang::naechste(std::span<uint8_t> c) const
{
    if (!valid_ || c.size() != static_cast<size_t>(k_))
        return false;
    for (int i = k_ - 1; i >= 0; --i) {
        // Finds the rightmost place not yet at its maximum, raises it and restarts the places
        // after it: {1, 4} of 1..4 becomes {2, 3}. The order of c is not checked here.
        if (c[static_cast<size_t>(i)] < n_ - k_ + 1 + i) {
            ++c[static_cast<size_t>(i)];
            for (int j = i + 1; j < k_; ++j)
                c[static_cast<size_t>(j)] = static_cast<uint8_t>(c[static_cast<size_t>(j - 1)] + 1);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------

std::vector<uint8_t> GetID_Zahlen;

namespace {

KombinationsRang& table()
{
    // Starts as 1 out of 1, so rankings of two or more values give 0 until a table is built.
    static KombinationsRang t(1, 1);
    return t;
}

double rankOf(std::initializer_list<int> values)
{
    const KombinationsRang& t = table();
    if (values.size() != static_cast<size_t>(t.k()))
        return 0;
    uint8_t c[10];
    size_t i = 0;
    for (int v : values) {
        // Checked before the cast, since 257 would wrap to 1 in a uint8_t.
        if (v < 1 || v > 255)
            return 0;
        c[i++] = static_cast<uint8_t>(v);
    }
    return static_cast<double>(t.rang(std::span<const uint8_t>(c, i)));
}

} // namespace

// Assigns into the same object, so a reference from GetID_Tabelle stays valid but shows the new
// table.
void GetID_InitTable(int k, int n) { table() = KombinationsRang(k, n); }

const KombinationsRang& GetID_Tabelle() { return table(); }

double GetID_2(int c1, int c2) { return rankOf({c1, c2}); }
double GetID_3(int c1, int c2, int c3) { return rankOf({c1, c2, c3}); }
double GetID_4(int c1, int c2, int c3, int c4) { return rankOf({c1, c2, c3, c4}); }
double GetID_5(int c1, int c2, int c3, int c4, int c5) { return rankOf({c1, c2, c3, c4, c5}); }
double GetID_6(int c1, int c2, int c3, int c4, int c5, int c6) { return rankOf({c1, c2, c3, c4, c5, c6}); }
double GetID_7(int c1, int c2, int c3, int c4, int c5, int c6, int c7)
{
    return rankOf({c1, c2, c3, c4, c5, c6, c7});
}
double GetID_8(int c1, int c2, int c3, int c4, int c5, int c6, int c7, int c8)
{
    return rankOf({c1, c2, c3, c4, c5, c6, c7, c8});
}
double GetID_9(int c1, int c2, int c3, int c4, int c5, int c6, int c7, int c8, int c9)
{
    return rankOf({c1, c2, c3, c4, c5, c6, c7, c8, c9});
}
double GetID_10(int c1, int c2, int c3, int c4, int c5, int c6, int c7, int c8, int c9, int c10)
{
    return rankOf({c1, c2, c3, c4, c5, c6, c7, c8, c9, c10});
}

double GetIDFromTipp(const QString& text)
{
    const QStringList pieces = text.split(QLatin1Char(' '));
    // The limit of 10 also keeps the loop inside c.
    if (text.isEmpty() || pieces.size() < 2 || pieces.size() > 10)
        return 0;
    const KombinationsRang& t = table();
    if (pieces.size() != t.k())
        return 0;
    uint8_t c[10];
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const double v = std::round(Val(pieces[i]));
        if (v < 1 || v > 255)
            return 0;
        c[i] = static_cast<uint8_t>(v);
    }
    return static_cast<double>(t.rang(std::span<const uint8_t>(c, static_cast<size_t>(pieces.size()))));
}

QString GetTippFromID(int k, int n, double ID)
{
    if (table().k() != k || table().n() != n || !table().gueltig())
        GetID_InitTable(k, n);
    GetID_Zahlen.assign(static_cast<size_t>(std::max(k, 0) + 1), 0);
    const KombinationsRang& t = table();
    // Written as !(ID >= 1) so that NaN fails too; the floor test rejects fractions such as 2.5.
    if (!t.gueltig() || !(ID >= 1) || ID > static_cast<double>(t.anzahl()) || ID != std::floor(ID))
        return QString();
    if (!t.tipp(static_cast<int64_t>(ID), std::span<uint8_t>(GetID_Zahlen.data() + 1, static_cast<size_t>(k)))) {
        std::fill(GetID_Zahlen.begin(), GetID_Zahlen.end(), uint8_t(0));
        return QString();
    }
    QString out;
    for (int i = 1; i <= k; ++i) {
        if (i > 1)
            out += QLatin1Char(' ');
        out += QString::number(GetID_Zahlen[static_cast<size_t>(i)]);
    }
    return out;
}

bool GetID_Naechste()
{
    const KombinationsRang& t = table();
    if (GetID_Zahlen.size() != static_cast<size_t>(t.k() + 1))
        return false;
    // naechste does not check the order, so a buffer of zeros or unordered values is stopped here.
    if (t.rang(std::span<const uint8_t>(GetID_Zahlen.data() + 1, static_cast<size_t>(t.k()))) == 0)
        return false;
    return t.naechste(std::span<uint8_t>(GetID_Zahlen.data() + 1, static_cast<size_t>(t.k())));
}
