#pragma once
// The draw history: the record files KENO.dat (numbers in drawing order) and KENOsort.dat
// (same draws, numbers ascending), their text forms keno.txt and KENOsort.txt, the import of
// a downloaded draw text, and the start-up draw statistics.
//
// Every rewrite goes through a work file that replaces the target only when complete;
// readers never create files, a missing record file reads as an empty history.
// Nothing here shows a message: a failure comes back as its reason, with the title of its
// message, and the windows show it through core/ziehungen_ui.h.
#include "core/records.h"
#include "platform/ergebnis.h"

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <optional>
#include <QString>
#include <vector>

// The four files in the program folder (an existing file with other letter cases is found).
QString KenoDatPfad();
QString KenoSortDatPfad();
QString KenoTxtPfad();
QString KenoSortTxtPfad();

// Computes Haeufigkeit, ZiehungsMatrix, AnzahlZiehungen and LetzteZiehungDatum (globals.h)
// from keno.txt and rewrites KENOsort.txt in its second form (distinct numbers ascending,
// no leading zeros, every field followed by a TAB). ZiehungsMatrix[0] is the all-zero draw 0;
// draws are ZiehungsMatrix[1..AnzahlZiehungen]. A missing, blank or faulty history text gives
// Fehler "Die Datei <path> konnte nicht geladen werden" ("Fehler in der Anwendung"); the
// statistics keep what was counted up to the faulty line and KENOsort.txt stays as it was.
// Ok when the whole text was read; kenoSortTxt is then how the rewrite of KENOsort.txt ended
// (Fehler "Die Datei <path> konnte nicht geschrieben werden", same title).
struct StatistikStand {
    Ergebnis kenoSortTxt;
};
[[nodiscard]] ErgebnisMit<StatistikStand> Statistik_Laden();
// After a change of the draw history (download, archive import, entry, correction, deletion):
// the same statistics counted anew from keno.txt, so the other windows see the change at once.
// The text forms just written stay as they are, and nothing is shown: the change has reported
// its own failures.
void Statistik_Neu_Laden();
// The same in two steps, for a window that counts on a worker thread: Statistik_Zaehlen reads
// keno.txt and touches nothing of the program's state; Statistik_Uebernehmen, on the thread of
// the windows, puts the counts in place (LetzteZiehungDatum only when a draw line carried a date).
struct Ziehungsstatistik {
    std::array<int32_t, 71> haeufigkeit{};
    std::vector<std::array<uint8_t, 71>> matrix;
    int32_t anzahl = 0;
    std::optional<QString> letzteDatum;
};
[[nodiscard]] Ziehungsstatistik Statistik_Zaehlen();
void Statistik_Uebernehmen(Ziehungsstatistik&& z);

// Writes KENO.dat as keno.txt (sorted 0) or KENOsort.dat as KENOsort.txt (sorted != 0) in the
// first text form: header "Tag Monat Jahr Zahl1 .. Zahl20", then dd mm yyyy and 20 two-digit
// numbers, TAB-separated, CR LF after every line. Refuses (Fehler, text untouched) when the
// record file is missing or unreadable or the text cannot be written (no reason to show), or
// when a record's date is no calendar date "dd.mm.yyyy" (the reason names the record; title
// "Fehler in den Ziehungsdaten").
[[nodiscard]] Ergebnis Ziehungen_Exportieren(int sorted);

// Appends the draws of a draw text that follow the last stored draw to KENO.dat and
// KENOsort.dat. importFile is the unpacked draw text or the downloaded archive: the draw text
// is importFile with its extension replaced by "txt", or keno.txt when there is none.
// Lines of 23 fields (day month year, 20 numbers) or 24 fields (one further field before the
// numbers). Lines up to and including the one dated like the stored last draw are skipped,
// as are later lines that repeat the date of the draw imported just before; into an empty
// KENO.dat every draw of the text is imported.
// Both files are built as work copies and replace the originals only when everything
// succeeded. Ok with the number of draws imported: 0 when the text holds none, when the stored
// last draw's date does not occur in it or when nothing is newer, and hinweis says which (the
// player is told so). Fehler after a failure, whose reason names its cause and line, under its
// title; the record files are then unchanged.
// Callers export the text forms only after an import of at least one draw.
struct ZiehungsImport {
    int neu = 0;            // draws imported
    QString hinweis;        // with neu 0: why nothing was imported
    bool aktuell = false;   // ... because the draws are up to date already
};
[[nodiscard]] ErgebnisMit<ZiehungsImport> Ziehungen_Importieren(const QString& importFile);

// Rebuilds KENOsort.dat from KENOsort.txt (sorted -1) or KENO.dat from keno.txt (any other
// value). Both text forms are accepted. A missing, blank or faulty text gives Fehler
// "Die Datei <record file> konnte nicht erstellt werden" ("Programmfehler") and leaves an
// existing record file as it was. Ok when rebuilt.
[[nodiscard]] Ergebnis DatDatei_Erstellen(int sorted);

// The unpacked draw text of an archive import lies in the program folder under this name
// template (XXXXXX: six letters or digits) while the import runs.
QString ArchivTextVorlage();
// Removes the unpacked draw texts that an import ended by a crash left in the program
// folder (up to 64 MB each). Only for the one running instance, at start-up.
void ArchivTexteAufraeumen();

// One draw line of keno.txt or KENOsort.txt as every reader of the texts takes it: fields
// separated by blanks or TABs, day, month and year of a calendar date and 20 numbers 1..70,
// nothing else. The check of downloaded texts uses it too, so that what it passes the program
// can read. The draw when the line is one, else Fehler with the German reason, which
// continues a sentence "Zeile n der Datei x ...".
struct ZiehungsZeile {
    int tag = 0, monat = 0, jahr = 0;
    std::array<uint8_t, 20> zahlen{};   // in the order of the line
};
ErgebnisMit<ZiehungsZeile> ZiehungsZeileLesen(QByteArrayView zeile);

// The text forms keno.txt and KENOsort.txt follow the record files after each change of the
// draw history (a history edit, an archive import). From the change until both have followed,
// a mark in the program folder says that they lag behind, so that a start after a crash in
// between writes them anew.
void TextformenNachgefuehrt();   // both were written after the last change: the mark goes
// At start-up: when the mark is there, writes both text forms anew from the record files
// (and the mark goes). Ok when they are up to date, else the first export's Fehler.
[[nodiscard]] Ergebnis TextformenNachziehen();

// The first text form of a list of draws (what Ziehungen_Exportieren writes).
QByteArray ZiehungenAlsText(const std::vector<ZiehungsSatz>& draws);

// Replaces KENO.dat and KENOsort.dat together, both or neither: both are written in full as
// work files before either takes its original's place, and when the second cannot, the first
// gets its old contents back. Fehler with the German reason (files then as they were; in the
// rare case the old KENO.dat could not be put back, the reason says so).
Ergebnis Ziehungsdateien_Ersetzen(const std::vector<ZiehungsSatz>& keno, const std::vector<ZiehungsSatz>& sortiert);
