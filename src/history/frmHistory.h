#pragma once
// The draw-history window: every stored draw with the repeats of the draw before it, in
// drawing order (KENO.dat) or sorted (KENOsort.dat); corrections in the grid, the input panel
// for new draws, deleting the last draw, the HTML report, and the transfer buttons.
//
// The draws shown, the entry of a new draw and which buttons are open live in a
// HistorieModell (history/modHistorieModell.h); the window shows what the model holds and
// reads nothing back from its buttons, marks or boxes.
#include "history/modHistorieModell.h"
#include "platform/knopfleiste_ui.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace platform {
class DataGrid;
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

    const historie::HistorieModell& modell() const { return modell_; }

    // Controls for tests and the transfer routines.
    platform::DataGrid* Grid1() const { return Grid1_; }
    QPushButton* cmdButton(int index) const { return knoepfe_[index]; }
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
    QString ZiehungsDatei() const { return modell_.ZiehungsDatei(); }

public slots:
    // The grid of the draw file at path, with its repeats and status texts.
    void Setup_Grid1(const QString& path);
    // The order shown: sorted or in drawing order.
    void chkSortiert_Click(bool sortiert);
    // A click on the mark of number index + 1.
    void lblZahl_Click(int index);
    // The buttons, cmdButton(0) to cmdButton(9).
    void fensterSchliessen();
    void panelOeffnen();
    void abbrechen();
    void downloaden();
    void aktualisieren();
    void Make_HTMLReport();
    void letzteZiehungLoeschen();
    void panelSchliessen();
    void speichern();
    void naechsteZiehung();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aufbauen();
    platform::LangerBefehlTeile befehlsTeile(int abbrechenKnopf);
    void eingabePanelAufbauen();
    void Layout_Spalten();
    void farbenSetzen();
    void Show_Wiederholungen();
    void zeileLiefern(platform::VirtualRow& row) const;
    void gridEreignisseVerbinden();
    void knoepfeZeigen();
    void markenZeigen();
    void neueZiehungZeigen();
    void eingabeZeigen(const QString& status);
    void txtZahl_Change(int box, const QString& text);
    void txtZahl_LostFocus(int box);
    void txtPaste_Change();
    void textformenSchreiben();
    void transferAusfuehren(Ergebnis (*transfer)(const platform::Progress&), void (*zeigen)(const Ergebnis&),
                            int panel);

    historie::HistorieModell modell_;
    platform::Knopfleiste knoepfe_;

    platform::DataGrid* Grid1_ = nullptr;
    platform::Statusleiste* StatusBar1_ = nullptr;
    QWidget* picBL_ = nullptr;
    QWidget* picBR_ = nullptr;
    QProgressBar* sevProgressBar1_ = nullptr;
    QCheckBox* chkSortiert_ = nullptr;

    QWidget* Picture1_ = nullptr;
    QWidget* Picture2_ = nullptr;
    QWidget* picButton_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* lblDate_ = nullptr;
    QLabel* lblRecord_ = nullptr;
    std::array<QLineEdit*, 20> txtZahl_{};
    platform::Zahlenbrett* lblZahl_ = nullptr;
    QPlainTextEdit* txtPastFromWebsite_ = nullptr;

    bool intern_ = false;   // texts set by the window itself
};
