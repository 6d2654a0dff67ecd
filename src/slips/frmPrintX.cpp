/*
 * Shows one play slip of a tip list as a row of painted fields, lets its numbers and stakes be
 * edited, and prints either that slip or a range of slips. The constructor builds the widgets and
 * then runs Form_Load, which takes the state's layout, creates and places the fields and reads the
 * list. From then on modell_ holds the truth: a click on a field changes the model, and anzeigen
 * paints the fields from it. A change of slip goes through Scheinwechsel, which a running print
 * also uses, by callback, to bring up each slip before its content is collected. Participation
 * choices and stake flags go to INI files at once, while changed numbers wait for the save
 * question.
 */
#include "slips/frmPrintX.h"

#include "core/formate.h"
#include "core/globals.h"
#include "core/modHilfe_ui.h"
#include "core/modLAND.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/modSubroutinen_ui.h"
#include "core/tipplisteoeffnen_ui.h"
#include "platform/fensterplatz_ui.h"
#include "platform/appdirs.h"
#include "platform/codec1252.h"
#include "platform/farben_ui.h"
#include "platform/langerbefehl_ui.h"
#include "platform/nummernliste_ui.h"
#include "platform/sound.h"
#include "platform/statusleiste_ui.h"
#include "platform/tooltip.h"
#include "platform/twips_ui.h"
#include "slips/modScheinLand.h"
#include "slips/scheinfenster_ui.h"
#include "slips/modScheinlayout.h"
#include "slips/scheindruck_ui.h"
#include "slips/tippfeld_ui.h"
#include "slips/windrose_ui.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <cmath>

using namespace scheine;

namespace {

using platform::px;
using platform::pxH;
using platform::tw;
using platform::twH;

// Measures of the design, in twips.
constexpr int kFeldAbstand = 120;                    // between two tip fields
constexpr int kFeldOben = 270;                       // first row of fields
constexpr int kLabelOben = 60;                       // "Tipp-Nr." above the first row
constexpr int kLabelHoehe = 210;
// Two buttons of kKnopfBreite with a gap of 255 fill this width exactly: 2520 + 255 + 2520 = 5295.
// A change to one of these measures needs the others adjusted.
constexpr int kRechtsBreite = 5295;                  // the column of options and buttons
// The lowest option frame starts at 1320 and is 1260 high, which gives 2580.
constexpr int kOptionenHoehe = 2580;
// Top of the first button row, two button heights and the gap between them: 1440 + 435 + 60 + 435
// = 2370.
constexpr int kButtonsHoehe = 2370;
constexpr int kKnopfBreite = 2520;
constexpr int kKnopfHoehe = 435;

// What is stored and passed on is the position in this array, not the stake itself: the option "5"
// is index 2.
const char* const kEinsatzTexte[] = {"1", "2", "5", "10"};

const QString kSpeichernFrage = QStringLiteral("Möchten Sie die Änderungen speichern?");
const QString kSpeichernTitel = QStringLiteral("Spielschein wurde geändert");

// Depends on EinzelEinsatzLayout, so it gives the right height only after Form_Load has set that
// from the state's slip.
int feldHoehe() { return EinzelEinsatzLayout == -1 ? Tippfeld::HoeheTwips : Tippfeld::HoeheOhneEinsatzTwips; }

// Returns the id of the chosen button, which is its index in the option array, or -1 when the
// group has no choice.
int gewaehlt(const QButtonGroup* g)
{
    const int id = g->checkedId();
    return id >= 0 ? id : -1;
}

} // namespace

// Form_Load comes last because it fills and places widgets that the lines before it create; the
// options, the buttons, the calibration panel and the status bar must all exist by then.
frmPrintX::frmPrintX(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintX"));
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);

    // The preview: one painted tip field per row of a slip, in the rows of the state's slip.
    VScroll1_ = new QScrollArea(this);
    VScroll1_->setObjectName(QStringLiteral("VScroll1"));
    VScroll1_->setFrameShape(QFrame::NoFrame);
    // The preview keeps the size that Landesoptionen_setzen gives it, so a slip larger than the
    // view scrolls instead of being squeezed.
    VScroll1_->setWidgetResizable(false);
    // Created without a parent, because setWidget hands it to the scroll area, which then owns and
    // deletes it.
    PicSchein_ = new QWidget;
    PicSchein_->setObjectName(QStringLiteral("PicSchein"));
    VScroll1_->setWidget(PicSchein_);

    optionenAnlegen();
    // Also creates mnuJustieren_, so it must run before the connect to that action below.
    knopfstreifenAnlegen();

    // The calibration panel, hidden until "Ausdruck justieren".
    PicWindrose_ = new PicWindrose(this);
    PicWindrose_->hide();
    // Landdatei_ is read when the menu entry is chosen, not here, where Form_Load has not set it
    // yet.
    connect(mnuJustieren_, &QAction::triggered, this, [this] {
        PicWindrose_->oeffnen(Landdatei_);
        PicWindrose_->raise();
    });

    using platform::StatusPanel;
    // Listenpanels writes panels 1 to 3, scheinPanel panel 4 and Form_Load gives panel 5 to
    // LandPanel. Panel 4 is also handed to the long-running commands, so a new panel in between
    // would shift all of these numbers.
    StatusBar1_ = new platform::Statusleiste(
        {
            {0},
            {0},
            {0},
            {0, StatusPanel::Dehnen},
            {0, StatusPanel::Rechts},
            {0, StatusPanel::Rechts, StatusPanel::Datum, QStringLiteral("aktuelles Datum")},
            {0, StatusPanel::Rechts, StatusPanel::Uhrzeit, QStringLiteral("aktuelle Uhrzeit")},
        },
        this);
    StatusBar1_->setObjectName(QStringLiteral("StatusBar1"));
    // The dialog already has a size grip of its own, switched on at the top of the constructor.
    StatusBar1_->setSizeGripEnabled(false);

    auto* hilfe = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(hilfe, &QShortcut::activated, this, [] { HilfeAnzeigen(QStringLiteral("Hilfe_Spielscheindruck.htm")); });

    Form_Load();
}

