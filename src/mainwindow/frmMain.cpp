/*
 * Builds the main window and runs its commands. Static tables pair captions and keys with pointers
 * to member functions; the menus, the tool bar, the buttons beside the grid and the numbered click
 * methods take their commands from these tables. The grid holds the rows, modell_ holds what is
 * chosen, being edited or allowed, and the handlers here carry changes between the two and then
 * refresh buttons and status bar. The constructor creates the parts before Form_Load fills them
 * from the settings; Form_Activate rebuilds the view at the first show and after a dialog or
 * watched child window ends. A new row still being typed is committed before the list is refilled,
 * closed or left.
 */
#include "mainwindow/frmMain.h"

#include "core/formate.h"
#include "core/basINI.h"
#include "core/globals.h"
#include "core/modHilfe_ui.h"
#include "core/modLAND.h"
#include "core/modMain_ui.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/modSubroutinen_ui.h"
#include "core/modDateien.h"
#include "core/modZiehungen.h"
#include "core/ziehungen_ui.h"
#include "mainwindow/frmOptionen.h"
#include "mainwindow/grid_ui.h"
#include "mainwindow/modFensterFormat.h"
#include "core/modGrid.h"
#include "platform/fensterplatz_ui.h"
#include "platform/knopfleiste_ui.h"
#include "platform/langerbefehl_ui.h"
#include "platform/appdirs.h"
#include "platform/farben_ui.h"
#include "platform/modal_ui.h"
#include "platform/profile.h"
#include "platform/statusleiste_ui.h"
#include "platform/tooltip.h"
#include "platform/twips_ui.h"
#include "selection/frmKenoType.h"
#include "selection/frmZahlenauswahl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <climits>
#include <memory>

using namespace tipplisten;

using namespace grid;

