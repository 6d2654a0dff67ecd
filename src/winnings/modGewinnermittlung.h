#pragma once
// The winnings window's state without any widget: the draws it shows, the tip list loaded, the
// last evaluation and the per-type detail built from it, the status line, and what its reports
// print. The window shows what this holds and reads nothing back from its grids or panels.
//
// How to use it:
//   Gewinnermittlung g;
//   g.setMaxTippsLoad(MaxTippsLoadWert(ReadINI(...)));
//   g.Ziehungen_laden(KenoSortDatPfad(), lauf.progress());        // the draws, oldest first
//   g.Tipp_laden(pfad, lauf.progress());                          // converted when old, counted
//   if (g.auswertbar())
//       g.Gewinne_ermitteln(g.gewaehlt(Grid1->selectedRows(), Grid1->currentRow()), p);  // worker
//   if (const Ergebnis e = g.typPruefen(t); !e) ShowMsgBox(e.grund, vbInformation, e.titel);
//   else g.GewinneTyp_erstellen(t, GewinneTypPfad(t), p);          // the detail of type t
//   grid->exportHtml(g.ReportDatei(ordner), ...);                  // footers: summenFuss, detailFuss
#include "core/records.h"
#include "platform/ergebnis.h"
#include "platform/progress.h"
#include "winnings/modGewinne.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace gewinne {

class Gewinnermittlung {
public:
    // [Programm] MaxTippsLoad: longer lists are not shown row by row (default 100).
    void setMaxTippsLoad(int64_t n) { MaxTippsLoad_ = n; }
    int64_t MaxTippsLoad() const { return MaxTippsLoad_; }

    // ---- the draws
    // Reads the draws of path (KENOsort.dat), oldest first; a missing file is none. The value is
    // the file's record count; a cancel keeps the draws read before it, a read failure none.
    ErgebnisMit<int64_t> Ziehungen_laden(const QString& path, const Fortschritt& progress = {});
    bool ZiehungenGeladen() const { return ziehungenGeladen_; }
    const std::vector<ZiehungsSatz>& ziehungen() const { return ziehungen_; }
    // The draws an evaluation takes: the rows (from 1) chosen in the draw list, in record
    // order whatever the order of the clicks; none chosen: the current row alone.
    std::vector<ZiehungsSatz> gewaehlt(std::vector<qint64> zeilen, qint64 aktuell) const;

    // ---- the tip list
    // Takes the list at path ("" for none): an old list is converted first, then its rows are
    // counted. A list that cannot be taken leaves none loaded and comes back as Fehler with its
    // reason (and the conversion's title). Either way the summary shown before is dropped.
    ErgebnisMit<int64_t> Tipp_laden(const QString& path, const Fortschritt& progress = {});
    const QString& TippPfad() const { return TippPfad_; }
    int64_t AnzTippreihen() const { return AnzTippreihen_; }
    // The list has more rows than MaxTippsLoad: it is evaluated, but not shown row by row.
    bool zuLang() const { return AnzTippreihen_ > MaxTippsLoad_; }

    // ---- the evaluation
    // Evaluates the list against the draws given (gewaehlt); runs on a worker thread while the
    // window reads nothing of this model. The result stays until the next evaluation.
    const ErgebnisMit<GewinnModell>& Gewinne_ermitteln(const std::vector<ZiehungsSatz>& ziehungen,
                                                       const Fortschritt& progress = {}, int threads = 0);
    const ErgebnisMit<GewinnModell>& ergebnis() const { return ergebnis_; }
    // The summary of the loaded list is shown; the draws shown again or another list drop it.
    bool summeGezeigt() const { return summeGezeigt_; }
    void summeVerwerfen();

    // What the buttons may do: evaluate a loaded list against loaded draws; report a summary.
    bool auswertbar() const { return !TippPfad_.isEmpty() && !ziehungen_.empty(); }
    bool berichtbar() const { return summeGezeigt_; }

    // ---- the detail of a type
    // Whether the detail of type t (2..10) can be built: the list holds rows of that type and
    // they won; else Fehler with the message to show and its title.
    Ergebnis typPruefen(int t) const;
    // Builds the detail file ziel of type t from the evaluated draws; its totals stay for the
    // detail's footer. Runs on a worker thread while the window reads nothing of this model.
    ErgebnisMit<TypDetail> GewinneTyp_erstellen(int t, const QString& ziel, const Fortschritt& progress = {});
    int detailTyp() const { return detailTyp_; }   // the type whose detail is shown, 0 none
    void detailVerwerfen() { detailTyp_ = 0; }
    // The caption of type t's detail: "Detail-Trefferauswertung für alle Tippreihen mit Keno-Typ <t> ...".
    QString detailTitel(int t) const;
    // The true totals of the detail shown, when its build did not fail (the file's sum record
    // stops at the 32-bit limit).
    bool detailSummenGueltig() const { return detailSummenGueltig_; }
    const std::array<int64_t, 11>& detailSummen() const { return detailSummen_; }

    // ---- the status line of the window (status panel 4): what the window last wrote there
    const QString& Status() const { return status_; }
    void setStatus(const QString& text) { status_ = text; }

    // ---- the reports
    static int berichtZeilenJeSeite();   // rows on a page of either report
    // The report of the list: "<folder>/<list name without .KENO>.htm".
    QString ReportDatei(const QString& ordner) const;
    // The summary report's subtitle: the summary's caption and the row count.
    QString summenUntertitel() const;
    // Every page's header: the period and "|>Stand: <heute>".
    QString berichtKopf(const QDate& heute) const;
    // The summary report's footer of page of pages (rows rows in all): a subtotal of the types
    // written so far, the stake line on the last page.
    QString summenFuss(int page, int pages, qint64 rows) const;
    // The detail report's footer: the status line and the bold-hint on the last page.
    QString detailFuss(int page, int pages) const;

private:
    int64_t MaxTippsLoad_ = 100;
    std::vector<ZiehungsSatz> ziehungen_;
    bool ziehungenGeladen_ = false;
    QString TippPfad_;
    int64_t AnzTippreihen_ = 0;
    ErgebnisMit<GewinnModell> ergebnis_;
    bool summeGezeigt_ = false;
    int detailTyp_ = 0;
    bool detailSummenGueltig_ = false;
    std::array<int64_t, 11> detailSummen_{};
    QString status_;
};

} // namespace gewinne
