#pragma once
// The winnings evaluation: every row of a tip list against every chosen draw, each (row,
// draw) pair valued as a 1-euro stake with the KENO prize table, summed by KENO type and hit
// class. Rows follow the one row rule of core/modCheck.h (type = distinct numbers 1..70,
// hits = how many of them were drawn).
//
// The draws are held as per-number bit columns (64 draws per word); a row adds its columns in
// bit planes and counts the draws of each paying hit class with popcount, so a pair costs a
// small fraction of a nanosecond. Rows are read from the file in blocks and shared out among
// worker threads; progress, status text and the cancel check happen at the record numbers
// that are multiples of the step s = rows / 23 + 1, so a cancel leaves exactly the rows before
// that point counted, however many threads ran.
#include "core/modCheck.h"
#include "core/records.h"
#include "winnings/trefferkern.h"
#include "platform/ergebnis.h"
#include "platform/progress.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace gewinne {

// The prize table is Gewinnquote of core/modCheck.h.
// The paying hit classes of a type as bits (bit h set when class h pays); 0 outside 2..10.
constexpr uint32_t GewinnKlassen(int typ)
{
    uint32_t bits = 0;
    for (int h = 0; h <= 10; ++h)
        if (Gewinnquote(typ, h) > 0)
            bits |= 1u << h;
    return bits;
}

// Hit classes of rows against a fixed set of draws. The counting kernel is the one chosen
// when the counter is made (trefferkern::gewaehlt()).
class Trefferzaehler {
public:
    explicit Trefferzaehler(std::vector<Zahlenmaske> ziehungen);
    // The same, its columns filled in parts: aufteilen(n, fuelle) calls fuelle(a, b) on
    // ranges that cover 0 .. n - 1 once, on whichever threads it likes, and returns after all.
    using Aufteilung = std::function<void(size_t, const std::function<void(size_t, size_t)>&)>;
    Trefferzaehler(std::vector<Zahlenmaske> ziehungen, const Aufteilung& aufteilen);
    int64_t anzahl() const { return anzahl_; }
    trefferkern::Kern kern() const { return kern_; }
    // Adds to out[h], for each class h whose bit is set in klassen (h = 0..10), the number of
    // draws in which the row had exactly h hits. maske holds at most ten numbers.
    void verteilung(const Zahlenmaske& maske, uint32_t klassen, int64_t* out) const;
    // The same summed over n rows that each hold exactly k numbers (k at most 10): cheaper per
    // row than one call per row.
    void verteilungen(const Zahlenmaske* masken, size_t n, int k, uint32_t klassen, int64_t* out) const;
    // A row by its numbers: its k numbers (1..70, each once) in the first k slots, in any order.
    struct Reihe {
        std::array<uint8_t, 10> z{};
    };
    // The numbers of a mask, lowest first (its ten lowest when it holds more).
    static Reihe reiheAus(const Zahlenmaske& maske);
    // The same as verteilungen of masks, for rows given by their numbers.
    void verteilungen(const Reihe* reihen, size_t n, int k, uint32_t klassen, int64_t* out) const;

private:
    trefferkern::Kern kern_;
    int64_t anzahl_ = 0;
    size_t woerter_ = 0;              // words per column: the draws, rounded up to the kernel's step
    std::vector<uint64_t> spalten_;   // columns 1..70 of woerter_ words (bit d%64 of word d/64)
};

// The evaluation model: counts and sums 64-bit, by KENO type 0..10.
struct GewinnModell {
    std::array<std::array<int64_t, 14>, 11> Summe{};   // euro by type and hit class 0..10; 11 = total
    std::array<std::array<int64_t, 11>, 11> Paare{};   // pairs by type and paying hit class
    std::array<int64_t, 11> TippsJeTyp{};               // rows evaluated per type
    std::array<int64_t, 11> GewinneJeTyp{};             // pairs with a prize per type
    int64_t AnzTippreihen = 0;   // rows of the list when the evaluation began
    int64_t gelesen = 0;         // rows read: all of them unless cancelled
    int64_t AnzZiehungen = 0;
    QString DatumVon, DatumBis, Zeitraum;
    std::vector<Zahlenmaske> ziehungen;   // the evaluated draws, for the per-type detail
};

// Evaluates the tip list at tippPfad against the draws (the chosen ones, in record order:
// the period runs from the first to the last of them). progress gets (n, rows, status text)
// at every n that is a multiple of the step; false stops before record n is read. threads 0
// takes the processor count. A cancel gives Abgebrochen with the counts of the rows read
// before; a list that cannot be opened or read gives Fehler with its German reason and those
// counts, too.
ErgebnisMit<GewinnModell> Gewinne_ermitteln(const QString& tippPfad, const std::vector<ZiehungsSatz>& ziehungen,
                                            const Fortschritt& progress = {}, int threads = 0);

