/*
 * A dialog assembled from many child widgets that are reached by index. The tip fields and their
 * info labels sit in vectors, so their number can vary, while the option buttons, frames and
 * button groups are arrays of fixed size. The public accessors hand out the widget pointers
 * themselves, so a caller reads and operates the live controls and gets no copy of their state.
 * Loading takes a path, showing takes a slip number.
 */
#pragma once
// The window "ONLINETIPP-SENDEVORSCHAU": a tip list shown play slip by play slip, one
// painted tip field per row of a slip, with the slip's Plus 5 number and stake and the
// hand-over choices kept per federal state. Nothing is sent: "&Senden" only says so.
#include "platform/knopfleiste_ui.h"
#include "slips/modOnlineTipp.h"

#include <QDialog>
#include <array>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class Tippfeld;

namespace platform {
class Nummernliste;
class Statusleiste;
}

class formOnlineTippAbgabe : public QDialog {
    Q_OBJECT
public:
    explicit formOnlineTippAbgabe(QWidget* parent = nullptr);
    ~formOnlineTippAbgabe() override;

    // The parts of the window, for the tests.
    int boxen() const { return static_cast<int>(Picture1_.size()); }
    // The index is zero-based and unchecked: b must lie between 0 and boxen() - 1, otherwise the
    // vector is read out of bounds.
    Tippfeld* Picture1(int b) const { return Picture1_[static_cast<size_t>(b)]; }
    QLabel* lblTippInfo(int b) const { return lblTippInfo_[static_cast<size_t>(b)]; }
    QLabel* lblScheinInfo() const { return lblScheinInfo_; }
    QLabel* lblPlus5() const { return lblPlus5_; }
    QRadioButton* optEinsatz(int i) const { return optEinsatz_[static_cast<size_t>(i)]; }
    QRadioButton* optPlus5(int i) const { return optPlus5_[static_cast<size_t>(i)]; }
    QRadioButton* optAnzZhg(int i) const { return optAnzZhg_[static_cast<size_t>(i)]; }
    QGroupBox* frameParameter(int i) const { return frameParameter_[static_cast<size_t>(i)]; }
    QGroupBox* sevFrame1() const { return sevFrame1_; }
    QCheckBox* chkSerie() const { return chkSerie_; }
    QComboBox* cmbVon() const { return cmbVon_; }
    QComboBox* cmbBis() const { return cmbBis_; }
    QComboBox* cmbInterval() const { return cmbInterval_; }
    QPushButton* cmdButton(int i) const { return knoepfe_[i]; }
    QPlainTextEdit* txtInfo() const { return txtInfo_; }
    QLabel* Panel(int i) const;
    int sendeIntervall() const { return intervall_; }
    // Returns a reference to the member, so a caller that keeps it sees later changes and must not
    // outlive the window.
    const QString& geladenerPfad() const { return pfad_; }

    void Schein_waehlen();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Form_Resize();
    void Tippliste_laden(const QString& pfad);
    void Schein_anzeigen(qint64 schein);
    void KenoTyp_markieren();
    void chkSerie_Click();
    void senden();
    void boxenAnlegen();
    void optionenAnlegen();
    void knopfstreifenAnlegen();
    void Tipp_laden();
    void listePanels(bool mitLeerzeichen);
    void einsatzZelleGeklickt(int box, int option);
    void optionGeklickt(const QString& key, int index);

    std::vector<Tippfeld*> Picture1_;
    std::vector<QLabel*> lblTippInfo_;
    QWidget* picBoxen_ = nullptr;
    QLabel* lblScheinInfo_ = nullptr;
    QLabel* lblPlus5_ = nullptr;
    QWidget* picScheinOptionen_ = nullptr;
    // The empty braces set each pointer to null, so an accessor called before the widgets exist
    // returns null and not a random address.
    std::array<QGroupBox*, 3> frameParameter_{};
    std::array<QRadioButton*, 4> optEinsatz_{};
    std::array<QRadioButton*, 2> optPlus5_{};
    std::array<QRadioButton*, 11> optAnzZhg_{};
    std::array<QButtonGroup*, 3> gruppen_{};
    QPlainTextEdit* txtInfo_ = nullptr;
    QWidget* picButton_ = nullptr;
    QGroupBox* sevFrame1_ = nullptr;
    QCheckBox* chkSerie_ = nullptr;
    QComboBox* cmbVon_ = nullptr;
    QComboBox* cmbBis_ = nullptr;
    QComboBox* cmbInterval_ = nullptr;
    // Held by value, which needs the full type and so the include of its header; the status bar
    // and number lists are pointers and manage with a forward declaration.
    platform::Knopfleiste knoepfe_;
    platform::Statusleiste* StatusBar1_ = nullptr;
    platform::Nummernliste* vonListe_ = nullptr;
    platform::Nummernliste* bisListe_ = nullptr;

    QString pfad_;
    QString landIni_;
    qint64 n_ = 0;
    qint64 S_ = 0;
    int T_ = 5;
    int perReihe_ = 5;
    // sendeIntervall() reports this value, so it gives 3 until something else is stored.
    int intervall_ = 3;
};
