/*
 * Runs the board window on which the player picks KENO numbers out of 70, by click, by row or
 * column, from a past draw, by a proposal or at random. The rules and the selection live in
 * modell_; a handler passes the user's action to it and then calls anzeigen, which copies the
 * model's state back into the controls. The constructor builds the controls first, then loads the
 * data, and the draw list is filled when the window is shown. Keys reach the window through an
 * event filter on the whole application, so group letters work wherever the focus is.
 */
#include "selection/frmZahlenauswahl.h"

#include "core/globals.h"
#include "core/hauptfenster_ui.h"
#include "core/modDateien.h"
#include "core/modLAND.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/modSubroutinen_ui.h"
#include "core/modTippText.h"
#include "core/modZiehungen.h"
#include "platform/fensterplatz_ui.h"
#include "platform/eingabefeld_ui.h"
#include "platform/appdirs.h"
#include "platform/codec1252.h"
#include "platform/farben_ui.h"
#include "platform/filedialog.h"
#include "platform/knopfleiste_ui.h"
#include "platform/langerbefehl_ui.h"
#include "platform/modal_ui.h"
#include "platform/nacherstemframe_ui.h"
#include "platform/rahmentitel_ui.h"
#include "platform/sound.h"
#include "platform/statusleiste_ui.h"
#include "platform/tooltip.h"
#include "platform/twips_ui.h"
#include "selection/modKenoType.h"
#include "selection/modVorhersage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>

using namespace auswahl;

namespace {

using platform::CRLF;

using platform::px;
using platform::pxH;

// Takes its measures in twips; x and width go through px, y and height through pxH, because the
// two directions are scaled separately.
QRect rechteck(double links, double oben, double breite, double hoehe)
{
    return QRect(px(links), pxH(oben), px(breite), pxH(hoehe));
}

// A settings write of the last command that failed: said, the board keeps what it shows.
void schreibfehlerZeigen(Zahlenauswahl& modell)
{
    // The result of a settings write counts as true when it succeeded, so a command without a
    // failed write passes here silently.
    if (modell.schreiben)
        return;
    ShowMsgBox(modell.schreiben.grund, vbExclamation, QStringLiteral("Zahlenauswahl"));
    // Reset after the message, otherwise the next command that calls this would report the same
    // old failure again.
    modell.schreiben = Ergebnis::ok();
}

// Shared by the opening and by the proposal button, since both write the same files and fail in
// the same way.
void vorschlagsfehler(const Ergebnis& e)
{
    ShowMsgBox(QStringLiteral("Die Dateien des Zahlenvorschlags konnten nicht geschrieben werden:") + CRLF + e.grund, vbCritical,
               QStringLiteral("Zahlenvorschlag"));
}


} // namespace

// ---- the window

frmZahlenauswahl::frmZahlenauswahl(QWidget* parent) : QDialog(parent), modell_(Bundesland)
{
    setObjectName(QStringLiteral("frmZahlenauswahl"));
    // Must come before Form_Load, which ends in anzeigen and Form_Resize; both write to the
    // controls without checking that they exist.
    anlegen();
    modell_.alsOffenMelden(true);
    // The key preview and the events of the group, count and weight boxes: the window sees
    // them before its controls do.
    qApp->installEventFilter(this);
    // May open the file dialog for a tip list and runs the long reading, all before the window is
    // visible; tastenVorschau ignores keys until then.
    Form_Load();
    // The window's first frame shows its background only and its parts are drawn after it, one a
    // pass: the board, the groups, the random generator, the past draws, the buttons, the status.
    platform::teileNachErstemFrame(this, {Picture1_, sevFrame4_, sevFrame2_, cmbZiehung_, cmdLastRecord_, picButtons_, StatusBar1_});
}

frmZahlenauswahl::~frmZahlenauswahl()
{
    // The filter sits on the application, not on this window, so it is taken off before the base
    // classes tear down the controls it compares with.
    qApp->removeEventFilter(this);
    modell_.alsOffenMelden(false);
}

frmZahlenauswahl* frmZahlenauswahl::Nichtmodal_Zeigen()
{
    // Created without a parent, so Form_Load has no parent frame to centre on and the long reading
    // uses the main window instead. The constructor has done all loading by the time show() is
    // called.
    auto* w = new frmZahlenauswahl();
    hauptfenster::watchChild(w);
    w->show();
    return w;
}

void frmZahlenauswahl::anlegen()
{
    SetXPIcon(this, QStringLiteral("A00"));
    // Set before the parts are built, because gruppenAnlegen may widen the window starting from
    // this width.
    resize(px(11880), pxH(7395));
    brettAnlegen();
    gruppenAnlegen();
    zufallAnlegen();
    knoepfeAnlegen();

    // The status bar: list name, blocked (or rows), chosen, list text, state, date, time.
    using platform::StatusPanel;
    StatusBar1_ = new platform::Statusleiste({{0}, {0, StatusPanel::Links, StatusPanel::Text, QStringLiteral("Anzahl blockierter Zahlen")},
                                             {0, StatusPanel::Links, StatusPanel::Text, QStringLiteral("Anzahl gewählter Zahlen")},
                                             {0, StatusPanel::Dehnen},
                                             {0, StatusPanel::Rechts},
                                             {0, StatusPanel::Rechts, StatusPanel::Datum},
                                             {0, StatusPanel::Rechts, StatusPanel::Uhrzeit}},
                                            this);
    StatusBar1_->setObjectName(QStringLiteral("StatusBar1"));
    // Panels count from 1, and panels_ keeps that numbering, so panels_[4] and panelText(4, ...)
    // mean the same panel.
    for (int i = 1; i <= 7; ++i)
        panels_[i] = StatusBar1_->Panel(i);

    // Enter in a box never presses a button of its own accord.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    // Comes last, when the controls of the window are in place.
    FensterHintergrund(this, Farbschema);
}