// Texts of the evaluation and the winnings window.
// The period: "Auswertungstag: <von> = 1 Ziehung" for one draw,
// "Auswertung: <von> - <bis> = <n> Ziehungen" otherwise; "" when a date is empty.
QString ZeitraumText(const QString& von, const QString& bis, int64_t anzahl);
// "1.240 von 5.000 Tippreihen wird geprüft."
QString PruefText(int64_t n, int64_t gesamt);
// "alle 5.000 Tippreihen wurden geprüft."
QString GeprueftText(int64_t gesamt);
// The summary report's last footer line, a stake of 1 euro per row and draw:
// "Einsatz: 1 Ziehungen x 2 Tippreihen = 2,00 Euro - Gewinnsumme: 22,00|>Überschuss: 20,00"
// ("|>Verlust: " below zero, "|>Gewinn/Verlust: " at zero).
QString EinsatzZeile(int64_t ziehungen, int64_t reihen, int64_t gewinnsumme);
// Row count of a list: "1 Reihe", otherwise "1.240 Reihen" (also "0 Reihen").
QString ReihenText(int64_t anzahl);
// Chosen draws: "12 Zhg. gewählt"; none selected stands for the current draw: "1 Zhg. gewählt".
QString GewaehltText(int64_t ausgewaehlt);
// "Ziehung: 12 von 8000" (no grouping).
QString ZiehungText(int64_t zeile, int64_t anzahl);
// "4.000/8.000 Ziehungsergebnisse wurden geladen."
QString ZiehungenGeladenText(int64_t k, int64_t n);

// ---- Loading the draws and the tip list of the winnings window ----

// The draws of a record file (KENOsort.dat), oldest first. A missing file is an empty list;
// nothing is created. progress gets (i, n, "i/n Ziehungsergebnisse wurden geladen.") at every
// multiple of the step; false stops there (Abgebrochen), record i not taken. An existing file
// that cannot be read gives Fehler with its German reason and no draws.
struct ZiehungsListe {
    std::vector<ZiehungsSatz> ziehungen;
    int64_t anzahl = 0;          // records of the file
};
ErgebnisMit<ZiehungsListe> ZiehungenLaden(const QString& path, const Fortschritt& progress = {});

// Prepares a tip list for the window: an old list (of the ten-byte rows) is converted first,
// with the conversion's progress; then its rows are counted, and the count is the value. A
// list left old (the conversion failed or was cancelled) or one that cannot be opened is not
// taken: Fehler, whose reason names the file and the cause (a failed conversion's reason comes
// with the conversion's titel).
ErgebnisMit<int64_t> TipplisteVorbereiten(const QString& path, const Fortschritt& progress = {});

// [Programm] MaxTippsLoad as the window takes it: 100 when missing or empty, otherwise the
// text's leading number rounded (0 without one).
int64_t MaxTippsLoadWert(const QString& text);

// The name of a list: the part of the path after its last "/"; "kein Tipp gewählt.KENO" for
// no list.
QString TipplistenName(const QString& tippPfad);
// The summary grid's caption for a list: "...Tippliste:  .../<name>" ("" after the dots for
// no list).
QString SummenTitel(const QString& tippPfad);
// The notice about a list too long for the tip grid (six lines joined by CR LF).
QString LangeListeText(int64_t anzahl, int64_t maxTippsLoad);

// The summary grid: one row of 14 cell texts per type 2..10 (type, rows, wins, the amounts
// of 0 and 2..10 hits, the total), every 0 shown as "--".
std::vector<QStringList> SummenZeilen(const GewinnModell& m);

// ---- Per-type hit detail ----

// One row of a detail file DAT/GewinneTyp<t>.dat, 74 bytes little-endian: tippnr (int32),
// tipprow (30 ANSI characters, blank-padded), then t0, t2 .. t10 (int32 each; no field for one
// hit). The file's last record is the sum record: tippnr 0, "TREFFERSUMMEN".
struct GewinneTypSatz {
    static constexpr int Size = 74;
    int32_t tippnr = 0;
    std::array<char, 30> tipprow{};
    std::array<int32_t, 11> t{};   // by hit class; t[1] is not stored

    GewinneTypSatz() { tipprow.fill(' '); }
    void fromBytes(const char* p);
    void toBytes(char* p) const;
    QString tipprowText() const;                 // without the trailing blanks
    void setTipprow(const QString& text);        // cut or blank-padded to 30
};

// The numbers of a row's slots in their stored order, two digits each, one blank between:
// "03 17 45"; empty slots are left out.
QString TippReihenText(const TippSatz& satz);
// The detail file of type t in the program folder's DAT folder (found in any letter case).
QString GewinneTypPfad(int typ);

// The hit distribution of one row over the draws: eleven counts for 0..10 hits, separated by
// blanks ("12 30 11 3 0 0 0 0 0 0 0"), each also added to summen. The row is given as text of
// numbers ("_" and repeated blanks allowed); it counts by the row rule (each number once).
QString Trefferverteilung(const QString& tipText, const Trefferzaehler& zaehler, std::array<int64_t, 11>& summen);

// Builds the detail file of type t: for every row of the list whose KENO type (the row rule)
// is t, its record with the hit counts over the draws, in list order, then the sum record.
// The file replaces the old one only when complete. progress gets (i, rows, "Gewinnermittlung
// KenoTyp<t>:<i> von <rows>") at the step points; false there stops the build before record i,
// and the file keeps the rows done and their sum record (Abgebrochen). A failure leaves no file
// of the type (the old one removed) and gives Fehler with its reason.
struct TypDetail {
    int64_t zeilen = 0;                  // row records written
    std::array<int64_t, 11> summen{};    // true totals (the sum record stops at 2,147,483,647)
};
ErgebnisMit<TypDetail> GewinneTyp_erstellen(const QString& tippPfad, int typ, const std::vector<Zahlenmaske>& ziehungen,
                                            const QString& ziel, const Fortschritt& progress = {}, int threads = 0);

} // namespace gewinne
