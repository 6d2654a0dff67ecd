/*
 * Runs the window in which a KENO system file is checked against chosen numbers, with modell_
 * holding the state and the widgets only showing it. Numbers come from clicks on the board or from
 * the last draw; each change goes to the model first, and AuswahlAnzeigen then copies the model's
 * state back to the board, status bar and "Auswerten" button. System_oeffnen loads or converts a
 * file, System_auswerten counts the hits, and Treffer_anzeigen fills the table from which
 * Webreport_erstellen exports. Conversion and evaluation run inside a LangerBefehl whose block
 * ends before results or message boxes appear. Positions are computed in twips and converted to
 * pixels where a widget is placed.
 */
#include "statistics/formSystemauswertung.h"

#include "core/formate.h"
#include "core/globals.h"
#include "core/hauptfenster_ui.h"
#include "core/modDateien.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/modSubroutinen_ui.h"
#include "core/zahlenbrett.h"
#include "platform/fensterplatz_ui.h"
#include "platform/appdirs.h"
#include "platform/datagrid_ui.h"
#include "platform/farben_ui.h"
#include "platform/fileerror.h"
#include "platform/filedialog.h"
#include "platform/langerbefehl_ui.h"
#include "platform/msgbox.h"
#include "platform/statusleiste_ui.h"
#include "platform/tooltip.h"
#include "platform/twips_ui.h"
#include "platform/zahlenbrett_ui.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using namespace statistik;

namespace {

using platform::px;
using platform::pxH;
using platform::tw;
using platform::twH;

constexpr int kBreite = 11880;          // design size
constexpr int kHoehe = 7395;
// The board's size follows from its boxes: seven columns of 420 twips make 2940, ten rows of 420
// make 4200. Whoever changes the spacing in Zahlenmatrix_erstellen has to change these two as
// well.
constexpr int kMatrixBreite = 2940;
constexpr int kMatrixHoehe = 4200;
// Six buttons every 1500 twips end at 5 * 1500 + 1440 = 8940, so 9015 leaves 75 to spare; the
// height is the buttons' top 240 plus their height 435.
constexpr int kKnopfleisteBreite = 9015;
constexpr int kKnopfleisteHoehe = 675;

// The selected filter is passed to and from the model as an index, so reordering these entries
// changes what a given index selects.
const QString kFilter = QStringLiteral(
    "KENO-Tippdatei (*.KENO)|*.KENO| GAR-Dateien (*.GAR)|*.GAR|KOM-Dateien (*.KOM)|*.kom|TEXT-Dateien (*.TXT)|*.txt");

// "Typ_2" .. "Typ_9", "Typ10": "Typ" and the last two characters of "_" and the type.
QString typText(int typ) { return QStringLiteral("Typ") + (QStringLiteral("_") + QString::number(typ)).right(2); }

} // namespace

