/*
 * Lets the player give each play slip of a tip list a Plus 5 number and a stake, by hand, by
 * copying down a column or at random, and writes them back to the list's file. liste_ holds the
 * slips and pfad_ the file; the grid is only a view that asks zeileAnzeigen for each row's text,
 * so a bulk change alters liste_ and then refreshes the grid. A load runs on a worker, then fills
 * the grid and sets the flags gespeichert_ and bearbeitet_, which closeEvent consults. Handlers
 * that use or store the values end an open cell edit first, so that the entry counts.
 */
#include "slips/formScheinNrVergabe.h"

#include "core/formate.h"
#include "core/globals.h"
#include "core/modDateien.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/modSubroutinen_ui.h"
#include "core/tipplisteoeffnen_ui.h"
#include "platform/fensterplatz_ui.h"
#include "platform/appdirs.h"
#include "platform/codec1252.h"
#include "platform/datagrid_ui.h"
#include "platform/farben_ui.h"
#include "platform/langerbefehl_ui.h"
#include "platform/sound.h"
#include "platform/statusleiste_ui.h"
#include "platform/twips_ui.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

using namespace scheine;

namespace {

using platform::px;
using platform::pxH;
using platform::tw;
using platform::twH;

using platform::CRLF;

// Columns of Grid1.
enum : int { SpSchein = 1, SpSep = 2, SpPlus5 = 3, SpEinsatz = 4 };

// Measures of the design, in twips.
constexpr int kGridLinks = 60;
// With the margin of 60 on both sides of the grid, the info text starts at 60 + 3735 + 60 = 3855.
constexpr int kGridBreite = 3735;
constexpr int kButtonBreite = 1500;
constexpr int kButtonHoehe = 435;
constexpr int kButtonsHoehe = 900;
// At this width the button strip is 10600 - 3915 + 30 = 6715 wide. Four buttons with their gaps
// take 4 * 1560 = 6240, so they still fit; a further button or a wider one needs a larger minimum.
constexpr int kMinBreite = 10600;

} // namespace

