#pragma once
// The main window: the hub of the program. Menus, the keyed tool bar Coolbar1, the tip grid
// Grid1 with the command buttons beside it, and the status bar with six panels.
#include "core/hauptfenster_ui.h"
#include "mainwindow/modHauptfensterModell.h"
#include "platform/knopfleiste_ui.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class TippGrid;
class QAction;
class QDialog;
class QEvent;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QToolBar;
class QToolButton;

namespace grid {
class ScheinNrVorrat;
class TippListe;
}
namespace platform {
class Statusleiste;
}

class frmMain : public QMainWindow, public hauptfenster::Hauptfenster {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    static frmMain* instance();     // the one main window, nullptr before it is loaded

    // ---- what the child windows ask for (core/hauptfenster_ui.h)
    QWidget* Fenster() override { return this; }
    QString uebergabeText() const override { return Tag; }
    void setUebergabeText(const QString& text) override { Tag = text; }
    // The number selection, modeless; asked for while a modal child runs, it opens when that
    // child has closed.
    void Zahlenauswahl_Zeigen() override;
    void KenoTyp_Zeigen() override;

    // ---- window: activation, status bar, exit
    // The last draw: "(dd.mm.yyyy) " and the 20 numbers, or "FEHLER!". oSortiert chooses
    // KENOsort.dat (ascending) or KENO.dat (drawing order). Never creates a file.
    QString Get_LAST_RECORD(bool oSortiert) override;
    // Releases the open tip list before it is replaced: file closed, grid cleared and hidden.
    void Close4Replace() override;
    void Menueleiste_Anzeigen(bool visible);
    void Menues_Aktualisieren();
    // What happens when the window becomes active again: the grid is refilled from
    // TippDatei and panels 1 and 2 are reset. ShowModal() runs it when the child closes.
    void Form_Activate();
    // Shows a child window modally with this window as owner (the pointer an arrow while it
    // waits), then Form_Activate().
    int ShowModal(QDialog* dialog) override;
    // A modeless child window: Form_Activate() runs when it closes (it is deleted on close).
    void watchChild(QWidget* window) override;
    QLabel* Panel(int index) const override;     // status-bar panels 1..6
    void panelText(int index, const QString& text) override;   // the text, the panel as wide as it
    void panelZeitweilig(int index, const QString& text) override;
    void panelZeitweiligEnde(int index) override;
    QString Panel2Text() const override { return panel2Text_; }
    platform::Statusleiste* StatusBar1() const { return StatusBar1_; }
    QProgressBar* sevProgressBar1() const;       // visible only while its value is above 0
    void StatusBar1_PanelClick(int index);       // shows the last draw in the other order
    void Panels_Zuruecksetzen() override;        // panel 1 the last draw (ascending), panel 2 empty
    // The tool-bar look: size 0..2 (small, medium, large), captions shown or not.
    void Toolbar_Aussehen(int groesse, bool mitTiteln) override;
    void Arbeitsbereich();                       // recomputes the work-area rectangle
    void Farben_Anwenden() override;             // takes the colours of the scheme Farbschema

    // ---- commands by their menu entries and buttons (the index entries forward to them)
    void mnuDatei_Click(int Index);              // File menu (frmMain_datei.cpp)
    void umnuImport_Click(int Index);            // File > Import sub-entries (frmMain_datei.cpp)
    void mnuEdit_Click(int Index);
    void mnuAnalyse_Click(int Index);
    void mnuPrint_Click(int Index);
    void mnuOTA_Click(int Index);
    void mnuZiehungen_Click(int Index);
    void mnuWin_Click(int Index);
    void mnuExtras_Click(int Index);
    void mnuHelp_Click(int Index);
    void cmdButton_Click(int Index);
    void Coolbar1_ButtonClick(const QString& key);
    void Coolbar1_ButtonMenuClick(const QString& key);