// The board: balls, row and column boxes, the invert button.
void frmZahlenauswahl::brettAnlegen()
{
    Picture1_ = new QWidget(this);
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    Picture1_->setGeometry(rechteck(0, 0, 4320, 5880));
    lblKugelziffer_ = new platform::Zahlenbrett(Picture1_);
    lblKugelziffer_->setObjectName(QStringLiteral("lblKugelziffer"));
    lblKugelziffer_->setGeometry(QRect(QPoint(0, 0), Picture1_->size()));
    {
        // The cells are handed over in the order of the numbers, so cell index 0 is number 1. The
        // click handler and anzeigen rely on this when they convert with i + 1 and n - 1.
        platform::Kaestchen& k = lblKugelziffer_->kaestchen();
        std::vector<QPoint> zellen;
        for (const brett::Platz& p : brett::plaetze(modell_.anordnung()))
            zellen.emplace_back(p.spalte, p.reihe);
        // Start 60 and step 540 are repeated in the weight boxes, row boxes and column boxes
        // below. Whoever changes the grid must change them there too, or the boxes no longer line
        // up with the balls.
        k.setPlaetze(platform::Kaestchen::raster(zellen, {60, 60}, {540, 540}, {510, 510}));
        k.setForm(platform::Kaestchen::Form::Kugel);
        // The Kugel value cast to int is the key of the colour pair; anzeigen passes the same cast
        // as the state of a cell.
        k.setFarben(static_cast<int>(Kugel::Frei), {QColor(0x9C, 0xC8, 0xF0), Qt::black});
        k.setFarben(static_cast<int>(Kugel::Gewaehlt), {QColor(0xD0, 0x20, 0x20), Qt::white});
        k.setFarben(static_cast<int>(Kugel::Blockiert), {QColor(0x20, 0xA0, 0x30), Qt::white});
        QFont gross = lblKugelziffer_->font();
        gross.setPointSize(10);
        gross.setBold(true);
        QFont klein = lblKugelziffer_->font();
        klein.setPointSize(8);
        k.setSchrift(gross);
        k.setKleineSchrift(klein);
    }
    // The board counts its cells from 0, the model its numbers from 1, so a click on cell 0 is
    // number 1 and on cell 69 number 70.
    connect(lblKugelziffer_, &platform::Zahlenbrett::geklickt, this, [this](int i, Qt::MouseButton) {
        modell_.Klick(i + 1);
        anzeigen();
    });
    for (int n = 1; n <= 70; ++n) {
        const int r = modell_.reiheVon(n), c = modell_.spalteVon(n);
        kugeln_[n] = KugelFeld(lblKugelziffer_, n);
        auto* g = new QLineEdit(Picture1_);
        g->setObjectName(QStringLiteral("txtGewicht(%1)").arg(n));
        // Lies inside the cell of its ball. For column 3, row 2 the cell starts at 60 + 1620 =
        // 1680 and 60 + 1080 = 1140, the box at 1740 and 1260.
        g->setGeometry(rechteck(60 + 540 * c + 60, 60 + 540 * r + 120, 420, 285));
        // Three characters keep an entry from going beyond 999.
        g->setMaxLength(3);
        g->setAlignment(Qt::AlignCenter);
        g->setText(modell_.txtGewicht[n]);
        g->setToolTip(QStringLiteral("geben Sie für die Zahl ") + QString::number(n)
                      + QStringLiteral(" eine Zufallsgewichtung zwischen 1 und 999 ein"));
        // Starts hidden; anzeigen shows the weight boxes together as soon as the model sets
        // gewichtsfelderSichtbar.
        g->hide();
        platform::TextBeimBetretenWaehlen(g);
        InstallKeyAsciiFilter(g, 0, 9, 0, 0);
        // Keeps the model up to date while the user types, without a redraw. textChanged also
        // fires on setText from code, which is why anzeigen blocks the signals when it writes
        // here.
        connect(g, &QLineEdit::textChanged, this, [this, n](const QString& t) { modell_.txtGewicht[n] = t; });
        txtGewicht_[n] = g;
    }
    for (int r = 0; r < Zahlenauswahl::Reihen; ++r) {
        auto* b = new QCheckBox(QStringLiteral("◀"), Picture1_);
        b->setObjectName(QStringLiteral("chkReihe(%1)").arg(r));
        b->setGeometry(rechteck(3870, 60 + 540 * r + 105, 450, 300));   // as wide as the column boxes, arrow whole
        // Uses clicked and not toggled: clicked comes from the user only, so the setChecked calls
        // in anzeigen do not run back into the model.
        connect(b, &QCheckBox::clicked, this, [this, r](bool an) {
            modell_.Reihe_Klick(r, an ? 1 : 0);
            anzeigen();
        });
        chkReihe_[r] = b;
    }
    for (int c = 0; c < Zahlenauswahl::Spalten; ++c) {
        auto* b = new QCheckBox(QStringLiteral("▲"), Picture1_);
        b->setObjectName(QStringLiteral("chkSpalte(%1)").arg(c));
        // The same 60 + 540 * c as the cells, so each box stands under its column.
        b->setGeometry(rechteck(60 + 540 * c + 60, 5520, 450, 300));
        connect(b, &QCheckBox::clicked, this, [this, c](bool an) {
            modell_.Spalte_Klick(c, an ? 1 : 0);
            anzeigen();
        });
        chkSpalte_[c] = b;
    }
    cmdInvers_ = new QPushButton(Picture1_);
    cmdInvers_->setObjectName(QStringLiteral("cmdInvers"));
    cmdInvers_->setGeometry(rechteck(3900, 5520, 300, 300));
    cmdInvers_->setToolTip(platform::ToolTipText(QStringLiteral("Invers"), QStringLiteral("kehrt die Zahlenauswahl um.")));
    connect(cmdInvers_, &QPushButton::clicked, this, [this] {
        modell_.Invers();
        anzeigen();
    });
}