// The random generator starts from a fresh seed per window; setZufallsStart replaces it when a
// repeatable sequence is wanted.
FormScheinNrVergabe::FormScheinNrVergabe(QWidget* parent) : QDialog(parent), zufall_(std::random_device{}())
{
    setObjectName(QStringLiteral("FormScheinNrVergabe"));
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    platform::escSchliesstNicht(this);   // Esc belongs to the load's runner

    Grid1_ = new platform::DataGrid(this);
    Grid1_->setObjectName(QStringLiteral("Grid1"));
    Grid1_->setCaption(QStringLiteral("TippListe"));
    Grid1_->setEditable(true);
    // Editing is refused while a long command runs, because a load replaces the list the cell
    // belongs to. Otherwise only the Plus 5 and stake columns open; the slip number is merely the
    // row's position.
    connect(Grid1_, &platform::DataGrid::BeforeEdit, this, [this](int column, bool& cancel) {
        cancel = platform::LangerBefehl::laeuft(this) || (column != SpPlus5 && column != SpEinsatz);
    });
    // A single click is enough to open an editable cell. The conditions are those of BeforeEdit,
    // turned round, and the two must be kept in step.
    connect(Grid1_, &platform::DataGrid::CellMouseDown, this, [this](qint64 row, int column) {
        if (!platform::LangerBefehl::laeuft(this) && (column == SpPlus5 || column == SpEinsatz))
            Grid1_->editCell(row, column);
    });
    // EditChange reports only the text, so the column being edited is remembered here for it.
    connect(Grid1_, &platform::DataGrid::EditBegin, this, [this] { editSpalte_ = Grid1_->currentColumn(); });
    connect(Grid1_, &platform::DataGrid::EditKeyPress, this, [](int& key) {
        // Digits and Backspace are typed; Enter ends the edit and moves on; the rest beeps.
        if ((key >= '0' && key <= '9') || key == 8 || key == 13 || key == 9)
            return;
        key = 0;
        platform::beep();
    });
    // A full cell moves on by itself: five characters for Plus 5, four for the stake. "1000"
    // therefore jumps at once, while "200" waits for Enter. The limits match the setMaxLength
    // calls in Grid1_fill.
    connect(Grid1_, &platform::DataGrid::EditChange, this, [this](const QString& text) {
        if ((editSpalte_ == SpPlus5 && text.size() >= 5) || (editSpalte_ == SpEinsatz && text.size() >= 4))
            Grid1_->nextCell();
    });
    // The text is passed by reference, so the corrected form takes the place of what was typed.
    connect(Grid1_, &platform::DataGrid::ValidateCell, this, [](qint64, int column, QString& text) {
        if (column == SpPlus5)
            text = scheinnr::plus5Korrigiert(text);
        else if (column == SpEinsatz)
            text = scheinnr::einsatzKorrigiert(text);
    });
    // Grid rows count from 1 and the vector from 0, so row 1 is scheine[0]; a row outside the list
    // is ignored. The values are stored as integers, which keep no leading zeros, so zeileAnzeigen
    // has plus5Text build the text for display. The change reaches only memory here, and the flags
    // record that the file is behind.
    connect(Grid1_, &platform::DataGrid::AfterEdit, this, [this](qint64 row, int column, const QString& text) {
        if (row < 1 || row > static_cast<qint64>(liste_.scheine.size()))
            return;
        scheinnr::Schein& s = liste_.scheine[static_cast<size_t>(row - 1)];
        if (column == SpPlus5)
            s.nr = static_cast<int32_t>(Val(text));
        else if (column == SpEinsatz)
            s.einsatz = static_cast<int32_t>(Val(text));
        gespeichert_ = false;
        bearbeitet_ = true;
        knoepfe_[1]->setEnabled(true);
    });
    connect(Grid1_, &platform::DataGrid::HeaderClick, this, &FormScheinNrVergabe::Grid1_HeaderClick);

    txtInfo_ = new QPlainTextEdit(this);
    txtInfo_->setObjectName(QStringLiteral("txtInfo"));
    txtInfo_->setReadOnly(true);
    txtInfo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont info(QStringLiteral("Verdana"));
    info.setPointSizeF(9.75);
    txtInfo_->setFont(info);

    picButtons_ = new QWidget(this);
    picButtons_->setObjectName(QStringLiteral("picButtons"));
    picButtons_->setAutoFillBackground(true);
    sevProgressBar1_ = new QProgressBar(picButtons_);
    sevProgressBar1_->setObjectName(QStringLiteral("sevProgressBar1"));
    sevProgressBar1_->setTextVisible(false);
    sevProgressBar1_->setValue(0);
    platform::balkenNurBeiFortschritt(sevProgressBar1_);

    // The number at the head of each entry is the index used with knoepfe_[...] throughout the
    // class, so changing one means changing the layout, the enabling and the cancel button handed
    // to the load as well.
    knoepfe_.bauen(picButtons_, {
        {0, QStringLiteral("Schli&eßen"), QStringLiteral("Schließen"), QStringLiteral("des Eingabefensters."), [this] { close(); }},
        {1, QStringLiteral("&Speichern"), QStringLiteral("Speichern"), QStringLiteral("der Plus5-Nummern in der aktuell geöffneten Tippliste."),
         [this] { ScheinNr_speichern(); }},
        {2, QStringLiteral("&Öffnen"), QStringLiteral("Öffnen"),
         QStringLiteral("einer Tippliste zur Vergabe der Scheinnummern für die einzelnen Spielscheine."), [this] { Tippliste_oeffnen(); }},
        {3, QStringLiteral("Plus5 per &Zufall"), QStringLiteral("Plus5 per Zufall"), QStringLiteral("erzeugt 5-stellige Zahlen für die gesamte Tippliste."),
         [this] { Plus5_Zufall(); }},
        {4, QStringLiteral("Ab&brechen")},   // the load's runner hears it itself and stops at its next report
    });
    knoepfe_.balkenFolgt(sevProgressBar1_);
    knoepfe_[3]->setEnabled(false);
    knoepfe_[4]->hide();

    using platform::StatusPanel;
    StatusBar1_ = new platform::Statusleiste(
        {
            {1440},
            {1440},
            {1440},
            {0, StatusPanel::Dehnen},
        },
        this);
    StatusBar1_->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1_->setSizeGripEnabled(false);
    StatusBar1_->Panel(1)->setText(QStringLiteral("Dateiname"));
    StatusBar1_->Panel(2)->setText(QStringLiteral("Anzahl geladener Tippreihen"));
    StatusBar1_->Panel(3)->setText(QStringLiteral("Anzahl der Spielscheine"));
    StatusBar1_->Panel(4)->setText(QStringLiteral("Status"));

    // Comes last because placing the window can lead to Form_Resize, which uses the grid, the info
    // text, the buttons and the status bar without testing for null.
    Form_Load();
}

