#include "core/modCheck.h"

#include "core/modZiehungen.h"
#include "core/records.h"
#include "platform/appdirs.h"

#include <QFile>
#include <QFileInfo>

#include <bit>
#include <mutex>
#include <sys/stat.h>

std::array<int16_t, 71> TippFlags{};

namespace {

// Index of the newest draw in [stop, from) with at least pruefzahl hits, scanning downwards
// over the masks, or -1. The general case (any number of tip numbers and any pruefzahl).
long scanMasks(const Zahlenmaske* m, long from, long stop, uint64_t lo, uint64_t hi, int pruefzahl, int* hits)
{
    for (long i = from - 1; i >= stop; --i) {
        const int h = std::popcount(m[i].lo & lo) + std::popcount(m[i].hi & hi);
        if (h >= pruefzahl) {
            *hits = h;
            return i;
        }
    }
    return -1;
}

// Bit-sliced counting over the columns: for up to 15 tip numbers the hits of 64 draws are
// held in four words (bit j of word b = bit b of the count of draw j).
constexpr int kMaxSliced = 15;

// The newest draw of word w inside the bit mask allowed with at least p hits, or -1.
long scanWord(const uint64_t* const* cols, int k, size_t w, uint64_t allowed, int p, int* hits)
{
    BitZaehler z;
    for (int i = 0; i < k; ++i)
        z.add(cols[i][w]);
    const uint64_t ge = z.atLeast(p) & allowed;
    if (!ge)
        return -1;
    const int bit = 63 - std::countl_zero(ge);
    *hits = z.countAt(bit);
    return static_cast<long>(w) * 64 + bit;
}

// True when any draw of the words w-3..w has at least p hits: four words per step, in the
// processor's widest vectors where it has them.
#if defined(__x86_64__)
__attribute__((target_clones("avx2", "default")))
#endif
bool anyInBlock(const uint64_t* const* cols, int k, size_t w, int p)
{
    typedef uint64_t V4 __attribute__((vector_size(32)));
    V4 c0 = {}, c1 = {}, c2 = {}, c3 = {};
    for (int i = 0; i < k; ++i) {
        V4 x;
        __builtin_memcpy(&x, cols[i] + w - 3, sizeof x);
        const V4 t0 = c0 & x;
        c0 ^= x;
        const V4 t1 = c1 & t0;
        c1 ^= t0;
        const V4 t2 = c2 & t1;
        c2 ^= t1;
        c3 |= t2;
    }
    const V4 bits[4] = {c0, c1, c2, c3};
    V4 gt = {}, eq = ~gt;
    for (int b = 3; b >= 0; --b) {
        if ((p >> b) & 1) {
            eq &= bits[b];
        } else {
            gt |= eq & bits[b];
            eq &= ~bits[b];
        }
    }
    const V4 ge = gt | eq;
    return (ge[0] | ge[1] | ge[2] | ge[3]) != 0;
}

long scanColumns(const uint64_t* const* cols, int k, long from, long stop, int p, int* hits)
{
    if (from <= stop)
        return -1;
    const long wHi = (from - 1) >> 6;
    const long wLo = stop >> 6;
    const uint64_t topMask = ((from - 1) & 63) == 63 ? ~uint64_t(0) : (uint64_t(2) << ((from - 1) & 63)) - 1;
    const uint64_t bottomMask = ~uint64_t(0) << (stop & 63);
    long w = wHi;
    while (w >= wLo) {
        if (w < wHi && w - 3 > wLo) {
            // Four whole words: test them together, resolve word by word only on a hit.
            if (anyInBlock(cols, k, static_cast<size_t>(w), p)) {
                for (long v = w; v > w - 4; --v) {
                    const long r = scanWord(cols, k, static_cast<size_t>(v), ~uint64_t(0), p, hits);
                    if (r >= 0)
                        return r;
                }
            }
            w -= 4;
            continue;
        }
        uint64_t allowed = ~uint64_t(0);
        if (w == wHi)
            allowed &= topMask;
        if (w == wLo)
            allowed &= bottomMask;
        const long r = scanWord(cols, k, static_cast<size_t>(w), allowed, p, hits);
        if (r >= 0)
            return r;
        --w;
    }
    return -1;
}

struct Signatur {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    long long mtimeSec = 0;
    long mtimeNsec = 0;
    bool exists = false;
    bool operator==(const Signatur&) const = default;
};

Signatur signaturVon(const QString& path)
{
    Signatur s;
    struct stat st {};
    if (stat(QFile::encodeName(path).constData(), &st) == 0) {
        s.exists = true;
        s.dev = st.st_dev;
        s.ino = st.st_ino;
        s.size = st.st_size;
        s.mtimeSec = st.st_mtim.tv_sec;
        s.mtimeNsec = st.st_mtim.tv_nsec;
    }
    return s;
}

struct Cache {
    std::mutex mutex;
    QString folder;
    Signatur folderSignatur;   // of the folder when the name was last looked up
    QString path;
    Signatur signatur;
    bool loaded = false;
    std::shared_ptr<const Ziehungshistorie> history = std::make_shared<Ziehungshistorie>();
};

Cache& cache()
{
    static Cache c;
    return c;
}

} // namespace

Zahlenmaske MaskeAusFlags(const std::array<int16_t, 71>& flags)
{
    Zahlenmaske m;
    for (int n = 1; n <= 70; ++n)
        if (flags[static_cast<size_t>(n)] != 0)
            m.setze(n);
    return m;
}

int TippTyp(const TippSatz& satz, Zahlenmaske& maske)
{
    return TippTyp(satz.z.data(), maske);
}

