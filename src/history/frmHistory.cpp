/*
 * Runs the window over the past draws: a grid that shows and corrects them, a panel to enter a new
 * draw, and commands for transfer, report and deletion. Rules and data lie in modell_; the
 * handlers here pass an input on and then show what the model answers. After a change to the
 * records Setup_Grid1 loads the file again and rebuilds the grid, and knoepfeZeigen asks the model
 * which buttons are open. The text copies of the draws follow in textformenSchreiben, at the
 * latest when the window closes. Long work runs under a LangerBefehl made from befehlsTeile.
 */
#include "history/frmHistory.h"

#include "core/formate.h"
#include "core/globals.h"
#include "core/hauptfenster_ui.h"
#include "core/modLAND.h"
#include "core/modOptionen.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/modSubroutinen_ui.h"
#include "core/modZiehungen.h"
#include "core/ziehungen_ui.h"
#include "core/zahlenbrett.h"
#include "history/modTransfer.h"
#include "history/serverhinweis_ui.h"
#include "history/transfermeldung_ui.h"
#include "platform/fensterplatz_ui.h"
#include "platform/appdirs.h"
#include "platform/codec1252.h"
#include "platform/datagrid_ui.h"
#include "platform/farben_ui.h"
#include "platform/htmlpreview_ui.h"
#include "platform/langerbefehl_ui.h"
#include "platform/printer_ui.h"
#include "platform/sound.h"
#include "platform/statusleiste_ui.h"
#include "platform/twips_ui.h"
#include "platform/zahlenbrett_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTextDocument>
#include <QTimer>
#include <QFrame>
#include <QVBoxLayout>

namespace {

using platform::CRLF;
// Serves both the page break of the report and the running total in its footer, so the two have to
// share this one value.
const int kReportZeilenJeSeite = 50;   // rows on a page of the HTML report

} // namespace

// The controls must exist before Layout_Spalten and Setup_Grid1 run, since both work on them. When
// the model cannot open the history, the grid is not set up, but the window still appears.
frmHistory::frmHistory(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHistory"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    // Esc does not close the window behind the player's back; "Schli&eßen" does
    platform::escSchliesstNicht(this);
    aufbauen();
    eingabePanelAufbauen();

    // Opening: place, caption, click panel, the history in drawing order.
    platform::FensterAufFlaeche(this, QRect(platform::twipsToPixelsX(FensterLeft, this), platform::twipsToPixelsY(FensterTop, this), platform::twipsToPixelsX(FensterBreite, this),
                                  platform::twipsToPixelsY(FensterHoehe, this)));
    setWindowTitle(Get_Caption(QStringLiteral("historische Ziehungen"), true));
    Layout_Spalten();
    if (modell_.oeffnen())
        Setup_Grid1(modell_.ZiehungsDatei());
    // Setup_Grid1 has already done this when the history opened; the call here serves the case in
    // which it did not.
    knoepfeZeigen();
}

// Turns the hourglass off whichever way the window goes; closeEvent does so too, but a deletion
// need not pass through it.
frmHistory::~frmHistory() { Sanduhr(false); }

// Searches Qt's list of top-level windows, so no pointer is kept that could outlive the window.
// One that exists but is hidden does not count; the result is null when none is visible.
frmHistory* frmHistory::sichtbar()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmHistory*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

// A long command of this window: the bar, the button abbrechenKnopf ("Ab&brechen", -1 none)
// and Esc cancel; every other button, the grid and the sort switch wait for it.
platform::LangerBefehlTeile frmHistory::befehlsTeile(int abbrechenKnopf)
{
    platform::LangerBefehlTeile t = knoepfe_.teile(this, abbrechenKnopf, {Grid1_, chkSortiert_});
    t.balken = sevProgressBar1_;
    t.sanduhr = true;
    return t;
}

// Which buttons are open, as the model says.
void frmHistory::knoepfeZeigen()
{
    // The index is the button number in the model and in knoepfe_ alike, so both must keep the
    // same numbering.
    for (int i = 0; i < historie::HistorieModell::kKnoepfe; ++i)
        knoepfe_[i]->setEnabled(modell_.frei(i));
}