FormScheinNrVergabe::~FormScheinNrVergabe() = default;

QLabel* FormScheinNrVergabe::Panel(int i) const { return StatusBar1_->Panel(i); }

// The same seed followed by the same calls gives the same numbers again.
void FormScheinNrVergabe::setZufallsStart(uint32_t seed) { zufall_.seed(seed); }

// Shown by Form_Load when the .nfo file is not in the program folder. The empty strings in the
// list become blank lines when it is joined.
QString FormScheinNrVergabe::eingebauteHilfe()
{
    const QStringList zeilen = {
        QStringLiteral("Kurzanleitung zur Bedienung:"),
        QString(21, QLatin1Char('=')),
        QStringLiteral("Falls derzeit keine Tippliste geöffnet ist, laden Sie eine Tippliste zur Bearbeitung der "
                       "Plus5-Nr.(- bzw. ScheinNr.) über den Schalter [Öffnen]"),
        QString(),
        QStringLiteral("Auch wenn keine Plus5-Teilnahme gewünscht ist, wird die 5-stellige Plus5-Nummer für die "
                       "Online-Tippabgabe benötigt."),
        QStringLiteral("Für die Ausgabe des Spielscheines auf dem Drucker wird die Plus5-Nr. nicht benötigt, da hier "
                       "die auf dem Spielschein abgedruckte Nummer maßgebend ist."),
        QString(),
        QStringLiteral("Der Einsatz je Spielschein muss in Euro-Cent erfolgen, Einsätze je Tippreihe können nicht "
                       "getätigt werden."),
        QStringLiteral("Zulässige Eingaben für den Einsatz pro Spielschein sind: 100, 200, 500 oder 1000, alle anderen "
                       "Eingaben werden durch 100 ersetzt."),
        QString(),
        QStringLiteral("Über den Schalter [Plus5 per Zufall] können Plus5-Nummern per Zufall erzeugt und der Tippliste "
                       "zugewiesen werden."),
        QStringLiteral("Der Schalter [Plus5 per Zufall] wird aktiv sobald eine Tippliste geladen wurde."),
        QString(),
        QStringLiteral("Durch einen Klick auf den Spaltenbezeichner 'PLUS5' wird die Plus5-Nr. der aktuellen Zeile "
                       "(blau) in den nachfolgenden Zeilen enumeriert."),
        QStringLiteral("Durch einen Klick auf den Spaltenbezeichner 'Einsatz' wird der Spieleinsatz der aktuellen "
                       "Zeile auf die nachfolgenden Zeilen übertragen."),
        QString(),
        QStringLiteral("Das Anklicken einer gelb oder rosa hinterlegten Zelle, aktiviert diese zur manuellen "
                       "Bearbeitung."),
        QStringLiteral("Nach Abschluß der manuellen Bearbeitung - z.B. durch betätigen der Return-Taste - wird die "
                       "Eingabe nötigenfalls 5.stellig formatiert."),
        QString(),
        QStringLiteral("Die endgültige Übernahme der bearbeiteten Plus5-Nummern oder der Einsätze erfolgt über den "
                       "Schalter [Speichern]."),
    };
    return zeilen.join(CRLF);
}

// ====================================================================== life cycle

