#include "winnings/modGewinne.h"

#include "core/formate.h"
#include "core/modSubroutinen.h"
#include "core/modTippliste.h"
#include "core/recordtext.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"
#include "platform/fileerror.h"
#include "platform/prozessor.h"
#include "platform/threadpool.h"

#include <QFile>
#include <QFileInfo>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace gewinne {

namespace {

QString zahl(int64_t n, bool leerBeiNull)
{
    return FormatDeutsch(static_cast<qint64>(n), leerBeiNull ? kFormatLeerBeiNull : kFormatAnzahl);
}

// Counts of one thread: pairs by type and class, rows by type. Each on cache lines of its own.
struct alignas(64) Teilsumme {
    std::array<std::array<int64_t, 11>, 11> paare{};
    std::array<int64_t, 11> tipps{};
};

// The paying classes of every type, GewinnKlassen(0 .. 10).
struct Klassen {
    std::array<uint32_t, 11> je{};
    Klassen()
    {
        for (int k = 0; k <= 10; ++k)
            je[static_cast<size_t>(k)] = GewinnKlassen(k);
    }
};

// A block of records as they lie in the file; each row is made from its bytes by the thread
// that evaluates it.
struct Rohblock {
    const char* bytes = nullptr;
    size_t n = 0;
    size_t size() const { return n; }
    TippSatz operator[](size_t i) const
    {
        TippSatz t;
        t.fromBytes(bytes + i * TippSatz::Size);
        return t;
    }
    // The ten number slots of record i, the first bytes of the record.
    const uint8_t* zahlen(size_t i) const { return reinterpret_cast<const uint8_t*>(bytes + i * TippSatz::Size); }
};

// Whether exactly the first k of a row's ten slots hold a value. For a row of type k (k distinct
// numbers) these slots then hold its numbers, each once.
// The slots are read as two words: bit 7 of each byte then tells whether the byte is not 0.
template <typename T>
constexpr T belegteBytes(T x)
{
    constexpr T m = static_cast<T>(0x7F7F7F7F7F7F7F7Full);
    return static_cast<T>((((x & m) + m) | x) & ~m);
}
bool nurVorneBelegt(const uint8_t* z, int k)
{
    // For each k the two words of ten slots whose first k are filled, as belegteBytes gives them.
    static constexpr auto kSoll = [] {
        std::array<std::pair<uint64_t, uint16_t>, 11> t{};
        for (size_t n = 0; n <= 10; ++n) {
            std::array<uint8_t, 8> a{};
            std::array<uint8_t, 2> b{};
            for (size_t j = 0; j < n; ++j)
                (j < 8 ? a[j] : b[j - 8]) = 0x80;
            t[n] = {std::bit_cast<uint64_t>(a), std::bit_cast<uint16_t>(b)};
        }
        return t;
    }();
    uint64_t a;
    uint16_t b;
    std::memcpy(&a, z, sizeof a);
    std::memcpy(&b, z + sizeof a, sizeof b);
    const auto& soll = kSoll[static_cast<size_t>(k)];
    return belegteBytes(a) == soll.first && belegteBytes(b) == soll.second;
}

// The most rows of a piece of a block: werteAus puts all rows of a piece with those of their
// type first, then counts each type's rows in one go.
constexpr size_t kStueck = 512;

// The rows of a piece by type.
struct Gruppen {
    Gruppen() {}   // the rows left uninitialised: each is written before it is read
    union {
        // One row more than a piece has: a 16-byte store of the vector way reaches into it.
        std::array<std::array<Trefferzaehler::Reihe, kStueck + 1>, 11> reihen;
    };
    std::array<size_t, 11> n{};
};

// One row into its group, its type told by TippTyp; rows of fewer than two numbers are left out.
inline void einordnen(const uint8_t* z, Gruppen& g)
{
    Zahlenmaske m;
    const int k = TippTyp(z, m);
    if (k < 2)
        return;
    const auto ku = static_cast<size_t>(k);
    Trefferzaehler::Reihe& reihe = g.reihen[ku][g.n[ku]++];
    if (nurVorneBelegt(z, k))   // as lists hold their rows: the slots are the numbers
        std::memcpy(reihe.z.data(), z, reihe.z.size());
    else
        reihe = Trefferzaehler::reiheAus(m);
}

// The rows a .. b - 1 into their groups. Built for popcnt as well, taken where the processor
// has it: the row type counts a row's numbers.
#if defined(__x86_64__)
__attribute__((target_clones("popcnt", "default")))
#endif
void einordnen(const Rohblock& rows, size_t a, size_t b, Gruppen& g)
{
    for (size_t i = a; i < b; ++i)
        einordnen(rows.zahlen(i), g);
}

#if defined(__x86_64__)
// The same with AVX-512 (F and CD). A row as lists hold it, its k numbers distinct, 1..70 and in
// its first k slots, the others empty, is told from one vector of its ten slots: the filled
// ones, those above 70 and those equal to one before them; its slots go to its group as they
// are. Any other row goes the way above.
__attribute__((target("avx512f,avx512cd,popcnt"))) void einordnen512(const Rohblock& rows, size_t a, size_t b,
                                                                      Gruppen& g)
{
    const __m512i siebzig = _mm512_set1_epi32(70);
    for (size_t i = a; i < b; ++i) {
        const uint8_t* z = rows.zahlen(i);
        const __m128i roh = _mm_loadu_si128(reinterpret_cast<const __m128i*>(z));   // the slots and 6 bytes more
        const __m512i d = _mm512_maskz_cvtepu8_epi32(0x3FF, roh);
        const unsigned belegt = _mm512_test_epi32_mask(d, d);
        const __m512i gleiche = _mm512_conflict_epi32(d);   // lane j: the lanes before j equal to it
        const unsigned falsch = _mm512_cmpgt_epu32_mask(d, siebzig) | _mm512_mask_test_epi32_mask(belegt, gleiche, gleiche)
                                | (belegt & (belegt + 1));   // a value above 70, one held twice, a gap
        if (falsch != 0) {
            einordnen(z, g);
            continue;
        }
        const auto k = static_cast<size_t>(std::popcount(belegt));
        if (k >= 2)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(g.reihen[k][g.n[k]++].z.data()), roh);
    }
}
#endif

