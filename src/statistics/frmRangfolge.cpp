/*
 * Runs a dialog that ranks numbers by weighted shares and charts the ranks between two limits. The
 * constructor creates the widgets, places the window, fills and connects the rank boxes and then
 * loads the weights. Input from the widgets goes into modell_, and zeigen and rangfelderZeigen
 * carry the model's state back to them. A computation passes through modell_.berechnen and
 * modell_.uebernehmen before Graph_fill reads the points. The event filter checks a rank limit
 * once its box has lost the focus, and resizeEvent lays out the window from the bottom upwards.
 */
#include "statistics/frmRangfolge.h"

#include "core/globals.h"
#include "core/hauptfenster_ui.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/modSubroutinen_ui.h"
#include "platform/fensterplatz_ui.h"
#include "platform/langerbefehl_ui.h"
#include "platform/chart_ui.h"
#include "platform/eingabefeld_ui.h"
#include "platform/farben_ui.h"
#include "platform/msgbox.h"
#include "platform/statusleiste_ui.h"
#include "platform/tooltip.h"
#include "platform/twips_ui.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>

namespace {

constexpr int kBildHoehe = 1000;   // the bottom bar, twips

} // namespace

// Both build methods must run before the window is placed: resizeEvent uses the status bar, the
// buttons, the chart and the weights panel without testing them for null.
frmRangfolge::frmRangfolge(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRangfolge"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    aufbauen();
    parameterAufbauen();

    setWindowTitle(Get_Caption(QStringLiteral("Zahlen-Rangfolge"), true));
    FensterHintergrund(this, Farbschema);
    platform::FensterAufFlaeche(this, QRect(platform::twipsToPixelsX(FensterLeft, this), platform::twipsToPixelsY(FensterTop, this), platform::twipsToPixelsX(FensterBreite, this), platform::twipsToPixelsY(FensterHoehe, this)));

    // The lists are filled before the signal is connected further down. Adding the first item to
    // an empty box already changes its current text, which would otherwise send a half-filled
    // range to the model.
    for (int i = 1; i <= 70; ++i) {
        cmbVon_->addItem(QString::number(i));
        cmbBis_->addItem(QString::number(i));
    }
    rangfelderZeigen();
    for (QComboBox* c : {cmbVon_, cmbBis_})
        connect(c, &QComboBox::currentTextChanged, this, &frmRangfolge::bereichGetippt);

    // The stored weights; anything but five whole numbers 0..20 reads as the default.
    modell_.gewichteLaden(IniDatei);
    // setCurrentIndex does not emit activated, so loading the weights into the lists does not run
    // gewichtGewaehlt. The weight is itself the list index: a stored 4 selects the entry "20%".
    for (int i = 0; i < 5; ++i)
        cmbProzent_[static_cast<size_t>(i)]->setCurrentIndex(modell_.gewichte()[static_cast<size_t>(i)]);
    zeigen();
}

frmRangfolge::~frmRangfolge() { Sanduhr(false); }

QPushButton* frmRangfolge::cmdButton(int i) const { return knoepfe_[i]; }

// The range is tested before the cast to size_t, where -1 would turn into a huge index. Outside
// 0..4 the caller gets nullptr.
QComboBox* frmRangfolge::cmbProzent(int i) const { return i >= 0 && i <= 4 ? cmbProzent_[static_cast<size_t>(i)] : nullptr; }