// The options, each choice stored for the state at once.
void frmPrintX::optionenAnlegen()
{
    picScheinOptionen_ = new QWidget(this);
    picScheinOptionen_->setObjectName(QStringLiteral("picScheinOptionen"));
    picScheinOptionen_->resize(px(kRechtsBreite), pxH(kOptionenHoehe));
    struct Rahmen {
        const char* titel;
        int oben;
        int hoehe;
    };
    // The position in this table is the group number used everywhere else: 0 plus 5, 1 stake, 2
    // number of draws. Teilnahme_Kennung passes the groups in this same order.
    const Rahmen rahmen[] = {{"plus 5", 0, 600}, {"KENO-Einsatz", 660, 600}, {"Anzahl Ziehungen", 1320, 1260}};
    for (int r = 0; r < 3; ++r) {
        auto* g = new QGroupBox(QString::fromUtf8(rahmen[r].titel), picScheinOptionen_);
        g->setObjectName(QStringLiteral("frameParameter(%1)").arg(r));
        g->setGeometry(0, pxH(rahmen[r].oben), px(kRechtsBreite), pxH(rahmen[r].hoehe));
        // Lets eventFilter see presses on the bare frame, which clear the group.
        g->installEventFilter(this);
        frameParameter_[static_cast<size_t>(r)] = g;
        gruppen_[static_cast<size_t>(r)] = new QButtonGroup(this);
    }
    // Coordinates are relative to the frame, so the frames of the loop above must exist first. The
    // index i becomes the button's id in its group and thereby the value that is stored and read
    // back.
    auto option = [this](int r, const QString& text, int i, int links, int oben, const QString& name) {
        auto* o = new QRadioButton(text, frameParameter_[static_cast<size_t>(r)]);
        o->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(i));
        o->setGeometry(px(links), pxH(oben), px(1150), pxH(255));
        gruppen_[static_cast<size_t>(r)]->addButton(o, i);
        return o;
    };
    optPlus5_[0] = option(0, QStringLiteral("ja"), 0, 120, 270, QStringLiteral("optPlus5"));
    optPlus5_[1] = option(0, QStringLiteral("nein "), 1, 1420, 270, QStringLiteral("optPlus5"));
    for (int i = 0; i < 4; ++i)
        optEinsatz_[static_cast<size_t>(i)] =
            option(1, QString::fromLatin1(kEinsatzTexte[i]), i, 120 + i * 1300, 270, QStringLiteral("optEinsatz"));
    // Four options to a row: i = 6 gives column 2 and row 1, so left 120 + 2 * 1300 = 2720 and top
    // 270 + 315 = 585. The texts stay empty here because they depend on the state;
    // Landesoptionen_setzen sets them.
    for (int i = 0; i < 11; ++i)
        optAnzZhg_[static_cast<size_t>(i)] =
            option(2, QString(), i, 120 + (i % 4) * 1300, 270 + (i / 4) * 315, QStringLiteral("optAnzZhg"));
    // The signal is clicked, not toggled: setChecked in Form_Load does not raise it, so restoring
    // the stored choices writes nothing back.
    for (int i = 0; i < 2; ++i)
        connect(optPlus5_[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i](bool an) {
            if (an)
                TeilnahmeSchreiben(Landdatei_, QStringLiteral("PLUS5"), i);
        });
    for (int i = 0; i < 4; ++i)
        connect(optEinsatz_[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { optEinsatz_Click(i); });
    for (int i = 0; i < 11; ++i)
        connect(optAnzZhg_[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i](bool an) {
            if (an)
                TeilnahmeSchreiben(Landdatei_, QStringLiteral("ANZAHL"), i);
        });

}