void FormScheinNrVergabe::Form_Load()
{
    SetXPIcon(this);
    // In the work area beside the main window's grid; centred over the main window when
    // the desktop has no room beside it.
    int breite = std::max(RechtsBreite, kMinBreite);
    int hoehe = InnenHoehe > 0 ? InnenHoehe : 8000;
    int links = RechtsLeft;
    const QScreen* bildschirm = QGuiApplication::primaryScreen();
    // Without a screen the width counts as 0, which selects the centring branch below.
    const int desktopBreite = bildschirm ? tw(bildschirm->availableGeometry().width()) : 0;
    if (desktopBreite < breite + RechtsLeft) {
        const QWidget* haupt = parentWidget() ? parentWidget()->window() : nullptr;
        const int hauptBreite = haupt ? tw(haupt->frameGeometry().width()) : desktopBreite;
        // For a main window 12000 wide at x = 600 and a dialog of 10600, the left edge is (12000 -
        // 10600) / 2 + 600 = 1300. Without a parent the desktop width is used and the offset is 0.
        links = (hauptBreite - breite) / 2 + (haupt ? tw(haupt->x()) : 0);
    }
    platform::FensterAufFlaeche(this, QRect(px(links), pxH(InnenTop), px(breite), pxH(hoehe)));
    setWindowTitle(Get_Caption(QStringLiteral("Vergabe der ScheinNr."), true));

    const QString nfo = platform::inProgramFolder(QStringLiteral("Dokumente/ScheinNrVergabe.nfo"));
    txtInfo_->setPlainText(FileExists(nfo) ? ReadWholeFile(nfo) : eingebauteHilfe());
}

void FormScheinNrVergabe::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Later shows of the same window stop here, so hiding and showing it again does not reload the
    // list over values the player has entered.
    if (!ersteAnzeige_)
        return;
    ersteAnzeige_ = false;
    // First painted, then the list of the main window is loaded.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !TippDatei.isEmpty())
            Do_LoadTipp(TippDatei);
    });
}

void FormScheinNrVergabe::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

// Lays everything out by hand in twips, converting to pixels only at the setGeometry calls.
// Heights are held at 0 or above where a low window would make them negative.
void FormScheinNrVergabe::Form_Resize()
{
    if (isMinimized())
        return;
    Set_MinFormSize(this, kMinBreite, 0);
    const QPalette p = FensterHintergrund(this, Farbschema);
    picButtons_->setPalette(p);
    const FarbSchema& s = farbSchema(Farbschema);
    Grid1_->setColors(bgrFarbe(s.hell), bgrFarbe(s.dunkel), Qt::black, Qt::white, Qt::white);

    const int innenBreite = tw(width());
    const int innenHoehe = twH(height());
    const int statusHoehe = twH(StatusBar1_->sizeHint().height());
    StatusBar1_->setGeometry(0, height() - StatusBar1_->sizeHint().height(), width(), StatusBar1_->sizeHint().height());
    Grid1_->setGeometry(px(kGridLinks), pxH(60), px(kGridBreite), pxH(std::max(0, innenHoehe - (statusHoehe + 60))));
    const int infoLinks = kGridLinks + kGridBreite + 60;
    // The 180 stands for three gaps of 60, so the text ends 60 before the right edge: at 10600 it
    // starts at 3855 and is 6685 wide, reaching 10540.
    const int infoBreite = std::max(0, innenBreite - (kGridBreite + 180));
    const int buttonsBreite = infoBreite + 30;
    const int buttonsTop = innenHoehe - (statusHoehe + kButtonsHoehe);
    picButtons_->setGeometry(px(innenBreite - buttonsBreite), pxH(buttonsTop), px(buttonsBreite), pxH(kButtonsHoehe));
    txtInfo_->setGeometry(px(infoLinks), pxH(60), px(infoBreite), pxH(std::max(0, buttonsTop - 120)));
    // Schließen rightmost, then Speichern, then Öffnen, then Plus5 per Zufall; Abbrechen in
    // the place of Speichern.
    const int oben = kButtonsHoehe - kButtonHoehe - 60;
    // Counts places from the right, hence the i - 1 for the button: place 1 is button 0, and at a
    // strip width of 6715 it starts at 6715 - 1560 = 5155.
    for (int i = 1; i <= 3; ++i)
        knoepfe_[i - 1]->setGeometry(px(buttonsBreite - i * (kButtonBreite + 60)), pxH(oben),
                                                            px(kButtonBreite), pxH(kButtonHoehe));
    knoepfe_[3]->setGeometry(px(buttonsBreite - 4 * (kButtonBreite + 60)), pxH(oben), px(kButtonBreite), pxH(kButtonHoehe));
    knoepfe_[4]->setGeometry(knoepfe_[1]->geometry());
    // An x above 0 is kept, so a bar that has been moved stays where it is when the window is
    // resized; otherwise it goes above Schließen.
    sevProgressBar1_->setGeometry(sevProgressBar1_->x() > 0 ? sevProgressBar1_->x() : knoepfe_[0]->x(), pxH(120),
                                  px(kButtonBreite), pxH(195));
}