// Builds the controls that are there all the time. Measures are given in twips and turned into
// pixels for this window. The two button bars get their size here, while resizeEvent gives them
// their place.
void frmHistory::aufbauen()
{
    Grid1_ = new platform::DataGrid(this);
    Grid1_->setObjectName(QStringLiteral("Grid1"));
    Grid1_->setEditable(true);

    // The panels count from 1: the first tells the order of the numbers, the second carries
    // messages, the third the federal state. Date and time follow.
    StatusBar1_ = new platform::Statusleiste(
        {
            {0},
            {0},
            {0},
            {0, platform::StatusPanel::Rechts, platform::StatusPanel::Datum, QStringLiteral("Datum")},
            {0, platform::StatusPanel::Rechts, platform::StatusPanel::Uhrzeit, QStringLiteral("Uhrzeit")},
        },
        this);
    StatusBar1_->setObjectName(QStringLiteral("StatusBar1"));

    picBL_ = new QWidget(this);
    picBL_->setObjectName(QStringLiteral("picBL"));
    picBR_ = new QWidget(this);
    picBR_->setObjectName(QStringLiteral("picBR"));
    // A plain child widget does not paint its own background in Qt, so without this the palette
    // colour set in farbenSetzen would not show on the bars.
    picBL_->setAutoFillBackground(true);
    picBR_->setAutoFillBackground(true);

    using H = historie::HistorieModell;
    // Ties each button number of the model to its label and its handler. The layout loops here and
    // in eingabePanelAufbauen name the buttons by bare numbers, so a change of the enum has to be
    // followed there.
    knoepfe_.bauen(this, {
                             {H::Schliessen, QStringLiteral("Schli&eßen"), [this] { fensterSchliessen(); }},
                             {H::Hinzufuegen, QStringLiteral("&Hinzufügen"), [this] { panelOeffnen(); }},
                             {H::Abbrechen, QStringLiteral("Ab&brechen"), [this] { abbrechen(); }},
                             {H::Downloaden, QStringLiteral("&Downloaden"), [this] { downloaden(); }},
                             {H::Aktualisieren, QStringLiteral("&Aktualisieren"), [this] { aktualisieren(); }},
                             {H::Report, QStringLiteral("HTML&Report"), [this] { Make_HTMLReport(); }},
                             {H::Loeschen, QStringLiteral("&Löschen"), [this] { letzteZiehungLoeschen(); }},
                             {H::PanelSchliessen, QStringLiteral("Schli&eßen"), [this] { panelSchliessen(); }},
                             {H::Speichern, QStringLiteral("&Speichern"), [this] { speichern(); }},
                             {H::NeueZiehung, QStringLiteral("&neue Zhg."), [this] { naechsteZiehung(); }},
                         });

    sevProgressBar1_ = new QProgressBar(picBL_);
    sevProgressBar1_->setObjectName(QStringLiteral("sevProgressBar1"));
    sevProgressBar1_->setTextVisible(false);
    platform::balkenNurBeiFortschritt(sevProgressBar1_);
    chkSortiert_ = new QCheckBox(QStringLiteral("Zahlen aufsteigend sortiert anzeigen"), picBL_);
    chkSortiert_->setObjectName(QStringLiteral("chkSortiert"));
    // The signal clicked comes from the user's action and not from setChecked, so code that sets
    // the box would not start a new sorting.
    connect(chkSortiert_, &QCheckBox::clicked, this, &frmHistory::chkSortiert_Click);

    // Bottom-left bar: progress bar, "&Aktualisieren", "&Downloaden", "HTML&Report", check box.
    const int bw = platform::twipsToPixelsX(1335, this), bh = platform::twipsToPixelsY(375, this), gap = platform::twipsToPixelsX(60, this);
    // From here x runs from control to control, by a width and a gap each time; its last value is
    // the width of the bar.
    int x = gap;
    sevProgressBar1_->setGeometry(x, gap, platform::twipsToPixelsX(1500, this), bh);
    x += platform::twipsToPixelsX(1500, this) + gap;
    for (int i : {4, 3, 5}) {
        // setParent moves a widget to (0, 0) of its new parent, so the place must be set after it.
        knoepfe_[i]->setParent(picBL_);
        knoepfe_[i]->setGeometry(x, gap, bw, bh);
        x += bw + gap;
    }
    // The check box grows beyond the given width when the font needs more room, so its label is
    // not cut off.
    const int chkBreite = std::max(platform::twipsToPixelsX(3300, this), chkSortiert_->sizeHint().width());
    chkSortiert_->setGeometry(x, gap, chkBreite, bh);
    x += chkBreite + gap;
    picBL_->resize(x, bh + 2 * gap);
    // Bottom-right bar: "Schli&eßen", "Ab&brechen", "&Hinzufügen", "&Löschen".
    x = gap;
    for (int i : {6, 1, 2, 0}) {
        knoepfe_[i]->setParent(picBR_);
        knoepfe_[i]->setGeometry(x, gap, bw, bh);
        x += bw + gap;
    }
    picBR_->resize(x, bh + 2 * gap);

    gridEreignisseVerbinden();
    Set_MinFormSize(this, 9600, 4000);
}

