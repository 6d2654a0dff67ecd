/*
 * Lets the user edit how play slips are printed and keeps the result in the shared records
 * ScheinParameter and ScheinEinstellungen and in the ini file. The constructor builds the frames
 * from a table; laden() then fills the controls from the stored settings and connects the combo
 * boxes last. Entry boxes and labels are addressed by one index (txtRnd_, lblRnd_), and that
 * number ties a box to its caption, its field in the record and its name in messages. Saving
 * measures the printer, converts the boxes, fills the records and writes the ini, in that order.
 * Gespeichert_ tracks unsaved changes for the question in done(), and a test print saves and
 * rereads the ini before it computes the layout.
 */
#include "slips/frmPrintersetup.h"

#include "core/globals.h"
#include "core/modLAND.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/modSubroutinen_ui.h"
#include "core/hauptfenster_ui.h"
#include "core/modOptionen.h"
#include "platform/fensterplatz_ui.h"
#include "platform/appdirs.h"
#include "platform/codec1252.h"
#include "platform/drucker.h"
#include "platform/farben_ui.h"
#include "platform/langerbefehl_ui.h"
#include "platform/msgbox.h"
#include "platform/printer_ui.h"
#include "platform/statusleiste_ui.h"
#include "platform/tooltip.h"
#include "platform/twips_ui.h"
#include "slips/modDruckerraender.h"
#include "slips/modScheinLand.h"
#include "slips/modScheinParameter.h"
#include "slips/modScheinlayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

using namespace scheine;

using platform::px;
using platform::pxH;

namespace {

const QString kTitelSpeichern = QStringLiteral("Speichern nicht möglich");

// The captions of the measure labels as designed.
QString designLabel(int i)
{
    // The position in this list is the box number, 0 to 30, so an entry put in the middle would
    // shift the captions after it. Boxes 31 to 33 have no entry here; layoutRahmen gives them
    // plain labels.
    static const QStringList l = {
        QStringLiteral("< Länge/Weite des Spielscheines"),
        QStringLiteral("< Breite/Höhe  des Spielscheines"),
        QStringLiteral("< Abstand vom Rand oben zur Zahl 1"),
        QStringLiteral("< Abstand vom Rand links zur Zahl 1"),
        QStringLiteral("< Abstand der Zahl 1 zur Zahl 7 "),
        QStringLiteral("< Abstand von Zahl 1 zur Zahl 64"),
        QStringLiteral("< Abstand Spiel 1 zu Spiel 3 - jeweils linke Seite"),
        QStringLiteral("< Abstand Zahl 3 auf Anzahl Kreuze 2"),
        QStringLiteral("Plus 5 Ja"),
        QStringLiteral("< Rand oben >"),
        QStringLiteral("< Rand links  >"),
        QStringLiteral("< Rand oben - 1; 2; 5; 10 €"),
        QStringLiteral("< Rand links  -   1 €"),
        QStringLiteral("< Rand links  -   2 €"),
        QStringLiteral("< Rand links  -   5 €"),
        QStringLiteral("< Rand links  - 10 €"),
        QStringLiteral("< Rand oben - Anz. Ziehungen"),
        QStringLiteral("< Rand links -   1  Ziehung"),
        QStringLiteral("< Rand links -   2  Ziehungen"),
        QStringLiteral("< Rand links -   3  Ziehungen"),
        QStringLiteral("< Rand links -   4  Ziehungen"),
        QStringLiteral("< Rand links -   5  Ziehungen"),
        QStringLiteral("< Rand links -   6  Ziehungen"),
        QStringLiteral("< Rand links - 12  Ziehungen"),
        QStringLiteral("< Rand links - 18  Ziehungen"),
        QStringLiteral("< Rand links - 24  Ziehungen"),
        QStringLiteral("< Rand links - 30  Ziehungen"),
        QStringLiteral("< Rand links - ABO"),
        QStringLiteral("Plus 5 Nein"),
        QStringLiteral("< Rand OBEN"),
        QStringLiteral("< Rand LINKS"),
    };
    return l[i];
}

// What a box holds, named for a message: its label, and for the boxes without one of their
// own the frame's words.
QString boxName(int i, const std::array<QLabel*, 31>& lbl)
{
    // In the Plus 5 frame two boxes share one caption: 8 and 28 stand in the row labelled 9, boxes
    // 9 and 10 in the row labelled 10. The label of the same number would therefore mislead in a
    // message, and these boxes are named here.
    switch (i) {
    case 8: return QStringLiteral("Plus 5 Ja - Rand oben");
    case 28: return QStringLiteral("Plus 5 Nein - Rand oben");
    case 9: return QStringLiteral("Plus 5 Ja - Rand links");
    case 10: return QStringLiteral("Plus 5 Nein - Rand links");
    case 31: return QStringLiteral("Tippfelder auf dem Spielschein");
    case 32: return QStringLiteral("Zeile(n) mit Tippfeldern");
    case 33: return QStringLiteral("Tippfelder je Zeile");
    // The text is read from the label at the time of the message, so a caption changed by
    // Land_einstellen appears as the user sees it. A box without a label gives an empty name.
    default: return lbl[i] ? lbl[i]->text() : QString();
    }
}

QPixmap orientierungsBild(bool quer)
{
    QPixmap p(quer ? 48 : 24, quer ? 24 : 48);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setPen(Qt::black);
    m.setBrush(QColor(0xF0, 0xE6, 0x8C));
    // With a one pixel pen drawRect reaches one pixel past the right and bottom of its rectangle,
    // so it is made one smaller to keep the border inside the picture.
    m.drawRect(p.rect().adjusted(0, 0, -1, -1));
    m.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("KENO"));
    return p;
}

