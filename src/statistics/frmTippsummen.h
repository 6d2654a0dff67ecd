#pragma once
// The tip-sum analysis window: how often each tip sum of a KENO type occurred among the
// combinations past draws produced in a number range, as a bar chart with a zoom, and the
// sum range on display stored as the type's tip-sum default. A view over
// statistik::TippsummenModell, which holds the window's state.
#include "platform/knopfleiste_ui.h"
#include "statistics/modTippsummenModell.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace platform {
class Diagramm;
class Statusleiste;
} // namespace platform

class frmTippsummen : public QDialog {
    Q_OBJECT
public:
    explicit frmTippsummen(QWidget* parent = nullptr);
    ~frmTippsummen() override;

    const statistik::TippsummenModell& modell() const { return modell_; }
    // The sum range on display and the KENO type it belongs to: what "Speichern" stores.
    const statistik::Summenbereich& summenbereich() const { return modell_.summenbereich(); }
    const statistik::TippsummenZaehlung& zaehlung() const { return modell_.zaehlung(); }
    int aktuellerTyp() const { return modell_.typ(); }

    platform::Diagramm* Graph1() const { return Graph1_; }
    QSlider* Slider1(int i) const { return Slider1_[static_cast<size_t>(i)]; }
    QPushButton* cmdButton(int i) const { return knoepfe_[i]; }
    QRadioButton* optTyp(int i) const { return optTyp_[static_cast<size_t>(i)]; }
    QLineEdit* txtVon() const { return txtVon_; }
    QLineEdit* txtBis() const { return txtBis_; }
    QLabel* Panel(int index) const;

    // A click on cmdButton(index), as the player gives it.
    void cmdButton_Click(int index);
    void optTyp_Click(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void schliessenKlick();
    void zurueckKlick();
    void berechnenKlick();
    void zoomKlick();
    void speichernKlick();

private:
    void typRahmenBauen();
    void Form_Load();
    void Form_Paint();
    void zeichne(const statistik::TippsummenAnsicht& ansicht);
    void zustandZeigen();
    void schieberZeigen();
    void setStatus(const QString& text);
    void Slider_Bewegt(int index, int wert);
    void Slider_Losgelassen();
    static int feldWert(const QLineEdit* feld);

    platform::Diagramm* Graph1_ = nullptr;
    QWidget* picSlider_ = nullptr;
    std::array<QSlider*, 2> Slider1_{};
    QWidget* picButtons_ = nullptr;
    QGroupBox* sevFrame1_ = nullptr;
    std::array<QRadioButton*, 9> optTyp_{};
    QLineEdit* txtVon_ = nullptr;
    QLineEdit* txtBis_ = nullptr;
    platform::Knopfleiste knoepfe_;
    platform::Statusleiste* StatusBar1_ = nullptr;

    statistik::TippsummenModell modell_;
};
