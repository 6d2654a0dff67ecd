#pragma once
// The window "Vergabe der ScheinNr.": one grid row per play slip of a tip list with the
// slip's Plus 5 number and stake, typed, numbered down, copied down or drawn at random, and
// saved into every record of each slip. The slips, the checks and the save are the module
// slips/modScheinNr; here they are tied to the grid, the buttons and the status bar.
#include "platform/knopfleiste_ui.h"
#include "slips/modScheinNr.h"

#include <QDialog>
#include <array>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace platform {
class DataGrid;
class LangerBefehl;
class Statusleiste;
class VirtualRow;
} // namespace platform

class FormScheinNrVergabe : public QDialog {
    Q_OBJECT
public:
    explicit FormScheinNrVergabe(QWidget* parent = nullptr);
    ~FormScheinNrVergabe() override;

    // Loads the tip list at oTIPP into the window (a missing list shows "Tipp ohne Inhalt").
    void Do_LoadTipp(const QString& oTIPP);

    // For the tests and the main window: the parts of the window.
    platform::DataGrid* Grid1() const { return Grid1_; }
    QPushButton* cmdButton(int i) const { return knoepfe_[i]; }
    QLabel* Panel(int i) const;
    QPlainTextEdit* txtInfo() const { return txtInfo_; }
    QProgressBar* sevProgressBar1() const { return sevProgressBar1_; }
    const QString& geladenerPfad() const { return pfad_; }
    const std::vector<scheine::scheinnr::Schein>& scheine() const { return liste_.scheine; }
    static QString eingebauteHilfe();
    void setZufallsStart(uint32_t seed);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void Form_Resize();
    void Tippliste_oeffnen();
    void Grid1_fill();
    void Plus5_Zufall();
    bool ScheinNr_speichern();   // false when refused or failed: the window keeps the values
    void Grid1_HeaderClick(int column);
    void zeileAnzeigen(platform::VirtualRow& row) const;
    void ladeEnde();

    platform::DataGrid* Grid1_ = nullptr;
    QPlainTextEdit* txtInfo_ = nullptr;
    QWidget* picButtons_ = nullptr;
    QProgressBar* sevProgressBar1_ = nullptr;
    platform::Knopfleiste knoepfe_;
    platform::Statusleiste* StatusBar1_ = nullptr;

    QString pfad_;                   // the list loaded in the window, "" = none
    scheine::scheinnr::ScheinListe liste_;    // its slips; the grid shows them
    bool gespeichert_ = false;       // after a complete load or a successful save
    bool bearbeitet_ = false;        // a cell was edited by hand
    int editSpalte_ = 0;             // column of the cell being edited
    bool ersteAnzeige_ = true;
    std::mt19937 zufall_;
};
