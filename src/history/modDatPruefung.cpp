#include "history/modDatPruefung.h"

#include "core/modZiehungen.h"
#include "core/recordtext.h"
#include "platform/fileerror.h"
#include "platform/prozessor.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

using recordtext::isBlank;

namespace {

using Ziehung = modDatPruefung::Ziehung;

// yyyymmdd of a real calendar date, 0 when there is none.
int32_t datumsZahl(int tag, int monat, int jahr)
{
    if (jahr < 1 || jahr > 9999 || monat < 1 || monat > 12 || tag < 1)
        return 0;
    static const int tage[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool schalt = (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
    if (tag > tage[monat - 1] + (monat == 2 && schalt ? 1 : 0))
        return 0;
    return jahr * 10000 + monat * 100 + tag;
}

// The stored date "d.m.yyyy" or "dd.mm.yyyy", blanks (and NULs) at either end allowed.
int32_t datumAusSatz(const std::array<char, 10>& d)
{
    // The form the program writes, "dd.mm.yyyy", at fixed places; the loop below gives the same.
    const auto ziffer = [&](size_t i) { return unsigned(d[i] - '0') <= 9; };
    const auto zahl = [&](size_t i) { return (d[i] - '0') * 10 + (d[i + 1] - '0'); };
    if (d[2] == '.' && d[5] == '.' && ziffer(0) && ziffer(1) && ziffer(3) && ziffer(4) && ziffer(6) && ziffer(7) && ziffer(8)
        && ziffer(9))
        return datumsZahl(zahl(0), zahl(3), zahl(6) * 100 + zahl(8));
    int teil[3] = {0, 0, 0};
    int ziffern[3] = {0, 0, 0};
    int k = 0;
    bool ende = false;
    for (char c : d) {
        if (c == ' ' || c == '\0') {
            if (ziffern[0] > 0)
                ende = true;
            continue;
        }
        if (ende)
            return 0;
        if (c == '.') {
            if (++k > 2)
                return 0;
        } else if (c >= '0' && c <= '9') {
            if (++ziffern[k] > 4)
                return 0;
            teil[k] = teil[k] * 10 + (c - '0');
        } else {
            return 0;
        }
    }
    if (k != 2 || ziffern[0] < 1 || ziffern[0] > 2 || ziffern[1] < 1 || ziffern[1] > 2 || ziffern[2] != 4)
        return 0;
    return datumsZahl(teil[0], teil[1], teil[2]);
}

QString datumsText(int32_t d) { return QString::asprintf("%02d.%02d.%04d", d % 100, d / 100 % 100, d / 10000); }

// Whether the set of a draw's 20 numbers holds 20 different ones 1..70: a number twice leaves
// fewer than 20 bits, 0 sets bit 0, 71..127 a bit above 70, and one above 127 none at all.
inline bool zwanzigGute(uint64_t m0, uint64_t m1)
{
    return (m0 & 1) == 0 && (m1 >> 7) == 0 && std::popcount(m0) + std::popcount(m1) == 20;
}

// The 20 numbers at z as a set (number n: bit n of the 128); true when they are 20 different
// ones 1..70. No branch and no load in the loop.
bool zahlenGenerisch(const uint8_t* z, std::array<uint64_t, 2>& menge)
{
    uint64_t m0 = 0, m1 = 0;
#pragma GCC unroll 20
    for (size_t i = 0; i < 20; ++i) {
        const unsigned n = z[i];
        m0 |= n < 64 ? uint64_t(1) << n : 0;
        m1 |= n - 64 < 64 ? uint64_t(1) << ((n - 64) & 63) : 0;
    }
    menge = {m0, m1};
    return zwanzigGute(m0, m1);
}

// The program's own form of a draw line: TABs at these places, digits at the other 48 of its
// 70 bytes.
constexpr qsizetype kGewohnteZeile = 70;
constexpr bool tabStelle(int i) { return i == 2 || i == 5 || (i >= 10 && (i - 10) % 3 == 0); }
constexpr std::array<bool, kGewohnteZeile> kTabStellen = [] {
    std::array<bool, kGewohnteZeile> t{};
    for (int i = 0; i < kGewohnteZeile; ++i)
        t[size_t(i)] = tabStelle(i);
    return t;
}();
// The TAB places among the 32 bytes from von, as bits.
constexpr uint32_t tabMaske(int von)
{
    uint32_t m = 0;
    for (int i = 0; i < 32; ++i)
        if (tabStelle(von + i))
            m |= uint32_t(1) << i;
    return m;
}

// The length of a line of 70 bytes with its end, CR LF or LF; 0 for any other end.
inline qsizetype mitEnde(const char* p)
{
    return p[kGewohnteZeile] == '\n' ? kGewohnteZeile + 1 : p[kGewohnteZeile] == '\r' && p[kGewohnteZeile + 1] == '\n' ? kGewohnteZeile + 2 : 0;
}

// The date of a line of the program's own form: yyyymmdd of a real one, else 0.
inline int32_t zeilenDatum(const unsigned char* u)
{
    const auto zwei = [&](int i) { return (u[i] - '0') * 10 + (u[i + 1] - '0'); };
    return datumsZahl(zwei(0), zwei(3), zwei(6) * 100 + zwei(8));
}

// Why zahlenGenerisch() refused the numbers.
QString zahlenFehler(const uint8_t* z)
{
    bool gesehen[71] = {};
    for (size_t i = 0; i < 20; ++i) {
        const uint8_t n = z[i];
        if (n < 1 || n > 70)
            return QStringLiteral("enthält die Zahl %1; erlaubt sind nur 1 bis 70").arg(n);
        if (gesehen[n])
            return QStringLiteral("enthält die Zahl %1 mehrfach").arg(n);
        gesehen[n] = true;
    }
    return QString();
}

} // namespace

namespace {

// A line of a text form in the program's own form, "dd<TAB>mm<TAB>yyyy" and twenty "<TAB>nn"
// with CR LF or LF after them, read at fixed places from the 72 bytes at p (all of them
// readable): the length of the line with its end when it is one with a real date and 20
// different numbers 1..70, the draw then in e; else 0, and the line goes the general way,
// which gives the same draw for every line taken here.
qsizetype zeileGenerisch(const char* p, Ziehung& e)
{
    const qsizetype laenge = mitEnde(p);
    if (laenge == 0)
        return 0;
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    bool gut = true;
    for (size_t i = 0; i < kTabStellen.size(); ++i)
        gut &= kTabStellen[i] ? u[i] == '\t' : unsigned(u[i] - '0') <= 9;
    if (!gut)
        return 0;
    uint8_t z[20];
    for (int k = 0; k < 20; ++k)
        z[k] = uint8_t((u[11 + 3 * k] - '0') * 10 + (u[12 + 3 * k] - '0'));
    e.datum = zeilenDatum(u);
    return e.datum != 0 && zahlenGenerisch(z, e.zahlen) ? laenge : 0;
}

#if defined(__x86_64__)

// zahlenGenerisch() with AVX2: each number shifts a 1 into its word, in four lanes at a time
// (a shift by 64 or more gives 0).
__attribute__((target("avx2,popcnt"))) bool zahlenAvx2(const uint8_t* z, std::array<uint64_t, 2>& menge)
{
    const __m256i eins = _mm256_set1_epi64x(1), vierundsechzig = _mm256_set1_epi64x(64);
    __m256i m0 = _mm256_setzero_si256(), m1 = _mm256_setzero_si256();
    for (int j = 0; j < 5; ++j) {
        uint32_t vier;
        std::memcpy(&vier, z + 4 * j, 4);
        const __m256i n = _mm256_cvtepu8_epi64(_mm_cvtsi32_si128(int(vier)));
        m0 = _mm256_or_si256(m0, _mm256_sllv_epi64(eins, n));
        m1 = _mm256_or_si256(m1, _mm256_sllv_epi64(eins, _mm256_sub_epi64(n, vierundsechzig)));
    }
    const __m128i a = _mm_or_si128(_mm256_castsi256_si128(m0), _mm256_extracti128_si256(m0, 1));
    const __m128i b = _mm_or_si128(_mm256_castsi256_si128(m1), _mm256_extracti128_si256(m1, 1));
    const uint64_t w0 = uint64_t(_mm_cvtsi128_si64(a)) | uint64_t(_mm_extract_epi64(a, 1));
    const uint64_t w1 = uint64_t(_mm_cvtsi128_si64(b)) | uint64_t(_mm_extract_epi64(b, 1));
    menge = {w0, w1};
    return zwanzigGute(w0, w1);
}

// True when the 32 bytes of v hold TABs where tabs has its bits and digits everywhere else.
__attribute__((target("avx2"))) inline bool formAvx2(__m256i v, uint32_t tabs)
{
    const __m256i ziffer = _mm256_sub_epi8(v, _mm256_set1_epi8('0'));
    const __m256i istZiffer = _mm256_cmpeq_epi8(_mm256_min_epu8(ziffer, _mm256_set1_epi8(9)), ziffer);
    const __m256i istTab = _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\t'));
    return uint32_t(_mm256_movemask_epi8(istTab)) == tabs && uint32_t(_mm256_movemask_epi8(istZiffer)) == ~tabs;
}

// The five two-digit numbers of the 16 bytes at p whose tens stand at erste, erste + 3, ...
// as 16-bit values in the low five lanes (0 in the others).
__attribute__((target("avx2"))) inline __m128i fuenfZahlen(const char* p, char erste)
{
    const __m128i ziffern = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), _mm_set1_epi8('0'));
    const char e = erste;
    const __m128i paare = _mm_shuffle_epi8(ziffern, _mm_setr_epi8(e, char(e + 1), char(e + 3), char(e + 4), char(e + 6), char(e + 7),
                                                                  char(e + 9), char(e + 10), char(e + 12), char(e + 13), -1, -1, -1,
                                                                  -1, -1, -1));
    return _mm_maddubs_epi16(paare, _mm_setr_epi8(10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 0, 0, 0, 0, 0, 0));
}

// zeileGenerisch() with AVX2: the form in three compares of 32 bytes, the numbers five at a time.
__attribute__((target("avx2,popcnt"))) qsizetype zeileAvx2(const char* p, Ziehung& e)
{
    const qsizetype laenge = mitEnde(p);
    if (laenge == 0)
        return 0;
    // The form: bytes 0..31, 32..63 and 38..69.
    constexpr uint32_t t0 = tabMaske(0), t1 = tabMaske(32), t2 = tabMaske(38);
    if (!formAvx2(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), t0)
        || !formAvx2(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32)), t1)
        || !formAvx2(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 38)), t2))
        return 0;
    // The numbers, five from each of the pieces at 11, 26, 41 and 54, in the order of the line.
    const __m128i a = _mm_packus_epi16(fuenfZahlen(p + 11, 0), fuenfZahlen(p + 26, 0));
    const __m128i b = _mm_packus_epi16(fuenfZahlen(p + 41, 0), fuenfZahlen(p + 54, 2));
    const __m128i dicht = _mm_setr_epi8(0, 1, 2, 3, 4, 8, 9, 10, 11, 12, -1, -1, -1, -1, -1, -1);
    alignas(16) uint8_t z[32];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(z), _mm_shuffle_epi8(a, dicht));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(z + 10), _mm_shuffle_epi8(b, dicht));
    e.datum = zeilenDatum(reinterpret_cast<const unsigned char*>(p));
    return e.datum != 0 && zahlenAvx2(z, e.zahlen) ? laenge : 0;
}

