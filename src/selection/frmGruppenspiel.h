#pragma once
// The group-play window: up to ten number groups A to J with their least and most hits, the
// quick input of 49 number sets, the KENO type with step and start, and the walk ("&Filtern")
// that writes every tip of the type keeping the groups' bounds into the new tip list.
#include <QDialog>

#include <cstdint>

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
    QPushButton* cmdButton(int i) const { return cmdButton_[i]; }   // 0 "Schli&eßen", 1 "Ab&brechen", 2 "&Filtern"
    platform::Statusleiste* StatusBar1() const { return StatusBar1_; }
    QLabel* Panel(int index) const;   // 1..7

    // The chosen type and its walk values.
    int KenoTyp = 0;
    double MaxKombinationen = 0;
    int Bloecke = 0;
    double Blockgroesse = 0;
    int64_t MinSchritt = 1;

    void optTyp_Click(int index);
    void cmdButton_Click(int index);
    void lblGroup_Click(int g);
    void lblSequenz_Click(int n);
    void Check_MaxWerte();
    QString Get_LetzteZiehung() const;
    bool istMarkiert(int g) const;    // the group field has the marked colour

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
    QPushButton* cmdButton_[3] = {};
    platform::Statusleiste* StatusBar1_ = nullptr;

    void anlegen();
    void Form_Resize();
    void farben();
    void markieren(int g);           // -1: no group marked
    void txtGroup_LostFocus(int g);
    void txtMin_Change(int g);
    void txtMax_LostFocus(int g);
    void frameBreite(bool breit);   // the type frame wide (step and start shown) or narrow
    void txtStep_LostFocus();
    void txtStep_MouseMove();
    void filtern();

    bool spielerVerlaesst(const QEvent* e) const;
    bool listeErsetzen() const;

    bool laeuft_ = false;
    bool filtert_ = false;   // from the click on "&Filtern" to the end of its run
    // Widths of "KENO-Typ festlegen": the options alone, and with the step and start fields.
    int frameSchmal_ = 0, frameBreit_ = 0;
};
