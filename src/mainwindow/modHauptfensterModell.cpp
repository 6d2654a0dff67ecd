/*
 * Keeps the main window's state as plain flags and writes the two stored settings to the INI file
 * as soon as they change. A request for the number selection made while modal children run is only
 * noted, and the modalEndet call that brings the count to zero hands it back once.
 */
#include "mainwindow/modHauptfensterModell.h"

#include "core/basINI.h"
#include "core/modSubroutinen.h"
#include "platform/profile.h"

namespace tipplisten {

namespace {
const QString kProgramm = QStringLiteral("Programm");
const QString kHervorheben = QStringLiteral("Gewinnzahlen hervorheben");
const QString kMenuebar = QStringLiteral("Menuebar");
} // namespace

void HauptfensterModell::laden()
{
    hervorheben_ = ReadINI(kProgramm, kHervorheben, QString(), ini_) == QLatin1String("JA");
    const QString menuebar = ReadINI(kProgramm, kMenuebar, QString(), ini_).trimmed();
    // A missing key reads as empty and so shows the bar; a stored 0 hides it.
    menue_ = menuebar.isEmpty() || Val(menuebar) != 0;
}

bool HauptfensterModell::listeZeigen(const QString& pfad)
{
    // Compared before liste_ is overwritten; showing the same path again keeps the chosen row.
    const bool andere = pfad != liste_;
    if (andere)
        zeile_ = 0;
    liste_ = pfad;
    return andere;
}

void HauptfensterModell::listeVergessen()
{
    liste_.clear();
    zeile_ = 0;
}

void HauptfensterModell::escape()
{
    neueZeile_ = false;
    bearbeitung_ = false;
}

bool HauptfensterModell::knopfFrei(int index) const
{
    switch (index) {
    case 0:
    case 2: return !neueZeile_;
    case 1: return !neueZeile_ && !bearbeitung_;
    default: return true;
    }
}

Ergebnis HauptfensterModell::speichere(const QString& key, const QString& wert) const
{
    if (platform::WritePrivateProfileString(kProgramm, key, wert, ini_))
        return Ergebnis::ok();
    return Ergebnis::fehler(EinstellungNichtGespeichert(key, ini_), QStringLiteral("Einstellungen"));
}

Ergebnis HauptfensterModell::hervorhebenUmschalten()
{
    // Flipped before storing, so a second call after a failed write turns the highlight back
    // instead of retrying.
    hervorheben_ = !hervorheben_;
    return speichere(kHervorheben, hervorheben_ ? QStringLiteral("JA") : QStringLiteral("NEIN"));
}

Ergebnis HauptfensterModell::menueleisteZeigen(bool sichtbar)
{
    menue_ = sichtbar;
    return speichere(kMenuebar, sichtbar ? QStringLiteral("1") : QStringLiteral("0"));
}

bool HauptfensterModell::modalEndet()
{
    // The guard keeps an unmatched end from making the count negative, which would leave
    // zahlenauswahlJetzt waiting.
    if (modal_ > 0)
        --modal_;
    if (modal_ > 0 || !zahlenauswahlNachher_)
        return false;
    zahlenauswahlNachher_ = false;
    return true;
}

bool HauptfensterModell::zahlenauswahlJetzt()
{
    if (modal_ == 0)
        return true;
    // Several requests while children run collapse into this one flag, so the selection opens
    // once.
    zahlenauswahlNachher_ = true;
    return false;
}

} // namespace tipplisten
