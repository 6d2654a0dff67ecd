/*
 * Window that loads the stored draws and a list of tips, evaluates the chosen draws against the
 * tips and shows a summary, with details per tip type and HTML reports. Data stays in modell_; the
 * draw grid reads it row by row, while the tip and detail grids read their rows from open record
 * files. Button commands run through alsBefehl(), which holds one runner for progress and cancel;
 * the steps inside pick it up through mitLauf(). Draws and tips must be loaded before an
 * evaluation, the summary before the details of a type. The button states are derived again from
 * the model after a command.
 */
#include "winnings/frmGewinne.h"

#include "core/basINI.h"
#include "core/formate.h"
#include "core/globals.h"
#include "core/modLAND.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/modSubroutinen_ui.h"
#include "core/modDateien.h"
#include "core/modZiehungen.h"
#include "platform/fensterplatz_ui.h"
#include "platform/msgbox.h"
#include "core/hauptfenster_ui.h"
#include "platform/appdirs.h"
#include "platform/datagrid_ui.h"
#include "platform/farben_ui.h"
#include "platform/fileerror.h"
#include "platform/filedialog.h"
#include "platform/langerbefehl_ui.h"
#include "platform/profile.h"
#include "platform/statusleiste_ui.h"
#include "platform/twips_ui.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

using namespace gewinne;

namespace {

using platform::GridAlign;
using platform::px;
using platform::pxH;
using platform::tw;
using platform::twH;

// Section of the INI file in which this window reads and writes its settings.
const QString kProgramm = QStringLiteral("Programm");

// Widths of columns sharing platz: each at least its need; those that need less than an equal
// share of what the others leave are all equally wide. When the needs exceed platz, the needs.
std::vector<int> BreitenTeilen(const std::vector<int>& bedarf, int platz)
{
    // folge holds the column indices by need, widest first, so the result can be written back in
    // the original column order.
    std::vector<size_t> folge(bedarf.size());
    for (size_t i = 0; i < folge.size(); ++i)
        folge[i] = i;
    std::sort(folge.begin(), folge.end(), [&](size_t a, size_t b) { return bedarf[a] > bedarf[b]; });
    // Starting from the needs makes them the result when the loop never finds a share that is
    // large enough.
    std::vector<int> breite = bedarf;
    int rest = platz;
    for (size_t j = 0; j < folge.size(); ++j) {
        // Equal share of the columns not settled yet. With needs 50, 10, 20 and platz 90 the first
        // share is 30, too small for 50, so that column keeps 50 and 40 remain; the next share is
        // 20, enough for 20 and 10, and the result is 50, 20, 20.
        const int stufe = rest / static_cast<int>(folge.size() - j);
        // The needs are sorted, so a share that holds this column holds the ones after it too. The
        // remainder of the division stays unused, which keeps the sum within platz.
        if (stufe >= bedarf[folge[j]]) {
            for (size_t k = j; k < folge.size(); ++k)
                breite[folge[k]] = stufe;
            break;
        }
        rest -= bedarf[folge[j]];
    }
    return breite;
}

} // namespace

