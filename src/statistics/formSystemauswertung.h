#pragma once
// The system evaluation window: a tip list or a text system against chosen numbers, the hits
// by KENO type in a table with column totals, and the table as an HTML report. A view over
// statistik::SystemauswertungModell, which holds the window's state.
#include "platform/knopfleiste_ui.h"
#include "statistics/modSystemauswertungModell.h"

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace platform {
class DataGrid;
class Statusleiste;
class Zahlenbrett;
} // namespace platform

class formSystemauswertung : public QDialog {
    Q_OBJECT
public:
    explicit formSystemauswertung(QWidget* parent = nullptr);
    ~formSystemauswertung() override;

    const statistik::SystemauswertungModell& modell() const { return modell_; }

    QLabel* Panel(int index) const;
    platform::DataGrid* sevGrid1() const { return sevGrid1_; }
    QPushButton* cmdButton(int index) const { return knoepfe_[index]; }
    platform::Zahlenbrett* cmdZahl() const { return cmdZahl_; }   // box n - 1 is number n
    QProgressBar* sevProgressBar1() const { return sevProgressBar1_; }

    // A click on cmdButton(index), as the player gives it.
    void cmdButton_Click(int index);
    void done(int r) override;

public slots:
    void Ziehung_laden();
    void Anzeige_loeschen();
    void System_oeffnen();
    void System_auswerten();
    void Webreport_erstellen();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Paint();
    void Zahlenmatrix_erstellen();
    void Zahl_Click(int i, bool an);
    void Grid_einrichten();
    void Spalten_anlegen();
    void Treffer_anzeigen(const statistik::SystemTreffer& t);
    void Summenzeile_fill(const statistik::SystemTreffer& t);
    void AuswahlAnzeigen();
    void panelMitBreite(int index, const QString& text);

    statistik::SystemauswertungModell modell_;
    platform::Zahlenbrett* cmdZahl_ = nullptr;   // the 70 numbers as toggles (picMatrix)
    platform::DataGrid* sevGrid1_ = nullptr;
    QWidget* picButtons_ = nullptr;
    platform::Knopfleiste knoepfe_;
    QProgressBar* sevProgressBar1_ = nullptr;
    platform::Statusleiste* StatusBar1_ = nullptr;
};