#endif

// The kernels a check uses.
struct Kerne {
    qsizetype (*zeile)(const char* p, Ziehung& e);
    bool (*zahlen)(const uint8_t* z, std::array<uint64_t, 2>& menge);
};
constexpr Kerne kGenerisch{&zeileGenerisch, &zahlenGenerisch};
#if defined(__x86_64__)
constexpr Kerne kAvx2{&zeileAvx2, &zahlenAvx2};
#else
constexpr Kerne kAvx2 = kGenerisch;
#endif
const bool g_avx2 = platform::hatAvx2() && platform::hatPopcnt();
const Kerne* g_kerne = g_avx2 ? &kAvx2 : &kGenerisch;

} // namespace

void modDatPruefung::setPlainKernelsForTests(bool plain) { g_kerne = plain || !g_avx2 ? &kGenerisch : &kAvx2; }

bool modDatPruefung::hasFastKernels() { return g_avx2; }

qsizetype modDatPruefung::readOwnLineForTests(const char* p, Ziehung& e, bool plain)
{
    return (plain || !g_avx2 ? kGenerisch : kAvx2).zeile(p, e);
}

// One file read piece by piece: the first fault in the order of the file is its reason.
class modDatPruefung::Leser {
public:
    Leser(const QString& datei, bool text, bool aufsteigend)
        : datei_(datei), text_(text), aufsteigend_(aufsteigend), kerne_(*g_kerne)
    {
    }

