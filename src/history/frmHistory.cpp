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
#include "history/modFTP.h"
#include "history/modHTTP.h"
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
#include "platform/transfer.h"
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
const int kReportZeilenJeSeite = 50;   // rows on a page of the HTML report


bool befehlszeileIst(const char* wort)
{
    return Kommandozeile().join(QLatin1Char(' ')).trimmed().compare(QLatin1String(wort), Qt::CaseSensitive) == 0;
}

} // namespace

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
    ZiehungsDatei_ = KenoDatPfad();
    if (QFileInfo(ZiehungsDatei_).isFile())
        Setup_Grid1(ZiehungsDatei_);
}

frmHistory::~frmHistory() { Sanduhr(false); }

frmHistory* frmHistory::sichtbar()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmHistory*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

// A long command of this window: the bar, "Abbrechen" (cmdButton(2)) and Esc cancel; every
// other button, the grid and the sort switch wait for it.
platform::LangerBefehlTeile frmHistory::befehlsTeile()
{
    platform::LangerBefehlTeile t;
    t.fenster = this;
    t.balken = sevProgressBar1_;
    t.abbrechen = cmdButton_[2];
    t.sanduhr = true;
    for (QPushButton* b : cmdButton_)
        if (b != cmdButton_[2])
            t.sperren.push_back(b);
    t.sperren.push_back(Grid1_);
    t.sperren.push_back(chkSortiert_);
    return t;
}

void frmHistory::aufbauen()
{
    Grid1_ = new platform::DataGrid(this);
    Grid1_->setObjectName(QStringLiteral("Grid1"));
    Grid1_->setEditable(true);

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
    picBL_->setAutoFillBackground(true);
    picBR_->setAutoFillBackground(true);

    const char* captions[10] = {"Schli&eßen", "&Hinzufügen", "Ab&brechen", "&Downloaden", "&Aktualisieren",
                                "HTML&Report",  "&Löschen",    "Schli&eßen", "&Speichern",  "&neue Zhg."};
    for (int i = 0; i < 10; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(captions[i]), this);
        b->setObjectName(QStringLiteral("cmdButton(%1)").arg(i));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
        cmdButton_[static_cast<size_t>(i)] = b;
    }
    cmdButton_[6]->setEnabled(false);

    sevProgressBar1_ = new QProgressBar(picBL_);
    sevProgressBar1_->setObjectName(QStringLiteral("sevProgressBar1"));
    sevProgressBar1_->setTextVisible(false);
    platform::balkenNurBeiFortschritt(sevProgressBar1_);
    chkSortiert_ = new QCheckBox(QStringLiteral("Zahlen aufsteigend sortiert anzeigen"), picBL_);
    chkSortiert_->setObjectName(QStringLiteral("chkSortiert"));
    connect(chkSortiert_, &QCheckBox::clicked, this, [this] { chkSortiert_Click(); });

    // Bottom-left bar: progress bar, "&Aktualisieren", "&Downloaden", "HTML&Report", check box.
    const int bw = platform::twipsToPixelsX(1335, this), bh = platform::twipsToPixelsY(375, this), gap = platform::twipsToPixelsX(60, this);
    int x = gap;
    sevProgressBar1_->setGeometry(x, gap, platform::twipsToPixelsX(1500, this), bh);
    x += platform::twipsToPixelsX(1500, this) + gap;
    for (int i : {4, 3, 5}) {
        cmdButton_[static_cast<size_t>(i)]->setParent(picBL_);
        cmdButton_[static_cast<size_t>(i)]->setGeometry(x, gap, bw, bh);
        x += bw + gap;
    }
    const int chkBreite = std::max(platform::twipsToPixelsX(3300, this), chkSortiert_->sizeHint().width());
    chkSortiert_->setGeometry(x, gap, chkBreite, bh);
    x += chkBreite + gap;
    picBL_->resize(x, bh + 2 * gap);
    // Bottom-right bar: "Schli&eßen", "Ab&brechen", "&Hinzufügen", "&Löschen".
    x = gap;
    for (int i : {6, 1, 2, 0}) {
        cmdButton_[static_cast<size_t>(i)]->setParent(picBR_);
        cmdButton_[static_cast<size_t>(i)]->setGeometry(x, gap, bw, bh);
        x += bw + gap;
    }
    picBR_->resize(x, bh + 2 * gap);

    gridEreignisseVerbinden();
    Set_MinFormSize(this, 9600, 4000);
}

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
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, box](const QString&) {
            // after a key: a number above 70 is emptied
            if (historie::fuehrendeZahl(box->text()) > 70)
                box->clear();
            txtZahl_Change();
        });
        txtZahl_[static_cast<size_t>(i)] = box;
        lblCount_[static_cast<size_t>(i)] = count;
    }

    txtPastFromWebsite_ = new QPlainTextEdit(Picture1_);
    txtPastFromWebsite_->setObjectName(QStringLiteral("txtPastFromWebsite"));
    txtPastFromWebsite_->setGeometry(platform::twipsToPixelsX(60, this), platform::twipsToPixelsY(3840, this), platform::twipsToPixelsX(7455, this), platform::twipsToPixelsY(315, this));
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
        cmdButton_[static_cast<size_t>(i)]->setParent(picButton_);
        cmdButton_[static_cast<size_t>(i)]->setGeometry(x, 0, bw, bh);
        x += bw + platform::twipsToPixelsX(60, this);
    }
    picButton_->setGeometry(platform::twipsToPixelsX(7575, this) - x, platform::twipsToPixelsY(4440, this), x, bh);
    cmdButton_[8]->setEnabled(false);
    cmdButton_[9]->setEnabled(false);
    Layout_Spalten();
}

