/*
 * Shows a tip list as slips, one at a time, with one box for each row of the slip, next to the
 * options for stake, Plus 5 and number of draws. The constructor creates the widgets, then
 * Form_Load places the window, loads the list in TippDatei and restores the stored choices. pfad_,
 * n_ and S_ describe the loaded list: Tippliste_laden sets the two counts, and Schein_anzeigen
 * reads one slip from pfad_ into the boxes. KenoTyp_markieren has to run after that, because it
 * works on the numbers the boxes hold. Clicked options go straight to the settings under landIni_,
 * and Form_Resize lays out the panels in twips.
 */
#include "slips/formOnlineTippAbgabe.h"

#include "core/formate.h"
#include "core/globals.h"
#include "core/hauptfenster_ui.h"
#include "core/modDateien.h"
#include "core/modLAND.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/modSubroutinen_ui.h"
#include "core/tipplisteoeffnen_ui.h"
#include "platform/fensterplatz_ui.h"
#include "platform/appdirs.h"
#include "platform/farben_ui.h"
#include "platform/langerbefehl_ui.h"
#include "platform/nummernliste_ui.h"
#include "platform/statusleiste_ui.h"
#include "platform/twips_ui.h"
#include "slips/modScheinLand.h"
#include "slips/scheinfenster_ui.h"
#include "slips/tippfeld_ui.h"

#include <algorithm>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

using namespace scheine;

namespace {

using platform::px;
using platform::pxH;
using platform::tw;
using platform::twH;

// Measures of the design, in twips.
constexpr int kBoxAbstand = 2340;     // left edges 120, 2460, 4800, ...
constexpr int kBoxLinks = 120;
// The label of a box starts 210 above it, so the first row of labels begins at 90.
constexpr int kBoxOben = 300;
// The 300 between two rows of boxes hold the 210 high label of the lower row and a gap of 90.
constexpr int kBoxZeile = Tippfeld::HoeheTwips + 300;
constexpr int kOptionenBreite = 9300;
constexpr int kOptionenHoehe = 1020;
constexpr int kButtonBreite = 1500;
constexpr int kButtonsBreite = 7920;
constexpr int kButtonsHoehe = 1500;


// Creates an editable combo box with its title directly above: 210 for the title, 315 for the box,
// 525 in all. Both belong to eltern. Typed text is neither added to the list nor completed.
// beschriftung may be nullptr; otherwise it receives the title label, for a caller that wants to
// change it.
QComboBox* feld(QWidget* eltern, const QString& name, const QString& titel, int links, int oben, int breite,
                QLabel** beschriftung)
{
    auto* l = new QLabel(titel, eltern);
    l->setGeometry(px(links), pxH(oben), px(breite), pxH(210));
    auto* c = new QComboBox(eltern);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    c->setGeometry(px(links), pxH(oben + 210), px(breite), pxH(315));
    // Equal row heights spare the view measuring each entry, which matters for a list with very
    // many slips.
    if (auto* v = qobject_cast<QListView*>(c->view()))
        v->setUniformItemSizes(true);
    if (beschriftung)
        *beschriftung = l;
    return c;
}

} // namespace

