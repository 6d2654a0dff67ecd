/*
 * Works out how often each sum of typ numbers occurred among the combinations that stored draws
 * contain inside a number range, and keeps the chosen sum ranges in an INI file.
 * Tippsummen_berechnen reads the draw file record by record, drops invalid draws and hands the
 * numbers in range to Tippsummen_zaehlen, which adds into a vector whose first slot is the
 * smallest possible sum. That smallest sum comes from SummengrenzenFuer, so counting, averages,
 * slider limits and the INI defaults all rest on the same bounds. The zoom functions only read a
 * finished or partial count.
 */
#include "statistics/modTippsummen.h"

#include "core/basINI.h"
#include "core/formate.h"
#include "core/records.h"
#include "core/modOptionen.h"
#include "platform/fileerror.h"
#include "platform/profile.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstring>

namespace statistik {

Summengrenzen SummengrenzenFuer(int typ, int von, int bis)
{
    // The smallest choice is von, von+1, and so on, which adds 0+1+..+(typ-1) to typ * von; the
    // largest mirrors it downward from bis. Type 5 over 1..70 gives 5 + 10 = 15 and 350 - 10 =
    // 340.
    const int dreieck = typ * (typ - 1) / 2;
    return {typ * von + dreieck, typ * bis - dreieck};
}

SliderBereiche SliderBereicheFuer(const Summengrenzen& g)
{
    SliderBereiche b;
    b.untenMin = g.kleinste;
    b.untenMax = (g.groesste - g.kleinste) / 2 + g.kleinste;
    b.obenMax = g.groesste;
    // For bounds 15..340 the lower slider ends at 325 / 2 + 15 = 177, and the upper one starts at
    // max(171, 177) = 177. Taking the larger value keeps obenMin from falling below untenMax.
    b.obenMin = std::max(g.groesste / 2 + 1, b.untenMax);
    return b;
}

int Beschriftungsschritt(qint64 punkte)
{
    // Integer form of the rounding: 326 bars give 3310 / 100 = 33, 14 bars give 1 and 15 bars give
    // 2. The floor of 1 below also matters because SummeBeschriftet divides by the step.
    const qint64 h = (punkte * 10 + 50) / 100;   // Int(m / 10 + 0.5)
    return h <= 1 ? 1 : static_cast<int>(h);
}

namespace {

constexpr int kSummen = 704;   // every sum of up to ten numbers 1..70 (655) plus one number

// Counts of k-number choices per sum, for k = 0..10, cleared again after each draw.
struct Teilsummen {
    // Row k, column s holds the number of ways to pick k numbers with sum s. 32 bits are enough,
    // since 20 numbers allow at most 184756 choices of ten.
    alignas(64) std::array<std::array<uint32_t, kSummen>, 11> dp{};
};

} // namespace

// Takes the numbers one at a time and extends every partial choice by the new one. For 3, 5, 9 and
// typ 2 it ends with one choice each for the sums 8, 12 and 14.
void Tippsummen_zaehlen(const uint8_t* zahlen, int c, int typ, int kleinste, qint64* anzahl)
{
    // The limits match the fixed sizes below: eleven rows for k = 0..10, and 32-bit counts sized
    // for at most 20 numbers.
    if (typ < 1 || typ > 10 || c < typ || c > 20)
        return;
    // Each thread has its own table, zeroed when it is created. Every call relies on finding it
    // all zero, which the clearing at the end restores.
    thread_local Teilsummen t;
    auto& dp = t.dp;
    int lo[11], hi[11];
    lo[0] = hi[0] = 0;
    for (int k = 1; k <= typ; ++k) {
        // lo above hi marks a row without entries, and the first min and max then take over the
        // real sum.
        lo[k] = kSummen;
        hi[k] = -1;
    }
    // The empty choice has sum 0 and exists once; all other counts grow from this seed.
    dp[0][0] = 1;
    for (int i = 0; i < c; ++i) {
        const int x = zahlen[i];
        // Only choices that the numbers still to come can complete to typ numbers count.
        const int kMax = std::min(i + 1, typ);
        // After number i there are c - 1 - i left, so a choice with fewer than typ minus that many
        // can't be completed. With c = 6, typ = 5 and i = 3, two are left and only k = 3 and 4 are
        // updated.
        const int kMin = std::max(1, typ - (c - 1 - i));
        // k must run downward: row k - 1 then still lacks x. Upward, a choice already holding x
        // would be extended by x again.
        for (int k = kMax; k >= kMin; --k) {
            if (hi[k - 1] < lo[k - 1])
                continue;
            // Source and target are different rows, so the __restrict promise holds. The target
            // pointer is already shifted by x, so ziel[s] is the slot of sum s + x.
            const uint32_t* __restrict quelle = dp[static_cast<size_t>(k - 1)].data();
            uint32_t* __restrict ziel = dp[static_cast<size_t>(k)].data() + x;
            for (int s = lo[k - 1]; s <= hi[k - 1]; ++s)
                ziel[s] += quelle[s];
            lo[k] = std::min(lo[k], lo[k - 1] + x);
            hi[k] = std::max(hi[k], hi[k - 1] + x);
        }
    }
    // The caller's array must reach from kleinste to the largest sum these numbers can give, as no
    // index is checked here.
    for (int s = lo[typ]; s <= hi[typ]; ++s)
        anzahl[s - kleinste] += dp[static_cast<size_t>(typ)][static_cast<size_t>(s)];
    // Clears just the span each row used, which is cheaper than wiping the whole table for each
    // draw. Starting at k = 0 removes the seed as well.
    for (int k = 0; k <= typ; ++k)
        if (hi[k] >= lo[k])
            std::memset(dp[static_cast<size_t>(k)].data() + lo[k], 0, sizeof(uint32_t) * (hi[k] - lo[k] + 1));
}

ErgebnisMit<TippsummenZaehlung> Tippsummen_berechnen(const QString& kenoDat, int typ, int von, int bis,
                                                     const platform::Progress& progress)
{
    TippsummenZaehlung z;
    z.typ = typ;
    z.von = von;
    z.bis = bis;
    z.grenzen = SummengrenzenFuer(typ, von, bis);
    // The range must hold at least typ + 1 numbers: type 5 accepts 1..6 and refuses 1..5. The
    // bounds are computed before this check, so the value returned with the error already carries
    // them.
    if (typ < 2 || typ > 10 || von < 1 || bis > 70 || bis - von < typ)
        return {Ergebnis::fehler(QStringLiteral("Der Zahlenbereich %1 bis %2 passt nicht zum Kenotyp %3.")
                                     .arg(von)
                                     .arg(bis)
                                     .arg(typ)),
                std::move(z)};
    z.anzahl.assign(static_cast<size_t>(z.grenzen.groesste - z.grenzen.kleinste + 1), 0);

    QByteArray daten;
    QFile f(kenoDat);
    // Without the file daten stays empty, n becomes 0 and the result is a success with all counts
    // zero.
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly))
            return {Ergebnis::fehler(platform::mitUrsache(
                        QStringLiteral("Die Datei %1 konnte nicht geöffnet werden.").arg(QDir::toNativeSeparators(kenoDat)),
                        platform::dateifehlerText(f))),
                    std::move(z)};
        daten = f.readAll();
        // readAll has no error result of its own and may return only part of the file, so the
        // file's error state has to be asked.
        if (f.error() != QFileDevice::NoError)
            return {Ergebnis::fehler(platform::mitUrsache(
                        QStringLiteral("Die Datei %1 konnte nicht gelesen werden.").arg(QDir::toNativeSeparators(kenoDat)),
                        platform::dateifehlerText(f))),
                    std::move(z)};
    }
    // The division drops an incomplete record at the end of the file.
    const qint64 n = daten.size() / ZiehungsSatz::Size;
    z.ziehungen = n;

    std::array<bool, 256> imBereich{};
    for (int zahl = von; zahl <= bis; ++zahl)
        imBereich[static_cast<size_t>(zahl)] = true;
    const auto* satz = reinterpret_cast<const uint8_t*>(daten.constData());
    uint8_t bereichsZahlen[20];
    for (qint64 i = 1; i <= n; ++i, satz += ZiehungsSatz::Size) {
        // The question comes before draw i is counted, so a cancel at draw 50 leaves geprueft at
        // 49, matching the counts.
        if (i % 50 == 0
            && !progress(i, n, FormatDeutsch(i, kFormatLeerBeiNull4) + QStringLiteral(" Ziehungen geprüft")))
            return {Ergebnis::abgebrochen(), std::move(z)};
        z.geprueft = i;
        const uint8_t* zahlen = satz + 10;
        // One bit per number already seen, in two words: 66 is bit 2 of word 1.
        uint64_t gesehen[2] = {0, 0};
        bool gueltig = true;
        int c = 0;
        for (int j = 0; j < 20; ++j) {
            const unsigned zahl = zahlen[j];
            // A zero byte is an empty place and doesn't make the draw invalid.
            if (zahl == 0)
                continue;
            const uint64_t bit = uint64_t(1) << (zahl & 63);
            // The test for 70 must come first, because a larger byte such as 200 would index word
            // 3 of two.
            if (zahl > 70 || (gesehen[zahl >> 6] & bit)) {
                gueltig = false;
                break;
            }
            gesehen[zahl >> 6] |= bit;
            if (imBereich[zahl])
                bereichsZahlen[c++] = static_cast<uint8_t>(zahl);
        }
        if (gueltig && c >= typ)
            Tippsummen_zaehlen(bereichsZahlen, c, typ, z.grenzen.kleinste, z.anzahl.data());
    }
    return z;
}

