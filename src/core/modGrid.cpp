#include "core/modGrid.h"

#include "core/modSubroutinen.h"
#include "core/modTippliste.h"
#include "platform/atomicfile.h"
#include "platform/fileerror.h"

#include <QByteArray>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstring>

namespace grid {
namespace {

const QString kFehler = QStringLiteral("FEHLER!");
constexpr qint64 kLeseBlock = 65536;   // records per read when a whole file is walked
constexpr qint64 kLoeschBlock = 16384; // records per step of a row delete, one report each

// The leading whole number of a slip-number field, read straight from the record bytes when
// a whole file is walked (digits only, as Val reads them). Inlined: the passes over a whole
// file call it for every record.
[[gnu::always_inline]] inline long long wertVon(const char* p, qsizetype len)
{
    qsizetype i = 0;
    while (i < len && (p[i] == ' ' || p[i] == '\t'))
        ++i;
    bool negativ = false;
    if (i < len && (p[i] == '-' || p[i] == '+')) {
        negativ = p[i] == '-';
        ++i;
    }
    long long v = 0;
    int stellen = 0;
    while (i < len && p[i] >= '0' && p[i] <= '9' && stellen < 18) {
        v = v * 10 + (p[i] - '0');
        ++i;
        ++stellen;
    }
    return negativ ? -v : v;
}

// Val of the slip-number field. A field of digits, blanks and zero bytes with signs at most
// (that of every tip) holds no decimal point or exponent: its value is read from the bytes,
// without making a text of it, as the grid does for every row it shows.
double scheinNrWert(const TippSatz& t)
{
    const bool einfach = std::all_of(t.scheinNr.begin(), t.scheinNr.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == ' ' || c == '\0' || c == '+' || c == '-';
    });
    return einfach ? static_cast<double>(wertVon(t.scheinNr.data(), 5)) : Val(t.scheinNrText());
}

QString fuenfstellig(long long v)
{
    const QString ziffern = QString::number(v < 0 ? -v : v).rightJustified(5, QLatin1Char('0'));
    return v < 0 ? QLatin1Char('-') + ziffern : ziffern;
}

} // namespace

qint64 scheinDerZeile(qint64 zeile, int tippsJeSchein)
{
    const int t = tippsJeSchein > 0 ? tippsJeSchein : 1;
    return (zeile + t - 1) / t;
}

bool ersteZeileDesScheins(qint64 zeile, int tippsJeSchein)
{
    const int t = tippsJeSchein > 0 ? tippsJeSchein : 1;
    return zeile <= 1 || (zeile - 1) % t == 0;
}

long long scheinNrZahl(const TippSatz& t)
{
    // An exponent makes a field of five characters any size ("9E99 "): the value is held to
    // the largest five-digit number, so that it stays a whole number a slip number can take.
    constexpr double kGrenze = 99999;
    const double v = scheinNrWert(t);
    return qRound64(v >= -kGrenze && v <= kGrenze ? v : v < 0 ? -kGrenze : kGrenze);
}

bool brauchtReparatur(const TippSatz& t) { return KannTippSein(t) && (scheinNrWert(t) == 0 || t.einsatz < 100); }

QString scheinNrAnzeige(const TippSatz& t) { return fuenfstellig(scheinNrZahl(t)); }

Einwand zahlPruefen(const TippSatz& tipp, int spalte, const QString& eingabe)
{
    if (eingabe.trimmed().isEmpty())
        return {};
    const double v = Val(eingabe);
    const QString loeschen = QStringLiteral("\r\nDie Eingabe wird gelöscht!");
    for (int c = SpZ1; c <= SpZ10; ++c) {
        if (c == spalte)
            continue;
        if (v <= 0)
            return {QStringLiteral("Der Wert Null ist nicht als Zahl nicht zulässig!") + loeschen,
                    QStringLiteral("Eingabefehler: Zahl unzulässig")};
        if (v == tipp.z[static_cast<size_t>(c - SpZ1)])
            return {eingabe + QStringLiteral(" existiert bereits in dieser Tippreihe") + loeschen,
                    QStringLiteral("Eingabefehler: Zahl doppelt")};
    }
    return {};
}

bool zahlZuGross(const QString& editorText) { return Val(editorText) > 70; }