// Runs a call into the print system on a runner of the window (of the window below it while
// this one is not shown yet), so that it keeps painting and takes no input meanwhile; Esc cancels
// a send the print system keeps waiting.
template <typename F>
auto imDrucksystem(QWidget* w, F f) -> decltype(f())
{
    platform::LangerBefehlTeile t;
    // laden() runs inside the constructor, when this window is not visible yet; then the parent's
    // window is used. Without a parent the window itself is taken even while hidden.
    t.fenster = w->isVisible() || !w->parentWidget() ? w : w->parentWidget()->window();
    t.sanduhr = true;
    platform::LangerBefehl lauf(t);
    return platform::imDrucksystem(&lauf, std::move(f));
}

// The measurement's own report of a printer that does not answer, with the cause.
void meldeKeineAntwort(const QString& grund)
{
    ShowMsgBox(QStringLiteral("Ist der Drucker eingeschaltet?") + platform::CRLF + platform::CRLF + grund, vbOKOnly + vbCritical,
               QStringLiteral("Drucker antwortet nicht"));
}

bool wartungsmodus()
{
    // The whole command line, joined with blanks and trimmed, must be exactly CODE in capitals; a
    // further argument switches the mode off. It opens two extras: the step helper in
    // labelGeklickt and the write to SDKeno.dat when saving.
    return Kommandozeile().join(QLatin1Char(' ')).trimmed() == QLatin1String("CODE");
}

} // namespace

// The window's frames, column by column from the top, as designed (printer and slip position;
// Plus 5, stakes and draws; measures and layout): each frame's number, title, column and what
// it holds.
struct frmPrintersetup::Rahmen {
    // The index into sevFrame_ and part of the object name. It is not the order on screen; frame
    // 11, for example, is asked for by this number when saving.
    int nr;
    const char* titel;
    int spalte;
    // The method that fills the frame. It receives the empty group box and sets the layout on it.
    void (frmPrintersetup::*inhalt)(QGroupBox*);
};

// The order of the rows is the stacking order inside a column. It is also the order of creation,
// which Qt's default tab order follows.
const frmPrintersetup::Rahmen frmPrintersetup::kRahmen[] = {
    {6, "Spielscheine drucken auf...", 0, &frmPrintersetup::druckerRahmen},
    {12, "Papierzufuhr", 0, &frmPrintersetup::schachtRahmen},
    {3, "Spielschein-Daten laden für...", 0, &frmPrintersetup::landRahmen},
    {1, "Schein - Ausrichtung im Drucker", 0, &frmPrintersetup::ausrichtungRahmen},
    {7, "Spielschein - Druckerzufuhr", 0, &frmPrintersetup::zufuhrRahmen},
    {8, "Druckerspezifische Einstellungen", 0, &frmPrintersetup::speziellRahmen},
    {11, "Spielscheinnummer drucken", 0, &frmPrintersetup::scheinNrRahmen},
    {4, "Plus5 - Abstände zum Spielscheinrand ...", 1, &frmPrintersetup::plus5Rahmen},
    {5, "Spieleinsatz - Abstände zum Rand...", 1, &frmPrintersetup::einsatzRahmen},
    {9, "Teilnahme - Abstände zum Spielscheinrand", 1, &frmPrintersetup::teilnahmeRahmen},
    {2, "Maße und Abstände des Spielscheines in 1/10 mm", 2, &frmPrintersetup::masseRahmen},
    {10, "Spielschein-Layout", 2, &frmPrintersetup::layoutRahmen},
};

frmPrintersetup::frmPrintersetup(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintersetup"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    resize(px(13755), pxH(8430));
    platform::FensterZentrieren(this, size());   // on the screen

    // Three columns of frames, each frame as high as its contents need on this screen.
    auto* fenster = new QVBoxLayout(this);
    fenster->setContentsMargins(px(60), pxH(60), px(60), 0);
    auto* spalten = new QHBoxLayout;
    fenster->addLayout(spalten, 1);
    std::array<QVBoxLayout*, 3> spalte{};
    // The three numbers serve twice, as minimum width and as stretch factor, so a wider window
    // keeps the proportions: of 13830 in total, the columns get about 28, 31 and 41 percent.
    const int breiten[3] = {3900, 4275, 5655};
    for (int i = 0; i < 3; ++i) {
        spalte[i] = new QVBoxLayout;
        auto* halter = new QWidget(this);
        halter->setLayout(spalte[i]);
        halter->setMinimumWidth(px(breiten[i]));
        spalte[i]->setContentsMargins(0, 0, 0, 0);
        spalten->addWidget(halter, breiten[i]);
    }
    for (const Rahmen& r : kRahmen) {
        auto* g = new QGroupBox(QString::fromUtf8(r.titel), this);
        g->setObjectName(QStringLiteral("sevFrame%1").arg(r.nr));
        // A group box has no signal for a press on its surface, so eventFilter watches for it;
        // frame 6 reacts by measuring the printer.
        g->installEventFilter(this);
        spalte[r.spalte]->addWidget(g);
        sevFrame_[r.nr] = g;
        (this->*r.inhalt)(g);
    }

    // Buttons and status bar.
    spalte[0]->addStretch(1);
    spalte[1]->addStretch(1);
    // In this column the stretch lies between the frames and the buttons added next, which keeps
    // the buttons at the bottom edge.
    spalte[2]->addStretch(1);
    auto* picButton = new QWidget(this);
    picButton->setObjectName(QStringLiteral("picButton"));
    spalte[2]->addWidget(picButton, 0, Qt::AlignRight);
    auto* lb = new QHBoxLayout(picButton);
    lb->setContentsMargins(0, 0, 0, 0);
    // Closing goes through reject(), which in QDialog leads to done(), so the button asks about
    // unsaved changes as well.
    knoepfe_.bauen(picButton, {
        {2, QStringLiteral("&Probedruck"), [this] { Probedruck(); }},
        {1, QStringLiteral("&Speichern"), [this] { Einstellungen_speichern(); }},
        {0, QStringLiteral("Schli&eßen"), [this] { reject(); }},
    });
    for (QPushButton* b : knoepfe_.alle()) {
        b->setMinimumWidth(px(1500));
        lb->addWidget(b);
    }

    using platform::StatusPanel;
    // Panels are later addressed by their place in this list (1, 4 and 5 are used), so a panel
    // inserted here would shift those numbers.
    StatusBar1_ = new platform::Statusleiste({{1440}, {1440}, {1440}, {1440, StatusPanel::Dehnen}, {0, StatusPanel::Rechts, StatusPanel::Text, {}, true},
                                          {0, StatusPanel::Rechts, StatusPanel::Datum},
                                          {0, StatusPanel::Rechts, StatusPanel::Uhrzeit}},
                                         this);
    StatusBar1_->setObjectName(QStringLiteral("StatusBar1"));
    fenster->addWidget(StatusBar1_);

    // Both calls reach into the boxes, frames and radio buttons by index without a null check, so
    // they must come after the frame loop; laden() also writes to the status bar created just
    // above.
    tipsSetzen();
    laden();

    const QColor hinten = FensterFarbe(Farbschema);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, hinten);
    setPalette(pal);
    setAutoFillBackground(true);
}

