/*
 * Holds the input of a group-play run as field texts, corrects them as the fields are left, and
 * runs the walk into the tip list. The setters for typing mostly store the text as it is; the
 * methods for leaving a field and the choice of a type bring bounds, step and start into line.
 * laufBeginnen() then turns the texts into auftrag_, and filtern(), which needs that order, checks
 * the disk space, opens the list and feeds it from gruppenspielLauf(). The figures of the last
 * finished block pass through stand_ under standMutex_, so another thread can read them meanwhile.
 */
#include "selection/modGruppenspielModell.h"

#include "core/formate.h"
#include "core/modTippSchreiber.h"
#include "core/records.h"
#include "platform/codec1252.h"
#include "platform/zahltext.h"

#include <algorithm>

namespace auswahl {

namespace {

using platform::CRLF;

// The cast cuts off a fraction, so limits are compared as whole numbers.
int64_t wert(const QString& text) { return static_cast<int64_t>(platform::Val(text)); }

} // namespace

GruppenspielModell::GruppenspielModell(QString kenoSortDat) : kenoSortDat_(std::move(kenoSortDat)) {}

// ====================================================================== groups

QString GruppenspielModell::zeilenTipp(int g) const
{
    const int c = zeilen_.at(static_cast<size_t>(g)).anzahl;
    return c < 0 ? QString() : QStringLiteral("in dieser Gruppe wurden %1 Zahlen gewählt").arg(c);
}

void GruppenspielModell::setzeGruppe(int g, const QString& text) { zeile(g).zahlen = text; }

void GruppenspielModell::setzeMin(int g, const QString& text)
{
    Zeile& z = zeile(g);
    z.min = text;
    // Checked against the max as it stands now: with max 3, a typed min of 5 becomes 0.
    if (wert(z.max) < wert(z.min))
        z.min = QStringLiteral("0");
}

// Stored unchecked, so that a half-typed value is not changed; maxVerlassen() does the limiting.
void GruppenspielModell::setzeMax(int g, const QString& text) { zeile(g).max = text; }

void GruppenspielModell::gruppeVerlassen(int g)
{
    Zeile& z = zeile(g);
    if (z.zahlen.isEmpty())
        return;
    int c = 0;
    z.zahlen = gruppeNormalisieren(z.zahlen, &c);
    if (c >= 1) {
        z.min = QStringLiteral("0");
        // Earlier bounds are overwritten. No type has more than 10 numbers, so a group of 12 gets
        // max 10; a smaller type lowers it in Check_MaxWerte() or maxVerlassen().
        z.max = QString::number(std::min(c, 10));
    } else {
        z.min.clear();
        z.max.clear();
    }
    z.anzahl = c;
}

Ergebnis GruppenspielModell::maxVerlassen(int g)
{
    Zeile& z = zeile(g);
    if (!z.zahlen.isEmpty()) {
        // No tip can hit more numbers than the group has: for "3 17 45 " a max of 5 becomes 3.
        const int64_t c = z.zahlen.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
        if (wert(z.max) > c)
            z.max = QString::number(c);
        if (wert(z.max) < wert(z.min))
            z.min = QStringLiteral("0");
    }
    const int k = typ_.k;
    if (k == 0 || wert(z.max) <= k)
        return Ergebnis::ok();
    // The fields are already corrected when the Fehler is returned, so it only informs the player.
    // Example for type 5: max 7 becomes 5, and a min of 5 exceeds 4 and becomes 0.
    z.max = QString::number(k);
    if (wert(z.max) < wert(z.min) || wert(z.min) > k - 1)
        z.min = QStringLiteral("0");
    return Ergebnis::fehler(QStringLiteral("Der Maximalwert einer Gruppe darf nicht höher sein als die Anzahl der "
                                           "wählbaren Zahlen des gewählten Keno-Typ's"),
                            QStringLiteral("Maximalwerte zu hoch"));
}

// The bounds stay, but laufBeginnen() leaves out a group with empty text.
void GruppenspielModell::gruppeLeeren(int g) { zeile(g).zahlen.clear(); }

void GruppenspielModell::markieren(int g) { markiert_ = g >= 0 && g < kGruppen ? g : -1; }

void GruppenspielModell::minBetreten(int g)
{
    if (markiert_ == g)
        markiert_ = -1;
}

Ergebnis GruppenspielModell::schnellEingabe(int n)
{
    if (markiert_ < 0 || n < 0 || n >= kSaetze)
        return Ergebnis::ok();
    const QString satz = n == kSaetze - 1 ? letzteZiehungText(kenoSortDat_) : schnellEingabeText(n);
    if (satz.isEmpty())   // no newest draw: nothing to append
        return Ergebnis::ok();
    Zeile& z = zeile(markiert_);
    // The set's closing blank is left out of the search, so it is also found at the end of a
    // trimmed text. Only an unbroken run in the same order matches: once sets 0 and 1 are sorted
    // together ("1 2 11 12 ..."), either can be appended again, and gruppeNormalisieren() drops
    // the duplicates.
    if (z.zahlen.contains(satz.left(satz.size() - 1))) {
        status_ = QStringLiteral("Zahlensequenz bereits gewählt");
        return Ergebnis::fehler(status_);
    }
    z.zahlen += satz;
    status_.clear();
    return Ergebnis::ok();
}

// ====================================================================== type, step and start

void GruppenspielModell::typWaehlen(int k)
{
    const GruppenspielTyp t = gruppenspielTyp(k);
    if (t.k == 0)
        return;
    // Must be set before Check_MaxWerte(), which limits against typ_.
    typ_ = t;
    Check_MaxWerte();
    // A step typed for the previous type is discarded. Type 8 has 9440350920 combinations, which
    // gives a least step of 5.
    schritt_ = QString::number(t.minSchritt);
    start_ = QStringLiteral("1");
    filternMoeglich_ = true;
}

void GruppenspielModell::Check_MaxWerte()
{
    for (Zeile& z : zeilen_)
        if (!z.zahlen.isEmpty() && wert(z.max) > typ_.k)
            z.max = QString::number(typ_.k);
}

void GruppenspielModell::schrittVerlassen()
{
    if (wert(schritt_) < typ_.minSchritt)
        schritt_ = QString::number(typ_.minSchritt);
    if (wert(start_) < 1)
        start_ = QStringLiteral("1");
}

QString GruppenspielModell::schrittTipp() const
{
    // The same maximum as in laufBeginnen(), so the hint names the step the run will use.
    return QStringLiteral("nur jede ") + formatAnzahl(std::max(wert(schritt_), typ_.minSchritt))
           + QStringLiteral(".te Tippreihe wird generiert und geprüft.");
}

QString GruppenspielModell::startTipp() const
{
    return QStringLiteral("der Tippgenerator beginnt mit der Tippreihe ") + start_;
}

QString GruppenspielModell::typText() const
{
    return typ_.k == 0 ? QString() : QStringLiteral("KENO-Typ") + QString::number(typ_.k);
}

QString GruppenspielModell::kombinationenText() const
{
    return typ_.k == 0 ? QString() : formatAnzahl(typ_.kombinationen);
}

// ====================================================================== the run

QString GruppenspielModell::ersetzenFrage(const QString& tippDatei) const
{
    const qint64 r = recordCount(tippDatei, TippSatz::Size);
    if (r <= 0)
        return QString();
    return QStringLiteral("Der aktuelle Tipp enthält bereits ") + formatAnzahl(r) + QStringLiteral(" Tippreihen") + CRLF
           + QStringLiteral("Möchten Sie diese Tippreihen durch die neuen Tippreihen ersetzen?");
}

// Copies the fields into auftrag_; later edits of groups, step or start do not reach the run.
Ergebnis GruppenspielModell::laufBeginnen()
{
    if (typ_.k == 0)
        return Ergebnis::fehler();
    filternMoeglich_ = false;
    abbrechenMoeglich_ = true;
    status_ = QStringLiteral("Filterung läuft, BITTE WARTEN.");
    auftrag_ = GruppenspielAuftrag();
    auftrag_.k = typ_.k;
    for (Zeile& z : zeilen_) {
        if (z.zahlen.isEmpty())
            continue;
        QString t = z.zahlen.trimmed();
        // Two passes reduce up to four blanks in a row to one; gruppeAusText() skips what longer
        // runs leave.
        t.replace(QStringLiteral("  "), QStringLiteral(" "));
        t.replace(QStringLiteral("  "), QStringLiteral(" "));
        z.zahlen = t;
        auftrag_.gruppen.push_back({gruppeAusText(t), static_cast<int>(wert(z.min)), static_cast<int>(wert(z.max))});
    }
    // The least step keeps every record number of the run within the list's range, even when
    // the step field was not left after typing.
    auftrag_.schritt = std::max(wert(schritt_), typ_.minSchritt);
    auftrag_.start = std::max<int64_t>(wert(start_), 1);
    {
        const std::lock_guard<std::mutex> lock(standMutex_);
        // Otherwise stand() would show the previous run's figures until the first block ends.
        stand_ = Stand();
    }
    return Ergebnis::ok();
}

ErgebnisMit<int64_t> GruppenspielModell::filtern(const QString& tippDatei, const platform::Progress& progress)
{
    // A refusal before the walk makes filtering possible again and reports 0 records.
    const auto verweigert = [this](Ergebnis e) -> ErgebnisMit<int64_t> {
        status_.clear();
        filternMoeglich_ = true;
        abbrechenMoeglich_ = false;
        return {std::move(e), 0};
    };
    if (auftrag_.k == 0)
        return verweigert(Ergebnis::fehler());
    // Comes before the list is opened, so a refusal for lack of space leaves the present list
    // untouched.
    if (Ergebnis platz = gruppenspielPlatzPruefen(auftrag_, tippDatei); !platz)
        return verweigert(std::move(platz));
    const QString titel = QStringLiteral("Fehler beim Speichern der Tippreihen");
    TippListenSchreiber liste(tippDatei);
    if (const Ergebnis offen = liste.oeffnen(true); !offen)
        return verweigert(Ergebnis::fehler(QStringLiteral("Die Tippliste ") + tippDatei
                                               + QStringLiteral(" kann nicht geschrieben werden.") + CRLF + offen.grund,
                                           titel));

    const GruppenspielTyp typ = typ_;
    const int64_t blockgroesse = std::max<int64_t>(1, typ.blockgroesse);
    // Turns the rank into a block number from 1. Ranks start at 1, hence the minus 1: type 2 has
    // blocks of 69, so rank 69 is in block 1 and rank 70 in block 2. The answer is passed back, so
    // false cancels the walk.
    const platform::Progress blick = [&](qint64 rang, qint64) {
        return progress(std::max<qint64>(rang - 1, 0) / blockgroesse + 1, typ.bloecke);
    };
    const GruppenspielBlockEnde blockEnde = [this](int, int64_t rang, int64_t behalten) {
        const std::lock_guard<std::mutex> lock(standMutex_);
        // Both values change under one lock, so a reader gets count and rank of the same block.
        stand_ = {behalten, rang};
    };
    ErgebnisMit<int64_t> erg = gruppenspielLauf(
        auftrag_, [&](const char* d, int64_t n) { return liste.schreibe(d, n); }, blick, blockEnde);
    const Ergebnis geschlossen = liste.schliessen();

    // What the list really holds: a failed append was cut back to its last whole record.
    const int64_t n = erg.istFehler() ? liste.anzahl() : *erg;
    behaltenText_ = formatAnzahl(n);
    status_ = erg.istOk() ? QStringLiteral("Fertig, ") + behaltenText_ + QStringLiteral("  Tippreihen gespeichert")
                          : QStringLiteral("Abbruch, ") + behaltenText_ + QStringLiteral(" Tippreihen gespeichert");
    abbrechenMoeglich_ = false;
    // A cancelled run is no Fehler: its status reads "Abbruch", but the records kept so far stay
    // and their count is returned.
    if (!erg.istFehler())
        return erg;
    return {Ergebnis::fehler(QStringLiteral("Die Tippreihen konnten nicht vollständig gespeichert werden.") + CRLF
                                 + geschlossen.grund + CRLF + QStringLiteral("Die Tippliste enthält die ersten ")
                                 + behaltenText_ + QStringLiteral(" Tippreihen."),
                             titel),
            n};
}

GruppenspielModell::Stand GruppenspielModell::stand() const
{
    const std::lock_guard<std::mutex> lock(standMutex_);
    return stand_;
}

} // namespace auswahl