// Single or series print, and the buttons.
void frmPrintX::knopfstreifenAnlegen()
{
    picButton_ = new QWidget(this);
    picButton_->setObjectName(QStringLiteral("picButton"));
    picButton_->resize(px(kRechtsBreite), pxH(kButtonsHoehe));
    sevFrame1_ = new QGroupBox(QStringLiteral("Einzel- / Seriendruck"), picButton_);
    sevFrame1_->setObjectName(QStringLiteral("sevFrame1"));
    sevFrame1_->setGeometry(0, 0, px(kRechtsBreite), pxH(1320));
    chkSerie_ = new QCheckBox(QStringLiteral("Seriendruck aktivieren"), sevFrame1_);
    chkSerie_->setObjectName(QStringLiteral("chkSerie"));
    chkSerie_->setGeometry(px(120), pxH(270), px(3600), pxH(255));
    connect(chkSerie_, &QCheckBox::clicked, this, &frmPrintX::chkSerie_Click);
    // Builds one editable number box and returns its list through l, so that Tippdatei_lesen can
    // later set the number of slips with setAnzahl. The list belongs to the window.
    auto liste = [this](const QString& name, const QString& titel, int links, platform::Nummernliste** l) {
        auto* t = new QLabel(titel, sevFrame1_);
        t->setGeometry(px(links), pxH(600), px(2400), pxH(210));
        auto* c = new QComboBox(sevFrame1_);
        c->setObjectName(name);
        *l = new platform::Nummernliste(this);
        platform::nummernlisteEinrichten(c, *l);
        c->setGeometry(px(links), pxH(810), px(2400), pxH(360));
        return c;
    };
    cmbVon_ = liste(QStringLiteral("cmbVon"), QStringLiteral(" von Schein"), 120, &vonListe_);
    cmbBis_ = liste(QStringLiteral("cmbBis"), QStringLiteral(" bis Schein"), 2700, &bisListe_);
    // activated is raised by the user's choice from the list, not by setEditText, so the code can
    // change the number without setting off a change of slip. Typed numbers come in through
    // eventFilter.
    connect(cmbVon_, qOverload<int>(&QComboBox::activated), this, [this](int) { Scheinwechsel(); });
    cmbVon_->lineEdit()->installEventFilter(this);

    // Laid out as: "&Tipp laden" "&Drucken" / "Ab&brechen" "Schli&eßen".
    struct Knopf {
        const char* caption;
        const char* titel;
        const char* tip;
        int links, oben;
    };
    // The order gives the button index, not the place on screen: 0 closes, 1 cancels, 2 prints, 3
    // loads. The second column starts at 2520 + 255 = 2775 and the second row at 1440 + 435 + 60 =
    // 1935.
    static const Knopf knoepfe[] = {
        {"Schli&eßen", "Schließen", "der Druckvorschau", kKnopfBreite + 255, 1440 + kKnopfHoehe + 60},
        {"Ab&brechen", "Abbrechen",
         "des Druckvorganges. (- nicht möglich wenn die Daten bereits zum Drucker-Spooler gesendet wurden)", 0,
         1440 + kKnopfHoehe + 60},
        {"&Drucken", "Drucken", "startet den Spielscheindruck. Über das Schaltermenue kann der Ausdruck justiert werden.",
         kKnopfBreite + 255, 1440},
        {"&Tipp laden", "Laden", "der zu druckenden Tipps", 0, 1440},
    };
    for (int i = 0; i < 4; ++i) {
        const Knopf& k = knoepfe[i];
        // The common base of both button kinds, so that cmdButton_ can hold the print button with
        // its menu beside the plain ones.
        QAbstractButton* b;
        if (i == 2) {
            // "&Drucken" prints; its menu holds "Ausdruck justieren".
            auto* t = new QToolButton(picButton_);
            t->setPopupMode(QToolButton::MenuButtonPopup);
            t->setToolButtonStyle(Qt::ToolButtonTextOnly);
            auto* menu = new QMenu(t);
            mnuJustieren_ = menu->addAction(QStringLiteral("Ausdruck justieren"));
            t->setMenu(menu);
            b = t;
        } else {
            auto* p = new QPushButton(picButton_);
            // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an
            // input field would then press one of them.
            p->setAutoDefault(false);
            b = p;
        }
        b->setText(QString::fromUtf8(k.caption));
        b->setObjectName(QStringLiteral("cmdButton(%1)").arg(i));
        b->setToolTip(platform::ToolTipText(QString::fromUtf8(k.titel), QString::fromUtf8(k.tip)));
        b->setGeometry(px(k.links), pxH(k.oben), px(kKnopfBreite), pxH(kKnopfHoehe));
        cmdButton_[static_cast<size_t>(i)] = b;
    }
    connect(cmdButton_[0], &QAbstractButton::clicked, this, &QWidget::close);
    // cmdButton(1), "Ab&brechen": the series' runner hears it itself.
    connect(cmdButton_[2], &QAbstractButton::clicked, this, &frmPrintX::Drucken);
    connect(cmdButton_[3], &QAbstractButton::clicked, this, &frmPrintX::Tipp_laden);
    // Stays off until Vorschau_aktualisieren finds something printable in the model.
    cmdButton_[2]->setEnabled(false);
}

frmPrintX::~frmPrintX() = default;

QLabel* frmPrintX::Panel(int i) const { return StatusBar1_->Panel(i); }

// ====================================================================== opening

