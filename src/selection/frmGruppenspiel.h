#pragma once
// The group-play window: up to ten number groups A to J with their least and most hits, the
// quick input of 49 number sets, the KENO type with step and start, and the walk ("&Filtern")
// that writes every tip of the type keeping the groups' bounds into the new tip list. A view
// over auswahl::GruppenspielModell, which holds all of it.
#include "platform/knopfleiste_ui.h"
#include "selection/modGruppenspielModell.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
namespace platform {
class Statusleiste;
}

class frmGruppenspiel : public QDialog {
    Q_OBJECT
public:
    explicit frmGruppenspiel(QWidget* parent = nullptr);
    ~frmGruppenspiel() override;

    // The controls, by the names the handlers use.
    QGroupBox* sevFrame1() const { return sevFrame1_; }
    QRadioButton* optTyp(int i) const { return optTyp_[i]; }
    QLineEdit* txtStep(int i) const { return txtStep_[i]; }
    QLabel* Label1() const { return Label1_; }
    QLabel* Label2(int i) const { return Label2_[i]; }
    QLabel* lblGroup(int g) const { return lblGroup_[g]; }
    QLineEdit* txtGroup(int g) const { return txtGroup_[g]; }
    QLineEdit* txtMin(int g) const { return txtMin_[g]; }
    QLineEdit* txtMax(int g) const { return txtMax_[g]; }
    QGroupBox* sevFrame2() const { return sevFrame2_; }
    QLabel* lblSequenz(int n) const { return lblSequenz_[n]; }
    QWidget* picButtons() const { return picButtons_; }
    QProgressBar* sevProgressBar1() const { return sevProgressBar1_; }
    QPushButton* cmdButton(int i) const { return knoepfe_[i]; }   // 0 "Schli&eßen", 1 "Ab&brechen", 2 "&Filtern"
    platform::Statusleiste* StatusBar1() const { return StatusBar1_; }
    QLabel* Panel(int index) const;   // 1..7

    // The groups, the type and the run as the window shows them.
    const auswahl::GruppenspielModell& modell() const { return modell_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QGroupBox* sevFrame1_ = nullptr;
    QRadioButton* optTyp_[9] = {};
    QLineEdit* txtStep_[2] = {};
    QLabel* Label1_ = nullptr;
    QLabel* Label2_[2] = {};
    QLabel* lblGroup_[10] = {};
    QLineEdit* txtGroup_[10] = {};
    QLineEdit* txtMin_[10] = {};
    QLineEdit* txtMax_[10] = {};
    QGroupBox* sevFrame2_ = nullptr;
    QLabel* lblSequenz_[49] = {};
    QWidget* picButtons_ = nullptr;
    QProgressBar* sevProgressBar1_ = nullptr;
    platform::Knopfleiste knoepfe_;
    platform::Statusleiste* StatusBar1_ = nullptr;

    auswahl::GruppenspielModell modell_;

    void gruppenAnlegen();
    void schnellEingabeAnlegen();
    void leisteAnlegen();
    void statusAnlegen();
    void Form_Resize();
    void farben();
    void frameBreite(bool breit);   // the type frame wide (step and start shown) or narrow

    // What the model holds, into the controls.
    void zeigeZeile(int g);
    void zeigeMarke();
    void zeigeTyp();
    void zeigeStatus();
    void zeigen();
    void standZeigen();   // while a run goes: the tips kept and the last rank of its last block

    // The handlers.
    void optTyp_Click(int index);
    void txtGroup_GotFocus(int g);
    void txtGroup_LostFocus(int g);
    void txtMin_GotFocus(int g);
    void txtMin_Change(int g);
    void txtMax_LostFocus(int g);
    void lblGroup_Click(int g);
    void lblSequenz_Click(int n);
    void lblSequenz_MouseMove(int n);
    void sevFrame2_MouseMove();
    void txtStep_LostFocus();
    void txtStep_MouseMove();
    void filtern();

    bool spielerVerlaesst(const QObject* feld, const QEvent* e) const;
    bool listeErsetzen();

    // Widths of "KENO-Typ festlegen": the options alone, and with the step and start fields.
    int frameSchmal_ = 0, frameBreit_ = 0;
};