// ---------------------------------------------------------------------- the frames' contents

QLineEdit* frmPrintersetup::eingabe(int i, QWidget* eltern)
{
    auto* e = new QLineEdit(eltern);
    e->setObjectName(QStringLiteral("txtRnd(%1)").arg(i));
    e->setMaximumWidth(px(800));
    e->setMinimumWidth(px(700));
    e->installEventFilter(this);
    // textChanged also fires when the program sets a different text, not just for typing. Filling
    // the boxes therefore marks the settings as unsaved, and laden() has to set the flag back
    // afterwards.
    connect(e, &QLineEdit::textChanged, this, [this] { Gespeichert_ = false; });
    txtRnd_[i] = e;
    return e;
}

QLabel* frmPrintersetup::beschriftung(int i, QWidget* eltern)
{
    auto* l = new QLabel(designLabel(i), eltern);
    l->setObjectName(QStringLiteral("lblRnd(%1)").arg(i));
    // Clicks on the captions reach labelGeklickt through eventFilter, since QLabel has no signal
    // for a plain click.
    l->installEventFilter(this);
    lblRnd_[i] = l;
    return l;
}

// Entry boxes von..bis, each with its label to the right, one per line.
void frmPrintersetup::eingabeZeilen(QGroupBox* g, int von, int bis)
{
    // The row is the number less the first one: for 11 to 15, box 13 stands in row 2. The range
    // must lie within 0 to 30, because each box here also asks for a caption.
    auto* l = new QGridLayout(g);
    for (int i = von; i <= bis; ++i) {
        l->addWidget(eingabe(i, g), i - von, 0);
        l->addWidget(beschriftung(i, g), i - von, 1);
    }
}

QComboBox* frmPrintersetup::auswahl(const QString& name, QWidget* eltern)
{
    auto* c = new QComboBox(eltern);
    c->setObjectName(name);
    // Editable so that a stored name can be shown with setEditText even when the list does not
    // contain it. laden() also relies on it: lineEdit() is null for a combo box that is not
    // editable.
    c->setEditable(true);
    return c;
}

void frmPrintersetup::druckerRahmen(QGroupBox* g)
{
    cmbPrinter_ = auswahl(QStringLiteral("cmbPrinter"), g);
    (new QVBoxLayout(g))->addWidget(cmbPrinter_);
}

void frmPrintersetup::schachtRahmen(QGroupBox* g)
{
    auto* l = new QHBoxLayout(g);
    // Index 1 holds the bin names and comes first with three quarters of the width, index 0 holds
    // the bin numbers.
    for (int i : {1, 0}) {
        cmbPaperbin_[i] = auswahl(QStringLiteral("cmbPaperbin(%1)").arg(i), g);
        // Stays disabled until druckerGewaehlt has read at least one bin of a chosen printer.
        cmbPaperbin_[i]->setEnabled(false);
        l->addWidget(cmbPaperbin_[i], i == 1 ? 3 : 1);
    }
}

void frmPrintersetup::landRahmen(QGroupBox* g)
{
    cmbScheindaten_ = auswahl(QStringLiteral("cmbScheindaten"), g);
    (new QVBoxLayout(g))->addWidget(cmbScheindaten_);
}

void frmPrintersetup::ausrichtungRahmen(QGroupBox* g)
{
    auto* l = new QGridLayout(g);
    optOrientation_[0] = new QRadioButton(QStringLiteral("waagrecht (quer)"), g);
    optOrientation_[1] = new QRadioButton(QStringLiteral("Senkrecht (längs)"), g);
    for (int i = 0; i < 2; ++i) {
        optOrientation_[i]->setObjectName(QStringLiteral("optOrientation(%1)").arg(i));
        l->addWidget(optOrientation_[i], i, 0);
        imgOrientation_[i] = new QLabel(g);
        imgOrientation_[i]->setObjectName(QStringLiteral("imgOrientation(%1)").arg(i));
        imgOrientation_[i]->setPixmap(orientierungsBild(i == 0));
        imgOrientation_[i]->hide();
        // Both pictures share this cell across the two rows; orientierungZeigen shows one and
        // hides the other.
        l->addWidget(imgOrientation_[i], 0, 1, 2, 1, Qt::AlignCenter);
        // clicked comes from the user and not from setChecked, so showing stored settings leaves
        // the printer's orientation alone. Button 0 is stored as 1 and button 1 as 2, the same
        // coding as ScheinParameter.Orientation.
        connect(optOrientation_[i], &QRadioButton::clicked, this, [this, i] {
            orientierungZeigen(i);
            platform::aktuellerDrucker().orientation = i + 1;
        });
    }
    optOrientation_[0]->setChecked(true);
}