void frmPrintX::Form_Load()
{
    SetXPIcon(this);
    // mkpath also creates missing parent folders and succeeds when the folder is already there, so
    // it can run at each start of the window.
    QDir().mkpath(platform::inProgramFolder(QStringLiteral("INI")));
    const LandSchein& land = LandScheinFuer(Bundesland);
    // felderJeReihe_ is a divisor in Landesoptionen_setzen and feldreihen_ - 1 an upper row index
    // there; the lower bound of 1 rules out a division by zero and a negative row.
    felderJeReihe_ = std::max(1, land.felderJeReihe);
    feldreihen_ = std::max(1, land.feldreihen);
    setWindowTitle(Get_Caption(QStringLiteral("Spielschein(e) drucken"), true));
    Landdatei_ = LandINI();
    // The rows per slip of the state hold for the whole program from now on.
    TippsJeSchein = TippsJeScheinFuer(Bundesland);
    // An index, not a count: with 5 rows per slip it is 4, and the loops over the fields run up to
    // and including it.
    LetztesFeld_ = TippsJeSchein - 1;
    // Preview and print follow one table: stakes per field where the state's slip has them.
    EinzelEinsatzLayout = land.einsatzJeFeld ? -1 : 0;

    // The order matters: the fields are created first, in the number set by LetztesFeld_, and then
    // placed and sized. Both steps need the layout values set above.
    Vorschau_erstellen();
    Landesoptionen_setzen();

    cmbVon_->show();
    cmbBis_->show();
    cmbBis_->setEnabled(false);
    LandPanel(StatusBar1_, 5);

    // The choices last made for this state; choosing them here writes nothing. An option the
    // state's slip does not have stays unchosen.
    const Teilnahme t = TeilnahmeLesen(Landdatei_);
    // isHidden reports whether the option itself was hidden. isVisible would be false for all
    // options here, because the window is not shown yet.
    auto waehle = [](QRadioButton* o) {
        if (o && !o->isHidden())
            o->setChecked(true);
    };
    // A negative value means that no choice is stored; it becomes a null pointer, which waehle
    // skips, so the array is not indexed with it.
    waehle(t.anzahl >= 0 ? optAnzZhg_[static_cast<size_t>(t.anzahl)] : nullptr);
    waehle(t.plus5 >= 0 ? optPlus5_[static_cast<size_t>(t.plus5)] : nullptr);
    // Where the stake is chosen per field, the stakes come from the flags in IniDatei instead, and
    // this group stays unchosen.
    if (EinzelEinsatzLayout == 0)
        waehle(t.einsatz >= 0 ? optEinsatz_[static_cast<size_t>(t.einsatz)] : nullptr);

    // Needs the final preview width, and therefore comes after Landesoptionen_setzen. It adds the
    // right column and 675 twips of spacing, so that the whole slip fits beside the options.
    const int breite = kRechtsBreite + twH(PicSchein_->width()) + 360 + 315;
    resize(px(breite), pxH(9000));
    platform::FensterZentrieren(this, size(), parentWidget() ? parentWidget()->window()->frameGeometry() : QRect());

    // The list of the main window, read once; without one the player chooses a list as soon
    // as the window shows.
    if (!TippDatei.isEmpty())
        Tippdatei_lesen(TippDatei);
}

void frmPrintX::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events come again whenever the window is shown anew, but the list is asked for just the
    // first time. The zero timer defers the file dialog to the event loop, so that it does not
    // open inside this event.
    if (erstesZeigen_) {
        erstesZeigen_ = false;
        if (modell_.Tippdateiname().isEmpty())
            QTimer::singleShot(0, this, [this] { Tipp_laden(); });
    }
}

// Creates one field and one caption per row of a slip and appends them, so both vectors share the
// index f. It may run just once per window, since a second run would append a second set. Position
// and size follow in Landesoptionen_setzen.
void frmPrintX::Vorschau_erstellen()
{
    const LandSchein& land = LandScheinFuer(Bundesland);
    for (int f = 0; f <= LetztesFeld_; ++f) {
        auto* info = new QLabel(PicSchein_);
        info->setObjectName(QStringLiteral("lblTippInfo(%1)").arg(f));
        QFont fett = info->font();
        fett.setBold(true);
        info->setFont(fett);
        auto* feld = new Tippfeld(PicSchein_);
        feld->setObjectName(QStringLiteral("Picture1(%1)").arg(f));
        feld->setLand(land);
        // f is captured by value, so each field reports its own index to the handlers.
        connect(feld, &Tippfeld::zahlGeklickt, this, [this, f](int n) { txtZahl_Click(f, n); });
        connect(feld, &Tippfeld::einsatzGeklickt, this, [this, f](int i) { txtEinzelEinsatz_Click(f, i); });
        connect(feld, &Tippfeld::einsatzLabelGeklickt, this, [this, f] {
            modell_.einsatzLoeschen(f);   // not stored
            anzeigen();
        });
        Picture1_.push_back(feld);
        lblTippInfo_.push_back(info);
    }
}