void frmHistory::Layout_Spalten()
{
    std::vector<QPoint> zellen;
    for (const brett::Platz& p : brett::plaetze(brett::anordnungOhneBrandenburg(Bundesland)))
        zellen.emplace_back(p.spalte, p.reihe);
    platform::Kaestchen& k = lblZahl_->kaestchen();
    k.setPlaetze(platform::Kaestchen::raster(zellen, {60, 60}, {300, 300}, {270, 270}));
    k.setFarben(0, {Qt::white, Qt::red});
    for (int n = 1; n <= 70; ++n)
        k.setText(n - 1, QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    lblZahl_->update();
}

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

void frmHistory::gridEreignisseVerbinden()
{
    using platform::DataGrid;
    connect(Grid1_, &DataGrid::BeforeEdit, this, [](int column, bool& cancel) {
        if (column == 1) {
            cancel = true;
            ShowMsgBox(QStringLiteral("Die Durchgangsnummer wird automatisch vergeben!"), vbExclamation,
                       QStringLiteral("Eingabe ist nich zulässig."));
        } else if (column == 2 || column == 4 || column >= 25) {
            cancel = true;   // separators and repeat columns hold nothing to correct
        }
    });
    connect(Grid1_, &DataGrid::EditBegin, this, [this] { cmdButton_[1]->setEnabled(false); });
    connect(Grid1_, &DataGrid::EditEnd, this, [this] {
        cmdButton_[1]->setEnabled(true);
        cmdButton_[2]->setEnabled(false);
    });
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
    connect(Grid1_, &DataGrid::AfterEdit, this, [this](qint64 row, int column, const QString& text) {
        const historie::Aenderung a = historie::Zelle_Korrigieren(chkSortiert_->isChecked(), row, column, text);
        if (!a.istOk()) {
            ShowPlainMsgBox(a.grund, vbCritical, a.wert);
        } else if (column == 3 || (column >= 5 && column <= 24)) {
            textformenVeraltet_ = true;
            textformenSchreiben();
        }
        // the grid shows what the files hold now
        const qint64 aktuell = Grid1_->currentRow();
        Setup_Grid1(ZiehungsDatei_);
        Grid1_->setCurrentRow(aktuell);
    });
    connect(Grid1_, &DataGrid::CellMouseDown, this, [this](qint64 row, int) {
        cmdButton_[6]->setEnabled(row >= 1 && row == Grid1_->rowCount());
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
        if (page < pages)
            text = QStringLiteral(">Zwischensumme: ") + QString::number(reportZeilen);
        else
            text = QStringLiteral("Anzahl Ziehungen: ") + formatAnzahl(rowTotal) + QStringLiteral("|>Endsumme: ")
                   + QString::number(reportZeilen);
    });
    connect(Grid1_, &DataGrid::ReportButton, this, [](int button, bool& cancel) {
        if (button == 5) {
            cancel = ShowPlainMsgBox(QStringLiteral("Quotara-Report wirklich schließen?"), vbYesNo + vbQuestion,
                                     QStringLiteral("Beenden"))
                     != vbYes;
        }
        // 4 (print): the preview prints the page it shows
    });
}

void frmHistory::Load_Statistik(const QString& path)
{
    Sanduhr(true);
    statistik_ = historie::Load_Statistik(path, &ziehungen_);
    Sanduhr(false);
}

void frmHistory::Show_Wiederholungen()
{
    for (int r = 0; r <= 20; ++r) {
        const int spalte = 26 + r;
        const int32_t anzahl = statistik_.klassen[static_cast<size_t>(r)];
        if (anzahl > 0)
            Grid1_->setFooterText(spalte, formatAnzahl(anzahl));
        const QString f = Grid1_->footerText(spalte);
        if (f.size() > 2)
            Grid1_->setColumnWidth(spalte, 180 * static_cast<int>(f.size()));
    }
}

void frmHistory::zeileLiefern(platform::VirtualRow& row) const
{
    const qint64 k = row.row();
    if (k < 1 || k > static_cast<qint64>(ziehungen_.size()))
        return;
    const ZiehungsSatz& z = ziehungen_[static_cast<size_t>(k - 1)];
    const QColor knopf = QApplication::palette().color(QPalette::Button);
    row.setText(1, formatAnzahl(k));
    row.setText(3, z.datumText().trimmed());
    for (int c : {2, 4, 25})
        row.setBackColor(c, knopf);
    for (int i = 0; i < 20; ++i)
        row.setText(5 + i, QString::number(z.z[static_cast<size_t>(i)]));
    if (k > 1) {
        const int r = statistik_.anzahl[static_cast<size_t>(k - 1)];
        row.setText(26 + r, QString::number(r));
        const Zahlenmaske vorher = historie::maske(ziehungen_[static_cast<size_t>(k - 2)]);
        for (int i = 0; i < 20; ++i)
            if (historie::wiederholt(vorher, z.z[static_cast<size_t>(i)])) {
                row.setBackColor(5 + i, bgrFarbe(0x8080FF));
                row.setBold(5 + i, true);
            }
    }
}

void frmHistory::Setup_Grid1(const QString& path)
{
    Load_Statistik(path);
    Grid1_->clear();
    Grid1_->beginUpdate();
    using platform::GridAlign;
    Grid1_->addColumn(QStringLiteral("lfdNr"), QStringLiteral("lfd.Nr"), 750, GridAlign::Right);
    Grid1_->addColumn(QStringLiteral("sep1"), QString(), 100);
    Grid1_->addColumn(QStringLiteral("datum"), QStringLiteral("Datum"), 1300);
    Grid1_->setMaxLength(3, 10);
    Grid1_->addColumn(QStringLiteral("sep2"), QString(), 100);
    for (int i = 1; i <= 20; ++i) {
        Grid1_->addColumn(QStringLiteral("z%1").arg(i), QStringLiteral("Z%1").arg(i, 2, 10, QLatin1Char('0')), 470,
                         GridAlign::Right, GridAlign::Center);
        Grid1_->setMaxLength(4 + i, 2);
    }
    Grid1_->addColumn(QStringLiteral("sep3"), QString(), 100);
    for (int r = 0; r <= 20; ++r)
        Grid1_->addColumn(QStringLiteral("w%1").arg(r), QStringLiteral("%1").arg(r, 2, 10, QLatin1Char('0')),
                         r >= 5 && r <= 7 ? 600 : 400, GridAlign::Right, GridAlign::Center);
    Grid1_->setCaption(QStringLiteral("Ziehungsergebnisse - Wiederholungen der Vorrunde sind  rot hinterlegt"));
    Grid1_->setCaptionVisible(true);
    Show_Wiederholungen();
    Grid1_->setFooterVisible(true);
    Grid1_->setVirtualRows(static_cast<qint64>(ziehungen_.size()),
                          [this](platform::VirtualRow& r) { zeileLiefern(r); });
    Grid1_->endUpdate();
    Grid1_->refresh();
    farbenSetzen();
    const qint64 n = Grid1_->rowCount();
    if (n - 2 >= 1)
        Grid1_->setCurrentRow(n - 2);
    if (n >= 1)
        Grid1_->scrollToRow(n);
    QDir().mkpath(platform::inProgramFolder(QStringLiteral("Report")));

    const bool sortiert = chkSortiert_->isChecked();
    StatusBar1_->panelText(1, sortiert ? QStringLiteral("Reihenfolge der Zahlen") : QStringLiteral("Ziehungsfolge der Zahlen"));
    StatusBar1_->Panel(1)->setToolTip(sortiert ? QStringLiteral("die Ziehungen wurden numerisch aufsteigend sortiert")
                                              : QStringLiteral("in dieser Folge wurden die Zahlen gezogen"));
    hauptfenster::Panels_Zuruecksetzen();
    cmdButton_[6]->setEnabled(false);
}

void frmHistory::chkSortiert_Click()
{
    if (chkSortiert_->isChecked()) {
        ZiehungsDatei_ = KenoSortDatPfad();
        if (!QFileInfo(ZiehungsDatei_).isFile() || QFileInfo(ZiehungsDatei_).size() == 0)
            DatDateiFehlerZeigen(DatDatei_Erstellen(-1));
    } else {
        ZiehungsDatei_ = KenoDatPfad();
        if (!QFileInfo(ZiehungsDatei_).isFile())
            DatDateiFehlerZeigen(DatDatei_Erstellen(0));
    }
    Setup_Grid1(ZiehungsDatei_);
}

void frmHistory::cmdButton_Click(int index)
{
    if (transferLaeuft_)
        return;   // only "Abbrechen" is open to clicks, and the download's runner hears it
    switch (index) {
    case 0:
        close();
        break;
    case 1: {   // open the input panel
        if (befehlszeileIst("DATA") || befehlszeileIst("CODE"))
            txtPastFromWebsite_->show();
        Picture1_->show();
        Picture1_->raise();
        for (int i = 0; i <= 6; ++i) {
            cmdButton_[static_cast<size_t>(i)]->setProperty("tag", cmdButton_[static_cast<size_t>(i)]->isEnabled());
            cmdButton_[static_cast<size_t>(i)]->setEnabled(false);
        }
        New_Ziehung();
        txtZahl_[0]->setFocus();
        break;
    }
    case 2:
        if (reportLaeuft_)
            break;   // the report's runner cancels it
        Grid1_->endEdit(false);
        cmdButton_[1]->setEnabled(true);
        cmdButton_[2]->setEnabled(false);
        break;
    case 3:
        if (befehlszeileIst("DATA")) {
            if (ServerEingerichtet(FtpServer()))
                hochladen();
        } else if (ServerEingerichtet(WebServer())) {
            herunterladen();
            Statistik_Neu_Laden();
        }
        Setup_Grid1(ZiehungsDatei_);
        break;
    case 4:
        if (befehlszeileIst("DATA") && ServerEingerichtet(FtpServer()))
            hochladen();
        Setup_Grid1(ZiehungsDatei_);
        break;
    case 5:
        Make_HTMLReport();
        break;
    case 6:
        letzteZiehungLoeschen();
        break;
    case 7:
        panelSchliessen();
        break;
    case 8:
        speichern();
        break;
    case 9:
        cmdButton_[9]->setEnabled(false);
        New_Ziehung();
        break;
    default:
        break;
    }
}

// A transfer run of this window under its runner: the transfers run on the runner's worker,
// so the window stays responsive, "Abbrechen" and Esc end a transfer at once.
void frmHistory::transferAusfuehren(const std::function<void(platform::LangerBefehl& lauf)>& transfer)
{
    const bool abbrechenFrei = cmdButton_[2]->isEnabled();
    cmdButton_[2]->setEnabled(true);
    platform::LangerBefehlTeile t = befehlsTeile();
    transferLaeuft_ = true;
    {
        platform::LangerBefehl lauf(t);
        const platform::TransferLaeufer laeufer(
            [&lauf](const std::function<void(const platform::Progress&)>& f) { lauf.imHintergrund(f); });
        transfer(lauf);
    }
    transferLaeuft_ = false;
    cmdButton_[2]->setEnabled(abbrechenFrei);
}

// The four draw files over HTTP: after a cancel or a failure they stay as they were.
void frmHistory::herunterladen()
{
    transferAusfuehren([this](platform::LangerBefehl& lauf) {
        DownloadMeldungZeigen(HTTP_DatFilesDownload([this, &lauf](qint64, qint64, const QString& text) {
            StatusBar1_->panelText(2, text);
            return !lauf.abgebrochen();
        }));
    });
}

// The upload of the draw files (command line "DATA"): its texts in the main window's panel 3.
void frmHistory::hochladen()
{
    transferAusfuehren([](platform::LangerBefehl& lauf) { UploadMeldungZeigen(DATFILESUPLOADEN(FtpStatus(lauf))); });
}

void frmHistory::New_Ziehung()
{
    intern_ = true;
    txtPastFromWebsite_->setPlainText(QStringLiteral("Fügen Sie hier mit [Strg]+v die von der Internetseite des "
                                           "Lotterieveranstalters kopierten Ziehungszahlen ein."));
    for (QLineEdit* b : txtZahl_)
        b->clear();
    for (int i = 0; i < 70; ++i)
        lblZahl_->setMarke(i, QString());
    intern_ = false;
    pasteFehlerGezeigt_ = false;
    // The next draw follows the last one of KENO.dat, whichever order is shown.
    const std::vector<ZiehungsSatz> keno = readAllZiehungen(KenoDatPfad());
    NeueZhgNr = static_cast<qint64>(keno.size()) + 1;
    NeuesDatum = historie::naechstesDatum(keno.empty() ? QString() : keno.back().datumText(), QDate::currentDate());
    lblDate_->setText(QStringLiteral("neues Datum: ") + NeuesDatum);
    lblRecord_->setText(QStringLiteral("neue Zhg.Nr: ") + FormatDeutsch(NeueZhgNr, kFormatLeerBeiNull));
    StatusBar1_->panelText(2, QStringLiteral("geben Sie die Ziehungszahlen vom ") + NeuesDatum + QStringLiteral(" ein"));
    txtZahl_Change();
}

void frmHistory::lblZahl_Click(int index)
{
    const QString zahl = QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'));
    if (lblZahl_->marke(index).isEmpty()) {
        int marken = 0;
        for (int i = 0; i < 70; ++i)
            marken += !lblZahl_->marke(i).isEmpty();
        if (marken >= 20)
            return;
        lblZahl_->setMarke(index, QStringLiteral("X"));
        for (QLineEdit* b : txtZahl_)
            if (b->text().isEmpty()) {
                b->setText(zahl);
                break;
            }
    } else {
        lblZahl_->setMarke(index, QString());
        for (QLineEdit* b : txtZahl_)
            if (historie::fuehrendeZahl(b->text()) == index + 1) {
                b->clear();
                break;
            }
    }
}

void frmHistory::txtZahl_Change()
{
    if (intern_)
        return;
    // "&Speichern" only for 20 different numbers from 1 to 70; a number typed twice is named
    // in the status bar, since the button alone would not say why it stays grey.
    bool gesehen[71] = {};
    bool ok = true;
    int doppelt = 0;
    for (QLineEdit* b : txtZahl_) {
        const int v = historie::fuehrendeZahl(b->text());
        if (v >= 1 && v <= 70 && gesehen[v] && doppelt == 0)
            doppelt = v;
        if (v < 1 || v > 70 || gesehen[v])
            ok = false;
        else
            gesehen[v] = true;
    }
    cmdButton_[8]->setEnabled(ok);
    if (doppelt > 0) {
        StatusBar1_->panelText(2, QStringLiteral("die Zahl %1 steht zweimal in der Ziehung").arg(doppelt, 2, 10, QLatin1Char('0')));
        doppeltGemeldet_ = true;
    } else if (doppeltGemeldet_) {
        StatusBar1_->panelText(2, QStringLiteral("geben Sie die Ziehungszahlen vom ") + NeuesDatum + QStringLiteral(" ein"));
        doppeltGemeldet_ = false;
    }
}

void frmHistory::txtZahl_LostFocus(int index)
{
    for (int i = 0; i < 70; ++i)
        lblZahl_->setMarke(i, QString());
    for (QLineEdit* b : txtZahl_) {
        const int v = historie::fuehrendeZahl(b->text());
        if (v >= 1 && v <= 70)
            lblZahl_->setMarke(v - 1, QStringLiteral("X"));
    }
    if (historie::fuehrendeZahl(txtZahl_[static_cast<size_t>(index)]->text()) > 70)
        txtZahl_[static_cast<size_t>(index)]->clear();
}

void frmHistory::txtPaste_Change()
{
    if (intern_ || txtPastFromWebsite_->isHidden())
        return;
    const QString roh = txtPastFromWebsite_->toPlainText();
    const QString norm = historie::normalisiereEinfuegung(roh);
    if (norm != roh) {
        intern_ = true;
        txtPastFromWebsite_->setPlainText(norm);
        txtPastFromWebsite_->moveCursor(QTextCursor::End);
        intern_ = false;
    }
    if (norm.isEmpty())
        return;
    const auto teile = historie::zerlegeEinfuegung(norm);
    if (!teile) {
        // once per paste, not at every key while the numbers are typed
        if (!pasteFehlerGezeigt_) {
            pasteFehlerGezeigt_ = true;
            ShowPlainMsgBox(QStringLiteral("Es sind mehr oder weniger als 20 Zahlen eingefügt worden,") + CRLF
                                + QStringLiteral("oder es sind üngültige Zahlen bzw. Zeichen enthalten."),
                            vbCritical, QStringLiteral("Fehler beim Kopieren"));
        }
        return;
    }
    pasteFehlerGezeigt_ = false;
    for (int i = 0; i < 20; ++i)
        txtZahl_[static_cast<size_t>(i)]->setText((*teile)[static_cast<size_t>(i)]);
}

void frmHistory::speichern()
{
    std::array<int, 20> zahlen{};
    for (int i = 0; i < 20; ++i)
        zahlen[static_cast<size_t>(i)] = historie::fuehrendeZahl(txtZahl_[static_cast<size_t>(i)]->text());
    const historie::Aenderung a = historie::Save_Ziehung(NeueZhgNr, NeuesDatum, zahlen);
    if (!a.istOk()) {
        ShowPlainMsgBox(a.grund, vbCritical, a.wert);
        return;
    }
    textformenVeraltet_ = true;
    StatusBar1_->panelText(2, QStringLiteral("die neue Ziehung wurde gespeichert"));
    Setup_Grid1(ZiehungsDatei_);
    // the input panel stays what it was: buttons 0 to 6 keep their tags
    for (int i = 0; i <= 6; ++i)
        cmdButton_[static_cast<size_t>(i)]->setEnabled(false);
    cmdButton_[8]->setEnabled(false);
    cmdButton_[9]->setEnabled(true);
}

void frmHistory::textformenSchreiben()
{
    if (!textformenVeraltet_)
        return;
    // Both texts are written on the runner's worker, keno.txt first and KENOsort.txt only after
    // it succeeded; the window waits for both, so they are whole and on the disk before the
    // statistics read them or the window closes. A rewrite is not cancelled halfway. The
    // statistics are counted there as well and put in place here.
    platform::LangerBefehlTeile t = befehlsTeile();
    t.abbrechen = nullptr;
    t.sperren.push_back(cmdButton_[2]);
    std::array<Ergebnis, 2> e{Ergebnis::fehler(), Ergebnis::fehler()};
    Ziehungsstatistik stand;
    {
        platform::LangerBefehl lauf(t);
        lauf.imHintergrund([&e, &stand](const platform::Progress&) {
            for (const int sortiert : {0, 1}) {
                e[static_cast<size_t>(sortiert)] = Ziehungen_Exportieren(sortiert);
                if (!e[static_cast<size_t>(sortiert)])
                    return;
            }
            stand = Statistik_Zaehlen();
        });
    }
    bool ok = true;
    for (const Ergebnis& r : e) {
        ZiehungsFehlerZeigen(r);
        if (!r) {
            ok = false;
            break;
        }
    }
    if (ok) {
        textformenVeraltet_ = false;
        TextformenNachgefuehrt();
        Statistik_Uebernehmen(std::move(stand));   // the number selection's weights see the change at once
    } else
        ShowPlainMsgBox(QStringLiteral("Die Textdateien keno.txt und KENOsort.txt konnten nicht neu geschrieben werden."),
                        vbExclamation, QStringLiteral("Fehler!"));
}

void frmHistory::panelSchliessen()
{
    textformenSchreiben();
    Picture1_->hide();
    txtPastFromWebsite_->hide();
    for (int i = 0; i <= 6; ++i)
        cmdButton_[static_cast<size_t>(i)]->setEnabled(cmdButton_[static_cast<size_t>(i)]->property("tag").toBool());
    cmdButton_[6]->setEnabled(false);   // the last row may have changed
    StatusBar1_->panelText(2, QString());
}

void frmHistory::letzteZiehungLoeschen()
{
    cmdButton_[6]->setEnabled(false);
    const historie::Aenderung a = historie::Delete_LastRecord();
    if (!a.istOk())
        ShowPlainMsgBox(a.grund, vbCritical, a.wert);
    else
        textformenVeraltet_ = true;
    Setup_Grid1(ZiehungsDatei_);
    textformenSchreiben();
}

void frmHistory::Make_HTMLReport()
{
    const bool maximiert = isMaximized();
    cmdButton_[2]->setEnabled(true);
    Grid1_->setReportTitle(QStringLiteral("Historische Ziehungen im KENO"));
    Grid1_->setReportSubtitle(QStringLiteral("Ziehungs-Protokoll:  "));
    Grid1_->setReportRowsPerPage(kReportZeilenJeSeite);
    const QString ordner = platform::resolvePath(platform::programFolder(), QStringLiteral("Report"));
    QDir().mkpath(ordner);
    Ergebnis e;
    {
        // "Ab&brechen" and Esc cancel; the rest of the window waits for the report.
        platform::LangerBefehlTeile t = befehlsTeile();
        platform::LangerBefehl lauf(t);
        reportLaeuft_ = true;
        const qint64 zeilen = Grid1_->rowCount();
        lauf(1, std::max<qint64>(zeilen, 1));
        platform::ProgressThrottle takt(lauf.progress());
        e = Grid1_->exportHtml(ordner + QStringLiteral("/report.htm"),
                              [&](qint64 row, qint64 rows) { return takt(row, rows); });
        reportLaeuft_ = false;
    }
    if (e.istFehler())
        ShowPlainMsgBox(QStringLiteral("Der Report konnte nicht geschrieben werden.") + CRLF + e.grund, vbCritical,
                        QStringLiteral("Fehler!"));
    else if (e.istOk())
        Grid1_->showReportPreview(maximiert);
}

void frmHistory::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (isMinimized())
        return;
    Set_MinFormSize(this, 9600, 4000);
    const int sbH = StatusBar1_->sizeHint().height();
    StatusBar1_->setGeometry(0, height() - sbH, width(), sbH);
    const int barTop = height() - sbH - picBL_->height();
    picBL_->move(0, barTop);
    picBR_->move(width() - picBR_->width(), barTop);
    Grid1_->setGeometry(platform::twipsToPixelsX(60, this), platform::twipsToPixelsY(60, this), width() - platform::twipsToPixelsX(120, this), barTop - platform::twipsToPixelsY(60, this));
    Grid1_->refresh();
    const QString kz = LandKuerzel();
    StatusBar1_->panelText(3, kz);
    StatusBar1_->setBreite(3, 100 * static_cast<int>(kz.size()) + 300);
    StatusBar1_->Panel(3)->setToolTip(QStringLiteral("Bundesland: ") + Bundesland);
}

void frmHistory::showEvent(QShowEvent* event)
{
    farbenSetzen();
    QDialog::showEvent(event);
    // the newest draws in view once the grid has its size
    QTimer::singleShot(0, this, [this] {
        if (Grid1_->rowCount() > 0)
            Grid1_->scrollToRow(Grid1_->rowCount());
    });
}

void frmHistory::closeEvent(QCloseEvent* event)
{
    // a closed input panel or a correction may have left the text forms behind
    textformenSchreiben();
    Sanduhr(false);
    QDialog::closeEvent(event);
}

bool frmHistory::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == txtPastFromWebsite_->viewport()) {
            intern_ = true;
            txtPastFromWebsite_->clear();
            intern_ = false;
            pasteFehlerGezeigt_ = false;
        }
    } else if (event->type() == QEvent::FocusOut) {
        for (int i = 0; i < 20; ++i)
            if (watched == txtZahl_[static_cast<size_t>(i)])
                txtZahl_LostFocus(i);
    }
    return QDialog::eventFilter(watched, event);
}
