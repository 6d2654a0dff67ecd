#pragma once
// The winnings window: the draws of KENOsort.dat in Grid1, from which the player chooses the
// draws to evaluate; a tip list (shown in TippGrid when it is short enough); "&Auswerten"
// evaluates every row of the list against the chosen draws (winnings/modGewinne.h, on a
// worker thread) and shows the winnings per KENO type in Grid2.
//
// The draws, the list, the evaluation, the per-type detail and the status line live in a
// Gewinnermittlung (winnings/modGewinnermittlung.h); the window shows what it holds and reads
// nothing back from its grids, captions or panels. Whether a command runs is the runner's answer.
#include "core/records.h"
#include "platform/knopfleiste_ui.h"
#include "winnings/modGewinnermittlung.h"

#include <QDialog>
#include <QSet>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QMenu;
class QProgressBar;

namespace platform {
class DataGrid;
class Statusleiste;
}

class frmGewinne : public QDialog {
    Q_OBJECT
public:
    explicit frmGewinne(QWidget* parent = nullptr);
    ~frmGewinne() override;

    // Loaders: with an empty path Tipp_laden asks for the list.
    void Tipp_laden(const QString& path);
    void TippGrid_fill(const QString& path);
    void Ziehungen_laden(const QString& path);
    // The evaluation of the loaded list against the chosen draws, then Grid2_fill.
    void Gewinne_ermitteln();
    void Grid2_fill();
    // The detail of type t: its file, then the detail grid over it.
    void GewinneTyp_erstellen(int t);
    void TypGrid_fill(int t);
    // The two HTML reports of the "&HTML-Report" menu (0 winnings distribution, 1 hit evaluation).
    void mnuHTMLReport_Click(int Index);
    void HTMLReport_Gewinnverteilung();
    void HTMLReport_Trefferauswertung();
    const QString& ReportDatei() const { return ReportDatei_; }
    QMenu* mnuReport() const { return mnuReport_; }

    const gewinne::Gewinnermittlung& modell() const { return modell_; }
    int64_t MaxTippsLoad() const { return modell_.MaxTippsLoad(); }
    QLabel* Panel(int index) const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The buttons' slots.
    void cmdZiehungen_Click();
    void cmdTippLaden_Click();
    void cmdAuswerten_Click();
    void cmdReport_Click();
    void chkAlle_Click(bool alle);
    void tippsZeigen(bool an);            // "Tipps anzeigen": its tick and the tip grid
    void Grid1_RowChange(qint64 row);
    void Grid1_KeyDown(int key, Qt::KeyboardModifiers modifiers, bool& handled);
    void Grid2_RowChange(qint64 row);

    void knoepfeBauen();
    void Form_Load();
    void Form_Activate();
    void Form_Paint();
    void Form_Resize();
    void anwendenRegel();                 // the enabling rule of "&Auswerten" and "&HTML-Report"
    void knoepfeNachRegel();              // every button as the model allows, once no command runs
    void gewaehltAnzeigen();
    void TypGrid_Summen(const std::array<int, 10>& klassen);              // the detail's footer
    void setPanel(int index, const QString& text, bool breiteAusText = false, int zuschlag = 200);
    void setStatus(const QString& text);  // status panel 4, kept in the model
    void tippGridLeeren();
    void hauptPanel3(bool setzen, const QString& text = QString());
    void grid1Zeigen(bool zeigen);        // the draws' grid, shown or hidden
    // Runs schritte as one command: its runner locks the buttons but "Ab&brechen", which
    // cancels it; afterwards the buttons follow the rule. Nothing while a command runs.
    template <typename Schritte>
    void alsBefehl(Schritte schritte);
    // Runs arbeit(progress) under the runner of the running command, or under one of its own
    // when none runs; on a worker thread when hintergrund.
    template <typename Arbeit>
    auto mitLauf(bool hintergrund, Arbeit arbeit);
    bool abgebrochen() const;             // the running command was cancelled (button, Esc, close)
    platform::LangerBefehlTeile laufTeile();
    void reportMachen(platform::DataGrid* grid, const QString& untertitel, bool zusammenfassung);
    void reportEreignisse(platform::DataGrid* grid, bool zusammenfassung);

    gewinne::Gewinnermittlung modell_;

    platform::DataGrid* Grid1_ = nullptr;
    platform::DataGrid* Grid2_ = nullptr;
    platform::DataGrid* TippGrid_ = nullptr;
    platform::DataGrid* TypGrid_ = nullptr;
    QCheckBox* chkShow_ = nullptr;
    QCheckBox* chkAlle_ = nullptr;
    QWidget* picButtons_ = nullptr;
    QProgressBar* sevProgressBar1_ = nullptr;
    platform::Knopfleiste cmdButton_;
    platform::Statusleiste* StatusBar1_ = nullptr;
    QLabel* Label1_ = nullptr;
    QMenu* mnuReport_ = nullptr;

    QString ReportDatei_;
    bool chkShowVersteckt_ = false;       // hidden for good after one long list
    bool aktiviert_ = false;
    bool grid2Fuellt_ = false;
    bool grid1Gezeigt_ = true;            // the draws' grid is shown (keys act on it)
    QSet<const platform::DataGrid*> reportVerbunden_;   // grids whose report events are connected
    std::unique_ptr<RecordFile<TippSatz>> tippGridDatei_;
    std::unique_ptr<RecordFile<gewinne::GewinneTypSatz>> typDatei_;   // the detail file TypGrid shows
};