// Adapts texts, visible options and field positions to the state's slip. Form_Load depends on the
// hiding done here: a stored choice is not restored to an option that is hidden.
void frmPrintX::Landesoptionen_setzen()
{
    const LandSchein& land = LandScheinFuer(Bundesland);
    for (int i = 0; i < 11; ++i)
        optAnzZhg_[static_cast<size_t>(i)]->setText(land.optionen[static_cast<size_t>(i)]);
    // The mask is a comma list with one entry per option, 1 for present. With "1,0,1" options 0
    // and 2 stay, while option 1 and those past the end of the list are hidden. An empty mask
    // leaves all of them as they are.
    if (!land.druckMaske.isEmpty()) {
        const QStringList maske = land.druckMaske.split(QLatin1Char(','));
        for (int i = 0; i < 11; ++i) {
            const bool da = i < maske.size() && platform::Val(maske[i]) == 1;
            optAnzZhg_[static_cast<size_t>(i)]->setEnabled(da);
            optAnzZhg_[static_cast<size_t>(i)]->setVisible(da);
        }
    }
    // The fields, as the state's slip has them: rows of fields, the stake strip only where the
    // stake is chosen per field.
    const bool jeFeld = EinzelEinsatzLayout == -1;
    const int h = feldHoehe();
    for (int f = 0; f <= LetztesFeld_; ++f) {
        // With 3 fields per row and 2 rows, field 4 gets row 1 and k = 4 - 3 = 1, the second place
        // in the lower row. The upper limit keeps the row index within the rows the slip has.
        const int reihe = std::min(f / felderJeReihe_, feldreihen_ - 1);
        const int k = f - reihe * felderJeReihe_;
        const int links = k * (Tippfeld::BreiteTwips + kFeldAbstand);
        const int oben = reihe == 0 ? kFeldOben : h + 600;
        Tippfeld* feld = Picture1_[static_cast<size_t>(f)];
        feld->setEinsatzStreifen(jeFeld);
        feld->move(px(links), pxH(oben));
        // In the first row the caption covers 60 to 270 and ends where the field begins. In the
        // lower row it starts 225 above the field and is 210 high, which leaves 15 twips between
        // them.
        lblTippInfo_[static_cast<size_t>(f)]->setGeometry(px(links), pxH(reihe == 0 ? kLabelOben : oben - 225),
                                                          px(Tippfeld::BreiteTwips), pxH(kLabelHoehe));
    }
    // A slip with fewer fields than fit in a row makes the preview narrower instead of leaving
    // empty columns.
    const int spalten = std::min(felderJeReihe_, LetztesFeld_ + 1);
    // Division rounded up, with LetztesFeld_ being the count less one: 5 fields at 3 per row give
    // (4 + 3) / 3 = 2, and 3 fields give (2 + 3) / 3 = 1.
    const int reihen = (LetztesFeld_ + felderJeReihe_) / felderJeReihe_;
    // For two rows the height ends exactly at the lower fields: they start at h + 600 and are h
    // high, which is 2 * h + 600.
    PicSchein_->resize(px(spalten * Tippfeld::BreiteTwips + (spalten - 1) * kFeldAbstand),
                       pxH(std::min(reihen, feldreihen_) * h + 600));
    if (jeFeld)
        modell_.einsatzFlagsSetzen(EinsatzFlagsLesen(IniDatei));
}

// ====================================================================== the list and its slips

void frmPrintX::Tippdatei_lesen(const QString& pfad)
{
    // Opens the list in the model and then brings the number boxes, preview and panels into line
    // with it. A failure is reported only after the boxes are set, and the display is refreshed in
    // that case too, so the window shows what the model holds after the attempt.
    const Ergebnis e = modell_.oeffnen(pfad, TippsJeSchein);
    const qint64 s = modell_.AnzahlScheine();
    vonListe_->setAnzahl(s);
    bisListe_->setAnzahl(s);
    cmbVon_->setVisible(s > 0);
    cmbVon_->setEditText(s > 0 ? QStringLiteral("1") : QString());
    // A list of 12 slips shows 12 here in series mode and nothing in single mode; a list of one
    // slip shows 1 in both.
    cmbBis_->setEditText(s == 1 || (s > 1 && chkSerie_->isChecked()) ? QString::number(s) : QString());
    if (!e)
        ShowMsgBox(e.grund, vbOKOnly + vbCritical, QStringLiteral("Fehler beim Lesen der Tippliste"));
    Vorschau_aktualisieren();
    Listenpanels();
}

void frmPrintX::Listenpanels()
{
    StatusBar1_->panelText(1, QFileInfo(modell_.Tippdateiname()).fileName());
    StatusBar1_->panelText(2, FormatDeutsch(modell_.AnzahlReihen(), kFormatAnzahl6) + QStringLiteral(" Reihe(n)"));
    StatusBar1_->panelText(3, FormatDeutsch(modell_.AnzahlScheine(), kFormatAnzahl6) + QStringLiteral(" Schein(e)"));
    Panel(1)->setToolTip(QStringLiteral("für den Spielscheindruck geladener Tipp"));
    Panel(2)->setToolTip(QStringLiteral("Anzahl der im Tipp enthaltenen Tippreihen"));
    Panel(3)->setToolTip(QStringLiteral("Anzahl der Spielscheine"));
}

// What the model holds, on the fields.
void frmPrintX::anzeigen()
{
    // Runs in one direction only, from the model to the fields. A handler must therefore change
    // the model before it calls this, or its change does not appear. The caption is left empty for
    // a field without a tip.
    for (int f = 0; f <= LetztesFeld_; ++f) {
        Tippfeld* feld = Picture1_[static_cast<size_t>(f)];
        feld->setZahlen(modell_.zahlen(f));
        feld->setTyp(modell_.typ(f));
        feld->setEinsatz(modell_.einsatz(f));
        lblTippInfo_[static_cast<size_t>(f)]->setText(
            modell_.belegt(f) ? QStringLiteral("Tipp-Nr. ") + FormatDeutsch(modell_.satz(f), kFormatLeerBeiNull) : QString());
    }
}