// The rows a .. b - 1 of a block, a piece at a time.
void werteAus(const Trefferzaehler& zaehler, const Klassen& klassen, const Rohblock& rows, size_t a, size_t b, Teilsumme& t)
{
#if defined(__x86_64__)
    static const bool vektor = platform::hatAvx512Konflikte();
#endif
    while (a < b) {
        const size_t e = std::min(b, a + kStueck);
        Gruppen g;
#if defined(__x86_64__)
        if (vektor && zaehler.kern() == trefferkern::Kern::Avx512)
            einordnen512(rows, a, e, g);
        else
#endif
            einordnen(rows, a, e, g);
        for (size_t k = 2; k <= 10; ++k)
            if (g.n[k] > 0) {
                t.tipps[k] += static_cast<int64_t>(g.n[k]);
                zaehler.verteilungen(g.reihen[k].data(), g.n[k], static_cast<int>(k), klassen.je[k], t.paare[k].data());
            }
        a = e;
    }
}

// Enough pairs per thread that starting it pays off.
constexpr int64_t kPaareJeThread = 4'000'000;
// The pairs of a block of the evaluation: 65,536 rows against 2,000 draws.
constexpr int64_t kPaareJeBlock = 65536 * 2000;

int threadsFuer(int64_t zeilen, int64_t ziehungen, int threads)
{
    return static_cast<int>(std::clamp<int64_t>(zeilen * std::max<int64_t>(1, ziehungen) / kPaareJeThread, 1, threads));
}

// The part i of t of 0..n.
std::pair<size_t, size_t> teilVon(size_t n, int t, int i)
{
    const size_t teil = (n + static_cast<size_t>(t) - 1) / static_cast<size_t>(t);
    const size_t a = std::min(n, static_cast<size_t>(i) * teil);
    return {a, std::min(n, a + teil)};
}

// How far a walk over a tip list got.
struct Gelesen {
    int64_t anzahl = 0;    // records of the list
    int64_t gelesen = 0;   // records handed to the blocks
};

// Reads the records of a tip list block by block. At every record number i that is a
// multiple of the step s = n / 23 + 1 progress gets (i, n, text(i, n)) before record i is
// read; false ends the reading there (Abgebrochen). A list that cannot be opened or read gives
// Fehler with its German reason. Two buffers take turns, so the block handed out before stays
// valid while the next one is read: a caller may count one block while it reads the next.
class Blockleser {
public:
    struct Block {
        Rohblock rows;
        int64_t erste = 0;   // the record number of rows[0]
        int64_t letzte() const { return erste + static_cast<int64_t>(rows.size()) - 1; }
    };

    // The most records of a block unless the reader is given fewer.
    static constexpr int64_t kBlock = 65536;

    // A block holds at most blockZeilen records.
    Blockleser(const QString& pfad, std::function<QString(int64_t, int64_t)> text, const Fortschritt& progress,
               int64_t blockZeilen = kBlock)
        : pfad_(pfad), text_(std::move(text)), progress_(progress), file_(pfad), block_(std::max<int64_t>(1, blockZeilen))
    {
        if (!file_.openRead()) {
            status_ = Ergebnis::fehler(QStringLiteral("Die Tippliste %1 konnte nicht geöffnet werden: %2")
                                           .arg(pfad, platform::dateifehlerText(file_.file())));
            return;
        }
        n_ = file_.count();
        schritt_ = n_ / 23 + 1;
        punkt_ = schritt_;
    }

