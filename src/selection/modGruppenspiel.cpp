#include "selection/modGruppenspiel.h"

#include "core/formate.h"
#include "core/modRanking.h"
#include "core/modSubroutinen.h"
#include "core/records.h"
#include "core/recordtext.h"
#include "platform/fileerror.h"
#include "platform/prozessor.h"
#include "platform/threadpool.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <cstring>
#include <span>

namespace auswahl {

namespace {

constexpr int kN = 70;

struct TypWerte {
    int bloecke;
};
// Blocks per type 2..10; the block size is C(70, k) / blocks, exact for every type.
constexpr TypWerte kBloecke[11] = {{0}, {0}, {35}, {35}, {161}, {161}, {253}, {253}, {476}, {476}, {952}};

// C(n, m) for n 0..70, m 0..10.
struct Binomial {
    int64_t c[kN + 1][11]{};
    Binomial()
    {
        for (int n = 0; n <= kN; ++n) {
            c[n][0] = 1;
            for (int m = 1; m <= 10 && m <= n; ++m)
                c[n][m] = c[n - 1][m - 1] + (m <= n - 1 ? c[n - 1][m] : 0);
        }
    }
    int64_t operator()(int n, int m) const { return (n < 0 || m < 0 || m > 10) ? 0 : c[n][m]; }
};
const Binomial kC;

// The mask of the single number n.
struct Bits {
    Zahlenmaske b[kN + 1];
    Bits()
    {
        for (int n = 1; n <= kN; ++n)
            b[n].setze(n);
    }
};
const Bits kBit;

// The walk's current tip, its prefix masks and the output buffer.
struct Lauf {
    int k = 0;
    int64_t schritt = 1;
    uint8_t c[10]{};
    Zahlenmaske vorne[11];          // vorne[i]: mask of c[0..i-1]
    const Gruppe* gruppen = nullptr;
    int anzahlGruppen = 0;

    int64_t rang = 0;               // rank of c
    int64_t rest = 0;               // ranks still to try in this block, c included

    char* puffer = nullptr;
    int64_t platz = kGruppenspielPuffer;   // records the buffer holds
    int64_t imPuffer = 0;
    int64_t behalten = 0;
    char muster[TippSatz::Size]{};  // an empty record with slip number and stake
    const GruppenspielSenke* senke = nullptr;
    std::vector<char>* sammlung = nullptr; // instead of a sink: keeps every record, growing
    int64_t gespeichert = 0;
    bool fehler = false;

    // The buffer is full: into the sink, or the collection grows to twice its size. Rare, so
    // kept out of the walk's loop.
    [[gnu::noinline]] bool voll()
    {
        if (!sammlung)
            return leeren();
        sammlung->resize(sammlung->size() * 2);
        puffer = sammlung->data();
        platz = static_cast<int64_t>(sammlung->size()) / TippSatz::Size;
        return true;
    }

    void masken(int ab)
    {
        for (int i = ab; i < k - 1; ++i) {
            vorne[i + 1].lo = vorne[i].lo | kBit.b[c[i]].lo;
            vorne[i + 1].hi = vorne[i].hi | kBit.b[c[i]].hi;
        }
    }

    bool leeren()
    {
        if (imPuffer == 0)
            return true;
        if (!(*senke)(puffer, imPuffer)) {
            fehler = true;
            return false;
        }
        gespeichert += imPuffer;
        imPuffer = 0;
        return true;
    }

    // The suffix from place p on becomes the m = k - p values of local rank l among the
    // m-subsets of lo..70.
    void suffix(int p, int lo, int64_t l)
    {
        for (int q = p; q < k - 1; ++q) {
            const int m = k - q;
            int v = lo;
            for (int64_t n = kC(kN - v, m - 1); l >= n; n = kC(kN - v, m - 1)) {
                l -= n;
                ++v;
            }
            c[q] = static_cast<uint8_t>(v);
            lo = v + 1;
        }
        c[k - 1] = static_cast<uint8_t>(lo + l);
    }