// The chart above the bottom bar with the rank boxes, the buttons and the progress bar.
void frmRangfolge::aufbauen()
{
    // The widgets made here are children of the dialog or of one of its child widgets, so Qt
    // deletes them with it and the members are plain pointers.
    Graph1_ = new platform::Diagramm(this);
    Graph1_->setObjectName(QStringLiteral("Graph1"));
    Graph1_->setInSchritten(true);   // drawn at the end of the computation
    Graph1_->setHintergrund(palette().color(QPalette::Button));

    Picture1_ = new QWidget(this);
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    Picture1_->setAutoFillBackground(true);
    sevFrame1_ = new QGroupBox(QStringLiteral("Rang von-bis"), Picture1_);
    sevFrame1_->setObjectName(QStringLiteral("sevFrame1"));
    sevFrame1_->setGeometry(platform::twipsToPixelsX(60, this), platform::twipsToPixelsY(60, this), platform::twipsToPixelsX(2040, this), platform::twipsToPixelsY(900, this));
    cmbVon_ = new QComboBox(sevFrame1_);
    cmbVon_->setObjectName(QStringLiteral("cmbVon"));
    cmbBis_ = new QComboBox(sevFrame1_);
    cmbBis_->setObjectName(QStringLiteral("cmbBis"));
    cmbVon_->setToolTip(QStringLiteral("Von diesem Rang ab anzeigen"));
    cmbBis_->setToolTip(QStringLiteral("Bis zu diesem Rang anzeigen"));
    // setEditable has to come first, because lineEdit() returns null for a box that is not
    // editable. NoInsert keeps Enter from adding a typed number to the list. The filter sits on
    // the box and on its line edit, since eventFilter has to see the focus leave either of them.
    for (QComboBox* c : {cmbVon_, cmbBis_}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        InstallKeyAsciiFilter(c->lineEdit(), 0, 9, 8, 8);
        platform::TextBeimBetretenWaehlen(c->lineEdit());
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
    }
    cmbVon_->setGeometry(platform::twipsToPixelsX(90, this), platform::twipsToPixelsY(360, this), platform::twipsToPixelsX(900, this), platform::twipsToPixelsY(375, this));
    cmbBis_->setGeometry(platform::twipsToPixelsX(1050, this), platform::twipsToPixelsY(360, this), platform::twipsToPixelsX(900, this), platform::twipsToPixelsY(375, this));

    // The first value of each entry is the index by which the rest of the class reaches the
    // button: zeigen switches 2 and 4, and resizeEvent places 0, 1 and 2. Renumbering an entry
    // means changing those places and the cmdButton callers too.
    knoepfe_.bauen(Picture1_,
                   {
                       {0, QStringLiteral("Schli&eßen"), QStringLiteral("Schließen"), QStringLiteral("des Fensters Rangfolge"),
                        [this] { close(); }},
                       {1, QStringLiteral("&Berechnen"), QStringLiteral("Berechnen"), QStringLiteral("der Rangfolge starten"),
                        [this] { berechnen(); }},
                       {2, QStringLiteral("&Speichern"), QStringLiteral("Speichern"), QStringLiteral("speichern der Grafik als Bitmap"),
                        [this] { speichern(); }},
                       {3, QStringLiteral("&Parameter"), QStringLiteral("Parameter"),
                        QStringLiteral("anzeigen u. ändern der für die Berechnung verfügbaren Werte"), [this] { parameterZeigen(); }},
                       {4, QStringLiteral("als Zahlenaus&wahl verwenden"), QStringLiteral("als Zahlenauswahl verwenden"),
                        QStringLiteral("öffnet die Zahlenauswahl mit Voreinstellung der errechneten Zahlen"), [this] { uebergeben(); }},
                   });
    // Buttons 3 and 4 keep a fixed place at the left and are positioned once here. The other three
    // follow the right edge of the window and are placed in resizeEvent.
    knoepfe_[3]->setGeometry(platform::twipsToPixelsX(2160, this), platform::twipsToPixelsY(120, this), platform::twipsToPixelsX(1320, this), platform::twipsToPixelsY(375, this));
    // The caption is long, so the button grows beyond 2400 twips when the font needs more room.
    // resizeEvent takes the actual right edge into account for the progress bar.
    knoepfe_[4]->setGeometry(platform::twipsToPixelsX(2160, this), platform::twipsToPixelsY(555, this), std::max(platform::twipsToPixelsX(2400, this), knoepfe_[4]->sizeHint().width()), platform::twipsToPixelsY(375, this));

    // The runner sets its value; it shows only above 0, in the colours of its percentage.
    sevProgressBar1_ = new QProgressBar(Picture1_);
    sevProgressBar1_->setObjectName(QStringLiteral("sevProgressBar1"));
    sevProgressBar1_->setTextVisible(false);
    platform::balkenNurBeiFortschritt(sevProgressBar1_);
    // The colour hangs on the value itself, so whoever moves the bar need not know about
    // balkenFaerben.
    connect(sevProgressBar1_, &QProgressBar::valueChanged, this, &frmRangfolge::balkenFaerben);

    using platform::StatusPanel;
    // The third panel takes the messages: berechnen and speichern write the model's status to
    // number 3, and the long-running command gets the same panel.
    StatusBar1_ = new platform::Statusleiste({{600}, {600}, {0, StatusPanel::Dehnen}}, this);
    StatusBar1_->setObjectName(QStringLiteral("StatusBar1"));
}