formSystemauswertung::formSystemauswertung(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("formSystemauswertung"));
    setSizeGripEnabled(false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);

    cmdZahl_ = new platform::Zahlenbrett(this);
    cmdZahl_->setObjectName(QStringLiteral("cmdZahl"));
    cmdZahl_->setAutoFillBackground(true);
    cmdZahl_->setUmschaltbar(true);
    // The board reports the box index, counted from 0, and the new state; Zahl_Click turns the
    // index into the number.
    connect(cmdZahl_, &platform::Zahlenbrett::umgeschaltet, this, &formSystemauswertung::Zahl_Click);

    sevGrid1_ = new platform::DataGrid(this);
    sevGrid1_->setObjectName(QStringLiteral("sevGrid1"));
    sevGrid1_->setEditable(false);
    sevGrid1_->setCaptionVisible(true);
    sevGrid1_->setCaption(modell_.tabellenTitel());
    sevGrid1_->setFooterVisible(true);
    sevGrid1_->setFooterUnderRows(true);
    QFont zellen(QStringLiteral("Verdana"), 9);
    zellen.setBold(true);
    sevGrid1_->setCellFont(zellen);
    sevGrid1_->setHeaderFont(QFont(QStringLiteral("Verdana"), 9));
    QFont titel(QStringLiteral("Verdana"));
    titel.setPointSizeF(11.25);
    titel.setBold(true);
    sevGrid1_->setCaptionFont(titel);
    QFont fuss(QStringLiteral("Verdana"));
    fuss.setPointSizeF(8.25);
    sevGrid1_->setFooterFont(fuss);

    picButtons_ = new QWidget(this);
    picButtons_->setObjectName(QStringLiteral("picButtons"));
    picButtons_->setAutoFillBackground(true);
    picButtons_->resize(px(kKnopfleisteBreite), pxH(kKnopfleisteHoehe));
    sevProgressBar1_ = new QProgressBar(picButtons_);
    sevProgressBar1_->setObjectName(QStringLiteral("sevProgressBar1"));
    sevProgressBar1_->setTextVisible(false);
    sevProgressBar1_->setGeometry(0, pxH(60), px(1440), pxH(135));
    platform::balkenNurBeiFortschritt(sevProgressBar1_);

    // left to right, 1440 twips wide every 1500; the bar stands above the button clicked
    knoepfe_.bauen(picButtons_, {
        {5, QStringLiteral("&Ziehung"), QStringLiteral("Ziehung"), QStringLiteral("läd das letzte Ziehungsergebnis zur Auswertung"),
         [this] { Ziehung_laden(); }},
        {4, QStringLiteral("&Löschen"), QStringLiteral("Löschen"), QStringLiteral("der aktuellen Anzeige"), [this] { Anzeige_loeschen(); }},
        {3, QStringLiteral("&Öffnen"), QStringLiteral("Öffnen"), QStringLiteral("eines Keno-Systems zur Analyse"), [this] { System_oeffnen(); }},
        {2, QStringLiteral("&Auswerten"), QStringLiteral("Auswerten"), QStringLiteral("das geöffnete System wird auf Gewinne geprüft"),
         [this] { System_auswerten(); }},
        {1, QStringLiteral("&Webreport"), QStringLiteral("Webreport"), QStringLiteral("zeigt das Ergebnis der Auswertung im Browser an"),
         [this] { Webreport_erstellen(); }},
        {0, QStringLiteral("&Schließen"), QStringLiteral("Schließen"), QStringLiteral("der Systemanalyse"), [this] { close(); }},
    });
    // Positions run 0, 1500 and so on up to 7500. The number that opens each entry above is the
    // button's index, not its place in the row: knoepfe_[2] is "Auswerten" although it stands
    // fourth.
    int links = 0;
    for (QPushButton* b : knoepfe_.alle()) {
        b->setGeometry(px(links), pxH(240), px(1440), pxH(435));
        links += 1500;
    }
    knoepfe_.balkenFolgt(sevProgressBar1_);

    using platform::StatusPanel;
    // Panels are addressed from 1: file name in 1, row count in 2, chosen numbers and messages in
    // the stretching 3, count of chosen numbers in 4.
    StatusBar1_ = new platform::Statusleiste({{0}, {0}, {0, StatusPanel::Dehnen}, {0}}, this);
    StatusBar1_->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1_->setSizeGripEnabled(false);

    // Comes last because it colours, places and fills the widgets created above.
    Form_Load();
}

formSystemauswertung::~formSystemauswertung() = default;

QLabel* formSystemauswertung::Panel(int index) const { return StatusBar1_->Panel(index); }

// ====================================================================== life cycle