frmGewinne::frmGewinne(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGewinne"));
    // Closing just hides the window: the object lives on with its model, and aktiviert_ stays set,
    // so showing it again does not load the draws anew.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setSizeGripEnabled(false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    platform::escSchliesstNicht(this);   // Esc belongs to the long operations (their runner cancels)

    // Common set-up of the four grids. The window is their Qt parent and therefore deletes them.
    auto grid = [this](const QString& name, const QString& caption) {
        auto* g = new platform::DataGrid(this);
        g->setObjectName(name);
        g->setCaption(caption);
        g->setEditable(false);
        connect(g, &platform::DataGrid::ValueRequest, this, [](int& value) { value = 75; });
        return g;
    };
    Grid1_ = grid(QStringLiteral("Grid1"), QStringLiteral("Ziehungsergebnisse"));
    // The selected rows are the draws an evaluation works on, see Gewinne_ermitteln().
    Grid1_->setMultiSelect(true);
    TippGrid_ = grid(QStringLiteral("TippGrid"), QStringLiteral("Tippliste"));
    TippGrid_->hide();
    Grid2_ = grid(QStringLiteral("Grid2"), QString());
    Grid2_->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid2_->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without the keyboard the summary has no current row until a row is clicked, so every
    // click on a row is a row change, the first one included.
    Grid2_->view()->setFocusPolicy(Qt::NoFocus);
    Grid2_->hide();
    TypGrid_ = grid(QStringLiteral("TypGrid"), QString());
    TypGrid_->hide();
    connect(Grid1_, &platform::DataGrid::RowChange, this, &frmGewinne::Grid1_RowChange);
    connect(Grid1_, &platform::DataGrid::KeyDown, this, &frmGewinne::Grid1_KeyDown);
    connect(Grid2_, &platform::DataGrid::RowChange, this, &frmGewinne::Grid2_RowChange);
    // A selection can change while the current row stays the same, so RowChange alone would leave
    // the count in panel 3 behind.
    connect(Grid1_->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { gewaehltAnzeigen(); });

    chkShow_ = new QCheckBox(QStringLiteral("Tipps anzeigen"), this);
    chkShow_->setObjectName(QStringLiteral("chkShow"));
    chkShow_->setEnabled(false);
    // clicked, unlike toggled, is not emitted by setChecked(), so tippsZeigen() can set the box
    // itself without being called again.
    connect(chkShow_, &QCheckBox::clicked, this, &frmGewinne::tippsZeigen);

    Label1_ = new QLabel(QStringLiteral("Eine detaillierte Treffer-Ermittlung je Keno-Typ erhalten Sie beim Klick auf die "
                                        "entsprechende Zeile dieser Tabelle.\""),
                         this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setWordWrap(true);
    Label1_->hide();
    // Beneath the grids: an evaluation shows the hint while the draw grid is still up, which
    // covers it until the summary takes the grid's place.
    Label1_->lower();

    knoepfeBauen();
    mnuReport_ = new QMenu(QStringLiteral("Report"), this);
    mnuReport_->setObjectName(QStringLiteral("mnuReport"));
    QAction* verteilung = mnuReport_->addAction(QStringLiteral("Gewinn-Verteilung ..."));
    QAction* treffer = mnuReport_->addAction(QStringLiteral("Trefferauswertung ..."));
    connect(verteilung, &QAction::triggered, this, [this] { mnuHTMLReport_Click(0); });
    connect(treffer, &QAction::triggered, this, [this] { mnuHTMLReport_Click(1); });
    // The hit report prints the detail grid, so its entry is enabled just while the model has a
    // detail type; this is asked afresh at each opening of the menu.
    connect(mnuReport_, &QMenu::aboutToShow, this, [this, treffer] { treffer->setEnabled(modell_.detailTyp() != 0); });

    using platform::StatusPanel;
    // The code addresses the panels from 1: file name, number of tip rows, number of selected
    // draws, status, federal state, date, time.
    StatusBar1_ = new platform::Statusleiste(
        {
            {1440, StatusPanel::Links, StatusPanel::Text, QStringLiteral("Name der geladenen Tippdatei")},
            {1440, StatusPanel::Links, StatusPanel::Text, QStringLiteral("Anzahl der Tippreihen des geladenen Tipps")},
            {1440},
            {3885, StatusPanel::Dehnen, StatusPanel::Text, QStringLiteral("aktueller Status der Gewinnermittlung")},
            {1440, StatusPanel::Rechts},
            {1200, StatusPanel::Rechts, StatusPanel::Datum},
            {650, StatusPanel::Rechts, StatusPanel::Uhrzeit},
        },
        this);
    StatusBar1_->setObjectName(QStringLiteral("StatusBar1"));

    // Comes last because it already uses the progress bar, the buttons and the status panels
    // created above.
    Form_Load();
}

// The row below the grids: the progress bar, "Alle auswählen" and the command buttons.
void frmGewinne::knoepfeBauen()
{
    // Parent of the progress bar, the check box and the command buttons, so Form_Resize() moves
    // the whole row by placing this one widget.
    picButtons_ = new QWidget(this);
    picButtons_->setObjectName(QStringLiteral("picButtons"));
    picButtons_->setAutoFillBackground(true);
    picButtons_->resize(px(9855), pxH(820));
    sevProgressBar1_ = new QProgressBar(picButtons_);
    sevProgressBar1_->setObjectName(QStringLiteral("sevProgressBar1"));
    sevProgressBar1_->setTextVisible(false);
    sevProgressBar1_->setGeometry(px(120), pxH(120), px(1575), pxH(195));
    sevProgressBar1_->setValue(0);
    platform::balkenNurBeiFortschritt(sevProgressBar1_);
    chkAlle_ = new QCheckBox(QStringLiteral("Alle auswählen"), picButtons_);
    chkAlle_->setObjectName(QStringLiteral("chkAlle"));
    chkAlle_->move(px(3360), pxH(120) - 2);
    connect(chkAlle_, &QCheckBox::clicked, this, &frmGewinne::chkAlle_Click);

    // Left to right, each 1620 twips from the one before.
    cmdButton_.bauen(
        picButtons_,
        {
            {5, QStringLiteral("&Ziehungen"), QStringLiteral("Ziehungen"),
             QStringLiteral("(neu)laden der gespeicherten Ziehungsergebnisse"), [this] { cmdZiehungen_Click(); }},
            {3, QStringLiteral("&Tipp laden"), QStringLiteral("Tipp laden"),
             QStringLiteral("läd Tipps zur Ermittlung der angefallenen Gewinne"), [this] { cmdTippLaden_Click(); }},
            {2, QStringLiteral("&Auswerten"), QStringLiteral("Auswerten"), QStringLiteral("berechnet die Gewinne des geladenen Tipps"),
             [this] { cmdAuswerten_Click(); }},
            {4, QStringLiteral("&HTML-Report"), QStringLiteral("HTML-Report"),
             QStringLiteral("erstellt einen Bericht über die aktuell angezeigte Gewinnermittlung"), [this] { cmdReport_Click(); }},
            {1, QStringLiteral("Ab&brechen"), QStringLiteral("Abbrechen"),
             QStringLiteral("unterbricht die laufende Gewinnermittlung")},   // the runner hears it
            {0, QStringLiteral("Schli&eßen"), QStringLiteral("Schließen"), QStringLiteral("beendet die Gewinnermittlung."),
             [this] { close(); }},
        });
    // In twips: the six buttons start at 120, 1740, 3360, 4980, 6600 and 8220. The last one ends
    // at 9780, inside the 9855 of the row.
    int left = 120;
    for (QPushButton* b : cmdButton_.alle()) {
        b->setGeometry(px(left), pxH(360), px(1560), pxH(435));
        left += 1620;
    }
    // The indices are the first number of each entry above, not the position in the row: 2 is
    // "Auswerten", 4 is "HTML-Report". Both stay off until the model has something to evaluate or
    // to report.
    cmdButton_[2]->setEnabled(false);
    cmdButton_[4]->setEnabled(false);
}

frmGewinne::~frmGewinne() = default;

// ====================================================================== life cycle

void frmGewinne::Form_Load()
{
    // The hourglass is switched on before the try and off after the catch, so a failed load does
    // not leave it standing.
    Sanduhr(true);
    try {
        QRect flaeche(px(FensterLeft), pxH(FensterTop), px(FensterBreite), pxH(FensterHoehe));
        // A stored width or height of 0 or less is unusable and gives way to 12000 x 8000 twips at
        // the top left.
        if (FensterBreite <= 0 || FensterHoehe <= 0)
            flaeche = QRect(0, 0, px(12000), pxH(8000));
        platform::FensterAufFlaeche(this, flaeche);
        setWindowTitle(Get_Caption(QStringLiteral("Gewinnermittlung"), true));
        sevProgressBar1_->setValue(0);
        hauptPanel3(true, QStringLiteral("Gewinnermittlung wird geladen"));
        setPanel(1, QString());
        setPanel(2, QString());
        // Must precede the loading of the list: the message for a list that is too long quotes
        // this limit.
        modell_.setMaxTippsLoad(MaxTippsLoadWert(ReadINI(kProgramm, QStringLiteral("MaxTippsLoad"), QString(), IniDatei)));
        // The test is needed because Tipp_laden() takes an empty path as a request for the file
        // dialog, which must not pop up while the window is being built.
        if (!TippDatei.isEmpty()) {
            Tipp_laden(TippDatei);
            anwendenRegel();
        }
        hauptPanel3(false);
    } catch (const std::exception&) {
        ShowPlainMsgBox(QStringLiteral("Die Gewinnermittlung konnte nicht geladen werden."), vbCritical,
                        QStringLiteral("unerwarteter Programmfehler"));
    }
    Sanduhr(false);
}

// Puts the first loading of the draws off until the event loop runs again, so the long load does
// not block the show event itself.
void frmGewinne::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first showing loads the draws: activations after a message box or a dialog
    // would drop the chosen draws and the summary.
    if (!aktiviert_) {
        // Set before the timer fires, so that a second show event in between cannot queue another
        // load.
        aktiviert_ = true;
        QTimer::singleShot(0, this, [this] {
            // The window may have been closed again before the timer fires; then nothing is
            // loaded.
            if (isVisible())
                Form_Activate();
        });
    }
}

void frmGewinne::Form_Activate()
{
    Ziehungen_laden(KenoSortDatPfad());
}