// Sums outside the counted bounds add 0 but still count in the divisor. Counts 3, 4, 4 give 11 / 3
// = 3.
qint64 Durchschnitt(const TippsummenZaehlung& z, int a, int b)
{
    if (b < a)
        return 0;
    qint64 summe = 0;
    for (int s = a; s <= b; ++s)
        summe += z.anzahlBei(s);
    return summe / (b - a + 1);
}

// Only the average depends on a..b; both searches cover the whole sum range, so the zoom can reach
// beyond a..b. Counts 1, 5, 9, 4, 0 for the sums 3..7 average 3, which gives lo = 4 and hi = 6.
ZoomBereich ZoomAufDurchschnitt(const TippsummenZaehlung& z, int a, int b)
{
    const qint64 schnitt = Durchschnitt(z, a, b);
    ZoomBereich r;
    for (int s = z.grenzen.kleinste; s <= z.grenzen.groesste; ++s)
        if (z.anzahlBei(s) > schnitt) {
            r.lo = s;
            break;
        }
    for (int s = z.grenzen.groesste; s >= z.grenzen.kleinste; --s)
        if (z.anzahlBei(s) > schnitt) {
            r.hi = s;
            break;
        }
    return r;
}

namespace {

QString ohneRandBlanks(const QString& text)
{
    qsizetype a = 0, e = text.size();
    while (a < e && text[a] == QLatin1Char(' '))
        ++a;
    while (e > a && text[e - 1] == QLatin1Char(' '))
        --e;
    return text.mid(a, e - a);
}

} // namespace

