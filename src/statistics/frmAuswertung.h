#pragma once
// The draw analysis: how often each number, row, column, final digit and decade was drawn
// over a range of the history, as five charts; a click enlarges one.
#include "statistics/modZiehungsstatistik.h"

#include <QDialog>
#include <array>
#include <vector>

class QComboBox;
class QGroupBox;
class QPushButton;
namespace platform {
class Diagramm;
class Statusleiste;
}

class frmAuswertung : public QDialog {
    Q_OBJECT
public:
    explicit frmAuswertung(QWidget* parent = nullptr);
    ~frmAuswertung() override;

    platform::Diagramm* Graph(int k) const;           // 1..5
    QPushButton* cmdButton(int i) const;               // 0..5
    QComboBox* cmbVon() const { return cmbVon_; }
    QComboBox* cmbBis() const { return cmbBis_; }
    platform::Statusleiste* StatusBar1() const { return StatusBar1_; }
    int TortenFlag() const { return tortenFlag_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void aufbauen();
    void Auswertung_berechnen(int von, int bis);
    void Graphen_fuellen();
    void Graph_fill(int k);
    void Uebersicht_anordnen();
    void Streifen_anordnen();
    void Graph_Zoom(int k, int tortenFlag);
    bool Graph_speichern(int k);
    void Graph_Click(int k);
    void cmdButton_Click(int i);
    QString Bereichszeile() const;
    int streifenOben() const;   // top of the button strip, twips

    std::array<platform::Diagramm*, 6> graph_{};
    std::array<QPushButton*, 6> cmdButton_{};
    QWidget* picButton_ = nullptr;
    QGroupBox* sevFrame1_ = nullptr;
    QComboBox* cmbVon_ = nullptr;
    QComboBox* cmbBis_ = nullptr;
    platform::Statusleiste* StatusBar1_ = nullptr;

    std::vector<ZiehungsSatz> ziehungen_;
    statistik::Zaehlung zaehlung_;
    int tortenFlag_ = 0;
    int bildAnzahl_ = 0;
};