// The full refresh after a new slip or a changed number. The order counts: flags are loaded first,
// then stakes on fields without a tip are dropped, then the result is painted. Where stakes are
// per field, the flags are read from IniDatei again, so a stake change that was not stored lasts
// only until this call.
void frmPrintX::Vorschau_aktualisieren()
{
    if (EinzelEinsatzLayout == -1)
        modell_.einsatzFlagsSetzen(EinsatzFlagsLesen(IniDatei));
    modell_.einsatzOhneTippLoeschen();
    anzeigen();
    // The check for a running command is needed because a series print passes through here for its
    // slips and would otherwise unlock its own print button midway.
    cmdButton_[2]->setEnabled(modell_.druckbar() && !platform::LangerBefehl::laeuft(this));
}

// The save question before the slip shown is left. False when the slip is to stay: its save
// failed (reported), and the edits are kept.
bool frmPrintX::Aenderungen_sichern()
{
    if (!modell_.Geaendert())
        return true;
    // Answering no also returns true: the caller may go on, and the edits are not written.
    const int antwort = ShowMsgBox(kSpeichernFrage, vbYesNo + vbQuestion, kSpeichernTitel);
    MsgAntwort = QString::number(antwort);
    if (antwort == vbYes)
        return Schein_speichern();
    return true;
}

bool frmPrintX::Schein_speichern()
{
    // Reports a failure itself, so that callers need just the result to decide whether to go on.
    const Ergebnis e = modell_.Schein_speichern();
    if (!e) {
        ShowMsgBox(e.grund + platform::CRLF + platform::CRLF + QStringLiteral("Ihre Änderungen bleiben im Spielschein erhalten."),
                   vbOKOnly + vbCritical, QStringLiteral("Spielschein nicht gespeichert"));
        return false;
    }
    return true;
}

// Shows the slip whose number stands in "von" and ends series mode. The print command, which
// shows each slip of a series this way, has asked about an edited slip before (gefragt): then
// nothing is asked, and the slip shown keeps its edits while it stays shown.
void frmPrintX::Scheinwechsel(bool gefragt)
{
    // Read before series mode is ended, because chkSerie_Click overwrites "von" with 1; the number
    // is put back further down. Writing it back also reduces the typed text to the number that was
    // understood.
    const auto ziel = static_cast<qint64>(platform::Val(cmbVon_->currentText()));
    // Holds back painting until the new slip is complete. Each way out of this method has to
    // switch it on again, or the preview stays frozen.
    PicSchein_->setUpdatesEnabled(false);
    {
        const QSignalBlocker still(chkSerie_);
        if (chkSerie_->isChecked()) {
            chkSerie_->setChecked(false);
            // Called by hand because setChecked does not raise clicked, and the boxes and the
            // frame title must follow the changed mark.
            chkSerie_Click();
        }
    }
    cmbVon_->setEditText(QString::number(ziel));
    if (!gefragt && !Aenderungen_sichern()) {
        // The edited slip stays shown, and so does its number.
        cmbVon_->setEditText(QString::number(modell_.schein()));
        PicSchein_->setUpdatesEnabled(true);
        return;
    }
    // An ordinary call reads the slip even if its number is unchanged. During a print the slip
    // already shown is not read again, so edits the player chose not to save still get printed.
    if (!gefragt || ziel != modell_.schein()) {
        const Ergebnis e = modell_.Schein_anzeigen(ziel);
        if (!e)
            ShowMsgBox(e.grund, vbOKOnly + vbCritical, QStringLiteral("Fehler beim Lesen der Tippliste"));
    }
    Vorschau_aktualisieren();
    scheinPanel();
    PicSchein_->setUpdatesEnabled(true);
}

void frmPrintX::scheinPanel()
{
    Panel(4)->setText(QStringLiteral(" Schein-Nr. ") + FormatDeutsch(modell_.schein(), kFormatAnzahl) + QStringLiteral(" von ")
                      + FormatDeutsch(modell_.AnzahlScheine(), kFormatAnzahl));
}

// ====================================================================== editing

void frmPrintX::txtZahl_Click(int f, int zahl)
{
    // Numbers must not change under a running print, which takes each slip's content from the same
    // model.
    if (platform::LangerBefehl::laeuft(this))
        return;
    if (modell_.zahlKlick(f, zahl) == ScheinModell::Klick::ZuViele)
        platform::beep();
    // The full refresh rather than anzeigen, since a number set or removed can change whether the
    // slip is printable and whether a stake still has its tip.
    Vorschau_aktualisieren();
}

void frmPrintX::txtEinzelEinsatz_Click(int f, int option)
{
    modell_.einsatzKlick(f, option);
    // The flags are stored before the next full refresh, which reads them back from the file and
    // would otherwise undo the click.
    einsatzFlagsSpeichern();
    anzeigen();
}

void frmPrintX::einsatzFlagsSpeichern()
{
    // A slip with one stake for all fields leaves the stored flags per field untouched.
    if (EinzelEinsatzLayout == -1)
        EinsatzFlagsSchreiben(IniDatei, modell_.EinzelEinsatz_Kennung());
}

