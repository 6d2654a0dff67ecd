#pragma once
// The printer set-up: the slip printer and its paper bin, how the slip lies in the printer,
// the federal state whose slip layout is loaded from SDKeno.dat, every measure of the slip,
// the slip number, and a test print. The settings themselves live in slips/modScheinParameter.h
// (the print dialog reads them from there, without this window).
#include "platform/knopfleiste_ui.h"

#include <QDialog>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class QRadioButton;

namespace platform {
class Statusleiste;
}

class frmPrintersetup : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintersetup(QWidget* parent = nullptr);

    void Einstellungen_anzeigen();          // record to controls
    bool Einstellungen_speichern();         // controls to record and settings; false: nothing written
    void Land_einstellen(const QString& land);
    void Probedruck();

    // Controls by their names, for tests.
    QComboBox* cmbPrinter() const { return cmbPrinter_; }
    QComboBox* cmbPaperbin(int i) const { return cmbPaperbin_[i]; }
    QComboBox* cmbScheindaten() const { return cmbScheindaten_; }
    QLineEdit* txtRnd(int i) const { return txtRnd_[i]; }
    QLabel* lblRnd(int i) const { return lblRnd_[i]; }
    QRadioButton* optOrientation(int i) const { return optOrientation_[i]; }
    QRadioButton* optZufuhr(int i) const { return optZufuhr_[i]; }
    QCheckBox* chkSpeziell(int i) const { return chkSpeziell_[i]; }
    QCheckBox* chkEinzelEinsatz() const { return chkEinzelEinsatz_; }
    QGroupBox* sevFrame(int i) const { return sevFrame_[i]; }
    QPushButton* cmdButton(int i) const { return knoepfe_[i]; }
    platform::Statusleiste* StatusBar1() const { return StatusBar1_; }
    bool gespeichert() const { return Gespeichert_; }
    QString ziehungsmaske() const { return Ziehungsmaske_; }
    QString scheintext() const { return Scheintext_; }

protected:
    void done(int r) override;             // asks to save unsaved changes; never cancelled
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void druckerGewaehlt(int index);
    void schachtGewaehlt(int index);
    void geaendert();   // an edit the closing question asks about (status panel 1 emptied)
    void landGewaehlt(int index);
    void scheinnummerUmgeschaltet(bool an);
    void labelGeklickt(int i);
    void orientierungZeigen(int i);
    void statusLand();

    struct Rahmen;
    static const Rahmen kRahmen[];
    QLineEdit* eingabe(int i, QWidget* eltern);
    QLabel* beschriftung(int i, QWidget* eltern);
    void eingabeZeilen(QGroupBox* g, int von, int bis);
    QComboBox* auswahl(const QString& name, QWidget* eltern);
    void druckerRahmen(QGroupBox* g);
    void schachtRahmen(QGroupBox* g);
    void landRahmen(QGroupBox* g);
    void ausrichtungRahmen(QGroupBox* g);
    void zufuhrRahmen(QGroupBox* g);
    void speziellRahmen(QGroupBox* g);
    void scheinNrRahmen(QGroupBox* g);
    void plus5Rahmen(QGroupBox* g);
    void einsatzRahmen(QGroupBox* g);
    void teilnahmeRahmen(QGroupBox* g);
    void masseRahmen(QGroupBox* g);
    void layoutRahmen(QGroupBox* g);
    void tipsSetzen();
    void laden();

    QComboBox* cmbPrinter_ = nullptr;
    std::array<QComboBox*, 2> cmbPaperbin_{};
    std::vector<int> schachtNummern_;   // the numbers cmbPaperbin(0) lists, in its order
    QComboBox* cmbScheindaten_ = nullptr;
    std::array<QLineEdit*, 34> txtRnd_{};
    std::array<QLabel*, 31> lblRnd_{};
    std::array<QRadioButton*, 2> optOrientation_{};
    std::array<QLabel*, 2> imgOrientation_{};
    std::array<QRadioButton*, 2> optZufuhr_{};
    std::array<QCheckBox*, 2> chkSpeziell_{};
    QCheckBox* chkEinzelEinsatz_ = nullptr;
    std::array<QGroupBox*, 13> sevFrame_{};
    platform::Knopfleiste knoepfe_;
    platform::Statusleiste* StatusBar1_ = nullptr;

    bool Gespeichert_ = true;
    bool geschlossen_ = false;
    QString Ziehungsmaske_;
    QString Scheintext_;
    QString landIni_;
};
