/*
 * Keeps the state of the number ranking between the window's calls and leaves the computing to
 * free functions. Weights go from the settings file into gewichte_; berechnen turns them and the
 * draws into rangfolge_ and matrix_, and the chart points, title and file name come from
 * rangfolge_. The range exists twice: von_ and bis_ follow the boxes, chartVon_ and chartBis_ keep
 * what stood there when berechnen last ran. gewichteLaden has to precede gewichtWaehlen, which
 * writes to the file remembered there.
 */
#include "statistics/modRangfolgeModell.h"

#include "core/basINI.h"
#include "core/globals.h"
#include "platform/appdirs.h"
#include "platform/profile.h"

#include <QDir>

namespace statistik {

namespace {

const QString kSektion = QStringLiteral("Programm");
const QString kSchluessel = QStringLiteral("Rangfolge");

Ergebnis eingabefehler(const QString& text) { return Ergebnis::fehler(text, QStringLiteral("Eingabefehler")); }

} // namespace

void RangfolgeModell::gewichteLaden(const QString& iniDatei)
{
    iniDatei_ = iniDatei;
    gewichte_ = Gewichte_lesen(ReadINI(kSektion, kSchluessel, QString(), iniDatei, 2048));
}

void RangfolgeModell::gewichtWaehlen(int i, int index)
{
    if (i < 0 || i > 4 || index < 0 || index > 20)
        return;
    // A sum other than 100 % stays in memory only. From 4 4 4 4 4, raising one weight to 5 gives
    // 21 and no write; lowering another to 3 gives 20 and stores all five.
    gewichte_[static_cast<size_t>(i)] = index;
    if (vollstaendig())
        platform::WritePrivateProfileString(kSektion, kSchluessel, Gewichte_Text(gewichte_), iniDatei_);
}

QString RangfolgeModell::summeText() const { return QStringLiteral("%1%").arg(Gewichte_Summe(gewichte_) * 5); }

Ergebnis RangfolgeModell::parameterSchliessen()
{
    if (!vollstaendig())
        return Ergebnis::fehler();
    parameterOffen_ = false;
    return Ergebnis::ok();
}

void RangfolgeModell::bereichEingeben(qint64 von, qint64 bis)
{
    von_ = von;
    bis_ = bis;
}

Ergebnis RangfolgeModell::vonPruefen()
{
    if (von_ >= 1 && von_ <= 69)
        return Ergebnis::ok();
    von_ = 1;
    return eingabefehler(QStringLiteral("Der Von-Wert muss zwischen 1 und 69 liegen"));
}

Ergebnis RangfolgeModell::bisPruefen()
{
    if (bis_ >= 2 && bis_ <= 70)
        return Ergebnis::ok();
    bis_ = 70;
    return eingabefehler(QStringLiteral("Der Bis-Wert muss zwischen 2 und 70 liegen"));
}

// Needed besides the two single checks: 69 and 2 each pass their own and still form no range.
// Equal bounds pass.
Ergebnis RangfolgeModell::bereichPruefen()
{
    if (von_ <= bis_)
        return Ergebnis::ok();
    von_ = 1;
    bis_ = 70;
    return eingabefehler(QStringLiteral("Der Von-Wert muss kleiner sein als der Bis-Wert.\r\nDie Werte werden zurückgesetzt."));
}

Ergebnis RangfolgeModell::berechnen(const platform::Progress& progress, const QString& pfad)
{
    progress(0, 1, QStringLiteral("Berechnung der Zahlen-Rangfolge läuft..."));
    const std::vector<ZiehungsSatz> ziehungen = Ziehungen_lesen(pfad);
    const qint64 n = static_cast<qint64>(ziehungen.size());
    rangfolge_ = Rangfolge_berechnen(ziehungen, gewichte_);
    matrix_ = Rangfolge_Matrix(rangfolge_, ziehungen);
    progress(n + 280, n + 281, QStringLiteral("Sortierung der Zahlen-Rangfolge läuft..."));
    // Frozen here so that later typing leaves the chart alone. The clamp comes before the cast so
    // that a large typed value keeps its side of the range: 5000000000 becomes 71.
    chartVon_ = static_cast<int>(std::clamp<qint64>(von_, 0, 71));
    chartBis_ = static_cast<int>(std::clamp<qint64>(bis_, 0, 71));
    berechnet_ = true;
    speichernMoeglich_ = true;
    status_ = Rangfolge_Status(static_cast<int>(n));
    return Ergebnis::ok();
}

void RangfolgeModell::uebernehmen()
{
    Rangfolge_uebernehmen(rangfolge_, std::move(matrix_));
    // The matrix has been given away, so another uebernehmen needs a new berechnen first.
    matrix_ = {};
}

QVector<platform::DiagrammPunkt> RangfolgeModell::punkte() const
{
    return berechnet_ ? Rangfolge_Punkte(rangfolge_, chartVon_, chartBis_, 5) : QVector<platform::DiagrammPunkt>();
}

QString RangfolgeModell::titel() const { return Rangfolge_Titel(rangfolge_.n); }

QString RangfolgeModell::fusszeile() const { return QStringLiteral("Stand: ") + LetzteZiehungDatum; }

QString RangfolgeModell::dateiname() const { return Rangfolge_Dateiname(rangfolge_.n); }

std::vector<int> RangfolgeModell::uebergabe() const
{
    return berechnet_ ? Rangfolge_Uebergabe(rangfolge_, chartVon_, chartBis_) : std::vector<int>();
}

ErgebnisMit<QString> RangfolgeModell::speichern(const std::function<bool(const QString& pfad)>& schreiben)
{
    const QString ordner = platform::inProgramFolder(QStringLiteral("Grafiken"));
    QDir().mkpath(ordner);
    const QString pfad = ordner + QLatin1Char('/') + dateiname();
    if (!schreiben(pfad))
        return Ergebnis::fehler(QStringLiteral("Das Diagramm konnte nicht gespeichert werden!"), QStringLiteral("Diagramm speichern"));
    // Reached only after a successful write, so a failed save can be tried again.
    speichernMoeglich_ = false;
    status_ = QStringLiteral("Speicherort: ") + QDir::toNativeSeparators(pfad);
    return pfad;
}

} // namespace statistik
