#include "history/modDatPruefung.h"

#include "core/modZiehungen.h"
#include "core/recordtext.h"

#include <algorithm>

using recordtext::isBlank;
using recordtext::splitLines;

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

// "" when the 20 numbers are different and 1..70.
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

QString modDatPruefung::pruefeDatDatei(const QString& datei, const QByteArray& inhalt, bool aufsteigend, std::vector<Ziehung>* out)
{
    out->clear();
    if (inhalt.isEmpty())
        return QStringLiteral("Die Datei %1 ist leer.").arg(datei);
    if (inhalt.size() % ZiehungsSatz::Size != 0)
        return QStringLiteral("Die Datei %1 ist keine Ziehungsdatei: ihre Länge (%2 Bytes) ist kein Vielfaches von 30.")
            .arg(datei)
            .arg(inhalt.size());
    const qsizetype n = inhalt.size() / ZiehungsSatz::Size;
    out->resize(size_t(n));
    ZiehungsSatz z;
    for (qsizetype i = 0; i < n; ++i) {
        z.fromBytes(inhalt.constData() + i * ZiehungsSatz::Size);
        auto satz = [&] { return QStringLiteral("Satz %1 der Datei %2 ").arg(i + 1).arg(datei); };
        Ziehung& e = (*out)[size_t(i)];
        e.datum = datumAusSatz(z.datum);
        if (e.datum == 0)
            return satz() + QStringLiteral("hat kein gültiges Datum (\"%1\").").arg(z.datumText().replace(QChar(0), QChar(' ')).trimmed());
        if (const QString f = zahlenFehler(z.z); !f.isEmpty())
            return satz() + f + QLatin1Char('.');
        if (aufsteigend && !std::is_sorted(z.z.begin(), z.z.end()))
            return satz() + QStringLiteral("hat die Zahlen nicht aufsteigend.");
        e.zahlen = z.z;
        std::sort(e.zahlen.begin(), e.zahlen.end());
    }
    return QString();
}

QString modDatPruefung::pruefeTextForm(const QString& datei, const QByteArray& inhalt, std::vector<Ziehung>* out)
{
    out->clear();
    const std::vector<QByteArrayView> zeilen = splitLines(inhalt);
    if (zeilen.empty() || !zeilen[0].trimmed().startsWith("Tag"))
        return QStringLiteral("Die Datei %1 beginnt nicht mit der Kopfzeile \"Tag Monat Jahr Zahl1 ...\".").arg(datei);
    for (size_t li = 1; li < zeilen.size(); ++li) {
        if (isBlank(zeilen[li]))
            continue;
        auto zeile = [&] { return QStringLiteral("Zeile %1 der Datei %2 ").arg(li + 1).arg(datei); };
        // The line as the program reads it later: what passes here, it can read.
        ZiehungsZeile gelesen;
        if (const QString f = ZiehungsZeileLesen(zeilen[li], gelesen); !f.isEmpty())
            return zeile() + f;
        Ziehung e;
        e.datum = datumsZahl(gelesen.tag, gelesen.monat, gelesen.jahr);
        e.zahlen = gelesen.zahlen;
        if (const QString f = zahlenFehler(e.zahlen); !f.isEmpty())
            return zeile() + f + QLatin1Char('.');
        std::sort(e.zahlen.begin(), e.zahlen.end());
        out->push_back(e);
    }
    if (out->empty())
        return QStringLiteral("Die Datei %1 enthält keine Ziehungen.").arg(datei);
    return QString();
}

QString modDatPruefung::pruefe(const QString& datei, const QByteArray& inhalt)
{
    Stand neu{datei, {}};
    const bool text = datei.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
    const bool sortiert = datei.compare(QLatin1String("KENOsort.dat"), Qt::CaseInsensitive) == 0;
    const QString fehler = text ? pruefeTextForm(datei, inhalt, &neu.ziehungen)
                                : pruefeDatDatei(datei, inhalt, sortiert, &neu.ziehungen);
    if (!fehler.isEmpty())
        return fehler;
    for (const Stand& s : geprueft_) {
        if (s.ziehungen.size() != neu.ziehungen.size())
            return QStringLiteral("Die Datei %1 enthält %2 Ziehungen, %3 aber %4; die Dateien passen nicht zusammen.")
                .arg(datei)
                .arg(neu.ziehungen.size())
                .arg(s.datei)
                .arg(s.ziehungen.size());
        for (size_t i = 0; i < neu.ziehungen.size(); ++i) {
            const Ziehung& a = neu.ziehungen[i];
            const Ziehung& b = s.ziehungen[i];
            if (!(a == b))
                return QStringLiteral("Ziehung %1 der Datei %2 (%3) stimmt nicht mit %4 (%5) überein.")
                    .arg(i + 1)
                    .arg(datei, datumsText(a.datum), s.datei, datumsText(b.datum));
        }
    }
    geprueft_.push_back(std::move(neu));
    return QString();
}