void formSystemauswertung::Form_Load()
{
    SetXPIcon(this, QStringLiteral("A00"));
    setWindowTitle(Get_Caption(QStringLiteral("System-Auswertung"), true));
    Form_Paint();
    int hoehe = FensterHoehe - 60;
    const int oben = FensterTop + 60;
    // Centred in the main window's area, unless the tip grid is visible and the window fits to the
    // right of it. With FensterBreite 15000 the centre gives (15000 - 11880) / 2 = 1560; with
    // RechtsLeft 3000 the right edge would be 14880, which fits, so 3000 is used.
    int links = (FensterBreite - kBreite) / 2;
    if (hauptfenster::Grid1_Sichtbar() && RechtsLeft + kBreite <= FensterBreite)
        links = RechtsLeft;
    // Without a usable area height the subtraction above would give a negative value, so the
    // design height takes its place.
    if (FensterHoehe <= 0)
        hoehe = kHoehe;
    // An area narrower than the window makes the centred position negative; it is then held at the
    // left edge.
    platform::FensterAufFlaeche(this, QRect(px(std::max(0, links)), pxH(oben), px(kBreite), pxH(hoehe)));
    Zahlenmatrix_erstellen();
    Grid_einrichten();
    knoepfe_[2]->setEnabled(modell_.auswertenBereit());
}

// Not a Qt paint handler: it sets the scheme's colours when called, from Form_Load and again once
// the number boxes are set up.
void formSystemauswertung::Form_Paint()
{
    const FarbSchema& s = farbSchema(Farbschema);
    const QPalette p = FensterHintergrund(this, Farbschema);
    cmdZahl_->setPalette(p);
    picButtons_->setPalette(p);
    // Unmarked numbers in the scheme's colours 1 and 2, marked ones red.
    cmdZahl_->kaestchen().setFarben(0, {bgrFarbe(s.hell), Qt::black, bgrFarbe(s.dunkel)});
    // State 1 is the chosen state that AuswahlAnzeigen sets. The literals have blue in the high
    // byte and red in the low one, so 0x0000FF is red and 0x8080FF a lighter red.
    cmdZahl_->kaestchen().setFarben(1, {bgrFarbe(0x0000FF), Qt::white, bgrFarbe(0x8080FF)});
    cmdZahl_->update();
    sevGrid1_->setColors(bgrFarbe(s.hell), bgrFarbe(s.dunkel), Qt::black, bgrFarbe(s.akzent), Qt::white);
}

void formSystemauswertung::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A minimised window has no meaningful size to lay out the children by.
    if (isMinimized())
        return;
    Set_MinFormSize(this, 9600, 7200);
    // The status bar's height is already in pixels, so it is subtracted below only after the twips
    // have been converted.
    const int statusPx = StatusBar1_->sizeHint().height();
    StatusBar1_->setGeometry(0, height() - statusPx, width(), statusPx);
    const int innenBreite = tw(width());
    const int innenHoehe = twH(height());
    picButtons_->setGeometry(px(innenBreite - kKnopfleisteBreite),
                             pxH(innenHoehe - kKnopfleisteHoehe) - statusPx, px(kKnopfleisteBreite),
                             pxH(kKnopfleisteHoehe));
    cmdZahl_->setGeometry(px(60), pxH(60), px(kMatrixBreite), pxH(kMatrixHoehe));
    // Left edge 3060 is a 60 margin, the board's 2940 and a 60 gap; taking 3120 off the inner
    // width leaves 60 free on the right. A window narrower than that gives width 0 instead of a
    // negative one.
    sevGrid1_->setGeometry(px(kMatrixBreite + 120), pxH(60), std::max(0, px(innenBreite - (kMatrixBreite + 180))),
                           pxH(kMatrixHoehe));
    sevGrid1_->refresh();
    Grid_einrichten();
}

void formSystemauswertung::closeEvent(QCloseEvent* event)
{
    modell_.tempDateienLoeschen();
    sevGrid1_->clear();
    QDialog::closeEvent(event);
}

// Escape ends a dialog through reject() and done() without passing the closeEvent above. Closing
// by the title bar reaches both, since QDialog's close handler calls reject(), so deleting the
// temporary files has to bear a second call.
void formSystemauswertung::done(int r)
{
    modell_.tempDateienLoeschen();
    QDialog::done(r);
}

// ====================================================================== number board