    void weiter(const char* p, qsizetype n)
    {
        bytes_ += n;
        if (text_)
            texte(p, n);
        else
            saetze(p, n);
    }

    // Ok when the file is sound, else the reason; with the draws read.
    ErgebnisMit<std::vector<Ziehung>> ende()
    {
        if (text_ && fehler_.isEmpty() && !rest_.isEmpty())
            zeile(rest_.constData(), rest_.size());
        rest_.clear();
        return {grund(), std::move(ziehungen_)};
    }

    const QString& datei() const { return datei_; }

    // Instead of keeping the draws, compares each with the draw at its place in vorbild
    // (the draws of a file checked before).
    void vergleicheMit(const std::vector<Ziehung>* vorbild) { vorbild_ = vorbild; }
    // After ende(): how many draws were read, and the first that differs from vorbild (-1 none).
    qint64 anzahl() const { return anzahl_; }
    qint64 ersteAbweichung() const { return abweichung_; }
    int32_t abweichendesDatum() const { return abweichendesDatum_; }

private:
    void neu(const Ziehung& e)
    {
        if (!vorbild_) {
            ziehungen_.push_back(e);
        } else if (abweichung_ < 0 && anzahl_ < qint64(vorbild_->size()) && !(e == (*vorbild_)[size_t(anzahl_)])) {
            abweichung_ = anzahl_;
            abweichendesDatum_ = e.datum;
        }
        ++anzahl_;
    }