// Builds the entry panel, hidden above the grid until panelOeffnen shows it: the board at the
// left, twenty boxes at the right, the paste field and the panel's own buttons below. Board and
// boxes show the same entry, which the model holds; neither reads the other directly.
void frmHistory::eingabePanelAufbauen()
{
    auto* rahmen = new QFrame(this);
    rahmen->setFrameStyle(QFrame::Panel | QFrame::Raised);
    rahmen->setLineWidth(2);
    Picture1_ = rahmen;
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    Picture1_->setAutoFillBackground(true);
    Picture1_->setGeometry(platform::twipsToPixelsX(2280, this), platform::twipsToPixelsY(720, this), platform::twipsToPixelsX(7635, this), platform::twipsToPixelsY(4935, this));
    Picture1_->hide();

    Label1_ = new QLabel(QStringLiteral("Hinzufügen neuer Ziehungsdaten zu den historischen Ziehungen"), Picture1_);
    Label1_->setObjectName(QStringLiteral("Label1"));
    QFont hf = Label1_->font();
    hf.setBold(true);
    Label1_->setFont(hf);
    Label1_->setGeometry(platform::twipsToPixelsX(60, this), platform::twipsToPixelsY(120, this), platform::twipsToPixelsX(7500, this), platform::twipsToPixelsY(375, this));

    Picture2_ = new QWidget(Picture1_);
    Picture2_->setObjectName(QStringLiteral("Picture2"));
    Picture2_->setAutoFillBackground(true);
    QPalette rot = Picture2_->palette();
    // Colour values carry red in the lowest byte, so 0xFF is pure red.
    rot.setColor(QPalette::Window, bgrFarbe(0xFF));
    Picture2_->setPalette(rot);
    Picture2_->setGeometry(platform::twipsToPixelsX(840, this), platform::twipsToPixelsY(660, this), platform::twipsToPixelsX(2190, this), platform::twipsToPixelsY(3090, this));

    lblZahl_ = new platform::Zahlenbrett(Picture2_);
    lblZahl_->setObjectName(QStringLiteral("lblZahl"));
    lblZahl_->setGeometry(QRect(QPoint(0, 0), Picture2_->size()));
    platform::Kaestchen& k = lblZahl_->kaestchen();
    QFont markFont(QStringLiteral("Arial"), 14);
    markFont.setBold(true);
    k.setSchrift(QFont(QStringLiteral("Verdana"), 9));
    k.setMarkenSchrift(markFont, Qt::black, -15);
    connect(lblZahl_, &platform::Zahlenbrett::geklickt, this, [this](int i, Qt::MouseButton) { lblZahl_Click(i); });

    // Two columns of ten boxes. For i = 12 the left edge is 6540 and the top 720 + 300 * 2 = 1320
    // twips, and the label beside it reads "13.".
    for (int i = 0; i < 20; ++i) {
        const int spalteLinks = i < 10 ? 5100 : 6540;
        const int oben = 720 + 300 * (i % 10);
        auto* count = new QLabel(QStringLiteral("%1.").arg(i + 1), Picture1_);
        count->setObjectName(QStringLiteral("lblCount(%1)").arg(i));
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        count->setGeometry(platform::twipsToPixelsX(spalteLinks - 480, this), platform::twipsToPixelsY(oben, this), platform::twipsToPixelsX(420, this), platform::twipsToPixelsY(285, this));
        auto* box = new QLineEdit(Picture1_);
        box->setObjectName(QStringLiteral("txtZahl(%1)").arg(i));
        box->setMaxLength(2);
        box->setAlignment(Qt::AlignCenter);
        box->setGeometry(platform::twipsToPixelsX(spalteLinks, this), platform::twipsToPixelsY(oben, this), platform::twipsToPixelsX(300, this), platform::twipsToPixelsY(285, this));
        // number-only mode: digits (and Backspace) only
        InstallKeyAsciiFilter(box, 0, 9, 8, 8);
        // Lets eventFilter see the box lose the focus, which it passes to txtZahl_LostFocus.
        box->installEventFilter(this);
        // textChanged also comes when code sets the text, so txtZahl_Change runs for the model's
        // own values too unless intern_ is set.
        connect(box, &QLineEdit::textChanged, this, [this, i](const QString& text) { txtZahl_Change(i, text); });
        txtZahl_[static_cast<size_t>(i)] = box;
    }

    txtPastFromWebsite_ = new QPlainTextEdit(Picture1_);
    txtPastFromWebsite_->setObjectName(QStringLiteral("txtPastFromWebsite"));
    txtPastFromWebsite_->setGeometry(platform::twipsToPixelsX(60, this), platform::twipsToPixelsY(3840, this), platform::twipsToPixelsX(7455, this), platform::twipsToPixelsY(315, this));
    // Mouse presses on a QPlainTextEdit arrive at its viewport and not at the edit itself, so the
    // filter has to sit there.
    txtPastFromWebsite_->viewport()->installEventFilter(this);
    txtPastFromWebsite_->hide();
    connect(txtPastFromWebsite_, &QPlainTextEdit::textChanged, this, [this] { txtPaste_Change(); });

    lblDate_ = new QLabel(Picture1_);
    lblDate_->setObjectName(QStringLiteral("lblDate"));
    lblDate_->setGeometry(platform::twipsToPixelsX(120, this), platform::twipsToPixelsY(4260, this), platform::twipsToPixelsX(3000, this), platform::twipsToPixelsY(255, this));
    lblRecord_ = new QLabel(Picture1_);
    lblRecord_->setObjectName(QStringLiteral("lblRecord"));
    lblRecord_->setGeometry(platform::twipsToPixelsX(120, this), platform::twipsToPixelsY(4530, this), platform::twipsToPixelsX(3000, this), platform::twipsToPixelsY(255, this));

    picButton_ = new QWidget(Picture1_);
    picButton_->setObjectName(QStringLiteral("picButton"));
    picButton_->setAutoFillBackground(true);
    const int bw = platform::twipsToPixelsX(1215, this), bh = platform::twipsToPixelsY(375, this);
    int x = 0;
    for (int i : {7, 8, 9}) {
        knoepfe_[i]->setParent(picButton_);
        knoepfe_[i]->setGeometry(x, 0, bw, bh);
        x += bw + platform::twipsToPixelsX(60, this);
    }
    // The row of buttons is placed by its right edge: its summed width x is taken off 7575 twips,
    // so wider buttons grow to the left.
    picButton_->setGeometry(platform::twipsToPixelsX(7575, this) - x, platform::twipsToPixelsY(4440, this), x, bh);
    Layout_Spalten();
}

