#include "history/modDatPruefung.h"

#include "core/recordtext.h"
#include "history/modHistorie.h"

#include <QDate>
#include <algorithm>

using recordtext::isBlank;
using recordtext::splitLines;
using recordtext::strictNumber;

namespace {

// The numbers of a draw as a set, so that both orders compare.
std::array<uint8_t, 20> menge(const ZiehungsSatz& z)
{
    std::array<uint8_t, 20> m = z.z;
    std::sort(m.begin(), m.end());
    return m;
}

QDate datumVon(const ZiehungsSatz& z) { return historie::datumAusText(z.datumText().replace(QChar(0), QChar(' '))); }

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

QString modDatPruefung::pruefeDatDatei(const QString& datei, const QByteArray& inhalt, bool aufsteigend,
                                       std::vector<ZiehungsSatz>* out)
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
    for (qsizetype i = 0; i < n; ++i) {
        ZiehungsSatz& z = (*out)[size_t(i)];
        z.fromBytes(inhalt.constData() + i * ZiehungsSatz::Size);
        const QString satz = QStringLiteral("Satz %1 der Datei %2 ").arg(i + 1).arg(datei);
        if (!datumVon(z).isValid())
            return satz + QStringLiteral("hat kein gültiges Datum (\"%1\").").arg(z.datumText().trimmed());
        if (const QString f = zahlenFehler(z.z); !f.isEmpty())
            return satz + f + QLatin1Char('.');
        if (aufsteigend && !std::is_sorted(z.z.begin(), z.z.end()))
            return satz + QStringLiteral("hat die Zahlen nicht aufsteigend.");
    }
    return QString();
}

QString modDatPruefung::pruefeTextForm(const QString& datei, const QByteArray& inhalt, std::vector<ZiehungsSatz>* out)
{
    out->clear();
    const std::vector<QByteArrayView> zeilen = splitLines(inhalt);
    if (zeilen.empty() || !zeilen[0].trimmed().startsWith("Tag"))
        return QStringLiteral("Die Datei %1 beginnt nicht mit der Kopfzeile \"Tag Monat Jahr Zahl1 ...\".").arg(datei);
    for (size_t li = 1; li < zeilen.size(); ++li) {
        if (isBlank(zeilen[li]))
            continue;
        const QString zeile = QStringLiteral("Zeile %1 der Datei %2 ").arg(li + 1).arg(datei);
        // TAB-separated; the second text form ends every field with a TAB.
        std::array<QByteArrayView, 24> felder;
        int anzahl = 0;
        const QByteArrayView text = zeilen[li];
        qsizetype anfang = 0;
        for (qsizetype i = 0; i <= text.size() && anzahl <= 23; ++i) {
            if (i == text.size() || text[i] == '\t') {
                felder[size_t(anzahl++)] = text.sliced(anfang, i - anfang).trimmed();
                anfang = i + 1;
            }
        }
        while (anzahl > 0 && felder[size_t(anzahl - 1)].isEmpty())
            --anzahl;
        if (anzahl != 23)
            return zeile + QStringLiteral("hat nicht 23 Felder (Tag, Monat, Jahr und 20 Zahlen).");
        const int tag = strictNumber(felder[0]), monat = strictNumber(felder[1]), jahr = strictNumber(felder[2]);
        const QDate d(jahr, monat, tag);
        if (tag < 0 || monat < 0 || jahr < 1 || !d.isValid())
            return zeile + QStringLiteral("beginnt mit keinem gültigen Datum.");
        ZiehungsSatz z;
        z.setDatum(historie::datumText(d));
        for (int i = 0; i < 20; ++i) {
            const int v = strictNumber(felder[size_t(3 + i)]);
            z.z[size_t(i)] = uint8_t(v >= 0 && v <= 255 ? v : 0);
            if (v < 1 || v > 70)
                return zeile + QStringLiteral("enthält die ungültige Zahl \"%1\"; erlaubt sind nur 1 bis 70.")
                                   .arg(QString::fromLatin1(felder[size_t(3 + i)]));
        }
        if (const QString f = zahlenFehler(z.z); !f.isEmpty())
            return zeile + f + QLatin1Char('.');
        out->push_back(z);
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
            const ZiehungsSatz& a = neu.ziehungen[i];
            const ZiehungsSatz& b = s.ziehungen[i];
            if (datumVon(a) != datumVon(b) || menge(a) != menge(b))
                return QStringLiteral("Ziehung %1 der Datei %2 (%3) stimmt nicht mit %4 (%5) überein.")
                    .arg(i + 1)
                    .arg(datei, a.datumText().trimmed(), s.datei, b.datumText().trimmed());
        }
    }
    geprueft_.push_back(std::move(neu));
    return QString();
}