void frmPrintersetup::zufuhrRahmen(QGroupBox* g)
{
    auto* l = new QVBoxLayout(g);
    optZufuhr_[0] = new QRadioButton(QStringLiteral("Papierführung rechter Anschlag"), g);
    optZufuhr_[1] = new QRadioButton(QStringLiteral("Papierführung druckerzentriert"), g);
    for (int i = 0; i < 2; ++i) {
        optZufuhr_[i]->setObjectName(QStringLiteral("optZufuhr(%1)").arg(i));
        l->addWidget(optZufuhr_[i]);
        // The choice goes straight into ScheinParameter, which is why Einstellungen_speichern has
        // no step for it.
        connect(optZufuhr_[i], &QRadioButton::clicked, this, [i] { ScheinParameter.Zufuhr = static_cast<int16_t>(i); });
    }
    optZufuhr_[0]->setChecked(true);
}

void frmPrintersetup::speziellRahmen(QGroupBox* g)
{
    auto* l = new QVBoxLayout(g);
    chkSpeziell_[0] = new QCheckBox(QStringLiteral("Ausdruck spiegeln"), g);
    chkSpeziell_[1] = new QCheckBox(QStringLiteral("Ausdruck nach hinten schieben"), g);
    for (int i = 0; i < 2; ++i) {
        chkSpeziell_[i]->setObjectName(QStringLiteral("chkSpeziell(%1)").arg(i));
        l->addWidget(chkSpeziell_[i]);
    }
}

void frmPrintersetup::scheinNrRahmen(QGroupBox* g)
{
    // Qt disables the contents of an unchecked group box, so boxes 29 and 30 can be edited just
    // while the slip number is switched on.
    g->setCheckable(true);
    g->setChecked(false);
    eingabeZeilen(g, 29, 30);
    // clicked is not sent by setChecked, so laden() can set the check mark without writing to the
    // ini.
    connect(g, &QGroupBox::clicked, this, &frmPrintersetup::scheinnummerUmgeschaltet);
}

void frmPrintersetup::plus5Rahmen(QGroupBox* g)
{
    // Columns 0 and 1 are Plus 5 yes and no. Row 1 holds the top distances (boxes 8 and 28), row 2
    // the left ones (9 and 10), and the captions to the right name the row.
    auto* l = new QGridLayout(g);
    l->addWidget(beschriftung(8, g), 0, 0);
    l->addWidget(beschriftung(28, g), 0, 1);
    l->addWidget(eingabe(8, g), 1, 0);
    l->addWidget(eingabe(28, g), 1, 1);
    l->addWidget(beschriftung(9, g), 1, 2);
    l->addWidget(eingabe(9, g), 2, 0);
    l->addWidget(eingabe(10, g), 2, 1);
    l->addWidget(beschriftung(10, g), 2, 2);
}

// The first box is the distance from the top, the rest are distances from the left in ascending
// order. labelGeklickt counts on that order when it computes a box from the one before it.
void frmPrintersetup::einsatzRahmen(QGroupBox* g) { eingabeZeilen(g, 11, 15); }
void frmPrintersetup::teilnahmeRahmen(QGroupBox* g) { eingabeZeilen(g, 16, 27); }
void frmPrintersetup::masseRahmen(QGroupBox* g) { eingabeZeilen(g, 0, 7); }

void frmPrintersetup::layoutRahmen(QGroupBox* g)
{
    auto* l = new QGridLayout(g);
    l->addWidget(eingabe(31, g), 0, 0);
    // This label is not kept in lblRnd_, so boxName has to supply the name for boxes 31 to 33.
    l->addWidget(new QLabel(QStringLiteral("Tiippfelder auf dem Spielschein, "), g), 0, 1);
    l->addWidget(eingabe(32, g), 1, 0);
    l->addWidget(new QLabel(QStringLiteral("Zeile(n) mit je."), g), 1, 1);
    l->addWidget(eingabe(33, g), 2, 0);
    l->addWidget(new QLabel(QStringLiteral("Tiippfeldern"), g), 2, 1);
    chkEinzelEinsatz_ = new QCheckBox(QStringLiteral("Für jedes Tippfeld ist der Einsatz separat wählbar"), g);
    chkEinzelEinsatz_->setObjectName(QStringLiteral("chkEinzelEinsatz"));
    l->addWidget(chkEinzelEinsatz_, 3, 0, 1, 2);
    l->setRowStretch(4, 1);
}

void frmPrintersetup::tipsSetzen()
{
    struct Tip {
        int box;
        // May be null; the tip is then shown as plain text without a heading.
        const char* titel;
        const char* text;
    };
    static const Tip tips[] = {
        {0, nullptr, "Hier bitte das größere Spielschein-Abmaß  in 1/10 mm einzutragen"},
        {1, nullptr, "Hier bitte das kleinere Spielschein-Abmaß in 1/10 mm einzutragen"},
        {2, "Rand OBEN", "Hier bitte den Abstand über der Zahl 1 zum Spielscheinrand in 1/10 mm einzutragen"},
        {3, "Rand LINKS", "Hier bitte den Abstand vom Spielscheinrand links zur Zahl 1 in 1/10 mm einzutragen"},
        {29, "Rand OBEN", "Hier bitte den Abstand vom Spielscheinrand OBEN zur Spielscheinnummer in 1/10 mm einzutragen"},
        {30, "Rand LINKS", "Hier bitte den Abstand vom Spielscheinrand LINKS zur Spielscheinnummer in 1/10 mm einzutragen"},
    };
    for (const Tip& t : tips)
        txtRnd_[t.box]->setToolTip(t.titel ? platform::ToolTipText(QString::fromUtf8(t.titel), QString::fromUtf8(t.text))
                                           : QString::fromUtf8(t.text));
    sevFrame_[11]->setToolTip(QStringLiteral("Setzen Sie hier das Häckchen wenn Sie die jeweils\naktuelle Nummer auf dem Spielschein andrucken möchten."));
    optOrientation_[0]->setToolTip(QStringLiteral("Die Schrift auf dem Spielschein ist von links nach rechts lesbar"));
    optOrientation_[1]->setToolTip(QStringLiteral("Die Schrift auf dem Spielschein verläuft von oben nach unten bzw. unten nach oben"));
}