// The past draws and the groups.
void frmZahlenauswahl::gruppenAnlegen()
{
    cmbZiehung_ = new QComboBox(this);
    cmbZiehung_->setObjectName(QStringLiteral("cmbZiehung"));
    cmbZiehung_->setEditable(true);
    // A date typed and confirmed with Enter must not join the list, which has to stay the same as
    // ziehungsdaten_, the list the search runs on.
    cmbZiehung_->setInsertPolicy(QComboBox::NoInsert);
    // Some 30,000 dates: a plain string list takes them in one go.
    ziehungsliste_ = new QStringListModel(cmbZiehung_);
    cmbZiehung_->setModel(ziehungsliste_);
    cmbZiehung_->setGeometry(rechteck(60, 5940, 1800, 330));
    cmdLastRecord_ = new QPushButton(QStringLiteral("diese Ziehung laden"), this);
    cmdLastRecord_->setObjectName(QStringLiteral("cmdLastRecord"));
    cmdLastRecord_->setGeometry(rechteck(1920, 5940, 2340, 330));
    connect(cmdLastRecord_, &QPushButton::clicked, this, [this] { cmdLastRecord_Click(); });

    // The groups.
    sevFrame4_ = new QGroupBox(QStringLiteral("Die Zahlengruppen A-H können wahlweise im Zufallsgenerator blockiert werden"),
                               this);
    sevFrame4_->setObjectName(QStringLiteral("sevFrame4"));
    // The width fits the opening size: 11880 less 4680 is 7200, the same sum Form_Resize uses from
    // then on.
    sevFrame4_->setGeometry(rechteck(4560, 60, 7200, 3420));
    {
        // Its long title in this system's font: the window opens wide enough to show it whole
        // (the frame takes the inner width less 4680 twips).
        const QRect titel = platform::RahmenTitel(sevFrame4_);
        // The title needs its right edge plus a margin on the right equal to the one on the left.
        // A title from x 10 to 489 needs 489 + 1 + 10 = 500; in a frame 470 wide 30 are missing,
        // and the window grows by 30. The frame itself follows in Form_Resize. The window is still
        // hidden, so its resize event waits until it is shown and does not meet the unbuilt status
        // bar.
        const int fehlt = titel.right() + 1 + titel.left() - sevFrame4_->width();
        if (fehlt > 0)
            resize(width() + fehlt, height());
    }
    for (int g = 0; g < 10; ++g) {
        auto* l = new QLabel(QString(QLatin1Char(char('A' + g))), sevFrame4_);
        l->setObjectName(QStringLiteral("lblGrp(%1)").arg(g));
        l->setGeometry(rechteck(120, 300 + 300 * g, 240, 285));
        lblGrp_[g] = l;
        auto* t = new QLineEdit(sevFrame4_);
        t->setObjectName(QStringLiteral("txtGRP(%1)").arg(g));
        // The 540 taken off the frame's width is the left offset of 420 plus a margin of 120;
        // Form_Resize uses the same value.
        t->setGeometry(rechteck(420, 300 + 300 * g, 7200 - 540, 285));
        InstallKeyAsciiFilter(t, 0, 9, 32, 0);
        // textEdited reports only what the user changes, so text set by anzeigen does not come
        // back as an edit.
        connect(t, &QLineEdit::textEdited, this, [this, g](const QString& text) {
            modell_.GRP_Change(g, text);
            anzeigen();
        });
        txtGRP_[g] = t;
    }
}