namespace {

// Set at the start of the constructor. The destructor clears it only if it still points to the
// window being destroyed, so a second window created meanwhile keeps its entry; the registration
// with hauptfenster follows the same rule.
frmMain* g_instance = nullptr;

const QString kProgramm = QStringLiteral("Programm");

// Looked up at each call from the global Farbschema, so a scheme changed at run time takes effect
// with the next Farben_Anwenden.
const FarbSchema& schema() { return farbSchema(Farbschema); }

// Window positions and sizes are kept in twips, 1440 to the inch.
using platform::px;
using platform::pxH;
using platform::tw;
using platform::twH;


QString einstellung(const QString& key) { return ReadINI(kProgramm, key, QString(), IniDatei); }
// A setting that cannot be written is said; the window goes on with it.
void schreibeEinstellung(const QString& key, const QString& value)
{
    if (!platform::WritePrivateProfileString(kProgramm, key, value, IniDatei))
        ShowMsgBox(EinstellungNichtGespeichert(key, IniDatei), vbExclamation, QStringLiteral("Einstellungen"));
}

using platform::ToolTipText;

// An event filter that hands every event to a function.
class Filter : public QObject {
public:
    // The parent owns the filter, but the function may capture a pointer to a window, so the
    // filter has to be removed before that window's parts are gone.
    Filter(QObject* parent, std::function<bool(QObject*, QEvent*)> f) : QObject(parent), f_(std::move(f)) {}
    // The function's result is the verdict Qt acts on: true stops the event, false lets it go on
    // to its receiver. The function is called without a test, so it must not be empty.
    bool eventFilter(QObject* o, QEvent* e) override { return f_(o, e); }

private:
    std::function<bool(QObject*, QEvent*)> f_;
};

// A tool-bar picture in the three sizes of the tool bar. Pictures the style offers only
// small are scaled up, so every button of a size is equally tall.
QIcon knopfBild(const QStyle* stil, QStyle::StandardPixmap sp)
{
    const QIcon quelle = stil->standardIcon(sp);
    QIcon bild;
    // These edges are the ones Toolbar_Aussehen computes as size * 16 + 20 for the sizes 0, 1 and
    // 2. Change the two together, or the tool bar asks for a size that has no picture of its own.
    for (int kante : {20, 36, 52}) {
        QPixmap pm = quelle.pixmap(kante, kante);
        // Scaled only when both sides are too small, and the proportions stay: a 16 x 16 picture
        // becomes 36 x 36 for edge 36, while one of 36 x 20 is kept as it is because its width
        // already fits.
        if (pm.width() < kante && pm.height() < kante)
            pm = pm.scaled(kante, kante, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        bild.addPixmap(pm);
    }
    return bild;
}

// A menu entry and the command it runs.
using Befehl = void (frmMain::*)();
// One row of a menu table. A null command is allowed: eintraege then makes no connection and
// ausfuehren skips the row.
struct Eintrag {
    // Also the slot in the window's array of actions. eintraege writes that slot without a range
    // check, so the index must be smaller than the array's size and may occur once per table.
    int index;          // its index in the menu: mnuEdit(index), mnuEdit_Click(index)
    const char* text;   // "-" a separator
    Befehl befehl;
};

// Entries 2, 3, 5, 6 and 9 are addressed by number elsewhere: dateiMenueAnlegen turns 9 into a
// submenu and hides 6, and Menues_Aktualisieren and Grid1_fill switch the others. Renumbering an
// entry means changing those places too.
const std::vector<Eintrag> kDatei = {
    {0, "Neu", &frmMain::dateiNeu},
    {1, "Öffnen", &frmMain::dateiOeffnen},
    {2, "Schließen", &frmMain::dateiSchliessen},
    {3, "Löschen", &frmMain::dateiLoeschen},
    {4, "-", nullptr},
    {5, "Speichern", &frmMain::dateiSpeichern},
    {6, "Speichern unter ...", nullptr},
    {7, "-", nullptr},
    {8, "Export", &frmMain::dateiExportieren},
    {9, "Import", &frmMain::dateiImport},   // its submenu opening
    {10, "-", nullptr},
    {11, "Beenden", &frmMain::dateiBeenden},
};
const std::vector<Eintrag> kImport = {
    {0, "Textdatei als Keno-Tipp", &frmMain::tippsImportieren},
    {1, "Textdatei als Keno-System", &frmMain::systemImportieren},
};
// Entries 0 to 2 are disabled as a group when there is no list, 5 is the one that carries a check
// mark, and 0 is hidden while the menu serves as the grid's context menu.
const std::vector<Eintrag> kBearbeiten = {
    {0, "Zahlenauswahl", &frmMain::zahlenauswahl},
    {1, "Tippreihe hinzufügen", &frmMain::Tippreihe_Hinzufuegen},
    {2, "Tippreihe löschen", &frmMain::tippreiheLoeschen},
    {3, "-", nullptr},
    {4, "Ansicht aktualisieren", &frmMain::Ansicht_Aktualisieren},
    {5, "Gewinnzahlen hervorheben", &frmMain::hervorhebenUmschalten},
    {6, "-", nullptr},
    {7, "ScheinNr-Vergabe", &frmMain::scheinNrVergabe},
};
// There is no entry 4, so mnuAnalyse_Click(4) finds nothing to run. Form_Load reaches the last
// entry by its index 5, not by its position in the table.
const std::vector<Eintrag> kAuswertung = {
    {0, "Ziehungsanalyse", &frmMain::ziehungsanalyse},
    {1, "Tippsummen", &frmMain::tippsummen},
    {2, "Rangfolge der Zahlen", &frmMain::rangfolge},
    {3, "Ausbleiber an Ziehungsposition", &frmMain::vorhersage},
    {5, "Systemauswertung", &frmMain::systemauswertung},
};
const std::vector<Eintrag> kDrucken = {
    {0, "Spielschein(e) drucken", &frmMain::scheindruck},
    {1, "Druckereinstellungen", &frmMain::druckereinstellungen},
};
const std::vector<Eintrag> kOnline = {
    {0, "Informieren auf  lotto.de", &frmMain::onlineTippInfo},
    {1, "OnlineTipp-Sendevorschau", &frmMain::onlineTippVorschau},
};
// menusAnlegen hides entries 1 to 3 in the menu. Their commands stay reachable through
// mnuZiehungen_Click, and the first two of them also through the drop-down of the "History"
// tool-bar button.
const std::vector<Eintrag> kHistory = {
    {0, "Ziehungen anzeigen", &frmMain::historieZeigen},
    {1, "Ziehungen downloaden", &frmMain::ziehungenDownloaden},
    {2, "Ziehungen aktualisieren", &frmMain::ziehungenAktualisieren},
    {3, "Ziehungen uploaden", &frmMain::ziehungenUploaden},
};
const std::vector<Eintrag> kGewinne = {{0, "Gewinnermittlung", &frmMain::gewinnermittlung}};
const std::vector<Eintrag> kExtras = {
    {0, "Optionen", &frmMain::optionen},
    {1, "nach Update suchen", &frmMain::updateSuchen},
};
const std::vector<Eintrag> kHilfe = {
    {0, "Inhalt...", &frmMain::hilfe},
    {1, "Index...", &frmMain::hilfe},
    {2, "Handbuch", &frmMain::handbuch},
    {3, "Keno im Internet", &frmMain::programmImInternet},
    {4, "-", nullptr},
    {5, "Info zu Quotara", &frmMain::info},
};
// The buttons beside the grid, top down, with the top of each in twips.
struct Befehlsknopf {
    // The button's number, not its place in the table: "Sortieren" stands first but is number 3.
    // cmdButtons_, cmdButton_Click and modell_.knopfFrei use this number, and Form_KeyDown relies
    // on 0 being the add button and 1 the delete button.
    int index;
    const char* caption;
    const char* titel;
    const char* text;
    // The tops are 480 twips apart and a button is 435 high, which leaves a gap of 45. The last
    // one ends at 1620 + 435 = 2055, just inside the 2085 twips of picButtons_; a fifth button
    // needs a taller panel.
    int top;
    Befehl befehl;
};
const Befehlsknopf kKnoepfe[4] = {
    {3, "&Sortieren", "Sortieren",
     "die Zahlen der angezeigten Tippreihen werden numerisch aufsteigend sortiert, der Vorgang kann nicht rückgängig gemacht werden.",
     180, &frmMain::Sortieren_Click},
    {0, "&Hinzufügen", "Hinzufügen", "einer neuen Tippreihe zur angezeigten Tippliste", 660, &frmMain::Tippreihe_Hinzufuegen},
    {1, "&Löschen", "Löschen", "der markierten (blau unterlegten) Tippreihe", 1140, &frmMain::zeileOderListeLoeschen},
    {2, "&HTML-Report", "HTML-Report",
     "der angezeigten Tippreihen erstellen - der Report wird danach im Webbrowser angezeigt.", 1620, &frmMain::HTML_Report},
};

// The entry index of menu runs its command; an index without one does nothing.
void ausfuehren(frmMain* w, const std::vector<Eintrag>& menue, int index)
{
    // The search does not stop at a match, so an index used twice in a table would run both
    // commands.
    for (const Eintrag& e : menue)
        if (e.index == index && e.befehl)
            (w->*e.befehl)();
}

// The tool-bar buttons: key, caption, tool tip, picture, the command of the button (those
// marked need a list open) and the entries of its drop-down menu with theirs.
struct Werkzeug {
    // The key is the button's object name and its key in both knoepfe_ and werkzeugBefehle_.
    const char* key;    // nullptr: a separator (hidden when caption is given)
    const char* caption;
    const char* titel;
    const char* text;
    QStyle::StandardPixmap bild;
    Befehl befehl;
    // Checked when the button is clicked, not by greying it: without a list the button looks
    // usable but its click does nothing.
    bool mitListe;
    // These keys go into the same command map as the buttons' keys. "PrinterSetup" occurs twice
    // and works because both entries have the same command; with different commands the later one
    // would replace the earlier.
    std::vector<std::tuple<const char*, const char*, Befehl>> eintraege;
};

const std::vector<Werkzeug>& werkzeuge()
{
    // Built on the first call and kept until the program ends. The order here is the order in the
    // tool bar. "Extras" and "Help" have no command of their own, so only their drop-down entries
    // do something.
    static const std::vector<Werkzeug> w = {
        {"New", "Neu", "Neu", "erstellt eine neue Tippdatei", QStyle::SP_FileIcon, &frmMain::dateiNeu, false, {}},
        {"Open", "Öffnen", "Öffnen", "lädt eine vorhandene Tippdatei", QStyle::SP_DialogOpenButton, &frmMain::dateiOeffnen, false, {}},
        {"Delete", "Löschen", "Löschen", "verschiebt die angezeigte Tippdatei in den Papierkorb", QStyle::SP_TrashIcon,
         &frmMain::dateiLoeschen, true, {}},
        {"Save", "Speichern", "Speichern", "speichert die angezeigte Tippdatei", QStyle::SP_DialogSaveButton,
         &frmMain::dateiSpeichern, true, {}},
        {"Exit", "Beenden", "Beenden", "schließt diese Anwendung", QStyle::SP_DialogCloseButton, &frmMain::dateiBeenden, false, {}},
        {nullptr, nullptr, nullptr, nullptr, QStyle::SP_CustomBase, nullptr, false, {}},
        {"EditNumbers", "Wahlzahlen", "Zahlenauswahl", "öffnet das Fenster der Zahlenauswahl", QStyle::SP_FileDialogDetailedView,
         &frmMain::zahlenauswahl, true, {}},
        {"AddRecord", "Hinzufügen", "Hinzufügen", "fügt eine neue Tippreihe zur geöffneten Tippdatei hinzu",
         QStyle::SP_FileDialogNewFolder, &frmMain::Tippreihe_Hinzufuegen, true, {}},
        {"DeleteRecord", "Entfernen", "Tippreihe löschen", "löscht die selektierte Tippreihe in der momentan geöffneten Tippdatei",
         QStyle::SP_DialogDiscardButton, &frmMain::tippreiheLoeschen, true, {}},
        {nullptr, nullptr, nullptr, nullptr, QStyle::SP_CustomBase, nullptr, false, {}},
        {"ZhgAnalyse", "ZhgAnalyse", "Ziehungsanalyse", "grafische Auswertung aller bisherigen Ziehungen", QStyle::SP_ComputerIcon,
         &frmMain::ziehungsanalyse, false, {}},
        {"TippsummenAnalyse", "Tippsummen", "Tippsummen-Analyse", "grafische Auswertung pro Kenotyp",
         QStyle::SP_FileDialogContentsView, &frmMain::tippsummen, false, {}},
        {nullptr, nullptr, nullptr, nullptr, QStyle::SP_CustomBase, nullptr, false, {}},
        {"Print", "Drucken", "Drucken", "öffnet das Fenster zum Spielscheindruck", QStyle::SP_DriveFDIcon, &frmMain::scheindruck, false,
         {{"PrinterSetup", "Drucker-Einrichtung", &frmMain::druckereinstellungen},
          {"Ticketprint", "Spielscheindruck", &frmMain::scheindruck}}},
        {nullptr, "OTA", nullptr, nullptr, QStyle::SP_CustomBase, nullptr, false, {}},
        {"OTA", "OnlineTipp", "OnlineTipp", "öffnet die Vorschau zur Online-Tippabgabe", QStyle::SP_DriveNetIcon,
         &frmMain::onlineTippVorschau, false,
         {{"otainfo", "Informationen zur Teilnahme", &frmMain::onlineTippInfo},
          {"otaplay", "OnlineTipp-Sendevorschau", &frmMain::onlineTippVorschau}}},
        {nullptr, nullptr, nullptr, nullptr, QStyle::SP_CustomBase, nullptr, false, {}},
        {"History", "Ziehungen", "History", "Ziehungshistory anzeigen", QStyle::SP_BrowserReload, &frmMain::historieZeigen, false,
         {{"ShowHistory", "Ziehungshistory anzeigen", &frmMain::historieZeigen},
          {"Download", "Ziehungsdaten herunterladen", &frmMain::ziehungenDownloaden},
          {"Refreshing", "Ziehungen aktualisieren", &frmMain::ziehungenAktualisieren}}},
        {nullptr, nullptr, nullptr, nullptr, QStyle::SP_CustomBase, nullptr, false, {}},
        {"Wins", "Gewinne", "Gewinnermittlung", "zeigt wie viel Sie gewonnen haben", QStyle::SP_DialogYesButton,
         &frmMain::gewinnermittlung, false, {}},
        {nullptr, nullptr, nullptr, nullptr, QStyle::SP_CustomBase, nullptr, false, {}},
        {"Extras", "Extras", "Extras", "Optionen, Druckersetup, Update", QStyle::SP_FileDialogListView, nullptr, false,
         {{"Options", "Optionen", &frmMain::optionen},
          {"PrinterSetup", "Druckersetup", &frmMain::druckereinstellungen},
          {"Update", "Programm-Update", &frmMain::updateSuchen}}},
        {"Help", "Hilfe", "Hilfe", "", QStyle::SP_DialogHelpButton, nullptr, false,
         {{"HelpInhalt", "Inhalt", &frmMain::hilfe},
          {"HelpIndex", "Index", &frmMain::hilfe},
          {"Handbook", "Handbuch", &frmMain::handbuch},
          {"HelpInternet", "Quotara im Internet", &frmMain::programmImInternet},
          {"Info", "Info zu Quotara", &frmMain::info}}},
        {"Systemanalyse", "Systemauswertung", "", "", QStyle::SP_FileDialogInfoView, &frmMain::systemauswertung, false, {}},
        {"Spielsucht", "Spielsucht", "", "", QStyle::SP_MessageBoxWarning, &frmMain::mnuSpielsucht_Click, false, {}},
    };
    return w;
}

} // namespace

// ====================================================================== load

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    // The window registers itself before its parts are built, so code that Form_Load calls can
    // already find it. Form_Load must stay last, because it writes to the progress bar, the
    // panels, the menu actions and the tool-bar buttons.
    g_instance = this;
    hauptfenster::setze(this);
    setObjectName(QStringLiteral("frmMain"));
    menusAnlegen();
    coolbarAnlegen();
    flaecheAnlegen();
    statusleisteAnlegen();
    tastenVorschau_ = new Filter(this, [this](QObject* o, QEvent* e) { return tastenVorschau(o, e); });
    // Installed on the application because a key press goes to the widget that has the focus; a
    // filter on the window alone would miss keys typed in the grid. It therefore sees the events
    // of other windows too, and tastenVorschau has to sort those out.
    qApp->installEventFilter(tastenVorschau_);
    Form_Load();
}

