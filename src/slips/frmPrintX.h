#pragma once
// The window "Spielschein(e) drucken": the open tip list as the play slips of the player's
// federal state, one slip at a time, each tip field painted on the number board. A slip can be
// corrected (numbers, stakes per field) and written back into the list; the participation
// options are kept per state; one slip or a series "von" .. "bis" is printed on the slip
// printer; "Ausdruck justieren" opens the calibration panel.
//
// The slips, their marks and stakes live in a ScheinModell (slips/modScheinModell.h); the
// window shows what the model holds and reads nothing back from the preview.
#include "slips/modScheinModell.h"

#include <QDialog>
#include <array>
#include <vector>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QScrollArea;
class QToolButton;
class QPushButton;
class Tippfeld;
class PicWindrose;

namespace platform {
class LangerBefehl;
class Nummernliste;
class Statusleiste;
}

class frmPrintX : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintX(QWidget* parent = nullptr);
    ~frmPrintX() override;

    // The parts of the window, for the tests.
    const scheine::ScheinModell& modell() const { return modell_; }
    int felder() const { return static_cast<int>(Picture1_.size()); }
    Tippfeld* Picture1(int f) const { return Picture1_[static_cast<size_t>(f)]; }
    QLabel* lblTippInfo(int f) const { return lblTippInfo_[static_cast<size_t>(f)]; }
    QWidget* PicSchein() const { return PicSchein_; }
    QScrollArea* VScroll1() const { return VScroll1_; }
    QRadioButton* optPlus5(int i) const { return optPlus5_[static_cast<size_t>(i)]; }
    QRadioButton* optEinsatz(int i) const { return optEinsatz_[static_cast<size_t>(i)]; }
    QRadioButton* optAnzZhg(int i) const { return optAnzZhg_[static_cast<size_t>(i)]; }
    QGroupBox* frameParameter(int i) const { return frameParameter_[static_cast<size_t>(i)]; }
    QGroupBox* sevFrame1() const { return sevFrame1_; }
    QCheckBox* chkSerie() const { return chkSerie_; }
    QComboBox* cmbVon() const { return cmbVon_; }
    QComboBox* cmbBis() const { return cmbBis_; }
    QAbstractButton* cmdButton(int i) const { return cmdButton_[static_cast<size_t>(i)]; }
    QAction* mnuJustieren() const { return mnuJustieren_; }
    PicWindrose* Windrose() const { return PicWindrose_; }
    QLabel* Panel(int i) const;
    const QString& Landdatei() const { return Landdatei_; }

    // The participation flags of the options chosen now, and the stakes per field.
    QString Teilnahme_Kennung() const;
    QString EinzelEinsatz_Kennung() const { return modell_.EinzelEinsatz_Kennung(); }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Vorschau_erstellen();
    void Landesoptionen_setzen();
    void Form_Resize();

    void Tippdatei_lesen(const QString& pfad);
    void Listenpanels();
    void anzeigen();
    void Vorschau_aktualisieren();
    void Scheinwechsel(bool gefragt = false);
    void scheinPanel();
    bool Aenderungen_sichern();
    bool schliessenErlaubt();
    bool Schein_speichern();

    void txtZahl_Click(int f, int zahl);
    void txtEinzelEinsatz_Click(int f, int option);
    void einsatzFlagsSpeichern();
    void optEinsatz_Click(int index);
    void chkSerie_Click();
    void optionenAnlegen();
    void knopfstreifenAnlegen();
    void Drucken();
    void Tipp_laden();

    scheine::ScheinModell modell_;
    QString Landdatei_;
    int LetztesFeld_ = 4;
    int felderJeReihe_ = 5;
    int feldreihen_ = 1;
    bool erstesZeigen_ = true;
    bool geprueft_ = false;   // closing: the question has been asked

    QScrollArea* VScroll1_ = nullptr;
    QWidget* PicSchein_ = nullptr;
    std::vector<Tippfeld*> Picture1_;
    std::vector<QLabel*> lblTippInfo_;
    QWidget* picScheinOptionen_ = nullptr;
    std::array<QGroupBox*, 3> frameParameter_{};
    std::array<QButtonGroup*, 3> gruppen_{};
    std::array<QRadioButton*, 2> optPlus5_{};
    std::array<QRadioButton*, 4> optEinsatz_{};
    std::array<QRadioButton*, 11> optAnzZhg_{};
    QWidget* picButton_ = nullptr;
    QGroupBox* sevFrame1_ = nullptr;
    QCheckBox* chkSerie_ = nullptr;
    QComboBox* cmbVon_ = nullptr;
    QComboBox* cmbBis_ = nullptr;
    platform::Nummernliste* vonListe_ = nullptr;
    platform::Nummernliste* bisListe_ = nullptr;
    std::array<QAbstractButton*, 4> cmdButton_{};
    QAction* mnuJustieren_ = nullptr;
    PicWindrose* PicWindrose_ = nullptr;
    platform::Statusleiste* StatusBar1_ = nullptr;
};
