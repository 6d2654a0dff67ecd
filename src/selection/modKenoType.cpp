/*
 * Works out how many KENO tips a choice of numbers allows, picks a generator for the wanted
 * amount, and writes the tips into a tip list. Generieren hands the order to one of three
 * generators: an even shuffle, independent random draws, or a walk through all combinations. They
 * share one course: open the list, note its row count, append records, then let abschliessen close
 * it and work out the counts. Berichter carries progress out and the wish to cancel back in, while
 * Stillstand ends a random search that no longer finds anything. The end digit and decade filters
 * are compiled once into bit masks by Filterpruefung, which serves both the generators and the
 * text-based Filter_ functions.
 */
#include "selection/modKenoType.h"

#include "core/modRanking.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/modTippSchreiber.h"
#include "core/modZufall.h"
#include "core/records.h"
#include "core/formate.h"
#include "core/recordtext.h"
#include "core/zahlenbrett.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <bit>

namespace auswahl {

// ---------------------------------------------------------------- full-system sizes

double Calc_MaxTipps(int Index, int N)
{
    // The factors are split into groups because one product has to fit 32 signed bits. With N = 70
    // five factors give 1,452,361,680, just below the limit of 2,147,483,647; a sixth would
    // overflow. The groups are then multiplied as double.
    auto p = [N](int von, int bis) {      // N-von * ... * N-bis as one 32-bit product
        int32_t r = 1;
        for (int i = von; i <= bis; ++i)
            r *= (N - i);
        return static_cast<double>(r);
    };
    // Index is the type less 2, so Index 0 means two numbers per tip: N = 5 gives 5 * 4 / 2 = 10.
    // When N is smaller than the type, one factor is N - N and the result is 0.
    switch (Index + 2) {
    case 2: return p(0, 1) / 2.0;
    case 3: return p(0, 2) / 6.0;
    case 4: return p(0, 3) / 24.0;
    case 5: return p(0, 2) * p(3, 4) / 120.0;
    case 6: return p(0, 3) * p(4, 5) / 720.0;
    case 7: return p(0, 3) * p(4, 6) / 5040.0;
    case 8: return p(0, 4) * p(5, 7) / 40320.0;
    case 9: return p(0, 4) * p(5, 8) / 362880.0;
    case 10: return p(7, 9) * p(0, 3) * p(4, 6) / 3628800.0;
    default: return 0;
    }
}

int MaxEingabeLaenge(double maxTipps)
{
    // The field is as wide as the largest sensible entry, but never wider than nine digits, so
    // what is typed stays at or below 999,999,999 and fits a 32-bit integer. A maximum of 2415
    // gives 4.
    const QString ziffern = QString::number(maxTipps, 'f', 0);
    return std::min<int>(9, static_cast<int>(ziffern.size()));
}

// ---------------------------------------------------------------- choice of generator

TypWahl GeneratorWaehlen(qint64 anzahl, double maxTipps, int W, int S, int pruefzahl)
{
    TypWahl w;
    if (anzahl <= 0)
        return w;
    // Only the exact amount counts as the full system: with 10 possible tips, 10 selects it, while
    // 9 or 11 leave the choice to W and S.
    const bool voll = static_cast<double>(anzahl) == maxTipps;
    Generatorwahl sonst = Generatorwahl::Keiner;
    int pz = 0;
    // W = 1 wins whatever S is, and is the only case that passes the pruefzahl on. W = 0 with S =
    // 1 draws at random; 0/0 and 2/2 shuffle evenly. Any other pair returns the untouched default,
    // even when the amount would match the full system.
    if (W == 1) {
        sonst = Generatorwahl::Gleichverteilt;
        pz = pruefzahl;
    } else if (S == 1 && W == 0) {
        sonst = Generatorwahl::Zufall;
    } else if ((S == 0 && W == 0) || (S == 2 && W == 2)) {
        sonst = Generatorwahl::Gleichverteilt;
    } else {
        return w;
    }
    if (voll) {
        // The full system overrides the generator found above and asks for the options to be
        // locked; the pruefzahl is not handed over here.
        w.generator = Generatorwahl::Vollsystem;
        w.sperren = true;
    } else {
        w.generator = sonst;
        w.pruefzahl = pz;
    }
    return w;
}

// ---------------------------------------------------------------- lock and release

void Optionen_Sperren(std::span<Optionsbox, 3> boxen)
{
    for (Optionsbox& b : boxen) {
        // A box that is already locked is skipped. Without this a second call would store the 2
        // set by the first one in tag, and the user's value would be lost.
        if (!b.aktiv)
            continue;
        b.tag = b.wert;
        b.wert = 2;
        b.aktiv = false;
    }
}

void Optionen_Freigeben(std::span<Optionsbox, 3> boxen)
{
    for (Optionsbox& b : boxen) {
        // Only a box in the state Optionen_Sperren leaves behind, inactive with value 2, gets its
        // tag back. Active boxes keep what the user has chosen since.
        if (b.aktiv || b.wert != 2)
            continue;
        b.wert = b.tag;
        b.tag = 0;
        b.aktiv = true;
    }
}

// ---------------------------------------------------------------- filters

namespace {

std::vector<uint8_t> zahlenAusText(const QString& kandidat)
{
    std::vector<uint8_t> z;
    for (const QString& stueck : kandidat.split(QLatin1Char(' '))) {
        const double v = Val(stueck);
        // Pieces outside 1 to 70 are dropped without a message, and a fraction is cut off by the
        // cast. Repeated numbers stay and are counted twice by the filters.
        if (v >= 1 && v <= 70)
            z.push_back(static_cast<uint8_t>(v));
    }
    return z;
}

uint16_t erlaubteAnzahlen(double min, double max)
{
    // Bit c says whether the count c is allowed: min 2 and max 4 set bits 2, 3 and 4, which is 28.
    // A minimum above the maximum gives 0, so no count passes.
    uint16_t bits = 0;
    for (int c = 0; c <= 10; ++c)
        if (!(min > c) && !(max < c))
            bits = static_cast<uint16_t>(bits | (1u << c));
    return bits;
}

int16_t alsFilterwert(bool besteht) { return besteht ? 0 : -1; }

Filtereinstellungen nur(const Filtereinstellungen& f, int welcher)
{
    // The bounds are copied whole and only the switches are masked, so a filter the user has off
    // stays off even when it is the one asked for.
    Filtereinstellungen g = f;
    g.endziffernBereiche = welcher == 0 && f.endziffernBereiche;
    g.dekadenBereiche = welcher == 1 && f.dekadenBereiche;
    g.endziffernAnzahl = welcher == 2 && f.endziffernAnzahl;
    g.dekadenAnzahl = welcher == 3 && f.dekadenAnzahl;
    return g;
}

int16_t filterAufText(const Filtereinstellungen& f, int welcher, const QString& kandidat)
{
    // Builds a check for this one filter. If it is off, the candidate passes with 0 before its
    // text is even split.
    const Filterpruefung p(nur(f, welcher));
    if (!p.aktiv())
        return 0;
    const std::vector<uint8_t> z = zahlenAusText(kandidat);
    return alsFilterwert(p.besteht(z.data(), static_cast<int>(z.size())));
}

} // namespace

Filterpruefung::Filterpruefung(const Filtereinstellungen& f)
    : ez_(f.endziffernBereiche), dek_(f.dekadenBereiche), ezAnz_(f.endziffernAnzahl), dekAnz_(f.dekadenAnzahl)
{
    // The flag lets besteht return at once when no filter is on; the masks are built regardless,
    // since their switches are tested separately.
    aktiv_ = ez_ || dek_ || ezAnz_ || dekAnz_;
    for (int d = 0; d < 10; ++d)
        ezErlaubt_[d] = erlaubteAnzahlen(f.ezMin[d], f.ezMax[d]);
    for (int j = 0; j < 7; ++j)
        dekErlaubt_[j] = erlaubteAnzahlen(f.dekMin[j], f.dekMax[j]);
    ezAnzErlaubt_ = erlaubteAnzahlen(f.ezAnzMin, f.ezAnzMax);
    dekAnzErlaubt_ = erlaubteAnzahlen(f.dekAnzMin, f.dekAnzMax);
}

bool Filterpruefung::besteht(const uint8_t* zahlen, int k) const
{
    if (!aktiv_)
        return true;
    std::array<uint8_t, 10> ez{};
    std::array<uint8_t, 7> dek{};
    for (int i = 0; i < k; ++i) {
        const int n = zahlen[i];
        if (n < 1 || n > 70)
            continue;
        // Both tallies are taken in one pass over the numbers, as each of the four filters needs
        // only these counts. The order of the numbers therefore does not matter.
        ++ez[static_cast<size_t>(brett::endzifferVon(n))];
        ++dek[static_cast<size_t>(brett::dekadeVon(n))];
    }
    // The mask is shifted down by the count and its lowest bit tested. The cap at 15 keeps the
    // shift inside the 16 bits; bits 11 to 15 are never set, so a count above 10 always fails.
    if (ez_)
        for (int d = 0; d < 10; ++d)
            if (!((ezErlaubt_[d] >> std::min<int>(ez[d], 15)) & 1))
                return false;
    if (dek_)
        for (int j = 0; j < 7; ++j)
            if (!((dekErlaubt_[j] >> std::min<int>(dek[j], 15)) & 1))
                return false;
    // Here the number of different end digits counts, not how often each occurs: tallies of 2, 1
    // and 1 with the rest 0 make 3. It cannot exceed 10, so the shift needs no cap.
    if (ezAnz_) {
        int verschieden = 0;
        for (uint8_t c : ez)
            verschieden += c != 0;
        if (!((ezAnzErlaubt_ >> verschieden) & 1))
            return false;
    }
    if (dekAnz_) {
        int verschieden = 0;
        for (uint8_t c : dek)
            verschieden += c != 0;
        if (!((dekAnzErlaubt_ >> verschieden) & 1))
            return false;
    }
    return true;
}

int16_t Filter_Endziffernbereiche(const Filtereinstellungen& f, const QString& k) { return filterAufText(f, 0, k); }
int16_t Filter_Dekadenbereiche(const Filtereinstellungen& f, const QString& k) { return filterAufText(f, 1, k); }
int16_t Filter_EndziffernAnzahl(const Filtereinstellungen& f, const QString& k) { return filterAufText(f, 2, k); }
int16_t Filter_DekadenAnzahl(const Filtereinstellungen& f, const QString& k) { return filterAufText(f, 3, k); }

// ---------------------------------------------------------------- reports

QString MeldungsText(const GeneratorMeldung& m)
{
    switch (m.art) {
    case GeneratorMeldung::Erstellt:
        return QStringLiteral("erstellt: Tippreihe ") + formatAnzahl(m.wert) + QStringLiteral(" für Kenotyp")
               + QString::number(m.kenoTyp);
    case GeneratorMeldung::ErstelleNr:
        return QStringLiteral("erstelle TippNr. ") + formatAnzahl(m.wert) + QStringLiteral("  für Kenotyp ")
               + QString::number(m.kenoTyp);
    case GeneratorMeldung::Status:
        return QStringLiteral("Status: ") + formatAnzahl(m.wert) + QStringLiteral(" Tippreihen");
    case GeneratorMeldung::Fertig:
        return QStringLiteral("FERTIG: ") + formatAnzahl(m.wert) + QStringLiteral(" Tippreihen");
    case GeneratorMeldung::Abgebrochen:
        return QStringLiteral("ABBRUCH: ") + formatAnzahl(m.wert) + QStringLiteral(" Tippreihen");
    }
    return QString();
}

QString KeineTippdateiText()
{
    return QStringLiteral("Sie haben keinen Dateinamen für den neue Tipp vergeben.\r\n"
                          "Es können deshalb keine Tippreihen gespeichert werden,\r\n"
                          "Bitte vergeben Sie über DATEI > NEU einen Namen für den\r\n"
                          "Tipp und versuchen Sie es erneut.");
}

// ---------------------------------------------------------------- generators

namespace {

// Milliseconds between two reports, which limits the interim ones to about 25 a second.
constexpr int kMeldeMs = 40;

// Passes the latest state on as progress at the reporting points and, while the generator
// works between them, at least every kMeldeMs: the bar's value and maximum and the status text
// (MeldungsText); the end (Fertig, Abgebrochen) fills the bar. A report answered with false
// (the user asked to cancel) makes abgebrochen() true.
class Berichter {
public:
    // Only a reference is kept, so the Progress has to outlive this object. The clock starts here,
    // and a first report before 40 ms have passed needs sofort.
    explicit Berichter(const platform::Progress& p) : progress_(p) { uhr_.start(); }