// The order matters: boxenAnlegen sets T_ and perReihe_, which Form_Load and Form_Resize calculate
// with, and Form_Load writes into the status bar, the options and the combo boxes. It therefore
// comes last, when all of them exist.
formOnlineTippAbgabe::formOnlineTippAbgabe(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("formOnlineTippAbgabe"));
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);

    boxenAnlegen();

    lblScheinInfo_ = new QLabel(QStringLiteral("Schein-Nr. "), this);
    lblScheinInfo_->setObjectName(QStringLiteral("lblScheinInfo"));
    lblPlus5_ = new QLabel(QStringLiteral("PLUS 5-Nr. "), this);
    lblPlus5_->setObjectName(QStringLiteral("lblPlus5"));
    for (QLabel* l : {lblScheinInfo_, lblPlus5_}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }

    optionenAnlegen();

    txtInfo_ = new QPlainTextEdit(this);
    txtInfo_->setObjectName(QStringLiteral("txtInfo"));
    txtInfo_->setReadOnly(true);
    txtInfo_->setFont(QFont(QStringLiteral("Verdana"), 9));

    knopfstreifenAnlegen();

    using platform::StatusPanel;
    // Panels are counted from 1: 1 to 3 take the list name, rows and slips, 4 stretches and takes
    // the chosen slip, 5 the state, 6 the date and 7 the time.
    StatusBar1_ = new platform::Statusleiste(
        {
            {1440},
            {1440},
            {1440},
            {0, StatusPanel::Dehnen},
            {1440, StatusPanel::Rechts},
            {0, StatusPanel::Rechts, StatusPanel::Datum},
            {0, StatusPanel::Rechts, StatusPanel::Uhrzeit},
        },
        this);
    StatusBar1_->setObjectName(QStringLiteral("StatusBar1"));
    // The dialog has a size grip of its own, so the bar shows none.
    StatusBar1_->setSizeGripEnabled(false);

    Form_Load();
}

// As many boxes as rows per slip, in the rows of fields of the state's slip.
void formOnlineTippAbgabe::boxenAnlegen()
{
    // Taken once for the life of the window: the number of boxes and the division of the list into
    // slips both rest on T_, so the two must not drift apart. At least 1, so that there is always
    // a first box.
    T_ = std::max(1, TippsJeSchein);
    const LandSchein& land = LandScheinFuer(Bundesland);
    // perReihe_ is a divisor below, hence at least 1; it never exceeds T_, so a slip with few rows
    // leaves no empty columns. With 4 boxes to a row, b = 5 gives column 1 and row 1: left edge
    // 120 + 2340 = 2460, top 300 + kBoxZeile.
    perReihe_ = std::max(1, std::min(T_, land.felderJeReihe));
    picBoxen_ = new QWidget(this);
    picBoxen_->setObjectName(QStringLiteral("picBoxen"));
    for (int b = 0; b < T_; ++b) {
        const int links = kBoxLinks + (b % perReihe_) * kBoxAbstand;
        const int oben = kBoxOben + (b / perReihe_) * kBoxZeile;
        auto* info = new QLabel(QStringLiteral("Tipp-Nr. "), picBoxen_);
        info->setObjectName(QStringLiteral("lblTippInfo(%1)").arg(b));
        info->setGeometry(px(links), pxH(oben - 210), px(Tippfeld::BreiteTwips), pxH(210));
        auto* box = new Tippfeld(picBoxen_);
        box->setObjectName(QStringLiteral("Picture1(%1)").arg(b));
        box->setLand(land);
        box->move(px(links), pxH(oben));
        // b is captured by value, so each box reports its own index in Picture1_.
        connect(box, &Tippfeld::einsatzGeklickt, this, [this, b](int i) { einsatzZelleGeklickt(b, i); });
        // -1 stands for no stake.
        connect(box, &Tippfeld::einsatzLabelGeklickt, this, [this, b] { Picture1_[static_cast<size_t>(b)]->setEinsatz(-1); });
        Picture1_.push_back(box);
        lblTippInfo_.push_back(info);
    }
    // Division rounded up: 10 boxes at 4 to a row give (10 + 3) / 4 = 3 rows.
    const int reihen = (T_ + perReihe_ - 1) / perReihe_;
    // The last box ends 300 before the next row would start, so taking off 240 leaves a margin of
    // 60 below it. Form_Resize puts the options under this height.
    picBoxen_->resize(px(kBoxLinks + perReihe_ * kBoxAbstand), pxH(kBoxOben + reihen * kBoxZeile - 240));

}

