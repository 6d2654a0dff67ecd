#pragma once
// The ranking of the numbers by a weighted score over the whole history, charted for a
// range of ranks; the charted numbers can be handed to the number selection.
#include "statistics/modZiehungsstatistik.h"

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

    // Progress value and its colours: green below 50 %, yellow to 79 %, red from 80 %;
    // the bar shows only above 0.
    void Fortschritt(qint64 wert, qint64 maximum);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aufbauen();
    void cmdButton_Click(int i);
    void Gewichte_setzen();
    void VonBis_pruefen();
    void Rangfolge_berechnen();
    void Graph_fill(int labelSchritt, int von, int bis);
    void Graph_speichern();
    void Zahlenauswahl_uebergeben();
    void Grenze_pruefen(QComboBox* box);

    platform::Diagramm* Graph1_ = nullptr;
    std::array<QPushButton*, 5> cmdButton_{};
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

    QString gewichte_;
    statistik::Rangfolge rangfolge_;
    bool pruefeGrenzen_ = true;
};
