#pragma once
// Tip sums: how often each sum of t numbers occurred among the t-number combinations that
// past draws produced inside a number range VON..BIS, and the [Tippsumme] ranges the tip
// generator applies as its filter.
//
// Use:
//   const Summengrenzen g = SummengrenzenFuer(typ, von, bis);
//   const ErgebnisMit<TippsummenZaehlung> z = Tippsummen_berechnen(kenoDat, typ, von, bis, progress);
//   z->anzahlBei(s) for s = g.kleinste .. g.groesste (a cancel leaves the counts so far)
#include "platform/ergebnis.h"
#include "platform/progress.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace statistik {

// The smallest and largest sum of t different numbers out of VON..BIS:
// t*VON + t(t-1)/2 and t*BIS - t(t-1)/2.
struct Summengrenzen {
    int kleinste = 0;
    int groesste = 0;
    bool operator==(const Summengrenzen&) const = default;
};
Summengrenzen SummengrenzenFuer(int typ, int von, int bis);

// The two sliders of the zoom range: they meet at the middle sum, so the lower end can never
// pass the upper end.
struct SliderBereiche {
    int untenMin = 0, untenMax = 0;
    int obenMin = 0, obenMax = 0;
    bool operator==(const SliderBereiche&) const = default;
};
SliderBereiche SliderBereicheFuer(const Summengrenzen& g);

// About ten axis labels over m bars: Int(m / 10 + 0.5), at least 1.
int Beschriftungsschritt(qint64 punkte);
// Whether sum s carries its label: a multiple of the step, or the largest sum.
inline bool SummeBeschriftet(int s, int schritt, int groesste) { return s % schritt == 0 || s == groesste; }

struct TippsummenZaehlung {
    int typ = 0, von = 0, bis = 0;
    Summengrenzen grenzen;
    std::vector<qint64> anzahl;   // by sum, from grenzen.kleinste
    qint64 ziehungen = 0;         // draws in the file
    qint64 geprueft = 0;          // draws gone through (all of them unless cancelled)

    qint64 anzahlBei(int summe) const
    {
        const qint64 i = summe - grenzen.kleinste;
        return i >= 0 && i < static_cast<qint64>(anzahl.size()) ? anzahl[static_cast<size_t>(i)] : 0;
    }
};

// Adds the sums of every choice of typ of the c numbers to anzahl (indexed from kleinste),
// by counting per draw how many k of its numbers give each sum (k up to typ), never by
// visiting the choices one by one. The numbers must be different and give sums within the
// bounds; c < typ adds nothing.
void Tippsummen_zaehlen(const uint8_t* zahlen, int c, int typ, int kleinste, qint64* anzahl);

// Counts every draw of the draw file kenoDat (oldest first): the draw's numbers in VON..BIS,
// when there are at least typ of them. A draw holding a number above 70 or a number twice is
// passed over. Every 50th draw reports (i, n, "<i> Ziehungen geprüft"); a false answer
// cancels and leaves the counts so far in the value. A missing file counts as no draws.
// Needs typ 2..10, 1 <= VON, BIS <= 70 and BIS - VON >= typ; the value names typ, range and
// bounds in every case.
ErgebnisMit<TippsummenZaehlung> Tippsummen_berechnen(const QString& kenoDat, int typ, int von, int bis,
                                                     const platform::Progress& progress = {});

// The average of the counts of the sums a..b, rounded down (0 for an empty range).
qint64 Durchschnitt(const TippsummenZaehlung& z, int a, int b);

// The zoom onto the sums above the average of the bars a..b: lo is the first sum from the
// smallest upward, hi the first from the largest downward, whose count is strictly above that
// average. Both 0 when no count is above it.
struct ZoomBereich {
    int lo = 0, hi = 0;
    bool operator==(const ZoomBereich&) const = default;
};
ZoomBereich ZoomAufDurchschnitt(const TippsummenZaehlung& z, int a, int b);

// [Tippsumme] "Von" and "Bis": nine values for the KENO types 2..10 separated by single
// blanks. Gives the list (the "Von" list when vonListe, else the "Bis" list) with field
// typ - 2 set to wert. A list that does not hold exactly eight blanks once the blanks at its
// ends are removed (a missing, short or overlong list) is first replaced by its default, the
// absolute bounds 3 6 10 .. 55 ("Von") or 139 207 274 .. 655 ("Bis"). Two blanks together
// are an empty field that stays empty.
QString TippsummenListeSetzen(const QString& liste, bool vonListe, int typ, int wert);

// Stores untere..obere as the tip-sum range of typ in [Tippsumme] of iniDatei: "Von" and
// "Bis" in one replace of the file, so both hold the new range or (after a failure) both the
// old one. A failed store fails with the reason.
Ergebnis Tippsummenbereich_speichern(const QString& iniDatei, int typ, int untere, int obere);

} // namespace statistik