// The options: stake, Plus 5 and number of draws, each stored at once when clicked. Each
// option as wide as the room to the next one, so none lies over its neighbour.
void formOnlineTippAbgabe::optionenAnlegen()
{
    picScheinOptionen_ = new QWidget(this);
    picScheinOptionen_->setObjectName(QStringLiteral("picScheinOptionen"));
    picScheinOptionen_->resize(px(kOptionenBreite), pxH(kOptionenHoehe));
    struct Rahmen {
        int index;
        const char* titel;
        int links;
        int breite;
    };
    // index selects the entry in frameParameter_, gruppen_, namen, keys and ziele; it is not the
    // order on screen, where frame 1 stands first. The frames lie 60 apart and the last one ends
    // at 4440 + 4860 = 9300, which is kOptionenBreite.
    static const Rahmen rahmen[] = {{1, "KENO-Einsatz", 0, 2640}, {0, "plus 5", 2700, 1680}, {2, "Anzahl Ziehungen", 4440, 4860}};
    for (const Rahmen& r : rahmen) {
        auto* g = new QGroupBox(QString::fromUtf8(r.titel), picScheinOptionen_);
        g->setObjectName(QStringLiteral("frameParameter(%1)").arg(r.index));
        g->setGeometry(px(r.links), 0, px(r.breite), pxH(kOptionenHoehe));
        // Lets eventFilter see the clicks on the frame itself.
        g->installEventFilter(this);
        frameParameter_[static_cast<size_t>(r.index)] = g;
        gruppen_[static_cast<size_t>(r.index)] = new QButtonGroup(this);
    }
    struct Option {
        int rahmen;
        const char* text;
        int i;
        int links, oben, breite;
    };
    static const Option optionen[] = {
        {1, "1", 0, 120, 360, 600}, {1, "2", 1, 740, 360, 600}, {1, "5", 2, 1360, 360, 600}, {1, "10", 3, 1980, 360, 600},
        {0, "ja", 0, 120, 360, 660}, {0, "nein ", 1, 820, 360, 780},
        {2, "1", 0, 120, 300, 720}, {2, "2", 1, 900, 300, 720}, {2, "3", 2, 1680, 300, 720}, {2, "4", 3, 2460, 300, 720},
        {2, "5", 4, 3240, 300, 720}, {2, "6", 5, 4020, 300, 720}, {2, "7", 6, 120, 630, 720}, {2, "14", 7, 900, 630, 720},
        {2, "28", 8, 1680, 630, 720}, {2, "30", 9, 2460, 630, 720}, {2, "ABO", 10, 3240, 630, 720},
    };
    // Per frame: the name of its options, the settings key they store, where they go.
    static const char* const namen[] = {"optPlus5", "optEinsatz", "optAnzZhg"};
    static const char* const keys[] = {"PLUS5", "EINSATZ", "ANZAHL"};
    // Same order as namen and keys: Plus 5, stake, number of draws. A new option in the table
    // needs a place in the array behind its entry.
    QRadioButton** ziele[] = {optPlus5_.data(), optEinsatz_.data(), optAnzZhg_.data()};
    for (const Option& o : optionen) {
        const size_t r = static_cast<size_t>(o.rahmen);
        auto* b = new QRadioButton(QString::fromUtf8(o.text), frameParameter_[r]);
        b->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(namen[r])).arg(o.i));
        b->setGeometry(px(o.links), pxH(o.oben), px(o.breite), pxH(255));
        gruppen_[r]->addButton(b, o.i);
        // clicked comes from the user, not from setChecked, so selecting an option in code stores
        // nothing. key may be captured as a QLatin1String because it points to a string literal.
        connect(b, &QRadioButton::clicked, this, [this, b, key = QLatin1String(keys[r]), i = o.i] {
            if (b->isChecked())
                optionGeklickt(key, i);
        });
        ziele[r][o.i] = b;
    }
    for (int i = 0; i < 11; ++i)
        optAnzZhg_[static_cast<size_t>(i)]->setEnabled(onlinetipp::anzahlWaehlbar(i));
    // A valid selection in each group until Form_Load sets the stored one.
    optEinsatz_[0]->setChecked(true);
    optPlus5_[0]->setChecked(true);
    optAnzZhg_[0]->setChecked(true);
}