    Ergebnis grund() const
    {
        if (text_) {
            if (zeilen_ == 0)
                return Ergebnis::fehler(kopfFehler());
            if (fehler_.isEmpty() && anzahl_ == 0)
                return Ergebnis::fehler(QStringLiteral("Die Datei %1 enthält keine Ziehungen.").arg(datei_));
        } else if (bytes_ == 0) {
            return Ergebnis::fehler(QStringLiteral("Die Datei %1 ist leer.").arg(datei_));
        } else if (bytes_ % ZiehungsSatz::Size != 0) {
            return Ergebnis::fehler(
                QStringLiteral("Die Datei %1 ist keine Ziehungsdatei: ihre Länge (%2 Bytes) ist kein Vielfaches von 30.")
                    .arg(datei_)
                    .arg(bytes_));
        }
        return fehler_.isEmpty() ? Ergebnis::ok() : Ergebnis::fehler(fehler_);
    }

    QString kopfFehler() const
    {
        return QStringLiteral("Die Datei %1 beginnt nicht mit der Kopfzeile \"Tag Monat Jahr Zahl1 ...\".").arg(datei_);
    }

    // Records: a record cut by the end of a piece waits in rest_ for the next.
    void saetze(const char* p, qsizetype n)
    {
        if (!fehler_.isEmpty())
            return;
        if (!rest_.isEmpty()) {
            const qsizetype dazu = std::min<qsizetype>(n, ZiehungsSatz::Size - rest_.size());
            rest_.append(p, dazu);
            p += dazu;
            n -= dazu;
            if (rest_.size() < ZiehungsSatz::Size)
                return;
            satz(rest_.constData());
            rest_.clear();
        }
        for (; n >= ZiehungsSatz::Size && fehler_.isEmpty(); p += ZiehungsSatz::Size, n -= ZiehungsSatz::Size)
            satz(p);
        if (fehler_.isEmpty() && n > 0)
            rest_.append(p, n);
    }