// Not a paint event: Form_Resize() calls it. It reads Farbschema each time, so a changed colour
// scheme appears with the next layout.
void frmGewinne::Form_Paint()
{
    const FarbSchema& s = farbSchema(Farbschema);
    const QPalette p = FensterHintergrund(this, Farbschema);
    picButtons_->setPalette(p);
    chkShow_->setPalette(p);
    for (platform::DataGrid* g : {Grid1_, Grid2_, TippGrid_, TypGrid_})
        g->setColors(bgrFarbe(s.hell), bgrFarbe(s.dunkel), Qt::black, bgrFarbe(s.akzent), Qt::white);
}

void frmGewinne::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

// Lays the window out from the bottom up: status bar, button row, then the grids in what is left
// above. Grid1_, Grid2_ and TippGrid_ share the same top left corner, so visibility and stacking
// order decide which one is seen. Runs at each resize and again from Grid2_fill(), because the
// column widths of the summary affect the layout.
void frmGewinne::Form_Resize()
{
    // A minimised window has no useful size; laying out for it would squeeze the grids.
    if (isMinimized())
        return;
    Form_Paint();
    Set_MinFormSize(this, 9600, 5500);
    const int innenBreite = tw(width());
    const int innenHoehe = twH(height());
    const int statusHoehe = twH(StatusBar1_->sizeHint().height());
    StatusBar1_->setGeometry(0, height() - StatusBar1_->sizeHint().height(), width(), StatusBar1_->sizeHint().height());
    // Top of the button row in twips. With 8000 inside and a status bar of 300 it is 6880, and the
    // draw grid, 6820 high from 60, ends exactly there.
    const int buttonsTop = innenHoehe - (statusHoehe + 820);
    picButtons_->setGeometry(px(innenBreite - 9855), pxH(buttonsTop), px(9855), pxH(820));
    // The lower limit of 0 keeps a very low window from producing a negative height.
    Grid1_->setGeometry(px(60), pxH(60), px(innenBreite - 120), pxH(std::max(0, buttonsTop - 60)));
    Grid1_->scrollToRow(Grid1_->currentRow());
    // A summary wider than the window (amounts no sharing of the width can hold) scrolls
    // sideways: its bar gets a line of its own below the nine rows, and what lies under the
    // summary moves down by as much.
    int spalten = 0;
    for (int c = 0; c < Grid2_->columnCount(); ++c)
        spalten += Grid2_->view()->columnWidth(c);
    // The comparison is made in pixels, less the frame on both sides, while the result is in twips
    // like the heights it is added to.
    const int balken = spalten > px(innenBreite - 120) - 2 * Grid2_->view()->frameWidth()
                           ? twH(Grid2_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Grid2_))
                           : 0;
    Grid2_->setGeometry(px(60), pxH(60), px(innenBreite - 120), pxH(3350 + balken));
    TippGrid_->setGeometry(px(60), pxH(60), px(5235), pxH(std::max(0, buttonsTop - 60)));
    TippGrid_->scrollToRow(TippGrid_->currentRow());
    // The hint has its own line under the summary; the detail grid starts below it.
    Label1_->setGeometry(px(60), pxH(3440 + balken), px(innenBreite - 120), pxH(480));
    // Moves down by balken and loses the same height, so its lower edge stays 80 twips above the
    // button row with or without the scroll bar.
    TypGrid_->setGeometry(px(60), pxH(3950 + balken), px(innenBreite - 120), pxH(std::max(0, buttonsTop - 4030 - balken)));
    chkShow_->move(px(60), pxH(buttonsTop + 240));
    chkShow_->adjustSize();
    // Read at each layout, so a changed federal state reaches the panel and its tool tip without
    // an event of its own.
    const QString land = LandKuerzel();
    setPanel(5, land, true, 400);
    Panel(5)->setToolTip(QStringLiteral("Bundesland: ") + Bundesland);
}

// Gives back what the window holds beyond its own widgets: the hourglass, the main window's menu
// entry and the two record files.
void frmGewinne::closeEvent(QCloseEvent* event)
{
    // While a command runs, its runner takes the close: it cancels the command and closes the
    // window once the command has ended.
    Sanduhr(false);
    // The main window's menu entry for this window can be chosen again; without such an entry
    // there is nothing to do.
    if (QAction* a = hauptfenster::mnuWin(0))
        a->setEnabled(true);
    // The window object outlives the close, so the files must be let go here and not in the
    // destructor. The row callbacks test these pointers and leave their rows blank once the files
    // are gone.
    tippGridDatei_.reset();
    typDatei_.reset();
    QDialog::closeEvent(event);
}

// ====================================================================== buttons and rule

void frmGewinne::anwendenRegel()
{
    // Takes the two dependent buttons from the model's state and leaves the others alone;
    // Form_Load() and knoepfeNachRegel() both rely on it.
    cmdButton_[2]->setEnabled(modell_.auswertbar());
    cmdButton_[4]->setEnabled(modell_.berichtbar());
}

// Brings the buttons to their idle state. The order counts: first all on, then "Abbrechen" off,
// then the rule, which may switch "Auswerten" and "HTML-Report" off again.
void frmGewinne::knoepfeNachRegel()
{
    if (platform::LangerBefehl::laeuft(this))
        return;   // the running command's runner holds them until it ends
    for (QPushButton* b : cmdButton_.alle())
        b->setEnabled(true);
    cmdButton_[1]->setEnabled(false);
    anwendenRegel();
}

platform::LangerBefehlTeile frmGewinne::laufTeile()
{
    // "Ab&brechen" belongs to the runner of the command it interrupts: the runner hears the
    // click and the command stops at its next report, still under the hourglass.
    platform::LangerBefehlTeile t = cmdButton_.teile(this, 1);
    t.balken = sevProgressBar1_;
    t.panel = Panel(4);
    t.fokus = Grid1_;
    return t;
}

// Frame of the button commands and of the detail evaluation. A call made while a command is
// running is dropped, not queued. The steps run before this returns, so they may refer to local
// variables of the caller.
template <typename Schritte>
void frmGewinne::alsBefehl(Schritte schritte)
{
    if (platform::LangerBefehl::laeuft(this))
        return;
    {
        // One runner for the whole command: a cancel or a close stops every step after it.
        platform::LangerBefehl lauf(laufTeile());
        cmdButton_[1]->setEnabled(true);
        schritte();
    }
    // Must stand after the inner block: knoepfeNachRegel() returns at once while a runner exists,
    // and the runner ends with that block.
    knoepfeNachRegel();
}