void formSystemauswertung::Zahlenmatrix_erstellen()
{
    // Ten rows of seven, 1 to 7 in the top row; boxes of 390 twips every 420 twips.
    std::vector<QPoint> zellen;
    for (const brett::Platz& p : brett::plaetze(brett::Anordnung::Zeilenweise))
        zellen.push_back({p.spalte, p.reihe});
    cmdZahl_->kaestchen().setPlaetze(platform::Kaestchen::raster(zellen, {0, 0}, {420, 420}, {390, 390}));
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPointSizeF(11.25);
    schrift.setBold(true);
    cmdZahl_->kaestchen().setSchrift(schrift);
    // Box n - 1 carries number n in two digits: box 0 shows "01", box 69 shows "70".
    for (int n = 1; n <= 70; ++n)
        cmdZahl_->setText(n - 1, QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    Form_Paint();
}

// What the model chose: the marks of the numbers, the numbers and their count in the status
// bar, "Auswerten".
void formSystemauswertung::AuswahlAnzeigen()
{
    // All 70 boxes are set from the model, not just the one clicked, so a box whose number the
    // model does not take falls back to unmarked.
    for (int n = 1; n <= 70; ++n)
        cmdZahl_->setZustand(n - 1, modell_.gewaehlt(n) ? 1 : 0);
    Panel(3)->setText(modell_.Auswahlzahlen());
    panelMitBreite(4, QString::number(modell_.anzahlGewaehlt()) + QStringLiteral(" Zahl(en) gewählt"));
    knoepfe_[2]->setEnabled(modell_.auswertenBereit());
}

void formSystemauswertung::panelMitBreite(int index, const QString& text)
{
    StatusBar1_->panelText(index, text, 100);
}

void formSystemauswertung::Zahl_Click(int i, bool an)
{
    // Boxes count from 0, numbers from 1.
    modell_.zahlSetzen(i + 1, an);
    AuswahlAnzeigen();
}

// ====================================================================== buttons

void formSystemauswertung::cmdButton_Click(int index)
{
    // Goes through the button itself, so a disabled button does nothing here either, just as for a
    // mouse click.
    if (QPushButton* b = knoepfe_[index])
        b->click();
}

void formSystemauswertung::Ziehung_laden()
{
    modell_.ziehungLaden(hauptfenster::Get_LAST_RECORD(true));
    AuswahlAnzeigen();
}

void formSystemauswertung::Anzeige_loeschen()
{
    modell_.loeschen();
    AuswahlAnzeigen();
    // Has to follow AuswahlAnzeigen, which writes the model's number text into this panel.
    Panel(3)->clear();
    sevGrid1_->clear();
}

void formSystemauswertung::System_oeffnen()
{
    const statistik::SystemauswertungModell::DialogVorgabe v = modell_.dialogVorgabe(IniDatei);
    platform::FileDialogRequest r;
    r.title = QStringLiteral("Tipp- /o. System-Datei laden");
    r.filter = kFilter;
    r.filterIndex = v.filterIndex;
    r.initialFolder = v.ordner;
    const std::optional<platform::FileDialogAnswer> a = platform::showFileDialog(r);
    // A cancelled dialog becomes an empty path, which the model receives by the same direct way as
    // a tip list; other files are converted with progress.
    const QString pfad = a ? a->path : QString();
    // The folder the dialog ends in: the chosen file's, or after a cancel the start folder.
    modell_.dialogBeendet(IniDatei, a ? QFileInfo(a->path).absolutePath() : v.ordner, platform::lastFilterIndex());

    if (pfad.isEmpty() || statistik::SystemauswertungModell::istTippliste(pfad)) {
        modell_.oeffnen(pfad);
    } else {
        Panel(3)->setText(QStringLiteral("Konvertierung läuft, bitte warten..."));
        // Declared outside the block so that the result outlives the long command, which ends at
        // the closing brace, before a message box can open.
        Ergebnis e;
        {
            platform::LangerBefehlTeile teile = knoepfe_.teile(this, -1, {cmdZahl_});
            teile.balken = nullptr;
            teile.panel = Panel(3);
            teile.sanduhr = true;
            platform::LangerBefehl lauf(teile);
            e = modell_.oeffnen(pfad, lauf.progress());
        }
        if (e) {
            Panel(3)->setText(QStringLiteral("Konvertierung abgeschlossen"));
        } else {
            Panel(3)->setText(QStringLiteral("während der Konvertierung trat ein Fehler auf"));
            if (e.istFehler())
                ShowMsgBox(e.grund, vbOKOnly + vbExclamation, e.titel);
        }
    }
    const QString d = modell_.anzeigeName();
    panelMitBreite(1, d);
    // The panel shows only the display name; the full path is in the tooltip.
    Panel(1)->setToolTip(QDir::toNativeSeparators(modell_.SystemDatei()));
    panelMitBreite(2, modell_.reihenText());
    Panel(3)->setText(QStringLiteral("Tippdatei < ") + d + QStringLiteral(" > wurde geladen."));
    sevGrid1_->setCaption(modell_.tabellenTitel());
}

void formSystemauswertung::System_auswerten()
{
    // The button is enabled only when the model is ready, but this slot is public and can be
    // called without it, so the model is asked again and supplies the reason.
    if (const Ergebnis p = modell_.auswertenPruefen(); !p) {
        ShowMsgBox(p.grund, vbOKOnly + vbInformation, p.titel);
        return;
    }
    const qint64 reihen = modell_.AnzahlReihen();
    ErgebnisMit<SystemTreffer> e;
    {
        platform::LangerBefehlTeile teile = knoepfe_.teile(this, -1, {cmdZahl_});
        teile.panel = Panel(3);
        platform::LangerBefehl lauf(teile);
        // The first step is reported only when there is a total to measure it against.
        if (reihen > 0)
            lauf(1, reihen);
        e = modell_.auswerten(lauf.progress());
    }
    // After a cancel or an error the table is left untouched, because it is rebuilt only in
    // Treffer_anzeigen. The result may be dereferenced there only once both cases have returned.
    if (e.istAbgebrochen()) {
        Panel(3)->clear();
        return;
    }
    if (e.istFehler()) {
        Panel(3)->clear();
        ShowMsgBox(e.grund, vbOKOnly + vbExclamation, QStringLiteral("Fehler"));
        return;
    }
    Panel(3)->setText(QStringLiteral("alle ") + FormatDeutsch(reihen, kFormatLeerBeiNull)
                      + QStringLiteral(" Tippreihen wurden geprüft."));
    Treffer_anzeigen(*e);
}

// ====================================================================== table

void formSystemauswertung::Spalten_anlegen()
{
    // The type and count columns take 690 + 1200 = 1890 of the 2100 held back, leaving 210 spare;
    // the rest is shared by the eleven columns for 0 to 10 hits. At the design width the grid has
    // 11880 - 3120 = 8760 twips, so each gets 6660 / 11 = 605.
    const int w = (tw(sevGrid1_->width()) - 2100) / 11;
    using platform::GridAlign;
    sevGrid1_->clear();
    sevGrid1_->beginUpdate();
    sevGrid1_->addColumn(QStringLiteral("typ"), QStringLiteral("Keno"), 690);
    sevGrid1_->addColumn(QStringLiteral("tAnz"), QStringLiteral("Tipp-Anzahl"), 1200, GridAlign::Right, GridAlign::Right);
    for (int h = 0; h <= 10; ++h)
        sevGrid1_->addColumn(QStringLiteral("t%1").arg(h), QStringLiteral("%1 Trf.").arg(h), w, GridAlign::Right,
                             GridAlign::Right);
    sevGrid1_->endUpdate();
    // The type labels whole in the grid's font; what the type column needs beyond its width
    // the hit columns give up.
    for (int typ = 2; typ <= 10; ++typ)
        sevGrid1_->widenColumnToText(1, typText(typ));
    // Grid columns count from 1, so the hit columns are 3 to 13. The share is rounded up so that
    // the total never grows: 25 twips too many cost each column (25 + 10) / 11 = 3, together 33.
    if (const int mehr = sevGrid1_->columnWidth(1) - 690; mehr > 0)
        for (int h = 0; h <= 10; ++h)
            sevGrid1_->setColumnWidth(3 + h, w - (mehr + 10) / 11);
    sevGrid1_->show();
    sevGrid1_->refresh();
}

// The empty table: nine rows, Typ_2 to Typ10, with nothing but their label.
void formSystemauswertung::Grid_einrichten()
{
    Spalten_anlegen();
    for (int typ = 2; typ <= 10; ++typ)
        sevGrid1_->addRow({typText(typ)});
}

void formSystemauswertung::Treffer_anzeigen(const SystemTreffer& t)
{
    Spalten_anlegen();
    for (int typ = 2; typ <= 10; ++typ) {
        // Both arrays are indexed by the type itself, not from 0; types without tips get no row.
        const qint64 anzahl = t.tippsJeTyp[static_cast<size_t>(typ)];
        if (anzahl <= 0)
            continue;
        QStringList zellen{typText(typ), FormatDeutsch(anzahl, kFormatLeerBeiNull)};
        // Every row gets all eleven cells, even for more hits than the type has numbers, so that
        // the cells stay under their columns.
        for (int h = 0; h <= 10; ++h) {
            const qint64 n = t.treffer[static_cast<size_t>(typ)][static_cast<size_t>(h)];
            zellen << (n == 0 ? QStringLiteral("--") : FormatDeutsch(n, kFormatLeerBeiNull));
        }
        sevGrid1_->addRow(zellen);
    }
    Panel(3)->setText(QStringLiteral("die Trefferauswertung ist fertig."));
    // Needs the columns created by Spalten_anlegen above, since the footers are addressed by
    // column key.
    Summenzeile_fill(t);
    platform::ordnerAnlegen(platform::inProgramFolder(QStringLiteral("Report")));
}

void formSystemauswertung::Summenzeile_fill(const SystemTreffer& t)
{
    sevGrid1_->setFooterText(QStringLiteral("typ"), QStringLiteral("ges."));
    qint64 zeilen = 0;
    // Sums the same types 2 to 10 that the table can show, so the footer agrees with the rows
    // above it.
    for (int typ = 2; typ <= 10; ++typ)
        zeilen += t.tippsJeTyp[static_cast<size_t>(typ)];
    sevGrid1_->setFooterText(QStringLiteral("tAnz"), FormatDeutsch(zeilen, kFormatLeerBeiNull));
    for (int h = 0; h <= 10; ++h) {
        qint64 summe = 0;
        for (int typ = 2; typ <= 10; ++typ)
            summe += t.treffer[static_cast<size_t>(typ)][static_cast<size_t>(h)];
        // The key has to match the one given in Spalten_anlegen: with 3 under Typ_5 and 4 under
        // Typ_6 for two hits, "t2" shows 7.
        sevGrid1_->setFooterText(QStringLiteral("t%1").arg(h), FormatDeutsch(summe, kFormatLeerBeiNull));
    }
}

void formSystemauswertung::Webreport_erstellen()
{
    Sanduhr(true);
    const QString ordner = platform::inProgramFolder(QStringLiteral("Report"));
    const QString datei = platform::resolvePath(ordner, QStringLiteral("Report.htm"));
    // The folder is ensured again here, and this time the outcome counts: if it fails, the export
    // is skipped and the folder's error becomes the result reported below.
    const Ergebnis ordnerDa = platform::ordnerAnlegen(ordner);
    sevGrid1_->setReportTitle(platform::executableBaseName());
    sevGrid1_->setReportSubtitle(modell_.tabellenTitel());
    const Ergebnis e = ordnerDa ? sevGrid1_->exportHtml(datei) : ordnerDa;
    // The hourglass goes before the report is opened or a message box waits for the user, on
    // success and failure alike.
    Sanduhr(false);
    if (e) {
        // Failing to open the finished report is reported separately from failing to create it.
        OeffnenFehlerZeigen(DateiOeffnen(datei, QStringLiteral("Der Webreport")));
    } else if (e.istFehler()) {
        ShowMsgBox(platform::mitUrsache(QStringLiteral("Der Webreport ") + QDir::toNativeSeparators(datei)
                                            + QStringLiteral(" konnte nicht erstellt werden."),
                                        e.grund),
                   vbOKOnly + vbExclamation, QStringLiteral("Webreport"));
    }
}