// The weights panel, hidden until "&Parameter": a label and a list of percentages per weight,
// the sum, the hint and "&OK".
void frmRangfolge::parameterAufbauen()
{
    // The panel is a child of the dialog and not of Picture1_. zeigen disables Picture1_ while the
    // panel is open, and a child would be disabled along with it. Its size is fixed here;
    // resizeEvent decides its position.
    auto* parameterRahmen = new QFrame(this);
    parameterRahmen->setFrameStyle(QFrame::Panel | QFrame::Raised);
    parameterRahmen->setLineWidth(2);
    picParameter_ = parameterRahmen;
    picParameter_->setObjectName(QStringLiteral("picParameter"));
    picParameter_->setAutoFillBackground(true);
    picParameter_->resize(platform::twipsToPixelsX(6600, this), platform::twipsToPixelsY(3600, this));
    auto* rahmen = new QGroupBox(QStringLiteral("Prozentualer Anteil der zugrunde liegenden Werte"), picParameter_);
    rahmen->setObjectName(QStringLiteral("sevFrame2"));
    rahmen->setGeometry(platform::twipsToPixelsX(120, this), platform::twipsToPixelsY(120, this), platform::twipsToPixelsX(6360, this), platform::twipsToPixelsY(2700, this));
    // The underscores pad each text to 35 characters, so in a fixed-pitch font the lines end at
    // the same column before the lists. A changed text needs its padding adjusted. The order is
    // that of the weights in the model, as the loop index is passed on to it.
    const char* texte[5] = {"Ziehungshäufigkeit der Zahlen______", "Ziehungshäufigkeit der Zeilen______",
                            "Ziehungshäufigkeit der Spalten_____", "Ziehungshäufigkeit der Dekaden_____",
                            "Ziehungshäufigkeit der Endziffern__"};
    QFont courier(QStringLiteral("Courier New"));
    // If Courier New is not installed, the hint makes Qt look for another fixed-pitch font, which
    // keeps the padded labels aligned.
    courier.setStyleHint(QFont::Monospace);
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(QString::fromUtf8(texte[i]), rahmen);
        l->setObjectName(QStringLiteral("lblParameter(%1)").arg(i));
        l->setFont(courier);
        // Rows are 420 twips apart. The last one, i = 4, starts at 360 + 1680 = 2040 and ends at
        // 2415, inside the frame height of 2700; a sixth row would end at 2835 and need a taller
        // frame.
        l->setGeometry(platform::twipsToPixelsX(180, this), platform::twipsToPixelsY(360 + i * 420, this), platform::twipsToPixelsX(4500, this), platform::twipsToPixelsY(375, this));
        auto* c = new QComboBox(rahmen);
        c->setObjectName(QStringLiteral("cmbProzent(%1)").arg(i));
        // 21 entries from 0% to 100% in steps of 5, so a list index is the percentage divided by
        // 5. The model works with this index, not with the percentage.
        for (int j = 0; j <= 20; ++j)
            c->addItem(QStringLiteral("%1%").arg(j * 5));
        // Five lists at index 4 give 5 * 20% = 100%, which matches the text lblSumme1_ starts
        // with. The constructor then replaces the selection with the loaded weights.
        c->setCurrentIndex(4);
        c->setGeometry(platform::twipsToPixelsX(4800, this), platform::twipsToPixelsY(330 + i * 420, this), platform::twipsToPixelsX(1200, this), platform::twipsToPixelsY(375, this));
        // activated is emitted for a choice by the user only, unlike currentIndexChanged. Setting
        // the index from code therefore does not write back to the model. The captured i tells the
        // model which weight was changed.
        connect(c, &QComboBox::activated, this, [this, i](int index) { gewichtGewaehlt(i, index); });
        c->installEventFilter(this);   // no typed character picks a percentage
        cmbProzent_[static_cast<size_t>(i)] = c;
    }
    auto* summe0 = new QLabel(QStringLiteral("Summe:"), picParameter_);
    summe0->setObjectName(QStringLiteral("lblSumme(0)"));
    summe0->setGeometry(platform::twipsToPixelsX(3840, this), platform::twipsToPixelsY(2880, this), platform::twipsToPixelsX(900, this), platform::twipsToPixelsY(300, this));
    lblSumme1_ = new QLabel(QStringLiteral("100%"), picParameter_);
    lblSumme1_->setObjectName(QStringLiteral("lblSumme(1)"));
    lblSumme1_->setGeometry(platform::twipsToPixelsX(4920, this), platform::twipsToPixelsY(2880, this), platform::twipsToPixelsX(900, this), platform::twipsToPixelsY(300, this));
    lblInfo_ = new QLabel(QStringLiteral("solange die Summe der Prozentsätze ungleich 100% ist bleibt der OK-Schalter inaktiv"),
                          picParameter_);
    lblInfo_->setObjectName(QStringLiteral("lblInfo"));
    lblInfo_->setWordWrap(true);
    lblInfo_->setGeometry(platform::twipsToPixelsX(120, this), platform::twipsToPixelsY(2880, this), platform::twipsToPixelsX(3600, this), platform::twipsToPixelsY(660, this));
    cmdOK_ = new QPushButton(QStringLiteral("&OK"), picParameter_);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    // A push button in a QDialog is an auto-default button unless told otherwise, and Enter could
    // then trigger it from another field.
    cmdOK_->setAutoDefault(false);
    cmdOK_->setToolTip(platform::ToolTipText(QStringLiteral("OK"), QStringLiteral("bestätigt die Eingaben")));
    cmdOK_->setGeometry(platform::twipsToPixelsX(5760, this), platform::twipsToPixelsY(3180, this), platform::twipsToPixelsX(720, this), platform::twipsToPixelsY(345, this));
    connect(cmdOK_, &QPushButton::clicked, this, &frmRangfolge::parameterSchliessen);
    picParameter_->hide();
}