    void satz(const char* p)
    {
        ++saetze_;
        Ziehung e;
        std::array<char, 10> datum;
        std::memcpy(datum.data(), p, datum.size());
        const auto* z = reinterpret_cast<const uint8_t*>(p + 10);
        e.datum = datumAusSatz(datum);
        if (e.datum == 0 || !kerne_.zahlen(z, e.zahlen) || (aufsteigend_ && !std::is_sorted(z, z + 20))) {
            satzFehler(p);
            return;
        }
        neu(e);
    }

    // Why the record at p was refused: its date first, then its numbers, then their order.
    void satzFehler(const char* p)
    {
        ZiehungsSatz z;
        z.fromBytes(p);
        const QString satzText = QStringLiteral("Satz %1 der Datei %2 ").arg(saetze_).arg(datei_);
        Ziehung e;
        if (datumAusSatz(z.datum) == 0)
            fehler_ = satzText
                      + QStringLiteral("hat kein gültiges Datum (\"%1\").").arg(z.datumText().replace(QChar(0), QChar(' ')).trimmed());
        else if (!zahlenGenerisch(z.z.data(), e.zahlen))
            fehler_ = satzText + zahlenFehler(z.z.data()) + QLatin1Char('.');
        else
            fehler_ = satzText + QStringLiteral("hat die Zahlen nicht aufsteigend.");
    }

    // Lines end at LF (a CR before it dropped); a line cut by the end of a piece waits in
    // rest_ for the next.
    void texte(const char* p, qsizetype n)
    {
        const char* const schluss = p + n;
        if (!fehler_.isEmpty())
            return;
        if (!rest_.isEmpty()) {
            const char* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(n)));
            if (!lf) {
                rest_.append(p, n);
                return;
            }
            rest_.append(p, lf - p);
            zeile(rest_.constData(), rest_.size());
            rest_.clear();
            p = lf + 1;
        }
        while (p < schluss && fehler_.isEmpty()) {
            // After the heading, lines of the program's own form are read at fixed places as
            // long as the piece holds them whole; any other line goes the general way.
            if (zeilen_ > 0) {
                Ziehung e;
                for (qsizetype l = 0; schluss - p >= kGewohnteZeile + 2 && (l = kerne_.zeile(p, e)) > 0; p += l) {
                    ++zeilen_;
                    neu(e);
                }
                if (p == schluss)
                    return;
            }
            const char* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(schluss - p)));
            if (!lf) {
                rest_.append(p, schluss - p);
                return;
            }
            zeile(p, lf - p);
            p = lf + 1;
        }
    }

    void zeile(const char* p, qsizetype n)
    {
        if (n > 0 && p[n - 1] == '\r')
            --n;
        const QByteArrayView text(p, n);
        if (++zeilen_ == 1) {
            if (!text.trimmed().startsWith("Tag"))
                fehler_ = kopfFehler();
            return;
        }
        if (isBlank(text))
            return;
        auto zeileText = [&] { return QStringLiteral("Zeile %1 der Datei %2 ").arg(zeilen_).arg(datei_); };
        // The line as the program reads it later: what passes here, it can read.
        const ErgebnisMit<ZiehungsZeile> gelesen = ZiehungsZeileLesen(text);
        if (!gelesen) {
            fehler_ = zeileText() + gelesen.grund;
            return;
        }
        Ziehung e;
        e.datum = datumsZahl(gelesen->tag, gelesen->monat, gelesen->jahr);
        if (!zahlenGenerisch(gelesen->zahlen.data(), e.zahlen)) {
            fehler_ = zeileText() + zahlenFehler(gelesen->zahlen.data()) + QLatin1Char('.');
            return;
        }
        neu(e);
    }

    QString datei_;
    bool text_;
    bool aufsteigend_;
    Kerne kerne_;
    QString fehler_;                 // the first fault found; nothing after it is read
    qint64 bytes_ = 0;
    qint64 saetze_ = 0;              // records read
    qint64 zeilen_ = 0;              // lines read
    QByteArray rest_;                // a record or line cut by the end of a piece
    std::vector<Ziehung> ziehungen_;
    const std::vector<Ziehung>* vorbild_ = nullptr;
    qint64 anzahl_ = 0;              // draws read
    qint64 abweichung_ = -1;
    int32_t abweichendesDatum_ = 0;
};