// The printers, the states and the stored settings into the controls.
void frmPrintersetup::laden()
{
    landIni_ = LandINI();
    // Both questions go to the print system in one run. The default printer is asked for only when
    // no current printer is set; otherwise the first value stays empty and is not used.
    const auto [standard, installiert] = imDrucksystem(this, [] {
        return std::pair(platform::aktuellerDrucker().name.isEmpty() ? platform::standardDrucker() : QString(),
                         platform::installierteDrucker().wert);
    });
    if (platform::aktuellerDrucker().name.isEmpty())
        platform::aktuellerDrucker().name = standard;
    cmbPrinter_->addItems(installiert);
    // Qt selects the first item when a list is filled. Taking the selection away avoids showing a
    // printer nobody chose until the stored name is put in.
    cmbPrinter_->setCurrentIndex(-1);
    setWindowTitle(Get_Caption(QStringLiteral("Druckereinstellungen"), true));
    cmbScheindaten_->addItems(LandNamen());
    cmbScheindaten_->setCurrentIndex(-1);

    ReadFromINI();
    // Taken once more, so that later writes of the slip number options use the value that holds
    // after ReadFromINI.
    landIni_ = LandINI();
    const ScheinAnzeige& a = ScheinEinstellungen;
    chkSpeziell_[0]->setChecked(a.spiegeln);
    chkSpeziell_[1]->setChecked(a.verschieben);
    chkEinzelEinsatz_->setChecked(a.einzelEinsatz);
    sevFrame_[11]->setChecked(a.scheinNrDrucken);
    Scheintext_ = a.scheinNrDrucken ? QStringLiteral("SCHEINNR.") : QString();
    cmbPaperbin_[1]->setEditText(a.paperBinName);
    cmbPaperbin_[0]->setEditText(QString::number(std::nearbyint(Val(a.paperBinNumber))));
    Einstellungen_anzeigen();
    // Must follow Einstellungen_anzeigen: filling the boxes has fired textChanged and cleared the
    // flag, and closing an untouched window would ask about saving.
    Gespeichert_ = true;
    if (!Bundesland.isEmpty())
        Land_einstellen(Bundesland);

    connect(cmbPrinter_, qOverload<int>(&QComboBox::activated), this, &frmPrintersetup::druckerGewaehlt);
    // textEdited reports typing alone, so the setEditText in Einstellungen_anzeigen does not count
    // as a change.
    connect(cmbPrinter_->lineEdit(), &QLineEdit::textEdited, this, &frmPrintersetup::geaendert);
    connect(cmbPaperbin_[1], qOverload<int>(&QComboBox::activated), this, &frmPrintersetup::schachtGewaehlt);
    connect(cmbPaperbin_[0], qOverload<int>(&QComboBox::activated), this, &frmPrintersetup::geaendert);
    connect(cmbScheindaten_, qOverload<int>(&QComboBox::activated), this, &frmPrintersetup::landGewaehlt);
}

// Shows ScheinParameter, but also adjusts it: the unprintable margins are replaced by the current
// ones, an orientation other than 1 or 2 becomes 1, and a paper feed other than 0 or 1 becomes 0.
// The record is therefore in range for these two fields afterwards.
void frmPrintersetup::Einstellungen_anzeigen()
{
    ScheinParameterSatz& p = ScheinParameter;
    cmbPrinter_->setEditText(SpielscheinDrucker);
    cmbScheindaten_->setEditText(Bundesland);
    // Plus5Parameter holds both top distances first and then both left ones, hence the box order
    // 8, 28, 9, 10. For the stakes element 0 stands for the whole array, because saving fills the
    // array with one value.
    const std::pair<int, int16_t> felder[] = {
        {0, p.Laenge},        {1, p.Breite},          {2, p.RandTop},           {3, p.RandLeft},
        {4, p.Abs_1_7},       {5, p.Abs_1_64},        {6, p.Abs_T1_T5},         {7, p.AnzTop},
        {8, p.Plus5Parameter[0]}, {28, p.Plus5Parameter[1]}, {9, p.Plus5Parameter[2]}, {10, p.Plus5Parameter[3]},
        {11, p.EinsatzOben},  {12, p.EinsatzLinks1[0]}, {13, p.EinsatzLinks2[0]}, {14, p.EinsatzLinks5[0]},
        {15, p.EinsatzLinks10[0]}};
    for (auto [i, v] : felder)
        txtRnd_[i]->setText(QString::number(v));
    // Twelve values go to boxes 16 to 27: element 0 is the distance from the top, element 11 the
    // one for ABO.
    for (int j = 0; j < 12; ++j)
        txtRnd_[16 + j]->setText(QString::number(p.LaufzeitParameter[j]));
    // These margins belong to the printer and not to the slip, so the values a state's record
    // brought along are overwritten.
    p.NotPrintTop = static_cast<int16_t>(DruckerRandOben);
    p.NotPrintLeft = static_cast<int16_t>(DruckerRandLinks);
    // The stored value is one more than the button's index: 2 checks button 1.
    if (p.Orientation == 1 || p.Orientation == 2) {
        optOrientation_[p.Orientation - 1]->setChecked(true);
        orientierungZeigen(p.Orientation - 1);
    } else {
        optOrientation_[0]->setChecked(true);
        p.Orientation = 1;
    }
    if (p.Zufuhr == 0 || p.Zufuhr == 1) {
        optZufuhr_[p.Zufuhr]->setChecked(true);
    } else {
        p.Zufuhr = 0;
        optZufuhr_[0]->setChecked(true);
    }
    txtRnd_[29]->setText(QString::number(p.ScheinNrPositionsParameter[0]));
    txtRnd_[30]->setText(QString::number(p.ScheinNrPositionsParameter[1]));
    for (int j = 0; j < 3; ++j)
        txtRnd_[31 + j]->setText(QString::number(p.TippsJeScheinVerteilung[j]));
}