    bool offen() const { return status_.istOk(); }
    int64_t anzahl() const { return n_; }
    // The most records a block holds.
    int64_t groessterBlock() const { return std::min({schritt_, n_, block_}); }
    // Ok until the list could not be opened or read, or a progress call answered false.
    const Ergebnis& status() const { return status_; }

    // The next block: the progress call first where it begins at a point, then its records (up
    // to the next point, at most a block's). false at the end, on a cancel or a read error.
    bool naechster(Block& b)
    {
        if (!status_.istOk() || pos_ > n_)
            return false;
        if (pos_ == punkt_) {
            if (!meldeFortschritt(progress_, punkt_, n_, text_(punkt_, n_))) {
                status_ = Ergebnis::abgebrochen();
                return false;
            }
            punkt_ += schritt_;
        }
        const int64_t bis = std::min({punkt_ - 1, n_, pos_ + block_ - 1});
        const qint64 laenge = (bis - pos_ + 1) * TippSatz::Size;
        std::unique_ptr<char[]>& roh = puffer_[welcher_];
        welcher_ ^= 1;
        if (!roh)   // left uninitialised: the read fills it
            roh.reset(new char[static_cast<size_t>(groessterBlock() * TippSatz::Size)]);
        if (!file_.file().seek((pos_ - 1) * TippSatz::Size) || file_.file().read(roh.get(), laenge) != laenge) {
            status_ = Ergebnis::fehler(QStringLiteral("Die Tippliste %1 konnte nicht gelesen werden: %2")
                                           .arg(pfad_, platform::dateifehlerText(file_.file())));
            return false;
        }
        b.rows = Rohblock{roh.get(), static_cast<size_t>(bis - pos_ + 1)};
        b.erste = pos_;
        pos_ = bis + 1;
        return true;
    }

private:
    QString pfad_;
    std::function<QString(int64_t, int64_t)> text_;
    const Fortschritt& progress_;
    RecordFile<TippSatz> file_;
    int64_t block_;
    Ergebnis status_;
    int64_t n_ = 0;
    int64_t schritt_ = 1;
    int64_t pos_ = 1;     // next record to read
    int64_t punkt_ = 1;   // next progress point
    std::unique_ptr<char[]> puffer_[2];
    int welcher_ = 0;
};

// Walks the records of a tip list in blocks, as Blockleser reads them. block(records, first
// record number) may answer false to stop; the walk then ends Ok, and its caller keeps its own
// reason.
ErgebnisMit<Gelesen> durchlaufe(const QString& pfad, const std::function<QString(int64_t, int64_t)>& text,
                                const Fortschritt& progress,
                                const std::function<bool(const Rohblock&, int64_t)>& block)
{
    Gelesen d;
    Blockleser leser(pfad, text, progress);
    d.anzahl = leser.anzahl();
    Blockleser::Block b;
    while (leser.naechster(b)) {
        if (!block(b.rows, b.erste))
            break;
        d.gelesen = b.letzte();
    }
    return {leser.status(), d};
}

} // namespace

Trefferzaehler::Trefferzaehler(std::vector<Zahlenmaske> ziehungen) : Trefferzaehler(std::move(ziehungen), {}) {}

Trefferzaehler::Trefferzaehler(std::vector<Zahlenmaske> ziehungen, const Aufteilung& aufteilen)
    : kern_(trefferkern::gewaehlt()), anzahl_(static_cast<int64_t>(ziehungen.size()))
{
    const size_t raster = trefferkern::wortRaster(kern_);
    woerter_ = (ziehungen.size() + 64 * raster - 1) / (64 * raster) * raster;
    spalten_.assign(71 * woerter_, 0);
    // The words a .. b - 1 of every column: the draws 64 a .. 64 b - 1.
    const auto fuelle = [&](size_t a, size_t b) {
        for (size_t d = 64 * a; d < std::min(ziehungen.size(), 64 * b); ++d) {
            const uint64_t bit = uint64_t(1) << (d % 64);
            for (uint64_t lo = ziehungen[d].lo; lo; lo &= lo - 1)
                spalten_[static_cast<size_t>(std::countr_zero(lo) + 1) * woerter_ + d / 64] |= bit;
            for (uint64_t hi = ziehungen[d].hi & 0x3F; hi; hi &= hi - 1)
                spalten_[static_cast<size_t>(std::countr_zero(hi) + 65) * woerter_ + d / 64] |= bit;
        }
    };
    if (aufteilen)
        aufteilen(woerter_, fuelle);
    else
        fuelle(0, woerter_);
}

