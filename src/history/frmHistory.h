#pragma once
// The draw-history window: every stored draw with the repeats of the draw before it, in
// drawing order (KENO.dat) or sorted (KENOsort.dat); corrections in the grid, the input panel
// for new draws, deleting the last draw, the HTML report, and the transfer buttons.
#include "core/modCheck.h"
#include "core/records.h"
#include "history/modHistorie.h"

#include <QDialog>
#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace platform {
class DataGrid;
class LangerBefehl;
struct LangerBefehlTeile;
class VirtualRow;
class Statusleiste;
class Zahlenbrett;
}

class frmHistory : public QDialog {
    Q_OBJECT
public:
    explicit frmHistory(QWidget* parent = nullptr);
    ~frmHistory() override;

    // The history window the player sees, nullptr when none is visible: the draw update of
    // the main window writes its status texts into its panel 2 meanwhile.
    static frmHistory* sichtbar();

    // The window's routines.
    void Setup_Grid1(const QString& path);
    void Load_Statistik(const QString& path);
    void Show_Wiederholungen();
    void New_Ziehung();
    void Make_HTMLReport();
    void cmdButton_Click(int index);
    void chkSortiert_Click();

    // Controls for tests and the transfer routines.
    platform::DataGrid* Grid1() const { return Grid1_; }
    QPushButton* cmdButton(int index) const { return cmdButton_[static_cast<size_t>(index)]; }
    QCheckBox* chkSortiert() const { return chkSortiert_; }
    QLineEdit* txtZahl(int index) const { return txtZahl_[static_cast<size_t>(index)]; }
    // The click panel: box index shows number index + 1, its mark "X" when it is entered.
    platform::Zahlenbrett* lblZahl() const { return lblZahl_; }
    QPlainTextEdit* txtPastFromWebsite() const { return txtPastFromWebsite_; }
    QWidget* Picture1() const { return Picture1_; }
    QWidget* Picture2() const { return Picture2_; }
    QLabel* lblDate() const { return lblDate_; }
    QLabel* lblRecord() const { return lblRecord_; }
    platform::Statusleiste* StatusBar1() const { return StatusBar1_; }
    QProgressBar* sevProgressBar1() const { return sevProgressBar1_; }
    QString ZiehungsDatei() const { return ZiehungsDatei_; }

    // A click on the mark label of number index + 1.
    void lblZahl_Click(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aufbauen();
    platform::LangerBefehlTeile befehlsTeile();
    void eingabePanelAufbauen();
    void Layout_Spalten();
    void farbenSetzen();
    void zeileLiefern(platform::VirtualRow& row) const;
    void gridEreignisseVerbinden();
    void txtZahl_Change();
    void txtZahl_LostFocus(int index);
    void txtPaste_Change();
    void panelSchliessen();
    void textformenSchreiben();
    void letzteZiehungLoeschen();
    void speichern();
    void herunterladen();
    void hochladen();
    void transferAusfuehren(const std::function<void(platform::LangerBefehl& lauf)>& transfer);

    platform::DataGrid* Grid1_ = nullptr;
    platform::Statusleiste* StatusBar1_ = nullptr;
    QWidget* picBL_ = nullptr;
    QWidget* picBR_ = nullptr;
    QProgressBar* sevProgressBar1_ = nullptr;
    QCheckBox* chkSortiert_ = nullptr;
    std::array<QPushButton*, 10> cmdButton_{};

    QWidget* Picture1_ = nullptr;
    QWidget* Picture2_ = nullptr;
    QWidget* picButton_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* lblDate_ = nullptr;
    QLabel* lblRecord_ = nullptr;
    std::array<QLineEdit*, 20> txtZahl_{};
    std::array<QLabel*, 20> lblCount_{};
    platform::Zahlenbrett* lblZahl_ = nullptr;
    QPlainTextEdit* txtPastFromWebsite_ = nullptr;

    QString ZiehungsDatei_;
    std::vector<ZiehungsSatz> ziehungen_;       // the file shown, read whole per rebuild
    historie::Wiederholungen statistik_;
    QString NeuesDatum;
    bool doppeltGemeldet_ = false;   // panel 2 names a number typed twice
    qint64 NeueZhgNr = 0;
    bool reportLaeuft_ = false;                 // the HTML report is being written
    bool textformenVeraltet_ = false;           // the text forms lag behind the record files
    bool pasteFehlerGezeigt_ = false;
    bool intern_ = false;                       // texts set by the window itself
    bool transferLaeuft_ = false;               // "Abbrechen" belongs to the download's runner
};