// The random generator: proposal, random choice, the weights and the groups it blocks.
void frmZahlenauswahl::zufallAnlegen()
{
    sevFrame2_ = new QGroupBox(QStringLiteral("Zufallsgenerator"), this);
    sevFrame2_->setObjectName(QStringLiteral("sevFrame2"));
    sevFrame2_->setGeometry(rechteck(4560, 3540, 7200, 3000));
    cmdVorschlagGaus_ = new QPushButton(QStringLiteral("Zahlen &vorschlagen"), sevFrame2_);
    cmdVorschlagGaus_->setObjectName(QStringLiteral("cmdVorschlagGaus"));
    cmdVorschlagGaus_->setToolTip(QStringLiteral("die Zahlenauswahl erfolgt Aufgrund des gausschen Verteilungs-Prinzipes in "
                                                 "Verbindung mit der akt. Ziehungshäufigkeit des einzelnen Zahlen"));
    cmdVorschlagGaus_->setGeometry(rechteck(120, 300, 2100, 375));
    connect(cmdVorschlagGaus_, &QPushButton::clicked, this, [this] { cmdVorschlagGaus_Click(); });
    Text1_ = new QLineEdit(QStringLiteral("12"), sevFrame2_);
    // Has no signal connected; eventFilter watches for its key releases and calls Text1_KeyUp.
    Text1_->setObjectName(QStringLiteral("Text1"));
    Text1_->setToolTip(QStringLiteral("Anzahl gewünschter Zahlen"));
    Text1_->setAlignment(Qt::AlignCenter);
    Text1_->setGeometry(rechteck(2340, 300, 540, 375));
    platform::TextBeimBetretenWaehlen(Text1_);
    InstallKeyAsciiFilter(Text1_, 0, 9, 0, 0);
    cmdZufall_ = new QPushButton(QStringLiteral("Zahlen &zufällig wählen"), sevFrame2_);
    cmdZufall_->setObjectName(QStringLiteral("cmdZufall"));
    cmdZufall_->setGeometry(rechteck(3000, 300, 2400, 375));
    connect(cmdZufall_, &QPushButton::clicked, this, [this] { cmdZufall_Click(); });

    auto* sevFrame1 = new QGroupBox(QStringLiteral("Zahlen-Gewichtung im Zufallsgenerator"), sevFrame2_);
    sevFrame1->setObjectName(QStringLiteral("sevFrame1"));
    sevFrame1->setGeometry(rechteck(120, 780, 3660, 2100));
    // The position in this table is the number of the weighting in the model, so the order must
    // not change without the model. Form_Load starts with 0, no weighting.
    const char* quellen[5] = {"keine Gewichtung", "Ziehungshäufigkeit", "nach Ausbleibern", "benutzerdefiniert",
                              "Verteilung nach Gaus"};
    for (int i = 0; i < 5; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(quellen[i]), sevFrame1);
        o->setObjectName(QStringLiteral("optGewichtung(%1)").arg(i));
        o->setGeometry(rechteck(120, 270 + 300 * i, 3420, 285));
        connect(o, &QRadioButton::clicked, this, [this, i] {
            modell_.optGewichtung_Klick(i);
            anzeigen();
        });
        optGewichtung_[i] = o;
    }
    chkGewichtungsAnzeige_ = new QCheckBox(QStringLiteral("Gewichtung anzeigen"), sevFrame1);
    chkGewichtungsAnzeige_->setObjectName(QStringLiteral("chkGewichtungsAnzeige"));
    chkGewichtungsAnzeige_->setGeometry(rechteck(120, 270 + 300 * 5 + 30, 3420, 285));
    connect(chkGewichtungsAnzeige_, &QCheckBox::clicked, this, [this](bool an) {
        modell_.GewichtungsAnzeige_Klick(an);
        anzeigen();
        // Comes after anzeigen, so the board already shows the new choice while the message about
        // a failed settings write is open.
        schreibfehlerZeigen(modell_);
    });

    auto* sevFrame3 = new QGroupBox(QStringLiteral("Zahlengruppe(n) blockieren"), sevFrame2_);
    sevFrame3->setObjectName(QStringLiteral("sevFrame3"));
    sevFrame3->setGeometry(rechteck(3900, 780, 3180, 2100));
    for (int g = 0; g < 10; ++g) {
        auto* b = new QCheckBox(QStringLiteral("Gruppe ") + QLatin1Char(char('A' + g)), sevFrame3);
        b->setObjectName(QStringLiteral("chkBlockeGruppe(%1)").arg(g));
        // Two columns of five. Group G has g = 6, so column 6 / 5 = 1 and row 6 % 5 = 1, which
        // puts it at 120 + 1500 = 1620 and 270 + 330 = 600.
        b->setGeometry(rechteck(120 + 1500 * (g / 5), 270 + 330 * (g % 5), 1440, 285));
        connect(b, &QCheckBox::clicked, this, [this, g](bool an) {
            modell_.BlockeGruppe_Klick(g, an ? 1 : 0);
            anzeigen();
        });
        chkBlockeGruppe_[g] = b;
    }
}

// The button row.
// The button row: caption, tool tip and command of each button.
std::vector<platform::Knopf> frmZahlenauswahl::knopfTabelle()
{
    // The numbers are fixed references, not just an order: anzeigen addresses 4 and 6, the random
    // choice names 1 as its cancel button, and cmdButton_Click looks a command up by them.
    return {
        {0, QStringLiteral("&Weiter"), QStringLiteral("Weiter"), {}, [this] { weiter(); }},
        {1, QStringLiteral("Ab&brechen"), QStringLiteral("Abbrechen"), QStringLiteral("laufender Aktionen"), [this] { abbrechen(); }},
        {2, QStringLiteral("&Speichern"), QStringLiteral("Speichern"), QStringLiteral("der aktuellen Einstellungen"),
         [this] { gruppenSpeichern(); }},
        {3, QStringLiteral("Lös&chen"), [this] { loeschen(); }},
        {4, QStringLiteral("&Diese Zahlen als Tippreihe speichern"), QStringLiteral("Tippreihe speichern"),
         QStringLiteral("die gewählten Zahlen als neue Reihe der Tippliste"), [this] { tippreiheSpeichern(); }},
        {5, QStringLiteral("&Laden"), QStringLiteral("Laden"), QStringLiteral("zuvor gespeicherter Einstellungen"),
         [this] { gruppenLaden(); }},
        {6, QStringLiteral("Sortieren"), QStringLiteral("Sortieren / Mischen"), QStringLiteral("der gewählten Zahlenauswahl"),
         [this] { umordnen(); }},
    };
}

void frmZahlenauswahl::knoepfeAnlegen()
{
    picButtons_ = new QWidget(this);
    picButtons_->setObjectName(QStringLiteral("picButtons"));
    knoepfe_.bauen(picButtons_, knopfTabelle());
    auto* reihe = new QHBoxLayout(picButtons_);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(px(60));
    for (QPushButton* b : knoepfe_.alle()) {
        // Gives the buttons a common least height; their widths come from the captions and the
        // layout.
        b->setMinimumHeight(pxH(375));
        reihe->addWidget(b);
    }
    // The save button comes and goes with the count of chosen numbers; its place stays, so
    // the row never moves under the mouse and its caption is always whole.
    QSizePolicy platzHalten = knoepfe_[4]->sizePolicy();
    platzHalten.setRetainSizeWhenHidden(true);
    knoepfe_[4]->setSizePolicy(platzHalten);
    picButtons_->adjustSize();
}