    // File (frmMain_datei.cpp)
    void dateiNeu();
    void dateiOeffnen();
    void dateiSchliessen();
    void dateiLoeschen();
    void dateiSpeichern();
    void dateiExportieren();
    void dateiImport();                          // the Import submenu opening
    void dateiBeenden();
    void tippsImportieren();                     // Import > "Textdatei als Keno-Tipp"
    void systemImportieren();                    // Import > "Textdatei als Keno-System"
    void Tippdatei_Loeschen();                   // the whole list to the trash (frmMain_datei.cpp)
    void HTML_Report();                          // "HTML-Report" (frmMain_datei.cpp)
    void Sortieren_Click();                      // "Sortieren" (frmMain_datei.cpp)
    // Edit
    void zahlenauswahl();
    void Tippreihe_Hinzufuegen();
    void tippreiheLoeschen();                    // the row last chosen
    void Ansicht_Aktualisieren();
    void hervorhebenUmschalten();
    void scheinNrVergabe();
    // Löschen beside the grid: the row, or the whole list when it is the last one
    void zeileOderListeLoeschen();
    // Analysis, print, online tip
    void ziehungsanalyse();
    void tippsummen();
    void rangfolge();
    void vorhersage();
    void systemauswertung();
    void scheindruck();
    void druckereinstellungen();
    void onlineTippInfo();
    void onlineTippVorschau();
    // Draws
    void historieZeigen();
    void ziehungenDownloaden();
    void ziehungenAktualisieren();
    void ziehungenUploaden();
    bool Ziehungen_Holen(int Index, bool erfolgsMeldung);   // its indexes 1 and 2 (frmMain_datei.cpp)
    void Update_Holen();                                     // the update run of "nach Update suchen" (frmMain_datei.cpp)
    void Upload_Senden();                                    // the upload run of its index 3 (frmMain_datei.cpp)
    // Winnings, extras, help
    void gewinnermittlung();
    void optionen();
    void updateSuchen();
    void hilfe();
    void handbuch();
    void programmImInternet();
    void info();
    void mnuSpielsucht_Click();
    void URLGoTo(const QString& url);

    // ---- the tip grid
    void Grid1_fill(const QString& oFile) override;
    // The same with the list's slip numbers in use collected beforehand (see TippGrid::fuellen).
    void Grid1_fill(const QString& oFile, grid::ScheinNrVorrat* vorrat);
    QString New_Plus5Nr(qint64 oRow) override;
    void Tippreihe_Loeschen(qint64 row);
    void TippDatei_Schliessen();                 // closes the list file the grid holds open
    qint64 Grid1_Rows() const;
    qint64 Grid1_CurrentRow() const;             // 0 when there is none
    void Grid1_SetCurrentRow(qint64 row);        // also scrolls it into view
    void Grid1_ZeileOben(qint64 row) override;   // current row and first visible row
    bool Grid1_Sichtbar() const override;

    // ---- controls by their designer names
    TippGrid* Grid1() const { return Grid1_; }
    QWidget* picButtons() const { return picButtons_; }
    QPushButton* cmdButton(int i) const;
    QToolBar* Coolbar1() const { return Coolbar1_; }
    QToolButton* Coolbar1Button(const QString& key) const;
    QAction* mnuDatei(int i) const;
    QAction* umnuImport(int i) const;
    QAction* mnuEdit(int i) const;
    QAction* mnuAnalyse(int i) const;
    QAction* mnuPrint(int i) const;
    QAction* mnuOTA(int i) const;
    QAction* mnuZiehungen(int i) const;
    QAction* mnuWin(int i) const override;
    QAction* mnuExtras(int i) const;
    QAction* mnuHelp(int i) const;
    QAction* mnuSpielsucht() const { return mnuSpielsucht_; }
    QMenu* mnuBearbeiten() const { return mnuBearbeiten_; }