    // The tip s ranks further on; returns the first place that changed (-1 past the last tip).
    int weiterUm(int64_t s)
    {
        int64_t l = 0;   // local rank of c[p..k-1] among the subsets that share c[0..p-1]
        for (int p = k - 1; p >= 0; --p) {
            const int lo = p == 0 ? 1 : c[p - 1] + 1;
            const int m = k - p;
            const int64_t alle = kC(kN - lo + 1, m);
            l += alle - kC(kN - c[p] + 1, m);
            if (l + s < alle) {
                suffix(p, lo, l + s);
                return p;
            }
        }
        return -1;
    }

    // The next tip in rank order; returns the first place that changed.
    int naechste()
    {
        if (c[k - 1] < kN) {
            ++c[k - 1];
            return k - 1;
        }
        for (int i = k - 2; i >= 0; --i) {
            if (c[i] < kN - k + 1 + i) {
                ++c[i];
                for (int j = i + 1; j < k; ++j)
                    c[j] = static_cast<uint8_t>(c[j - 1] + 1);
                return i;
            }
        }
        return -1;
    }
};

// n ranks of the current block from c on. Inlined into the two variants below, one of them
// built for processors that count bits in one instruction.
template <bool Eins>
[[gnu::always_inline]] inline bool strecke(Lauf& w, int64_t n)
{
    const int k = w.k;
    const int g = w.anzahlGruppen;
    const Gruppe* gr = w.gruppen;
    for (int64_t j = 0; j < n; ++j) {
        const Zahlenmaske& letzte = kBit.b[w.c[k - 1]];
        const Zahlenmaske t{w.vorne[k - 1].lo | letzte.lo, w.vorne[k - 1].hi | letzte.hi};
        bool gut = true;
        for (int i = 0; i < g; ++i) {
            const int h = Treffer(t, gr[i].zahlen);
            if (h < gr[i].min || h > gr[i].max) {
                gut = false;
                break;
            }
        }
        if (gut) {
            char* p = w.puffer + w.imPuffer * TippSatz::Size;
            std::memcpy(p, w.muster, TippSatz::Size);
            std::memcpy(p, w.c, static_cast<size_t>(k));
            ++w.behalten;
            if (++w.imPuffer == w.platz && !w.voll())
                return false;
        }
        if (--w.rest > 0) {
            const int ab = Eins ? w.naechste() : w.weiterUm(w.schritt);
            w.masken(ab);
            w.rang += w.schritt;
        }
    }
    return true;
}

[[gnu::target("popcnt")]] bool streckePopcnt(Lauf& w, int64_t n)
{
    return w.schritt == 1 ? strecke<true>(w, n) : strecke<false>(w, n);
}

bool streckeEinfach(Lauf& w, int64_t n)
{
    return w.schritt == 1 ? strecke<true>(w, n) : strecke<false>(w, n);
}

using Strecke = bool (*)(Lauf&, int64_t);

// Looks per piece of the parallel walk: a piece is a whole number of looks, so that the pieces
// of a block start where the one-thread walk looks at its progress report.
constexpr int kBlickeJeStueck = 16;
constexpr int64_t kStueckRaenge = kBlickeJeStueck * kGruppenspielSchau;
// Records a piece has room for at first; its storage doubles whenever it fills.
constexpr int64_t kStueckAnfang = 512;
// A piece's storage stays for the next piece in its place unless it grew beyond this.
constexpr size_t kStueckBehalten = 4096 * TippSatz::Size;
// Pieces walked ahead of the one this thread takes next, per thread, and the bytes of records
// finished pieces may hold meanwhile: enough that the others go on for some milliseconds while
// one thread is held up (by the sink, or by the system), little memory when every rank is kept.
constexpr int64_t kVorausJeThread = 32;
constexpr int64_t kVorausBytes = int64_t{8} << 20;
// How long the piece due next may be in a worker's hands before this thread walks it itself
// (and at least twice the least time a piece took here): a worker the system holds up keeps
// neither the records nor the looks at the progress report waiting longer than that.
constexpr std::chrono::milliseconds kUeberfaellig{20};

using Uhr = std::chrono::steady_clock;

// A place for one piece: what the piece made (its kept records, and how many it had kept after
// each look) and who has it. A cache line of its own, since neighbouring places are written by
// different threads at the same time.
struct alignas(64) Stueck {
    std::vector<char> daten;
    std::array<int64_t, kBlickeJeStueck> bis{};
    int blicke = 0;
    int64_t saetze = 0;
    // Under the lock:
    int64_t nr = -1;          // the piece in this place; -1: the place is free
    bool fertig = false;      // its records are complete
    Uhr::time_point beginn;   // when it was handed out
    // The calling thread walks this piece itself: its worker stops at its next look and frees
    // the place. Set under the lock.
    std::atomic<bool> verworfen{false};
};

// The walk on `threads` threads: the workers of a pool and this thread walk the pieces of the
// blocks, each piece on its own into its own place, a window of pieces ahead at most. This
// thread takes the finished pieces in rank order and does everything the one-thread walk does
// between its stretches, at the same ranks and in the same order: the looks at the progress
// report, the block ends, the records into the sink in the same portions. So a cancel or a
// failed sink leaves the same records as there. While the next piece in order is still being
// walked, this thread walks a later one instead of waiting; once the next piece is overdue, it
// walks that piece itself and its worker's walk is dropped.
ErgebnisMit<int64_t> parallelLauf(const GruppenspielAuftrag& auftrag, const GruppenspielTyp& typ, const KombinationsRang& tabelle,
                                  int64_t s, int64_t a, Strecke strecke, const GruppenspielSenke& senke,
                                  const platform::Progress& progress, const GruppenspielBlockEnde& blockEnde,
                                  int threads)
{
    const int64_t B = typ.blockgroesse;
    const int64_t jeBlock = (B - a) / s + 1;                                 // ranks tried per block
    const int64_t stueckeJeBlock = (jeBlock + kStueckRaenge - 1) / kStueckRaenge;
    const int64_t stuecke = typ.bloecke * stueckeJeBlock;
    const int64_t fenster = kVorausJeThread * static_cast<int64_t>(threads);
    char muster[TippSatz::Size];
    TippSatz leer;
    leer.einsatz = 100;
    leer.toBytes(muster);

    std::vector<Stueck> ring(static_cast<size_t>(fenster));
    Stueck eigen;             // where this thread walks the piece due next itself
    std::mutex mutex;
    std::condition_variable fertigCv, platzCv;
    int64_t naechstes = 0;    // next piece to hand out
    int64_t abgeholt = 0;     // pieces this thread has taken in order
    int64_t gehalten = 0;     // bytes of records in finished pieces not yet taken
    std::atomic<bool> halt{false};

    // Walks piece i into st; false when it stopped early (the walk ends, or the piece was
    // dropped).
    const auto gehe = [&](int64_t i, Stueck& st) {
        if (st.daten.size() < static_cast<size_t>(kStueckAnfang * TippSatz::Size))
            st.daten.resize(static_cast<size_t>(kStueckAnfang * TippSatz::Size));
        st.blicke = 0;
        const int64_t b = i / stueckeJeBlock;
        const int64_t j0 = (i % stueckeJeBlock) * kStueckRaenge;
        Lauf w;
        w.k = typ.k;
        w.schritt = s;
        w.gruppen = auftrag.gruppen.data();
        w.anzahlGruppen = static_cast<int>(auftrag.gruppen.size());
        w.sammlung = &st.daten;
        w.puffer = st.daten.data();
        w.platz = static_cast<int64_t>(st.daten.size()) / TippSatz::Size;
        std::memcpy(w.muster, muster, TippSatz::Size);
        w.rang = b * B + a + j0 * s;
        w.rest = std::min(kStueckRaenge, jeBlock - j0);
        tabelle.tipp(w.rang, std::span<uint8_t>(w.c, static_cast<size_t>(w.k)));
        w.masken(0);
        while (w.rest > 0) {
            if (halt.load(std::memory_order_relaxed) || st.verworfen.load(std::memory_order_relaxed))
                return false;
            strecke(w, std::min(w.rest, kGruppenspielSchau));
            st.bis[static_cast<size_t>(st.blicke++)] = w.behalten;
        }
        st.saetze = w.imPuffer;
        return true;
    };
    // Whether the window has room for the next piece: within its pieces, its place free, and
    // its records within their bytes (the piece this thread takes next always has room). Under
    // the lock.
    const auto raum = [&] {
        return naechstes < abgeholt + fenster && ring[static_cast<size_t>(naechstes % fenster)].nr < 0
               && (naechstes == abgeholt || gehalten <= kVorausBytes);
    };
    // Hands out the next piece into its place, or -1: the walk ends, or the window is full.
    // Under the lock.
    const auto nimm = [&]() -> int64_t {
        if (halt || naechstes >= stuecke || !raum())
            return -1;
        Stueck& st = ring[static_cast<size_t>(naechstes % fenster)];
        st.nr = naechstes;
        st.fertig = false;
        st.beginn = Uhr::now();
        return naechstes++;
    };
    const auto arbeite = [&](int) {
        for (;;) {
            int64_t i = 0;
            {
                std::unique_lock<std::mutex> lock(mutex);
                platzCv.wait(lock, [&] { return halt || naechstes >= stuecke || raum(); });
                i = nimm();
                if (i < 0)
                    return;
            }
            Stueck& st = ring[static_cast<size_t>(i % fenster)];
            const bool ganz = gehe(i, st);
            bool frei = false;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (st.verworfen) {
                    st.verworfen = false;
                    st.nr = -1;
                    frei = true;
                } else if (ganz) {
                    st.fertig = true;
                    gehalten += st.saetze * TippSatz::Size;
                }
            }
            fertigCv.notify_all();
            if (frei)
                platzCv.notify_all();
        }
    };
    platform::ThreadPool pool(threads - 1);
    pool.starte(threads - 1, arbeite);