bool frmPrintersetup::Einstellungen_speichern()
{
    // The name written to the ini is what the box shows, which may have been typed in and need not
    // be the printer measured below.
    const QString drucker = cmbPrinter_->currentText();
    // The current printer is measured (the one chosen in the list, else the system's default).
    // When it does not answer, the save ends before anything is written: the stored margins
    // would otherwise become those of no measurement.
    const QString gemessen = platform::aktuellerDrucker().name;
    // The measurement has to come first because DruckerRandOben and DruckerRandLinks are copied
    // into the record further down.
    if (const Ergebnis e = imDrucksystem(this, [&] { return Druckerraender_ermitteln(gemessen); }); !e) {
        meldeKeineAntwort(e.grund);
        ShowMsgBox(QStringLiteral("Der Drucker antwortet nicht!") + platform::CRLF +
                       QStringLiteral("Schalten Sie den Drucker ein und speichern Sie erneut."),
                   vbOKOnly + vbCritical, kTitelSpeichern);
        return false;
    }

    // Every measure must fit before anything is written.
    std::array<int16_t, 34> wert{};
    // The values are collected in wert and the record is filled after the loop, so a bad last box
    // leaves ScheinParameter as it was. An entry of 40000, for instance, does not fit 16 bits: the
    // message names the box and nothing is stored.
    for (int i = 0; i < 34; ++i) {
        const auto v = Zahl16(txtRnd_[i]->text());
        if (!v) {
            ShowMsgBox(QStringLiteral("Der Wert \"%1\" bei \"%2\" liegt außerhalb von -32768 bis 32767.\r\n"
                                      "Es wurde nichts gespeichert.")
                           .arg(txtRnd_[i]->text(), boxName(i, lblRnd_)),
                       vbOKOnly + vbCritical, kTitelSpeichern);
            // The focus also makes eventFilter select the text, so the user can type over the
            // wrong value at once.
            txtRnd_[i]->setFocus();
            return false;
        }
        wert[i] = *v;
    }

    // From here on the two shared records are changed in place. If WriteToINI fails later, they
    // keep the new values; the method returns false and Gespeichert_ is not set.
    ScheinAnzeige& a = ScheinEinstellungen;
    a.scheinNrDrucken = sevFrame_[11]->isChecked();
    a.scheinNrOben = txtRnd_[29]->text();
    a.scheinNrLinks = txtRnd_[30]->text();
    a.spiegeln = chkSpeziell_[0]->isChecked();
    a.verschieben = chkSpeziell_[1]->isChecked();
    a.einzelEinsatz = chkEinzelEinsatz_->isChecked();
    a.paperBinName = cmbPaperbin_[1]->currentText();
    a.paperBinNumber = cmbPaperbin_[0]->currentText();
    Scheinnummer_speichern(landIni_, a);

    ScheinParameterSatz& p = ScheinParameter;
    p.Orientation = optOrientation_[1]->isChecked() ? 2 : 1;
    platform::aktuellerDrucker().orientation = p.Orientation;
    p.Laenge = wert[0];
    p.Breite = wert[1];
    p.RandTop = wert[2];
    p.RandLeft = wert[3];
    p.Abs_1_7 = wert[4];
    p.Abs_1_64 = wert[5];
    p.Abs_T1_T5 = wert[6];
    p.AnzTop = wert[7];
    // The same order as in Einstellungen_anzeigen: top yes, top no, left yes, left no. The two
    // lists must be changed together.
    p.Plus5Parameter = {wert[8], wert[28], wert[9], wert[10]};
    p.EinsatzOben = wert[11];
    // One box supplies the value for the whole array, and so for the next three.
    p.EinsatzLinks1.fill(wert[12]);
    p.EinsatzLinks2.fill(wert[13]);
    p.EinsatzLinks5.fill(wert[14]);
    p.EinsatzLinks10.fill(wert[15]);
    for (int j = 0; j < 12; ++j)
        p.LaufzeitParameter[j] = wert[16 + j];
    p.NotPrintTop = static_cast<int16_t>(DruckerRandOben);
    p.NotPrintLeft = static_cast<int16_t>(DruckerRandLinks);
    p.ScheinNrPositionsParameter = {wert[29], wert[30]};
    p.TippsJeScheinVerteilung = {wert[31], wert[32], wert[33]};
    // In the record the flag is -1 for on and 0 for off, not 1.
    p.EinzelEinsatz = a.einzelEinsatz ? -1 : 0;

    if (!WriteToINI(IniDatei, p, a, drucker, cmbScheindaten_->currentText(), platform::aktuellerDrucker().bin)) {
        ShowMsgBox(QStringLiteral("Die Einstellungen konnten nicht vollständig in die Datei ") + IniDatei +
                       QStringLiteral(" geschrieben werden."),
                   vbOKOnly + vbCritical, kTitelSpeichern);
        return false;
    }

    // Asked only in maintenance mode and after the ini has been written. Whatever comes of this
    // second write, the settings count as saved.
    if (wartungsmodus() &&
        ShowMsgBox(QStringLiteral("Möchten Sie zusätzlich in die SDKeno.dat speichern?"), vbYesNo, QStringLiteral("Abrage zum Speichern")) == vbYes) {
        const QString land = cmbScheindaten_->currentText();
        // Records are counted from 1 in the order of LandNamen(). A name not in the list gives -1
        // + 1 = 0 and is skipped by the next check; the third name gives 3.
        const int j = LandNamen().indexOf(land) + 1;
        if (j >= 1) {
            if (const Ergebnis e = SDKeno_schreiben(SDKenoDatei(), j, p); e)
                ShowMsgBox(QStringLiteral("Die Parameter für ") + land + QStringLiteral(" wurden in die ...\\SDKeno.dat übertragen"),
                           vbOKOnly + vbInformation, QStringLiteral("Seichern"));
            else
                ShowMsgBox(e.grund, vbOKOnly + vbCritical, kTitelSpeichern);
        }
    }
    Gespeichert_ = true;
    return true;
}

