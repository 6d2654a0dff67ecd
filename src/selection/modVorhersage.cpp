/*
 * Proposes numbers by comparing two random samples class by class. Make_GaussVorhersage draws each
 * sample through stichprobe, which writes it to a work file, and has Count_Verteilung sort it into
 * 70 classes. The differences of the counts go into a result file, which Vorschlag_Anwenden reads
 * back to click the numbers of the classes that grew. The counts stay in GaussVerteilung after the
 * run.
 */
#include "selection/modVorhersage.h"

#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"
#include "core/modSubroutinen.h"
#include "core/modZufall.h"
#include "selection/modZahlenauswahl.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace auswahl {

std::array<std::array<int32_t, 71>, 2> GaussVerteilung{};

double GaussZufall(int mu, double s, double h)
{
    // Stirred once per call, not once per candidate. Each round then takes two random numbers,
    // first the one for x and then u, so changing their order changes the sequence of samples.
    AuswahlZufall_Mischen();
    const double faktor = 1.0 / std::sqrt(s * 6.28318530717958);
    for (;;) {
        // Maps r onto the span of width 2h around mu: with mu = 36 and h = 35, r = 0.5 gives 1 +
        // 70 * 0.5 = 36.
        const double x = (mu - h) + 2 * h * AuswahlZufallEinfach();
        const double u = AuswahlZufall();
        if (u < std::exp(-s * (x - mu) * (x - mu) / 2) * faktor)
            return x;
    }
}

Klassen Count_Verteilung(const std::vector<double>& werte)
{
    Klassen k;
    // Without values min and max stay 0 and no class is counted.
    if (!werte.empty()) {
        k.min = k.max = werte.front();
        for (double v : werte) {
            k.min = std::min(k.min, v);
            k.max = std::max(k.max, v);
        }
    }
    const double breite = (k.max - k.min) / 70;
    for (int j = 1; j <= 70; ++j)
        k.grenze[j] = j * breite + k.min;
    for (double v : werte) {
        // The first class whose bound is not below the value: found by arithmetic, then
        // settled against the bounds themselves.
        int j = breite > 0 ? static_cast<int>(std::ceil((v - k.min) / breite)) : 1;
        // With min 1 and max 71 the width is 1 and bound(j) is j + 1: the value 3.5 gives
        // ceil(2.5) = 3, and bound(3) = 4 confirms it. The minimum itself gives 0 and is lifted to
        // class 1.
        j = std::clamp(j, 1, 70);
        while (j > 1 && v <= k.grenze[j - 1])
            --j;
        while (j <= 70 && v > k.grenze[j])
            ++j;
        // j is 71 when rounding puts the last bound just below the value.
        if (j <= 70)
            ++k.anzahl[j];
    }
    return k;
}

namespace {

// Writes n values, one per line, and keeps them as they stand in the file.
Ergebnis stichprobe(const QString& pfad, int64_t n, std::vector<double>& werte, const platform::Progress& progress,
                    int64_t& getan, int64_t gesamt)
{
    werte.clear();
    werte.reserve(static_cast<size_t>(n));
    platform::AtomicFile datei(pfad);
    if (!datei.open())
        return Ergebnis::fehler(datei.errorString());
    QByteArray puffer;
    puffer.reserve(1 << 16);
    platform::ProgressThrottle drossel(progress);
    for (int64_t i = 0; i < n; ++i) {
        const double x = GaussZufall(36, 0.002, 35);
        char buf[40];
        // The value is read back from its own 15 digits before the point becomes a comma, since
        // from_chars expects a point. The counts thus match what the file says, not the unrounded
        // x.
        const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
        double gelesen = x;
        std::from_chars(buf, r.ptr, gelesen);
        werte.push_back(gelesen);
        for (char* p = buf; p != r.ptr; ++p)
            if (*p == '.')
                *p = ',';
        puffer.append(buf, r.ptr - buf);
        puffer.append("\r\n", 2);
        // The margin of 64 bytes exceeds the longest line, 40 characters plus CRLF, so the buffer
        // stays within its reserved size.
        if (puffer.size() > (1 << 16) - 64) {
            datei.write(puffer);
            puffer.clear();
        }
        drossel(++getan, gesamt);
    }
    datei.write(puffer);
    if (!datei.commit())
        return Ergebnis::fehler(datei.errorString());
    return Ergebnis::ok();
}

} // namespace