uint8_t zahlAusText(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char('-'));
    return static_cast<uint8_t>(std::clamp<long long>(qRound64(Val(t)), 0, 255));
}

// ---- slip numbers in use ----

void ScheinNrVorrat::leeren()
{
    aufgebaut_ = false;
    saetze_ = -1;
    anzahl_.clear();
    freie_.clear();
    platz_.clear();
}

void ScheinNrVorrat::vorbereiten()
{
    anzahl_.assign(Hoechste + 1, 0);
    freie_.resize(Hoechste);
    platz_.assign(Hoechste + 1, -1);
    for (int n = 1; n <= Hoechste; ++n) {
        freie_[static_cast<size_t>(n - 1)] = n;
        platz_[static_cast<size_t>(n)] = n - 1;
    }
    aufgebaut_ = true;
}

bool ScheinNrVorrat::aufbauen(const QString& pfad)
{
    vorbereiten();
    saetze_ = 0;
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return !f.exists();
    // One buffer for the whole pass: memory fresh from the system for every block costs more
    // than reading it.
    QByteArray buf(kLeseBlock * TippSatz::Size, Qt::Uninitialized);
    for (;;) {
        const qint64 gelesen = f.read(buf.data(), buf.size());
        const qsizetype n = std::max<qint64>(0, gelesen) / TippSatz::Size;
        for (qsizetype i = 0; i < n; ++i)
            belegen(wertVon(buf.constData() + i * TippSatz::Size + 10, 5));
        saetze_ += n;
        if (gelesen < buf.size())
            break;
    }
    return true;
}

void ScheinNrVorrat::belegen(long long nr)
{
    if (nr < 1 || nr > Hoechste)
        return;
    if (!aufgebaut_)
        vorbereiten();
    const auto n = static_cast<size_t>(nr);
    if (anzahl_[n]++ != 0)
        return;
    const int i = platz_[n];
    const int letzte = freie_.back();
    freie_[static_cast<size_t>(i)] = letzte;
    platz_[static_cast<size_t>(letzte)] = i;
    freie_.pop_back();
    platz_[n] = -1;
}

int ScheinNrVorrat::ziehen(std::mt19937& zufall)
{
    if (!aufgebaut_)
        vorbereiten();
    int nr;
    if (freie_.empty()) {
        nr = std::uniform_int_distribution<int>(1, Hoechste)(zufall);
    } else {
        const auto i = std::uniform_int_distribution<size_t>(0, freie_.size() - 1)(zufall);
        nr = freie_[i];
    }
    belegen(nr);
    return nr;
}

// ---- the open tip list ----

TippListe::TippListe(int blockZeilen, int maxBloecke)
    : blockZeilen_(std::max(1, blockZeilen)), maxBloecke_(std::max(2, maxBloecke)),
      zufall_(std::random_device{}())
{
}

TippListe::~TippListe() { schliessen(); }

Ergebnis TippListe::oeffnen(const QString& pfad, ScheinNrVorrat* vorrat)
{
    const std::lock_guard sperre(sperre_);
    schliessen();
    fehler_.clear();
    fehlercode_ = 0;
    pfad_ = pfad;
    datei_.setFileName(pfad);
    if (datei_.exists()) {
        // Unbuffered: a write that fails leaves nothing behind that a later flush or the
        // close could still put into the file.
        if (!datei_.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
            // A list that cannot be written is still shown; its writes report why.
            merkeFehler();
            if (!datei_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
                merkeFehler();
                return Ergebnis::fehler(fehler_);
            }
        }
        anzahl_ = datei_.size() / TippSatz::Size;
    }
    if (vorrat && vorrat->aufgebaut() && vorrat->saetze() == anzahl_)
        vorrat_ = std::move(*vorrat);
    offen_ = true;
    return Ergebnis::ok();
}

void TippListe::schliessen()
{
    const std::lock_guard sperre(sperre_);
    datei_.close();
    cache_.clear();
    vorrat_.leeren();
    offen_ = false;
    anzahl_ = 0;
}

void TippListe::merkeFehler()
{
    fehlercode_ = static_cast<int>(datei_.error());
    fehler_ = platform::dateifehlerText(datei_);
}