void Trefferzaehler::verteilung(const Zahlenmaske& maske, uint32_t klassen, int64_t* out) const
{
    const int k = std::min(10, std::popcount(maske.lo) + std::popcount(maske.hi & 0x3F));
    verteilungen(&maske, 1, k, klassen, out);
}

void Trefferzaehler::verteilungen(const Zahlenmaske* masken, size_t n, int k, uint32_t klassen, int64_t* out) const
{
    constexpr size_t kZeilen = 64;
    Reihe reihen[kZeilen];
    for (size_t a = 0; a < n; a += kZeilen) {
        const size_t m = std::min(kZeilen, n - a);
        for (size_t r = 0; r < m; ++r)
            reihen[r] = reiheAus(masken[a + r]);
        verteilungen(reihen, m, k, klassen, out);
    }
}

Trefferzaehler::Reihe Trefferzaehler::reiheAus(const Zahlenmaske& maske)
{
    Reihe r;
    size_t j = 0;
    for (uint64_t lo = maske.lo; lo && j < r.z.size(); lo &= lo - 1)
        r.z[j++] = static_cast<uint8_t>(std::countr_zero(lo) + 1);
    for (uint64_t hi = maske.hi & 0x3F; hi && j < r.z.size(); hi &= hi - 1)
        r.z[j++] = static_cast<uint8_t>(std::countr_zero(hi) + 65);
    return r;
}

void Trefferzaehler::verteilungen(const Reihe* reihen, size_t n, int k, uint32_t klassen, int64_t* out) const
{
    if (woerter_ == 0 || klassen == 0 || k < 0 || k > 10)
        return;
    constexpr size_t kZeilen = 64;
    const uint64_t* cols[kZeilen * 10];
    for (size_t a = 0; a < n; a += kZeilen) {
        const size_t m = std::min(kZeilen, n - a);
        // k columns for every row: a loop the processor predicts, with no branch on the numbers.
        const uint64_t** c = cols;
        for (size_t r = a; r < a + m; ++r)
            for (int j = 0; j < k; ++j)
                *c++ = spalten_.data() + size_t{reihen[r].z[static_cast<size_t>(j)]} * woerter_;
        trefferkern::zaehle(kern_, cols, k, m, woerter_, klassen, out);
    }
    if (klassen & 1)   // the empty bits after the last draw
        out[0] -= static_cast<int64_t>(n) * (static_cast<int64_t>(woerter_ * 64) - anzahl_);
}