// Adapts captions and test print mask to a state. The status texts come from the global Bundesland
// and not from the argument, so the global must already hold the same state.
void frmPrintersetup::Land_einstellen(const QString& land)
{
    Ziehungsmaske_.clear();
    const LandSchein& s = LandScheinFuer(land);
    lblRnd_[4]->setText(LabelAbstandWaagrecht(s));
    lblRnd_[5]->setText(LabelAbstandSenkrecht(s));
    lblRnd_[7]->setText(LabelAnzahlKreuze(s));
    // The five texts replace the captions 23 to 27, the last ones of the draws frame; 17 to 22
    // keep their designed text.
    for (int i = 0; i < 5; ++i)
        lblRnd_[23 + i]->setText(s.laufzeitLabels[i]);
    Ziehungsmaske_ = s.probedruckMaske;
    statusLand();
    // Without the main window's panel this step is left out.
    if (QLabel* p = hauptfenster::Panel(4)) {
        // as wide as the code, as the main window shows it itself
        if (auto* leiste = qobject_cast<platform::Statusleiste*>(p->parentWidget()))
            leiste->panelText(4, LandKuerzel());
        else
            p->setText(LandKuerzel());
        p->setToolTip(QStringLiteral("Bundesland: ") + Bundesland);
    }
}

void frmPrintersetup::statusLand()
{
    StatusBar1_->panelText(5, LandKuerzel());
    StatusBar1_->Panel(5)->setToolTip(QStringLiteral("Bundesland: ") + Bundesland);
}

void frmPrintersetup::druckerGewaehlt(int index)
{
    const QString name = cmbPrinter_->itemText(index);
    platform::aktuellerDrucker().name = name;
    // The window shows the chosen printer from now on (a state's record shown later keeps it);
    // every print reads the stored one again.
    SpielscheinDrucker = name;
    // The number list, the name list and schachtNummern_ are parallel: one index means the same
    // bin in all three, so they are emptied together.
    cmbPaperbin_[0]->clear();
    cmbPaperbin_[1]->clear();
    schachtNummern_.clear();
    const ErgebnisMit<std::vector<platform::Papierschacht>> bins = imDrucksystem(this, [&] { return platform::EnumPaperBins(name); });
    if (!bins)
        ShowMsgBox(bins.grund, vbOKOnly + vbExclamation, QStringLiteral("Papierzufuhr"));
    const std::vector<platform::Papierschacht>& schaechte = *bins;
    // Without bins the lists stay empty and are not enabled here.
    if (schaechte.empty())
        return;
    cmbPaperbin_[0]->setEnabled(true);
    cmbPaperbin_[1]->setEnabled(true);
    // Stays -1 when the printer's current bin is not in the list, and then neither box has a
    // selection. With bins 1, 4 and 7 and current bin 4 it becomes 1.
    int gefunden = -1;
    for (const platform::Papierschacht& s : schaechte) {
        cmbPaperbin_[0]->addItem(QString::number(s.nummer));
        schachtNummern_.push_back(s.nummer);
        if (s.nummer == platform::aktuellerDrucker().bin)
            gefunden = cmbPaperbin_[0]->count() - 1;
    }
    // The names must come in the order of schaechte, because the index found in the number list is
    // used for this one too.
    platform::Schachtliste(cmbPaperbin_[1], schaechte);
    cmbPaperbin_[1]->setCurrentIndex(gefunden);
    cmbPaperbin_[0]->setCurrentIndex(gefunden);
    cmbPaperbin_[1]->setEnabled(true);
}

// A bin chosen by its name: the number list follows, and the printer takes the bin.
void frmPrintersetup::schachtGewaehlt(int index)
{
    // setCurrentIndex does not send activated, so this does not trigger the number list's own
    // handler.
    cmbPaperbin_[0]->setCurrentIndex(index);
    // Position 1 in the numbers 1, 4, 7 sets bin 4; an index outside the list sets 0.
    platform::aktuellerDrucker().bin = index >= 0 && index < static_cast<int>(schachtNummern_.size()) ? schachtNummern_[index] : 0;
    geaendert();
}

void frmPrintersetup::geaendert()
{
    Gespeichert_ = false;
    StatusBar1_->Panel(1)->clear();
}

void frmPrintersetup::landGewaehlt(int index)
{
    // Set before the rest, since Einstellungen_anzeigen and the status texts read the global.
    Bundesland = cmbScheindaten_->itemText(index);
    TippsJeSchein = TippsJeScheinFuer(Bundesland);
    // Turns the list position into the record number, so the first state reads record 1. It is the
    // numbering used when saving to SDKeno.dat. Outside 1 to 16 no record is read and the boxes
    // stay as they are.
    const int n = index + 1;
    landIni_ = LandINI();
    if (n < 1 || n > 16)
        return;
    if (const Ergebnis e = SDKeno_lesen(SDKenoDatei(), n, ScheinParameter); !e)
        ShowMsgBox(e.grund + QStringLiteral("\r\nDie Maße wurden nicht geändert."), vbOKOnly + vbExclamation,
                   QStringLiteral("Spielschein-Daten laden"));
    // Runs after a failed read too and then shows the values still in the record. Measures typed
    // in but not saved are replaced either way.
    Einstellungen_anzeigen();
    Land_einstellen(Bundesland);
}

void frmPrintersetup::scheinnummerUmgeschaltet(bool an)
{
    // The switch is written at once and does not wait for the save button.
    ScheinnummerDrucken_speichern(landIni_, an);
    // A position that reads as 0 gets a starting value: the top distance from the draws (box 16),
    // the left one from number 1 (box 3). With 0 in box 29 and 850 in box 16, box 29 becomes 850;
    // a position already entered is kept.
    if (Val(txtRnd_[29]->text()) == 0)
        txtRnd_[29]->setText(txtRnd_[16]->text());
    if (Val(txtRnd_[30]->text()) == 0)
        txtRnd_[30]->setText(txtRnd_[3]->text());
    Scheintext_ = an ? QStringLiteral("SCHEINNR.") : QString();
}