bool TippListe::zumSchreiben()
{
    if (datei_.isOpen())
        return datei_.openMode() & QIODevice::WriteOnly;   // else the reason stands from oeffnen()
    datei_.setFileName(pfad_);
    if (!datei_.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        merkeFehler();
        return false;
    }
    return true;
}

bool TippListe::nochDieselbe() const
{
    struct stat offen {}, amPfad {};
    return ::fstat(datei_.handle(), &offen) == 0 && ::stat(QFile::encodeName(pfad_).constData(), &amPfad) == 0
           && offen.st_dev == amPfad.st_dev && offen.st_ino == amPfad.st_ino;
}

bool TippListe::schreiben(qint64 n, const TippSatz* recs, qint64 anzahl)
{
    if (!zumSchreiben())
        return false;
    // A list deleted, renamed or replaced by another program while it is shown: writing into
    // the file still held open would lose the rows without a trace.
    if (!nochDieselbe()) {
        fehlercode_ = static_cast<int>(QFileDevice::WriteError);
        fehler_ = QStringLiteral("Die Tippliste wurde inzwischen gelöscht, umbenannt oder ersetzt.");
        return false;
    }
    QByteArray buf(anzahl * TippSatz::Size, '\0');
    for (qint64 i = 0; i < anzahl; ++i)
        recs[i].toBytes(buf.data() + i * TippSatz::Size);
    const qint64 pos = (n - 1) * TippSatz::Size;
    const qint64 laengeVorher = datei_.size();
    const qint64 zuwachs = std::max<qint64>(0, pos + buf.size() - laengeVorher);
    if (platform::takeDiskSpace(zuwachs) < zuwachs) {
        fehlercode_ = static_cast<int>(QFileDevice::ResourceError);
        fehler_ = platform::datentraegerVollText();
        return false;
    }
    if (!datei_.seek(pos) || datei_.write(buf) != buf.size() || !datei_.flush()) {
        merkeFehler();
        if (fehler_.isEmpty()) {   // written in part, without a reason from the system
            fehlercode_ = static_cast<int>(QFileDevice::WriteError);
            fehler_ = platform::dateifehlerText(QFileDevice::WriteError, QString());
        }
        // A record appended only in part would be a torn tail: the list keeps its length.
        if (zuwachs > 0 && ::ftruncate(datei_.handle(), laengeVorher) != 0)
            return false;   // the cause of the failed write stays the one reported
        return false;
    }
    return true;
}

const TippListe::Block& TippListe::block(qint64 index)
{
    if (auto it = cache_.find(index); it != cache_.end())
        return it->second;

    Block recs;
    const qint64 erste = index * blockZeilen_ + 1;
    const qint64 n = std::min<qint64>(blockZeilen_, anzahl_ - erste + 1);
    if (n > 0 && datei_.seek((erste - 1) * TippSatz::Size)) {
        const QByteArray buf = datei_.read(n * TippSatz::Size);
        recs.resize(static_cast<size_t>(buf.size() / TippSatz::Size));
        for (size_t i = 0; i < recs.size(); ++i)
            recs[i].fromBytes(buf.constData() + static_cast<qsizetype>(i) * TippSatz::Size);
    }

    // Repairs, in row order, so that a row copies the repaired number of the row above.
    // A record that cannot be a tip at all (a foreign file opened as a list) is left as it is.
    qint64 vonGeaendert = -1, bisGeaendert = -1;
    for (size_t i = 0; i < recs.size(); ++i) {
        TippSatz& t = recs[i];
        if (!brauchtReparatur(t))
            continue;
        const qint64 zeileNr = erste + static_cast<qint64>(i);
        bool geaendert = false;
        if (scheinNrWert(t) == 0) {
            t.setScheinNr(scheinNrImSchein(zeileNr, &recs, erste));
            geaendert = true;
        }
        if (t.einsatz < 100) {
            t.einsatz = 100;
            geaendert = true;
        }
        if (geaendert) {
            if (vonGeaendert < 0)
                vonGeaendert = static_cast<qint64>(i);
            bisGeaendert = static_cast<qint64>(i);
        }
    }
    if (vonGeaendert >= 0)
        schreiben(erste + vonGeaendert, recs.data() + vonGeaendert, bisGeaendert - vonGeaendert + 1);

    if (static_cast<int>(cache_.size()) >= maxBloecke_)
        cache_.clear();
    return cache_.emplace(index, std::move(recs)).first->second;
}