    bool abgebrochen() const { return abbruch_; }

    // Only stores the state; nothing is sent until tick, punkt or sofort. States that follow each
    // other quickly overwrite one another, and just the latest is shown.
    void setze(GeneratorMeldung::Art art, int typ, qint64 wert, qint64 max)
    {
        m_.art = art;
        m_.kenoTyp = typ;
        m_.wert = wert;
        m_.maximum = max;
        hatMeldung_ = true;
    }
    // Sends now when the last report is older than kMeldeMs (the clock is read every 64 calls).
    void tick()
    {
        if ((++zaehler_ & 63) != 0)
            return;
        if (uhr_.elapsed() >= kMeldeMs)
            sofort();
    }
    // At a reporting point: sends when the last report is older than kMeldeMs.
    void punkt()
    {
        if (uhr_.elapsed() >= kMeldeMs)
            sofort();
    }
    void sofort()
    {
        uhr_.restart();
        if (!hatMeldung_)
            return;
        // An end report is sent as 1 of 1, which fills the bar whatever count it carries. An
        // unknown maximum also becomes 1, so the receiver is never given a range of 0.
        const bool schluss = m_.art == GeneratorMeldung::Fertig || m_.art == GeneratorMeldung::Abgebrochen;
        const qint64 max = schluss || m_.maximum <= 0 ? 1 : m_.maximum;
        const qint64 wert = schluss ? 1 : m_.wert;
        // The flag is never reset: one refusal holds for the rest of the run, even if a later
        // report is answered with true. The generators see it when they next ask abgebrochen().
        if (!progress_(wert, max, MeldungsText(m_)))
            abbruch_ = true;
    }

private:
    const platform::Progress& progress_;
    GeneratorMeldung m_;
    bool hatMeldung_ = false;
    bool abbruch_ = false;
    QElapsedTimer uhr_;
    uint32_t zaehler_ = 0;
};

// The outcome of a generator's result, its counts kept.
void setze(Ergebnis& e, Ergebnis neu)
{
    // The assignment goes through the Ergebnis part alone, so the Generiert value that
    // abschliessen still reads is left as it is.
    e = std::move(neu);
}

// The first 16 bytes of a record as one value, so that two of them combine with one OR.
using Satzkopf = uint8_t __attribute__((vector_size(16)));
inline Satzkopf satzkopf(const char* p)
{
    Satzkopf v;
    // A copy instead of a pointer cast, because the source need not be aligned to 16 bytes.
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Writes the record for the tip in z (k numbers) into the 17 bytes at p.
inline void satzBytes(char* p, const uint8_t* z, int k)
{
    static const char vorlage[TippSatz::Size] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '0', '0', '0', '0', '0', 100, 0};
    // The template goes in first and the numbers over it, so with k = 3 bytes 3 to 9 stay 0. k
    // must be at most 10, or the numbers would run into the fixed bytes behind them.
    std::memcpy(p, vorlage, TippSatz::Size);
    std::memcpy(p, z, static_cast<size_t>(k));
}

// Why candidates were turned away, to name the cause when a generator gets stuck.
enum Grund { Wiederholung, Tippsumme, Gezogen, Filter, AnzahlGruende };

// Watches the attempts since the last accepted tip.
class Stillstand {
public:
    Stillstand(double kombinationen, int ms) : ms_(ms)
    {
        // The patience grows with the number of possible tips: 10 combinations allow 1,040
        // rejections, and 50 million is the ceiling for large types.
        const double grenze = std::min(4.0 * kombinationen + 1000.0, 5.0e7);
        grenze_ = static_cast<qint64>(grenze);
        uhr_.start();
    }
    void angenommen()
    {
        versuche_ = 0;
        gruende_ = {};
        uhr_.restart();
    }
    // True when the generator should give up.
    bool abgelehnt(Grund g)
    {
        ++gruende_[g];
        // Giving up takes three things at once: enough rejections in a row, a multiple of 1024,
        // and ms_ without an accepted tip. The multiple keeps the clock from being read on each
        // attempt; with a limit of 1,040 it is first read at 2,048.
        return ++versuche_ >= grenze_ && (versuche_ & 1023) == 0 && uhr_.elapsed() >= ms_;
    }
    QString text(int typ, qint64 geschrieben, qint64 gewuenscht) const
    {
        // The most frequent reason is named, and on a tie the one that comes first in Grund. The
        // texts below are indexed by that enum, so both have to be kept in the same order.
        int haupt = 0;
        for (int g = 1; g < AnzahlGruende; ++g)
            if (gruende_[g] > gruende_[haupt])
                haupt = g;
        static const char* const ursache[AnzahlGruende] = {
            "alle Tippreihen, die die Bedingungen erfüllen, sind bereits erstellt",
            "kaum eine Tippreihe liegt im Tippsummenbereich",
            "kaum eine Tippreihe ist noch nicht mit dieser Trefferanzahl gezogen worden",
            "kaum eine Tippreihe erfüllt die Endziffern- und Dekadenfilter",
        };
        return QStringLiteral("Für Kenotyp %1 wurden nur %2 von %3 Tippreihen erstellt.\r\n"
                              "Es wird keine weitere Tippreihe gefunden: %4.\r\n"
                              "Bitte lockern Sie die Bedingungen.")
            .arg(typ)
            .arg(formatAnzahl(geschrieben), formatAnzahl(gewuenscht), QString::fromUtf8(ursache[haupt]));
    }

private:
    qint64 grenze_;
    qint64 versuche_ = 0;
    int ms_;
    std::array<qint64, AnzahlGruende> gruende_{};
    QElapsedTimer uhr_;
};


// Opens the list: a Fehler when there is none or it cannot be opened.
Ergebnis oeffnen(const GeneratorAuftrag& a, TippListenSchreiber& w)
{
    // A blank name gets its own explanation on how to create a list, before any attempt to open
    // it.
    if (a.tippDatei.trimmed().isEmpty())
        return Ergebnis::fehler(KeineTippdateiText());
    if (const Ergebnis offen = w.oeffnen(false); !offen)
        return Ergebnis::fehler(QStringLiteral("Die Tippliste kann nicht geöffnet werden: ") + offen.grund);
    return Ergebnis::ok();
}

void abschliessen(TippListenSchreiber& w, ErgebnisMit<Generiert>& e, Berichter& b, int typ)
{
    // At this point e->zeilen still holds the row count the generator read right after opening. It
    // must not be changed in between, since the number of written rows is the difference from it.
    const qint64 vorher = e->zeilen;
    // A failed write is always said: the rows counted above are not all in the list.
    if (!w.schliessen())
        setze(e, Ergebnis::fehler(e.istFehler() ? e.grund + QStringLiteral("\r\n") + w.abbruchMeldung()
                                                : w.abbruchMeldung()));
    e->zeilen = w.zeilen();
    e->geschrieben = e->zeilen - vorher;
    // The final count is read from the writer after closing, and the report is sent without
    // waiting for the 40 ms, so the last thing shown matches the result.
    b.setze(e.istAbgebrochen() ? GeneratorMeldung::Abgebrochen : GeneratorMeldung::Fertig, typ, e->zeilen, 0);
    b.sofort();
}

// The ranks written by one call of the even-use generator: open addressing over 64-bit keys
// (0 = empty; ranks start at 1), grown at half load.
class RangMenge {
public:
    // The size is a power of two of at least twice the expected entries: 1,000 lead to 2,048
    // slots. The expectation is capped at 2^24, so the first table takes at most 256 MiB. erwartet
    // must not be negative, as the cast to size_t would make it huge; the caller returns early for
    // such amounts.
    explicit RangMenge(qint64 erwartet)
    {
        size_t n = 1024;
        while (n < static_cast<size_t>(std::min<qint64>(erwartet, qint64(1) << 24)) * 2)
            n *= 2;
        neu(n);
    }
    void vormerken(int64_t r) const { __builtin_prefetch(&tab_[platz(r)]); }
    bool enthaelt(int64_t r) const
    {
        // Walks on from the home slot until the rank or an empty slot turns up. At least half of
        // the slots are empty, so the loop always ends. A rank of 0 must not be asked for, as it
        // would match an empty slot.
        for (size_t i = platz(r);; i = (i + 1) & maske_) {
            if (tab_[i] == r)
                return true;
            if (tab_[i] == 0)
                return false;
        }
    }
    void einfuegen(int64_t r)
    {
        // Growth comes before the insertion: a table of 1,024 doubles at the 513th entry. The old
        // ranks have to be entered anew because their home slots depend on the size; neu resets
        // the count and setze builds it up again.
        if (2 * (anzahl_ + 1) > tab_.size()) {
            std::vector<int64_t> alt;
            alt.swap(tab_);
            neu(alt.size() * 2);
            for (int64_t x : alt)
                if (x)
                    setze(x);
        }
        setze(r);
    }

private:
    void neu(size_t n)
    {
        tab_.assign(n, 0);
        maske_ = n - 1;
        // Leaves as many top bits as the index needs: 1,024 slots give a shift of 54 and so
        // indexes 0 to 1,023. That is why n must be a power of two.
        shift_ = 64 - std::countr_zero(n);
        anzahl_ = 0;
    }
    // The multiplication spreads neighbouring ranks across the table; the high bits of the product
    // are used because they depend on all bits of the rank.
    size_t platz(int64_t r) const { return static_cast<size_t>((static_cast<uint64_t>(r) * 0x9E3779B97F4A7C15ull) >> shift_); }
    void setze(int64_t r)
    {
        size_t i = platz(r);
        while (tab_[i] != 0 && tab_[i] != r)
            i = (i + 1) & maske_;
        // A rank already present is neither stored nor counted again, so anzahl_ is the number of
        // different ranks.
        if (tab_[i] == 0) {
            tab_[i] = r;
            ++anzahl_;
        }
    }
    std::vector<int64_t> tab_;
    size_t maske_ = 0;
    int shift_ = 54;
    size_t anzahl_ = 0;
};

// The chosen numbers sit at indexes 1 to N and entry 0 is not used, hence the size less one. An
// empty vector gives 0 positions.
int anzahlPositionen(const GeneratorAuftrag& a) { return std::max<int>(0, static_cast<int>(a.wahlzahlen.size()) - 1); }

bool tippsummeBesteht(const GeneratorAuftrag& a, int summe)
{
    return !a.tippsumme || (summe >= a.tsVon && summe <= a.tsBis);
}

} // namespace

// Uses the chosen numbers evenly by shuffling all N positions and cutting the order into tips of
// k, so that within one pass no position occurs twice. The rank of each written tip is remembered,
// which rules out repetitions within this call; rows already in the list are not compared.
ErgebnisMit<Generiert> Create_Tipps_Gleichverteilt(const GeneratorAuftrag& a, const platform::Progress& progress)
{
    ErgebnisMit<Generiert> e;
    Berichter b(progress);
    const int k = a.kenoTyp;
    const int N = anzahlPositionen(a);
    TippListenSchreiber w(a.tippDatei);
    if (const Ergebnis offen = oeffnen(a, w); !offen)
        return offen;
    // Set before the check of the order below, because abschliessen takes it as the starting count
    // even when nothing is written.
    e->zeilen = w.zeilen();
    if (k < 2 || k > 10 || k > N || a.anzahl <= 0) {
        abschliessen(w, e, b, k);
        return e;
    }
    // Ranks the numbers themselves out of 70, not their positions. Two candidates with the same
    // numbers in a different order thus share one rank.
    const KombinationsRang rang(k, 70);
    std::shared_ptr<const Ziehungshistorie> historie;
    // The draw history is fetched only from type 6 up and with a pruefzahl other than 0. Without
    // it the test further down is skipped.
    if (k >= 6 && a.pruefzahl != 0)
        historie = a.historie ? a.historie : Ziehungshistorie::aktuell();
    const Filterpruefung filter(a.filter);
    RangMenge raenge(a.anzahl);
    // The complete candidates of a pass, ranked before they are tested, so that the lookups
    // of their ranks are on their way from memory together.
    struct Kandidat {
        uint8_t gezogen[10];
        uint8_t sortiert[10];
        int64_t rang;
    };
    std::vector<Kandidat> kandidaten(static_cast<size_t>(N / k + 1));
    Stillstand stillstand(Calc_MaxTipps(k - 2, N), a.stillstandMs);

    // The list may already hold rows, so the goal is measured in total rows: 200 present and 50
    // wanted stop at 250.
    const qint64 limit = w.zeilen() + a.anzahl;
    qint64 geschrieben = 0;
    std::vector<int> reihe(static_cast<size_t>(N));
    std::vector<uint8_t> belegt(static_cast<size_t>(N) + 1);
    std::vector<int> uebertrag;          // positions carried into the next pass
    uebertrag.reserve(10);
    int wiederholungenInFolge = 0;
    b.setze(GeneratorMeldung::Erstellt, k, 0, a.anzahl);
    b.sofort();

    for (;;) {
        // one pass: a random ordering of all positions, cut into candidates
        if (b.abgebrochen()) {
            setze(e, Ergebnis::abgebrochen());
            break;
        }
        AuswahlZufall_Mischen();
        std::fill(reihe.begin(), reihe.end(), 0);
        std::fill(belegt.begin(), belegt.end(), 0);
        int s = 0;
        while (s <= N - 1) {
            if (!uebertrag.empty()) {
                const int m = static_cast<int>(uebertrag.size());
                for (int i = 0; i < m; ++i) {
                    reihe[static_cast<size_t>(i)] = uebertrag[static_cast<size_t>(i)];
                    belegt[static_cast<size_t>(uebertrag[static_cast<size_t>(i)])] = 1;
                }
                // Steps back onto the last carried position, which is drawn anew. From a carry of
                // 4 9 2 the pass keeps 4 and 9; the third cannot become 2 again, because 2 is
                // still marked during the draw and released only afterwards.
                s = m - 1;
                uebertrag.clear();
            }
            int p;
            do {
                // Maps the random value to 1 to N: 0.5 with N = 20 gives 11. The clamp catches a
                // rounding beyond either end.
                p = static_cast<int>(AuswahlZufall() * N) + 1;
                p = std::clamp(p, 1, N);
            } while (belegt[static_cast<size_t>(p)]);
            if (const int alt = reihe[static_cast<size_t>(s)])
                belegt[static_cast<size_t>(alt)] = 0;
            reihe[static_cast<size_t>(s)] = p;
            belegt[static_cast<size_t>(p)] = 1;
            ++s;
        }

        const int vollstaendig = N / k;
        for (int c = 0; c < vollstaendig; ++c) {
            Kandidat& kd = kandidaten[static_cast<size_t>(c)];
            for (int i = 0; i < k; ++i)
                kd.gezogen[i] = static_cast<uint8_t>(a.wahlzahlen[static_cast<size_t>(reihe[static_cast<size_t>(c * k + i)])]);
            // The drawn order is kept beside the sorted copy: the record gets the numbers as
            // drawn, while rank, sum and filters work on the sorted ones.
            std::memcpy(kd.sortiert, kd.gezogen, static_cast<size_t>(k));
            std::sort(kd.sortiert, kd.sortiert + k);
            kd.rang = rang.rang(std::span<const uint8_t>(kd.sortiert, static_cast<size_t>(k)));
            raenge.vormerken(kd.rang);
        }

        bool naechsterDurchgang = false;
        bool ende = false;
        for (int c = 0; c <= N - 1 && !naechsterDurchgang; c += k) {
            // The carry always reflects the candidate now being tested, so whichever way the loop
            // is left, the next pass finds the right positions in it or none.
            uebertrag.clear();
            // With N = 22 and k = 5 the candidates start at 0, 5, 10 and 15; at 20 only two
            // positions are left, and they go into the carry.
            if (c + k > N) {                     // incomplete: its positions stay carried
                for (int i = c; i < N; ++i)
                    uebertrag.push_back(reihe[static_cast<size_t>(i)]);
                break;
            }
            for (int i = 0; i < k; ++i)
                uebertrag.push_back(reihe[static_cast<size_t>(c + i)]);
            const Kandidat& kd = kandidaten[static_cast<size_t>(c / k)];
            const uint8_t* gezogen = kd.gezogen;
            const uint8_t* sortiert = kd.sortiert;
            int summe = 0;
            Zahlenmaske maske;
            for (int i = 0; i < k; ++i) {
                summe += sortiert[i];
                maske.setze(sortiert[i]);
            }
            const int64_t r = kd.rang;
            ++e->kandidaten;
            b.tick();

            if (raenge.enthaelt(r)) {
                // a repetition: the next pass starts with the first k - 1 of these positions
                if (++wiederholungenInFolge >= std::max(N, 20)) {
                    uebertrag.clear();
                    wiederholungenInFolge = 0;
                }
                if (stillstand.abgelehnt(Wiederholung)) {
                    setze(e, Ergebnis::fehler(stillstand.text(k, geschrieben, a.anzahl)));
                    ende = true;
                }
                naechsterDurchgang = true;
                break;
            }
            wiederholungenInFolge = 0;
            // AnzahlGruende stands for "no objection". The tests form a chain, so only the first
            // failing one is counted for the text of Stillstand.
            Grund grund = AnzahlGruende;
            if (!tippsummeBesteht(a, summe))
                grund = Tippsumme;
            else if (historie && historie->pruefe(maske, a.pruefzahl, 0).abstand != 0)
                grund = Gezogen;
            else if (!filter.besteht(sortiert, k))
                grund = Filter;
            if (grund != AnzahlGruende) {
                // Unlike a repetition, a tip that fails a condition leaves no carry. The remaining
                // candidates of this pass are given up as well.
                uebertrag.clear();
                if (stillstand.abgelehnt(grund)) {
                    setze(e, Ergebnis::fehler(stillstand.text(k, geschrieben, a.anzahl)));
                    ende = true;
                }
                naechsterDurchgang = true;
                break;
            }

            // No slot means the writer cannot go on. The loop just ends; abschliessen turns a
            // failed close into the message.
            char* platz = w.platz();
            if (!platz) {
                ende = true;
                break;
            }
            satzBytes(platz, gezogen, k);
            // Only written tips are entered, so a rejected combination that turns up again is
            // counted under its own reason and not as a repetition.
            raenge.einfuegen(r);
            ++geschrieben;
            stillstand.angenommen();
            b.setze(GeneratorMeldung::Erstellt, k, geschrieben, a.anzahl);
            if (w.zeilen() >= limit) {
                ende = true;
                break;
            }
        }
        if (ende || w.zeilen() >= limit)
            break;
    }
    b.sofort();
    abschliessen(w, e, b, k);
    return e;
}

// Draws each tip independently by a random number among all combinations of the chosen positions.
// Written tips are not remembered, so the same one may occur again, and the pruefzahl is not
// looked at.
ErgebnisMit<Generiert> Create_Tipps_Zufall(const GeneratorAuftrag& a, const platform::Progress& progress)
{
    ErgebnisMit<Generiert> e;
    Berichter b(progress);
    const int k = a.kenoTyp;
    const int N = anzahlPositionen(a);
    TippListenSchreiber w(a.tippDatei);
    if (const Ergebnis offen = oeffnen(a, w); !offen)
        return offen;
    e->zeilen = w.zeilen();
    // Numbers the combinations of the N positions, not of the 70 numbers, so each drawn id leads
    // to a tip made of chosen numbers only.
    const KombinationsRang tabelle(k, N);
    if (k < 2 || k > 10 || !tabelle.gueltig() || a.anzahl <= 0) {
        abschliessen(w, e, b, k);
        return e;
    }
    AuswahlZufall_Mischen();
    const Filterpruefung filter(a.filter);
    const int64_t C = tabelle.anzahl();
    const double Cd = static_cast<double>(C);
    Stillstand stillstand(Cd, a.stillstandMs);
    uint8_t pos[10];
    uint8_t z[10];

    bool ende = false;
    // t is the tip being looked for. The inner loop draws until one passes, so rejected candidates
    // do not use up the wanted amount.
    for (qint64 t = 1; t <= a.anzahl && !ende; ++t) {
        b.setze(GeneratorMeldung::ErstelleNr, k, t, a.anzahl);
        if (t == 1)
            b.sofort();
        for (;;) {
            if (b.abgebrochen()) {
                setze(e, Ergebnis::abgebrochen());
                ende = true;
                break;
            }
            b.tick();
            ++e->kandidaten;
            // With 10 combinations a random value of 0.37 gives id 4. The clamp keeps the id in 1
            // to C should the product round up to C.
            int64_t id = static_cast<int64_t>(AuswahlZufall() * Cd) + 1;
            id = std::clamp<int64_t>(id, 1, C);
            tabelle.tipp(id, std::span<uint8_t>(pos, static_cast<size_t>(k)));
            int summe = 0;
            for (int i = 0; i < k; ++i) {
                z[i] = static_cast<uint8_t>(a.wahlzahlen[pos[i]]);
                summe += z[i];
            }
            Grund grund = AnzahlGruende;
            if (!tippsummeBesteht(a, summe))
                grund = Tippsumme;
            else if (!filter.besteht(z, k))
                grund = Filter;
            if (grund != AnzahlGruende) {
                if (stillstand.abgelehnt(grund)) {
                    // Tip t was not found, so t - 1 have been written by now.
                    setze(e, Ergebnis::fehler(stillstand.text(k, t - 1, a.anzahl)));
                    ende = true;
                    break;
                }
                continue;
            }
            char* platz = w.platz();
            if (!platz) {
                ende = true;
                break;
            }
            satzBytes(platz, z, k);
            stillstand.angenommen();
            break;
        }
    }
    abschliessen(w, e, b, k);
    return e;
}

// Writes each combination of the chosen numbers once. The wanted amount, the tip sum and the
// filters are not read here; the size follows from k and N alone.
ErgebnisMit<Generiert> Create_Vollsystem(const GeneratorAuftrag& a, const platform::Progress& progress)
{
    ErgebnisMit<Generiert> e;
    Berichter b(progress);
    const int k = a.kenoTyp;
    const int N = anzahlPositionen(a);
    TippListenSchreiber w(a.tippDatei);
    if (const Ergebnis offen = oeffnen(a, w); !offen)
        return offen;
    e->zeilen = w.zeilen();
    if (k < 2 || k > 10 || k > N) {
        abschliessen(w, e, b, k);
        return e;
    }
    // The positions p[0] < ... < p[k-1] (1..N) walk in lexicographic order. The rows of one
    // prefix p[0..k-3] run through every pair of the last two positions above p[k-3], in
    // order: the tail of one table of all pairs (q, r), q < r, whose entries hold a record's
    // first 16 bytes with only those two numbers set. A row is the prefix's bytes OR'd with
    // its pair's: one 16-byte store and the last byte, no formatting per row.
    std::vector<uint8_t> wahl(static_cast<size_t>(N) + 1, 0);
    for (int q = 1; q <= N; ++q)
        wahl[static_cast<size_t>(q)] = static_cast<uint8_t>(a.wahlzahlen[static_cast<size_t>(q)]);
    const int m = k - 2;    // prefix length
    char vorlage[TippSatz::Size];
    // With k = 0 this yields the bare template: no numbers, but the fixed bytes behind them, which
    // the pairs then carry into each row.
    satzBytes(vorlage, wahl.data(), 0);
    std::vector<Satzkopf> paare;
    paare.reserve(static_cast<size_t>(N) * static_cast<size_t>(N - 1) / 2);
    std::vector<size_t> ab(static_cast<size_t>(N) + 1, 0);   // first pair with q >= index
    for (int q = 1; q <= N; ++q) {
        // For N = 5 the ten pairs start at 0, 4, 7 and 9 for q = 1 to 4, and q = 5 points at the
        // end because it has no larger partner.
        ab[static_cast<size_t>(q)] = paare.size();
        for (int r = q + 1; r <= N; ++r) {
            char z[16];
            std::memcpy(z, vorlage, sizeof z);
            // The pair goes right behind the prefix, at bytes k - 2 and k - 1. The prefix holds
            // zeros there and in the fixed bytes, so the OR changes neither side.
            z[m] = static_cast<char>(wahl[static_cast<size_t>(q)]);
            z[m + 1] = static_cast<char>(wahl[static_cast<size_t>(r)]);
            paare.push_back(satzkopf(z));
        }
    }
    // The prefix's bytes as a value built up by position: teil[j] holds positions 0..j, so a
    // change from position i on redoes teil[i..m-1] only; zahl(j, q) is number q at byte j.
    std::vector<Satzkopf> zahlen(static_cast<size_t>(std::max(m, 1)) * static_cast<size_t>(N + 1), Satzkopf{});
    for (int j = 0; j < m; ++j)
        for (int q = 1; q <= N; ++q)
            zahlen[static_cast<size_t>(j * (N + 1) + q)][j] = wahl[static_cast<size_t>(q)];
    auto zahl = [&zahlen, N](int j, int q) { return zahlen[static_cast<size_t>(j * (N + 1) + q)]; };
    int p[10];
    Satzkopf teil[10];
    for (int j = 0; j < m; ++j) {
        p[j] = j + 1;
        teil[j] = (j > 0 ? teil[j - 1] : Satzkopf{}) | zahl(j, p[j]);
    }
    const char letztesByte = vorlage[16];
    // The walk reports when one of the first positions takes a new value (the first for
    // type 5, the second for 6 to 8, the third for 9 and 10), at most every few dozen
    // milliseconds, and between those points at least that often.
    const int gruppe = k >= 9 ? 2 : k >= 6 ? 1 : k == 5 ? 0 : -1;
    // Rows already in the list are included because the status shows the writer's total; the bar
    // would otherwise run past its end.
    const qint64 gesamt = w.zeilen() + static_cast<qint64>(Calc_MaxTipps(k - 2, N));
    b.setze(GeneratorMeldung::Status, k, w.zeilen(), gesamt);
    b.sofort();
    uint32_t laeufe = 0;
    bool fertig = false;
    while (!fertig) {
        // the rows of this prefix
        const Satzkopf praefix = m > 0 ? teil[m - 1] : Satzkopf{};
        // The pairs for this prefix begin above its last position and run to the end of the table.
        // With N = 5 and k = 3 the prefixes 1, 2 and 3 start at 4, 7 and 9 and yield 6, 3 and 1
        // rows, together the 10 combinations.
        const Satzkopf* paar = paare.data() + ab[static_cast<size_t>(m > 0 ? p[m - 1] + 1 : 1)];
        int64_t rest = paare.data() + paare.size() - paar;
        while (rest > 0) {
            int64_t n = 0;
            // The writer may grant fewer slots than asked for, and n says how many. The loop asks
            // again until the rest is placed.
            char* platz = w.plaetze(rest, n);
            if (!platz) {
                fertig = true;
                break;
            }
            for (int64_t r = 0; r < n; ++r, platz += TippSatz::Size) {
                const Satzkopf zeile = praefix | paar[r];
                std::memcpy(platz, &zeile, sizeof zeile);
                platz[16] = letztesByte;
            }
            paar += n;
            rest -= n;
        }
        if (fertig)
            break;
        // the next prefix
        int i = m - 1;
        // Position i may go up to N - k + i + 1, which leaves room for the larger ones behind it.
        // With N = 6 and k = 5 the limits are 2, 3 and 4, and the prefixes run 1 2 3, 1 2 4, 1 3
        // 4, 2 3 4.
        while (i >= 0 && p[i] == N - k + i + 1)
            --i;
        // No position can be raised any more, so the walk is complete. For type 2 the prefix is
        // empty and this ends the loop after one run through all pairs.
        if (i < 0)
            break;
        ++p[i];
        teil[i] = (i > 0 ? teil[i - 1] : Satzkopf{}) | zahl(i, p[i]);
        // The positions behind the raised one restart at their smallest values; that keeps the
        // rows in order without gaps or repeats.
        for (int j = i + 1; j < m; ++j) {
            p[j] = p[j - 1] + 1;
            teil[j] = teil[j - 1] | zahl(j, p[j]);
        }
        // The second condition covers long stretches in which only later positions move: it fires
        // on every 256th such step. A cancel is noticed only here, and the rows written until then
        // stay in the list.
        if (i <= gruppe || (++laeufe & 255) == 0) {
            b.setze(GeneratorMeldung::Status, k, w.zeilen(), gesamt);
            b.punkt();
            if (b.abgebrochen()) {
                setze(e, Ergebnis::abgebrochen());
                break;
            }
        }
    }
    abschliessen(w, e, b, k);
    return e;
}

// Without a generator the result is returned empty and the list is not opened.
ErgebnisMit<Generiert> Generieren(const GeneratorAuftrag& a, const platform::Progress& progress)
{
    switch (a.generator) {
    case Generatorwahl::Vollsystem: return Create_Vollsystem(a, progress);
    case Generatorwahl::Gleichverteilt: return Create_Tipps_Gleichverteilt(a, progress);
    case Generatorwahl::Zufall: return Create_Tipps_Zufall(a, progress);
    case Generatorwahl::Keiner: break;
    }
    return {};
}

} // namespace auswahl