    // Until piece p is done: walk the next piece here, or wait while the window is full; walk p
    // itself when nobody has it yet or its worker is overdue. Returns where p's records are.
    Uhr::duration schnellstes{};   // the least a piece walked here took (under load, most take longer)
    const auto gemessen = [&](Stueck& st, int64_t i) {
        const Uhr::time_point t0 = Uhr::now();
        gehe(i, st);
        const Uhr::duration d = Uhr::now() - t0;
        if (schnellstes == Uhr::duration::zero() || d < schnellstes)
            schnellstes = d;
    };
    const auto holen = [&](int64_t p) -> Stueck& {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            Stueck& st = ring[static_cast<size_t>(p % fenster)];
            if (st.nr == p && st.fertig)
                return st;
            const Uhr::time_point frist = st.beginn + std::max<Uhr::duration>(kUeberfaellig, 2 * schnellstes);
            bool selbst = false;
            if (naechstes == p) {
                ++naechstes;
                selbst = true;
            } else if (Uhr::now() >= frist) {   // p is in st, walked by a worker
                st.verworfen = true;
                selbst = true;
            }
            if (selbst) {
                lock.unlock();
                gemessen(eigen, p);
                return eigen;
            }
            const int64_t i = nimm();
            if (i < 0) {
                fertigCv.wait_until(lock, frist);
                continue;
            }
            lock.unlock();
            Stueck& voraus = ring[static_cast<size_t>(i % fenster)];
            gemessen(voraus, i);
            lock.lock();
            voraus.fertig = true;
            gehalten += voraus.saetze * TippSatz::Size;
        }
    };