frmMain::~frmMain()
{
    // The grid goes quiet first: taking the window down takes the focus from a cell editor
    // still open, and the end of that edit must not reach the window's handlers once this
    // destructor has run. The text typed is dropped, as at the grid's own end.
    Grid1_->silence();
    // A modeless child taken down with this window must not re-read the list into it.
    for (const QPointer<QWidget>& kind : std::as_const(beobachtet_))
        if (kind)
            disconnect(kind, nullptr, this, nullptr);
    // The key preview goes first: the window's parts, taken down after this, may still
    // handle a key, and it must not reach a window that is no longer there.
    qApp->removeEventFilter(tastenVorschau_);
    delete tastenVorschau_;
    tastenVorschau_ = nullptr;
    if (g_instance == this)
        g_instance = nullptr;
    if (hauptfenster::aktuell() == this)
        hauptfenster::setze(nullptr);
    // A modeless child without owner (the number selection of a hand-over) goes with this
    // window, as its owned children do.
    for (const QPointer<QWidget>& kind : std::as_const(beobachtet_))
        if (kind && !kind->parent())
            delete kind.data();
}

frmMain* frmMain::instance() { return g_instance; }

// Runs once, from the constructor. ProgrammEnde at -1 means the program is already ending, and the
// window is then left with neither settings nor data.
void frmMain::Form_Load()
{
    if (ProgrammEnde == -1)
        return;
    SetXPIcon(this, QStringLiteral("A00"));
    sevProgressBar1_->setValue(0);
    setWindowTitle(Get_Caption(QString(), true));

    Set_MinFormSize(this, 9600, 7200);
    // height;width;top;left in twips; a damaged value keeps the work area, a size or place
    // beyond the screen is brought back onto it.
    const auto format = FormatLesen(einstellung(QStringLiteral("Format")));
    // Starts with the window's own screen and changes to the one that contains the centre of the
    // stored rectangle. A window stored on a second monitor thus returns there; if that monitor is
    // gone, screenAt finds nothing and the own screen stays.
    const QScreen* ziel = screen();
    QRect gespeichert;
    if (format) {
        gespeichert = QRect(platform::twipsToPixelsX(format->links), platform::twipsToPixelsY(format->oben),
                            platform::twipsToPixelsX(format->breite), platform::twipsToPixelsY(format->hoehe));
        if (const QScreen* dort = QGuiApplication::screenAt(gespeichert.center()))
            ziel = dort;
    }
    const QRect wa = ziel ? ziel->availableGeometry() : QRect();
    const QRect r = format && ziel ? platform::InArbeitsbereich(gespeichert, wa, minimumSize()) : QRect();
    // Without a stored format, or without a screen, r is a default QRect and so invalid, and the
    // window takes the whole work area. The same happens when the fitted rectangle is exactly as
    // large as the work area.
    if (r.isValid() && r.size() != wa.size()) {
        platform::FensterMitInnenmass(this, gespeichert.size(), gespeichert.topLeft());
    } else if (ziel) {
        platform::FensterAufFlaeche(this, wa);   // the whole window, title bar included, on the work area
    }

    // Loading brings two results, its own and the nested one for kenoSortTxt, and either can carry
    // an error to show. This happens before the first Form_Activate reads the last draw for panel
    // 1.
    const ErgebnisMit<StatistikStand> statistik = Statistik_Laden();
    ZiehungsFehlerZeigen(statistik);
    ZiehungsFehlerZeigen(statistik->kenoSortTxt);
    Panel4_Aktualisieren();
    Menues_Aktualisieren();
    Coolbar1Button(QStringLiteral("Systemanalyse"))->setVisible(true);
    Coolbar1Button(QStringLiteral("Systemanalyse"))->setEnabled(true);
    mnuAnalyse_[5]->setVisible(true);
    mnuAnalyse_[5]->setEnabled(true);

    // The model needs the file name before laden(); the menu bar's state and the highlight setting
    // are then taken from the model.
    modell_.setIniDatei(IniDatei);
    modell_.laden();
    Menueleiste_Anzeigen(modell_.menueSichtbar());
    // setChecked emits toggled but not triggered, so restoring the check mark does not run
    // hervorhebenUmschalten and flip the setting just loaded.
    mnuEdit_[5]->setChecked(modell_.hervorheben());
    setWindowState(Qt::WindowNoState);
    Farben_Anwenden();
}

namespace {

// The entries of a menu, each connected to its command; feld[index] is the entry's action.
template <size_t N>
void eintraege(frmMain* w, QMenu* menu, const std::vector<Eintrag>& tabelle, std::array<QAction*, N>& feld)
{
    // A text of "-" becomes a separator, and its action is stored like the others, so the array
    // slots still match the table's indexes. The bool that triggered carries is dropped, since the
    // commands take no arguments.
    for (const Eintrag& e : tabelle) {
        const QString text = QString::fromUtf8(e.text);
        QAction* a = text == QLatin1String("-") ? menu->addSeparator() : menu->addAction(text);
        feld[static_cast<size_t>(e.index)] = a;
        if (e.befehl)
            QObject::connect(a, &QAction::triggered, w, e.befehl);
    }
}

QMenu* menue(QMenuBar* mb, const char* text, const char* name)
{
    QMenu* m = mb->addMenu(QString::fromUtf8(text));
    m->setObjectName(QString::fromUtf8(name));
    return m;
}

} // namespace

// The File menu with its Import submenu; Schließen and Löschen wait for a list.
void frmMain::dateiMenueAnlegen(QMenuBar* mb)
{
    mnuFile_ = menue(mb, "&Datei", "mnuFile");
    for (const Eintrag& e : kDatei) {
        // The other entries are handed over one at a time, each as a table of one row, so that the
        // submenu lands between its neighbours in table order.
        if (e.index != 9) {
            eintraege(this, mnuFile_, {e}, mnuDatei_);
            continue;
        }
        QMenu* import = mnuFile_->addMenu(QString::fromUtf8(e.text));
        // The submenu's own action takes slot 9, so mnuDatei(9) can be shown or enabled like a
        // plain entry.
        mnuDatei_[9] = import->menuAction();
        eintraege(this, import, kImport, umnuImport_);
        // Opening the submenu is the entry's own command (status text, file dialog, menus).
        connect(import, &QMenu::aboutToShow, this, e.befehl);
    }
    // Grid1_fill enables entry 2 once the grid is shown; entry 3 follows TippDatei here and in
    // Menues_Aktualisieren.
    mnuDatei_[2]->setEnabled(false);
    mnuDatei_[3]->setEnabled(false);
    mnuDatei_[6]->setVisible(false);
    mnuDatei_[6]->setEnabled(false);
    // TippDatei is global and can change without this menu being told, so the state is read again
    // each time the menu opens. Entry 2 is left out because it depends on the grid being shown,
    // not on the file name.
    connect(mnuFile_, &QMenu::aboutToShow, this, [this] {
        const bool liste = !TippDatei.isEmpty();
        for (int i : {3, 5, 6})
            mnuDatei_[static_cast<size_t>(i)]->setEnabled(liste);
    });
}