ErgebnisMit<GewinnModell> Gewinne_ermitteln(const QString& tippPfad, const std::vector<ZiehungsSatz>& ziehungen,
                                            const Fortschritt& progress, int threads)
{
    // Against many draws a smaller block is worth sharing out as well: it then stays in the
    // processor's cache while its rows are counted, and its buffer is not fresh memory that the
    // system maps page by page for each evaluation. Up to 2,000 draws a block stays as large.
    const int64_t blockZeilen = std::clamp<int64_t>(kPaareJeBlock / std::max<size_t>(1, ziehungen.size()), 16384,
                                                    Blockleser::kBlock);
    Blockleser leser(tippPfad, [](int64_t i, int64_t n) { return PruefText(i, n); }, progress, blockZeilen);
    GewinnModell m;
    m.AnzZiehungen = static_cast<int64_t>(ziehungen.size());
    if (threads <= 0)
        threads = platform::ThreadPool::prozessoren();
    // A list whose blocks are worth sharing out gets one pool for the whole run, started
    // first: its thread comes up while the draws are prepared, and takes half of that, too.
    std::optional<platform::ThreadPool> pool;
    if (leser.offen() && threadsFuer(leser.groessterBlock(), m.AnzZiehungen, threads) > 1)
        pool.emplace(threads - 1);
    const auto teileAuf = [&](size_t n, const std::function<void(size_t, size_t)>& fn) {
        if (!pool) {
            fn(0, n);
            return;
        }
        pool->parallel(threads, [&](int i) {
            const auto [a, b] = teilVon(n, threads, i);
            fn(a, b);
        });
    };

    m.ziehungen.resize(ziehungen.size());
    teileAuf(ziehungen.size(), [&](size_t a, size_t b) {
        for (size_t d = a; d < b; ++d)
            m.ziehungen[d] = MaskeAusZiehung(ziehungen[d]);
    });
    if (!ziehungen.empty()) {
        m.DatumVon = ziehungen.front().datumText().trimmed();
        m.DatumBis = ziehungen.back().datumText().trimmed();
        m.Zeitraum = ZeitraumText(m.DatumVon, m.DatumBis, m.AnzZiehungen);
    }
    const Trefferzaehler zaehler(m.ziehungen, teileAuf);

    // With the pool, each block's rows are taken in pieces by the pool and this thread alike,
    // each thread as many as it gets through, and added to sums of their own; meanwhile this
    // thread makes the progress call of the next point and reads the next block first. Only
    // the rows before the next progress point are ever shared out, so a cancel leaves exactly
    // the rows before its point counted. The pieces shrink toward a block's end, so that no
    // thread waits long for the last piece of another.
    const Klassen klassen;
    std::vector<Teilsumme> teile(static_cast<size_t>(threads));
    constexpr size_t kKleinstesStueck = 32;
    Gelesen d;
    d.anzahl = leser.anzahl();
    Blockleser::Block block;
    for (bool weiter = leser.naechster(block); weiter;) {
        const size_t n = block.rows.size();
        if (!pool) {
            werteAus(zaehler, klassen, block.rows, 0, n, teile[0]);
            d.gelesen = block.letzte();
            weiter = leser.naechster(block);
            continue;
        }
        Blockleser::Block naechster;
        bool mehr = false;
        std::atomic<size_t> vergeben{0};
        const size_t nenner = 2 * static_cast<size_t>(threads);
        pool->parallel(threads, [&](int nr) {
            if (nr == 0)
                mehr = leser.naechster(naechster);
            Teilsumme& p = teile[static_cast<size_t>(nr)];
            size_t a = vergeben.load(std::memory_order_relaxed);
            while (a < n) {
                const size_t b = std::min(n, a + std::clamp((n - a) / nenner, kKleinstesStueck, kStueck));
                if (vergeben.compare_exchange_weak(a, b, std::memory_order_relaxed)) {
                    werteAus(zaehler, klassen, block.rows, a, b, p);
                    a = vergeben.load(std::memory_order_relaxed);
                }
            }
        });
        d.gelesen = block.letzte();
        block = naechster;
        weiter = mehr;
    }
    Teilsumme gesamt;
    for (const Teilsumme& p : teile)
        for (size_t k = 0; k <= 10; ++k) {
            gesamt.tipps[k] += p.tipps[k];
            for (size_t h = 0; h <= 10; ++h)
                gesamt.paare[k][h] += p.paare[k][h];
        }
    m.AnzTippreihen = d.anzahl;
    m.gelesen = d.gelesen;

    for (int k = 2; k <= 10; ++k) {
        const auto ku = static_cast<size_t>(k);
        m.TippsJeTyp[ku] = gesamt.tipps[ku];
        m.Paare[ku] = gesamt.paare[ku];
        for (int h = 0; h <= k; ++h) {
            const auto hu = static_cast<size_t>(h);
            const int32_t p = Gewinnquote(k, h);
            if (p <= 0)
                continue;
            m.Summe[ku][hu] = m.Paare[ku][hu] * p;
            m.GewinneJeTyp[ku] += m.Paare[ku][hu];
            m.Summe[ku][11] += m.Summe[ku][hu];
        }
    }
    return {leser.status(), std::move(m)};
}

QString ZeitraumText(const QString& von, const QString& bis, int64_t anzahl)
{
    if (von.isEmpty() || bis.isEmpty())
        return QString();
    if (anzahl == 1)
        return QStringLiteral("Auswertungstag: ") + von + QStringLiteral(" = 1 Ziehung");
    return QStringLiteral("Auswertung: ") + von + QStringLiteral(" - ") + bis + QStringLiteral(" = ")
           + zahl(anzahl, false) + QStringLiteral(" Ziehungen");
}

QString PruefText(int64_t n, int64_t gesamt)
{
    return zahl(n, true) + QStringLiteral(" von ") + zahl(gesamt, false) + QStringLiteral(" Tippreihen wird geprüft.");
}

QString GeprueftText(int64_t gesamt)
{
    return QStringLiteral("alle ") + zahl(gesamt, true) + QStringLiteral(" Tippreihen wurden geprüft.");
}

QString EinsatzZeile(int64_t ziehungen, int64_t reihen, int64_t gewinnsumme)
{
    const double einsatz = static_cast<double>(ziehungen) * static_cast<double>(reihen);
    const double saldo = static_cast<double>(gewinnsumme) - einsatz;
    const QString label = saldo < 0    ? QStringLiteral("|>Verlust: ")
                          : saldo == 0 ? QStringLiteral("|>Gewinn/Verlust: ")
                                       : QStringLiteral("|>Überschuss: ");
    return QStringLiteral("Einsatz: ") + formatAnzahl(ziehungen) + QStringLiteral(" Ziehungen x ") + formatAnzahl(reihen)
           + QStringLiteral(" Tippreihen = ") + FormatDeutsch(einsatz, kFormatBetrag) + QStringLiteral(" Euro")
           + QStringLiteral(" - Gewinnsumme: ") + FormatDeutsch(static_cast<double>(gewinnsumme), kFormatBetrag) + label
           + FormatDeutsch(saldo, kFormatBetrag);
}