// The strip of the buttons: the series frame above, the interval and the buttons below.
void formOnlineTippAbgabe::knopfstreifenAnlegen()
{
    picButton_ = new QWidget(this);
    picButton_->setObjectName(QStringLiteral("picButton"));
    picButton_->setAutoFillBackground(true);
    picButton_->resize(px(kButtonsBreite), pxH(kButtonsHoehe));
    sevFrame1_ = new QGroupBox(QStringLiteral("Einzel- / Serien-Übermittlung"), picButton_);
    sevFrame1_->setObjectName(QStringLiteral("sevFrame1"));
    sevFrame1_->setGeometry(0, 0, px(kButtonsBreite), pxH(780));
    chkSerie_ = new QCheckBox(QStringLiteral("Spielschein-Serie übermitteln"), sevFrame1_);
    chkSerie_->setObjectName(QStringLiteral("chkSerie"));
    chkSerie_->setGeometry(px(120), pxH(360), px(3000), pxH(255));
    connect(chkSerie_, &QCheckBox::clicked, this, &formOnlineTippAbgabe::chkSerie_Click);
    cmbVon_ = feld(sevFrame1_, QStringLiteral("cmbVon"), QStringLiteral(" von Schein"), 3360, 180, 1500, nullptr);
    cmbBis_ = feld(sevFrame1_, QStringLiteral("cmbBis"), QStringLiteral(" bis Schein"), 5040, 180, 1500, nullptr);
    // The lists are still without a length here; Tippliste_laden sets it to the number of slips
    // with setAnzahl.
    vonListe_ = new platform::Nummernliste(this);
    bisListe_ = new platform::Nummernliste(this);
    platform::nummernlisteEinrichten(cmbVon_, vonListe_);
    platform::nummernlisteEinrichten(cmbBis_, bisListe_);
    cmbBis_->setEnabled(false);
    // activated reports a choice by the user; setEditText does not raise it, so code that changes
    // the text has to call Schein_anzeigen itself.
    connect(cmbVon_, qOverload<int>(&QComboBox::activated), this, [this](int) {
        const double v = Val(cmbVon_->currentText());
        if (v >= 1 && v <= static_cast<double>(S_))
            Schein_waehlen();
    });
    // A typed number takes effect on Return, not with each key. The text is then selected, so the
    // next number typed replaces it.
    connect(cmbVon_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        const double v = Val(cmbVon_->currentText());
        if (v > 0 && v <= cmbVon_->count())
            Schein_waehlen();
        cmbVon_->lineEdit()->selectAll();
    });
    QLabel* intervallTitel = nullptr;
    cmbInterval_ = feld(picButton_, QStringLiteral("cmbInterval"), QStringLiteral("  Übermittlungs-Interval"), 0, 810,
                        1500, &intervallTitel);
    // The title may run past the 1500 of its box; the buttons start at 1020, just below it.
    intervallTitel->resize(px(3000), intervallTitel->height());
    // Two characters allow typed values up to 99, beyond the 1 to 20 of the list.
    cmbInterval_->lineEdit()->setMaxLength(2);
    cmbInterval_->lineEdit()->setAlignment(Qt::AlignCenter);
    cmbInterval_->setMaxVisibleItems(20);
    // Raised by every change of the text, by key or by code: typing 15 stores 1 first, then 15.
    // Code that fills the box must block its signals, as Form_Load does.
    connect(cmbInterval_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        intervall_ = static_cast<int>(Val(text));
        onlinetipp::AuswahlSchreiben(landIni_, QStringLiteral("INTERVAL"), intervall_);
    });
    // The numbers are the indexes into knoepfe_; the position and the enabling of the "Senden"
    // button rely on them.
    knoepfe_.bauen(picButton_, {
        {0, QStringLiteral("Schli&eßen"), [this] { close(); }},
        {1, QStringLiteral("Ab&brechen")},   // changes nothing
        {2, QStringLiteral("&Senden"), [this] { senden(); }},
        {3, QStringLiteral("&Tipp laden"), [this] { Tipp_laden(); }},
    });
    // Counted from the right: button 0 starts at 7920 - 1560 + 60 = 6420 and ends at the strip's
    // edge, button 3 starts at 1740. That leaves the left 1500 free for the interval box.
    for (int i = 0; i < 4; ++i)
        knoepfe_[i]->setGeometry(px(kButtonsBreite - (i + 1) * (kButtonBreite + 60) + 60), pxH(1020), px(kButtonBreite), pxH(435));
    knoepfe_[2]->setEnabled(false);

}