void frmMain::menusAnlegen()
{
    QMenuBar* mb = menuBar();
    dateiMenueAnlegen(mb);

    mnuBearbeiten_ = menue(mb, "&Bearbeiten", "mnuBearbeiten");
    eintraege(this, mnuBearbeiten_, kBearbeiten, mnuEdit_);
    mnuEdit_[5]->setCheckable(true);
    // Adding, deleting and choosing numbers are locked while a new row is being entered, and also
    // without a list. The test runs at opening, so it overrides what Menues_Aktualisieren set
    // earlier.
    connect(mnuBearbeiten_, &QMenu::aboutToShow, this, [this] {
        const bool an = !TippDatei.isEmpty() && !modell_.neueZeileAktiv();
        for (size_t i = 0; i < 3; ++i)
            mnuEdit_[i]->setEnabled(an);
    });
    // A right click in the grid opens this same menu without entry 0; it has to come back here, or
    // it would be missing from the menu bar afterwards.
    connect(mnuBearbeiten_, &QMenu::aboutToHide, this, [this] { mnuEdit_[0]->setVisible(true); });

    mnuAuswertung_ = menue(mb, "&Auswertung", "mnuAuswertung");
    eintraege(this, mnuAuswertung_, kAuswertung, mnuAnalyse_);
    mnuDrucken_ = menue(mb, "&Drucken", "mnuDrucken");
    eintraege(this, mnuDrucken_, kDrucken, mnuPrint_);

    mnuOnline_ = menue(mb, "&OnlineTipp", "mnuOnline");
    eintraege(this, mnuOnline_, kOnline, mnuOTA_);
    mnuOTA_[1]->setVisible(false);
    mnuOnline_->menuAction()->setVisible(false);

    mnuHistory_ = menue(mb, "&History", "mnuHistory");
    eintraege(this, mnuHistory_, kHistory, mnuZiehungen_);
    for (size_t i = 1; i < 4; ++i)
        mnuZiehungen_[i]->setVisible(false);

    mnuGewinne_ = menue(mb, "&Gewinne", "mnuGewinne");
    eintraege(this, mnuGewinne_, kGewinne, mnuWin_);
    hmnuExtras_ = menue(mb, "&Extras", "hmnuExtras");
    eintraege(this, hmnuExtras_, kExtras, mnuExtras_);
    mnuHilfe_ = menue(mb, "&?", "mnuHilfe");
    eintraege(this, mnuHilfe_, kHilfe, mnuHelp_);

    mnuSpielsucht_ = mb->addAction(QStringLiteral("Spielsucht"));
    mnuSpielsucht_->setObjectName(QStringLiteral("mnuSpielsucht"));
    connect(mnuSpielsucht_, &QAction::triggered, this, &frmMain::mnuSpielsucht_Click);
}

void frmMain::coolbarAnlegen()
{
    Coolbar1_ = addToolBar(QStringLiteral("Coolbar1"));
    Coolbar1_->setObjectName(QStringLiteral("Coolbar1"));
    Coolbar1_->setMovable(false);
    Coolbar1_->setFloatable(false);
    // Qt's main window offers a context menu with the toggle actions of its tool bars. With this
    // action hidden the user cannot switch the bar off there.
    Coolbar1_->toggleViewAction()->setVisible(false);
    Coolbar1_->setMinimumHeight(px(945));

    // A key's command; one that needs a list does nothing without one.
    auto befehl = [this](Befehl b, bool mitListe) -> std::function<void()> {
        // An empty function stands for "no command", and Coolbar1_ButtonClick tests for it before
        // calling. Otherwise the returned function reads TippDatei at the moment of the click, so
        // a list opened later counts.
        if (!b)
            return {};
        return [this, b, mitListe] {
            if (!mitListe || !TippDatei.isEmpty())
                (this->*b)();
        };
    };
    for (const Werkzeug& k : werkzeuge()) {
        // A separator has no key and is not stored anywhere; the caption merely marks the one that
        // is hidden along with its button.
        if (!k.key) {
            QAction* trenner = Coolbar1_->addSeparator();
            if (k.caption)   // the separator before the hidden OnlineTipp button
                trenner->setVisible(false);
            continue;
        }
        const QString key = QString::fromUtf8(k.key);
        auto* b = new QToolButton(Coolbar1_);
        b->setObjectName(key);
        b->setText(QString::fromUtf8(k.caption));
        b->setToolTip(ToolTipText(QString::fromUtf8(k.titel), QString::fromUtf8(k.text)));
        b->setIcon(knopfBild(style(), k.bild));
        b->setAutoRaise(true);
        if (k.befehl)
            werkzeugBefehle_.insert(key, befehl(k.befehl, k.mitListe));
        connect(b, &QToolButton::clicked, this, [this, key] { Coolbar1_ButtonClick(key); });
        if (!k.eintraege.empty()) {
            auto* menu = new QMenu(b);
            for (const auto& [ekey, etext, ebefehl] : k.eintraege) {
                QAction* a = menu->addAction(QString::fromUtf8(etext));
                // A copy of its own, because the lambda below outlives the loop and a structured
                // binding cannot be captured by a lambda before C++20.
                const QString itemKey = QString::fromUtf8(ekey);
                a->setObjectName(itemKey);
                // Drop-down entries are registered as needing no list; one that does need it has
                // to test TippDatei itself.
                werkzeugBefehle_.insert(itemKey, befehl(ebefehl, false));
                connect(a, &QAction::triggered, this, [this, itemKey] { Coolbar1_ButtonMenuClick(itemKey); });
            }
            b->setMenu(menu);
            b->setPopupMode(QToolButton::MenuButtonPopup);
        }
        // In a QToolBar the visibility of an added widget is governed by the action addWidget
        // returns, so the button is hidden through that action and not directly.
        QAction* platz = Coolbar1_->addWidget(b);
        if (key == QLatin1String("OTA")) {
            platz->setVisible(false);
            b->setEnabled(false);
        }
        knoepfe_.insert(key, b);
    }
}

void frmMain::flaecheAnlegen()
{
    flaeche_ = new QWidget(this);
    flaeche_->setObjectName(QStringLiteral("Flaeche"));
    flaeche_->setAutoFillBackground(true);
    setCentralWidget(flaeche_);
    // The central area is watched rather than the window, since its size also changes when the
    // menu bar appears or disappears while the window keeps its size.
    flaeche_->installEventFilter(this);

    Grid1_ = new TippGrid(flaeche_);
    Grid1_->spaltenbreiten();
    grid1Zeigen(false);
    // Both ends of an edit go to the model first and then to the buttons, because knoepfeZeigen
    // takes the enabled state from the model.
    connect(Grid1_, &platform::DataGrid::EditBegin, this, [this] {
        modell_.bearbeitungBeginnen();
        knoepfeZeigen();
    });
    connect(Grid1_, &platform::DataGrid::EditEnd, this, [this] {
        modell_.bearbeitungBeenden();
        knoepfeZeigen();
    });
    // Enter in the new row writes it. In another row it moves down by one: with 12 rows, Enter in
    // row 5 goes to row 6, and in row 12 it stays.
    connect(Grid1_, &TippGrid::eingabeTaste, this, [this](qint64 zeile) {
        if (Grid1_->neueZeileAktiv() && zeile == Grid1_->neueZeileNr())
            neueZeileAbschliessen();
        else if (zeile < Grid1_Rows())
            Grid1_SetCurrentRow(zeile + 1);
    });
    connect(Grid1_, &TippGrid::nachbarzelle, this, &frmMain::nachbarzelle);
    // Only a number column chooses the row in the model; a click elsewhere leaves the chosen row
    // as it was. The right button then hides entry 0 before the menu opens, and aboutToHide
    // restores it.
    connect(Grid1_, &TippGrid::zelleGedrueckt, this, [this](qint64 zeile, int spalte, Qt::MouseButton taste) {
        if (istZahlenspalte(spalte))
            modell_.zeileWaehlen(zeile);
        if (taste == Qt::RightButton) {
            mnuEdit_[0]->setVisible(false);
            mnuBearbeiten_->popup(QCursor::pos());
        }
    });
    // A number cell reached with the keyboard is chosen as one clicked: the row highlighted
    // is the row that "Tippreihe löschen" deletes. Showing a list chooses nothing.
    connect(Grid1_, &TippGrid::zelleGewaehlt, this, [this](qint64 zeile, int spalte) {
        if (!grid1Fuellt_ && istZahlenspalte(spalte))
            modell_.zeileWaehlen(zeile);
    });
    // Leaving the new row confirms it, as Enter does. The flag keeps out the row change that
    // neueZeileAbbrechen causes itself when it removes the row; without it, Escape would save what
    // it is meant to discard.
    connect(Grid1_, &TippGrid::zeileVerlassen, this, [this](qint64 zeile) {
        if (!neueZeileVerwerfen_ && Grid1_->neueZeileAktiv() && zeile == Grid1_->neueZeileNr())
            neueZeileAbschliessen();
    });
    // The view counts columns from 0 while the Sp constants count from 1, hence the + 1.
    // HeaderClick below already delivers the number counted from 1.
    connect(Grid1_->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.column() + 1 == SpScheinNr || i.column() + 1 == SpEinsatz)
            scheinNrVergabe();
    });
    connect(Grid1_, &platform::DataGrid::HeaderClick, this, [this](int spalte) {
        if (spalte == SpScheinNr || spalte == SpEinsatz)
            scheinNrVergabe();
    });
    // The message box takes the focus away, so the grid gets it back once the box is closed.
    connect(Grid1_, &TippGrid::schreibfehler, this, [this](const QString& text) {
        ShowPlainMsgBox(text, vbCritical, QStringLiteral("Fehler!"));
        Grid1_->fokusZurueck();
    });

    picButtons_ = new QWidget(flaeche_);
    picButtons_->setObjectName(QStringLiteral("picButtons"));
    picButtons_->setAutoFillBackground(true);
    picButtons_->resize(px(1695), px(2085));
    sevProgressBar1_ = new QProgressBar(picButtons_);
    sevProgressBar1_->setObjectName(QStringLiteral("sevProgressBar1"));
    sevProgressBar1_->setTextVisible(false);
    sevProgressBar1_->setGeometry(0, 0, px(1605), px(135));
    sevProgressBar1_->setRange(0, 100);
    sevProgressBar1_->setValue(0);
    platform::balkenNurBeiFortschritt(sevProgressBar1_);
    std::vector<platform::Knopf> knoepfe;
    // The lambda copies the command pointer out of the table row and calls it on this window.
    // bauen creates the buttons, so the geometry loop has to come after it.
    for (const Befehlsknopf& d : kKnoepfe)
        knoepfe.push_back({d.index, QString::fromUtf8(d.caption), QString::fromUtf8(d.titel), QString::fromUtf8(d.text),
                           [this, befehl = d.befehl] { (this->*befehl)(); }});
    cmdButtons_.bauen(picButtons_, std::move(knoepfe));
    for (const Befehlsknopf& d : kKnoepfe) {
        cmdButtons_[d.index]->setGeometry(0, px(d.top), px(1605), px(435));
        // A click must not move the keyboard focus off the grid; with a focus policy of its own,
        // the button would take it from the current cell or an open editor.
        cmdButtons_[d.index]->setFocusPolicy(Qt::NoFocus);
    }
    // Stays hidden until a list is open; Farben_Anwenden and Grid1_fill then show it.
    picButtons_->hide();
}