QString ReihenText(int64_t anzahl)
{
    if (anzahl == 1)
        return QStringLiteral("1 Reihe");
    return zahl(anzahl, false) + QStringLiteral(" Reihen");
}

QString GewaehltText(int64_t ausgewaehlt)
{
    if (ausgewaehlt <= 0)
        return QStringLiteral("1 Zhg. gewählt");
    return zahl(ausgewaehlt, true) + QStringLiteral(" Zhg. gewählt");
}

QString ZiehungText(int64_t zeile, int64_t anzahl)
{
    return QStringLiteral("Ziehung: ") + QString::number(zeile) + QStringLiteral(" von ") + QString::number(anzahl);
}

QString ZiehungenGeladenText(int64_t k, int64_t n)
{
    return zahl(k, false) + QLatin1Char('/') + zahl(n, false) + QStringLiteral(" Ziehungsergebnisse wurden geladen.");
}

ErgebnisMit<ZiehungsListe> ZiehungenLaden(const QString& path, const Fortschritt& progress)
{
    ZiehungsListe l;
    RecordFile<ZiehungsSatz> file(path);
    if (!QFile::exists(path))
        return l;
    if (!file.openRead())
        return Ergebnis::fehler(QStringLiteral("Die Ziehungsdatei %1 konnte nicht geöffnet werden: %2")
                                    .arg(path, platform::dateifehlerText(file.file())));
    const int64_t n = file.count();
    l.anzahl = n;
    if (file.readBlock(1, n, l.ziehungen) != n) {
        l.ziehungen.clear();
        return {Ergebnis::fehler(QStringLiteral("Die Ziehungsdatei %1 konnte nicht gelesen werden: %2")
                                     .arg(path, platform::dateifehlerText(file.file()))),
                std::move(l)};
    }
    const int64_t s = n / 23 + 1;
    for (int64_t i = s; i <= n; i += s) {
        if (!meldeFortschritt(progress, i, n, ZiehungenGeladenText(i, n))) {
            l.ziehungen.resize(static_cast<size_t>(i - 1));
            return ErgebnisMit<ZiehungsListe>::abgebrochen(std::move(l));
        }
    }
    return l;
}