modDatPruefung::modDatPruefung() = default;
modDatPruefung::~modDatPruefung() { nebenher_.reset(); }

ErgebnisMit<std::vector<modDatPruefung::Ziehung>> modDatPruefung::pruefeDatDatei(const QString& datei, const QByteArray& inhalt,
                                                                                  bool aufsteigend)
{
    Leser l(datei, false, aufsteigend);
    l.weiter(inhalt.constData(), inhalt.size());
    return l.ende();
}

ErgebnisMit<std::vector<modDatPruefung::Ziehung>> modDatPruefung::pruefeTextForm(const QString& datei, const QByteArray& inhalt)
{
    Leser l(datei, true, false);
    l.weiter(inhalt.constData(), inhalt.size());
    return l.ende();
}

// The reading of a file on a thread of its own: the pieces handed in are copied into blocks,
// which the thread reads in their order while the caller goes on.
class modDatPruefung::Nebenher {
public:
    explicit Nebenher(Leser& leser) : leser_(leser), faden_([this] { lesen(); }) {}
    ~Nebenher() { ende(); }

    void weiter(const char* daten, qsizetype laenge)
    {
        if (gescheitert_)
            return;   // the check has failed: nothing more is read
        while (laenge > 0) {
            if (!offen_)
                offen_ = leererBlock();
            const qsizetype k = std::min(laenge, kBlock - offen_->laenge);
            std::memcpy(offen_->daten.get() + offen_->laenge, daten, size_t(k));
            offen_->laenge += k;
            daten += k;
            laenge -= k;
            if (offen_->laenge == kBlock)
                abgeben();
        }
    }

    // Waits until everything handed in is read.
    void ende()
    {
        if (!faden_.joinable())
            return;
        if (offen_ && offen_->laenge > 0)
            abgeben();
        {
            const std::lock_guard<std::mutex> sperre(m_);
            schluss_ = true;
        }
        gefuellt_.notify_one();
        faden_.join();
    }
    // After ende(): what ended the reading early (too little memory, say), null when nothing did.
    std::exception_ptr fehler() const { return fehler_; }

private:
    static constexpr qsizetype kBlock = 256 * 1024;
    static constexpr size_t kHoechstens = 32;   // blocks waiting: the caller waits beyond that
    struct Block {
        std::unique_ptr<char[]> daten{new char[kBlock]};
        qsizetype laenge = 0;
    };

    std::unique_ptr<Block> leererBlock()
    {
        {
            const std::lock_guard<std::mutex> sperre(m_);
            if (!frei_.empty()) {
                std::unique_ptr<Block> b = std::move(frei_.back());
                frei_.pop_back();
                b->laenge = 0;
                return b;
            }
        }
        return std::make_unique<Block>();
    }

    void abgeben()
    {
        {
            std::unique_lock<std::mutex> sperre(m_);
            geleert_.wait(sperre, [&] { return volle_.size() < kHoechstens || fehler_; });
            if (fehler_) {
                offen_->laenge = 0;   // the reading has ended: the block is not read
                return;
            }
            volle_.push_back(std::move(offen_));
        }
        gefuellt_.notify_one();
    }