void frmMain::statusleisteAnlegen()
{
    using platform::StatusPanel;
    // Panel numbers count from 1 in this order: 1 shows the last draw, 2 the row count, 3 the
    // stretching hint text, 4 the state code, 5 the date and 6 the time. Inserting a panel shifts
    // the numbers used in the methods below.
    StatusBar1_ = new platform::Statusleiste({
        {1440},
        {1440},
        {0, StatusPanel::Dehnen},
        {0, StatusPanel::Rechts, StatusPanel::Text, {}, true},   // the state code, never cut
        {0, StatusPanel::Rechts, StatusPanel::Datum},
        {0, StatusPanel::Rechts, StatusPanel::Uhrzeit},
    }, this);
    setStatusBar(StatusBar1_);
    connect(StatusBar1_, &platform::Statusleiste::panelGeklickt, this, &frmMain::StatusBar1_PanelClick);
}

// ====================================================================== activation, layout, colours

void frmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Showing the window again, for instance after it was hidden, does not refill the grid; later
    // runs of Form_Activate come from ShowModal and watchChild.
    if (!aktiviert_) {
        aktiviert_ = true;
        Form_Activate();
    }
}

void frmMain::Form_Activate()
{
    if (ProgrammEnde == -1)
        return;
    // Goes first, so that the file test and the refill below see the list with the new row. In a
    // list that had no rows yet, this can be the row that makes the file non-empty.
    neueZeileUebernehmen();
    grid1Zeigen(false);
    // The last draw first: the refill marks its numbers when the highlight is on.
    setPanel1(Get_LAST_RECORD(true));
    // A missing or empty file is not filled in, and the grid stays hidden as set above.
    // Tippreihe_Hinzufuegen covers that case by filling the grid itself.
    if (!TippDatei.isEmpty() && QFileInfo(TippDatei).size() > 0)
        Grid1_fill(TippDatei);
    panel2Leeren();
    Farben_Anwenden();
}

namespace {

// A window whose subsystem is not built yet holds nothing but its caption. It opens large
// enough to read that caption whole (beside the icon and the title-bar buttons).
void platzhalterGroesse(QDialog* dialog)
{
    // A dialog that has a layout or a direct child widget keeps its own size.
    if (dialog->layout() || !dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty())
        return;
    QFont titel = QApplication::font();
    titel.setBold(true);
    // The widest of three values wins. At 96 dpi, 2400 twips are 160 pixels and 6000 are 400: a
    // caption 200 pixels wide needs 200 + 160 = 360, so the width becomes 400, unless the dialog
    // is already wider.
    int breite = std::max({dialog->width(), QFontMetrics(titel).horizontalAdvance(dialog->windowTitle()) + px(2400), px(6000)});
    if (const QScreen* s = dialog->screen())   // never wider than the screen
        breite = std::min(breite, s->availableGeometry().width());
    dialog->resize(breite, std::max(dialog->height(), pxH(3600)));
}

} // namespace

int frmMain::ShowModal(QDialog* dialog)
{
    platzhalterGroesse(dialog);
    // The window has loaded (under the hourglass its caller may have set); while it waits
    // for the player the pointer is the arrow. Work the window starts sets its own.
    Sanduhr(false);
    // modalBeginnt and modalEndet bracket the time the dialog is open and must stay paired. The
    // answer of modalEndet is kept and acted on after Form_Activate, so the number selection opens
    // over a main window that is already up to date. The dialog itself stays with the caller.
    modell_.modalBeginnt();
    const int ergebnis = platform::execModal(dialog);
    const bool zahlenauswahlJetzt = modell_.modalEndet();
    Form_Activate();
    if (zahlenauswahlJetzt)
        frmZahlenauswahl::Nichtmodal_Zeigen();
    return ergebnis;
}

void frmMain::Zahlenauswahl_Zeigen()
{
    // If the model says no, nothing opens here; ShowModal gets a new answer from the model when
    // its dialog ends.
    if (modell_.zahlenauswahlJetzt())
        frmZahlenauswahl::Nichtmodal_Zeigen();
}

void frmMain::KenoTyp_Zeigen()
{
    frmKenoType fenster(this);
    ShowModal(&fenster);
}

void frmMain::watchChild(QWidget* window)
{
    // Closing the window deletes it, and its destroyed signal triggers the refresh below. The
    // window must therefore be created with new; one on the stack would be deleted wrongly.
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &QObject::destroyed, this, [this] { Form_Activate(); });
    // Entries whose window has been deleted have turned null and are cleared out before the new
    // one is added. The destructor uses this list to cut the connections and to delete the windows
    // that have no parent.
    beobachtet_.removeAll(nullptr);
    beobachtet_ << window;
}

void frmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        Arbeitsbereich();
}

void frmMain::Farben_Anwenden()
{
    if (ProgrammEnde == -1)
        return;
    const FarbSchema& s = schema();
    for (QWidget* w : {static_cast<QWidget*>(flaeche_), picButtons_}) {
        QPalette p = w->palette();
        // The palette colour shows only because these widgets were created with autoFillBackground
        // on.
        p.setColor(QPalette::Window, bgrFarbe(s.hintergrund));
        w->setPalette(p);
    }
    // The six colours are filled in by one arg call, in the order %1 to %6, although %6 appears
    // before %4 in the text. Buttons with a drop-down (popupMode 1) get 13 pixels of padding on
    // the right, one more than the 12 of the menu arrow, so the arrow does not cover the picture.
    const QString blatt =
        QStringLiteral("QToolBar#Coolbar1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2);"
                       " border: 0px; }"
                       " QToolBar#Coolbar1 QToolButton { border: 1px solid transparent; padding: 1px; }"
                       " QToolBar#Coolbar1 QToolButton[popupMode=\"1\"] { padding-right: 13px; }"
                       " QToolBar#Coolbar1 QToolButton::menu-button { width: 12px; border: 0px; }"
                       " QToolBar#Coolbar1 QToolButton:hover { background: %3; border: 1px solid %6; }"
                       " QToolBar#Coolbar1 QToolButton:checked { background: %4; }"
                       " QToolBar#Coolbar1 QToolButton:pressed { background: %5; }")
            .arg(bgrFarbe(s.hell).name(), bgrFarbe(s.dunkel).name(), bgrFarbe(0xA6DDFF).name(),
                 bgrFarbe(0x6FC0FF).name(), bgrFarbe(0x3E80FE).name(), bgrFarbe(0x800000).name());
    // Setting a style sheet makes Qt restyle the bar and its buttons even when the text is the
    // same, and this method runs after each dialog.
    if (Coolbar1_->styleSheet() != blatt)
        Coolbar1_->setStyleSheet(blatt);
    Grid1_->setFarben(s.hell, s.dunkel, s.akzent);
    picButtons_->setVisible(!TippDatei.isEmpty());
}