ErgebnisMit<int64_t> TipplisteVorbereiten(const QString& path, const Fortschritt& progress)
{
    if (Tippliste_ist_alt(path) && !SiehtAusWieAktuelleListe(path)) {
        const Ergebnis e = Tippliste_konvertieren(path, progress);
        if (!e.istOk() && QFileInfo(path).size() >= TippSatzAlt::Size) {
            if (e.istAbgebrochen())
                return Ergebnis::fehler(QStringLiteral("Die Tippliste %1 wurde nicht geladen: sie hat noch das ältere "
                                                       "Format, und ihre Umwandlung wurde abgebrochen.")
                                            .arg(path));
            return e;   // the conversion's reason, under its title
        }
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Ergebnis::fehler(QStringLiteral("Die Tippliste %1 konnte nicht geöffnet werden: %2").arg(path, platform::dateifehlerText(f)));
    return f.size() / TippSatz::Size;
}

int64_t MaxTippsLoadWert(const QString& text)
{
    if (text.isEmpty())
        return 100;
    return static_cast<int64_t>(std::nearbyint(Val(text)));
}

QString TipplistenName(const QString& tippPfad)
{
    if (tippPfad.isEmpty())
        return QStringLiteral("kein Tipp gewählt.KENO");
    return tippPfad.mid(tippPfad.lastIndexOf(QLatin1Char('/')) + 1);
}

QString SummenTitel(const QString& tippPfad)
{
    QString t = QStringLiteral("Gewinn-Verteilung nach Keno-Typen für die Tippliste:  ...");
    if (!tippPfad.isEmpty())
        t += QLatin1Char('/') + TipplistenName(tippPfad);
    return t;
}

QString LangeListeText(int64_t anzahl, int64_t maxTippsLoad)
{
    return QStringLiteral("Der gewählte Tipp enthält ") + zahl(anzahl, false) + QStringLiteral(" Tippreihen") + platform::CRLF
           + QStringLiteral("Unter Extras-Optionen wurden jedoch festgelegt,Tipps mit mehr als ") + zahl(maxTippsLoad, false)
           + QStringLiteral(" Tippreihen ") + platform::CRLF + QStringLiteral("in der Gewinnermittlung nicht zusätzlich anzuzeigen.")
           + platform::CRLF + QStringLiteral("Im Menue unter Extras > Optionen können Sie den Anzeigewert erhöhen.") + platform::CRLF
           + QStringLiteral("Je größer der Anzeigewert desto langsamer wird die Gewinnermittlung.") + platform::CRLF
           + QStringLiteral(" ");
}

std::vector<QStringList> SummenZeilen(const GewinnModell& m)
{
    const auto anzahl = [&](int64_t v) { return v == 0 ? QStringLiteral("--") : zahl(v, true); };
    const auto euro = [&](int64_t v) {
        return v == 0 ? QStringLiteral("--") : FormatDeutsch(static_cast<double>(v), kFormatBetrag);
    };
    std::vector<QStringList> zeilen;
    for (size_t t = 2; t <= 10; ++t) {
        QStringList z;
        z << QString::number(t) << anzahl(m.TippsJeTyp[t]) << anzahl(m.GewinneJeTyp[t]) << euro(m.Summe[t][0]);
        for (size_t h = 2; h <= 11; ++h)
            z << euro(m.Summe[t][h]);
        zeilen.push_back(z);
    }
    return zeilen;
}

// ====================================================================== per-type detail

namespace {

void putLe32(char* p, int32_t v)
{
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

int32_t getLe32(const char* p)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(static_cast<uint8_t>(p[i])) << (8 * i);
    return static_cast<int32_t>(u);
}

int32_t begrenzt(int64_t v) { return static_cast<int32_t>(std::min<int64_t>(v, INT32_MAX)); }

constexpr uint32_t kAlleKlassen = (1u << 11) - 1;

// The detail record of a row, as GewinneTypSatz with the row's text (TippReihenText, cut or
// padded to 30) and the counts would write it, made without building a text.
void detailSatz(const TippSatz& satz, int32_t nr, const std::array<int64_t, 11>& c, char* p)
{
    char text[40];
    int n = 0;
    for (const uint8_t z : satz.z) {
        if (z == 0)
            continue;
        if (n > 0)
            text[n++] = ' ';
        if (z >= 100)
            text[n++] = static_cast<char>('0' + z / 100);
        std::memcpy(text + n, recordtext::kZweiZiffern.z[z % 100], 2);
        n += 2;
    }
    putLe32(p, nr);
    std::memset(p + 4, ' ', 30);
    std::memcpy(p + 4, text, static_cast<size_t>(std::min(n, 30)));
    putLe32(p + 34, begrenzt(c[0]));
    for (size_t h = 2; h <= 10; ++h)
        putLe32(p + 38 + 4 * (h - 2), begrenzt(c[h]));
}

} // namespace

void GewinneTypSatz::fromBytes(const char* p)
{
    tippnr = getLe32(p);
    std::memcpy(tipprow.data(), p + 4, 30);
    t[0] = getLe32(p + 34);
    t[1] = 0;
    for (int h = 2; h <= 10; ++h)
        t[static_cast<size_t>(h)] = getLe32(p + 38 + 4 * (h - 2));
}

void GewinneTypSatz::toBytes(char* p) const
{
    putLe32(p, tippnr);
    std::memcpy(p + 4, tipprow.data(), 30);
    putLe32(p + 34, t[0]);
    for (int h = 2; h <= 10; ++h)
        putLe32(p + 38 + 4 * (h - 2), t[static_cast<size_t>(h)]);
}

QString GewinneTypSatz::tipprowText() const
{
    int n = 30;
    while (n > 0 && (tipprow[static_cast<size_t>(n - 1)] == ' ' || tipprow[static_cast<size_t>(n - 1)] == '\0'))
        --n;
    return QString::fromLatin1(tipprow.data(), n);
}

void GewinneTypSatz::setTipprow(const QString& text)
{
    const QByteArray b = text.toLatin1().left(30).leftJustified(30, ' ');
    std::memcpy(tipprow.data(), b.constData(), 30);
}

QString TippReihenText(const TippSatz& satz)
{
    QString s;
    for (const uint8_t z : satz.z) {
        if (z == 0)
            continue;
        if (!s.isEmpty())
            s += QLatin1Char(' ');
        s += QStringLiteral("%1").arg(z, 2, 10, QLatin1Char('0'));
    }
    return s;
}

QString GewinneTypPfad(int typ)
{
    return platform::inProgramFolder(QStringLiteral("DAT/GewinneTyp%1.dat").arg(typ));
}

QString Trefferverteilung(const QString& tipText, const Trefferzaehler& zaehler, std::array<int64_t, 11>& summen)
{
    QString text = tipText.trimmed();
    text.remove(QLatin1Char('_'));
    Zahlenmaske m;
    int k = 0;
    for (const QString& teil : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const double v = std::nearbyint(Val(teil));
        if (v >= 1 && v <= 70 && k < 10) {
            const Zahlenmaske vorher = m;
            m.setze(static_cast<int>(v));
            k += !(m == vorher);
        }
    }
    std::array<int64_t, 11> c{};
    zaehler.verteilung(m, kAlleKlassen, c.data());
    QStringList teile;
    for (size_t h = 0; h <= 10; ++h) {
        summen[h] += c[h];
        teile << QString::number(c[h]);
    }
    return teile.join(QLatin1Char(' '));
}

ErgebnisMit<TypDetail> GewinneTyp_erstellen(const QString& tippPfad, int typ, const std::vector<Zahlenmaske>& ziehungen,
                                            const QString& ziel, const Fortschritt& progress, int threads)
{
    TypDetail d;
    const Trefferzaehler zaehler(ziehungen);
    const auto entfernen = [&] { QFile::remove(ziel); };
    platform::AtomicFile out(ziel);
    if (!out.open()) {
        const QString grund = out.errorString();
        entfernen();
        return Ergebnis::fehler(grund);
    }
    if (threads <= 0)
        threads = platform::ThreadPool::prozessoren();
    std::optional<platform::ThreadPool> pool;   // made at the first block worth sharing out
    const QString praefix = QStringLiteral("Gewinnermittlung KenoTyp%1:").arg(typ);
    // Each worker turns its part of a block into finished records, row text and counts
    // included; the parts are written in list order.
    struct Teil {
        std::vector<char> bytes;
        std::array<int64_t, 11> summen{};
        int64_t zeilen = 0;
    };
    std::vector<Teil> teile(static_cast<size_t>(threads));
    const ErgebnisMit<Gelesen> lauf = durchlaufe(
        tippPfad,
        [&](int64_t i, int64_t n) {
            return praefix + formatAnzahl(i) + QStringLiteral(" von ") + formatAnzahl(n);
        },
        progress,
        [&](const Rohblock& block, int64_t erste) {
            const size_t n = block.size();
            const auto baue = [&](size_t a, size_t b, int nr) {
                Teil& teil = teile[static_cast<size_t>(nr)];
                teil.bytes.resize((b - a) * GewinneTypSatz::Size);
                teil.summen = {};
                teil.zeilen = 0;
                char* p = teil.bytes.data();
                for (size_t i = a; i < b; ++i) {
                    Zahlenmaske m;
                    const TippSatz satz = block[i];
                    if (TippTyp(satz, m) != typ)
                        continue;
                    std::array<int64_t, 11> c{};
                    zaehler.verteilung(m, kAlleKlassen, c.data());
                    detailSatz(satz, static_cast<int32_t>(std::min<int64_t>(erste + static_cast<int64_t>(i), INT32_MAX)), c, p);
                    p += GewinneTypSatz::Size;
                    for (size_t h = 0; h <= 10; ++h)
                        teil.summen[h] += c[h];
                    ++teil.zeilen;
                }
            };
            const int t = threadsFuer(static_cast<int64_t>(n), zaehler.anzahl(), threads);
            if (t == 1) {
                baue(0, n, 0);
            } else {
                if (!pool)
                    pool.emplace(threads - 1);
                pool->parallel(t, [&](int i) {
                    const auto [a, b] = teilVon(n, t, i);
                    baue(a, b, i);
                });
            }
            for (int i = 0; i < t; ++i) {
                const Teil& teil = teile[static_cast<size_t>(i)];
                for (size_t h = 0; h <= 10; ++h)
                    d.summen[h] += teil.summen[h];
                d.zeilen += teil.zeilen;
                if (!out.write(teil.bytes.data(), teil.zeilen * GewinneTypSatz::Size))
                    return false;
            }
            return true;
        });
    if (lauf.istFehler() || out.failed()) {
        const QString grund = lauf.istFehler() ? lauf.grund : out.errorString();
        out.cancel();
        entfernen();
        return ErgebnisMit<TypDetail>::fehler(grund, d);
    }
    GewinneTypSatz summe;
    summe.setTipprow(QStringLiteral("TREFFERSUMMEN"));
    for (size_t h = 0; h <= 10; ++h)
        summe.t[h] = begrenzt(d.summen[h]);
    char bytes[GewinneTypSatz::Size];
    summe.toBytes(bytes);
    if (!out.write(bytes, GewinneTypSatz::Size) || !out.commit()) {
        const QString grund = out.errorString();
        entfernen();
        return ErgebnisMit<TypDetail>::fehler(grund, d);
    }
    if (lauf.istAbgebrochen())
        return ErgebnisMit<TypDetail>::abgebrochen(d);
    return d;
}

} // namespace gewinne