formOnlineTippAbgabe::~formOnlineTippAbgabe() = default;

QLabel* formOnlineTippAbgabe::Panel(int i) const { return StatusBar1_->Panel(i); }

// ====================================================================== opening

void formOnlineTippAbgabe::Form_Load()
{
    SetXPIcon(this);
    QDir().mkpath(platform::inProgramFolder(QStringLiteral("INI")));
    setWindowTitle(Get_Caption(QStringLiteral("ONLINETIPP-SENDEVORSCHAU"), true));
    // Needed before the first read or write of a choice; optionGeklickt and the interval box use
    // the same path.
    landIni_ = LandINI();

    // In the work area beside the main window's grid, or centred in it.
    const int breite = std::max(12120, kBoxLinks + perReihe_ * kBoxAbstand + 60);
    // Taking off 60 makes up for the 60 the window starts below FensterTop, so both end at the
    // same lower edge. 8500 is the fallback when FensterHoehe gives no usable height.
    const int hoehe = FensterHoehe > 60 ? FensterHoehe - 60 : 8500;
    const bool gridSichtbar = hauptfenster::Grid1_Sichtbar();
    // Beside the grid only if the full width fits there. With breite 12120 and RechtsLeft 3000, a
    // FensterBreite of 16000 is enough (15120) and links is 3000; at 15000 the window is centred,
    // at (15000 - 12120) / 2 = 1440.
    const int links = gridSichtbar && breite + RechtsLeft <= FensterBreite ? RechtsLeft : (FensterBreite - breite) / 2;
    platform::FensterAufFlaeche(this, QRect(px(links), pxH(FensterTop + 60), px(breite), pxH(hoehe)));

    if (!TippDatei.isEmpty()) {
        // Set before Tippliste_laden, because Schein_anzeigen reads from pfad_ and not from a
        // parameter.
        pfad_ = TippDatei;
        Tippliste_laden(pfad_);
        KenoTyp_markieren();
        listePanels(true);
        Panel(6)->setToolTip(QStringLiteral("aktuelles Datum"));
        Panel(7)->setToolTip(QStringLiteral("aktuelle Uhrzeit"));
    }
    cmbVon_->show();
    cmbBis_->show();
    cmbBis_->setEnabled(false);
    LandPanel(StatusBar1_, 5);
    // The stored choices; selecting them is no click and writes nothing.
    const onlinetipp::Auswahl a = onlinetipp::AuswahlLesen(landIni_);
    // The stored values are used as indexes without a check here, so AuswahlLesen has to deliver 0
    // to 10 for the draws, 0 or 1 for Plus 5 and 0 to 3 for the stake.
    optAnzZhg_[static_cast<size_t>(a.anzahl)]->setChecked(true);
    optPlus5_[static_cast<size_t>(a.plus5)]->setChecked(true);
    // Runs after the list was loaded, so at opening the stored stake replaces the one
    // Schein_anzeigen took from the first slip.
    optEinsatz_[static_cast<size_t>(a.einsatz)]->setChecked(true);
    intervall_ = a.intervall;
    {
        // Without the block, the first addItem would make "1" the current text, and the handler
        // would set intervall_ to 1 and store it over the player's value.
        const QSignalBlocker still(cmbInterval_);
        for (int i = 1; i <= 20; ++i)
            cmbInterval_->addItem(QString::number(i));
        // Set as text and not as a list index, so a stored value above 20 appears too.
        cmbInterval_->setEditText(QString::number(intervall_));
    }
    txtInfo_->setPlainText(onlinetipp::infoText());
}