// Asks for the tip list to work on. On cancel or an empty name TippDatei stays as it was, so
// callers must be ready for it still to be empty.
void frmZahlenauswahl::New_TippDatei()
{
    platform::FileDialogRequest d;
    d.save = false;
    // The file need not exist, since a name for a new list is wanted here.
    d.mustExist = false;
    d.title = QStringLiteral("Neuer KENO-Tipp");
    d.filter = QStringLiteral("KENO-Tippdatei (*.KENO)|*.KENO");
    d.filterIndex = 1;
    d.initialFolder = TippsOrdner();
    const auto antwort = platform::showFileDialog(d);
    if (!antwort || antwort->path.trimmed().isEmpty())
        return;
    QString name = antwort->path.trimmed();
    // A list named otherwise would be missing from every "*.KENO" dialog.
    if (name.right(5).compare(QLatin1String(".KENO"), Qt::CaseInsensitive) != 0)
        name += QStringLiteral(".KENO");
    // Called while TippDatei still holds the old name; the global changes only afterwards.
    hauptfenster::Close4Replace();
    TippDatei = name;
}

void frmZahlenauswahl::Form_Load()
{
    // Asked only when no list is open. If the player cancels, the window opens all the same,
    // without a list.
    if (TippDatei.trimmed().isEmpty())
        New_TippDatei();
    setWindowTitle(Get_Caption(QStringLiteral("Zahlenauswahl"), true));
    modell_.FreieZahlen = 70;
    modell_.optGewichtung_Klick(0);
    // Runs before the model's state is restored and shown. It fills ziehungsdaten_ but not the
    // combo box, which showEvent does.
    vorschlagUndZiehungenLesen();
    modell_.Show_Auswahlstatus();
    modell_.Restore_Auswahl();
    anzeigen();
    platform::FensterZentrieren(this, size(), parentWidget() ? parentWidget()->window()->frameGeometry() : QRect());
    // Called directly because a hidden window gets no resize event yet; without it the bar and the
    // button row would have no place before the first show.
    Form_Resize();
}

void frmZahlenauswahl::panelText(int i, const QString& text)
{
    StatusBar1_->panelText(i, text);
}

// The one way from the model to the controls. It may be called at any time and as often as needed,
// since it writes state without setting off the handlers that change the model.
void frmZahlenauswahl::anzeigen()
{
    for (int n = 1; n <= 70; ++n) {
        lblKugelziffer_->setZustand(n - 1, static_cast<int>(modell_.kugel(n)));
        lblKugelziffer_->setText(n - 1, modell_.beschriftung(n));
        lblKugelziffer_->setKlein(n - 1, modell_.chkGewichtungsAnzeige && modell_.zeigtZahl(n));
        txtGewicht_[n]->setVisible(modell_.gewichtsfelderSichtbar);
        // Written only on a difference: setText moves the cursor to the end, which would disturb a
        // player typing in the middle of a box.
        if (txtGewicht_[n]->text() != modell_.txtGewicht[n]) {
            const QSignalBlocker sperre(txtGewicht_[n]);
            txtGewicht_[n]->setText(modell_.txtGewicht[n]);
        }
    }
    for (int r = 0; r < Zahlenauswahl::Reihen; ++r)
        chkReihe_[r]->setChecked(modell_.chkReihe[r] == 1);
    for (int c = 0; c < Zahlenauswahl::Spalten; ++c)
        chkSpalte_[c]->setChecked(modell_.chkSpalte[c] == 1);
    for (int g = 0; g < 10; ++g) {
        chkBlockeGruppe_[g]->setChecked(modell_.chkBlockeGruppe[g] == 1);
        // The same care as with the weight boxes, since this runs after each edit of a group.
        if (txtGRP_[g]->text() != modell_.txtGRP[g]) {
            const QSignalBlocker sperre(txtGRP_[g]);
            txtGRP_[g]->setText(modell_.txtGRP[g]);
        }
    }
    // A checked radio button in an exclusive group ignores setChecked(false). The mark moves when
    // the loop reaches the new choice, whose setChecked(true) clears the old one.
    for (int i = 0; i < 5; ++i)
        optGewichtung_[i]->setChecked(modell_.optGewichtung == i);
    chkGewichtungsAnzeige_->setChecked(modell_.chkGewichtungsAnzeige);
    knoepfe_[6]->setText(modell_.reihenfolge.beschriftung());
    // Hidden and disabled are separate states: the button can be in view and still refuse a click.
    knoepfe_[4]->setVisible(modell_.speichernSichtbar);
    knoepfe_[4]->setEnabled(modell_.speichernAktiv);
    panelText(2, modell_.panel2);
    panelText(3, modell_.panel3);
    panels_[4]->setText(modell_.panel4);
}

void frmZahlenauswahl::Form_Resize()
{
    // A minimised window has no useful size, and laying out by it would squeeze the controls.
    if (isMinimized())
        return;
    Set_MinFormSize(this, 9600, 7200);
    const QString land = LandKuerzel();
    panels_[5]->setText(land);
    // The panel grows with the length of the state's code: three letters give 120 * 3 + 240 = 600.
    StatusBar1_->setBreite(5, 120 * static_cast<int>(land.size()) + 240);
    panels_[5]->setToolTip(QStringLiteral("Bundesland: ") + Bundesland);
    const int innen = width();
    // The frame takes what the board leaves over, but at least 2000 twips, so a narrow window
    // never gives it a negative width.
    sevFrame4_->resize(std::max(px(2000), innen - px(4680)), sevFrame4_->height());
    for (QLineEdit* t : txtGRP_)
        t->resize(std::max(px(600), sevFrame4_->width() - px(540)), t->height());
    // The height of the bar is needed first, because the button row stands directly above it.
    const int sbH = StatusBar1_->sizeHint().height();
    StatusBar1_->setGeometry(0, height() - sbH, width(), sbH);
    picButtons_->adjustSize();
    // Right-aligned with a margin of 60. If the row is wider than the window it starts at 0, so
    // its first buttons stay reachable.
    picButtons_->move(std::max(0, innen - picButtons_->width() - px(60)), height() - sbH - picButtons_->height() - pxH(60));
    const QString name = GetTippName(TippDatei);
    panelText(1, name);
    panels_[1]->setToolTip(TippDatei);
    // With a main window, panel 2 shows that window's text after a resize; the next anzeigen puts
    // the model's text back.
    if (hauptfenster::aktuell())
        panelText(2, hauptfenster::Panel2Text());
}