    // This thread's side: the records in rank order into the sink, as the one-thread walk
    // hands them over.
    Lauf aus;
    std::vector<char> puffer(static_cast<size_t>(kGruppenspielPuffer * TippSatz::Size));
    aus.puffer = puffer.data();
    aus.senke = &senke;
    const auto uebernehmen = [&](const char* d, int64_t n) {
        while (n > 0) {
            const int64_t m = std::min(n, kGruppenspielPuffer - aus.imPuffer);
            std::memcpy(aus.puffer + aus.imPuffer * TippSatz::Size, d, static_cast<size_t>(m * TippSatz::Size));
            aus.imPuffer += m;
            aus.behalten += m;
            d += m * TippSatz::Size;
            n -= m;
            if (aus.imPuffer == kGruppenspielPuffer && !aus.leeren())
                return false;
        }
        return true;
    };
    const auto walk = [&]() -> Ergebnis::Art {
        for (int b = 0; b < typ.bloecke; ++b) {
            for (int64_t p = 0; p < stueckeJeBlock; ++p) {
                Stueck& st = holen(abgeholt);
                int64_t vorher = 0;
                int64_t rang = b * B + a + p * kStueckRaenge * s;   // where the walk stands at each look
                for (int j = 0; j < st.blicke; ++j) {
                    if (!progress(rang, typ.kombinationen))
                        return Ergebnis::Abgebrochen;
                    rang += kGruppenspielSchau * s;
                    const int64_t bis = st.bis[static_cast<size_t>(j)];
                    if (!uebernehmen(st.daten.data() + vorher * TippSatz::Size, bis - vorher))
                        return Ergebnis::Fehler;
                    vorher = bis;
                }
                if (st.daten.size() > kStueckBehalten)
                    std::vector<char>().swap(st.daten);
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    if (&st != &eigen) {
                        st.nr = -1;
                        st.fertig = false;
                        gehalten -= st.saetze * TippSatz::Size;
                    }
                    ++abgeholt;
                }
                platzCv.notify_all();
            }
            if (blockEnde)
                blockEnde(b, b * B + a + (jeBlock - 1) * s, aus.behalten);
        }
        return Ergebnis::Ok;
    };
    Ergebnis::Art status = walk();
    {
        std::lock_guard<std::mutex> lock(mutex);
        halt = true;
    }
    platzCv.notify_all();
    pool.warte();

    if (!aus.leeren())
        status = Ergebnis::Fehler;
    return {aus.fehler ? Ergebnis::Fehler : status, aus.gespeichert};
}

} // namespace