void FormScheinNrVergabe::closeEvent(QCloseEvent* event)
{
    if (platform::LangerBefehl* lauf = platform::LangerBefehl::laufIn(this)) {
        // The runner cancels the load and closes the window when it has ended.
        lauf->abbrechen();
        event->ignore();
        return;
    }
    // Ending the edit with true comes before the test of the flags, because AfterEdit is what sets
    // them for a cell still open.
    Grid1_->endEdit(true);
    if (!gespeichert_ && bearbeitet_) {
        const int a = ShowMsgBox(QStringLiteral("Sollen die letzten Änderungen vor dem Schließen gespeichert werden?"), vbYesNoCancel + vbQuestion,
                                 QStringLiteral("Scheinnummern speichern"));
        // A refused or failed save keeps the window open with the player's values.
        if (a == vbCancel || (a == vbYes && !ScheinNr_speichern())) {
            event->ignore();
            return;
        }
    }
    Sanduhr(false);
    QDialog::closeEvent(event);
}

// ====================================================================== buttons

void FormScheinNrVergabe::Tippliste_oeffnen()
{
    pfad_.clear();
    knoepfe_[1]->setEnabled(false);
    // Taken as the File menu's "Öffnen" takes a list: an old list is converted first, a
    // foreign file only on the player's word. A missing one is not created.
    platform::LangerBefehlTeile t;
    t.fenster = this;
    t.balken = sevProgressBar1_;
    t.panel = Panel(4);
    t.sperren = {Grid1_, picButtons_};
    t.sanduhr = true;
    const QString name = TipplisteWaehlen(QStringLiteral("Keno-Tippliste öffnen"),
                                          QStringLiteral("Tipp-Dateien (*.KENO)|*.KENO"), t);
    if (!name.isEmpty())
        Do_LoadTipp(name);
    // The row count decides, not the outcome of the dialog: after a failed or cancelled load it is
    // 0, since Do_LoadTipp empties the grid first, while a file choice that was called off leaves
    // the rows of the earlier list in place.
    knoepfe_[3]->setEnabled(Grid1_->rowCount() > 0);
}

// Replaces the current list with the one in the given file. Cancel, error, empty list and success
// each leave through ladeEnde, which puts the buttons back; a new way out must call it too.
void FormScheinNrVergabe::Do_LoadTipp(const QString& oTIPP)
{
    knoepfe_[4]->show();
    knoepfe_[4]->raise();
    knoepfe_[2]->setEnabled(false);
    // Ended with false, unlike elsewhere, as the entry belongs to a list about to be dropped. The
    // rows go before liste_ is replaced, because the grid's row callback reads from it.
    Grid1_->endEdit(false);
    Grid1_->clearRows();
    Grid1_->setCaption(QString());
    liste_ = scheinnr::ScheinListe{};
    pfad_ = oTIPP;
    // Copied before the worker starts, so the whole load uses one fixed value whatever happens to
    // the global meanwhile.
    const int t = TippsJeSchein;

    Ergebnis e;
    {
        platform::LangerBefehlTeile teile = knoepfe_.teile(this, 4, {Grid1_});
        teile.panel = Panel(4);
        teile.sanduhr = true;
        platform::LangerBefehl lauf(teile);
        // Read on a worker so the window keeps painting; the slips come over when it is done.
        // The worker's reports show every 50 ms: what it does shows before it starts.
        Panel(4)->setText(scheinnr::ladeText());
        // The worker fills a local list, so the window's own thread never sees liste_ half built
        // while it repaints.
        scheinnr::ScheinListe gelesen;
        e = lauf.imHintergrund([&](const platform::Progress& p) { return scheinnr::ScheineLaden(oTIPP, t, gelesen, p); });
        liste_ = std::move(gelesen);
    }
    // Tested ahead of the general failure, so that a cancel ends with a line in the status bar and
    // no error box. pfad_ stays set, but with no slips ScheinNr_speichern has nothing to write.
    if (e.istAbgebrochen()) {
        liste_.scheine.clear();
        liste_.zeilen = 0;
        Panel(4)->setText(QStringLiteral("Das Laden der Tippliste wurde abgebrochen!"));
        ladeEnde();
        return;
    }
    if (!e) {
        liste_ = scheinnr::ScheinListe{};
        ShowMsgBox(e.grund, vbCritical, QStringLiteral("Fehler beim Laden der Tippliste"));
        ladeEnde();
        return;
    }
    if (liste_.zeilen == 0) {
        ShowMsgBox(QStringLiteral("Der gewählte Tipp enthält keine Tippreihen.") + CRLF
                       + QStringLiteral("Bitte wählen Sie einen anderen Tipp."),
                   vbInformation, QStringLiteral("Tipp ohne Inhalt"));
        ladeEnde();
        return;
    }
    const QString name = QFileInfo(oTIPP).fileName();
    const QString zeilen = formatAnzahl(liste_.zeilen);
    const QString scheine = formatAnzahl(static_cast<qint64>(liste_.scheine.size()));
    StatusBar1_->panelText(1, name);
    StatusBar1_->panelText(2, zeilen);
    StatusBar1_->panelText(3, scheine);
    Panel(4)->setText(QStringLiteral("Spielscheine geladen"));
    // What is in memory now equals the file, so closing straight after a load asks nothing.
    gespeichert_ = true;
    bearbeitet_ = false;
    Grid1_fill();
    knoepfe_[3]->setEnabled(true);
    ladeEnde();
}

