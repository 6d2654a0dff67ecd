/*
 * Holds the state behind the tip-sum window: the chosen type, the last counts, two slider
 * positions and flags for the commands on offer. A computation runs through eingabePruefen and
 * abstandPruefen, then berechnungBeginnen, which fixes range and slider limits, then berechnen,
 * which fills the counts that ansicht turns into bars. Slider moves and the average zoom all end
 * in zoomen, which copies the slider positions into summenbereich_, the range that speichern later
 * stores. Choosing another type withdraws the commands until a new computation brings them back.
 */
#include "statistics/modTippsummenModell.h"

#include "core/formate.h"

#include <algorithm>

namespace statistik {

namespace {

const QString kZeilenumbruch = QStringLiteral("\r\n");

// "Für Berechnungen des Kenotyp <t> beträgt der" .. "Bitte berichtigen die Zahleneingabe."
QString mindestAbstand(int typ)
{
    const QString t = QString::number(typ);
    return QStringLiteral("Für Berechnungen des Kenotyp ") + t + QStringLiteral(" beträgt der") + kZeilenumbruch
           + QStringLiteral("minimale Zahlenabstand ") + t + kZeilenumbruch + kZeilenumbruch
           + QStringLiteral("Bitte berichtigen die Zahleneingabe.");
}

} // namespace

// Equal values fail too, since a range needs BIS above VON.
Ergebnis TippsummenModell::eingabePruefen(int von, int bis) const
{
    if (bis > von)
        return Ergebnis::ok();
    return Ergebnis::fehler(QStringLiteral("Der VON-Wert des gewählten Zahlenbereichs") + kZeilenumbruch
                                + QStringLiteral("darf nicht größer sein als der BIS-Wert!") + kZeilenumbruch
                                + QStringLiteral("Bitte berichtigen sie die Eingabe"),
                            QStringLiteral("Eingabefehler"));
}

Ergebnis TippsummenModell::abstandPruefen(int von, int bis) const
{
    // The same condition as in Tippsummen_berechnen, checked here so that the window can show its
    // own message first. With type 5 and VON 10, BIS must be at least 15.
    if (von + typ_ <= bis)
        return Ergebnis::ok();
    return Ergebnis::fehler(QStringLiteral("Der VON-Wert plus Kenotyp ist größer als der BIS-Wert!") + kZeilenumbruch
                                + QStringLiteral("Die Berechnung kann deshalb nicht durchgeführt werden.") + kZeilenumbruch
                                + mindestAbstand(typ_),
                            QStringLiteral("Berechnung abgerochen"));
}

// Must come before berechnen, which counts for the von_ and bis_ stored here. The old counts stay
// in zaehlung_ until then, although gezaehlt_ is already set and slider steps already zoom.
void TippsummenModell::berechnungBeginnen(int von, int bis)
{
    von_ = von;
    bis_ = bis;
    // The new limits have to be in place before schieberAnDieEnden, which reads the handle
    // positions from them.
    bereiche_ = SliderBereicheFuer(SummengrenzenFuer(typ_, von, bis));
    schieberAnDieEnden();
    schieberBereit_ = true;
    gezaehlt_ = true;
}

Ergebnis TippsummenModell::berechnen(const QString& kenoDat, const platform::Progress& progress)
{
    ErgebnisMit<TippsummenZaehlung> z = Tippsummen_berechnen(kenoDat, typ_, von_, bis_, progress);
    // Taken over whatever the outcome, so a cancelled run shows its partial counts. Only a
    // successful one resets the display to the whole range; otherwise gezoomt_ and summenbereich_
    // stay as they were.
    zaehlung_ = std::move(z.wert);
    if (z.istOk()) {
        ganzerBereich();
        zoomBereit_ = true;
    }
    return z.status();
}

// Reads the counts through anzahlBei, which answers 0 for sums outside them, so slider positions
// that don't fit the current counts still give valid bars.
TippsummenAnsicht TippsummenModell::ansicht() const
{
    const Summengrenzen& g = zaehlung_.grenzen;
    const int a = gezoomt_ ? unten_ : g.kleinste;
    const int b = gezoomt_ ? oben_ : g.groesste;
    TippsummenAnsicht v;
    v.titel = gezoomt_ ? QStringLiteral("Zoombereich - Tippsummen %1 - %2").arg(a).arg(b)
                       : QStringLiteral("Tippsummenbereich der Zahlen %1 bis %2 - Tippsummen %3 - %4")
                             .arg(zaehlung_.von)
                             .arg(zaehlung_.bis)
                             .arg(g.kleinste)
                             .arg(g.groesste);
    // A range with b below a must give no bars rather than a negative size.
    const int m = std::max(0, b - a + 1);
    const int h = Beschriftungsschritt(m);
    v.punkte.resize(m);
    for (int i = 0; i < m; ++i) {
        const int s = a + i;
        const qint64 anzahl = zaehlung_.anzahlBei(s);
        platform::DiagrammPunkt& p = v.punkte[i];
        // Labels follow the sum itself, not the bar's position. 326 bars from 15 to 340 have step
        // 33, so 33, 66 .. 330 are labelled, plus 340 as the largest sum. In a zoom the last bar
        // gets that extra label only if it is this same largest sum.
        p.label = SummeBeschriftet(s, h, g.groesste) ? QString::number(s) : QString();
        p.wert = anzahl;
        p.beschreibung = QStringLiteral("TS %1 = ").arg(s) + FormatDeutsch(anzahl, kFormatAnzahl) + QStringLiteral(" x gezogen");
    }
    return v;
}

bool TippsummenModell::untenSetzen(int wert)
{
    // std::clamp requires its lower limit not to exceed the upper one; the inner max guarantees
    // that even for limits built from an unsuitable number range.
    unten_ = std::clamp(wert, bereiche_.untenMin, std::max(bereiche_.untenMin, bereiche_.untenMax));
    if (gezaehlt_)
        zoomen();
    return gezaehlt_;
}

bool TippsummenModell::obenSetzen(int wert)
{
    // For type 5 over 1..70 the upper handle moves within 177..340, so a request for 100 ends at
    // 177.
    oben_ = std::clamp(wert, bereiche_.obenMin, std::max(bereiche_.obenMin, bereiche_.obenMax));
    if (gezaehlt_)
        zoomen();
    return gezaehlt_;
}

bool TippsummenModell::schieberLosgelassen()
{
    if (!gezaehlt_)
        return false;
    // Repeats the zoom so that letting go of a handle without moving it also makes the current
    // positions the range to be stored.
    zoomen();
    speichernBereit_ = true;
    return true;
}

// Puts the full bounds and the counted type back into summenbereich_ too, so a later store refers
// to the whole range. The command flags are left alone.
void TippsummenModell::zurueck()
{
    schieberAnDieEnden();
    ganzerBereich();
}

void TippsummenModell::zoomAufDurchschnitt()
{
    // The displayed range has to be read before the handles move, because the average refers to
    // the bars shown up to now.
    const int a = gezoomt_ ? unten_ : zaehlung_.grenzen.kleinste;
    const int b = gezoomt_ ? oben_ : zaehlung_.grenzen.groesste;
    const ZoomBereich z = ZoomAufDurchschnitt(zaehlung_, a, b);
    // The setters clamp: with the limits of type 5 over 1..70, a hi of 150 becomes 177. The
    // displayed zoom can therefore be wider than the range found.
    untenSetzen(z.lo);
    obenSetzen(z.hi);
    // The setters zoom only once gezaehlt_ is set; this call does it in any case.
    zoomen();
    speichernBereit_ = true;
}

// The type is stored before the range is checked, so it holds even when the result is an error.
// The counts, gezaehlt_ and bereiche_ still belong to the old type, and the handles go to the ends
// of those old limits.
Ergebnis TippsummenModell::typWaehlen(int typ, int von, int bis)
{
    typ_ = typ;
    zoomBereit_ = false;
    speichernBereit_ = false;
    zurueckBereit_ = false;
    // The slider methods don't test this flag themselves. The window has to respect it, since
    // releasing a slider would otherwise offer storing again while the old counts are present.
    schieberBereit_ = false;
    schieberAnDieEnden();
    // Only the type changes here; the two sums stay those of the earlier display until the next
    // zoom or computation.
    summenbereich_.Typ = typ;
    if (bis >= von + typ)
        return Ergebnis::ok();
    return Ergebnis::fehler(QStringLiteral("Der VON-Wert plus Kenotyp ist größer als der BIS-Wert!") + kZeilenumbruch
                                + mindestAbstand(typ),
                            QStringLiteral("Kenotyp wurde geändert"));
}

QString TippsummenModell::speichernFragen()
{
    // Stays off while the question is open. nichtSpeichern switches it on again, whereas speichern
    // leaves it off, with or without success.
    speichernBereit_ = false;
    return QStringLiteral("Möchten Sie den Tippsummenbereich %1 - %2 für den Keno-Typ %3 speichern?")
               .arg(summenbereich_.UntereSumme)
               .arg(summenbereich_.ObereSumme)
               .arg(summenbereich_.Typ)
           + kZeilenumbruch
           + QStringLiteral("Dieser Bereich wird dann zukünftig als Vorgabe bei der Erstellung der Tippreihen verwendet.");
}

void TippsummenModell::nichtSpeichern() { speichernBereit_ = true; }

// Stores summenbereich_ rather than the slider positions, so what is written is the range named in
// the question.
Ergebnis TippsummenModell::speichern(const QString& iniDatei)
{
    const Ergebnis e = Tippsummenbereich_speichern(iniDatei, summenbereich_.Typ, summenbereich_.UntereSumme,
                                                   summenbereich_.ObereSumme);
    if (e)
        return e;
    return Ergebnis::fehler(QStringLiteral("Der neue Tippsummenbereich konnte nicht gespeichert werden!") + kZeilenumbruch
                                + QStringLiteral("Möglicherweise ist die Quotara.ini defekt.") + kZeilenumbruch
                                + kZeilenumbruch + e.grund,
                            QStringLiteral("Fehler beim Speichern"));
}

// Leaves Typ untouched; it was set by typWaehlen or by the last return to the whole range.
void TippsummenModell::zoomen()
{
    summenbereich_.UntereSumme = unten_;
    summenbereich_.ObereSumme = oben_;
    gezoomt_ = true;
    zurueckBereit_ = true;
}

void TippsummenModell::ganzerBereich()
{
    const Summengrenzen& g = zaehlung_.grenzen;
    // The type comes from the counts and not from typ_, so that sums and type belong together.
    summenbereich_ = {g.kleinste, g.groesste, zaehlung_.typ};
    gezoomt_ = false;
}

void TippsummenModell::schieberAnDieEnden()
{
    unten_ = bereiche_.untenMin;
    oben_ = bereiche_.obenMax;
}

} // namespace statistik