// What the model holds, on the weights panel and the buttons.
void frmRangfolge::zeigen()
{
    // Run this after each change of the model that affects the sum, the panel or the buttons. The
    // sum and the hint are set even while the panel is hidden, so they are right when it opens.
    lblSumme1_->setText(modell_.summeText());
    lblInfo_->setVisible(!modell_.vollstaendig());
    cmdOK_->setEnabled(modell_.vollstaendig());
    picParameter_->setVisible(modell_.parameterOffen());
    // The chart and the bottom bar are siblings of the panel, so it has to be raised to lie above
    // them.
    if (modell_.parameterOffen())
        picParameter_->raise();
    // Disabling the bar also blocks the rank boxes and the buttons in it, so no computation starts
    // while the weights are being edited. The two calls below set the buttons' own state, which
    // takes effect once the bar is enabled again.
    Picture1_->setEnabled(!modell_.parameterOffen());
    knoepfe_[2]->setEnabled(modell_.speichernMoeglich());
    knoepfe_[4]->setEnabled(modell_.uebergabeMoeglich());
}

// The rank boxes show the model's range.
void frmRangfolge::rangfelderZeigen()
{
    // Without the blockers the first assignment would run bereichGetippt while cmbBis_ still shows
    // its old text. With a model range of 1 to 10 and boxes showing 5 and 70, that would pass 1
    // and 70 to the model before its upper limit has been read for the second box.
    const QSignalBlocker a(cmbVon_), b(cmbBis_);
    cmbVon_->setCurrentText(QString::number(modell_.von()));
    cmbBis_->setCurrentText(QString::number(modell_.bis()));
}

// Runs on each change of either text and passes on both, including half-typed numbers. The limits
// are therefore judged later, in grenzePruefen when the focus leaves and in berechnen before the
// computation.
void frmRangfolge::bereichGetippt() { modell_.bereichEingeben(Val(cmbVon_->currentText()), Val(cmbBis_->currentText())); }

// i is the weight, 0..4, and index the position in its list. zeigen follows because the new sum
// decides whether OK is enabled and the hint is shown.
void frmRangfolge::gewichtGewaehlt(int i, int index)
{
    modell_.gewichtWaehlen(i, index);
    zeigen();
}

void frmRangfolge::parameterZeigen()
{
    modell_.parameterOeffnen();
    zeigen();
}

void frmRangfolge::parameterSchliessen()
{
    // The model decides whether the panel may close. If it refuses, nothing has changed and the
    // window is left as it is.
    if (modell_.parameterSchliessen())
        zeigen();
}

