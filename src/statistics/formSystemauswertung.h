#pragma once
// The system evaluation window: a tip list or a text system against chosen numbers, the hits
// by KENO type in a table with column totals, and the table as an HTML report.
#include "statistics/modSystemauswertung.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>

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

    // The window's state, as tests and the status bar read it.
    QString SystemDatei;
    qint64 AnzahlReihen = 0;
    QString TempDatei;
    QString Auswahlzahlen;

    QLabel* Panel(int index) const;
    platform::DataGrid* sevGrid1() const { return sevGrid1_; }
    QPushButton* cmdButton(int index) const { return cmdButton_[static_cast<size_t>(index)]; }
    platform::Zahlenbrett* cmdZahl() const { return cmdZahl_; }   // box n - 1 is number n
    QProgressBar* sevProgressBar1() const { return sevProgressBar1_; }

    void cmdButton_Click(int index);
    void Zahl_Click();
    void Ziehung_laden();
    void Anzeige_loeschen();
    void System_oeffnen();
    bool Textdatei_konvertieren(const QString& pfad);
    void System_auswerten();
    void Webreport_erstellen();
    void done(int r) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Paint();
    void Zahlenmatrix_erstellen();
    void Grid_einrichten();
    void Spalten_anlegen();
    void Treffer_anzeigen(const statistik::SystemTreffer& t);
    void Summenzeile_fill(const statistik::SystemTreffer& t);
    void AuswahlAnzeigen(int anzahl);
    void panelMitBreite(int index, const QString& text);
    void setMarkiert(int n, bool an);
    void tempDateienLoeschen();

    platform::Zahlenbrett* cmdZahl_ = nullptr;   // the 70 numbers as toggles (picMatrix)
    platform::DataGrid* sevGrid1_ = nullptr;
    QWidget* picButtons_ = nullptr;
    std::array<QPushButton*, 6> cmdButton_{};
    QProgressBar* sevProgressBar1_ = nullptr;
    platform::Statusleiste* StatusBar1_ = nullptr;
    QStringList tempDateien_;      // every temporary tip list made while the window is open
    bool laeuft_ = false;          // an evaluation or conversion runs
};
