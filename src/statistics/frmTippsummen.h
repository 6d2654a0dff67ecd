#pragma once
// The tip-sum analysis window: how often each tip sum of a KENO type occurred among the
// combinations past draws produced in a number range, as a bar chart with a zoom, and the
// sum range on display stored as the type's tip-sum default.
#include "statistics/modTippsummen.h"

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

    // The sum range on display and the KENO type it belongs to: what "Speichern" stores.
    struct Summenbereich {
        int UntereSumme = 0;
        int ObereSumme = 0;
        int Typ = 5;
    };
    const Summenbereich& summenbereich() const { return Summenbereich_; }
    const statistik::TippsummenZaehlung& zaehlung() const { return zaehlung_; }
    int aktuellerTyp() const { return typ_; }

    platform::Diagramm* Graph1() const { return Graph1_; }
    QSlider* Slider1(int i) const { return Slider1_[static_cast<size_t>(i)]; }
    QPushButton* cmdButton(int i) const { return cmdButton_[static_cast<size_t>(i)]; }
    QRadioButton* optTyp(int i) const { return optTyp_[static_cast<size_t>(i)]; }
    QLineEdit* txtVon() const { return txtVon_; }
    QLineEdit* txtBis() const { return txtBis_; }
    QLabel* Panel(int index) const;

    void cmdButton_Click(int index);
    void optTyp_Click(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Form_Paint();
    void Tippsummen_berechnen(int typ, int von, int bis);
    void Graph_fill();
    void Graph_Zoom();
    void Zoom_Durchschnitt();
    void Speichern_Fragen();
    void zeichne(int a, int b, const QString& titel);
    void setStatus(const QString& text);
    void sliderSetzen(int unten, int oben);
    void Slider_Bewegt();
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
    std::array<QPushButton*, 6> cmdButton_{};
    platform::Statusleiste* StatusBar1_ = nullptr;

    int typ_ = 5;
    statistik::TippsummenZaehlung zaehlung_;
    bool gezaehlt_ = false;           // counts of a computation are there (also a cancelled one)
    bool gezoomt_ = false;            // the chart shows the sums between the sliders
    Summenbereich Summenbereich_;
};
