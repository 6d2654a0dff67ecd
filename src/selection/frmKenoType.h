#pragma once
// The KENO-type window "Kenotyp und Tippanzahl": a thin shell over KenoTypeModell
// (modKenoTypeModell.h). Per KENO type 2 to 10 a count of tips and its options, four filter
// frames, the reduced systems, and the commands that run the generators on a worker thread;
// every click and key is one call of the model, and the controls show what it then holds.
#include "platform/eingabefeld_ui.h"
#include "platform/knopfleiste_ui.h"
#include "selection/modKenoTypeModell.h"

#include <QDialog>
#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace platform {
class Statusleiste;
}

class frmKenoType : public QDialog {
    Q_OBJECT
public:
    explicit frmKenoType(QWidget* parent = nullptr);
    ~frmKenoType() override;

    const auswahl::KenoTypeModell& modell() const { return modell_; }
    int N() const { return modell_.N(); }

    // ---- commands by the designer's names
    void cmdButton_Click(int Index);
    void flbSysteme_Click();
    void cmdSystem_Click();
    // The field rules (what typing and leaving the fields do).
    void txtAnzTipps_KeyUp(int Index);
    void txtAnzTipps_LostFocus(int Index);
    void txtDelemiter_LostFocus(int Index);
    void Filterfeld_CaptionClick(platform::Eingabefeld* feld);
    bool laeuft() const;                        // a command of this window runs

    // ---- controls by their designer names
    QCheckBox* chkTyp(int i) const { return chkTyp_[i]; }
    QLineEdit* txtAnzTipps(int i) const { return txtAnzTipps_[i]; }
    QCheckBox* chkWiederholungen(int i) const { return optionen_[i][auswahl::KenoTypeModell::Wiederholungen]; }
    QLineEdit* txtDelemiter(int i) const { return txtDelemiter_[i]; }
    QCheckBox* chkGleichverteilen(int i) const { return optionen_[i][auswahl::KenoTypeModell::Gleichverteilen]; }
    QCheckBox* chkUseTippsumme(int i) const { return optionen_[i][auswahl::KenoTypeModell::Tippsumme]; }
    QPushButton* cmdButton(int i) const { return knoepfe_[i]; }
    QPushButton* cmdSystem() const { return cmdSystem_; }
    QListWidget* flbSysteme() const { return flbSysteme_; }
    QListWidget* lstInfo() const { return lstInfo_; }
    QProgressBar* sevProgressBar1() const { return sevProgressBar1_; }
    QCheckBox* frameCheck(int frame) const { return frameCheck_[frame - 7]; }   // frames 7..10
    platform::Eingabefeld* EZMIN(int d) const { return ezMin_[d]; }
    platform::Eingabefeld* EZMAX(int d) const { return ezMax_[d]; }
    platform::Eingabefeld* DEKMIN(int j) const { return dekMin_[j]; }
    platform::Eingabefeld* DEKMAX(int j) const { return dekMax_[j]; }
    platform::Eingabefeld* EZAnz(int i) const { return ezAnz_[i]; }
    platform::Eingabefeld* DEKAnz(int i) const { return dekAnz_[i]; }
    QLabel* Panel(int i) const;                 // status panels 1..4

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void weiter();                              // "&Weiter"
    void zurueck();                             // "&Zurück"
    void berechnen();                           // "&Tippreihen berechnen"
    void loeschen();                            // "&Löschen"
    void umordnen();                            // "Mischen" / "Sortieren"

private:
    void anlegen();
    void typenAnlegen(QVBoxLayout* innen);
    void filterAnlegen(QVBoxLayout* innen);
    void knoepfeAnlegen();
    std::vector<platform::Knopf> knopfTabelle();
    void systemeAnlegen();
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Farben();
    void anzeigen();                            // every control from the model
    void typGeklickt(int i, bool an);
    void anzahlBetreten(int i);                 // the count box after its type's tick changed
    void laufEnde();

    auswahl::KenoTypeModell modell_;
    std::array<QCheckBox*, 9> chkTyp_{};
    std::array<QLineEdit*, 9> txtAnzTipps_{};
    std::array<QLineEdit*, 9> txtDelemiter_{};
    std::array<std::array<QCheckBox*, 3>, 9> optionen_{};   // by KenoTypeModell::Option
    platform::Knopfleiste knoepfe_;
    std::array<QCheckBox*, 4> frameCheck_{};
    std::array<platform::Eingabefeld*, 10> ezMin_{}, ezMax_{};
    std::array<platform::Eingabefeld*, 7> dekMin_{}, dekMax_{};
    std::array<platform::Eingabefeld*, 2> ezAnz_{}, dekAnz_{};
    QGroupBox* sevFrame1_ = nullptr;
    QGroupBox* sevFrame2_ = nullptr;
    QListWidget* flbSysteme_ = nullptr;
    QListWidget* lstInfo_ = nullptr;
    QPushButton* cmdSystem_ = nullptr;
    QProgressBar* sevProgressBar1_ = nullptr;
    QWidget* picButtons_ = nullptr;
    platform::Statusleiste* StatusBar1_ = nullptr;
    bool aktiviert_ = false;
};

// Asks, when the list at path holds rows, whether the new rows are appended ("&Anhängen") or
// the list is emptied first ("&Löschen"). On "&Löschen" freigeben() lets the main window
// release the list, then the file is removed (failures ignored). True when the list was
// emptied.
bool Ask_TipplisteLoeschen(const QString& pfad, const std::function<void()>& freigeben);

// The command "&System verwenden" for the file fileName of ordner, applied to the list
// tippDatei. What it needs of the window comes in through SystemUi. The file is checked
// and every row mapped before anything is asked or written; then come the append-or-delete
// question, the notes on long rows, the rows themselves and the info box.
struct SystemUi {
    std::function<void(const QString&)> status;          // status panel 3
    std::function<void(const QString&)> umbenannt;       // the file now has this name
    std::function<void()> freigeben;                     // the main window releases the list
};
void System_verwenden(const QString& ordner, const QString& fileName, const std::vector<int>& wahlzahlen,
                      const QString& tippDatei, const SystemUi& ui);