bool frmMain::tastenVorschau(QObject* watched, QEvent* event)
{
    // Key preview: the window sees every key of its own widgets before they do. A key that
    // a widget passes on to its parent arrives here again; it counts once. So does a key
    // that comes to the same widget a second time: a command the key starts installs the
    // runner's event filter in front of this one, and Qt then calls this filter again for
    // the same key. A key release ends the key (the next press may reuse its address).
    if (event->type() == QEvent::KeyRelease) {
        letzteTaste_ = nullptr;
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // Keys typed in a dialog or another window are left alone, even if this window is its parent.
    if (!w || w->window() != this)
        return false;
    // Example: a key goes to a cell editor and is handled here. The editor ignores it, Qt sends
    // the same event to the editor's parent, and since that parent matches the stored receiver the
    // key is not handled again. The parent is then stored in turn, so the key can climb on up to
    // the window. letzteTaste_ is only compared, not read through, as the event may be gone.
    const bool weitergereicht = event == letzteTaste_ && letzteTasteEmpfaenger_
                                && (w == letzteTasteEmpfaenger_
                                    || w == static_cast<QWidget*>(letzteTasteEmpfaenger_.data())->parentWidget());
    letzteTaste_ = event;
    letzteTasteEmpfaenger_ = w;
    // True takes the key away from the widget. Form_KeyDown returns true for F1 alone, so other
    // keys still do their normal work after it.
    return !weitergereicht && Form_KeyDown(static_cast<QKeyEvent*>(event));
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
        // The area already has its new size when the event arrives. The event is not swallowed,
        // and the base class gets it as usual.
        if (watched == flaeche_)
            Form_Resize();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::Form_Resize()
{
    // A minimised window has no useful size to lay out.
    if (ProgrammEnde == -1 || isMinimized())
        return;
    Set_MinFormSize(this, 9600, 7200);
    Panel4_Aktualisieren();
    const int h = flaeche_->height();
    const int w = flaeche_->width();
    grid1Platzieren();
    // Keeps the buttons in the lower right corner. At 96 dpi the panel is 113 x 139 pixels, so in
    // an area of 1000 x 700 it goes to 887, 561.
    picButtons_->move(w - picButtons_->width(), h - picButtons_->height());
    Arbeitsbereich();
}

// Grid1 at the left, 7640 twips wide (wider only when a long list's row numbers need it).
void frmMain::grid1Platzieren()
{
    const int h = flaeche_->height();
    // 60 twips stay free at the left and the top; the height is reduced by 90, which leaves 30
    // below. The lower limit of 0 avoids a negative height in a very small area. Called again
    // after rows are added, because wider row numbers can raise benoetigteBreite.
    Grid1_->setGeometry(px(60), pxH(60), std::max(px(7640), Grid1_->benoetigteBreite()), std::max(0, h - pxH(90)));
}

// Has to follow whatever can change the space around the grid: resizing and filling call it, as do
// a tool-bar click and the window losing activation.
void frmMain::Arbeitsbereich()
{
    if (Grid1_)
        Arbeitsbereich_berechnen(this, Coolbar1_, Grid1_);
}

bool frmMain::Form_KeyDown(QKeyEvent* event)
{
    if (ProgrammEnde == -1)
        return false;
    const int k = event->key();
    if (k == Qt::Key_F1) {
        HilfeAnzeigen(QString());
        return true;
    }
    // Escape has two effects: it toggles the menu bar, with or without a list, and if the grid is
    // shown it goes on to the switch below and gives up a new row.
    if (k == Qt::Key_Escape)
        Menueleiste_Anzeigen(!modell_.menueSichtbar());
    if (!grid1Gezeigt_)
        return false;
    switch (k) {
    case Qt::Key_Escape:
        neueZeileAbbrechen();
        modell_.escape();
        knoepfeZeigen();
        break;
    case Qt::Key_End:
        Grid1_SetCurrentRow(Grid1_Rows());
        break;
    case Qt::Key_Home:
        Grid1_SetCurrentRow(1);
        break;
    case Qt::Key_Insert:
        // The keys ask the same question that greys the buttons, so Insert and Delete do nothing
        // here while their button is locked. The key still reaches the focused widget afterwards.
        if (modell_.knopfFrei(0))
            Tippreihe_Hinzufuegen();
        break;
    case Qt::Key_Delete:
        if (modell_.knopfFrei(1))
            zeileOderListeLoeschen();
        break;
    default:
        break;
    }
    return false;
}

// ====================================================================== status bar

QLabel* frmMain::Panel(int index) const { return StatusBar1_->Panel(index); }

QProgressBar* frmMain::sevProgressBar1() const { return sevProgressBar1_; }

void frmMain::panelText(int index, const QString& text)
{
    // The text of panel 2 is also kept in panel2Text_, so panel2Leeren has to clear both the copy
    // and the label.
    if (index == 2)
        panel2Text_ = text;
    StatusBar1_->panelText(index, text);
}

void frmMain::panelZeitweilig(int index, const QString& text) { StatusBar1_->zeitweilig(index, text); }

void frmMain::panelZeitweiligEnde(int index) { StatusBar1_->zeitweiligEnde(index); }

void frmMain::setPanel1(const QString& text)
{
    panelText(1, text);
    Panel(1)->setToolTip(QStringLiteral("letztes Ziehungsergebnis"));
}

// Writes to the label directly and not through panelText, then shrinks the panel to 240 twips.
void frmMain::panel2Leeren()
{
    panel2Text_.clear();
    Panel(2)->setText(QString());
    StatusBar1_->setBreite(2, 240);
}

void frmMain::Panels_Zuruecksetzen()
{
    setPanel1(Get_LAST_RECORD(true));
    panel2Leeren();
}

// Code and tool tip are read anew on each call. Form_Resize calls this as well, so a changed state
// shows after the next resize at the latest.
void frmMain::Panel4_Aktualisieren()
{
    panelText(4, LandKuerzel());
    Panel(4)->setToolTip(QStringLiteral("Bundesland: ") + Bundesland);
}

void frmMain::StatusBar1_PanelClick(int)
{
    // A click on one of the panels switches panel 1 between the two draw files by asking for the
    // opposite of what was last read: after KENOsort.dat comes KENO.dat, then KENOsort.dat again.
    // If the read fails, the model keeps its note and the next click tries the same file.
    setPanel1(Get_LAST_RECORD(!modell_.panel1Sortiert()));
}

// Besides returning the text, a successful read sets the global LetzteZiehung, which the grid's
// highlight uses, and records in the model which of the two files it came from.
QString frmMain::Get_LAST_RECORD(bool oSortiert)
{
    const QString pfad = platform::inProgramFolder(oSortiert ? QStringLiteral("KENOsort.dat") : QStringLiteral("KENO.dat"));
    // No draw yet: the draw files were never made and the history holds its header line only
    // (the program folder as shipped). Any other missing or empty draw file is an error.
    if (GetFileLen(pfad) <= 0 && AnzahlZiehungen == 0 && GetFileLen(KenoTxtPfad()) > 0)
        return QString();
    // The read works on a copy, which is stored only on success, so a failed read cannot leave a
    // partly changed draw in LetzteZiehung.
    std::array<uint8_t, 21> zahlen = LetzteZiehung;
    const QString text = letzteZiehungText(pfad, &zahlen);
    if (text != QLatin1String("FEHLER!")) {
        LetzteZiehung = zahlen;
        modell_.panel1Gelesen(oSortiert);
    }
    return text;
}

// ====================================================================== menus and tool bar

void frmMain::Menueleiste_Anzeigen(bool visible)
{
    for (QMenu* m : {mnuFile_, mnuBearbeiten_, mnuAuswertung_, mnuDrucken_, mnuHistory_, mnuGewinne_, hmnuExtras_,
                     mnuHilfe_, mnuOnline_})
        m->menuAction()->setVisible(visible);
    mnuSpielsucht_->setVisible(visible);
    menuBar()->setVisible(visible);
    // The model records the new state, which the next Escape inverts, and returns whether it could
    // be stored; a failure is shown but the menu bar keeps its new state.
    einstellungGespeichert(modell_.menueleisteZeigen(visible));
    Panel(3)->setText(QStringLiteral("Die Menueleiste kann über die ESC-Taste angezeigt oder ausgeblendet werden."));
}

// A setting that cannot be written is said; the window goes on with it.
void frmMain::einstellungGespeichert(const Ergebnis& e)
{
    if (e.istFehler())
        ShowMsgBox(e.grund, vbExclamation, e.titel);
}

void frmMain::Menues_Aktualisieren()
{
    // An empty TippDatei stands for "no list open", here and in the other tests of this window.
    const bool liste = !TippDatei.isEmpty();
    for (size_t i = 0; i < 3; ++i)
        mnuEdit_[i]->setEnabled(liste);
    mnuDatei_[3]->setEnabled(liste);
    mnuDatei_[5]->setEnabled(liste);
    // The options' tool-bar look, which also stores MaxBar and Buttontitel as they apply.
    frmOptionen::ToolbarAnwenden(ValInt16(einstellung(QStringLiteral("MaxBar"))),
                                 ValInt16(einstellung(QStringLiteral("Buttontitel"))) != 0);
}

void frmMain::Toolbar_Aussehen(int groesse, bool mitTiteln)
{
    // Values outside 0 to 2 are pulled in, so 5 counts as 2 and -1 as 0. Sizes 0, 1 and 2 give
    // icons of 20, 36 and 52 pixels and fonts of 8, 9 and 10 points.
    const int s = std::clamp(groesse, 0, 2);
    const int kante = s * 16 + 20;
    Coolbar1_->setIconSize(QSize(kante, kante));
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8 + s);
    Coolbar1_->setFont(f);
    Coolbar1_->setToolButtonStyle(mitTiteln ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    // The buttons were added to the bar as finished widgets and do not follow its icon size and
    // button style, so these are set on each button too.
    for (QToolButton* b : std::as_const(knoepfe_)) {
        b->setFont(f);
        b->setIconSize(QSize(kante, kante));
        b->setToolButtonStyle(mitTiteln ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    }
}

// Returns null for an unknown key, and also for the keys of drop-down entries, which have no
// button.
QToolButton* frmMain::Coolbar1Button(const QString& key) const { return knoepfe_.value(key); }

namespace {
template <size_t N>
QAction* eintrag(const std::array<QAction*, N>& feld, int i)
{
    // An index outside the array gives null instead of an invalid access, so callers must test the
    // result.
    return i >= 0 && static_cast<size_t>(i) < N ? feld[static_cast<size_t>(i)] : nullptr;
}
} // namespace

QPushButton* frmMain::cmdButton(int i) const { return cmdButtons_[i]; }
QAction* frmMain::mnuDatei(int i) const { return eintrag(mnuDatei_, i); }
QAction* frmMain::umnuImport(int i) const { return eintrag(umnuImport_, i); }
QAction* frmMain::mnuEdit(int i) const { return eintrag(mnuEdit_, i); }
QAction* frmMain::mnuAnalyse(int i) const { return eintrag(mnuAnalyse_, i); }
QAction* frmMain::mnuPrint(int i) const { return eintrag(mnuPrint_, i); }
QAction* frmMain::mnuOTA(int i) const { return eintrag(mnuOTA_, i); }
QAction* frmMain::mnuZiehungen(int i) const { return eintrag(mnuZiehungen_, i); }
QAction* frmMain::mnuWin(int i) const { return eintrag(mnuWin_, i); }
QAction* frmMain::mnuExtras(int i) const { return eintrag(mnuExtras_, i); }
QAction* frmMain::mnuHelp(int i) const { return eintrag(mnuHelp_, i); }

// The entries by their index and the tool-bar keys, as the menus and the tool bar run them.
void frmMain::mnuDatei_Click(int Index) { ausfuehren(this, kDatei, Index); }
void frmMain::umnuImport_Click(int Index) { ausfuehren(this, kImport, Index); }
void frmMain::mnuEdit_Click(int Index) { ausfuehren(this, kBearbeiten, Index); }
void frmMain::mnuAnalyse_Click(int Index) { ausfuehren(this, kAuswertung, Index); }
void frmMain::mnuPrint_Click(int Index) { ausfuehren(this, kDrucken, Index); }
void frmMain::mnuOTA_Click(int Index) { ausfuehren(this, kOnline, Index); }
void frmMain::mnuZiehungen_Click(int Index) { ausfuehren(this, kHistory, Index); }
void frmMain::mnuWin_Click(int Index) { ausfuehren(this, kGewinne, Index); }
void frmMain::mnuExtras_Click(int Index) { ausfuehren(this, kExtras, Index); }
void frmMain::mnuHelp_Click(int Index) { ausfuehren(this, kHilfe, Index); }

void frmMain::cmdButton_Click(int Index)
{
    // Runs the command without asking whether the button is enabled, unlike the Insert and Delete
    // keys.
    for (const Befehlsknopf& k : kKnoepfe)
        if (k.index == Index)
            (this->*k.befehl)();
}

void frmMain::Coolbar1_ButtonClick(const QString& key)
{
    Arbeitsbereich();
    // An unknown key, or a button without a command, yields an empty function and nothing happens.
    // The function is held as a copy while it runs.
    if (const auto befehl = werkzeugBefehle_.value(key))
        befehl();
}

void frmMain::Coolbar1_ButtonMenuClick(const QString& key) { Coolbar1_ButtonClick(key); }

// ====================================================================== the tip grid

void frmMain::Grid1_fill(const QString& oFile) { Grid1_fill(oFile, nullptr); }

void frmMain::Grid1_fill(const QString& oFile, grid::ScheinNrVorrat* vorrat)
{
    // Stays true until the method returns, on the early exit as well. Setting the current row
    // below would otherwise count as the user choosing row 1, the row that the delete command then
    // takes.
    const QScopedValueRollback<bool> fuellt(grid1Fuellt_, true);
    // Must come before the grid is emptied, or the row being typed would be lost.
    neueZeileUebernehmen();
    Grid1_->leeren();
    plus5Liste_.reset();
    Sanduhr(true);
    if (modell_.listeZeigen(oFile))
        panel2Leeren();   // the row count of another list means nothing here

    TippGrid* m = Grid1_;
    // The highlight and its numbers have to be in place before filling, since the rows are marked
    // as they are filled in.
    m->setHervorheben(modell_.hervorheben(), LetzteZiehung);
    // On failure the grid stays empty and caption, footer and window title keep their old text.
    // The hourglass must be switched off on this path as well.
    if (!m->fuellen(oFile, TippsJeSchein, vorrat)) {
        Sanduhr(false);
        return;
    }
    Grid1_->setCaption(oFile);
    Grid1_->setFooter(formatAnzahl(m->rowCount()));
    grid1Platzieren();
    const qint64 anzahl = m->liste().anzahl();
    // The progress bar takes an int while the row count has 64 bits: 3,000,000,000 rows would be
    // limited to 2,147,483,647 instead of wrapping to a wrong value.
    sevProgressBar1_->setRange(0, static_cast<int>(std::min<qint64>(anzahl, INT_MAX)));
    sevProgressBar1_->setValue(1);
    Grid1_SetCurrentRow(1);
    QDir().mkpath(platform::inProgramFolder(QStringLiteral("Report")));
    sevProgressBar1_->setValue(0);
    // Whether the grid is shown depends on the global TippDatei and not on the file passed in:
    // with no current list the rows are loaded but stay hidden.
    grid1Zeigen(!TippDatei.isEmpty());
    picButtons_->setVisible(!TippDatei.isEmpty());
    // The keys go to the list shown: typed numbers and the arrow keys reach the grid at once
    // (in a window that is not active, once it becomes active again).
    if (grid1Gezeigt_)
        Grid1_->view()->setFocus(Qt::OtherFocusReason);
    setWindowTitle(Get_Caption(oFile, true));
    Sanduhr(false);
    mnuDatei_[2]->setEnabled(grid1Gezeigt_);
    Arbeitsbereich();
}

grid::TippListe& frmMain::plus5Liste()
{
    // Uses the grid's own list when it has the current file open. Otherwise a separate list is
    // opened and kept as long as the path stays the same. Grid1_fill and TippDatei_Schliessen drop
    // it, so the returned reference must not be held across those calls.
    grid::TippListe& gezeigt = Grid1_->liste();
    if (gezeigt.offen() && gezeigt.pfad() == TippDatei)
        return gezeigt;
    if (!plus5Liste_ || plus5Liste_->pfad() != TippDatei) {
        plus5Liste_ = std::make_unique<grid::TippListe>();
        plus5Liste_->oeffnen(TippDatei);
    }
    // Set on each call, because the global TippsJeSchein may have changed since the list was
    // opened.
    plus5Liste_->setTippsJeSchein(TippsJeSchein);
    return *plus5Liste_;
}

QString frmMain::New_Plus5Nr(qint64 oRow) { return plus5Liste().neueScheinNr(oRow); }

void frmMain::Tippreihe_Hinzufuegen()
{
    TippGrid* m = Grid1_;
    // A second new row cannot be started while one is open, nor while a cell is being edited.
    if (m->editState() != 0 || m->neueZeileAktiv())
        return;
    // A new list that has no rows on disk yet is not shown after a window closes; it is
    // shown now, so that its first row can be typed.
    if (!TippDatei.isEmpty() && (!grid1Gezeigt_ || !m->liste().offen() || m->liste().pfad() != TippDatei))
        Grid1_fill(TippDatei);
    if (!m->liste().offen() || !grid1Gezeigt_)
        return;
    const qint64 n = m->neueZeileNr();
    // Order matters: the row must exist before its first number cell can be opened. Opening the
    // cell starts an edit, whose signal already refreshes the buttons; the refresh at the end adds
    // the model's new-row state.
    m->neueZeileBeginnen(m->liste().neueScheinNr(n));
    m->editCell(n, SpZ1);
    modell_.neueZeileBeginnen();
    knoepfeZeigen();
}

// To be called after each change of the model that can lock or free a command; the buttons do not
// follow the model by themselves.
void frmMain::knoepfeZeigen()
{
    for (const Befehlsknopf& d : kKnoepfe)
        cmdButtons_[d.index]->setEnabled(modell_.knopfFrei(d.index));
}

// Ends the new row in one of three ways: without numbers it is dropped, after a failed write it is
// dropped with a message, and after a successful write it becomes the chosen row. The test at the
// top makes a second call harmless, for instance when Enter is followed by leaving the row.
void frmMain::neueZeileAbschliessen()
{
    TippGrid* m = Grid1_;
    if (!m->neueZeileAktiv())
        return;
    if (!m->neueZeileHatZahlen()) {   // nothing typed: nothing to add
        neueZeileAbbrechen();
        return;
    }
    if (const ErgebnisMit<int> e = m->neueZeileSchreiben(); !e) {
        // The row is given up before the message: leaving it while the box is shown (or the
        // row's removal itself) must not try, and report, the same write again.
        const QString text = QStringLiteral("Fehler beim Hinzufügen der neuen Tippreihe\r\n") + QString::number(*e)
                             + QLatin1Char(' ') + e.grund;
        neueZeileAbbrechen();
        ShowPlainMsgBox(text, vbCritical, QStringLiteral("Fehler!"));
        return;
    }
    // The new row is appended, so its number equals the new row count: added to a list of 12 it is
    // row 13, and panel 2 reads "13 Reihen".
    modell_.zeileWaehlen(m->liste().anzahl());
    panelText(2, formatAnzahl(modell_.aktuelleZeile()) + QStringLiteral(" Reihen"));
    Grid1_->setFooter(formatAnzahl(m->rowCount()));
    grid1Platzieren();
    neueZeileBeenden();
}

// Another command takes over the list while a new row is being entered: the row is kept as
// when the user leaves it, with the number still being typed (nothing typed: nothing written).
// Only Escape discards it.
void frmMain::neueZeileUebernehmen()
{
    if (!Grid1_->neueZeileAktiv())
        return;
    // Passing true takes over the number in the open editor. This has to come before the check for
    // typed numbers, or a row whose only number is still in the editor would count as empty.
    Grid1_->endEdit(true);
    neueZeileAbschliessen();
}

void frmMain::neueZeileAbbrechen()
{
    TippGrid* m = Grid1_;
    if (m->neueZeileAktiv()) {
        // Removing the row moves the view's current cell off it: that is no commit.
        const QScopedValueRollback<bool> verwerfen(neueZeileVerwerfen_, true);
        m->endEdit(false);
        m->neueZeileVerwerfen();
    }
    // Runs even if no new row was open, so the model and the buttons return to the normal state
    // either way.
    neueZeileBeenden();
}

void frmMain::neueZeileBeenden()
{
    modell_.neueZeileBeenden();
    knoepfeZeigen();
}

void frmMain::nachbarzelle(qint64 zeile, int spalte, int schritt)
{
    // The step stays within the row: one that leaves the number columns does nothing and does not
    // wrap to the next row.
    const int ziel = spalte + schritt;
    if (!istZahlenspalte(ziel) || zeile < 1 || zeile > Grid1_Rows())
        return;
    Grid1_->editCell(zeile, ziel);
}

void frmMain::TippDatei_Schliessen()
{
    // Written first, because emptying the grid would discard the row. After that both the shown
    // list and the separate one behind plus5Liste are given up.
    neueZeileUebernehmen();
    Grid1_->leeren();
    plus5Liste_.reset();
}

// Goes further than TippDatei_Schliessen: the grid is hidden and the model forgets the list.
// TippDatei itself is not changed, so the next Form_Activate loads whatever non-empty file then
// stands at that path.
void frmMain::Close4Replace()
{
    TippDatei_Schliessen();
    grid1Zeigen(false);
    modell_.listeVergessen();
}

qint64 frmMain::Grid1_Rows() const { return Grid1_->rowCount(); }

qint64 frmMain::Grid1_CurrentRow() const
{
    const QModelIndex i = Grid1_->view()->currentIndex();
    // Row numbers count from 1, the view's from 0, so a result of 0 means that there is no current
    // row.
    return i.isValid() ? i.row() + 1 : 0;
}

void frmMain::Grid1_SetCurrentRow(qint64 row)
{
    platform::DataGridModel* m = Grid1_->model();
    if (row < 1 || row > m->rows())
        return;
    m->zeigenBis(row);   // a row of a long list the view is still being told of
    const QModelIndex alt = Grid1_->view()->currentIndex();
    // The column is kept when there is one, so moving by rows stays in the same column. Otherwise
    // the first number column is taken, less 1 because the model counts from 0.
    const int spalte = alt.isValid() ? alt.column() : SpZ1 - 1;
    const QModelIndex i = m->index(static_cast<int>(row - 1), spalte);
    Grid1_->view()->setCurrentIndex(i);
    Grid1_->view()->scrollTo(i);
}

void frmMain::Grid1_ZeileOben(qint64 row)
{
    if (row < 1 || row > Grid1_Rows())
        return;
    Grid1_SetCurrentRow(row);
    // Setting the row scrolls just far enough to make it visible; this second scroll puts it at
    // the top.
    Grid1_->view()->scrollTo(Grid1_->view()->currentIndex(), QAbstractItemView::PositionAtTop);
}

bool frmMain::Grid1_Sichtbar() const { return grid1Gezeigt_; }

void frmMain::grid1Zeigen(bool zeigen)
{
    // The wish to show the grid is kept separately from the widget's own visibility, because
    // isVisible() is also false while the window itself is not on screen.
    grid1Gezeigt_ = zeigen;
    Grid1_->setVisible(zeigen);
}

// ====================================================================== closing

void frmMain::closeEvent(QCloseEvent* event)
{
    // The program is already ending, so the window closes without questions and without writing
    // settings.
    if (ProgrammEnde == -1) {
        event->accept();
        return;
    }
    const QString exe = platform::executableBaseName();
    if (const QScreen* s = screen()) {
        const QRect wa = s->availableGeometry();
        const QRect fg = frameGeometry();
        // Asks only if the frame leaves part of the work area free. On a work area of 1920 x 1040
        // at 0, 0 a window of 1200 x 800 is asked about; one that covers the whole area is not,
        // and the stored "Format" stays untouched.
        if (fg.top() > wa.top() || fg.left() > wa.left() || fg.height() < wa.height() || fg.width() < wa.width()) {
            const int antwort = ShowMsgBox(
                QStringLiteral("Soll die aktuelle Größe und Position von Quotara gespeichert werden?"), vbYesNo + vbQuestion, exe);
            // Height and width are those of the inside without the frame, while the position is
            // that of the frame; Form_Load reads them back in this order. Any other answer than
            // yes writes a single blank over an earlier size.
            schreibeEinstellung(QStringLiteral("Format"),
                                antwort == vbYes ? QStringLiteral("%1;%2;%3;%4")
                                                   .arg(twH(height()))
                                                   .arg(tw(width()))
                                                   .arg(twH(pos().y()))
                                                   .arg(tw(pos().x()))
                                             : QStringLiteral(" "));
        }
    }
    schreibeEinstellung(QStringLiteral("State"),
                        QString::number(isMinimized() ? 1 : isMaximized() ? 2 : 0));
    // Only the exact text "No" skips the question; a missing or different value asks.
    if (einstellung(QStringLiteral("AskAtClose")) != QLatin1String("No")) {
        bool angehakt = false;
        const int antwort = ShowCheckMsgBox(QStringLiteral("Möchten Sie ") + exe + QStringLiteral(" wirklich beenden?"), vbYesNo + vbQuestion,
                                            exe + QStringLiteral(" beenden"),
                                            exe + QStringLiteral(" zukünftig ohne diese Abfrage beenden"), &angehakt);
        // Stored before the answer is looked at: whoever ticks the box and then chooses no keeps
        // the window open, but is not asked the next time.
        if (angehakt)
            schreibeEinstellung(QStringLiteral("AskAtClose"), QStringLiteral("No"));
        if (antwort == vbNo) {
            event->ignore();
            return;
        }
    }
    // Placed after the question, so that a cancelled close leaves the row open for further typing.
    // It has to come before ProgrammBeenden, while grid and list can still write.
    neueZeileUebernehmen();   // a row typed but not yet confirmed is written like every edit
    event->accept();
    ProgrammBeenden();
}