void frmZahlenauswahl::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmZahlenauswahl::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Hiding withdrew the report, so it is made again each time the window is shown.
    modell_.alsOffenMelden(true);
    // Filled even if the file is unchanged: the constructor has already read the dates, so
    // ziehungenLesen reports nothing new although the combo box is still empty.
    ziehungslisteFuellen(true);
}

void frmZahlenauswahl::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    modell_.alsOffenMelden(false);
}

void frmZahlenauswahl::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The draw list follows KENO.dat: refilled when the file changed since it was read, not
    // on every activation (which would undo a typed date after each message).
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ziehungslisteFuellen(false);
}

// The proposal of the opening (its samples grow with the history) and the dates of the past
// draws are worked out on a worker thread while the main window keeps painting; it takes no
// input meanwhile, as under any long command of its own.
void frmZahlenauswahl::vorschlagUndZiehungenLesen()
{
    // This window is not visible during the reading, so the main window is the one kept painting.
    // Only if there is none does this window stand in.
    QWidget* haupt = parentWidget() ? parentWidget()->window() : hauptfenster::Fenster();
    platform::LangerBefehlTeile teile;
    teile.fenster = haupt ? haupt : this;
    // Copied before the worker starts, so that the worker does not read the global while it runs.
    const int32_t anzahl = AnzahlZiehungen;
    Ergebnis e;
    {
        // The inner block ends the long command before an error is reported, so the message box
        // opens when input is free again.
        platform::LangerBefehl lauf(teile);
        // The worker touches only data members and files, never a control, because widgets may be
        // used on the main thread only.
        e = lauf.imHintergrund([&](const platform::Progress&) {
            ziehungenLesen();
            return Make_GaussVorhersage(anzahl);
        });
    }
    if (!e)
        vorschlagsfehler(e);
}

// The dates of KENO.dat, read again only when the file changed since they were read.
bool frmZahlenauswahl::ziehungenLesen()
{
    const QFileInfo info(KenoDatPfad());
    // A missing file counts as -1, so it differs from an empty one with size 0, and a file that
    // appears or vanishes is noticed as a change.
    const qint64 groesse = info.exists() ? info.size() : -1;
    const QDateTime stand = info.exists() ? info.lastModified() : QDateTime();
    // The flag is needed besides size and time: on the first call there is nothing yet to compare
    // with, and the list must be read in any case.
    if (ziehungenGelesen_ && groesse == ziehungenGroesse_ && stand == ziehungenStand_)
        return false;
    // Size and time are those from before the reading. If the file changes while it is read, the
    // next call sees a difference and reads again.
    ziehungenGroesse_ = groesse;
    ziehungenStand_ = stand;
    ziehungsdaten_ = Ziehungsdaten();
    ziehungenGelesen_ = true;
    return true;
}

void frmZahlenauswahl::ziehungslisteFuellen(bool immer)
{
    // The order of the two tests matters: ziehungenLesen must run even when immer is set, and with
    // immer in front it would be skipped.
    if (!ziehungenLesen() && !immer)
        return;
    const QSignalBlocker sperre(cmbZiehung_);
    ziehungsliste_->setStringList(ziehungsdaten_);
    if (!ziehungsdaten_.isEmpty()) {
        // Preselects the last date of the list; with 3 dates that is index 2. An empty list is
        // left out, as it has no last entry.
        cmbZiehung_->setCurrentIndex(static_cast<int>(ziehungsdaten_.size() - 1));
        cmbZiehung_->setEditText(ziehungsdaten_.back());
    }
}

void frmZahlenauswahl::cmdLastRecord_Click()
{
    // Blocked groups are released first, through the model, so that their numbers do not stand in
    // the way of the draw. They stay released even if the date is not found.
    for (int g = 0; g < 10; ++g)
        if (modell_.chkBlockeGruppe[g] == 1)
            modell_.BlockeGruppe_Klick(g, 0);
    // Gives the number of the record, or 0 when the text matches no draw; a date typed by hand
    // goes the same way as one picked from the list.
    const qint64 satz = Ziehung_Suchen(ziehungsdaten_, cmbZiehung_->currentText());
    ZiehungsSatz z;
    RecordFile<ZiehungsSatz> datei(KenoDatPfad());
    // Checked from left to right: without a record the file is not opened, and z is used only
    // after a successful read.
    if (satz == 0 || !datei.openRead() || !datei.read(satz, z)) {
        // Before the message, so the groups released above already show as free behind it.
        anzeigen();
        ShowMsgBox(QStringLiteral("Die eingegebene Ziehung existiert nicht.") + CRLF
                       + QStringLiteral("Geben Sie ein gültiges Datum ein oder") + CRLF
                       + QStringLiteral("wählen Sie eines aus dem Listenfeld."),
                   vbInformation, QStringLiteral("Ziehungsdatum nicht vorhanden"));
        return;
    }
    modell_.Load_Ziehung(z);
    anzeigen();
}

void frmZahlenauswahl::Text1_KeyUp()
{
    const double v = Val(Text1_->text());
    // The button is on for 1 to 70 only: 70 leaves it on, while 0 or 71 turns it off.
    cmdZufall_->setEnabled(v > 0 && v <= 70);
    modell_.Text1_KeyUp(v);
    anzeigen();
}