// Green below 50 %, yellow to 79 %, red from 80 %.
void frmRangfolge::balkenFaerben(int wert)
{
    // A maximum of 0, which Qt uses for a bar without a known end, would otherwise divide by zero.
    const int m = std::max(1, sevProgressBar1_->maximum());
    // The product is formed in 64 bits because wert * 100 overflows an int from about 21.5
    // million. A value of 30 with a maximum of 40 gives 75, which falls in the yellow range;
    // values below 0 or above the maximum are held at 0 and 100.
    const int prozent = static_cast<int>(std::clamp<qint64>(static_cast<qint64>(wert) * 100 / m, 0, 100));
    const auto [voll, hell] = statistik::Fortschritt_Farben(prozent);
    // The lighter colour is at the top of the gradient and the full one at the bottom, hence the
    // reversed order of the two arguments.
    sevProgressBar1_->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                                   "stop:0 %1, stop:1 %2); }")
                                        .arg(bgrFarbe(hell).name(), bgrFarbe(voll).name()));
}

// Expects one of the two rank boxes: anything other than cmbVon_ is checked as the upper limit. On
// failure the boxes are refilled from the model, so a rejected entry does not stay visible.
void frmRangfolge::grenzePruefen(QComboBox* box)
{
    const Ergebnis e = box == cmbVon_ ? modell_.vonPruefen() : modell_.bisPruefen();
    if (e)
        return;
    // reset before the message: the box the message takes the focus from holds a valid value
    rangfelderZeigen();
    ShowPlainMsgBox(e.grund, vbInformation, e.titel);
}

bool frmRangfolge::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // The percentages come from the list only: a typed character would pick the item it
        // begins (type-to-search) and rebuild the weights. Keys without a character (the
        // arrows, F4) still move through the list as a choice from it.
        const QString zeichen = static_cast<QKeyEvent*>(event)->text();
        // Returning true swallows the key. Space counts as printable and is swallowed as well,
        // while Enter and Tab carry control characters and go through.
        if (!zeichen.isEmpty() && zeichen.at(0).isPrint())
            for (QComboBox* c : cmbProzent_)
                if (watched == c)
                    return true;
    }
    if (event->type() == QEvent::FocusOut) {
        for (QComboBox* c : {cmbVon_, cmbBis_})
            if (watched == c || watched == c->lineEdit()) {
                // The line edit and the box both lose the focus: one check. Opening the box's
                // own list (or the field's context menu) is no leaving of it; its value is
                // checked once the focus goes elsewhere.
                const bool eigeneListe = static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason
                                         || c->view()->isVisible();
                // The event is not consumed even when a check was made; it goes on to the base
                // class below, and the box still handles its loss of focus.
                if (!eigeneListe && !c->hasFocus() && !c->lineEdit()->hasFocus())
                    grenzePruefen(c);
            }
    }
    return QDialog::eventFilter(watched, event);
}

// A failed range check does not end the method: after the message the boxes show the model's
// range, and the computation goes on with that.
void frmRangfolge::berechnen()
{
    if (const Ergebnis e = modell_.bereichPruefen(); !e) {
        ShowMsgBox(e.grund, vbInformation, e.titel);
        rangfelderZeigen();
    }
    {
        // The inner block ends the life of lauf before the result is taken over. zeigen runs after
        // that and so has the last word on which buttons are enabled.
        platform::LangerBefehlTeile teile = knoepfe_.teile(this);
        teile.balken = sevProgressBar1_;
        teile.panel = StatusBar1_->Panel(3);
        teile.sanduhr = true;
        platform::LangerBefehl lauf(teile);
        // The lambda works on the model only and leaves the widgets alone, since Qt allows them to
        // be used from the GUI thread only. The chart and the status text follow after the block.
        lauf.imHintergrund([this](const platform::Progress& p) { return modell_.berechnen(p); });
    }
    // Has to come before Graph_fill, which reads the points, titles and file name from the model.
    modell_.uebernehmen();
    Graph_fill();
    StatusBar1_->panelText(3, modell_.status());
    zeigen();
}

