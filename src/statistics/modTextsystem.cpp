/*
 * Turns a text file of tips into a tip list, line by line. Textdatei_konvertieren fetches raw
 * lines, TextzeileZuTipp splits each into words and fills a record, and zahlAm reads the number at
 * the start of a word. Records gather in a buffer that is written in blocks, and the target takes
 * its place only with the commit at the end.
 */
#include "statistics/modTextsystem.h"

#include "core/modSubroutinen.h"
#include "core/textzeilenleser.h"
#include "platform/atomicfile.h"
#include "platform/fileerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace statistik {

namespace {

// The minus sign is missing here on purpose of the sign rule in zahlAm: "3-5" is one word and
// gives 3, while "3.5" gives 3 and 5.
bool istTrenner(char c)
{
    switch (c) {
    case ' ':
    case ',':
    case ';':
    case ':':
    case '.':
    case '/':
    case '|':
    case '\t':
        return true;
    default:
        return false;
    }
}

// The number a word begins with, as Val reads it; sign and digits are read here, anything
// else a number may hold (an exponent) goes through Val.
double zahlAm(QByteArrayView wort)
{
    qsizetype i = 0;
    bool minus = false;
    if (i < wort.size() && (wort[i] == '+' || wort[i] == '-'))
        minus = wort[i++] == '-';
    double v = 0;
    const qsizetype ziffernAb = i;
    // The limit on v keeps a long run of digits from growing without bound. The exact value no
    // longer matters then, as the caller takes nothing from 71 up.
    while (i < wort.size() && wort[i] >= '0' && wort[i] <= '9' && v < 1e9)
        v = v * 10 + (wort[i++] - '0');
    const bool nurZiffern = i == wort.size();
    // A word without digits leaves v at 0, which the caller passes over.
    if (i == ziffernAb || nurZiffern)
        return minus ? -v : v;
    const char c = wort[i];
    if (c >= '0' && c <= '9')        // more digits than any slot takes
        return 1e9;
    // Only here can what follows the digits change the value, so the whole word, such as "1e1",
    // goes to Val. Any other tail is ignored: "12x" gives 12.
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D')
        return Val(QString::fromLatin1(wort.data(), wort.size()));
    return minus ? -v : v;
}

} // namespace

std::optional<TippSatz> TextzeileZuTipp(QByteArrayView zeile)
{
    qsizetype a = 0, e = zeile.size();
    while (a < e && zeile[a] == ' ')
        ++a;
    while (e > a && zeile[e - 1] == ' ')
        --e;
    if (a == e)
        return std::nullopt;

    TippSatz satz;
    int k = 0;
    qsizetype i = a;
    // The words between separators. A line of separators only still is one (empty) word.
    while (i <= e && k < 10) {
        qsizetype j = i;
        while (j < e && !istTrenner(zeile[j]))
            ++j;
        const double v = zahlAm(zeile.sliced(i, j - i));
        // A rejected word uses up no slot, and repeats are kept: "5, 71 12x 12" fills three slots
        // with 5, 12 and 12.
        if (v > 0 && v < 71)
            satz.z[static_cast<size_t>(k++)] = static_cast<uint8_t>(std::nearbyint(v));
        i = j + 1;
        while (i < e && istTrenner(zeile[i]))
            ++i;
    }
    return satz;
}

ErgebnisMit<qint64> Textdatei_konvertieren(const QString& quelle, const QString& ziel, const platform::Progress& progress)
{
    // Removed before anything can fail, so that an old list is not taken for the result of this
    // run.
    if (QFileInfo::exists(ziel))
        QFile::remove(ziel);

    const QString anzeige = QDir::toNativeSeparators(quelle);
    TextZeilenLeser in(quelle);
    if (!in.open()) {
        // Opened a second time only to obtain the cause of the failure for the message.
        QFile f(quelle);
        f.open(QIODevice::ReadOnly);
        return Ergebnis::fehler(platform::mitUrsache(
            QStringLiteral("Die Datei %1 konnte nicht geöffnet werden.").arg(anzeige), platform::dateifehlerText(f)));
    }
    QByteArrayView zeile;
    // The first line is read before the output is opened, so a file without lines fails early. The
    // loop below therefore tests at its end.
    if (!in.nextBytes(zeile)) {
        if (in.failed())
            return Ergebnis::fehler(QStringLiteral("Die Datei %1 konnte nicht gelesen werden.").arg(anzeige));
        return Ergebnis::fehler(QStringLiteral("Die Datei %1 enthält keine Zeile.").arg(anzeige));
    }

    platform::AtomicFile out(ziel);
    if (!out.open())
        return Ergebnis::fehler(out.errorString());
    platform::ProgressThrottle melden(progress);
    const qint64 gesamt = in.size();
    QByteArray puffer;
    constexpr qsizetype kPuffer = 4096 * TippSatz::Size;
    puffer.reserve(kPuffer + TippSatz::Size);
    qint64 anzahl = 0;
    char satzBytes[TippSatz::Size];
    do {
        if (const std::optional<TippSatz> satz = TextzeileZuTipp(zeile)) {
            satz->toBytes(satzBytes);
            puffer.append(satzBytes, TippSatz::Size);
            ++anzahl;
            // Written every 4096 records. Of 10000 records, 8192 go out here and the last 1808
            // after the loop.
            if (puffer.size() >= kPuffer) {
                if (!out.write(puffer))
                    return Ergebnis::fehler(out.errorString());
                puffer.clear();
            }
        }
        if (!melden(in.pos(), gesamt))
            return Ergebnis::abgebrochen();
    } while (in.nextBytes(zeile));
    // nextBytes returns false at the end of the file and on a read error alike. This test must
    // come before the commit, or a partial list would pass as complete.
    if (in.failed())
        return Ergebnis::fehler(QStringLiteral("Die Datei %1 konnte nicht gelesen werden.").arg(anzeige));
    if ((!puffer.isEmpty() && !out.write(puffer)) || !out.commit())
        return Ergebnis::fehler(out.errorString());
    // The answer is ignored, because the list is already committed and a cancel comes too late.
    melden(gesamt, gesamt);
    return anzahl;
}

} // namespace statistik