GruppenspielTyp gruppenspielTyp(int k)
{
    GruppenspielTyp t;
    if (k < 2 || k > 10)
        return t;
    t.k = k;
    t.kombinationen = kC(kN, k);
    t.bloecke = kBloecke[k].bloecke;
    t.blockgroesse = t.kombinationen / t.bloecke;
    t.minSchritt = k <= 6 ? 1 : t.kombinationen / 2147483647 + 1;
    return t;
}

int64_t gruppenspielVersuche(const GruppenspielAuftrag& auftrag)
{
    const GruppenspielTyp t = gruppenspielTyp(auftrag.k);
    const int64_t s = std::max<int64_t>(1, auftrag.schritt);
    const int64_t a = std::max<int64_t>(1, auftrag.start);
    if (t.k == 0 || a > t.blockgroesse)
        return 0;
    return t.bloecke * ((t.blockgroesse - a) / s + 1);
}

Ergebnis gruppenspielPlatzPruefen(const GruppenspielAuftrag& auftrag, const QString& tippDatei)
{
    if (!auftrag.gruppen.empty())
        return Ergebnis::ok();
    const int64_t saetze = gruppenspielVersuche(auftrag);
    const QFileInfo info(tippDatei);
    const qint64 frei = platform::freeDiskSpace(info.absolutePath());
    if (frei < 0)
        return Ergebnis::ok();
    const qint64 bisher = info.exists() ? info.size() : 0;
    if (saetze * TippSatz::Size <= frei + bisher)
        return Ergebnis::ok();
    const double mb = static_cast<double>(saetze) * TippSatz::Size / (1024.0 * 1024.0);
    return Ergebnis::fehler(QStringLiteral("Ohne Gruppen werden alle ") + formatAnzahl(saetze)
                                + QStringLiteral(" geprüften Tippreihen gespeichert; die Tippliste würde ")
                                + FormatDeutsch(mb, kFormatAnzahl) + QStringLiteral(" MB groß.") + QChar(u'\n')
                                + platform::datentraegerVollText() + QChar(u'\n')
                                + QStringLiteral("Bitte legen Sie Gruppen fest oder wählen Sie eine größere Schrittweite."),
                            QStringLiteral("Speicherplatz nicht ausreichend"));
}