// Changes to the chart are bracketed by beginUpdate and endUpdate, and the old points are cleared
// before the new ones are set. The tag receives the model's file name after the update is
// finished.
void frmRangfolge::Graph_fill()
{
    Graph1_->beginUpdate();
    Graph1_->clearPoints();
    Graph1_->setArt(platform::Diagramm::Art::Balken);
    Graph1_->setPoints(modell_.punkte());
    Graph1_->setTitel(modell_.titel());
    Graph1_->setTitelSchrift(9, true);
    Graph1_->setFusszeile(modell_.fusszeile());
    Graph1_->setFusszeilenSchrift(9, false);
    Graph1_->endUpdate();
    Graph1_->setTag(modell_.dateiname());
}

void frmRangfolge::speichern()
{
    // The model supplies the path and the chart does the writing; the lambda reports back to the
    // model whether that worked. The status text changes on success only, while zeigen runs in
    // both cases.
    const ErgebnisMit<QString> e = modell_.speichern([this](const QString& pfad) { return Graph1_->Save(pfad).istOk(); });
    if (e)
        StatusBar1_->panelText(3, modell_.status());
    else
        ShowMsgBox(e.grund, vbCritical, e.titel);
    zeigen();
}

void frmRangfolge::uebergeben()
{
    // The numbers are handed over before accept() closes the dialog with the result Accepted.
    hauptfenster::Zahlenauswahl_Zeigen(modell_.uebergabe());
    accept();
}

void frmRangfolge::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A minimized window has no useful size, so the last layout is kept.
    if (isMinimized())
        return;
    Set_MinFormSize(this, 9600, 7200);
    // The layout is stacked from the bottom: status bar, then the button bar, then the chart in
    // what remains. The order matters, because the chart height is read from Picture1_->y().
    const int sbH = StatusBar1_->sizeHint().height();
    StatusBar1_->setGeometry(0, height() - sbH, width(), sbH);
    const int bildH = platform::twipsToPixelsY(kBildHoehe, this);
    Picture1_->setGeometry(0, height() - sbH - bildH, width(), bildH);
    // Width in twips, so the right-hand buttons can be placed in the same unit as the others. They
    // are 1500 wide and 60 apart: at 9600 twips they start at 7740, 6180 and 4620, and button 4 at
    // its basic width ends at 4560, just clear of them.
    const int w = platform::tw(width());
    knoepfe_[0]->setGeometry(platform::twipsToPixelsX(w - 1860, this), platform::twipsToPixelsY(120, this), platform::twipsToPixelsX(1500, this), platform::twipsToPixelsY(375, this));
    knoepfe_[1]->setGeometry(platform::twipsToPixelsX(w - 3420, this), platform::twipsToPixelsY(120, this), platform::twipsToPixelsX(1500, this), platform::twipsToPixelsY(375, this));
    knoepfe_[2]->setGeometry(platform::twipsToPixelsX(w - 4980, this), platform::twipsToPixelsY(120, this), platform::twipsToPixelsX(1500, this), platform::twipsToPixelsY(375, this));
    // below the three right-hand buttons, clear of the hand-over button
    const int fortschrittLinks = std::max(platform::twipsToPixelsX(w - 4980, this), knoepfe_[4]->geometry().right() + platform::twipsToPixelsX(60, this));
    // The right end, w - 360, lines up with that of button 0. If a wide button 4 pushes the start
    // beyond it, the width becomes 0 instead of negative.
    sevProgressBar1_->setGeometry(fortschrittLinks, platform::twipsToPixelsY(600, this), std::max(0, platform::twipsToPixelsX(w - 360, this) - fortschrittLinks), platform::twipsToPixelsY(255, this));
    // Leaves 120 twips at the left, right and top. The height is 180 less than the top of the bar,
    // which leaves 60 between the chart and the bar.
    Graph1_->setGeometry(platform::twipsToPixelsX(120, this), platform::twipsToPixelsY(120, this), width() - platform::twipsToPixelsX(240, this), Picture1_->y() - platform::twipsToPixelsY(180, this));
    // Centred across the window, but with a third of the free height above it: 300 free pixels put
    // the panel at 100.
    picParameter_->move((width() - picParameter_->width()) / 2, (height() - picParameter_->height()) / 3);
    // Set on each resize from the current Farbschema. The palette is copied and only its Window
    // colour replaced, so the other roles stay as they are.
    for (QWidget* w2 : {static_cast<QWidget*>(Picture1_), static_cast<QWidget*>(sevFrame1_), picParameter_}) {
        QPalette p = w2->palette();
        p.setColor(QPalette::Window, FensterFarbe(Farbschema));
        w2->setPalette(p);
    }
}