void FormScheinNrVergabe::ladeEnde()
{
    sevProgressBar1_->setValue(0);
    knoepfe_[4]->hide();
    knoepfe_[2]->setEnabled(true);
    Sanduhr(false);
    // Closing was asked for while the list was loading: the runner closes the window now.
}

// Called by the grid for a row it wants to show. The row number doubles as the slip number, and a
// row outside the list is left blank.
void FormScheinNrVergabe::zeileAnzeigen(platform::VirtualRow& r) const
{
    const qint64 s = r.row();
    if (s < 1 || s > static_cast<qint64>(liste_.scheine.size()))
        return;
    const scheinnr::Schein& schein = liste_.scheine[static_cast<size_t>(s - 1)];
    r.setText(SpSchein, formatAnzahl(s));
    r.setBackColor(SpSep, QApplication::palette().color(QPalette::Button));
    r.setText(SpPlus5, scheinnr::plus5Text(schein.nr));
    r.setBold(SpPlus5, true);
    // The constant is in blue, green, red order: C0, FF, FF gives the pale yellow the help text
    // speaks of, and C0, C0, FF below gives its pink.
    r.setBackColor(SpPlus5, bgrFarbe(0xC0FFFF));
    r.setText(SpEinsatz, QString::number(schein.einsatz));
    r.setBold(SpEinsatz, true);
    r.setBackColor(SpEinsatz, bgrFarbe(0xC0C0FF));
}

void FormScheinNrVergabe::Grid1_fill()
{
    if (pfad_.isEmpty())
        return;
    // Its own progress display, whose first report is shown at once: the status says what is
    // built while it is built, whatever ran before.
    platform::LangerBefehlTeile teile;
    teile.fenster = this;
    teile.balken = sevProgressBar1_;
    teile.panel = Panel(4);
    teile.sanduhr = true;
    platform::LangerBefehl lauf(teile);
    // Reports step 1 of the slip count plus 1, so ten slips show 1 of 11 and the total cannot be 0
    // even for an empty list.
    lauf(1, static_cast<qint64>(liste_.scheine.size()) + 1, scheinnr::tabelleText());
    Grid1_->beginUpdate();
    Grid1_->clear();
    Grid1_->addColumn(QStringLiteral("sNr"), QStringLiteral("TippSchein"), 1250, platform::GridAlign::Right);
    Grid1_->addColumn(QStringLiteral("sep"), QString(), 120);
    Grid1_->addColumn(QStringLiteral("plus5"), QStringLiteral("PLUS5"), 1000, platform::GridAlign::Center);
    Grid1_->addColumn(QStringLiteral("einsatz"), QStringLiteral("Einsatz"), 1000, platform::GridAlign::Center);
    Grid1_->setMaxLength(SpPlus5, 5);
    Grid1_->setMaxLength(SpEinsatz, 4);
    // Only the row count is handed over; the texts are fetched from liste_ when needed. Later
    // changes to values therefore need just a refresh(), but a change in the number of slips needs
    // a new call here.
    Grid1_->setVirtualRows(static_cast<qint64>(liste_.scheine.size()),
                           [this](platform::VirtualRow& r) { zeileAnzeigen(r); });
    Grid1_->endUpdate();
    Grid1_->setCurrentRow(1);
    Grid1_->setCurrentColumn(SpPlus5);
    lauf(0, 0);   // the bar at 0, status panel 4 empty
}

