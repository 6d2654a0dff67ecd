#pragma once
// The data behind the main window's tip grid Grid1, without any widget: the open tip list
// read in blocks on demand, the repairs of slip numbers and stakes written back when a
// block is read, the slip numbers (Plus 5 numbers), the checks of typed numbers, the
// write-through of edits, appending and deleting rows, and the last draw's text.
#include "core/records.h"
#include "platform/ergebnis.h"
#include "platform/progress.h"

#include <QFile>
#include <QString>
#include <array>
#include <cstdint>
#include <mutex>
#include <random>
#include <unordered_map>
#include <vector>

namespace grid {

// Column numbers of Grid1, counted from 1 as the grid's handlers count them.
enum Spalte : int {
    SpTippNr = 1, SpSep0 = 2, SpZ1 = 3, SpZ10 = 12, SpSep1 = 13, SpScheinNr = 14, SpEinsatz = 15,
    Spaltenzahl = 15
};
inline bool istZahlenspalte(int spalte) { return spalte >= SpZ1 && spalte <= SpZ10; }

// Colours as &HBBGGRR values.
constexpr uint32_t FarbeScheinUngerade = 0xC0FFC0;   // light green: slips 1, 3, 5, ...
constexpr uint32_t FarbeScheinGerade = 0xC0FFFF;     // light yellow: slips 2, 4, ...
constexpr uint32_t FarbeTreffer = 0x80C0FF;          // orange: number of the last draw
constexpr uint32_t FarbeButtonFace = 0x8000000F;     // the system's button-face colour

// Slips: row n (from 1) belongs to slip ceil(n / tippsJeSchein).
qint64 scheinDerZeile(qint64 zeile, int tippsJeSchein);
bool ersteZeileDesScheins(qint64 zeile, int tippsJeSchein);
inline uint32_t scheinFarbe(qint64 zeile, int tippsJeSchein)
{
    return scheinDerZeile(zeile, tippsJeSchein) % 2 == 1 ? FarbeScheinUngerade : FarbeScheinGerade;
}

// The slip number as the grid shows it: its value with five digits ("00042").
QString scheinNrAnzeige(const TippSatz& t);
// Its value: the field's leading number, rounded (Val of the field), held to -99999..99999.
long long scheinNrZahl(const TippSatz& t);
// Whether the grid repairs the row when it reads it: a tip without slip number or with a
// stake below 100 (a record that cannot be a tip at all is left as it is).
bool brauchtReparatur(const TippSatz& t);

// Checks of a number typed into column spalte of a row that holds tipp. An empty result
// accepts the text; otherwise text and title of the message to show.
struct Einwand {
    QString text;
    QString titel;
    bool ok() const { return text.isEmpty(); }
};
Einwand zahlPruefen(const TippSatz& tipp, int spalte, const QString& eingabe);
// While typing: a value above 70 cannot be a number of the game.
bool zahlZuGross(const QString& editorText);
// The value a number cell takes from its text ("-" removed, as a byte).
uint8_t zahlAusText(const QString& text);

// The slip numbers 1..99999 in use in a tip list, with the free ones kept in a list, so
// that drawing a fresh number costs O(1) however full the list is.
class ScheinNrVorrat {
public:
    static constexpr int Hoechste = 99999;
    void leeren();
    bool aufgebaut() const { return aufgebaut_; }
    bool aufbauen(const QString& pfad);        // one pass over the file's slip numbers
    qint64 saetze() const { return saetze_; }  // the records aufbauen() found
    void belegen(long long nr);                // numbers outside 1..99999 are ignored
    // A number not in use, which is then counted as used. When all are in use, a number
    // is reused (slip numbers need only differ among the slips handed in together).
    int ziehen(std::mt19937& zufall);
    int frei() const { return static_cast<int>(freie_.size()); }

private:
    void vorbereiten();
    bool aufgebaut_ = false;
    qint64 saetze_ = -1;
    std::vector<uint32_t> anzahl_;             // [n] = rows carrying number n
    std::vector<int> freie_;                   // numbers with anzahl_ 0
    std::vector<int> platz_;                   // [n] = index of n in freie_, -1 if used
};

// The open tip list as the grid sees it. Records are read in blocks when a row is first
// asked for; a block read repairs missing slip numbers (Val = 0) and stakes below 100 and
// writes the repaired records back at once. An empty or not yet written list shows one
// placeholder row that is never written: the first row added becomes record 1.
// A long command may read the rows (zeile) on a worker thread while the window's thread shows
// them: the calls that read or change the list take turns.
class TippListe {
public:
    explicit TippListe(int blockZeilen = 256, int maxBloecke = 64);
    ~TippListe();