void frmPrintersetup::labelGeklickt(int i)
{
    if (!wartungsmodus())
        return;
    // One sixth of the distance in box 4 is the step between neighbouring marks: 390 gives 65.
    // nearbyint rounds halves to the even number by default, so 63 gives 10.
    const int p = static_cast<int>(std::nearbyint(Val(txtRnd_[4]->text()) / 6.0));
    StatusBar1_->Panel(4)->setText(QStringLiteral("x2x = ") + QString::number(p));
    // A box gets the value of the box before it plus one step, so clicking the captions in turn
    // builds up a row: with 120 in box 12 and a step of 65, box 13 becomes 185 and box 14 then
    // 250. The first left distances, 12 and 17, have no left neighbour and are excluded, as is 27.
    if ((i >= 13 && i <= 15) || (i >= 18 && i <= 26))
        txtRnd_[i]->setText(QString::number(static_cast<long long>(std::nearbyint(Val(txtRnd_[i - 1]->text()))) + p));
}

void frmPrintersetup::orientierungZeigen(int i)
{
    imgOrientation_[i]->show();
    imgOrientation_[1 - i]->hide();
}

void frmPrintersetup::Probedruck()
{
    Scheintext_ = sevFrame_[11]->isChecked() ? QStringLiteral("SCHEINNR.") : QString();
    // The test print works from the stored settings, so the save comes first and the ini is read
    // back before the layout is computed.
    Einstellungen_speichern();
    ReadFromINI();
    Scheinlayout l;
    if (const Ergebnis e = Scheinlayout_berechnen(l); !e) {
        ShowMsgBox(e.grund, vbOKOnly + vbCritical, QStringLiteral("Probedruck nicht möglich"));
        return;
    }
    platform::Scheinseite s;
    s.drucker = SpielscheinDrucker;
    // The layout counts in 1/10 mm and the page in mm: 2100 becomes 210.0.
    s.breiteMm = l.papierBreite / 10.0;
    s.hoeheMm = l.papierHoehe / 10.0;
    s.orientation = l.orientation;
    s.titel = QStringLiteral("Probedruck");
    QString grund;
    {
        // The runner lives only in this block, and s.lauf points to it, so the print job must end
        // inside as well. The message below comes after the block, when the window is no longer
        // held by the runner.
        platform::LangerBefehlTeile t;
        t.fenster = this;
        t.sanduhr = true;
        platform::LangerBefehl lauf(t);
        s.lauf = &lauf;
        const ErgebnisMit<std::optional<platform::Papierschacht>> schacht = platform::imDrucksystem(&lauf, [&] {
            return platform::schachtFuer(SpielscheinDrucker, l.paperBin, ScheinEinstellungen.paperBinName);
        });
        s.schacht = *schacht;
        grund = schacht.grund;
        if (schacht) {
            if (const ErgebnisMit<std::unique_ptr<platform::Scheinauftrag>> job = platform::Scheinauftrag::oeffnen(s)) {
                Probedruck_drucken(l, **job, Ziehungsmaske_, Scheintext_);
                // Errors during printing are read from the job after the drawing. Only an empty
                // error leaves the method here; the other ways end at the message with the cause
                // in grund.
                if (!(*job)->fehler().isEmpty())
                    grund = (*job)->fehler();
                else
                    return;
            } else {
                grund = job.grund;
            }
        }
    }
    ShowMsgBox(grund + QStringLiteral("\r\nEs wurde nichts gedruckt."), vbOKOnly + vbCritical, QStringLiteral("Probedruck nicht möglich"));
}

bool frmPrintersetup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == sevFrame_[6]) {
            // Here the printer named in the box is measured, while saving measures the current
            // one.
            const QString drucker = cmbPrinter_->currentText();
            if (const Ergebnis e = imDrucksystem(this, [&] { return Druckerraender_ermitteln(drucker); }); e)
                ShowMsgBox(MeldungText, vbOKOnly + vbInformation, platform::executableBaseName() + QStringLiteral(" - Info"));
            else
                meldeKeineAntwort(e.grund);
            return true;
        }
        // The label is found by comparing pointers, and its index is what labelGeklickt works
        // with. The press is consumed even when maintenance mode is off.
        for (int i = 0; i < static_cast<int>(lblRnd_.size()); ++i)
            if (watched == lblRnd_[i]) {
                labelGeklickt(i);
                return true;
            }
    } else if (event->type() == QEvent::FocusIn) {
        // Selects the contents when a box gets the focus. The event is passed on afterwards,
        // because the box still has to process it to show its cursor.
        for (QLineEdit* e : txtRnd_)
            if (watched == e)
                SelectAllText(e);
    }
    return QDialog::eventFilter(watched, event);
}

void frmPrintersetup::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (isMinimized())
        return;
    Set_MinFormSize(this, 13755, 7965);
    // Uses the status bar without a check. This holds because Qt delays the resize event of a
    // hidden window until it is shown, so the resize() at the start of the constructor does not
    // arrive before the bar exists.
    statusLand();
}

void frmPrintersetup::done(int r)
{
    // Button, Esc and the title bar's close button all arrive here through QDialog::reject(). The
    // flag is set before the question, so a second call does not ask again.
    if (!geschlossen_) {
        geschlossen_ = true;
        if (!Gespeichert_) {
            // There is no cancel, so the window closes after either answer.
            const int antwort = ShowMsgBox(QStringLiteral("Sollen die Einstellungen gespeichert werden?"), vbYesNo + vbQuestion,
                                           platform::executableBaseName() + QStringLiteral(" - Druckereinstellungen"));
            MsgAntwort = QString::number(antwort);
            if (antwort == vbYes)
                Einstellungen_speichern();
        }
    }
    QDialog::done(r);
}