// Runs arbeit under the command's runner, or under one of its own when there is none, as when the
// first showing loads the draws. With hintergrund false arbeit is called right here, which work
// touching widgets needs; with true the runner puts it on a worker. Both branches must yield the
// same type, since the return type is deduced.
template <typename Arbeit>
auto frmGewinne::mitLauf(bool hintergrund, Arbeit arbeit)
{
    // Declared outside the if so that an own runner lives until arbeit has returned.
    std::unique_ptr<platform::LangerBefehl> eigener;
    platform::LangerBefehl* lauf = platform::LangerBefehl::laufIn(this);
    if (!lauf) {
        eigener = std::make_unique<platform::LangerBefehl>(laufTeile());
        lauf = eigener.get();
    }
    if (!hintergrund)
        return arbeit(lauf->progress());
    return lauf->imHintergrund(arbeit);
}

// Asks the runner of the current command and is therefore meaningful just inside it: without a
// runner the answer is false, even if the last command was cancelled.
bool frmGewinne::abgebrochen() const
{
    const platform::LangerBefehl* lauf = platform::LangerBefehl::laufIn(this);
    return lauf && lauf->abgebrochen();
}

// Evaluates the selected draws. The draws are loaded first where they are missing, because
// Gewinne_ermitteln() takes its selection from the rows of the draw grid.
void frmGewinne::cmdAuswerten_Click()
{
    alsBefehl([this] {
        Sanduhr(true);
        TypGrid_->hide();
        tippsZeigen(false);
        if (!modell_.ZiehungenGeladen()) {
            Grid2_->clear();
            Grid2_->hide();
            Ziehungen_laden(KenoSortDatPfad());
        }
        Gewinne_ermitteln();
        Sanduhr(false);
    });
}

// Asks for a tip list and returns from the summary to the draw grid, since a summary on show would
// belong to the list loaded before.
void frmGewinne::cmdTippLaden_Click()
{
    alsBefehl([this] {
        Sanduhr(true);
        TypGrid_->hide();
        Tipp_laden(QString());
        Grid2_->hide();
        Label1_->hide();
        grid1Zeigen(true);
        // The box is offered for a list that has rows and is not too long, unless Tipp_laden() has
        // already taken the box away at a list that was too long.
        if (modell_.AnzTippreihen() > 0 && !modell_.zuLang() && !chkShowVersteckt_)
            chkShow_->setEnabled(true);
        Sanduhr(false);
    });
}

// exec() returns after the chosen entry has run, so the report is made inside this command and
// uses its runner. If the menu is closed without a choice, knoepfeNachRegel() at the end of
// alsBefehl() brings the report button back.
void frmGewinne::cmdReport_Click()
{
    alsBefehl([this] {
        Sanduhr(false);
        cmdButton_[4]->setEnabled(false);
        if (!mnuReport_->actions().isEmpty())
            mnuReport_->exec(QCursor::pos());
    });
}

// Goes back from the summary to the draw grid. Draws already in the model are not read again; the
// file is read just when there are none.
void frmGewinne::cmdZiehungen_Click()
{
    alsBefehl([this] {
        Sanduhr(true);
        TypGrid_->hide();
        chkShow_->setEnabled(!modell_.TippPfad().isEmpty() && !chkShowVersteckt_);
        Grid2_->clear();
        Grid2_->hide();
        Label1_->hide();
        // The result in the model is dropped together with the grid that showed it, so that the
        // two agree.
        modell_.summeVerwerfen();
        if (modell_.ZiehungenGeladen())
            grid1Zeigen(true);
        else
            Ziehungen_laden(KenoSortDatPfad());
        Sanduhr(false);
    });
}

// ====================================================================== draws

void frmGewinne::hauptPanel3(bool setzen, const QString& text)
{
    // The panel of the main window is borrowed: a call with true needs a later one with false,
    // which ends the temporary text and ignores the text argument.
    if (setzen)
        hauptfenster::panelZeitweilig(3, text);
    else
        hauptfenster::panelZeitweiligEnde(3);
}

// Builds the columns, lets the model read the file, then ties the rows to the model. Called both
// inside a command and on its own at the first showing, which is why it handles the hourglass and
// the buttons itself.
void frmGewinne::Ziehungen_laden(const QString& path)
{
    Sanduhr(true);
    hauptPanel3(true, QStringLiteral("lade Ziehungsergebnisse, bitte warten..."));
    cmdButton_[1]->setEnabled(true);

    // Width of one number column in twips. The 2800 set aside cover the two fixed columns, 800 +
    // 1260 = 2060, and some reserve; a grid of 12800 gives each number 500.
    const int w = (tw(Grid1_->width()) - 2800) / 20;
    // Emptied before the model reads anew, because the old rows are drawn straight from the
    // model's list of draws.
    Grid1_->clear();
    grid1Zeigen(true);
    Grid1_->beginUpdate();
    Grid1_->addColumn(QStringLiteral("lfdNr"), QStringLiteral("lfd.Nr"), 800, GridAlign::Right, GridAlign::Right);
    Grid1_->addColumn(QStringLiteral("datum"), QStringLiteral("Datum"), 1260, GridAlign::Center, GridAlign::Center);
    for (int i = 1; i <= 20; ++i)
        Grid1_->addColumn(QStringLiteral("z%1").arg(i), QStringLiteral("Z%1").arg(i), std::max(0, w), GridAlign::Center,
                          GridAlign::Center);

    // Serves the message alone; the number of rows is taken below from what the model really
    // holds. A count of 0 or less is left out of the text.
    const int64_t n = recordCount(path, ZiehungsSatz::Size);
    setStatus((n > 0 ? FormatDeutsch(static_cast<qint64>(n), kFormatAnzahl) : QString())
              + QStringLiteral(" Ziehungen werden geladen"));
    const ErgebnisMit<int64_t> anzahl =
        mitLauf(false, [&](const Fortschritt& f) { return modell_.Ziehungen_laden(path, f); });
    if (anzahl.istFehler())
        ShowMsgBox(anzahl.grund, vbCritical, QStringLiteral("Ziehungsergebnisse"));
    // After an error or a cancel the grid shows the draws the model holds at that point, possibly
    // none.
    const qint64 k = static_cast<qint64>(modell_.ziehungen().size());
    // No copy is kept: a row is looked up in the model when it is drawn. Rows count from 1 and the
    // list from 0, hence the - 1. The list must not shrink while these rows stand.
    Grid1_->setVirtualRows(k, [this](platform::VirtualRow& r) {
        const ZiehungsSatz& z = modell_.ziehungen()[static_cast<size_t>(r.row() - 1)];
        r.setText(1, QString::number(r.row()));
        r.setText(2, z.datumText().trimmed());
        // The twenty numbers z[0] to z[19] go to columns 3 to 22, after the number and the date.
        for (int i = 0; i < 20; ++i)
            r.setText(3 + i, QString::number(z.z[static_cast<size_t>(i)]));
    });
    Grid1_->endUpdate();
    // The last record becomes the current row. Gewinne_ermitteln() hands the current row to the
    // model next to the selection.
    if (k > 0)
        Grid1_->setCurrentRow(k);
    setStatus(ZiehungenGeladenText(k, *anzahl));
    sevProgressBar1_->setValue(0);
    Grid1_->scrollToRow(Grid1_->currentRow());
    gewaehltAnzeigen();

    hauptPanel3(false);
    Sanduhr(false);
    // Inside a command this does nothing, as alsBefehl() does it at the end; it matters for the
    // load at the first showing, which has no command around it.
    knoepfeNachRegel();
    QDir().mkpath(platform::inProgramFolder(QStringLiteral("Report")));
}