    // ---- window variables (tipplisten::HauptfensterModell keeps them)
    qint64 AktuelleZeile() const { return modell_.aktuelleZeile(); }   // row last clicked in a number column
    bool NeueZeileAktiv() const { return modell_.neueZeileAktiv(); }   // a new row is being entered
    bool GewinnzahlenHervorheben() const { return modell_.hervorheben(); }
    const tipplisten::HauptfensterModell& modell() const { return modell_; }
    std::array<uint8_t, 21> LetzteZiehung{};     // [1..20] numbers of the last draw read
    QString Tag;                                 // hand-over text of the number selection

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void menusAnlegen();
    void dateiMenueAnlegen(QMenuBar* mb);
    void coolbarAnlegen();
    void flaecheAnlegen();
    void statusleisteAnlegen();
    void Form_Load();
    void Form_Resize();
    void grid1Platzieren();
    bool Form_KeyDown(QKeyEvent* event);         // true when the key is consumed
    bool tastenVorschau(QObject* watched, QEvent* event);
    void Panel4_Aktualisieren();
    void grid1Zeigen(bool zeigen);               // the tip grid, shown or hidden
    void setPanel1(const QString& text);
    void panel2Leeren();
    void neueZeileAbschliessen();                // commit of the row being entered
    void neueZeileAbbrechen();
    void neueZeileUebernehmen();                 // kept when another command takes the list
    void neueZeileBeenden();
    void nachbarzelle(qint64 zeile, int spalte, int schritt);
    void knoepfeZeigen();                        // the buttons beside the grid as the model says
    void einstellungGespeichert(const Ergebnis& e);
    // The entries of the File menu; false when the menus need no update (a dialog cancelled).
    void dateiBefehl(bool (frmMain::*eintrag)());
    bool Datei_Neu();
    bool Datei_Oeffnen();
    bool Datei_Schliessen();
    bool Datei_Loeschen();
    bool Datei_Speichern();
    bool Datei_Exportieren();
    bool Datei_Beenden();
    bool ziehungenHolen(int Index);
    template <typename W> int zeige();
    grid::TippListe& plus5Liste();

    TippGrid* Grid1_ = nullptr;
    QWidget* flaeche_ = nullptr;
    QWidget* picButtons_ = nullptr;
    QProgressBar* sevProgressBar1_ = nullptr;
    platform::Knopfleiste cmdButtons_;           // cmdButton(0..3) beside the grid
    QToolBar* Coolbar1_ = nullptr;
    QHash<QString, QToolButton*> knoepfe_;
    QHash<QString, std::function<void()>> werkzeugBefehle_;   // tool-bar keys and drop-down keys
    platform::Statusleiste* StatusBar1_ = nullptr;
    QString panel2Text_;                         // the row count panel 2 was last given
    tipplisten::HauptfensterModell modell_;
    bool aktiviert_ = false;
    bool neueZeileVerwerfen_ = false;            // the row being entered is being discarded
    bool grid1Fuellt_ = false;                   // Grid1_fill is running
    bool grid1Gezeigt_ = false;                  // the tip grid is shown
    QPointer<QObject> letzteTasteEmpfaenger_;
    QObject* tastenVorschau_ = nullptr;      // the key preview, an event filter of the application
    QList<QPointer<QWidget>> beobachtet_;    // modeless children whose closing re-reads the list
    const QEvent* letzteTaste_ = nullptr;

    QMenu* mnuFile_ = nullptr;
    QMenu* mnuBearbeiten_ = nullptr;
    QMenu* mnuAuswertung_ = nullptr;
    QMenu* mnuDrucken_ = nullptr;
    QMenu* mnuOnline_ = nullptr;
    QMenu* mnuHistory_ = nullptr;
    QMenu* mnuGewinne_ = nullptr;
    QMenu* hmnuExtras_ = nullptr;
    QMenu* mnuHilfe_ = nullptr;
    QAction* mnuSpielsucht_ = nullptr;
    std::array<QAction*, 12> mnuDatei_{};
    std::array<QAction*, 2> umnuImport_{};
    std::array<QAction*, 8> mnuEdit_{};
    std::array<QAction*, 6> mnuAnalyse_{};
    std::array<QAction*, 2> mnuPrint_{};
    std::array<QAction*, 2> mnuOTA_{};
    std::array<QAction*, 4> mnuZiehungen_{};
    std::array<QAction*, 1> mnuWin_{};
    std::array<QAction*, 2> mnuExtras_{};
    std::array<QAction*, 6> mnuHelp_{};

    std::unique_ptr<grid::TippListe> plus5Liste_;   // slip numbers for a list the grid does not show
};