// Takes the current row as the source for the rows after it: a click on PLUS5 numbers onwards from
// it, a click on Einsatz passes its stake down. Other columns do nothing.
void FormScheinNrVergabe::Grid1_HeaderClick(int column)
{
    if (platform::LangerBefehl::laeuft(this) || (column != SpPlus5 && column != SpEinsatz))
        return;
    // The source may be the cell still being typed in, so its entry has to reach liste_ before it
    // is copied down.
    Grid1_->endEdit(true);
    const qint64 r = Grid1_->currentRow();
    if (r >= 1 && r <= static_cast<qint64>(liste_.scheine.size())) {
        if (column == SpPlus5)
            scheinnr::nummerieren(liste_.scheine, static_cast<size_t>(r - 1));
        else
            scheinnr::einsatzUebertragen(liste_.scheine, static_cast<size_t>(r - 1));
        Grid1_->refresh();
    }
    knoepfe_[1]->setEnabled(true);
}

// Draws new numbers for the whole list, replacing those entered by hand. The generator carries on
// from one click to the next, so it does not start the same sequence over.
void FormScheinNrVergabe::Plus5_Zufall()
{
    Grid1_->endEdit(true);
    Sanduhr(true);
    const Ergebnis e = scheinnr::zufallsNummern(liste_.scheine, zufall_);
    Sanduhr(false);
    // On failure the reason is shown and neither the grid is refreshed nor saving enabled.
    if (!e) {
        ShowMsgBox(e.grund, vbExclamation, QStringLiteral("Plus5 per Zufall"));
        return;
    }
    Grid1_->refresh();
    knoepfe_[1]->setEnabled(true);
}

// Returns false only when the numbers are not unique or the writing failed, which is what keeps
// the window open in closeEvent. Having no path or no slips counts as success, as there is nothing
// to write.
bool FormScheinNrVergabe::ScheinNr_speichern()
{
    Grid1_->endEdit(true);
    if (pfad_.isEmpty() || liste_.scheine.empty())
        return true;
    // Checked before the file is touched, so a duplicate number leaves it as it was and the player
    // can correct the entry.
    if (!scheinnr::Plus5_eindeutig(liste_.scheine)) {
        ShowMsgBox(scheinnr::doppeltText(), vbExclamation, scheinnr::doppeltTitel());
        return false;
    }
    Ergebnis e;
    {
        platform::LangerBefehlTeile teile;
        teile.fenster = this;
        teile.balken = sevProgressBar1_;
        teile.panel = Panel(4);
        // The save is called directly and not through imHintergrund as the load is, and the grid
        // and the button strip are locked so that the slips cannot be edited while they are
        // written.
        teile.sperren = {Grid1_, picButtons_};
        teile.sanduhr = true;
        platform::LangerBefehl lauf(teile);
        e = scheinnr::ScheineSpeichern(pfad_, TippsJeSchein, liste_.scheine, lauf.progress());
    }
    if (!e) {
        Panel(4)->setText(QString());
        ShowMsgBox(e.grund, vbCritical, QStringLiteral("Fehler beim Speichern"));
        return false;
    }
    // Set after the run has ended, since the run uses the same panel for its own reports.
    Panel(4)->setText(QStringLiteral("Spielschein-Nummer(n) gespeichert!"));
    // Memory and file agree again, so closing asks nothing and Speichern stays off until the next
    // change.
    gespeichert_ = true;
    bearbeitet_ = false;
    knoepfe_[1]->setEnabled(false);
    return true;
}