// Uses pfad_, n_ and S_, so it belongs after Tippliste_laden. The file name gets a leading blank
// when mitLeerzeichen is set.
void formOnlineTippAbgabe::listePanels(bool mitLeerzeichen)
{
    const QString name = QFileInfo(pfad_).fileName();
    StatusBar1_->panelText(1, (mitLeerzeichen ? QStringLiteral(" ") : QString()) + name);
    StatusBar1_->panelText(2, FormatDeutsch(n_, kFormatAnzahl6) + QStringLiteral(" Reihe(n)"));
    StatusBar1_->panelText(3, FormatDeutsch(S_, kFormatAnzahl6) + QStringLiteral(" Schein(e)"));
    Panel(1)->setToolTip(QStringLiteral("für die Online-Übermittlung geladener Tipp"));
    Panel(2)->setToolTip(QStringLiteral("Anzahl der im Tipp enthaltenen Tippreihen"));
    Panel(3)->setToolTip(QStringLiteral("Anzahl der Spielscheine"));
}

// Counts the rows and slips of the list and shows its first slip. The caller sets pfad_ to the
// same path beforehand and calls KenoTyp_markieren afterwards, since the box types are not set
// here.
void formOnlineTippAbgabe::Tippliste_laden(const QString& pfad)
{
    n_ = onlinetipp::zeilenAnzahl(pfad);
    S_ = onlinetipp::scheinAnzahl(n_, T_);
    vonListe_->setAnzahl(S_);
    bisListe_->setAnzahl(S_);
    cmbVon_->setVisible(S_ > 0);
    // Must come before Schein_anzeigen, which takes the number in the slip label from this text.
    cmbVon_->setEditText(S_ > 0 ? QStringLiteral("1") : QString());
    // With a single slip the end of the range is known; otherwise it stays empty until a series is
    // ticked.
    cmbBis_->setEditText(S_ == 1 ? QStringLiteral("1") : QString());
    // Also called for a list without slips, so that the boxes do not keep the numbers of the list
    // before.
    Schein_anzeigen(1);
}

// Fills boxes, labels and grid from one slip. A read error is reported, and the display then goes
// on with whatever s holds; boxes without a row are emptied. The text of cmbVon_ must already name
// the same slip.
void formOnlineTippAbgabe::Schein_anzeigen(qint64 schein)
{
    onlinetipp::Schein s;
    const Ergebnis e = onlinetipp::ScheinLesen(pfad_, T_, schein, s);
    if (!e)
        ShowMsgBox(e.grund, vbCritical, QStringLiteral("Fehler beim Lesen der Tippliste"));
    const qint64 r = s.ersteZeile;
    for (int b = 0; b < T_; ++b) {
        const auto i = static_cast<size_t>(b);
        // A slip may hold fewer rows than there are boxes; the empty set clears the rest.
        Picture1_[i]->setZahlen(i < s.reihen.size() ? s.reihen[i].zahlen : std::bitset<71>());
        // Row numbers run through the whole list. With 13 rows, 10 boxes and ersteZeile 11, the
        // first three boxes show 11 to 13 and the other seven labels stay empty.
        lblTippInfo_[i]->setText(r + b <= n_ ? QStringLiteral("Tipp-Nr. ") + FormatDeutsch(r + b, kFormatLeerBeiNull)
                                             : QString());
    }
    lblScheinInfo_->setText(QStringLiteral("Schein-Nr. ") + FormatDeutsch(static_cast<qint64>(Val(cmbVon_->currentText())),
                                                                          kFormatLeerBeiNull));
    // Without rows there is no stake to take over, so the selected option stays as it was.
    // Selecting it from the slip is no click and does not change the stored stake.
    if (!s.reihen.empty()) {
        lblPlus5_->setText(QStringLiteral("PLUS5-Nr. ") + s.scheinNr);
        optEinsatz_[static_cast<size_t>(onlinetipp::einsatzOption(s.einsatz))]->setChecked(true);
    } else {
        lblPlus5_->setText(QStringLiteral("PLUS5-Nr. "));
    }
    // The main window's grid follows: the slip's first row current and at the top.
    if (hauptfenster::Grid1_Sichtbar())
        hauptfenster::Grid1_ZeileOben(r);
}