void frmZahlenauswahl::cmdZufall_Click()
{
    if (laeuft())
        return;
    // Stays -1 when the model refuses the wish; the later steps use this to tell a refusal from a
    // count.
    int gewaehlt = -1;
    {
        // Locks the listed controls while the choice runs and names button 1, "Ab&brechen", as the
        // one that stops it.
        platform::LangerBefehl lauf(knoepfe_.teile(this, 1, {Picture1_, cmbZiehung_, cmdLastRecord_, sevFrame4_, sevFrame2_}));
        const int gewuenscht = static_cast<int>(Val(Text1_->text()));
        const ErgebnisMit<int> wahl = modell_.Zufall_Vorbereiten(gewuenscht);
        FehlerZeigen(wahl, vbInformation, QStringLiteral("Information zur Eingabe"));
        if (wahl.istOk()) {
            gewaehlt = *wahl;
            // Fewer numbers may be free than wanted: with 12 wanted and 8 left, the player is
            // told, 8 are drawn, and the box is set to 8 below.
            if (gewaehlt < gewuenscht)
                ShowMsgBox(QStringLiteral("Es sind nur noch ") + QString::number(gewaehlt) + QStringLiteral(" Zahlen übrig.")
                               + CRLF + QStringLiteral("Die gewünschte Anzahl wurde auf ") + QString::number(gewaehlt)
                               + QStringLiteral(" gekürzt."),
                           vbInformation, QStringLiteral("Information zur Eingabe"));
            // The model calls back during the draw; each call redraws the board, so the numbers
            // appear one after another, and returning false stops the draw.
            modell_.Zufall_Waehlen(gewaehlt, [&](qint64, qint64) {
                const bool weiter = lauf(0, 0, QString());
                anzeigen();
                return weiter;
            });
        }
        if (gewaehlt >= 0 && gewaehlt != gewuenscht)
            Text1_->setText(QString::number(gewaehlt));
        schreibfehlerZeigen(modell_);
        anzeigen();
    }
    // Only after the block, because the controls are locked as long as lauf exists and a disabled
    // box cannot take the focus.
    if (gewaehlt >= 0) {
        // A row can be saved with 2 to 10 numbers, so 1 and 11 both switch the button off. It
        // comes after anzeigen, which sets the same button from the model.
        knoepfe_[4]->setEnabled(gewaehlt > 1 && gewaehlt < 11);
        Text1_->setFocus();
    }
}

void frmZahlenauswahl::cmdVorschlagGaus_Click()
{
    if (laeuft())
        return;
    Ergebnis e;
    {
        // Here -1 stands in place of a button number, so this command has no cancel button; the
        // hourglass shows that it is busy.
        platform::LangerBefehlTeile t = knoepfe_.teile(this, -1, {Picture1_, sevFrame2_});
        t.sanduhr = true;
        platform::LangerBefehl lauf(t);
        e = modell_.Zahlen_Vorschlagen(AnzahlZiehungen, lauf.progress());
    }
    // The board is redrawn in either case, and a failure is reported only after that.
    anzeigen();
    if (!e)
        vorschlagsfehler(e);
}

void frmZahlenauswahl::weiter()
{
    const ErgebnisMit<QString> tag = Wahlzahlen_Uebergeben();
    if (!tag)
        ShowMsgBox(tag.grund, vbExclamation, QStringLiteral("Zahlenauswahl"));
    // The tag is handed to the main window before the next window is opened from there.
    hauptfenster::SetTag(*tag);
    // Withdrawn before the next window opens, so this one no longer counts as open by then.
    modell_.alsOffenMelden(false);
    close();
    hauptfenster::KenoTyp_Zeigen();
    // Called directly instead of through nachBefehl, whose redraw would be pointless for a closed
    // window.
    TempIni_Loeschen();
}

// "Diese Zahlen als Tippreihe speichern": the row is checked, a combination drawn lately is
// kept only when the player says so, then the row is appended to the open list.
void frmZahlenauswahl::tippreiheSpeichern()
{
    // The check sits in a method of its own because it returns early in several places; this way
    // the hourglass is taken off and nachBefehl runs on every path.
    Sanduhr(true);
    tippreihePruefenUndSpeichern();
    Sanduhr(false);
    nachBefehl();
}

void frmZahlenauswahl::tippreihePruefenUndSpeichern()
{
    using Pruefung = Zahlenauswahl::Tippreihenpruefung;
    const ErgebnisMit<Pruefung> p = modell_.Tippreihe_Pruefen();
    // Two obstacles have a message; with any other the command ends silently, and nothing is
    // saved.
    if (p.istFehler()) {
        if (p->hindernis == Pruefung::ZuWenigeZahlen)
            ShowMsgBox(p.grund, vbExclamation, QStringLiteral("Funktionsabbruch"));
        else if (p->hindernis == Pruefung::KeineTippliste)
            ShowMsgBox(p.grund, vbCritical, KeineTippdateiTitel());
        return;
    }
    // A distance of 0 means that no recent draw was found, and the row is saved without a
    // question.
    if (p->zuletzt.abstand != 0) {
        const int k = modell_.anzahlGewaehlt();
        // With 5 hits, 7 chosen numbers and a distance of 12, the text says that 5 numbers of this
        // combination of 7 were last drawn 12 draws ago.
        const int a = ShowPlainMsgBox(QString::number(p->zuletzt.treffer) + QStringLiteral(" Zahlen dieser ")
                                          + QString::number(k) + QStringLiteral("er Zahlenkombination wurden zuletzt vor ")
                                          + QString::number(p->zuletzt.abstand) + QStringLiteral(" Ziehungen gezogen.")
                                          + CRLF + QStringLiteral("Möchten Sie die Kombination behalten?"),
                                      vbYesNo + vbQuestion, QStringLiteral("Direktprüfung der Keno-Typen 7-10"));
        MsgAntwort = QString::number(a);
        // Any answer but yes discards the row in the model, and the list is not touched.
        if (a != vbYes) {
            modell_.Tippreihe_Verwerfen();
            return;
        }
    }
    // The number for the new row comes from the main window through this callback, so the model
    // needs no knowledge of that window.
    const Ergebnis e = modell_.Tippreihe_Speichern([](qint64 row) { return hauptfenster::New_Plus5Nr(row); });
    if (!e)
        ShowMsgBox(e.grund, vbCritical, QStringLiteral("Tippreihe nicht gespeichert"));
}