QString TippsummenListeSetzen(const QString& liste, bool vonListe, int typ, int wert)
{
    // Empty parts are kept, so two blanks in a row produce an empty field that counts towards the
    // nine. An empty text yields one field and therefore leads to the default list.
    QStringList felder = ohneRandBlanks(liste).split(QLatin1Char(' '));
    if (felder.size() != 9) {
        felder.clear();
        for (int t = 2; t <= 10; ++t) {
            const Summengrenzen g = SummengrenzenFuer(t, 1, 70);
            felder << QString::number(vonListe ? g.kleinste : g.groesste);
        }
    }
    // Type 5 sits at index 3. A type outside 2..10 changes no field, which also keeps the index
    // inside the list.
    if (typ >= 2 && typ <= 10)
        felder[typ - 2] = QString::number(wert);
    return TippsummenListe(felder);
}

Ergebnis Tippsummenbereich_speichern(const QString& iniDatei, int typ, int untere, int obere)
{
    const QString abschnitt = QStringLiteral("Tippsumme");
    // Both lists are read and completed before anything is written, and the fields of the other
    // types are carried over.
    const QString von = TippsummenListeSetzen(ReadINI(abschnitt, QStringLiteral("Von"), QString(), iniDatei), true, typ, untere);
    const QString bis = TippsummenListeSetzen(ReadINI(abschnitt, QStringLiteral("Bis"), QString(), iniDatei), false, typ, obere);
    return platform::WritePrivateProfileStrings(abschnitt, {{QStringLiteral("Von"), von}, {QStringLiteral("Bis"), bis}},
                                                iniDatei);
}

} // namespace statistik