// Derives each box's type from how many numbers it holds: 7 numbers give type 7, while 0 or 1 give
// type 0 and take back a stake marked there. Boxes with 2 or more keep their stake.
void formOnlineTippAbgabe::KenoTyp_markieren()
{
    for (Tippfeld* box : Picture1_) {
        const int c = static_cast<int>(box->zahlen().count());
        box->setTyp(c >= 2 ? c : 0);
        if (c < 2)
            box->setEinsatz(-1);
    }
    // The first box alone decides here; the front() call relies on the test for an empty list
    // before it.
    knoepfe_[2]->setEnabled(!Picture1_.empty() && Picture1_.front()->zahlen().count() >= 2);
}

// Both callers check the number against the list first; no further check is made here. Display
// comes before marking, because the types are counted from the new numbers.
void formOnlineTippAbgabe::Schein_waehlen()
{
    const auto v = static_cast<qint64>(Val(cmbVon_->currentText()));
    Schein_anzeigen(v);
    KenoTyp_markieren();
    Panel(4)->setText(QStringLiteral(" Schein-Nr. ") + FormatDeutsch(v, kFormatAnzahl) + QStringLiteral(" von ")
                      + FormatDeutsch(S_, kFormatAnzahl));
}

// Both ways, the start goes back to the first entry. Ticking sets the end to the last slip, whose
// number equals the count, and unticking clears it. Changing the texts raises no activated, so the
// boxes are not redrawn.
void formOnlineTippAbgabe::chkSerie_Click()
{
    const bool an = chkSerie_->isChecked();
    cmbBis_->setEnabled(an);
    cmbVon_->setEditText(cmbVon_->count() > 0 ? cmbVon_->itemText(0) : QString());
    cmbBis_->setEditText(an ? QString::number(cmbBis_->count()) : QString());
    sevFrame1_->setTitle(an ? QStringLiteral("Spielschein-Serie übermitteln ist aktiv")
                            : QStringLiteral("Einzelspielschein übermitteln ist aktiv"));
}

void formOnlineTippAbgabe::einsatzZelleGeklickt(int box, int option)
{
    // One stake a box at most; a click on the marked one takes it back.
    Tippfeld* f = Picture1_[static_cast<size_t>(box)];
    // With option 2 marked, a click on 2 gives -1 and a click on 3 moves the mark to 3.
    f->setEinsatz(f->einsatz() == option ? -1 : option);
}

// index is the position in the group, not the caption: "28" is passed on as 8 and "ABO" as 10.
// Reordering the options would change the meaning of stored values.
void formOnlineTippAbgabe::optionGeklickt(const QString& key, int index)
{
    onlinetipp::AuswahlSchreiben(landIni_, key, index);
}