// Lays the 70 fields along rows or columns, depending on the federal state. Field n - 1 belongs to
// number n either way, so marks and clicks need no translation: number 8 is field 7, whether it
// lies in row 1 or in row 7 of the first column.
void frmHistory::Layout_Spalten()
{
    std::vector<QPoint> zellen;
    // A QPoint takes x before y, hence the column before the row.
    for (const brett::Platz& p : brett::plaetze(brett::anordnungOhneBrandenburg(Bundesland)))
        zellen.emplace_back(p.spalte, p.reihe);
    platform::Kaestchen& k = lblZahl_->kaestchen();
    k.setPlaetze(platform::Kaestchen::raster(zellen, {60, 60}, {300, 300}, {270, 270}));
    k.setFarben(0, {Qt::white, Qt::red});
    for (int n = 1; n <= 70; ++n)
        k.setText(n - 1, QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    lblZahl_->update();
}

// Applies the chosen colour scheme. It runs after each grid setup and whenever the window is
// shown, so a scheme changed in between is picked up. Picture2_ is left out on purpose of the
// board: it keeps its red.
void frmHistory::farbenSetzen()
{
    const FarbSchema& s = farbSchema(Farbschema);
    for (QWidget* w : {static_cast<QWidget*>(this), Picture1_, picButton_, picBL_, picBR_,
                       static_cast<QWidget*>(chkSortiert_)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, bgrFarbe(s.hintergrund));
        w->setPalette(p);
    }
    Grid1_->setColors(bgrFarbe(s.hell), bgrFarbe(s.dunkel), Qt::black, bgrFarbe(s.akzent));
}

// Connects the grid to the model. Several handlers answer by writing to a reference argument, so
// they must run before the grid goes on; queued connections would not do here.
void frmHistory::gridEreignisseVerbinden()
{
    using platform::DataGrid;
    // Only the date in column 3 and the drawn numbers in columns 5 to 24 get past this handler.
    // The running number is refused with a message, the others silently.
    connect(Grid1_, &DataGrid::BeforeEdit, this, [](int column, bool& cancel) {
        if (column == 1) {
            cancel = true;
            ShowMsgBox(QStringLiteral("Die Durchgangsnummer wird automatisch vergeben!"), vbExclamation,
                       QStringLiteral("Eingabe ist nich zulässig."));
        } else if (column == 2 || column == 4 || column >= 25) {
            cancel = true;   // separators and repeat columns hold nothing to correct
        }
    });
    // A running edit changes which buttons the model leaves open, so they are asked for at its
    // start and again at its end.
    connect(Grid1_, &DataGrid::EditBegin, this, [this] {
        modell_.bearbeitungBeginnt();
        knoepfeZeigen();
    });
    connect(Grid1_, &DataGrid::EditEnd, this, [this] {
        modell_.bearbeitungEndet();
        knoepfeZeigen();
    });
    // The keys are character codes: 13 is Enter, 8 Backspace, 48 to 57 the digits. A key is
    // dropped by setting it to 0. Enter moves on to the next cell; the number columns take digits
    // and Backspace only, while the date column lets other characters through for the model to
    // judge.
    connect(Grid1_, &DataGrid::EditKeyPress, this, [this](int& key) {
        if (Grid1_->editState() != 1)
            return;
        if (key == 13) {
            key = 0;
            Grid1_->nextCell();
            return;
        }
        const int c = Grid1_->currentColumn();
        if (c >= 5 && c <= 24 && !(key >= 48 && key <= 57) && key != 8) {
            key = 0;
            platform::beep();
            platform::beep();
        }
    });
    // Each correction goes to the model as soon as its cell is left by the edit. The text forms
    // are looked at only after one that was accepted.
    connect(Grid1_, &DataGrid::AfterEdit, this, [this](qint64 row, int column, const QString& text) {
        const historie::Aenderung a = modell_.zelleKorrigieren(row, column, text);
        if (!a.istOk())
            ShowPlainMsgBox(a.grund, vbCritical, a.wert);
        else
            textformenSchreiben();
        // the grid shows what the files hold now
        const qint64 aktuell = Grid1_->currentRow();
        // Setup_Grid1 moves the current row close to the end, so the corrected row is remembered
        // before it and set again after it. The reload also replaces a refused text by the stored
        // value.
        Setup_Grid1(modell_.ZiehungsDatei());
        Grid1_->setCurrentRow(aktuell);
    });
    // The model notes the row that was clicked, and the buttons are then asked for again.
    connect(Grid1_, &DataGrid::CellMouseDown, this, [this](qint64 row, int) {
        modell_.zeileGewaehlt(row);
        knoepfeZeigen();
    });
    connect(Grid1_, &DataGrid::ValueRequest, this, [](int& value) { value = 75; });
    connect(Grid1_, &DataGrid::UpdateError, this, [](int code, const QString& text) {
        ShowPlainMsgBox(QStringLiteral("Fehler beim Speichern der Datenzeile") + CRLF + QString::number(code)
                            + QStringLiteral(" ") + text,
                        vbCritical, QStringLiteral("Fehler!"));
    });
    connect(Grid1_, &DataGrid::ReportHeader, this, [](int page, int pages, QString& text) {
        text = QStringLiteral("Seite %1 von %2|>Stand: ").arg(page).arg(pages)
               + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    });
    connect(Grid1_, &DataGrid::ReportFooter, this, [](int page, int pages, qint64 rowTotal, QString& text) {
        // the rows written up to the end of this page
        const qint64 reportZeilen = std::min<qint64>(static_cast<qint64>(page) * kReportZeilenJeSeite, rowTotal);
        // With 120 draws, page 1 shows a subtotal of 50 and page 2 one of 100; on page 3 the
        // product 150 is cut to the 120 rows there are.
        if (page < pages)
            text = QStringLiteral(">Zwischensumme: ") + QString::number(reportZeilen);
        else
            text = QStringLiteral("Anzahl Ziehungen: ") + formatAnzahl(rowTotal) + QStringLiteral("|>Endsumme: ")
                   + QString::number(reportZeilen);
    });
    connect(Grid1_, &DataGrid::ReportButton, this, [](int button, bool& cancel) {
        // Button 5 closes the preview. Any answer but Yes sets cancel, so it stays open.
        if (button == 5) {
            cancel = ShowPlainMsgBox(QStringLiteral("Quotara-Report wirklich schließen?"), vbYesNo + vbQuestion,
                                     QStringLiteral("Beenden"))
                     != vbYes;
        }
        // 4 (print): the preview prints the page it shows
    });
}

// Writes the totals below the repeat columns: column 26 + r counts the draws that have r numbers
// in common with the draw before, for r from 0 to 20. A class without draws gets no total. The
// columns must have been added already.
void frmHistory::Show_Wiederholungen()
{
    for (int r = 0; r <= 20; ++r) {
        const int spalte = 26 + r;
        const int32_t anzahl = modell_.statistik().klassen[static_cast<size_t>(r)];
        if (anzahl > 0)
            Grid1_->setFooterText(spalte, formatAnzahl(anzahl));
        const QString f = Grid1_->footerText(spalte);
        // Totals of up to two characters fit the width given at setup; one of five characters
        // widens its column to 180 * 5 = 900.
        if (f.size() > 2)
            Grid1_->setColumnWidth(spalte, 180 * static_cast<int>(f.size()));
    }
}

// Supplies the grid with one row when it asks for it, so the cell texts of the whole history need
// not be built beforehand. Row k is element k - 1 of the model's draws, and its repeats are judged
// against element k - 2.
void frmHistory::zeileLiefern(platform::VirtualRow& row) const
{
    const qint64 k = row.row();
    const std::vector<ZiehungsSatz>& ziehungen = modell_.ziehungen();
    // A row outside the loaded draws stays empty; this check also keeps the index below inside the
    // vector.
    if (k < 1 || k > modell_.anzahl())
        return;
    const ZiehungsSatz& z = ziehungen[static_cast<size_t>(k - 1)];
    const QColor knopf = QApplication::palette().color(QPalette::Button);
    row.setText(1, formatAnzahl(k));
    row.setText(3, z.datumText().trimmed());
    for (int c : {2, 4, 25})
        row.setBackColor(c, knopf);
    for (int i = 0; i < 20; ++i)
        row.setText(5 + i, QString::number(z.z[static_cast<size_t>(i)]));
    // The first draw has none before it, so it gets neither a repeat count nor marked cells.
    if (k > 1) {
        const int r = modell_.statistik().anzahl[static_cast<size_t>(k - 1)];
        // The count stands in the column of its own class: a draw with 4 repeats has a 4 in column
        // 30 and nothing in the other repeat columns.
        row.setText(26 + r, QString::number(r));
        // The numbers of the previous draw are put in a mask once, and the twenty numbers of this
        // row are then tested against it.
        const Zahlenmaske vorher = historie::maske(ziehungen[static_cast<size_t>(k - 2)]);
        for (int i = 0; i < 20; ++i)
            if (historie::wiederholt(vorher, z.z[static_cast<size_t>(i)])) {
                row.setBackColor(5 + i, bgrFarbe(0x8080FF));
                row.setBold(5 + i, true);
            }
    }
}

// Loads the draws from path and rebuilds the grid from nothing, columns included. The model must
// load first, since totals, row count and cell texts are taken from it. Columns come before the
// footers and widths that address them by number. As the current row and scroll position are lost,
// a caller that needs them has to restore them.
void frmHistory::Setup_Grid1(const QString& path)
{
    Sanduhr(true);
    modell_.laden(path);
    Sanduhr(false);
    Grid1_->clear();
    Grid1_->beginUpdate();
    using platform::GridAlign;
    // The order of the addColumn calls fixes the column numbers used in the handlers: 1 running
    // number, 3 date, 5 to 24 the draw, 26 to 46 the repeat classes. A column put in between would
    // shift all those after it.
    Grid1_->addColumn(QStringLiteral("lfdNr"), QStringLiteral("lfd.Nr"), 750, GridAlign::Right);
    Grid1_->addColumn(QStringLiteral("sep1"), QString(), 100);
    Grid1_->addColumn(QStringLiteral("datum"), QStringLiteral("Datum"), 1300);
    // Ten characters hold a date written as dd.MM.yyyy.
    Grid1_->setMaxLength(3, 10);
    Grid1_->addColumn(QStringLiteral("sep2"), QString(), 100);
    for (int i = 1; i <= 20; ++i) {
        Grid1_->addColumn(QStringLiteral("z%1").arg(i), QStringLiteral("Z%1").arg(i, 2, 10, QLatin1Char('0')), 470,
                         GridAlign::Right, GridAlign::Center);
        Grid1_->setMaxLength(4 + i, 2);
    }
    Grid1_->addColumn(QStringLiteral("sep3"), QString(), 100);
    // Two draws of 20 out of 70 share 20 * 20 / 70, about 5.7 numbers on average, so classes 5 to
    // 7 tend to have the largest totals and start wider.
    for (int r = 0; r <= 20; ++r)
        Grid1_->addColumn(QStringLiteral("w%1").arg(r), QStringLiteral("%1").arg(r, 2, 10, QLatin1Char('0')),
                         r >= 5 && r <= 7 ? 600 : 400, GridAlign::Right, GridAlign::Center);
    Grid1_->setCaption(QStringLiteral("Ziehungsergebnisse - Wiederholungen der Vorrunde sind  rot hinterlegt"));
    Grid1_->setCaptionVisible(true);
    Show_Wiederholungen();
    Grid1_->setFooterVisible(true);
    // Only the number of rows is handed over; their content comes from zeileLiefern, which reads
    // the model at the time of the call.
    Grid1_->setVirtualRows(modell_.anzahl(),
                          [this](platform::VirtualRow& r) { zeileLiefern(r); });
    Grid1_->endUpdate();
    Grid1_->refresh();
    farbenSetzen();
    // With 100 draws, row 98 becomes the current one and row 100 is scrolled into view. With two
    // or fewer no current row is set, and an empty history is not scrolled.
    const qint64 n = Grid1_->rowCount();
    if (n - 2 >= 1)
        Grid1_->setCurrentRow(n - 2);
    if (n >= 1)
        Grid1_->scrollToRow(n);
    QDir().mkpath(platform::inProgramFolder(QStringLiteral("Report")));

    // The order is taken from the model after loading and not from the check box, so the text
    // describes the draws that are shown.
    const bool sortiert = modell_.sortiert();
    StatusBar1_->panelText(1, sortiert ? QStringLiteral("Reihenfolge der Zahlen") : QStringLiteral("Ziehungsfolge der Zahlen"));
    StatusBar1_->Panel(1)->setToolTip(sortiert ? QStringLiteral("die Ziehungen wurden numerisch aufsteigend sortiert")
                                              : QStringLiteral("in dieser Folge wurden die Zahlen gezogen"));
    hauptfenster::Panels_Zuruecksetzen();
    knoepfeZeigen();
}

// The grid is set up again even when the other order could not be provided, with the file the
// model then names.
void frmHistory::chkSortiert_Click(bool sortiert)
{
    DatDateiFehlerZeigen(modell_.sortierungWaehlen(sortiert));
    Setup_Grid1(modell_.ZiehungsDatei());
}

// Goes through close(), so that closeEvent gets its chance to write the text forms.
void frmHistory::fensterSchliessen() { close(); }

// The model opens the panel first, because neueZiehungZeigen reads the date, number and box texts
// it prepared. The paste field appears only where the model allows pasting, and raise puts the
// panel above the grid.
void frmHistory::panelOeffnen()
{
    modell_.panelOeffnen();
    if (modell_.einfuegenMoeglich())
        txtPastFromWebsite_->show();
    Picture1_->show();
    Picture1_->raise();
    knoepfeZeigen();
    neueZiehungZeigen();
    txtZahl_[0]->setFocus();
}

// Ends a cell edit; while a command runs, its runner hears the click instead.
void frmHistory::abbrechen()
{
    if (platform::LangerBefehl::laeuft(this))
        return;
    Grid1_->endEdit(false);
    // The model is told here as well, so its state is right even if the grid reports no end of an
    // edit.
    modell_.bearbeitungEndet();
    knoepfeZeigen();
}

// "&Downloaden": the four draw files anew; with "DATA" the upload instead.
void frmHistory::downloaden()
{
    // When no server is set up the transfer is left out, but the grid is still loaded again at the
    // end.
    if (modell_.hochladenStattHerunterladen()) {
        if (ServerEingerichtet(FtpServer()))
            transferAusfuehren(historie::HistorieModell::hochladen, UploadMeldungZeigen, 3);
    } else if (ServerEingerichtet(WebServer())) {
        transferAusfuehren(historie::HistorieModell::herunterladen, DownloadMeldungZeigen, 2);
        // The statistics rest on the draw files, so they are loaded again. This happens however
        // the run ended, as transferAusfuehren gives no result back.
        Statistik_Neu_Laden();
    }
    Setup_Grid1(modell_.ZiehungsDatei());
}

// "&Aktualisieren": the file shown read again; with "DATA" the upload first.
void frmHistory::aktualisieren()
{
    if (modell_.hochladenStattHerunterladen() && ServerEingerichtet(FtpServer()))
        transferAusfuehren(historie::HistorieModell::hochladen, UploadMeldungZeigen, 3);
    Setup_Grid1(modell_.ZiehungsDatei());
}

// A transfer run of this window under its runner, on the runner's worker: the window stays
// responsive, "Ab&brechen" and Esc end a transfer at once. Its status texts go to panel 2 of
// this window (panel 2) or to panel 3 of the main window (panel 3); the bar shows the bytes of
// each transfer. zeigen shows how the run ended.
void frmHistory::transferAusfuehren(Ergebnis (*transfer)(const platform::Progress&), void (*zeigen)(const Ergebnis&),
                                    int panel)
{
    // The button is opened by hand because the model need not have it open at this moment;
    // knoepfeZeigen after the run puts it back to what the model says.
    knoepfe_[historie::HistorieModell::Abbrechen]->setEnabled(true);
    Ergebnis e;
    {
        // The inner block ends the runner before the buttons are set and the message appears, so
        // neither happens while the command still holds the window.
        platform::LangerBefehl lauf(befehlsTeile(historie::HistorieModell::Abbrechen));
        // This function touches widgets, so the runner has to call it on the window's thread
        // although the transfer runs on the worker.
        const auto texte = [this, panel](const QString& text) {
            if (panel == 2)
                StatusBar1_->panelText(2, text);
            else
                hauptfenster::panelText(3, text);
        };
        e = lauf.imHintergrund([transfer](const platform::Progress& p) { return transfer(TransferAnzeige(p)); }, texte);
    }
    knoepfeZeigen();
    zeigen(e);
}

// The new draw the model prepared: empty boxes and marks, its date and record number.
void frmHistory::neueZiehungZeigen()
{
    // While intern_ is set, txtZahl_Change and txtPaste_Change ignore the texts set here. Without
    // it the hint would be taken for pasted numbers, and each box would go to the model as if
    // typed.
    intern_ = true;
    txtPastFromWebsite_->setPlainText(QStringLiteral("Fügen Sie hier mit [Strg]+v die von der Internetseite des "
                                           "Lotterieveranstalters kopierten Ziehungszahlen ein."));
    for (int i = 0; i < 20; ++i)
        txtZahl_[static_cast<size_t>(i)]->setText(modell_.zahlText(i));
    intern_ = false;
    markenZeigen();
    lblDate_->setText(QStringLiteral("neues Datum: ") + modell_.NeuesDatum());
    lblRecord_->setText(QStringLiteral("neue Zhg.Nr: ") + FormatDeutsch(modell_.NeueZhgNr(), kFormatLeerBeiNull));
    StatusBar1_->panelText(2, modell_.aufforderung());
    // One check of the whole entry stands in for those skipped under intern_. It comes after the
    // prompt, so a status text it returns replaces the prompt in panel 2.
    eingabeZeigen(modell_.eingabePruefen());
}

void frmHistory::naechsteZiehung()
{
    modell_.naechsteZiehung();
    knoepfeZeigen();
    neueZiehungZeigen();
}

// Sets all 70 marks from the model instead of following the single change, so the board cannot
// drift away from the entry. Field i stands for number i + 1.
void frmHistory::markenZeigen()
{
    for (int i = 0; i < 70; ++i)
        lblZahl_->setMarke(i, modell_.markiert(i) ? QStringLiteral("X") : QString());
}

// The model decides which box the clicked number concerns; a negative result means that no box is
// to be set. Setting the text runs txtZahl_Change, which checks the entry and updates the buttons.
void frmHistory::lblZahl_Click(int index)
{
    const int box = modell_.zahlKlick(index);
    markenZeigen();
    if (box >= 0)
        txtZahl_[static_cast<size_t>(box)]->setText(modell_.zahlText(box));
}

// What the boxes allow now: "&Speichern", and the status text the model names.
void frmHistory::eingabeZeigen(const QString& status)
{
    knoepfeZeigen();
    // A null text leaves the panel as it is, whereas an empty text that is not null clears it.
    if (!status.isNull())
        StatusBar1_->panelText(2, status);
}

void frmHistory::txtZahl_Change(int box, const QString& text)
{
    if (intern_)
        return;
    // The model answers with the text that may stay. It has to accept its own answer when that
    // comes back, or this method would call itself without end.
    const QString bleibt = modell_.zahlEingeben(box, text);
    if (bleibt != text) {
        txtZahl_[static_cast<size_t>(box)]->setText(bleibt);   // emptied: the change comes once more
        // The nested call has already checked the entry by now.
        return;
    }
    eingabeZeigen(modell_.eingabePruefen());
}

// The marks are shown when a box is left and not while digits are typed, since a 4 may still
// become 42. The box then takes its text from the model, in the form kept there.
void frmHistory::txtZahl_LostFocus(int box)
{
    modell_.boxVerlassen(box);
    markenZeigen();
    txtZahl_[static_cast<size_t>(box)]->setText(modell_.zahlText(box));
}

void frmHistory::txtPaste_Change()
{
    // Texts set by code, a closed panel and a state without pasting are not treated as a paste.
    if (intern_ || !modell_.panelOffen() || !modell_.einfuegenMoeglich())
        return;
    const QString roh = txtPastFromWebsite_->toPlainText();
    const historie::HistorieModell::Einfuegung e = modell_.einfuegen(roh);
    // Where the model changes the pasted text, its version is put in under intern_, so that it
    // does not count as another paste. setPlainText sends the cursor to the start, hence the move
    // to the end.
    if (e.text != roh) {
        intern_ = true;
        txtPastFromWebsite_->setPlainText(e.text);
        txtPastFromWebsite_->moveCursor(QTextCursor::End);
        intern_ = false;
    }
    if (e.meldung)
        ShowPlainMsgBox(QStringLiteral("Es sind mehr oder weniger als 20 Zahlen eingefügt worden,") + CRLF
                            + QStringLiteral("oder es sind üngültige Zahlen bzw. Zeichen enthalten."),
                        vbCritical, QStringLiteral("Fehler beim Kopieren"));
    // Here intern_ is off again, so each filled box passes through txtZahl_Change like typed
    // input, and the buttons follow the entry.
    if (e.gefuellt)
        for (int i = 0; i < 20; ++i)
            txtZahl_[static_cast<size_t>(i)]->setText(modell_.zahlText(i));
}

// A refused draw leaves panel and grid as they are. After a success only the grid is loaded again;
// the text forms wait for panelSchliessen or closeEvent at the latest, so several draws entered in
// a row can share one rewrite.
void frmHistory::speichern()
{
    const historie::Aenderung a = modell_.speichern();
    if (!a.istOk()) {
        ShowPlainMsgBox(a.grund, vbCritical, a.wert);
        return;
    }
    StatusBar1_->panelText(2, QStringLiteral("die neue Ziehung wurde gespeichert"));
    Setup_Grid1(modell_.ZiehungsDatei());
}

// Brings the text copies up to the state of the records. It returns at once when the model reports
// nothing outdated, so callers need not check first. The texts are written, the results shown, and
// the outcome is handed to the model.
void frmHistory::textformenSchreiben()
{
    if (!modell_.textformenVeraltet())
        return;
    // Both texts are written on the runner's worker; the window waits for both, so they are
    // whole and on the disk before the statistics read them or the window closes.
    historie::HistorieModell::Textformen t;
    {
        // Without a cancel button, because the work below ignores the progress object and could
        // not react to a cancel.
        platform::LangerBefehl lauf(befehlsTeile(-1));
        // The writing function is called without modell_, so the worker does not use this window's
        // model object; that is touched again only when the worker is done.
        t = lauf.imHintergrund([](const platform::Progress&) { return historie::HistorieModell::textformenSchreiben(); });
    }
    // The first result that is no success ends the loop, so a second failure brings no further
    // box.
    for (const Ergebnis& r : t.geschrieben) {
        ZiehungsFehlerZeigen(r);
        if (!r)
            break;
    }
    // The model takes the outcome over even after a failed write. As t is moved into it, t must
    // not be read afterwards.
    const Ergebnis e = modell_.textformenUebernehmen(std::move(t));
    if (!e)
        ShowPlainMsgBox(e.grund, vbExclamation, e.titel);
}

// Draws saved while the panel was open reach the text forms here, before the model closes the
// panel. A failed write shows its message but does not keep the panel open.
void frmHistory::panelSchliessen()
{
    textformenSchreiben();
    modell_.panelSchliessen();
    Picture1_->hide();
    txtPastFromWebsite_->hide();
    knoepfeZeigen();
    StatusBar1_->panelText(2, QString());
}

// Unlike in speichern, a failure does not end the method: after the message the grid is loaded
// again and outdated text forms are written, so the window shows what the file holds then.
void frmHistory::letzteZiehungLoeschen()
{
    const historie::Aenderung a = modell_.letzteLoeschen();
    knoepfeZeigen();
    if (!a.istOk())
        ShowPlainMsgBox(a.grund, vbCritical, a.wert);
    Setup_Grid1(modell_.ZiehungsDatei());
    textformenSchreiben();
}

// Writes the grid as an HTML file in pages and opens the preview on it. A failure shows a message;
// a cancel is neither failure nor success, so it ends without message and without preview.
void frmHistory::Make_HTMLReport()
{
    const bool maximiert = isMaximized();
    modell_.reportBeginnt();
    knoepfeZeigen();
    Grid1_->setReportTitle(QStringLiteral("Historische Ziehungen im KENO"));
    Grid1_->setReportSubtitle(QStringLiteral("Ziehungs-Protokoll:  "));
    Grid1_->setReportRowsPerPage(kReportZeilenJeSeite);
    const QString ordner = platform::resolvePath(platform::programFolder(), QStringLiteral("Report"));
    QDir().mkpath(ordner);
    Ergebnis e;
    {
        // "Ab&brechen" and Esc cancel; the rest of the window waits for the report.
        platform::LangerBefehl lauf(befehlsTeile(historie::HistorieModell::Abbrechen));
        const qint64 zeilen = Grid1_->rowCount();
        // The total is at least 1, so an empty history does not give the bar a range of zero.
        lauf(1, std::max<qint64>(zeilen, 1));
        // Unlike the transfers, the export is called directly on the window's thread, since it
        // works on the grid. What takt returns is passed back to exportHtml after each report of a
        // row.
        platform::ProgressThrottle takt(lauf.progress());
        e = Grid1_->exportHtml(ordner + QStringLiteral("/report.htm"),
                              [&](qint64 row, qint64 rows) { return takt(row, rows); });
    }
    if (e.istFehler())
        ShowPlainMsgBox(QStringLiteral("Der Report konnte nicht geschrieben werden.") + CRLF + e.grund, vbCritical,
                        QStringLiteral("Fehler!"));
    else if (e.istOk())
        Grid1_->showReportPreview(maximiert);
}

// Places the parts by hand from the bottom up: the status bar, the two button bars above it, and
// the grid in the space left. The bars keep the size from aufbauen; the right one follows the
// window's right edge.
void frmHistory::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The size of a minimised window is no basis for a layout, so the last one is kept.
    if (isMinimized())
        return;
    Set_MinFormSize(this, 9600, 4000);
    const int sbH = StatusBar1_->sizeHint().height();
    StatusBar1_->setGeometry(0, height() - sbH, width(), sbH);
    const int barTop = height() - sbH - picBL_->height();
    picBL_->move(0, barTop);
    picBR_->move(width() - picBR_->width(), barTop);
    // The grid starts 60 twips from the top and is barTop less 60 twips high, so it ends exactly
    // where the bars begin.
    Grid1_->setGeometry(platform::twipsToPixelsX(60, this), platform::twipsToPixelsY(60, this), width() - platform::twipsToPixelsX(120, this), barTop - platform::twipsToPixelsY(60, this));
    Grid1_->refresh();
    const QString kz = LandKuerzel();
    StatusBar1_->panelText(3, kz);
    // The panel grows with the short name: two characters give 100 * 2 + 300 = 500.
    StatusBar1_->setBreite(3, 100 * static_cast<int>(kz.size()) + 300);
    StatusBar1_->Panel(3)->setToolTip(QStringLiteral("Bundesland: ") + Bundesland);
}