Zahlenmaske MaskeAusZiehung(const ZiehungsSatz& ziehung)
{
    Zahlenmaske m;
    for (const uint8_t z : ziehung.z)
        m.setze(z);
    return m;
}

Ziehungshistorie::Ziehungshistorie(std::vector<Zahlenmaske> masken) : masken_(std::move(masken))
{
    woerter_ = (masken_.size() + 63) / 64;
    spalten_.assign(71 * woerter_, 0);
    for (size_t d = 0; d < masken_.size(); ++d) {
        const uint64_t bit = uint64_t(1) << (d & 63);
        for (uint64_t lo = masken_[d].lo; lo; lo &= lo - 1)
            spalten_[static_cast<size_t>(std::countr_zero(lo) + 1) * woerter_ + d / 64] |= bit;
        for (uint64_t hi = masken_[d].hi; hi; hi &= hi - 1)
            spalten_[static_cast<size_t>(std::countr_zero(hi) + 65) * woerter_ + d / 64] |= bit;
    }
}

Ziehungshistorie Ziehungshistorie::ausDatei(const QString& path)
{
    std::vector<Zahlenmaske> masken;
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return Ziehungshistorie();
    const QByteArray data = f.readAll();
    const qsizetype n = data.size() / ZiehungsSatz::Size;
    masken.resize(static_cast<size_t>(n));
    const auto* p = reinterpret_cast<const uint8_t*>(data.constData());
    for (qsizetype i = 0; i < n; ++i) {
        const uint8_t* z = p + i * ZiehungsSatz::Size + 10;
        Zahlenmaske& m = masken[static_cast<size_t>(i)];
        for (int j = 0; j < 20; ++j)
            m.setze(z[j]);   // a stored value outside 1..70 never counts as a hit
    }
    return Ziehungshistorie(std::move(masken));
}

std::shared_ptr<const Ziehungshistorie> Ziehungshistorie::aktuell()
{
    Cache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    const QString folder = platform::programFolder();
    const bool sameFolder = !c.path.isEmpty() && folder == c.folder;
    Signatur sig = sameFolder ? signaturVon(c.path) : Signatur();
    if (!sig.exists) {
        // Look the name up again when the program folder is another one or its entries
        // changed (the file may have appeared with other letter cases). The look-up lists the
        // folder, so it is not repeated on every check while the history is missing.
        const Signatur folderSig = signaturVon(folder);
        if (!sameFolder || !(folderSig == c.folderSignatur)) {
            c.folder = folder;
            c.folderSignatur = folderSig;
            c.path = KenoDatPfad();
            sig = signaturVon(c.path);
        }
    }
    if (!c.loaded || !(sig == c.signatur)) {
        c.history = std::make_shared<Ziehungshistorie>(sig.exists ? ausDatei(c.path) : Ziehungshistorie());
        c.signatur = sig;
        c.loaded = true;
    }
    return c.history;
}

void Ziehungshistorie::verwerfen()
{
    Cache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.loaded = false;
    c.path.clear();
}

LetzterTreffer Ziehungshistorie::pruefe(const Zahlenmaske& tipp, int pruefzahl, int rueckblick) const
{
    LetzterTreffer r;
    const long n = static_cast<long>(masken_.size());
    long stop = 0;
    if (rueckblick > 0)
        stop = std::max(0L, n - 1 - static_cast<long>(rueckblick));
    int hits = 0;
    const int k = std::popcount(tipp.lo) + std::popcount(tipp.hi);
    long i = -1;
    if (k <= kMaxSliced && pruefzahl >= 1 && pruefzahl <= kMaxSliced) {
        const uint64_t* cols[kMaxSliced];
        int used = 0;
        for (uint64_t lo = tipp.lo; lo; lo &= lo - 1)
            cols[used++] = spalten_.data() + static_cast<size_t>(std::countr_zero(lo) + 1) * woerter_;
        for (uint64_t hi = tipp.hi; hi; hi &= hi - 1)
            cols[used++] = spalten_.data() + static_cast<size_t>(std::countr_zero(hi) + 65) * woerter_;
        i = scanColumns(cols, k, n, stop, pruefzahl, &hits);
    } else {
        i = scanMasks(masken_.data(), n, stop, tipp.lo, tipp.hi, pruefzahl, &hits);
    }
    if (i >= 0) {
        r.treffer = hits;
        r.abstand = static_cast<int>(n - i);
    }
    return r;
}

LetzterTreffer Check_LetzterTreffer(const Zahlenmaske& tipp, int KenoTyp, int Pruefzahl, int Rueckblick)
{
    if (KenoTyp <= 5 || Pruefzahl == 0)
        return {};
    return Ziehungshistorie::aktuell()->pruefe(tipp, Pruefzahl, Rueckblick);
}

QString Check_LetzterTreffer(const std::array<int16_t, 71>& flags, int KenoTyp, int Pruefzahl, int Rueckblick)
{
    if (KenoTyp <= 5 || Pruefzahl == 0)
        return QString();
    const LetzterTreffer r = Check_LetzterTreffer(MaskeAusFlags(flags), KenoTyp, Pruefzahl, Rueckblick);
    if (r.abstand == 0)
        return QString();
    return QString::number(r.treffer) + QLatin1Char(';') + QString::number(r.abstand);
}

QString Check_LetzterTreffer(int KenoTyp, int Pruefzahl, int Rueckblick)
{
    return Check_LetzterTreffer(TippFlags, KenoTyp, Pruefzahl, Rueckblick);
}
