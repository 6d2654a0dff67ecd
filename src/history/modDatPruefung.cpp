#include "history/modDatPruefung.h"

#include "core/modZiehungen.h"
#include "core/recordtext.h"

#include <algorithm>
#include <bit>
#include <cstring>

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

// True when the 20 numbers are different and 1..70; sortiert then holds them ascending.
inline bool zahlenGut(const std::array<uint8_t, 20>& z, std::array<uint8_t, 20>& sortiert)
{
    // The numbers as bits of two words (number n: bit n of the 128), with no branch and no
    // load in the loop: a number twice leaves fewer than 20 bits to read back.
    uint64_t maske[2] = {0, 0};
    bool imBereich = true;
    for (uint8_t n : z) {
        imBereich &= unsigned(n - 1) < 70;
        const uint64_t bit = uint64_t(1) << (n & 63);
        maske[0] |= n < 64 ? bit : 0;
        maske[1] |= n >= 64 ? bit : 0;
    }
    if (!imBereich)
        return false;
    size_t k = 0;
    for (int w = 0; w < 2; ++w)
        for (uint64_t m = maske[w]; m != 0; m &= m - 1)
            sortiert[k++] = uint8_t(w * 64 + std::countr_zero(m));
    return k == 20;
}

inline bool gleich(const Ziehung& a, const Ziehung& b)
{
    return a.datum == b.datum && std::memcmp(a.zahlen.data(), b.zahlen.data(), sizeof a.zahlen) == 0;
}

// Why zahlenGut() refused the numbers.
QString zahlenFehler(const std::array<uint8_t, 20>& z)
{
    bool gesehen[71] = {};
    for (uint8_t n : z) {
        if (n < 1 || n > 70)
            return QStringLiteral("enthält die Zahl %1; erlaubt sind nur 1 bis 70").arg(n);
        if (gesehen[n])
            return QStringLiteral("enthält die Zahl %1 mehrfach").arg(n);
        gesehen[n] = true;
    }
    return QString();
}

} // namespace

// One file read piece by piece: the first fault in the order of the file is its reason.
class modDatPruefung::Leser {
public:
    Leser(const QString& datei, bool text, bool aufsteigend) : datei_(datei), text_(text), aufsteigend_(aufsteigend) {}

    void weiter(const char* p, qsizetype n)
    {
        bytes_ += n;
        if (text_)
            texte(p, n);
        else
            saetze(p, n);
    }

    // The reason, "" when the file is sound; the draws read go to out.
    QString ende(std::vector<Ziehung>* out)
    {
        if (text_ && fehler_.isEmpty() && !rest_.isEmpty())
            zeile(rest_.constData(), rest_.size());
        rest_.clear();
        *out = std::move(ziehungen_);
        if (text_) {
            if (zeilen_ == 0)
                return kopfFehler();
            if (fehler_.isEmpty() && anzahl_ == 0)
                return QStringLiteral("Die Datei %1 enthält keine Ziehungen.").arg(datei_);
            return fehler_;
        }
        if (bytes_ == 0)
            return QStringLiteral("Die Datei %1 ist leer.").arg(datei_);
        if (bytes_ % ZiehungsSatz::Size != 0)
            return QStringLiteral("Die Datei %1 ist keine Ziehungsdatei: ihre Länge (%2 Bytes) ist kein Vielfaches von 30.")
                .arg(datei_)
                .arg(bytes_);
        return fehler_;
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
        } else if (abweichung_ < 0 && anzahl_ < qint64(vorbild_->size()) && !gleich(e, (*vorbild_)[size_t(anzahl_)])) {
            abweichung_ = anzahl_;
            abweichendesDatum_ = e.datum;
        }
        ++anzahl_;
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
        ZiehungsSatz z;
        z.fromBytes(p);
        ++saetze_;
        auto satzText = [&] { return QStringLiteral("Satz %1 der Datei %2 ").arg(saetze_).arg(datei_); };
        Ziehung e;
        e.datum = datumAusSatz(z.datum);
        if (e.datum == 0) {
            fehler_ = satzText()
                      + QStringLiteral("hat kein gültiges Datum (\"%1\").").arg(z.datumText().replace(QChar(0), QChar(' ')).trimmed());
            return;
        }
        if (!zahlenGut(z.z, e.zahlen)) {
            fehler_ = satzText() + zahlenFehler(z.z) + QLatin1Char('.');
            return;
        }
        if (aufsteigend_ && !std::is_sorted(z.z.begin(), z.z.end())) {
            fehler_ = satzText() + QStringLiteral("hat die Zahlen nicht aufsteigend.");
            return;
        }
        neu(e);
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
        ZiehungsZeile gelesen;
        if (const QString f = ZiehungsZeileLesen(text, gelesen); !f.isEmpty()) {
            fehler_ = zeileText() + f;
            return;
        }
        Ziehung e;
        e.datum = datumsZahl(gelesen.tag, gelesen.monat, gelesen.jahr);
        if (!zahlenGut(gelesen.zahlen, e.zahlen)) {
            fehler_ = zeileText() + zahlenFehler(gelesen.zahlen) + QLatin1Char('.');
            return;
        }
        neu(e);
    }

    QString datei_;
    bool text_;
    bool aufsteigend_;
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
modDatPruefung::~modDatPruefung() = default;

QString modDatPruefung::pruefeDatDatei(const QString& datei, const QByteArray& inhalt, bool aufsteigend, std::vector<Ziehung>* out)
{
    Leser l(datei, false, aufsteigend);
    l.weiter(inhalt.constData(), inhalt.size());
    return l.ende(out);
}

QString modDatPruefung::pruefeTextForm(const QString& datei, const QByteArray& inhalt, std::vector<Ziehung>* out)
{
    Leser l(datei, true, false);
    l.weiter(inhalt.constData(), inhalt.size());
    return l.ende(out);
}

void modDatPruefung::beginne(const QString& datei)
{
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
    if (laufend_)
        laufend_->weiter(daten, laenge);
}

QString modDatPruefung::beende()
{
    if (!laufend_)
        return QString();
    const std::unique_ptr<Leser> l = std::move(laufend_);
    Stand neu{l->datei(), {}};
    if (const QString fehler = l->ende(&neu.ziehungen); !fehler.isEmpty())
        return fehler;
    const QString& datei = neu.datei;
    if (!geprueft_.empty()) {
        const Stand& s = geprueft_.front();
        if (qint64(s.ziehungen.size()) != l->anzahl())
            return QStringLiteral("Die Datei %1 enthält %2 Ziehungen, %3 aber %4; die Dateien passen nicht zusammen.")
                .arg(datei)
                .arg(l->anzahl())
                .arg(s.datei)
                .arg(s.ziehungen.size());
        if (const qint64 i = l->ersteAbweichung(); i >= 0)
            return QStringLiteral("Ziehung %1 der Datei %2 (%3) stimmt nicht mit %4 (%5) überein.")
                .arg(i + 1)
                .arg(datei, datumsText(l->abweichendesDatum()), s.datei, datumsText(s.ziehungen[size_t(i)].datum));
    }
    geprueft_.push_back(std::move(neu));
    return QString();
}

QString modDatPruefung::pruefe(const QString& datei, const QByteArray& inhalt)
{
    beginne(datei);
    weiter(inhalt.constData(), inhalt.size());
    return beende();
}