QString GaussWertText(double v)
{
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    QString s = QString::fromLatin1(buf, r.ptr - buf);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString VorhersageErgebnisPfad() { return platform::inProgramFolder(QStringLiteral("VorhersageErgebnis.txt")); }

Ergebnis Make_GaussVorhersage(int32_t anzahlZiehungen, const platform::Progress& progress)
{
    // Widened to 64 bits before multiplying, so a large count cannot overflow; a negative one
    // gives 0. For 100 draws n is 2000 and gesamt 4020, the sum of both samples, because getan
    // runs on through the second.
    const int64_t n = std::max<int64_t>(0, int64_t(anzahlZiehungen) * 20);
    const int64_t gesamt = 2 * n + 20;
    int64_t getan = 0;
    std::vector<double> werte;

    if (Ergebnis e = stichprobe(platform::inProgramFolder(QStringLiteral("aktuell.txt")), n, werte, progress, getan, gesamt); !e)
        return e;
    // Must be counted now: the next stichprobe clears werte and fills it again.
    const Klassen erste = Count_Verteilung(werte);
    for (int j = 1; j <= 70; ++j)
        GaussVerteilung[0][j] = erste.anzahl[j];

    if (Ergebnis e = stichprobe(platform::inProgramFolder(QStringLiteral("vorhersage.txt")), n + 20, werte, progress, getan,
                                gesamt);
        !e)
        return e;
    const Klassen zweite = Count_Verteilung(werte);
    QByteArray text;
    for (int j = 1; j <= 70; ++j) {
        GaussVerteilung[1][j] = zweite.anzahl[j];
        // A class with bound 13.7 and counts of 25 and then 31 gives the line "13     6".
        text += QByteArray::number(static_cast<qint64>(std::trunc(zweite.grenze[j]))) + "     "
                + QByteArray::number(GaussVerteilung[1][j] - GaussVerteilung[0][j]) + "\r\n";
    }
    platform::AtomicFile ergebnis(VorhersageErgebnisPfad());
    if (!ergebnis.open() || !ergebnis.write(text) || !ergebnis.commit())
        return Ergebnis::fehler(ergebnis.errorString());
    return Ergebnis::ok();
}

Ergebnis Zahlenauswahl::Zahlen_Vorschlagen(int32_t anzahlZiehungen, const platform::Progress& progress)
{
    if (chkGewichtungsAnzeige)
        GewichtungsAnzeige_Klick(false);
    // A Fehler returns before any number is clicked.
    if (Ergebnis e = Make_GaussVorhersage(anzahlZiehungen, progress); !e)
        return e;
    for (int g = 0; g < 10; ++g)
        if (chkBlockeGruppe[g] == 1)
            Get_Gruppe(g);
    Vorschlag_Anwenden(VorhersageErgebnisPfad());
    return Ergebnis::ok();
}

void Zahlenauswahl::Vorschlag_Anwenden(const QString& ergebnisDatei)
{
    QFile f(ergebnisDatei);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QString text = platform::fromCp1252(f.readAll());
    for (QString zeile : text.split(QLatin1Char('\n'))) {
        zeile = zeile.trimmed();
        zeile.replace(QLatin1Char('\t'), QLatin1Char(' '));
        const qsizetype erstes = zeile.indexOf(QLatin1Char(' '));
        if (erstes < 0)
            continue;
        // Klick toggles, so a proposed number that is already chosen becomes free again. Lines
        // with zero or a negative difference are passed over.
        if (Val(zeile.mid(zeile.lastIndexOf(QLatin1Char(' ')) + 1)) > 0)
            Klick(ValInt16(zeile.left(erstes)));
    }
}

} // namespace auswahl