void frmPrintX::optEinsatz_Click(int index)
{
    if (!optEinsatz_[static_cast<size_t>(index)]->isChecked())
        return;
    // Stores the index, so a click on "5" writes 2.
    TeilnahmeSchreiben(Landdatei_, QStringLiteral("EINSATZ"), index);
    // The same stake in every tip field that holds a tip.
    for (int f = 0; f <= LetztesFeld_; ++f)
        modell_.einsatzWaehlen(f, index);
    // The loop above sets the stake in all fields; this removes it again where there is no tip,
    // before the flags are stored.
    modell_.einsatzOhneTippLoeschen();
    einsatzFlagsSpeichern();
    anzeigen();
}

QString frmPrintX::Teilnahme_Kennung() const
{
    return scheine::Teilnahme_Kennung(gewaehlt(gruppen_[0]), gewaehlt(gruppen_[1]), gewaehlt(gruppen_[2]));
}

bool frmPrintX::eventFilter(QObject* watched, QEvent* event)
{
    // A click on an option frame clears its options; nothing is stored.
    if (event->type() == QEvent::MouseButtonPress) {
        // A press on an option goes to the radio button, so only presses on the frame's own area
        // land here. This is the way back to no choice at all, since clicking a chosen radio
        // button does not clear it.
        for (size_t i = 0; i < frameParameter_.size(); ++i) {
            if (watched == frameParameter_[i] && frameParameter_[i]->isEnabled()) {
                OptionenLeeren(gruppen_[i]);
                return true;
            }
        }
    }
    // Enter in "von": a number of the list shows its slip; the text is selected again.
    if (cmbVon_ && watched == cmbVon_->lineEdit() && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            const double v = platform::Val(cmbVon_->currentText());
            // With 12 slips, 1 to 12 are accepted; 0, 13 or text without a number leave the slip
            // as it is.
            if (v > 0 && v <= cmbVon_->count())
                Scheinwechsel();
            cmbVon_->lineEdit()->selectAll();
            // Consumes the key, so that neither the input field nor the dialog acts on Enter as
            // well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ====================================================================== commands

void frmPrintX::chkSerie_Click()
{
    // Both directions reset the range: with 12 slips, switching on gives 1 to 12, switching off
    // gives 1 and an empty, locked "bis". Code that calls this and still needs the typed range
    // must save it first.
    const bool an = chkSerie_->isChecked();
    cmbBis_->setEnabled(an);
    cmbVon_->setEditText(cmbVon_->count() > 0 ? QStringLiteral("1") : QString());
    cmbBis_->setEditText(an && cmbBis_->count() > 0 ? QString::number(cmbBis_->count()) : QString());
    sevFrame1_->setTitle(an ? QStringLiteral("Seriendruck-Funktion ist aktiv")
                            : QStringLiteral("Einzeldruck-Funktion ist aktiv"));
}

void frmPrintX::Drucken()
{
    // Asked once before printing, because the changes of slip during the run are told not to ask.
    if (modell_.Geaendert()) {
        const int antwort = ShowMsgBox(kSpeichernFrage, vbYesNo + vbQuestion, kSpeichernTitel);
        MsgAntwort = QString::number(antwort);
        if (antwort == vbYes)
            Schein_speichern();   // a failure is reported; the slip prints as shown either way
    }
    Scheindruck d;
    // Kept as a copy because the first slip shown ends series mode and clears the check box; the
    // decisions after the run use this value.
    d.chkSerie = chkSerie_->isChecked() ? 1 : 0;
    // One slip: the slip shown. A series: "von" .. "bis" as typed.
    d.von = d.chkSerie == 0 ? static_cast<int>(modell_.schein())
                            : std::max(1, static_cast<int>(std::lround(platform::Val(cmbVon_->currentText()))));
    d.bis = static_cast<int>(std::lround(platform::Val(cmbBis_->currentText())));
    d.anzahlScheine = static_cast<int>(modell_.AnzahlScheine());
    // The number goes into "von" first, since Scheinwechsel takes its target from there.
    d.zeigen = [this](int nr) {
        // As a change of slip: series mode ends with the series' first slip.
        cmbVon_->setEditText(QString::number(nr));
        Scheinwechsel(true);
    };
    // Collects the slip the model holds at the moment of the call, so it matches a number only
    // after zeigen has shown that number. Fields without a tip are included too, which keeps the
    // positions on the slip.
    d.inhalt = [this] {
        ScheinInhalt s;
        for (int f = 0; f <= LetztesFeld_; ++f)
            s.felder.push_back(modell_.feldText(f));
        s.teilnahme = Teilnahme_Kennung();
        s.einsatzJeFeld = modell_.EinzelEinsatz_Kennung();
        return s;
    };

    // While the command runs only "Ab&brechen" stays usable.
    platform::LangerBefehlTeile t;
    t.fenster = this;
    t.panel = Panel(4);
    // The button strip picButton_ is not locked as a whole, because a disabled parent would also
    // disable the cancel button inside it. Its other controls are listed one by one.
    t.sperren = {VScroll1_, picScheinOptionen_, chkSerie_, cmbVon_, cmbBis_, cmdButton_[0], cmdButton_[2], cmdButton_[3],
                 PicWindrose_};
    t.abbrechen = cmdButton_[1];
    // The range as typed, saved because the run overwrites both boxes.
    const QString von = cmbVon_->currentText();
    const QString bis = cmbBis_->currentText();
    ErgebnisMit<int> e;
    {
        // The inner block ends the command, and with it the locks, before the lines below set the
        // buttons. The result is declared outside so that it outlives the block.
        platform::LangerBefehl lauf(t);
        d.lauf = &lauf;
        e = Spielscheine_drucken(d, lauf.progress());
    }
    cmdButton_[2]->setEnabled(modell_.druckbar());
    cmbBis_->setEnabled(chkSerie_->isChecked());   // the runner gave back what it had locked
    if (d.chkSerie != 1)
        return;
    if (e.istAbgebrochen()) {
        Panel(4)->setText(SerieAbgebrochen(e.wert, SerienScheine(d)));
    } else if (e.istFehler() && e.wert == 0 && !chkSerie_->isChecked()) {
        // A series refused before its first slip stays set up, to be printed once mended.
        chkSerie_->setChecked(true);
        // This sets the range to the whole list, so the saved texts must follow it: with 12 slips
        // and 3 to 7 typed, the boxes briefly hold 1 and 12 before 3 and 7 return.
        chkSerie_Click();
        cmbVon_->setEditText(von);
        cmbBis_->setEditText(bis);
    }
}

void frmPrintX::Tipp_laden()
{
    // Comes before the file dialog, so a failed save keeps the edited slip on screen and no list
    // is chosen.
    if (!Aenderungen_sichern())
        return;
    // Taken as the File menu's "Öffnen" takes a list; a missing one is not created.
    platform::LangerBefehlTeile t;
    t.fenster = this;
    t.panel = Panel(4);
    // The whole button strip is locked here, as this command is given no cancel button.
    t.sperren = {VScroll1_, picScheinOptionen_, picButton_};
    t.sanduhr = true;
    const QString name = TipplisteWaehlen(QStringLiteral("KENO-Tipp öffnen"), QStringLiteral("KENO-Tippdatei (*.KENO)|*.KENO"), t);
    // Without a new list the one shown is read again, from its first slip.
    const QString pfad = name.isEmpty() ? modell_.Tippdateiname() : name;
    // With no list chosen and none loaded before, the window stays as it is.
    if (!pfad.isEmpty())
        Tippdatei_lesen(pfad);
}

// ====================================================================== layout and closing

void frmPrintX::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmPrintX::Form_Resize()
{
    // A minimised window has no useful size to lay the parts out in.
    if (isMinimized())
        return;
    const QPalette p = FensterHintergrund(this, Farbschema);
    // The cast gives the braced list a single element type, which the range loop needs to deduce
    // it.
    for (QWidget* w : {picButton_, picScheinOptionen_, static_cast<QWidget*>(sevFrame1_), VScroll1_->viewport(), PicSchein_})
        w->setPalette(p);

    const int statusHoehe = StatusBar1_->sizeHint().height();
    StatusBar1_->setGeometry(0, height() - statusHoehe, width(), statusHoehe);
    const int rechts = px(kRechtsBreite);
    // Placed from the bottom up: the status bar, the buttons above it, the options above those.
    // The preview then takes the room to the left, so these moves must come before its geometry is
    // set.
    picButton_->move(width() - rechts - px(60), height() - statusHoehe - picButton_->height() - pxH(60));
    picScheinOptionen_->move(picButton_->x(), picButton_->y() - picScheinOptionen_->height() - pxH(60));
    PicWindrose_->move(width() - PicWindrose_->width() - px(60), pxH(60));
    // A margin of 60 twips on both sides makes 120 in width and height. The lower bound of 0 keeps
    // a very small window from giving negative sizes.
    VScroll1_->setGeometry(px(60), pxH(60), std::max(0, picButton_->x() - px(120)),
                           std::max(0, height() - statusHoehe - pxH(120)));
    VScroll1_->verticalScrollBar()->setSingleStep(pxH(50));
}

// Closing by any way (the title bar, "Schli&eßen", Esc) asks about an unsaved slip first. A
// slip whose save failed keeps the window open, so that no edit is lost unseen; a series
// running is cancelled and the window closes when it has ended.
bool frmPrintX::schliessenErlaubt()
{
    // Comes before the save question: while a command runs, the attempt to close just asks it to
    // stop, and nothing is asked about the slip.
    if (platform::LangerBefehl* lauf = platform::LangerBefehl::laufIn(this)) {
        lauf->abbrechen();
        return false;
    }
    return Aenderungen_sichern();
}

void frmPrintX::closeEvent(QCloseEvent* event)
{
    // geprueft_ marks that permission has been given. QDialog::closeEvent calls reject(), which
    // would otherwise ask the save question a second time.
    if (!geprueft_ && !schliessenErlaubt()) {
        event->ignore();
        return;
    }
    Sanduhr(false);
    geprueft_ = true;
    QDialog::closeEvent(event);   // runs reject()
    // Reset afterwards, so that a window shown again asks anew at its next closing.
    geprueft_ = false;
}

// Esc arrives here directly, without a close event, and therefore needs the same check.
void frmPrintX::reject()
{
    if (!geprueft_ && !schliessenErlaubt())
        return;
    // Set here too, so that a close event raised within QDialog::reject() would pass without
    // another question.
    geprueft_ = true;
    QDialog::reject();
    geprueft_ = false;
}