TippSatz TippListe::zeile(qint64 n)
{
    const std::lock_guard sperre(sperre_);
    TippSatz t;
    if (!offen_ || n < 1 || n > anzahl_) {
        t.scheinNr.fill(' ');
        return t;
    }
    const Block& b = block((n - 1) / blockZeilen_);
    const auto i = static_cast<size_t>((n - 1) % blockZeilen_);
    if (i < b.size())
        return b[i];
    t.scheinNr.fill(' ');
    return t;
}

QString TippListe::neueScheinNr(qint64 n)
{
    const std::lock_guard sperre(sperre_);
    return scheinNrImSchein(n, nullptr, 0);
}

QString TippListe::scheinNrImSchein(qint64 n, const Block* recs, qint64 erste)
{
    // Rows above n in its slip, nearest first. A record that is no tip (a number twice, from
    // an older list) carries no slip number of its own worth copying: it is passed over, so
    // the rows below it keep the slip's number.
    for (qint64 k = n - 1; k >= 1 && !ersteZeileDesScheins(k + 1, tippsJeSchein_); --k) {
        TippSatz t;
        if (recs && k >= erste && k - erste < static_cast<qint64>(recs->size())) {
            t = (*recs)[static_cast<size_t>(k - erste)];
        } else if (k <= anzahl_) {
            t = zeile(k);
        } else {
            // A row beyond those shown (a caller appending records itself): read it directly.
            QFile eigene(pfad_);
            QFile& f = datei_.isOpen() ? datei_ : eigene;
            char buf[TippSatz::Size];
            if (!(f.isOpen() || f.open(QIODevice::ReadOnly)) || !f.seek((k - 1) * TippSatz::Size)
                || f.read(buf, TippSatz::Size) != TippSatz::Size)
                continue;
            t.fromBytes(buf);
        }
        if (KannTippSein(t) && scheinNrWert(t) != 0)
            return scheinNrAnzeige(t);
    }
    if (!vorrat_.aufgebaut())
        vorrat_.aufbauen(pfad_);
    return fuenfstellig(vorrat_.ziehen(zufall_));
}

ErgebnisMit<int> TippListe::zahlSetzen(qint64 n, int slot, uint8_t wert)
{
    const std::lock_guard sperre(sperre_);
    if (!offen_ || slot < 1 || slot > 10)
        return fehlschlag();
    if (anzahl_ == 0 && n == 1) {
        TippSatz t;
        t.setScheinNr(neueScheinNr(1));
        t.einsatz = 100;
        t.z[static_cast<size_t>(slot - 1)] = wert;
        return anhaengen(t);
    }
    if (n < 1 || n > anzahl_)
        return fehlschlag();
    // Read the record as it is on disk now, change the one number, write it back.
    char buf[TippSatz::Size];
    if (!datei_.seek((n - 1) * TippSatz::Size) || datei_.read(buf, TippSatz::Size) != TippSatz::Size) {
        merkeFehler();
        return fehlschlag();
    }
    TippSatz t;
    t.fromBytes(buf);
    t.z[static_cast<size_t>(slot - 1)] = wert;
    if (!schreiben(n, &t, 1))
        return fehlschlag();
    if (auto it = cache_.find((n - 1) / blockZeilen_); it != cache_.end()) {
        const auto i = static_cast<size_t>((n - 1) % blockZeilen_);
        if (i < it->second.size())
            it->second[i].z = t.z;
    }
    return Ergebnis::ok();
}

bool TippListe::angehaengtVonAnderen()
{
    const std::lock_guard sperre(sperre_);
    if (!offen_)
        return false;
    const qint64 aufPlatte = datei_.size() / TippSatz::Size;
    if (aufPlatte <= anzahl_)
        return false;
    anzahl_ = aufPlatte;
    cache_.clear();
    vorrat_.leeren();
    return true;
}