bool formOnlineTippAbgabe::eventFilter(QObject* watched, QEvent* event)
{
    // A click on a frame itself clears its options; nothing is stored.
    if (event->type() == QEvent::MouseButtonPress) {
        for (size_t i = 0; i < frameParameter_.size(); ++i) {
            if (watched == frameParameter_[i]) {
                OptionenLeeren(gruppen_[i]);
                // The click is used up here and does not reach the frame.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ====================================================================== buttons

void formOnlineTippAbgabe::senden()
{
    ShowMsgBox(onlinetipp::sendenText(), vbInformation, QStringLiteral("Funktion in Arbeit"));
}

// Without a chosen name pfad_ stays, and the current list is read again and shown from its first
// slip.
void formOnlineTippAbgabe::Tipp_laden()
{
    // Taken as the File menu's "Öffnen" takes a list; a missing one is not created.
    platform::LangerBefehlTeile t;
    t.fenster = this;
    t.panel = Panel(4);
    // These three panels are handed over to be locked while the command runs.
    t.sperren = {picBoxen_, picScheinOptionen_, picButton_};
    t.sanduhr = true;
    const QString name = TipplisteWaehlen(QStringLiteral("KENO-Tipp öffnen"),
                                          QStringLiteral("KENO-Tippdatei (*.KENO)|*.KENO"), t);
    if (!name.isEmpty())
        pfad_ = name;
    if (!pfad_.isEmpty()) {
        Tippliste_laden(pfad_);
        KenoTyp_markieren();
        listePanels(false);
    }
    knoepfe_[2]->setEnabled(!pfad_.isEmpty());
}

// ====================================================================== layout

void formOnlineTippAbgabe::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void formOnlineTippAbgabe::Form_Resize()
{
    // A minimised window has no size worth laying out.
    if (isMinimized())
        return;
    Set_MinFormSize(this, 12120, 8500);
    const QPalette p = FensterHintergrund(this, Farbschema);
    // The cast gives the braced list a single element type; sevFrame1_ is a QGroupBox, the others
    // are plain widgets.
    for (QWidget* w : {picButton_, picScheinOptionen_, static_cast<QWidget*>(sevFrame1_)})
        w->setPalette(p);

    // Positions are worked out in twips, like the design measures, and turned into pixels only
    // when set.
    const int innenBreite = tw(width());
    const int innenHoehe = twH(height());
    const int statusHoehe = twH(StatusBar1_->sizeHint().height());
    StatusBar1_->setGeometry(0, height() - StatusBar1_->sizeHint().height(), width(), StatusBar1_->sizeHint().height());
    // The strip stands directly on the status bar, at the right edge of the window.
    const int buttonsTop = innenHoehe - (statusHoehe + kButtonsHoehe);
    picButton_->move(px(innenBreite - kButtonsBreite), pxH(buttonsTop));
    picBoxen_->move(0, 0);
    // The options panel ends where the last box of the first row ends.
    const int letzte = std::min(T_, perReihe_) - 1;
    // The panel is aligned to this edge, but starts no further left than 3300, to leave room for
    // the slip labels. The window's right edge takes precedence over that, and 0 is the lowest
    // value.
    const int rechts = kBoxLinks + letzte * kBoxAbstand + Tippfeld::BreiteTwips;
    const int optionenTop = twH(picBoxen_->height()) + 60;
    // never beyond the window's right edge, and the slip's labels end before it
    const int optionenLinks =
        std::max(0, std::min(std::max(rechts - kOptionenBreite, 3300), innenBreite - kOptionenBreite));
    picScheinOptionen_->move(px(optionenLinks), pxH(optionenTop));
    // At an inner width of 12120 the panel starts at most at 12120 - 9300 = 2820, which leaves
    // 2820 - 120 - 60 = 2640 for the labels. More than 3000 is not used.
    const int infoBreite = std::clamp(optionenLinks - kBoxLinks - 60, 0, 3000);
    lblScheinInfo_->setGeometry(px(kBoxLinks), pxH(optionenTop + 120), px(infoBreite), pxH(255));
    lblPlus5_->setGeometry(px(kBoxLinks), pxH(optionenTop + 420), px(infoBreite), pxH(255));
    const int infoTop = optionenTop + kOptionenHoehe + 60;
    // Takes the height left between options and buttons. With optionenTop 5000, infoTop is 6080;
    // buttonsTop 6700 then leaves 500, while 6000 would give -200 and is held at 0.
    txtInfo_->setGeometry(px(60), pxH(infoTop), px(innenBreite - 120), pxH(std::max(0, buttonsTop - (infoTop + 120))));
}

void formOnlineTippAbgabe::closeEvent(QCloseEvent* event)
{
    // Takes back an hourglass that is still on, so it does not outlast the window.
    Sanduhr(false);
    QDialog::closeEvent(event);
}
