#pragma once
// The draw analysis: how often each number, row, column, final digit and decade was drawn
// over a range of the history, as five charts; a click enlarges one. The window draws what
// statistik::AuswertungModell holds.
#include "platform/knopfleiste_ui.h"
#include "statistics/modAuswertungModell.h"

#include <QDialog>
#include <array>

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
    int TortenFlag() const { return modell_.tortenFlag(); }
    const statistik::AuswertungModell& modell() const { return modell_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void analysieren();
    void speichern();
    void lageWechseln();
    void torteWechseln();
    void zurueck();
    void diagrammKlick(int k);
    void bereichGewaehlt();

private:
    void aufbauen();
    void Graphen_fuellen();
    void Graph_fill(int k);
    void anordnen();
    void Streifen_anordnen();
    void zeigen();
    void knoepfeZeigen();
    void diagrammZeichnen(int k);
    int streifenOben() const;   // top of the button strip, twips

    statistik::AuswertungModell modell_;
    std::array<platform::Diagramm*, 6> graph_{};
    platform::Knopfleiste knoepfe_;
    QWidget* picButton_ = nullptr;
    QGroupBox* sevFrame1_ = nullptr;
    QComboBox* cmbVon_ = nullptr;
    QComboBox* cmbBis_ = nullptr;
    platform::Statusleiste* StatusBar1_ = nullptr;
};
