/*
 * Holds the choice of file and numbers for the system evaluation and passes both to
 * System_auswerten. oeffnen settles systemDatei_ and its row count, converting a text system into
 * a temporary tip list on the way. The number setters change gezogen_ and then call auswahlNeu,
 * which derives the text and the count from it. Temporary lists are collected in tempDateien_ and
 * stay on disk until tempDateienLoeschen or the destructor removes them.
 */
#include "statistics/modSystemauswertungModell.h"

#include "core/basINI.h"
#include "core/formate.h"
#include "core/modSubroutinen.h"
#include "core/records.h"
#include "platform/appdirs.h"
#include "platform/profile.h"
#include "statistics/modTextsystem.h"

#include <QFile>
#include <QFileInfo>

namespace statistik {

namespace {

const QString kAbschnitt = QStringLiteral("SYSTEMAUSWERTUNG");

} // namespace

SystemauswertungModell::~SystemauswertungModell() { tempDateienLoeschen(); }

QString SystemauswertungModell::anzeigeName() const
{
    QString d = systemDatei_.isEmpty() ? QStringLiteral("kein Tipp gewählt.KENO") : QFileInfo(systemDatei_).fileName();
    // A converted list shows under the name of its source: "system.txt.tmp" becomes "system.txt".
    d.remove(QStringLiteral(".tmp"));
    return d;
}

QString SystemauswertungModell::reihenText() const
{
    return anzahlReihen_ == 1 ? QStringLiteral("1 Reihe") : formatAnzahl(anzahlReihen_) + QStringLiteral(" Reihen");
}

void SystemauswertungModell::zahlSetzen(int n, bool an)
{
    if (n < 1 || n > 70)
        return;
    gezogen_[static_cast<size_t>(n)] = an;
    auswahlNeu();
    // auswahlNeu must have run, as it refreshes anzahl_. A box toggled after ziehungLaden brings
    // the limit of ten back into force.
    auswertenBereit_ = anzahl_ >= 10;
}

void SystemauswertungModell::ziehungLaden(const QString& letzteZiehung)
{
    const qsizetype klammer = letzteZiehung.lastIndexOf(QLatin1Char(')'));
    // Only the text after the bracket is parsed, since parts of the date could pass for numbers.
    // Without a bracket mid would start at 0 and take the whole text, hence the empty string.
    gezogen_ = GezogenAus(klammer < 0 ? QString() : letzteZiehung.mid(klammer + 1));
    auswahlNeu();
    auswertenBereit_ = true;
}

void SystemauswertungModell::loeschen()
{
    gezogen_ = {};
    auswahlNeu();
    auswertenBereit_ = false;
}

void SystemauswertungModell::auswahlNeu()
{
    QStringList zahlen;
    for (int n = 1; n <= 70; ++n)
        if (gezogen_[static_cast<size_t>(n)])
            zahlen << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    auswahlzahlen_ = zahlen.join(QLatin1Char(' '));
    anzahl_ = static_cast<int>(zahlen.size());
}

SystemauswertungModell::DialogVorgabe SystemauswertungModell::dialogVorgabe(const QString& iniDatei)
{
    // Forgotten before the dialog is shown, so a dialog that is cancelled leaves no file open. The
    // temporary lists stay registered for deletion.
    systemDatei_.clear();
    anzahlReihen_ = 0;
    DialogVorgabe v;
    v.ordner = ReadINI(kAbschnitt, QStringLiteral("LASTDIR"), QString(), iniDatei);
    if (v.ordner.isEmpty())
        v.ordner = platform::inProgramFolder(QStringLiteral("Tipps"));
    v.filterIndex = ValInt16(ReadINI(kAbschnitt, QStringLiteral("LASTINDEX"), QString(), iniDatei));
    if (v.filterIndex == 0)
        v.filterIndex = 1;
    return v;
}

void SystemauswertungModell::dialogBeendet(const QString& iniDatei, const QString& ordner, int filterIndex)
{
    platform::WritePrivateProfileString(kAbschnitt, QStringLiteral("LASTDIR"), ordner, iniDatei);
    platform::WritePrivateProfileString(kAbschnitt, QStringLiteral("LASTINDEX"), QString::number(filterIndex), iniDatei);
}

// The case counts: "tipps.keno" is converted as text.
bool SystemauswertungModell::istTippliste(const QString& pfad) { return pfad.endsWith(QLatin1String(".KENO"), Qt::CaseSensitive); }

Ergebnis SystemauswertungModell::oeffnen(const QString& pfad, const platform::Progress& progress)
{
    // Set before the conversion, so that a failed or cancelled one leaves the text system's name
    // with 0 rows.
    systemDatei_ = pfad;
    anzahlReihen_ = 0;
    Ergebnis e;
    if (!pfad.isEmpty() && !istTippliste(pfad)) {
        tempDatei_ = pfad + QStringLiteral(".tmp");
        const ErgebnisMit<qint64> k = Textdatei_konvertieren(pfad, tempDatei_, progress);
        if (k.istOk()) {
            // Opening the same text system again writes to the same temporary name, which is
            // listed once.
            if (!tempDateien_.contains(tempDatei_))
                tempDateien_ << tempDatei_;
            systemDatei_ = tempDatei_;
        } else if (k.istFehler()) {
            e = Ergebnis::fehler(QStringLiteral("während der Konvertierung trat ein Fehler auf") + QStringLiteral("\r\n\r\n")
                                     + k.grund,
                                 QStringLiteral("Konvertierung"));
        } else {
            e = k.status();
        }
    }
    // Only a tip list may be measured in records; after a failed conversion systemDatei_ still
    // names the text. The division drops an incomplete record at the end of the file.
    if (!pfad.isEmpty() && e)
        anzahlReihen_ = QFileInfo(systemDatei_).size() / TippSatz::Size;
    tabellenTitel_ = QStringLiteral("Treffer-Auswertung nach Keno-Typen für die Datei:  ...") + anzeigeName();
    return e;
}

Ergebnis SystemauswertungModell::auswertenPruefen() const
{
    if (systemDatei_.isEmpty())
        return Ergebnis::fehler(QStringLiteral("Sie haben noch kein System geöffnet"), QStringLiteral("Fehler"));
    return Ergebnis::ok();
}

ErgebnisMit<SystemTreffer> SystemauswertungModell::auswerten(const platform::Progress& progress) const
{
    // With 0 rows this returns zero counts without opening the file.
    return System_auswerten(systemDatei_, anzahlReihen_, gezogen_, progress);
}

void SystemauswertungModell::tempDateienLoeschen()
{
    // systemDatei_ may name one of these files and is not reset here, so call this only when no
    // evaluation needs the list any more.
    for (const QString& f : std::as_const(tempDateien_))
        QFile::remove(f);
    tempDateien_.clear();
}

} // namespace statistik
