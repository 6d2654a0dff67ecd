#pragma once
// The number-selection window: a thin shell over Zahlenauswahl (modZahlenauswahl.h). It
// places the 70 balls, their boxes and the frames in twips, turns every click and key into
// one call of the model and shows what the model then holds.
#include "platform/knopfleiste_ui.h"
#include "platform/zahlenbrett_ui.h"
#include "selection/modZahlenauswahl.h"

#include <QDateTime>
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStringListModel;
class QWidget;
namespace platform {
class Statusleiste;
}

// One ball of the painted board (picture free, chosen or blocked, with the label over it),
// by its number: what it shows and what a click on it does.
class KugelFeld {
public:
    KugelFeld() = default;
    KugelFeld(platform::Zahlenbrett* brett, int n) : brett_(brett), n_(n) {}
    void click() const { brett_->klicken(n_ - 1); }
    auswahl::Kugel zustand() const { return static_cast<auswahl::Kugel>(brett_->zustand(n_ - 1)); }
    QString text() const { return brett_->text(n_ - 1); }

private:
    platform::Zahlenbrett* brett_ = nullptr;
    int n_ = 0;
};

class frmZahlenauswahl : public QDialog {
    Q_OBJECT
public:
    explicit frmZahlenauswahl(QWidget* parent = nullptr);
    ~frmZahlenauswahl() override;

    auswahl::Zahlenauswahl& modell() { return modell_; }

    // A fresh selection window shown modeless and without owner (the analysis windows'
    // hand-over). It is deleted when it closes, or with the main window.
    static frmZahlenauswahl* Nichtmodal_Zeigen();

    // ---- controls by their designer names
    const KugelFeld* lblKugelziffer(int n) const { return &kugeln_[n]; }
    platform::Zahlenbrett* lblKugelziffer() const { return lblKugelziffer_; }   // the board of all 70
    QCheckBox* chkReihe(int r) const { return chkReihe_[r]; }
    QCheckBox* chkSpalte(int c) const { return chkSpalte_[c]; }
    QPushButton* cmdInvers() const { return cmdInvers_; }
    QComboBox* cmbZiehung() const { return cmbZiehung_; }
    QPushButton* cmdLastRecord() const { return cmdLastRecord_; }
    QLineEdit* txtGRP(int g) const { return txtGRP_[g]; }
    QCheckBox* chkBlockeGruppe(int g) const { return chkBlockeGruppe_[g]; }
    QPushButton* cmdVorschlagGaus() const { return cmdVorschlagGaus_; }
    QPushButton* cmdZufall() const { return cmdZufall_; }
    QLineEdit* Text1() const { return Text1_; }
    QRadioButton* optGewichtung(int i) const { return optGewichtung_[i]; }
    QCheckBox* chkGewichtungsAnzeige() const { return chkGewichtungsAnzeige_; }
    QLineEdit* txtGewicht(int n) const { return txtGewicht_[n]; }
    QPushButton* cmdButton(int i) const { return knoepfe_[i]; }
    QLabel* Panel(int i) const { return panels_[i]; }     // status-bar panels 1..7

    void cmdButton_Click(int Index);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void anlegen();
    void brettAnlegen();
    void gruppenAnlegen();
    void zufallAnlegen();
    void knoepfeAnlegen();
    std::vector<platform::Knopf> knopfTabelle();
    void Form_Load();
    void New_TippDatei();
    void anzeigen();                       // every control from the model
    void panelText(int i, const QString& text);
    void vorschlagUndZiehungenLesen();
    bool ziehungenLesen();
    void ziehungslisteFuellen(bool immer);
    void cmdLastRecord_Click();
    void cmdZufall_Click();
    void cmdVorschlagGaus_Click();
    void Text1_KeyUp();
    bool tastenVorschau(QObject* watched, QEvent* event);
    void Form_Resize();
    bool laeuft() const { return platform::LangerBefehl::laeuft(this); }
    // the button row's commands
    void weiter();
    void abbrechen();
    void gruppenSpeichern();
    void loeschen();
    void tippreiheSpeichern();
    void tippreihePruefenUndSpeichern();
    void gruppenLaden();
    void umordnen();
    void nachBefehl();

    auswahl::Zahlenauswahl modell_;
    platform::Zahlenbrett* lblKugelziffer_ = nullptr;
    std::array<KugelFeld, 71> kugeln_{};
    std::array<QLineEdit*, 71> txtGewicht_{};
    std::array<QCheckBox*, auswahl::Zahlenauswahl::Reihen> chkReihe_{};
    std::array<QCheckBox*, auswahl::Zahlenauswahl::Spalten> chkSpalte_{};
    std::array<QLineEdit*, 10> txtGRP_{};
    std::array<QLabel*, 10> lblGrp_{};
    std::array<QCheckBox*, 10> chkBlockeGruppe_{};
    std::array<QRadioButton*, 5> optGewichtung_{};
    platform::Knopfleiste knoepfe_;
    std::array<QLabel*, 8> panels_{};
    QWidget* Picture1_ = nullptr;
    QPushButton* cmdInvers_ = nullptr;
    QComboBox* cmbZiehung_ = nullptr;
    QPushButton* cmdLastRecord_ = nullptr;
    QGroupBox* sevFrame4_ = nullptr;
    QGroupBox* sevFrame2_ = nullptr;
    QPushButton* cmdVorschlagGaus_ = nullptr;
    QPushButton* cmdZufall_ = nullptr;
    QLineEdit* Text1_ = nullptr;
    QCheckBox* chkGewichtungsAnzeige_ = nullptr;
    QWidget* picButtons_ = nullptr;
    platform::Statusleiste* StatusBar1_ = nullptr;
    const QEvent* letzteTaste_ = nullptr;
    QStringListModel* ziehungsliste_ = nullptr;
    QStringList ziehungsdaten_;
    bool ziehungenGelesen_ = false;
    qint64 ziehungenGroesse_ = -1;
    QDateTime ziehungenStand_;
};
