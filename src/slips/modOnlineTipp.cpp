/*
 * Reads single slips out of a file of fixed-size tip records, keeps the hand-over choices in an
 * INI section and supplies the notice texts. Nothing is remembered between calls: path, rows per
 * slip and slip number come in each time and the file is opened anew. The row count feeds
 * scheinAnzahl, whose result is the highest slip number ScheinLesen can fill. Both treat fewer
 * than one row per slip as one, so they agree on where a slip begins.
 */
#include "slips/modOnlineTipp.h"

#include "core/basINI.h"
#include "core/modGrid.h"
#include "core/modSubroutinen.h"
#include "core/records.h"
#include "platform/codec1252.h"
#include "platform/fileerror.h"
#include "platform/profile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace scheine::onlinetipp {

namespace {
const QString kAbschnitt = QStringLiteral("ONLINETIPP");
using platform::CRLF;

int zahlAus(const QString& landIni, const QString& key)
{
    // The fraction is cut off, so "2.9" reads as 2.
    return static_cast<int>(Val(ReadINI(kAbschnitt, key, QString(), landIni)));
}
} // namespace

qint64 zeilenAnzahl(const QString& pfad)
{
    const QFileInfo info(pfad);
    // The integer division leaves out an incomplete record at the end of the file.
    return info.isFile() ? info.size() / TippSatz::Size : 0;
}

qint64 scheinAnzahl(qint64 zeilen, int tippsJeSchein)
{
    const int t = std::max(1, tippsJeSchein);
    // Rounds up so that a partly filled last slip counts: 11 rows at 5 per slip give 15 / 5 = 3.
    return zeilen <= 0 ? 0 : (zeilen + t - 1) / t;
}

Ergebnis ScheinLesen(const QString& pfad, int tippsJeSchein, qint64 s, Schein& schein)
{
    const int t = std::max(1, tippsJeSchein);
    schein = Schein{};
    // Slip 3 at 5 rows starts at record 2 * 5 + 1 = 11. Set before the check below, so it is
    // filled even when the slip stays empty.
    schein.ersteZeile = (s - 1) * t + 1;
    // A missing file counts as an empty slip, not as an error; only a file that exists but does
    // not open fails.
    if (s < 1 || !QFileInfo(pfad).isFile())
        return Ergebnis::ok();
    RecordFile<TippSatz> datei(pfad);
    if (!datei.openRead())
        return Ergebnis::fehler(platform::mitUrsache(
            QStringLiteral("Die Tippliste %1 konnte nicht gelesen werden.").arg(pfad), platform::dateifehlerText(datei.file())));
    std::vector<TippSatz> saetze;
    datei.readBlock(schein.ersteZeile, t, saetze);
    for (const TippSatz& satz : saetze) {
        Reihe r;
        // The range check has to precede set, because bitset::set throws for an index above 70. A
        // number stored twice sets the same bit and counts once in typ().
        for (const uint8_t z : satz.z)
            if (z >= 1 && z <= 70)
                r.zahlen.set(z);
        schein.reihen.push_back(r);
    }
    // Without a record the slip keeps its empty number and a stake of 0.
    if (!saetze.empty()) {
        schein.scheinNr = grid::scheinNrAnzeige(saetze.front());
        schein.einsatz = saetze.front().einsatz;
    }
    return Ergebnis::ok();
}

int einsatzOption(int einsatz)
{
    switch (einsatz) {
    case 200: return 1;
    case 500: return 2;
    case 1000: return 3;
    default: return 0;
    }
}

bool anzahlWaehlbar(int index)
{
    static const char* const maske = "1,1,1,1,1,1,1,1,1,0,0";
    const QStringList werte = QString::fromLatin1(maske).split(QLatin1Char(','));
    // Flags 9 and 10 are "0". The range test comes first, so an index outside the list is refused
    // before it is used.
    return index >= 0 && index < werte.size() && werte[index] == QLatin1String("1");
}

Auswahl AuswahlLesen(const QString& landIni)
{
    Auswahl a;
    auto imBereich = [](int v, int hoechster) { return v >= 0 && v <= hoechster ? v : 0; };
    a.anzahl = imBereich(zahlAus(landIni, QStringLiteral("ANZAHL")), 10);
    a.plus5 = imBereich(zahlAus(landIni, QStringLiteral("PLUS5")), 1);
    a.einsatz = imBereich(zahlAus(landIni, QStringLiteral("EINSATZ")), 3);
    const int intervall = zahlAus(landIni, QStringLiteral("INTERVAL"));
    // Unlike the other three values this one has no upper or lower limit; 0 alone is replaced.
    a.intervall = intervall != 0 ? intervall : 3;
    return a;
}

bool AuswahlSchreiben(const QString& landIni, const QString& key, int wert)
{
    QDir().mkpath(QFileInfo(landIni).absolutePath());
    return platform::WritePrivateProfileString(kAbschnitt, key, QString::number(wert), landIni);
}

// Both notices take the name from here; infoText puts it in capitals.
QString anbieter() { return QStringLiteral("Online-Annahmestelle der Lotteriegesellschaft"); }

QString infoText()
{
    return QStringList{
        QStringLiteral("Voraussetzung zur OnlineTipp-Teilnahme ist eine Mindestalter von 18 Jahren!"),
        QStringLiteral("Nach Betätigen des Schalters [Senden] erfolgt die Übermittlung der Spieldaten an den Warenkorb "
                       "des Online-Dienstanbieters."),
        QStringLiteral("Ein gültiger Spielvertrag kommt jedoch erst zustande, nachdem Sie die Teilnahme beim "
                       "Online-Dienstanbieter bestätigt haben."),
        QStringLiteral("Online-Dienstanbieter ist derzeit ") + anbieter().toUpper()
            + QStringLiteral(", bei welchem auch die Anmeldung durchgeführt sein muss."),
    }.join(CRLF);
}

QString sendenText()
{
    return QStringList{
        QStringLiteral("Die Übermittlung der Spielscheine an ") + anbieter()
            + QStringLiteral(" ist derzeit leider nicht möglich!"),
        QStringLiteral("An diesem Problem wird derzeit noch gearbeitet."),
        QStringLiteral("Sobald die Datenübermittlung funktioniert werden wir eine neue Keno-Version zum"),
        QStringLiteral("Herunterladen bereitstellen."),
        QStringLiteral("Bis dahin bitten wir um Ihre Geduld und Ihr Verständnis."),
    }.join(CRLF);
}

} // namespace scheine::onlinetipp
