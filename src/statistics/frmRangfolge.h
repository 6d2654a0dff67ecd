/*
 * Declares a dialog that keeps its state in a RangfolgeModell and its widgets as pointers into the
 * Qt object tree. The slots pass input to the model, and the private methods bring the result back
 * to the screen. The public accessors give callers the widgets and a read-only view of the model,
 * so changes to the model go through the dialog.
 */
#pragma once
// The ranking of the numbers by a weighted score over the whole history, charted for a
// range of ranks; the charted numbers can be handed to the number selection. The window draws
// what statistik::RangfolgeModell holds.
#include "platform/knopfleiste_ui.h"
#include "statistics/modRangfolgeModell.h"

#include <QDialog>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
namespace platform {
class Diagramm;
class Statusleiste;
}

class frmRangfolge : public QDialog {
    Q_OBJECT
public:
    explicit frmRangfolge(QWidget* parent = nullptr);
    ~frmRangfolge() override;

    platform::Diagramm* Graph1() const { return Graph1_; }
    QPushButton* cmdButton(int i) const;               // 0..4
    QPushButton* cmdOK() const { return cmdOK_; }
    QComboBox* cmbVon() const { return cmbVon_; }
    QComboBox* cmbBis() const { return cmbBis_; }
    QComboBox* cmbProzent(int i) const;                // 0..4
    QLabel* lblSumme1() const { return lblSumme1_; }
    QLabel* lblInfo() const { return lblInfo_; }
    QWidget* picParameter() const { return picParameter_; }
    QWidget* Picture1() const { return Picture1_; }
    QProgressBar* sevProgressBar1() const { return sevProgressBar1_; }
    platform::Statusleiste* StatusBar1() const { return StatusBar1_; }
    const statistik::RangfolgeModell& modell() const { return modell_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Watches the rank boxes, their line edits and the percentage lists; the build methods install
    // it on them.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void berechnen();
    void speichern();
    void parameterZeigen();
    void parameterSchliessen();
    void uebergeben();
    // i selects the weight, index is the list position in steps of 5%.
    void gewichtGewaehlt(int i, int index);
    void bereichGetippt();
    void balkenFaerben(int wert);

private:
    void aufbauen();
    void parameterAufbauen();
    void grenzePruefen(QComboBox* box);
    void rangfelderZeigen();
    void Graph_fill();
    void zeigen();

    // Held by value, so it lives exactly as long as the dialog.
    statistik::RangfolgeModell modell_;
    platform::Diagramm* Graph1_ = nullptr;
    platform::Knopfleiste knoepfe_;
    // Same index as the weights in the model; the entries are null until parameterAufbauen has
    // run.
    std::array<QComboBox*, 5> cmbProzent_{};
    QComboBox* cmbVon_ = nullptr;
    QComboBox* cmbBis_ = nullptr;
    QWidget* Picture1_ = nullptr;
    QGroupBox* sevFrame1_ = nullptr;
    QWidget* picParameter_ = nullptr;
    QLabel* lblSumme1_ = nullptr;
    QLabel* lblInfo_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QProgressBar* sevProgressBar1_ = nullptr;
    platform::Statusleiste* StatusBar1_ = nullptr;
};