void frmGewinne::gewaehltAnzeigen()
{
    setPanel(3, GewaehltText(Grid1_->selectedCount()), true, 200);
}

// Ticking selects all rows; unticking returns to the last row, the one that is current after
// loading.
void frmGewinne::chkAlle_Click(bool alle)
{
    Sanduhr(true);
    if (alle) {
        Grid1_->setCurrentRow(1);
        Grid1_->selectAllRows();
    } else {
        Grid1_->setCurrentRow(Grid1_->rowCount());
    }
    gewaehltAnzeigen();
    Sanduhr(false);
}

void frmGewinne::Grid1_RowChange(qint64 row)
{
    setStatus(ZiehungText(row, static_cast<int64_t>(modell_.ziehungen().size())));
    gewaehltAnzeigen();
}

// Remembers the wish itself, because isVisible() would also be false while the window as a whole
// is not shown. Grid1_KeyDown() relies on this flag.
void frmGewinne::grid1Zeigen(bool zeigen)
{
    grid1Gezeigt_ = zeigen;
    Grid1_->setVisible(zeigen);
}

// Home, End and Ctrl+A for the draw grid. handled is set for these keys and stays as it came for
// others, and keys are ignored while the summary has replaced the grid.
void frmGewinne::Grid1_KeyDown(int key, Qt::KeyboardModifiers modifiers, bool& handled)
{
    if (!grid1Gezeigt_)
        return;
    if (key == Qt::Key_End) {
        Grid1_->setCurrentRow(Grid1_->rowCount());
        handled = true;
    } else if (key == Qt::Key_Home) {
        Grid1_->setCurrentRow(1);
        handled = true;
    } else if (key == Qt::Key_A && (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        // The keypad bit is masked out of the comparison, any other extra modifier is not:
        // Ctrl+Shift+A does not get here.
        Grid1_->setCurrentRow(1);
        Grid1_->selectAllRows();
        handled = true;
    }
    if (handled) {
        Grid1_->scrollToRow(Grid1_->currentRow());
        gewaehltAnzeigen();
    }
}

// ====================================================================== tip list

void frmGewinne::tippGridLeeren()
{
    // The grid is emptied first, since its rows are read from the file that is released next.
    TippGrid_->clear();
    tippGridDatei_.reset();
}

// Loads the list at path, or asks for one when path is empty. There are four outcomes: no file, a
// failed or cancelled load, a list too long to show, and a list shown in the grid. Each of them
// then runs through the same refresh of panels, summary title and report button from the model.
void frmGewinne::Tipp_laden(const QString& path)
{
    QString pfad = path;
    if (pfad.isEmpty()) {
        platform::FileDialogRequest r;
        r.title = QStringLiteral("KENO-Tipp laden");
        r.filter = QStringLiteral("KENO-Tippdatei (*.KENO)|*.KENO");
        r.filterIndex = 1;
        r.initialFolder = platform::inProgramFolder(QStringLiteral("TIPPS"));
        if (const auto a = platform::showFileDialog(r))
            pfad = a->path;
    }
    // Reached when the dialog was left without a file. The model gets the empty path and the grid
    // is emptied, so the list loaded before does not stay on show.
    if (pfad.isEmpty()) {
        modell_.Tipp_laden(QString());
        tippGridLeeren();   // no list: the grid shows none
    } else if (const ErgebnisMit<int64_t> anzahl =
                   mitLauf(false, [&](const Fortschritt& f) { return modell_.Tipp_laden(pfad, f); });
               !anzahl.istOk()) {
        // The load can end without success and without a reason, as a cancelled one may; then no
        // message appears, but the grid is emptied all the same.
        if (!anzahl.grund.isEmpty())
            ShowMsgBox(anzahl.grund, vbCritical, anzahl.titel.isEmpty() ? QStringLiteral("KENO-Tipp laden") : anzahl.titel);
        tippGridLeeren();
    } else if (modell_.zuLang()) {
        // Just the exact value "No" silences the message; a missing entry or any other value shows
        // it.
        if (ReadINI(kProgramm, QStringLiteral("MaxTippShow"), QString(), IniDatei) != QLatin1String("No")) {
            // The hourglass is off while the box waits for an answer and on again afterwards,
            // because the caller still expects it.
            Sanduhr(false);
            bool angehakt = false;
            const int a = ShowCheckMsgBox(LangeListeText(modell_.AnzTippreihen(), modell_.MaxTippsLoad()), vbInformation,
                                          QStringLiteral("Anzeige der Tipps geblockt"),
                                          QStringLiteral("Diese Meldung nicht erneut anzeigen"), &angehakt);
            MsgAntwort = QString::number(a);
            if (angehakt
                && !platform::WritePrivateProfileString(kProgramm, QStringLiteral("MaxTippShow"), QStringLiteral("No"),
                                                        IniDatei))
                ShowMsgBox(EinstellungNichtGespeichert(QStringLiteral("MaxTippShow"), IniDatei), vbExclamation,
                           QStringLiteral("Anzeige der Tipps geblockt"));
            Sanduhr(true);
        }
        // The list stays in the model; what is given up is its display, and with it the check box.
        // chkShowVersteckt_ keeps later commands from enabling the box again.
        tippsZeigen(false);
        chkShow_->hide();
        chkShowVersteckt_ = true;
        tippGridLeeren();
    } else {
        TippGrid_fill(pfad);
    }
    const QString& tippPfad = modell_.TippPfad();
    const QString name = TipplistenName(tippPfad);
    setPanel(1, name, true, 300);
    Panel(1)->setToolTip(tippPfad.isEmpty() ? QStringLiteral("Name der geladenen Tippdatei") : tippPfad);
    setPanel(2, ReihenText(modell_.AnzTippreihen()), true, 200);
    setStatus(QStringLiteral("Tippdatei < ") + name + QStringLiteral(" > wurde geladen."));
    Grid2_->setCaption(SummenTitel(tippPfad));
    cmdButton_[4]->setEnabled(modell_.berichtbar());
}

// Ties the tip grid to a record file that stays open in tippGridDatei_, so a long list is read
// just where it is drawn. A file that cannot be opened leaves the headings without rows.
void frmGewinne::TippGrid_fill(const QString& path)
{
    TippGrid_->clear();
    TippGrid_->beginUpdate();
    TippGrid_->addColumn(QStringLiteral("tippnr"), QStringLiteral("TippNr"), 700, GridAlign::Right, GridAlign::Right);
    for (int i = 1; i <= 10; ++i)
        TippGrid_->addColumn(QStringLiteral("z%1").arg(i), QStringLiteral("Z%1").arg(i, 2, 10, QLatin1Char('0')), 420,
                             GridAlign::Center, GridAlign::Center);
    tippGridDatei_ = std::make_unique<RecordFile<TippSatz>>(path);
    qint64 n = 0;
    if (tippGridDatei_->openRead())
        n = tippGridDatei_->count();
    setStatus(FormatDeutsch(static_cast<qint64>(n), kFormatAnzahl) + QStringLiteral(" Tippreihen werden geladen"));
    TippGrid_->setVirtualRows(n, [this](platform::VirtualRow& r) {
        // The pointer is tested because the file may have been released while the grid still has
        // rows; such a row, like one that cannot be read, stays blank.
        TippSatz t;
        if (!tippGridDatei_ || !tippGridDatei_->read(r.row(), t))
            return;
        r.setText(1, QString::number(r.row()));
        for (int i = 0; i < 10; ++i) {
            const int z = t.z[static_cast<size_t>(i)];
            r.setText(2 + i, z == 0 ? QString() : QString::number(z));
        }
    });
    TippGrid_->endUpdate();
    if (n > 0)
        TippGrid_->setCurrentRow(n);
    sevProgressBar1_->setValue(0);
    TippGrid_->scrollToRow(TippGrid_->currentRow());
}

// Keeps check box and grid in step, whether the user clicks or a command calls it. The grid has to
// be raised because it covers the same area as the draw grid and the summary.
void frmGewinne::tippsZeigen(bool an)
{
    chkShow_->setChecked(an);
    TippGrid_->setVisible(an);
    if (an)
        TippGrid_->raise();
}

// ====================================================================== evaluation and summary

void frmGewinne::Gewinne_ermitteln()
{
    Label1_->show();
    // QProgressBar counts in int, so a larger number of tip rows is cut to INT_MAX; this limits
    // the bar, not the evaluation.
    sevProgressBar1_->setRange(0, static_cast<int>(std::min<int64_t>(modell_.AnzTippreihen(), INT_MAX)));
    sevProgressBar1_->setValue(1);
    // Copied out of the model on the window's thread before the worker starts, so the worker
    // touches no grid and a later change of the selection cannot reach it. The current row goes
    // along for the case that nothing is selected.
    const std::vector<ZiehungsSatz> gewaehlt = modell_.gewaehlt(Grid1_->selectedRows(), Grid1_->currentRow());
    if (Grid1_->selectedCount() == 0)
        setPanel(3, GewaehltText(0), true, 200);
    // On the worker: the window reads nothing of the model until the evaluation has ended.
    const Ergebnis e = mitLauf(true, [&](const Fortschritt& f) { return modell_.Gewinne_ermitteln(gewaehlt, f).status(); });
    sevProgressBar1_->setValue(0);
    setStatus(GeprueftText(modell_.ergebnis()->AnzTippreihen));
    if (e.istFehler())
        ShowMsgBox(e.grund, vbCritical, QStringLiteral("Gewinnermittlung"));
    // Also runs after an error or a cancel and shows the result the model holds.
    Grid2_fill();
}

// Fills the summary in two passes: first columns of standard width and the rows, then widths that
// follow the values. Columns 1 to 3 are type, tips and wins, 4 to 13 the hit classes 0 and 2 to
// 10, and 14 the amount.
void frmGewinne::Grid2_fill()
{
    // Until the end RowChange is ignored; a row becoming current during the filling would
    // otherwise start a detail evaluation.
    grid2Fuellt_ = true;
    const int w = (tw(Grid2_->width()) - 4000) / 10;
    Grid2_->clear();
    Grid2_->beginUpdate();
    Grid2_->addColumn(QStringLiteral("typ"), QStringLiteral("Typ"), 600, GridAlign::Right, GridAlign::Right);
    Grid2_->addColumn(QStringLiteral("tAnz"), QStringLiteral("Anz.Tipps"), 1000, GridAlign::Right, GridAlign::Right);
    Grid2_->addColumn(QStringLiteral("wAnz"), QStringLiteral("Gewinne"), 900, GridAlign::Right, GridAlign::Right);
    Grid2_->addColumn(QStringLiteral("t0"), QStringLiteral("0 Treffer"), std::max(0, w), GridAlign::Right, GridAlign::Center);
    for (int h = 2; h <= 10; ++h)
        Grid2_->addColumn(QStringLiteral("t%1").arg(h), QStringLiteral("%1 Treffer").arg(h), std::max(0, w),
                          GridAlign::Right, GridAlign::Center);
    Grid2_->addColumn(QStringLiteral("win"), QStringLiteral("Gewinn in Euro"), 1400, GridAlign::Right, GridAlign::Center);
    Grid2_->endUpdate();
    Grid2_->show();
    Grid2_->raise();
    const std::vector<QStringList> zeilen = SummenZeilen(*modell_.ergebnis());
    for (const QStringList& zeile : zeilen)
        Grid2_->addRow(zeile);
    // Large lists: the columns widen to their values. The summary has no room for a scroll
    // bar, which would hide its last row: the ten hit columns share what the others leave of
    // the width, each as wide as its values need, the narrower ones equally wide.
    const auto nachText = [&](int c) {
        // Columns count from 1 and the texts of a row from 0; value() gives an empty text where a
        // row is shorter.
        for (const QStringList& zeile : zeilen)
            Grid2_->widenColumnToText(c, zeile.value(c - 1));
        return Grid2_->columnWidth(c);
    };
    // The total of the standard widths, from which the four outer columns take what they need.
    // With w = 800 it is 11900; if the amount column grows from 1400 to 1900, 7500 remain for the
    // ten hit columns, 750 each as long as none needs more.
    int platz = 600 + 1000 + 900 + 1400 + 10 * std::max(0, w);
    for (int c : {1, 2, 3, 14})
        platz -= nachText(c);
    std::vector<int> bedarf;
    for (int c = 4; c <= 13; ++c) {
        // Set to 0 first, so that the widening yields the bare need of the values and not the
        // standard width given above.
        Grid2_->setColumnWidth(c, 0);
        bedarf.push_back(nachText(c));
    }
    const std::vector<int> breite = BreitenTeilen(bedarf, platz);
    for (int c = 4; c <= 13; ++c)
        Grid2_->setColumnWidth(c, breite[static_cast<size_t>(c - 4)]);
    Form_Resize();   // room for a sideways bar when the widths still do not fit
    grid2Fuellt_ = false;
    sevProgressBar1_->setValue(0);
    // The first test covers a cancelled evaluation, the second a cancel of the command at another
    // step, such as the loading of the draws before it.
    setStatus(modell_.ergebnis().istAbgebrochen() || abgebrochen() ? QStringLiteral("die Gewinnermittlung wurde abgebrochen!")
                                                                   : QStringLiteral("die Gewinnermittlung ist fertig."));
    grid1Zeigen(false);
    QDir().mkpath(platform::inProgramFolder(QStringLiteral("Report")));
}

// Opens the details of the clicked type: the check in the model, then the build of the file, then
// the grid that reads it. Clicks are ignored while the summary is being filled or a command is
// running.
void frmGewinne::Grid2_RowChange(qint64 row)
{
    if (grid2Fuellt_ || platform::LangerBefehl::laeuft(this) || row < 1 || row > 9)
        return;
    // The nine rows stand for the types 2 to 10: row 1 is type 2, row 9 is type 10.
    const int t = static_cast<int>(row) + 1;
    setStatus(QString());
    if (const Ergebnis e = modell_.typPruefen(t); !e) {
        ShowMsgBox(e.grund, vbInformation, e.titel);
        return;
    }
    TypGrid_->setCaption(modell_.detailTitel(t));
    TypGrid_->show();
    const GewinnModell& m = *modell_.ergebnis();
    MeldungText = ZeitraumText(m.DatumVon, m.DatumBis, m.AnzZiehungen);
    setStatus(MeldungText);
    GewinneTyp_erstellen(t);
    TypGrid_fill(t);
}

void frmGewinne::GewinneTyp_erstellen(int t)
{
    // A long operation like the commands: the other commands cannot change the evaluation
    // under it.
    alsBefehl([&] {
        setStatus(QStringLiteral("ermittle Gewinne der Tipps Typ%1, bitte warten...").arg(t));
        Sanduhr(true);
        QDir().mkpath(platform::inProgramFolder(QStringLiteral("DAT")));
        // TypGrid_fill() forms the same path from t, which is how the records built here reach the
        // grid.
        const QString ziel = GewinneTypPfad(t);
        const Ergebnis d = mitLauf(true, [&](const Fortschritt& f) { return modell_.GewinneTyp_erstellen(t, ziel, f).status(); });
        Sanduhr(false);
        sevProgressBar1_->setValue(0);
        if (d.istFehler()) {
            setStatus(QStringLiteral("Fehler in der Gewinnermittlung"));
            // arg() replaces each occurrence of %1, so one call fills in the type in both
            // sentences.
            ShowPlainMsgBox(QStringLiteral("Bei der Gewinnermittlung Kenotyp%1 ist ein Fehler aufgetreten.\r\n"
                                           "Die Gewinne für KenoTyp%1 können nicht angezeigt werden.")
                                .arg(t),
                            vbInformation, QStringLiteral("Fehler in der Gewinnermittlung"));
        } else {
            setStatus(d.istAbgebrochen() || abgebrochen() ? QStringLiteral("Gewinnermittlung abgebrochen")
                                                          : QStringLiteral("Gewinnermittlung beendet"));
        }
    });
}

// Shows the record file of type t: a row per tip, the hit counts as columns and the totals in the
// footer. Without the file the grid is left as it is.
void frmGewinne::TypGrid_fill(int t)
{
    const QString pfad = GewinneTypPfad(t);
    if (!QFileInfo(pfad).isFile())
        return;
    // Drops the file shown before; rows drawn before the new one is in place find no file and stay
    // blank.
    typDatei_.reset();
    // The tip column grows with the type, 330 twips per number. In a grid of 12000 twips type 10
    // takes 3300 and leaves (12000 - 4000) / 10 = 800 for each hit column.
    const int wTipp = t * 330;
    const int wHit = (tw(TypGrid_->width()) - (wTipp + 700)) / 10;
    TypGrid_->clear();
    TypGrid_->beginUpdate();
    TypGrid_->addColumn(QStringLiteral("tippnr"), QStringLiteral("TippNr"), 700, GridAlign::Right, GridAlign::Right);
    TypGrid_->addColumn(QStringLiteral("tipprow"), QStringLiteral("Tipp-Reihe"), wTipp);
    // Hit counts in column order, without 1: entry i belongs to column 3 + i. The row callback and
    // the footer use the same order.
    std::array<int, 10> klassen = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // A bit mask: bit h is set when the type has a prize class for h hits. Columns whose bit is
    // clear are created but hidden, so the column numbers stay the same for all types.
    const uint32_t zahlt = GewinnKlassen(t);
    for (int h : klassen) {
        const int c = TypGrid_->addColumn(QStringLiteral("t%1").arg(h), QStringLiteral("%1 Treffer").arg(h), std::max(0, wHit),
                                          GridAlign::Right, GridAlign::Center);
        TypGrid_->setColumnHidden(c, !((zahlt >> h) & 1));
    }
    typDatei_ = std::make_unique<RecordFile<GewinneTypSatz>>(pfad);
    qint64 saetze = 0;
    if (typDatei_->openRead())
        saetze = typDatei_->count();
    // The last record holds the sums and is not a row, hence the - 1. A file that is empty or
    // could not be opened gives 0 rows, not -1.
    TypGrid_->setVirtualRows(std::max<qint64>(0, saetze - 1), [this, zahlt, klassen](platform::VirtualRow& r) {
        GewinneTypSatz s;
        if (!typDatei_ || !typDatei_->read(r.row(), s))
            return;
        r.setText(1, s.tippnr == 0 ? QString() : QString::number(s.tippnr));
        r.setText(2, s.tipprowText());
        for (size_t i = 0; i < klassen.size(); ++i) {
            const int h = klassen[i];
            const int32_t v = s.t[static_cast<size_t>(h)];
            r.setText(3 + static_cast<int>(i), v > 0 ? FormatDeutsch(v, kFormatAnzahl) : QStringLiteral("--"));
            r.setBold(3 + static_cast<int>(i), v > 0 && ((zahlt >> h) & 1));
        }
    });
    // Widens the column once for the largest number it may show, since the rows are not all read
    // beforehand.
    TypGrid_->widenColumnToText(1, QString::number(std::max<qint64>(saetze, modell_.AnzTippreihen())));
    TypGrid_Summen(klassen);
    TypGrid_->setFooterVisible(true);
    TypGrid_->endUpdate();
    // More than one record means at least one tip row besides the sum record.
    if (saetze > 1)
        TypGrid_->setCurrentRow(1);
}

// Writes the totals into the footer. The last record of the file serves as the fallback; valid
// totals in the model replace it. Without either the footer shows zeros.
void frmGewinne::TypGrid_Summen(const std::array<int, 10>& klassen)
{
    // The sum record stops at the 32-bit limit; the footer shows the true totals of the build.
    std::array<int64_t, 11> summen{};
    GewinneTypSatz s;
    if (typDatei_ && typDatei_->read(typDatei_->count(), s))
        for (size_t h = 0; h <= 10; ++h)
            summen[h] = s.t[h];
    if (modell_.detailSummenGueltig())
        summen = modell_.detailSummen();
    TypGrid_->setFooterText(1, QString());
    TypGrid_->setFooterText(2, QStringLiteral("TREFFERSUMMEN"));
    // The footer follows the order of klassen, so the total for 1 hit, which summen also has room
    // for, appears in no column.
    for (size_t i = 0; i < klassen.size(); ++i) {
        const QString summe = FormatDeutsch(summen[static_cast<size_t>(klassen[i])], kFormatAnzahl);
        TypGrid_->setFooterText(3 + static_cast<int>(i), summe);
        TypGrid_->widenColumnToText(3 + static_cast<int>(i), summe);   // no count is larger than its sum
    }
}

// ====================================================================== status bar

QLabel* frmGewinne::Panel(int index) const
{
    return StatusBar1_->Panel(index);
}

// The text goes to the model as well as to panel 4, so the two agree as long as texts are set
// through here.
void frmGewinne::setStatus(const QString& text)
{
    modell_.setStatus(text);
    StatusBar1_->Panel(4)->setText(text);
}

// With breiteAusText the width follows the length of the text, 100 per character plus zuschlag: 12
// characters with 300 give 1500. Otherwise the panel keeps its width.
void frmGewinne::setPanel(int index, const QString& text, bool breiteAusText, int zuschlag)
{
    StatusBar1_->Panel(index)->setText(text);
    if (breiteAusText)
        StatusBar1_->setBreite(index, 100 * static_cast<int>(text.size()) + zuschlag);
}

// ---------------------------------------------------------------------------------------------
// HTML reports

void frmGewinne::mnuHTMLReport_Click(int Index)
{
    // Must be set before either report runs, since reportMachen() takes its target from this
    // member. Index is 0 or 1 as wired to the two menu entries in the constructor.
    ReportDatei_ = modell_.ReportDatei(platform::resolvePath(platform::programFolder(), QStringLiteral("Report")));
    if (Index == 0)
        HTMLReport_Gewinnverteilung();
    else if (Index == 1)
        HTMLReport_Trefferauswertung();
}

void frmGewinne::HTMLReport_Gewinnverteilung()
{
    reportMachen(Grid2_, modell_.summenUntertitel(), true);
}

// Relies on a detail type being present; the menu entry that leads here is disabled otherwise.
void frmGewinne::HTMLReport_Trefferauswertung()
{
    reportMachen(TypGrid_, modell_.detailTitel(modell_.detailTyp()), false);
}

// Connects a grid's report events to the texts of the model. zusammenfassung is kept by value in
// the footer's handler, so a grid stays tied to one kind of report: Grid2_ to the summary,
// TypGrid_ to the details.
void frmGewinne::reportEreignisse(platform::DataGrid* grid, bool zusammenfassung)
{
    using platform::DataGrid;
    connect(grid, &DataGrid::ReportHeader, this,
            [this](int, int, QString& text) { text = modell_.berichtKopf(QDate::currentDate()); });
    connect(grid, &DataGrid::ReportFooter, this, [this, zusammenfassung](int page, int pages, qint64 rows, QString& text) {
        text = zusammenfassung ? modell_.summenFuss(page, pages, rows) : modell_.detailFuss(page, pages);
    });
    connect(grid, &DataGrid::ReportButton, this, [this](int button, bool& cancel) {
        // Button 5 closes the preview: anything but "Ja" cancels the closing, "Ja" enables the
        // report button again.
        if (button == 5) {
            if (ShowPlainMsgBox(QStringLiteral("Quotara-Report wirklich schließen?"), vbYesNo + vbQuestion,
                                QStringLiteral("Beenden"))
                != vbYes)
                cancel = true;
            else
                cmdButton_[4]->setEnabled(true);
        }
        // 4 (print): the preview prints the page it shows
    });
}

// Writes the grid to ReportDatei_ and, if that succeeds, shows the preview and opens the file. A
// cancelled export ends without a message; an error is reported together with its cause.
void frmGewinne::reportMachen(platform::DataGrid* grid, const QString& untertitel, bool zusammenfassung)
{
    // The handlers are connected once per grid. Connecting them at each report would run them
    // several times, and the question at closing would come up again for each earlier report.
    if (!reportVerbunden_.contains(grid)) {
        reportEreignisse(grid, zusammenfassung);
        reportVerbunden_.insert(grid);
    }
    Sanduhr(true);
    cmdButton_[4]->setEnabled(false);
    if (zusammenfassung)
        Label1_->setVisible(true);
    grid->setReportTitle(QStringLiteral("Gewinnermittelung im KENO"));
    grid->setReportSubtitle(untertitel);
    grid->setReportRowsPerPage(gewinne::Gewinnermittlung::berichtZeilenJeSeite());
    QDir().mkpath(QFileInfo(ReportDatei_).absolutePath());
    // Runs on the window's thread because exportHtml() works on the grid, which is a widget. The
    // throttle sits between the rows and the runner's progress, and its answer goes back to the
    // export.
    const Ergebnis e = mitLauf(false, [&](const Fortschritt& f) {
        platform::ProgressThrottle takt(f);
        return grid->exportHtml(ReportDatei_, [&](qint64 row, qint64 rows) { return takt(row, rows); });
    });
    Sanduhr(false);
    if (e.istOk()) {
        // The report is made: while its preview is open the window shows no run of it.
        sevProgressBar1_->setValue(0);
        // The run is over, so there is nothing left to cancel while the preview is open.
        cmdButton_[1]->setEnabled(false);
        grid->showReportPreview(isMaximized());
        OeffnenFehlerZeigen(DateiOeffnen(ReportDatei_, QStringLiteral("Der Report")));
    } else {
        // No report window to close: the button comes back at once.
        cmdButton_[4]->setEnabled(true);
    }
    if (e.istFehler()) {
        ShowPlainMsgBox(platform::mitUrsache(QStringLiteral("Der Report ") + ReportDatei_
                                                 + QStringLiteral(" konnte nicht geschrieben werden."),
                                             e.grund),
                        vbCritical, QStringLiteral("HTML-Report"));
    }
}
