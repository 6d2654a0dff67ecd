#pragma once
// The winnings window: the draws of KENOsort.dat in Grid1, from which the player chooses the
// draws to evaluate; a tip list (shown in TippGrid when it is short enough); "&Auswerten"
// evaluates every row of the list against the chosen draws (winnings/modGewinne.h, on a
// worker thread) and shows the winnings per KENO type in Grid2.
#include "core/records.h"
#include "winnings/modGewinne.h"

#include <QDialog>
#include <QString>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

class QCheckBox;
class QFile;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;

namespace platform {
class DataGrid;
class LangerBefehl;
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
    // The per-type detail of a summary row: its file, then the detail grid over it.
    void GewinneTyp_erstellen(const QString& path, int t);
    void TypGrid_fill(int t);
    void DisableButtons();
    void EnableButtons();
    void cmdButton_Click(int index);
    // The two HTML reports of the "&HTML-Report" menu (0 winnings distribution, 1 hit evaluation).
    void mnuHTMLReport_Click(int Index);
    void HTMLReport_Gewinnverteilung();
    void HTMLReport_Trefferauswertung();
    const QString& ReportDatei() const { return ReportDatei_; }
    QMenu* mnuReport() const { return mnuReport_; }

    const QString& TippPfad() const { return TippPfad_; }
    int64_t AnzTippreihen() const { return AnzTippreihen_; }
    int64_t MaxTippsLoad() const { return MaxTippsLoad_; }
    const ErgebnisMit<gewinne::GewinnModell>& modell() const { return modell_; }
    bool busy() const { return lauf_ != nullptr; }
    QLabel* Panel(int index) const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void Form_Paint();
    void Form_Resize();
    void anwendenRegel();                 // the enabling rule of "&Auswerten" and "&HTML-Report"
    void chkAlle_Click();
    void chkShow_Click();
    void Grid1_RowChange(qint64 row);
    void Grid1_KeyDown(int key, Qt::KeyboardModifiers modifiers, bool& handled);
    void Grid2_RowChange(qint64 row);
    void gewaehltAnzeigen();
    void TypGrid_Summen(const std::array<int, 10>& klassen);              // status panel 3
    void setPanel(int index, const QString& text, bool breiteAusText = false, int zuschlag = 200);
    void tippGridLeeren();
    std::vector<ZiehungsSatz> gewaehlteZiehungen() const;
    void hauptPanel3(bool setzen, const QString& text = QString());
    platform::LangerBefehl* starteLauf();
    // Runs arbeit(progress) under the runner of the command (lauf_), or under one of its own
    // when no command runs; on a worker thread when hintergrund.
    template <typename Arbeit>
    auto mitLauf(bool hintergrund, Arbeit arbeit);
    bool abgebrochen() const;             // the running command was cancelled (button, Esc, close)
    void befehl(int index);

    platform::DataGrid* Grid1_ = nullptr;
    platform::DataGrid* Grid2_ = nullptr;
    platform::DataGrid* TippGrid_ = nullptr;
    platform::DataGrid* TypGrid_ = nullptr;
    QCheckBox* chkShow_ = nullptr;
    QCheckBox* chkAlle_ = nullptr;
    QWidget* picButtons_ = nullptr;
    QProgressBar* sevProgressBar1_ = nullptr;
    std::array<QPushButton*, 6> cmdButton_{};
    platform::Statusleiste* StatusBar1_ = nullptr;
    QLabel* Label1_ = nullptr;
    QMenu* mnuReport_ = nullptr;

    QString TippPfad_;
    QString ReportName_, ReportDatei_;
    void reportMachen(platform::DataGrid* grid, const QString& untertitel, bool zusammenfassung);
    void reportEreignisse(platform::DataGrid* grid, bool zusammenfassung);
    int64_t AnzTippreihen_ = 0;
    int64_t MaxTippsLoad_ = 100;
    bool ZiehungenGeladen_ = false;
    bool summeGueltig_ = false;           // Grid2 holds an evaluation of the loaded list
    bool chkShowVersteckt_ = false;       // hidden for good after one long list
    bool aktiviert_ = false;
    bool grid2Fuellt_ = false;
    QString hauptPanel3Text_;
    std::vector<ZiehungsSatz> ziehungen_;          // the draws of Grid1, record order
    std::unique_ptr<RecordFile<TippSatz>> tippGridDatei_;
    std::unique_ptr<RecordFile<gewinne::GewinneTypSatz>> typDatei_;   // the detail file TypGrid shows
    std::array<int64_t, 11> typSummen_{};
    bool typSummenGueltig_ = false;
    ErgebnisMit<gewinne::GewinnModell> modell_;
    platform::LangerBefehl* lauf_ = nullptr;      // the runner of the command running, if any
};
