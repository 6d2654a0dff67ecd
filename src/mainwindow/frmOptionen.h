#pragma once
// The "Optionen" window of the Extras menu, and the tool-bar look it sets in the main window.
#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QVBoxLayout;

// "Optionen": colour scheme, tool bar, questions and notices, the row limit of the winnings
// evaluation, the tip-sum ranges per KENO type and the archive address. Settings take effect
// when they change; the row limit and the address are stored when the window closes.
class frmOptionen : public QDialog {
    Q_OBJECT
public:
    explicit frmOptionen(QWidget* parent = nullptr);

    // Lays out the main window's tool bar from the size options and the title box and
    // stores [Programm] MaxBar and Buttontitel.
    void Toolbaranzeige();
    void chkButtontitel_Click();
    // The same for given values, without a window (the main window at start).
    static void ToolbarAnwenden(int groesse, bool titel);

    // Range check of type index i (type i + 2) after a box of it lost the focus.
    void VonBis_pruefen(int i);

    // The closing request: row limit and archive address are stored (once per window).
    void Form_QueryUnload();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    void done(int result) override;

private:
    void linkeSpalteAnlegen(QVBoxLayout* links);
    QGroupBox* tippsummenRahmenAnlegen();
    void laden();
    void farbenSetzen();
    void standardSetzen(int i);
    void neuenStandardSetzen();
    int typIndex(QObject* box, bool* von) const;

    std::array<QRadioButton*, 3> optFarbe_{};
    std::array<QRadioButton*, 3> optSymbolgroesse_{};
    QButtonGroup* farbGruppe_ = nullptr;
    QButtonGroup* groessenGruppe_ = nullptr;
    QCheckBox* chkOptionen_ = nullptr;
    QCheckBox* chkSystemauswahl_melden_ = nullptr;
    QCheckBox* chkButtontitel_ = nullptr;
    QCheckBox* chkGruppenspiel_ = nullptr;
    QLineEdit* txtMaxTippsLoad_ = nullptr;
    std::array<QLabel*, 9> lblTyp_{};
    std::array<QLineEdit*, 9> txtTypVON_{};
    std::array<QLineEdit*, 9> txtTypBIS_{};
    std::array<QPushButton*, 9> cmdStandard_{};
    QPushButton* cmdNewStandard_ = nullptr;
    QGroupBox* sevFrame4_ = nullptr;
    QLineEdit* txtURL_ = nullptr;
    QLineEdit* txtWebServer_ = nullptr;
    QLineEdit* txtFTPServer_ = nullptr;
    QLineEdit* txtFTPBenutzer_ = nullptr;
    QLineEdit* txtFTPKennwort_ = nullptr;
    std::array<QString, 4> transferWerte_;   // the four server settings as read
    struct TransferFeld {
        QLineEdit* feld;
        QString key;
        QString& wert;
    };
    std::array<TransferFeld, 4> transferFelder();
    bool transferFelderSchreiben();
    QWidget* picButtons_ = nullptr;
    QStatusBar* StatusBar1_ = nullptr;
    QLabel* Panel5_ = nullptr;
    bool entladen_ = false;
    bool pruefung_ = false;
};