void frmZahlenauswahl::cmdButton_Click(int Index)
{
    // While a command runs only button 1 gets through, so that it can be stopped.
    if (laeuft() && Index != 1)
        return;
    // Goes through the same table the buttons were built from, so both ways run the same command.
    // An Index that is not in the table does nothing.
    for (const platform::Knopf& k : knopfTabelle())
        if (k.index == Index && k.klick)
            k.klick();
}

// What every command of the button row ends with (but "&Weiter", whose window has closed).
void frmZahlenauswahl::nachBefehl()
{
    TempIni_Loeschen();
    anzeigen();
}

// "Ab&brechen": back to the main window when a tip list is open (a running command's runner
// hears the click itself).
void frmZahlenauswahl::abbrechen()
{
    // Without an open list the window stays, and only the display is refreshed.
    if (!TippDatei.isEmpty()) {
        hauptfenster::Grid1_fill(TippDatei);
        close();
    }
    nachBefehl();
}

void frmZahlenauswahl::gruppenSpeichern()
{
    // The result is stored in the model because schreibfehlerZeigen reads it there and clears it
    // after reporting.
    modell_.schreiben = modell_.Save_Gruppen(IniDatei);
    schreibfehlerZeigen(modell_);
    nachBefehl();
}

void frmZahlenauswahl::loeschen()
{
    modell_.Reset_Auswahl();
    nachBefehl();
}

void frmZahlenauswahl::gruppenLaden()
{
    modell_.Load_Gruppen(IniDatei);
    nachBefehl();
}

void frmZahlenauswahl::umordnen()
{
    // The caption of the button follows from reihenfolge and is renewed by the anzeigen in
    // nachBefehl.
    modell_.reihenfolge.umordnen();
    modell_.panel4 = WahlzahlenText;
    modell_.Set_Wahlzahlen();
    nachBefehl();
}

bool frmZahlenauswahl::tastenVorschau(QObject* watched, QEvent* event)
{
    // A key that a control does not accept is passed on to its parent as the same event, and the
    // filter sees it again. Without the comparison one letter could act twice. letzteTaste_ is
    // only compared, never followed.
    if (event->type() != QEvent::KeyPress || event == letzteTaste_ || !isVisible() || laeuft())
        return false;
    // The application filter also sees keys sent to objects that are no widgets, and keys for
    // other windows or under a message box. They are sorted out before the event is remembered, so
    // the widget's own turn is not lost.
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this || (QApplication::activeModalWidget() && QApplication::activeModalWidget() != this))
        return false;
    letzteTaste_ = event;
    auto* k = static_cast<QKeyEvent*>(event);
    // Swallowed here because QDialog would otherwise close on Escape.
    if (k->key() == Qt::Key_Escape)
        return true;                       // the window closes by its buttons or its close box
    const QString text = k->text();
    // Arrow and function keys carry no text, and Ctrl or Alt belong to shortcuts such as Alt with
    // the underlined letter of a button; these pass untouched.
    if (text.isEmpty() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QChar c = text.at(0);
    bool verbraucht = false;
    // Both cases count, and the letter becomes an index: 'c' gives 'C' - 'A' = 2, 'J' gives 9. The
    // key is used up, so it is not typed into the box with the focus.
    if ((c >= QLatin1Char('A') && c <= QLatin1Char('J')) || (c >= QLatin1Char('a') && c <= QLatin1Char('j'))) {
        modell_.Gruppentaste(c.toUpper().unicode() - 'A');
        verbraucht = true;
    }
    // Any other key with text, a digit for instance, clears the two panels as well but goes on to
    // its control.
    modell_.panel3.clear();
    modell_.panel4.clear();
    anzeigen();
    return verbraucht;
}

bool frmZahlenauswahl::eventFilter(QObject* watched, QEvent* event)
{
    // The preview comes first; a key it uses up must not reach the checks below or the control.
    if (tastenVorschau(watched, event))
        return true;
    for (int g = 0; g < 10; ++g) {
        if (watched != txtGRP_[g])
            continue;
        // On release and not on press, so the click is complete before the message box takes over
        // the mouse.
        if (event->type() == QEvent::MouseButtonRelease) {
            ShowMsgBox(QStringLiteral("Diese Felder sind für Eingaben gesperrt,") + CRLF
                           + QStringLiteral("wählen Sie die gewünschten Zahlen links auf dem ") + CRLF
                           + QStringLiteral("Zahlen-Tableau und drücken Sie den Buchstaben ") + CRLF
                           + QStringLiteral("der gewünschten Gruppe (A-J) auf der Tastatur."),
                       vbInformation, QStringLiteral("Info zum Programm"));
        } else if (event->type() == QEvent::FocusOut) {
            // The model drops entries it cannot accept and returns how many; 3 dropped entries
            // give three beeps, and anzeigen then shows what remains.
            const int verworfen = modell_.GRP_LostFocus(g);
            for (int i = 0; i < verworfen; ++i)
                platform::beep();
            anzeigen();
        }
        return QDialog::eventFilter(watched, event);
    }
    // On release the typed character is already in the box, so Text1_KeyUp reads the new count and
    // not the old one.
    if (watched == Text1_ && event->type() == QEvent::KeyRelease) {
        Text1_KeyUp();
    } else if (event->type() == QEvent::KeyPress) {
        // Any key pressed in a weight box marks the weights as changed, even one such as Tab that
        // leaves the text alone. The event is not used up, so the box still gets the key.
        for (int n = 1; n <= 70; ++n)
            if (watched == txtGewicht_[n])
                modell_.GewichtGeaendert = true;
    }
    return QDialog::eventFilter(watched, event);
}
