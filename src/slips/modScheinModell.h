#pragma once
// The play slips of a tip list as the print dialog shows, edits and saves them, without any
// widget. A slip is TippsJeSchein consecutive rows of the list in file order; the list is
// never held whole: the counts come from the file's length and the rows of a slip are read
// when it is shown. Marks and stakes live here, never in the colours of a preview.
//
// How to use it:
//   ScheinModell m;
//   m.oeffnen(TippDatei, TippsJeSchein);          // counts; slip 1 shown
//   m.Schein_anzeigen(3);                         // rows 11..15 of five-row slips
//   m.zahlKlick(0, 17);                           // the editing rules of a click on a number
//   if (m.Geaendert()) m.Schein_speichern();      // the slip's rows written back in place
//   Tippfeld_drucken(layout, ziel, f, m.feldText(f));
//   Teilnahme_drucken(layout, ziel, Teilnahme_Kennung(0, -1, 6), m.EinzelEinsatz_Kennung(), "3");
#include "platform/ergebnis.h"

#include <QString>
#include <bitset>
#include <vector>

namespace scheine {

class ScheinModell {
public:
    // What a click on a number did.
    enum class Klick {
        Umgeschaltet,   // marked or cleared
        Verweigert,     // one of a tip's last two numbers, or a field without a tip: unchanged
        ZuViele,        // an eleventh number: taken back (the caller beeps)
    };

    // Takes the list at pfad with tippsJeSchein rows per slip and shows slip 1 (nothing for an
    // empty list). A missing file reads as empty and is not created; a torn last record is
    // left out. Unsaved edits of the list shown before are dropped.
    Ergebnis oeffnen(const QString& pfad, int tippsJeSchein);

    const QString& Tippdateiname() const { return pfad_; }
    qint64 AnzahlReihen() const { return reihen_; }
    qint64 AnzahlScheine() const;
    int TippsJeSchein() const { return t_; }

    // Reads slip s (1..AnzahlScheine) from the file and shows it; unsaved edits are dropped.
    // Outside the list the fields are empty. A read failure comes back with its German reason
    // and leaves the fields empty.
    Ergebnis Schein_anzeigen(qint64 s);
    qint64 schein() const { return schein_; }          // 0 while none is shown
    qint64 ErsteReihe() const { return ersteReihe_; }  // record number of the slip's first row
    bool Geaendert() const { return geaendert_; }

    // Field f (0..TippsJeSchein-1) of the slip shown.
    bool belegt(int f) const;                           // a row of the list stands in it
    qint64 satz(int f) const;                           // that row's record number (from 1)
    const std::bitset<71>& zahlen(int f) const;         // bit n: number n marked
    int anzahl(int f) const;                            // marked numbers
    int typ(int f) const;                               // the KENO type, 2..10; 0 for another count
    int einsatz(int f) const;                           // stake 0..3 ("1", "2", "5", "10"), -1 none
    QString feldText(int f) const;                      // "3 17 45": the marks ascending, "" for none

    // A click on number zahl of field f: every click counts as an edit; a field without marks
    // takes none, a tip keeps at least two numbers and takes at most ten.
    Klick zahlKlick(int f, int zahl);

    // Stakes per field. A click chooses the stake (the field's others cleared) or, when it is
    // the one chosen, clears it; waehlen chooses without taking back. Stakes are no edit of
    // the list: they are kept in the settings (EinsatzFlagsLesen / EinsatzFlagsSchreiben).
    void einsatzKlick(int f, int option);
    void einsatzWaehlen(int f, int option);
    void einsatzLoeschen(int f);
    // The stakes of every field as four flags each ("1"/"0", stakes 1, 2, 5, 10 euro), joined
    // by ","; what the mark printing takes for slips with stakes per field.
    QString EinzelEinsatz_Kennung() const;
    // The stakes from such flags; a field without its four flags keeps its stake, flags beyond
    // the slip's fields are ignored.
    void einsatzFlagsSetzen(const QString& flags);
    // Fields with fewer than two marks lose their stake.
    void einsatzOhneTippLoeschen();

    // The slip can be printed: its first field holds a tip of at least two numbers.
    bool druckbar() const { return anzahl(0) >= 2; }

    // Writes the slip's rows back into the list in place, each at its own record number:
    // numbers ascending, slip number and stake as they were, a row with fewer than two
    // numbers left as it stands, no other record touched. On failure the German reason comes
    // back and the edits stay; the list then holds the slip as it was (its rows put back after
    // a failed write), and the reason says so, or names the rows that could not be put back.
    Ergebnis Schein_speichern();

private:
    struct Feld {
        qint64 satz = 0;          // 0: no row in this field
        std::bitset<71> zahlen;
        int einsatz = -1;
    };
    bool gueltig(int f) const { return f >= 0 && f < static_cast<int>(felder_.size()); }
    void leeren();

    QString pfad_;
    qint64 reihen_ = 0;
    int t_ = 5;
    qint64 schein_ = 0;
    qint64 ersteReihe_ = 0;
    bool geaendert_ = false;
    std::vector<Feld> felder_;
};

// The participation flags of the print: 17 flags "1"/"0" joined by ",": Plus 5 "ja" and
// "nein", the stakes 1, 2, 5, 10 euro, the draw options 0 to 10. Each argument is the index of
// the group's chosen option, -1 when none is chosen.
QString Teilnahme_Kennung(int plus5, int einsatz, int anzahl);

// What a slip lacks for the print: Ok when nothing, else a German sentence naming it: a draw
// option always, and for every field that holds a tip (two numbers or more) a stake, in its
// own four boxes where the slip has stake boxes per field (einsatzJeFeld), else the one
// "KENO-Einsatz". felder: the marked numbers per field ("3 17 45"); teilnahme and einsatzFlags
// as Teilnahme_Kennung and EinzelEinsatz_Kennung give them; schein: the slip's number.
Ergebnis FehlendeAngaben(const QString& schein, const std::vector<QString>& felder, const QString& teilnahme,
                         const QString& einsatzFlags, bool einsatzJeFeld);

// [Schein] "Einsatz" of the settings file: the stakes per field as EinzelEinsatz_Kennung
// gives them. Writing returns false when the file could not be written.
QString EinsatzFlagsLesen(const QString& iniDatei);
bool EinsatzFlagsSchreiben(const QString& iniDatei, const QString& flags);

// The participation choices kept per state in [TEILNAHME] of the state's settings file:
// "ANZAHL" (draw option 0..10), "PLUS5" (0 "ja", 1 "nein") and "EINSATZ" (0..3). A missing or
// non-numeric value reads as 0, a value that names no option as -1.
struct Teilnahme {
    int anzahl = 0;
    int plus5 = 0;
    int einsatz = 0;
};
Teilnahme TeilnahmeLesen(const QString& landIni);
// Writes one key at once, creating the INI folder when it is missing; false on failure.
bool TeilnahmeSchreiben(const QString& landIni, const QString& key, int wert);

} // namespace scheine