// The colours are set before the base class handles the event, so the window appears in the
// current scheme.
void frmHistory::showEvent(QShowEvent* event)
{
    farbenSetzen();
    QDialog::showEvent(event);
    // the newest draws in view once the grid has its size
    QTimer::singleShot(0, this, [this] {
        // The row count is read when the timer fires, so it fits the grid of that moment. The
        // scrolling in Setup_Grid1 may have run before the window had its final size.
        if (Grid1_->rowCount() > 0)
            Grid1_->scrollToRow(Grid1_->rowCount());
    });
}

// The write is finished before the base class handles the closing. A failure is shown but does not
// stop it, as textformenSchreiben returns nothing.
void frmHistory::closeEvent(QCloseEvent* event)
{
    // a closed input panel or a correction may have left the text forms behind
    textformenSchreiben();
    Sanduhr(false);
    QDialog::closeEvent(event);
}

// Watches the paste field and the twenty boxes. A click into the field empties it, so that the
// hint does not mix with the pasted numbers; this runs under intern_, and the model is told
// separately. The events still go on to the base class, so the widgets get them as usual.
bool frmHistory::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == txtPastFromWebsite_->viewport()) {
            intern_ = true;
            txtPastFromWebsite_->clear();
            intern_ = false;
            modell_.einfuegenGeleert();
        }
    } else if (event->type() == QEvent::FocusOut) {
        // The position of the widget in txtZahl_ is the box number the model works with.
        for (int i = 0; i < 20; ++i)
            if (watched == txtZahl_[static_cast<size_t>(i)])
                txtZahl_LostFocus(i);
    }
    return QDialog::eventFilter(watched, event);
}