    // Never creates the file; Fehler with the German reason when it cannot be read. vorrat: the slip numbers in use,
    // collected from this file beforehand (on a worker thread), taken instead of a pass of the
    // list's own when they were collected from as many records as the file holds now.
    Ergebnis oeffnen(const QString& pfad, ScheinNrVorrat* vorrat = nullptr);
    void schliessen();
    bool offen() const { return offen_; }
    const QString& pfad() const { return pfad_; }
    qint64 anzahl() const { return anzahl_; }                       // whole records
    qint64 zeilen() const { return offen_ ? (anzahl_ > 0 ? anzahl_ : 1) : 0; }
    bool platzhalter() const { return offen_ && anzahl_ == 0; }
    void setTippsJeSchein(int t) { tippsJeSchein_ = t > 0 ? t : 1; }
    int tippsJeSchein() const { return tippsJeSchein_; }
    void setZufall(uint32_t seed) { zufall_.seed(seed); }

    // Row n (1..zeilen()), repaired; the placeholder row is an empty tip.
    TippSatz zeile(qint64 n);
    // The slip number for row n: that of the nearest tip above it in its slip, a fresh
    // unused one for the first row of a slip (or when no tip above carries one).
    QString neueScheinNr(qint64 n);
    // The writes below: Fehler with the German reason, wert the number of the file error
    // (QFileDevice::FileError) that the messages show before it.
    // Number slot 1..10 of row n; on the placeholder row this writes record 1.
    ErgebnisMit<int> zahlSetzen(qint64 n, int slot, uint8_t wert);
    // Appends rec after the last record on disk (creating the file when it is not there yet).
    ErgebnisMit<int> anhaengen(const TippSatz& rec);
    // Takes in the records other windows appended to the file meanwhile; true when there were.
    bool angehaengtVonAnderen();

private:
    using Block = std::vector<TippSatz>;
    const Block& block(qint64 index);
    QString scheinNrImSchein(qint64 n, const Block* recs, qint64 erste);
    bool schreiben(qint64 n, const TippSatz* recs, qint64 anzahl);
    bool zumSchreiben();                  // the file open for writing, created if need be
    bool nochDieselbe() const;            // the open file is still the one at pfad_
    void merkeFehler();
    // The failure of a write: the reason last noted (a list opened read-only keeps the
    // reason from oeffnen() for its writes).
    ErgebnisMit<int> fehlschlag() const { return {Ergebnis::fehler(fehler_), fehlercode_}; }

    QFile datei_;
    QString pfad_;
    bool offen_ = false;
    qint64 anzahl_ = 0;
    int blockZeilen_;
    int maxBloecke_;
    int tippsJeSchein_ = 5;
    mutable std::recursive_mutex sperre_;   // taken by every public call that reads or changes the list
    std::unordered_map<qint64, Block> cache_;
    ScheinNrVorrat vorrat_;
    std::mt19937 zufall_;
    QString fehler_;
    int fehlercode_ = 0;
};

// Deletes record a (from 1) of the list at pfad and gives every slip the slip number of
// its (new) first row. The list is replaced only when the new one is complete; a torn
// trailing record is dropped. a beyond the end deletes nothing but still re-stamps.
// progress hears (records done, records) after each block and while the new list goes to
// the disk; its answer is not heard (the delete of one row is not cancelled). Fehler with
// the German reason ("" when none is known) when it failed.
Ergebnis zeileLoeschen(const QString& pfad, qint64 a, int tippsJeSchein, const platform::Progress& progress = {});

// The last draw of a draw file as "(dd.mm.yyyy) 01 02 ... 20", or "FEHLER!" when the file
// is missing, empty or unreadable, or its last record holds no draw (a number 0 or above
// 70, or a number twice); the file is never created. zahlen[1..20] receive the numbers on
// success only.
QString letzteZiehungText(const QString& pfad, std::array<uint8_t, 21>* zahlen);

} // namespace grid