ErgebnisMit<int64_t> gruppenspielLauf(const GruppenspielAuftrag& auftrag, const GruppenspielSenke& senke,
                                      const platform::Progress& progress, const GruppenspielBlockEnde& blockEnde)
{
    const GruppenspielTyp typ = gruppenspielTyp(auftrag.k);
    if (typ.k == 0)
        return Ergebnis::Fehler;
    const KombinationsRang tabelle(typ.k, kN);
    const int64_t s = std::max<int64_t>(1, auftrag.schritt);
    const int64_t a = std::max<int64_t>(1, auftrag.start);
    const int64_t B = typ.blockgroesse;
    const Strecke strecke = platform::hatPopcnt() ? streckePopcnt : streckeEinfach;
    const int threads = auftrag.threads > 0 ? auftrag.threads : platform::ThreadPool::prozessoren();
    if (threads > 1 && a <= B)
        return parallelLauf(auftrag, typ, tabelle, s, a, strecke, senke, progress, blockEnde, threads);

    std::vector<char> puffer(static_cast<size_t>(kGruppenspielPuffer * TippSatz::Size));
    Lauf w;
    w.k = typ.k;
    w.schritt = s;
    w.gruppen = auftrag.gruppen.data();
    w.anzahlGruppen = static_cast<int>(auftrag.gruppen.size());
    w.puffer = puffer.data();
    w.senke = &senke;
    TippSatz leer;
    leer.einsatz = 100;
    leer.toBytes(w.muster);

    auto ende = [&](Ergebnis::Art status) -> ErgebnisMit<int64_t> {
        if (!w.leeren())
            status = Ergebnis::Fehler;
        return {w.fehler ? Ergebnis::Fehler : status, w.gespeichert};
    };

    for (int b = 0; b < typ.bloecke; ++b) {
        int64_t letzter = b * B;
        if (a <= B) {
            w.rang = b * B + a;
            w.rest = (B - a) / s + 1;
            tabelle.tipp(w.rang, std::span<uint8_t>(w.c, static_cast<size_t>(w.k)));
            w.masken(0);
            while (w.rest > 0) {
                if (!progress(w.rang, typ.kombinationen))
                    return ende(Ergebnis::Abgebrochen);
                if (!strecke(w, std::min(w.rest, kGruppenspielSchau)))
                    return ende(Ergebnis::Fehler);
            }
            letzter = w.rang;
        }
        if (blockEnde)
            blockEnde(b, letzter, w.behalten);
    }
    return ende(Ergebnis::Ok);
}

QString gruppeNormalisieren(const QString& text, int* anzahl)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char(' '));
    bool drin[kN + 1] = {};
    for (const QString& stueck : t.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const double v = Val(stueck);
        if (v >= 1 && v <= kN && v == static_cast<int>(v))
            drin[static_cast<int>(v)] = true;
    }
    QString out;
    int n = 0;
    for (int v = 1; v <= kN; ++v) {
        if (drin[v]) {
            out += QString::number(v) + QLatin1Char(' ');
            ++n;
        }
    }
    if (anzahl)
        *anzahl = n;
    return out;
}

Zahlenmaske gruppeAusText(const QString& text)
{
    Zahlenmaske m;
    for (const QString& stueck : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const double v = Val(stueck);
        if (v >= 1 && v <= kN && v == static_cast<int>(v))
            m.setze(static_cast<int>(v));
    }
    return m;
}

QString schnellEingabeText(int n)
{
    std::vector<int> z;
    auto folge = [&](int ab, int schritt) {
        for (int v = ab; v <= kN; v += schritt)
            z.push_back(v);
    };
    if (n >= 0 && n <= 9) {
        folge(n + 1, 10);   // final digit n + 1 (set 9: final digit 0)
    } else if (n <= 16) {
        for (int v = 1; v <= 10; ++v)
            z.push_back((n - 10) * 10 + v);
    } else if (n <= 26) {
        folge(n - 16, 9);
    } else if (n <= 36) {
        const int r = n - 26;
        for (int v = 7 * r - 6; v <= 7 * r; ++v)
            z.push_back(v);
    } else if (n <= 43) {
        folge(n - 36, 7);
    } else if (n == 44) {
        folge(2, 2);
    } else if (n == 45) {
        folge(1, 2);
    } else if (n == 46) {
        z = {1, 2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67};
    } else if (n == 47) {
        z = {1, 2, 3, 5, 8, 13, 21, 34, 55};
    }
    QString out;
    for (int v : z)
        out += QString::number(v) + QLatin1Char(' ');
    return out;
}

QString letzteZiehungText(const QString& kenoSortDat)
{
    if (!QFileInfo::exists(kenoSortDat))
        return QString();
    RecordFile<ZiehungsSatz> f(kenoSortDat);
    ZiehungsSatz z;
    if (!f.openRead() || !f.read(f.count(), z))
        return QString();
    QString out;
    for (uint8_t v : z.z)
        out += QString::number(v) + QLatin1Char(' ');
    return out;
}

} // namespace auswahl
