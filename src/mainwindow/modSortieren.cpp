#include "mainwindow/modSortieren.h"

#include "core/modGrid.h"
#include "platform/atomicfile.h"
#include "platform/fileerror.h"

#include <QFile>
#include <algorithm>
#include <random>
#include <vector>

namespace tipplisten {

TippSortKey TippSortSchluessel(const TippSatz& t, uint64_t index)
{
    int count = 0;
    uint64_t hi = 0;
    uint64_t lo = 0;
    for (const uint8_t z : t.z) {
        if (z == 0)
            continue;
        ++count;
        if (z <= 60)
            hi |= uint64_t{1} << (60 - z);
        else if (z <= 70)
            lo |= uint64_t{1} << (124 - z);
    }
    // Within a type the rows go by their numbers ascending ({1 2} before {1 3} before {2 3}):
    // the row that holds the smaller number at the first place they differ comes first, so
    // a number held counts lower in the key than one missing.
    hi = ~hi & ((uint64_t{1} << 60) - 1);
    lo = ~lo & (uint64_t{0x3FF} << 54);
    const uint64_t rank = count == 0 ? 0 : count == 1 ? 10 : static_cast<uint64_t>(count - 1);
    return {hi | (rank << 60), lo | (index & ((uint64_t{1} << 54) - 1))};
}

Ergebnis TippListeSortieren(const QString& path, int tippsJeSchein,
                              const platform::Progress& progress)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return Ergebnis::fehler(platform::dateifehlerText(in));
    qint64 n = in.size() / TippSatz::Size;
    platform::ProgressThrottle tick(progress);
    constexpr qint64 kBlock = 4096;

    // The list is read block by block and each block's keys made at once, with a report
    // after each block: neither the read of the whole file nor the first touch of the memory
    // for it and for the keys (slow in a fresh process) comes in one piece.
    QByteArray data(n * TippSatz::Size, Qt::Uninitialized);
    std::vector<TippSortKey> keys;
    keys.reserve(static_cast<size_t>(n));
    TippSatz t;
    for (qint64 a = 0; a < n; a += kBlock) {
        const qint64 m = std::min(kBlock, n - a);
        const qint64 gelesen = in.read(data.data() + a * TippSatz::Size, m * TippSatz::Size);
        if (gelesen < 0 || in.error() != QFileDevice::NoError)
            return Ergebnis::fehler(platform::dateifehlerText(in));
        for (qint64 i = 0; i < gelesen / TippSatz::Size; ++i) {
            t.fromBytes(data.constData() + (a + i) * TippSatz::Size);
            keys.push_back(TippSortSchluessel(t, static_cast<uint64_t>(a + i)));
        }
        if (gelesen < m * TippSatz::Size) {   // the file got shorter meanwhile: what was there
            n = static_cast<qint64>(keys.size());
            break;
        }
        if (!tick.step(a + m, 2 * n))
            return Ergebnis::Abgebrochen;
    }
    in.close();
    // Sorted in parts that are then merged, with a look at the window between the steps: a
    // million keys in one piece would hold it up for a tenth of a second. The keys are
    // unique (they hold the row index), so the order is the same as of one sort.
    const qint64 teil = std::max<qint64>(1 << 16, n / 16);
    for (qint64 a = 0; a < n; a += teil) {
        std::sort(keys.begin() + a, keys.begin() + std::min(n, a + teil));
        if (!tick.step(n, 2 * n))
            return Ergebnis::Abgebrochen;
    }
    for (qint64 breite = teil; breite < n; breite *= 2)
        for (qint64 a = 0; a + breite < n; a += 2 * breite) {
            std::inplace_merge(keys.begin() + a, keys.begin() + a + breite, keys.begin() + std::min(n, a + 2 * breite));
            if (!tick.step(n, 2 * n))
                return Ergebnis::Abgebrochen;
        }

    platform::AtomicFile out(path);
    if (!out.open())
        return Ergebnis::fehler(out.errorString());
    QByteArray buf(kBlock * TippSatz::Size, '\0');
    std::array<char, 5> slip{};
    // Rows of one old slip can head two new slips; the later one then gets a number that
    // is nowhere in the list, so no two slips share a slip number after the sort.
    std::vector<bool> vergeben;
    grid::ScheinNrVorrat vorrat;
    std::mt19937 zufall{std::random_device{}()};
    qint64 filled = 0;
    for (qint64 r = 0; r < n; ++r) {
        const uint64_t src = keys[static_cast<size_t>(r)].lo & ((uint64_t{1} << 54) - 1);
        t.fromBytes(data.constData() + static_cast<qint64>(src) * TippSatz::Size);
        if (t.einsatz != 100 && t.einsatz != 200 && t.einsatz != 500 && t.einsatz != 1000)
            t.einsatz = 100;
        if (tippsJeSchein > 0) {
            if (r % tippsJeSchein == 0) {
                const long long nr = grid::scheinNrZahl(t);
                if (nr >= 1 && nr <= grid::ScheinNrVorrat::Hoechste) {
                    if (vergeben.empty())
                        vergeben.assign(grid::ScheinNrVorrat::Hoechste + 1, false);
                    if (vergeben[static_cast<size_t>(nr)]) {
                        if (!vorrat.aufgebaut()) {
                            TippSatz u;
                            for (qint64 i = 0; i < n; ++i) {
                                u.fromBytes(data.constData() + i * TippSatz::Size);
                                vorrat.belegen(grid::scheinNrZahl(u));
                                if ((i & 0xFFFF) == 0xFFFF && !tick.step(n + r, 2 * n))
                                    return Ergebnis::Abgebrochen;
                            }
                        }
                        t.setScheinNr(QString::number(vorrat.ziehen(zufall)).rightJustified(5, QLatin1Char('0')));
                    } else {
                        vergeben[static_cast<size_t>(nr)] = true;
                    }
                }
                slip = t.scheinNr;
            } else
                t.scheinNr = slip;
        }
        t.toBytes(buf.data() + filled * TippSatz::Size);
        if (++filled == kBlock || r + 1 == n) {
            if (!out.write(buf.constData(), filled * TippSatz::Size))
                return Ergebnis::fehler(out.errorString());
            filled = 0;
        }
        if (!tick(std::min(n + r + 1, 2 * n - 1), 2 * n))   // the end once the list is replaced
            return Ergebnis::Abgebrochen;
    }
    if (!out.commit([&](qint64, qint64) { return tick.step(2 * n - 1, 2 * n); }))
        return Ergebnis::fehler(out.errorString());
    tick(2 * n, 2 * n);
    return Ergebnis::Ok;
}

} // namespace tipplisten