    void lesen()
    {
        try {
            std::unique_lock<std::mutex> sperre(m_);
            for (;;) {
                gefuellt_.wait(sperre, [&] { return !volle_.empty() || schluss_; });
                if (volle_.empty())
                    return;
                std::unique_ptr<Block> b = std::move(volle_.front());
                volle_.pop_front();
                geleert_.notify_one();
                sperre.unlock();
                leser_.weiter(b->daten.get(), b->laenge);
                sperre.lock();
                frei_.push_back(std::move(b));
            }
        } catch (...) {
            // Out of memory, say: the reading ends here, and the caller hears why at ende().
            {
                const std::lock_guard<std::mutex> sperre(m_);
                fehler_ = std::current_exception();
                volle_.clear();
            }
            gescheitert_ = true;
            geleert_.notify_one();
        }
    }

    Leser& leser_;
    std::mutex m_;
    std::condition_variable gefuellt_, geleert_;
    std::deque<std::unique_ptr<Block>> volle_;
    std::vector<std::unique_ptr<Block>> frei_;
    std::unique_ptr<Block> offen_;
    bool schluss_ = false;
    std::exception_ptr fehler_;             // what ended the reading early
    std::atomic<bool> gescheitert_{false};  // the same, for the caller without the lock
    std::thread faden_;   // last: it starts once everything above stands
};

void modDatPruefung::beginne(const QString& datei)
{
    starte(datei);
    try {
        nebenher_ = std::make_unique<Nebenher>(*laufend_);
    } catch (const std::system_error&) {
        nebenher_.reset();   // no thread to be had: the pieces are read as they come
    }
}

void modDatPruefung::starte(const QString& datei)
{
    nebenher_.reset();
    const bool text = datei.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
    const bool sortiert = datei.compare(QLatin1String("KENOsort.dat"), Qt::CaseInsensitive) == 0;
    laufend_ = std::make_unique<Leser>(datei, text, sortiert);
    // Every file of the set that passed holds the draws of the first: the others are compared
    // with it as they are read, and not kept.
    if (!geprueft_.empty())
        laufend_->vergleicheMit(&geprueft_.front().ziehungen);
}

void modDatPruefung::weiter(const char* daten, qsizetype laenge)
{
    if (nebenher_)
        nebenher_->weiter(daten, laenge);
    else if (laufend_)
        laufend_->weiter(daten, laenge);
}

Ergebnis modDatPruefung::beende()
{
    std::exception_ptr fehler;
    if (nebenher_) {
        nebenher_->ende();   // everything handed in is read
        fehler = nebenher_->fehler();
        nebenher_.reset();
    }
    if (!laufend_)
        return Ergebnis::ok();
    const std::unique_ptr<Leser> l = std::move(laufend_);
    if (fehler)
        return Ergebnis::fehler(platform::mitUrsache(QStringLiteral("Die Datei %1 konnte nicht geprüft werden.").arg(l->datei()),
                                                     platform::ausnahmeText(fehler)));
    ErgebnisMit<std::vector<Ziehung>> gelesen = l->ende();
    if (!gelesen)
        return gelesen.status();
    const QString& datei = l->datei();
    if (!geprueft_.empty()) {
        const Stand& s = geprueft_.front();
        if (qint64(s.ziehungen.size()) != l->anzahl())
            return Ergebnis::fehler(
                QStringLiteral("Die Datei %1 enthält %2 Ziehungen, %3 aber %4; die Dateien passen nicht zusammen.")
                    .arg(datei)
                    .arg(l->anzahl())
                    .arg(s.datei)
                    .arg(s.ziehungen.size()));
        if (const qint64 i = l->ersteAbweichung(); i >= 0)
            return Ergebnis::fehler(
                QStringLiteral("Ziehung %1 der Datei %2 (%3) stimmt nicht mit %4 (%5) überein.")
                    .arg(i + 1)
                    .arg(datei, datumsText(l->abweichendesDatum()), s.datei, datumsText(s.ziehungen[size_t(i)].datum)));
    }
    geprueft_.push_back({datei, std::move(gelesen.wert)});
    return Ergebnis::ok();
}

Ergebnis modDatPruefung::pruefe(const QString& datei, const QByteArray& inhalt)
{
    starte(datei);
    laufend_->weiter(inhalt.constData(), inhalt.size());
    return beende();
}