ErgebnisMit<int> TippListe::anhaengen(const TippSatz& rec)
{
    const std::lock_guard sperre(sperre_);
    if (!offen_ || !zumSchreiben())
        return fehlschlag();
    // Other windows append to the list while the grid shows it (the number selection, the
    // generators): the new row goes after the last record on disk, never over one of theirs.
    angehaengtVonAnderen();
    if (!schreiben(anzahl_ + 1, &rec, 1))
        return fehlschlag();
    ++anzahl_;
    // Keep the cached last block when the new record simply extends it.
    if (auto it = cache_.find((anzahl_ - 1) / blockZeilen_); it != cache_.end()) {
        const bool passt = static_cast<qint64>(it->second.size()) == (anzahl_ - 1) % blockZeilen_
                           && scheinNrWert(rec) != 0 && rec.einsatz >= 100;
        if (passt)
            it->second.push_back(rec);
        else
            cache_.erase(it);
    }
    if (vorrat_.aufgebaut())
        vorrat_.belegen(qRound64(scheinNrWert(rec)));
    return Ergebnis::ok();
}

// ---- deleting a row ----

Ergebnis zeileLoeschen(const QString& pfad, qint64 a, int tippsJeSchein, const platform::Progress& progress)
{
    const int t = tippsJeSchein > 0 ? tippsJeSchein : 1;
    QFile quelle(pfad);
    platform::AtomicFile ziel(pfad);
    auto fehlschlag = [&](const QString& warum) {
        ziel.cancel();
        return Ergebnis::fehler(warum);
    };
    if (!quelle.open(QIODevice::ReadOnly))
        return fehlschlag(platform::dateifehlerText(quelle));
    const qint64 anzahl = quelle.size() / TippSatz::Size;
    if (!ziel.open())
        return fehlschlag(ziel.errorString());

    char merk[5] = {'0', '0', '0', '0', '0'};
    qint64 j = 0;
    for (qint64 start = 1; start <= anzahl; start += kLoeschBlock) {
        const qint64 n = std::min(kLoeschBlock, anzahl - start + 1);
        QByteArray buf = quelle.read(n * TippSatz::Size);
        if (buf.size() != n * TippSatz::Size)
            return fehlschlag(platform::dateifehlerText(quelle));
        QByteArray aus;
        aus.reserve(buf.size());
        for (qint64 i = 0; i < n; ++i) {
            if (start + i == a)
                continue;
            char* p = buf.data() + i * TippSatz::Size;
            if (j++ % t == 0)
                std::memcpy(merk, p + 10, 5);
            else
                std::memcpy(p + 10, merk, 5);
            aus.append(p, TippSatz::Size);
        }
        if (!ziel.write(aus))
            return fehlschlag(ziel.errorString());
        progress(std::min(start + n, anzahl) - 1, anzahl);   // the end once the list is replaced
    }
    quelle.close();
    if (!ziel.commit([&](qint64, qint64) { return progress(anzahl - 1, anzahl); }))
        return fehlschlag(ziel.errorString());
    if (anzahl > 0)
        progress(anzahl, anzahl);
    return Ergebnis::ok();
}

// ---- the last draw ----

QString letzteZiehungText(const QString& pfad, std::array<uint8_t, 21>* zahlen)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return kFehler;
    const qint64 n = f.size() / ZiehungsSatz::Size;
    char buf[ZiehungsSatz::Size];
    if (n < 1 || !f.seek((n - 1) * ZiehungsSatz::Size) || f.read(buf, ZiehungsSatz::Size) != ZiehungsSatz::Size)
        return kFehler;
    ZiehungsSatz z;
    z.fromBytes(buf);
    // A draw is 20 different numbers of 1 to 70; anything else is a damaged record.
    std::array<bool, 71> gesehen{};
    for (const uint8_t v : z.z) {
        if (v < 1 || v > 70 || gesehen[v])
            return kFehler;
        gesehen[v] = true;
    }
    QString text = QLatin1Char('(') + z.datumText() + QStringLiteral(") ");
    for (int i = 0; i < 20; ++i) {
        const int v = z.z[static_cast<size_t>(i)];
        text += QString::number(v).rightJustified(2, QLatin1Char('0')) + QLatin1Char(' ');
        if (zahlen)
            (*zahlen)[static_cast<size_t>(i + 1)] = static_cast<uint8_t>(v);
    }
    return text.trimmed();
}

} // namespace grid
