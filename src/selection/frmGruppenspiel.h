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
class LangerBefehl;
class Statusleiste;
}

class frmGruppenspiel : public QDialog {
    Q_OBJECT
public:
    explicit frmGruppenspiel(QWidget* parent = nullptr);
    ~frmGruppenspiel() override;

    // The controls, by the names the handlers use.
    QGroupBox* sevFrame1 = nullptr;
    QRadioButton* optTyp[9] = {};
    QLineEdit* txtStep[2] = {};
    QLabel* Label1 = nullptr;
    QLabel* Label2[2] = {};
    QLabel* lblGroup[10] = {};
    QLineEdit* txtGroup[10] = {};
    QLineEdit* txtMin[10] = {};
    QLineEdit* txtMax[10] = {};
    QGroupBox* sevFrame2 = nullptr;
    QLabel* lblSequenz[49] = {};
    QWidget* picButtons = nullptr;
    QProgressBar* sevProgressBar1 = nullptr;
    QPushButton* cmdButton[3] = {};   // 0 "Schli&eßen", 1 "Ab&brechen", 2 "&Filtern"
    platform::Statusleiste* StatusBar1 = nullptr;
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
    void anlegen();
    void Form_Resize();
    void farben();
    void markieren(int g);           // -1: no group marked
    void txtGroup_LostFocus(int g);
    void txtMin_Change(int g);
    void txtMax_LostFocus(int g);
    void txtStep_LostFocus();
    void txtStep_MouseMove();
    void filtern();

    bool spielerVerlaesst(const QEvent* e) const;
    bool listeErsetzen() const;

    bool laeuft_ = false;
    platform::LangerBefehl* lauf_ = nullptr;   // the walk, while one runs
    bool filtert_ = false;   // from the click on "&Filtern" to the end of its run
    // Widths of "KENO-Typ festlegen": the options alone, and with the step and start fields.
    int frameSchmal_ = 0, frameBreit_ = 0;
};
