#include "history/modHistorie.h"

#include "core/modZiehungen.h"

#include <QRegularExpression>
#include <bit>

namespace historie {

namespace {

const QString kEingabefehler = QStringLiteral("Eingabefehler");
const QString kBitteKorrigieren = QStringLiteral("Bitte korregieren Sie die Eingabe");

QString speicherFehler(const QString& grund)
{
    return QStringLiteral("Fehler beim Speichern der Datenzeile") + QStringLiteral("\r\n") + grund;
}

} // namespace

int fuehrendeZahl(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    qint64 v = 0;
    while (i < t.size() && t[i].isDigit() && i < 9)
        v = v * 10 + t[i++].digitValue();
    return static_cast<int>(v);
}

std::vector<Zahlenmaske> masken(const std::vector<ZiehungsSatz>& ziehungen)
{
    std::vector<Zahlenmaske> m(ziehungen.size());
    for (size_t i = 0; i < ziehungen.size(); ++i)
        for (uint8_t z : ziehungen[i].z)
            m[i].setze(z);
    return m;
}

Wiederholungen Load_Statistik(const std::vector<Zahlenmaske>& m)
{
    Wiederholungen w;
    w.anzahl.assign(m.size(), 0);
    for (size_t k = 1; k < m.size(); ++k) {
        const int r = std::popcount(m[k].lo & m[k - 1].lo) + std::popcount(m[k].hi & m[k - 1].hi);
        w.anzahl[k] = static_cast<uint8_t>(r);
        ++w.klassen[static_cast<size_t>(r)];
    }
    return w;
}

QDate datumAusText(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

QString datumText(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

QString naechstesDatum(const QString& letztesDatum, const QDate& heute)
{
    const QDate d = datumAusText(letztesDatum);
    return datumText(d.isValid() ? d.addDays(1) : heute);
}

QString normalisiereEinfuegung(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar c : {QChar('\t'), QChar('_'), QChar(';'), QChar('.'), QChar('-')})
        t.replace(c, QChar(' '));
    while (t.contains(QStringLiteral("  ")))
        t.replace(QStringLiteral("  "), QStringLiteral(" "));
    return t.trimmed();
}

std::optional<std::array<QString, 20>> zerlegeEinfuegung(const QString& normalisiert)
{
    const QStringList teile = normalisiert.split(QChar(' '), Qt::SkipEmptyParts);
    if (teile.size() != 20)
        return std::nullopt;
    std::array<QString, 20> boxen;
    bool gesehen[71] = {};
    for (int i = 0; i < 20; ++i) {
        const int v = fuehrendeZahl(teile[i]);
        if (v < 1 || v > 70 || gesehen[v])
            return std::nullopt;
        gesehen[v] = true;
        boxen[static_cast<size_t>(i)] = teile[i];
    }
    return boxen;
}

ZiehungsSatz sortiert(const ZiehungsSatz& z)
{
    ZiehungsSatz s;
    s.datum = z.datum;
    bool da[71] = {};
    for (uint8_t v : z.z)
        if (v >= 1 && v <= 70)
            da[v] = true;
    size_t p = 0;
    for (int v = 1; v <= 70; ++v)
        if (da[v])
            s.z[p++] = static_cast<uint8_t>(v);
    return s;
}

Aenderung Save_Ziehung(qint64 nr, const QString& datum, const std::array<int, 20>& zahlen)
{
    const QString titel = QStringLiteral("Fehler beim Speichern");
    bool da[71] = {};
    for (int v : zahlen) {
        if (v < 1 || v > 70 || da[v])
            return Aenderung::fehler(QStringLiteral("Die Ziehung wurde nicht gespeichert: sie braucht 20 verschiedene "
                                                    "Zahlen von 1 bis 70."),
                                     titel);
        da[v] = true;
    }
    std::vector<ZiehungsSatz> keno = readAllZiehungen(KenoDatPfad());
    std::vector<ZiehungsSatz> sort = readAllZiehungen(KenoSortDatPfad());
    if (keno.size() != sort.size())
        return Aenderung::fehler(
            QStringLiteral("Die Ziehung wurde nicht gespeichert: KENO.dat enthält %1 Ziehungen, KENOsort.dat %2.")
                    .arg(keno.size())
                    .arg(sort.size())
                + QStringLiteral("\r\nBitte bringen Sie beide Dateien erst wieder auf denselben Stand "
                                 "(z.B. mit \"&Downloaden\")."),
            titel);
    if (nr < 1 || nr > static_cast<qint64>(keno.size()) + 1)
        nr = static_cast<qint64>(keno.size()) + 1;
    ZiehungsSatz neu;
    neu.setDatum(datum);
    for (size_t i = 0; i < 20; ++i)
        neu.z[i] = static_cast<uint8_t>(zahlen[i]);
    const size_t idx = static_cast<size_t>(nr - 1);
    if (idx == keno.size()) {
        keno.push_back(neu);
        sort.push_back(sortiert(neu));
    } else {
        keno[idx] = neu;
        sort[idx] = sortiert(neu);
    }
    QString grund;
    if (!Ziehungsdateien_Ersetzen(keno, sort, &grund))
        return Aenderung::fehler(QStringLiteral("Die neue Ziehung konnte nicht gespeichert werden.\r\n") + grund, titel);
    return {};
}

Aenderung Zelle_Korrigieren(bool sortiertGezeigt, qint64 row, int spalte, const QString& text)
{
    const bool datumSpalte = spalte == 3;
    const bool zahlSpalte = spalte >= 5 && spalte <= 24;
    if (!datumSpalte && !zahlSpalte)
        return {};
    std::vector<ZiehungsSatz> keno = readAllZiehungen(KenoDatPfad());
    std::vector<ZiehungsSatz> sort = readAllZiehungen(KenoSortDatPfad());
    std::vector<ZiehungsSatz>& gezeigt = sortiertGezeigt ? sort : keno;
    std::vector<ZiehungsSatz>& andere = sortiertGezeigt ? keno : sort;
    if (row < 1 || row > static_cast<qint64>(gezeigt.size()))
        return Aenderung::fehler(speicherFehler(QStringLiteral("Die Ziehung %1 steht nicht mehr in der Datei.").arg(row)),
                                 QStringLiteral("Fehler!"));
    const size_t idx = static_cast<size_t>(row - 1);
    ZiehungsSatz& satz = gezeigt[idx];

    if (datumSpalte) {
        const QDate d = datumAusText(text);
        if (!d.isValid())
            return Aenderung::fehler(QStringLiteral("\"") + text.trimmed()
                                         + QStringLiteral("\" ist kein gültiges Datum. Bitte geben Sie das Datum als "
                                                          "TT.MM.JJJJ ein (z.B. 01.02.2025)."),
                                     kEingabefehler);
        satz.setDatum(datumText(d));
        if (idx < andere.size())
            andere[idx].setDatum(datumText(d));
    } else {
        const int v = fuehrendeZahl(text);
        if (v <= 0 || v >= 71)
            return Aenderung::fehler(QStringLiteral("Die Zahl in Spalte ") + QString::number(spalte)
                                         + QStringLiteral(" liegt nicht zwischen 1 und 70.") + kBitteKorrigieren,
                                     kEingabefehler);
        const size_t pos = static_cast<size_t>(spalte - 5);
        const int alt = satz.z[pos];
        if (alt == v)
            return {};
        for (size_t i = 0; i < 20; ++i)
            if (i != pos && satz.z[i] == v)
                return Aenderung::fehler(QStringLiteral("Die Zahl %1 ist in dieser Ziehung schon enthalten.").arg(v)
                                             + kBitteKorrigieren,
                                         kEingabefehler);
        satz.z[pos] = static_cast<uint8_t>(v);
        if (sortiertGezeigt)
            satz = sortiert(satz);
        if (idx < andere.size()) {
            ZiehungsSatz& o = andere[idx];
            for (uint8_t& z : o.z)
                if (z == alt) {
                    z = static_cast<uint8_t>(v);
                    break;
                }
            if (!sortiertGezeigt)
                o = sortiert(o);
        }
    }
    QString grund;
    if (!Ziehungsdateien_Ersetzen(keno, sort, &grund))
        return Aenderung::fehler(speicherFehler(grund), QStringLiteral("Fehler!"));
    return {};
}

Aenderung Delete_LastRecord()
{
    std::vector<ZiehungsSatz> keno = readAllZiehungen(KenoDatPfad());
    std::vector<ZiehungsSatz> sort = readAllZiehungen(KenoSortDatPfad());
    if (keno.empty() && sort.empty())
        return {};
    if (!keno.empty())
        keno.pop_back();
    if (!sort.empty())
        sort.pop_back();
    QString grund;
    if (!Ziehungsdateien_Ersetzen(keno, sort, &grund))
        return Aenderung::fehler(QStringLiteral("Die letzte Ziehung konnte nicht gelöscht werden; die Ziehungsdaten "
                                                "sind unverändert.\r\n")
                                     + grund,
                                 QStringLiteral("Fehler!"));
    return {};
}

} // namespace historie
