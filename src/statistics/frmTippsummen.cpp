/*
 * Shows how often tip sums occur as a bar chart, with two sliders that narrow the sum range on
 * display. Input handlers pass the user's action to modell_, which keeps range, type and counts.
 * The window then copies the result back: schieberZeigen sets the sliders, zeichne the chart,
 * zustandZeigen the enabled states. The count itself runs in berechnenKlick on a background
 * worker, while "Abbrechen" stands in for "Schließen". Form_Load has to come after all widgets
 * exist, and the model has to change before the views are refreshed from it.
 */
#include "statistics/frmTippsummen.h"

#include "core/formate.h"
#include "core/globals.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/modSubroutinen_ui.h"
#include "core/records.h"
#include "platform/fensterplatz_ui.h"
#include "platform/eingabefeld_ui.h"
#include "platform/appdirs.h"
#include "platform/chart_ui.h"
#include "platform/farben_ui.h"
#include "platform/langerbefehl_ui.h"
#include "platform/msgbox.h"
#include "platform/statusleiste_ui.h"
#include "platform/tooltip.h"
#include "platform/twips_ui.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

using namespace statistik;

namespace {

using platform::px;
using platform::pxH;
using platform::tw;
using platform::twH;

// These lengths are twips, as are the bare numbers in the layout code; px and pxH turn them into
// pixels, tw and twH turn pixels back into twips.
constexpr int kKnopfBreite = 1395;
constexpr int kKnopfHoehe = 435;
constexpr int kStreifenHoehe = 900;    // the button strip
constexpr int kZweiteZeile = 540;      // its second row in a narrow window
constexpr int kSliderHoehe = 390;

} // namespace

// Creates the widgets in code and wires them. Options, sliders and buttons are kept under fixed
// indexes that the rest of the class relies on: slider 0 is the lower bound and slider 1 the
// upper, button 5 cancels, and option i stands for type i + 2.
frmTippsummen::frmTippsummen(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTippsummen"));
    setSizeGripEnabled(false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);

    Graph1_ = new platform::Diagramm(this);
    Graph1_->setObjectName(QStringLiteral("Graph1"));
    Graph1_->setInSchritten(true);   // up to 601 bars after a computation
    Graph1_->setTitel(QStringLiteral("Tippsummen"));
    Graph1_->setFusszeile(QStringLiteral("Stand:"));
    Graph1_->setAchsenSchrift(8.25);
    Graph1_->setTitelSchrift(9.75, false);
    Graph1_->setFusszeilenSchrift(9, false);

    picSlider_ = new QWidget(this);
    picSlider_->setObjectName(QStringLiteral("picSlider"));
    picSlider_->setAutoFillBackground(true);
    for (int i = 0; i < 2; ++i) {
        auto* s = new QSlider(Qt::Horizontal, picSlider_);
        s->setObjectName(QStringLiteral("Slider1(%1)").arg(i));
        // Each step of the user redraws (mouse and keyboard); positions the window sets itself
        // are set with the signals blocked.
        connect(s, &QSlider::valueChanged, this, [this, i](int wert) { Slider_Bewegt(i, wert); });
        // A release of the mouse button on the slider, after a drag of the handle as after a
        // click on the track (which moves the handle without ever pressing it).
        s->installEventFilter(this);
        Slider1_[static_cast<size_t>(i)] = s;
    }

    picButtons_ = new QWidget(this);
    picButtons_->setObjectName(QStringLiteral("picButtons"));
    picButtons_->setAutoFillBackground(true);

    typRahmenBauen();

    auto feld = [this](const QString& name, const QString& text, const QString& tip) {
        auto* e = new QLineEdit(text, picButtons_);
        e->setObjectName(name);
        e->setAlignment(Qt::AlignCenter);
        e->setMaxLength(2);
        e->setToolTip(tip);
        // The two fields differ in name, default text and tooltip alone; their limits are enforced
        // in eventFilter, which tells them apart by pointer.
        InstallKeyAsciiFilter(e, 0, 9, 8, 8);
        platform::TextBeimBetretenWaehlen(e);
        e->installEventFilter(this);
        return e;
    };
    txtVon_ = feld(QStringLiteral("txtVon"), QStringLiteral("1"), QStringLiteral("VON"));
    txtBis_ = feld(QStringLiteral("txtBis"), QStringLiteral("70"), QStringLiteral("BIS"));

    // Every click first empties the status text; "Abbrechen" is the runner's.
    const auto klick = [this](void (frmTippsummen::*slot)()) {
        // The returned lambda copies this and slot, so it stays valid after klick has gone out of
        // scope.
        return [this, slot] {
            setStatus(QString());
            (this->*slot)();
        };
    };
    knoepfe_.bauen(picButtons_, {
        {0, QStringLiteral("Schli&eßen"), klick(&frmTippsummen::schliessenKlick)},
        {1, QStringLiteral("&Zurück"), klick(&frmTippsummen::zurueckKlick)},
        {2, QStringLiteral("&Berechnen"), QStringLiteral("Berechnen"),
         QStringLiteral("der Tipprsummen-Häufigheiten in angegebenen Zahlenbereich für den gewählten Keno-Typ. Je höher der "
                        "Keno-Typ, desto länger dauert die Berechnung."),
         klick(&frmTippsummen::berechnenKlick)},
        {3, QStringLiteral("&Zoom"), QStringLiteral("Zoom"),
         QStringLiteral("auf den sichtbaren Durchschnitt (- gestrichelte rote Linie) und errechnet einen neuen Durchnitt."),
         klick(&frmTippsummen::zoomKlick)},
        {4, QStringLiteral("&Speichern"), QStringLiteral("Speichern"),
         QStringLiteral("der angezeigte Tippsummenbereich wird unter Optionen gespeichert"), klick(&frmTippsummen::speichernKlick)},
        {5, QStringLiteral("Ab&brechen"), QStringLiteral("Abbrechen"), QStringLiteral("laufende Berechnungen werden vorzeitig beendet.")},
    });
    for (QPushButton* b : knoepfe_.alle())
        b->resize(px(kKnopfBreite), pxH(kKnopfHoehe));
    // Button 5 shares its place with button 0 (see resizeEvent), so one of the two has to be
    // hidden at any time. berechnenKlick swaps them for the length of a run.
    knoepfe_[5]->hide();

    // Four panels; the last one stretches and is the panel 4 that setStatus and the runner write
    // to.
    StatusBar1_ = new platform::Statusleiste({{0}, {0}, {0}, {0, platform::StatusPanel::Dehnen}}, this);
    StatusBar1_->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1_->setSizeGripEnabled(false);

    // Has to stay last, because it uses the options, sliders and buttons created above.
    Form_Load();
}

// The frame "Keno-Typ" with its nine options "2" .. "10".
void frmTippsummen::typRahmenBauen()
{
    sevFrame1_ = new QGroupBox(QStringLiteral("Keno-Typ"), picButtons_);
    sevFrame1_->setObjectName(QStringLiteral("sevFrame1"));
    sevFrame1_->setAutoFillBackground(true);
    sevFrame1_->setGeometry(px(60), pxH(60), px(4020), pxH(780));
    QFont optSchrift(QStringLiteral("MS Sans Serif"));
    optSchrift.setPointSizeF(8.25);
    optSchrift.setBold(true);
    for (int i = 0; i < 9; ++i) {
        // Index 0 is type 2 and index 8 is type 10; optTyp_Click and Form_Load convert with the
        // same offset of 2.
        auto* o = new QRadioButton(QString::number(i + 2), sevFrame1_);
        o->setObjectName(QStringLiteral("optTyp(%1)").arg(i));
        o->setFont(optSchrift);
        o->setAutoFillBackground(true);
        o->setStyleSheet(QStringLiteral("QRadioButton { spacing: 1px; }"));
        // clicked is not emitted by setChecked, so the preselection in Form_Load does not run
        // optTyp_Click.
        connect(o, &QRadioButton::clicked, this, [this, i] { optTyp_Click(i); });
        optTyp_[static_cast<size_t>(i)] = o;
    }

    // side by side, each at least as wide as designed and as its caption needs ("10")
    int x = px(75);
    for (QRadioButton* o : optTyp_) {
        const int breite = std::max(px(438), o->sizeHint().width());
        o->setGeometry(x, pxH(300), breite, pxH(360));
        x += breite;
    }
    // The frame grows when the options need more room than its 4020 twips. Even at the smallest
    // widths they take 75 + 9 * 438 + 60 = 4077.
    sevFrame1_->resize(std::max(sevFrame1_->width(), x + px(60)), sevFrame1_->height());
}

frmTippsummen::~frmTippsummen() = default;

QLabel* frmTippsummen::Panel(int index) const { return StatusBar1_->Panel(index); }

void frmTippsummen::setStatus(const QString& text) { StatusBar1_->panelText(4, text); }

// ====================================================================== life cycle

void frmTippsummen::Form_Load()
{
    SetXPIcon(this, QStringLiteral("A00"));
    setWindowTitle(Get_Caption(QStringLiteral("Tippsummen"), true));
    Form_Paint();
    // The window is laid over the area given by the shared Innen/Rechts values; while these are
    // not set, it opens at 9600 by 7200 twips.
    if (InnenHoehe > 0 && RechtsBreite > 0)
        platform::FensterAufFlaeche(this, QRect(px(RechtsLeft), pxH(InnenTop), px(RechtsBreite), pxH(InnenHoehe)));
    else
        resize(px(9600), pxH(7200));
    // Turns the type 2..10 into the index 0..8. A type outside that range would index past the
    // array.
    optTyp_[static_cast<size_t>(modell_.typ() - 2)]->setChecked(true);
    schieberZeigen();
    zustandZeigen();
}

void frmTippsummen::Form_Paint()
{
    // The strips, the frame and the options fill their own backgrounds, so each one is given the
    // palette that FensterHintergrund returns.
    const QPalette p = FensterHintergrund(this, Farbschema);
    for (QWidget* w : {picSlider_, picButtons_, static_cast<QWidget*>(sevFrame1_)})
        w->setPalette(p);
    for (QRadioButton* o : optTyp_)
        o->setPalette(p);
}

// Lays everything out from the bottom up: status bar, button strip, sliders, and the chart in the
// space that is left. Positions are worked out in twips and converted at each call.
void frmTippsummen::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (isMinimized())
        return;
    Set_MinFormSize(this, 9600, 7200);
    const int statusPx = StatusBar1_->sizeHint().height();
    StatusBar1_->setGeometry(0, height() - statusPx, width(), statusPx);
    const int breite = tw(width());
    // The range fields and the buttons at the right end stand beside "Zoom" when the window
    // is wide enough; in a narrower one they move to a second row, so none covers another.
    const bool zweiZeilen = breite - 4365 - 870 < 5580 + kKnopfBreite + 60;
    const int streifenHoehe = zweiZeilen ? kStreifenHoehe + kZweiteZeile : kStreifenHoehe;
    const int streifenTop = twH(height() - statusPx) - streifenHoehe;
    picButtons_->setGeometry(0, pxH(streifenTop), width(), pxH(streifenHoehe));
    const int knopfTop = 300;
    const int rechtsTop = zweiZeilen ? knopfTop + kZweiteZeile : knopfTop;
    // The right-hand buttons sit 1455 apart, a button width of 1395 plus a gap of 60, counted from
    // the right edge: 1455, 2910 and 4365.
    const int schliessen = breite - 1455;
    const int berechnen = breite - 4365;
    knoepfe_[0]->move(px(schliessen), pxH(rechtsTop));
    knoepfe_[5]->move(px(schliessen), pxH(rechtsTop));
    knoepfe_[1]->move(px(breite - 2910), pxH(rechtsTop));
    knoepfe_[2]->move(px(berechnen), pxH(rechtsTop));
    knoepfe_[4]->move(px(4140), pxH(knopfTop));
    knoepfe_[3]->move(px(5580), pxH(knopfTop));
    txtBis_->setGeometry(px(berechnen - 450), pxH(rechtsTop), px(390), pxH(kKnopfHoehe));
    txtVon_->setGeometry(px(berechnen - 870), pxH(rechtsTop), px(390), pxH(kKnopfHoehe));

    const int sliderTop = streifenTop - 60 - kSliderHoehe;
    const int sliderBreite = breite - 240;
    picSlider_->setGeometry(px(120), pxH(sliderTop), px(sliderBreite), pxH(kSliderHoehe));
    // Both sliders get the same whole number of pixels; an odd width leaves one pixel free at the
    // right.
    const int halb = px(sliderBreite) / 2;
    Slider1_[0]->setGeometry(0, 0, halb, pxH(kSliderHoehe));
    Slider1_[1]->setGeometry(halb, 0, halb, pxH(kSliderHoehe));

    Graph1_->hide();
    // The height is held at 0 or more, since a very low window would make sliderTop - 120
    // negative.
    Graph1_->setGeometry(px(60), pxH(60), px(breite - 120), std::max(0, pxH(sliderTop - 120)));
    Graph1_->show();
}

void frmTippsummen::closeEvent(QCloseEvent* event)
{
    Sanduhr(false);
    QDialog::closeEvent(event);
}

// Watches the two sliders for the release of the left button and the two range fields for key
// releases.
bool frmTippsummen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == Slider1_[0] || watched == Slider1_[1])
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // the slider takes the release first, so a drag ends at its last position
        auto* slider = static_cast<QSlider*>(watched);
        // The release is delivered here by hand so that the slider has settled its value before
        // the model is asked. Returning true then keeps Qt from delivering the same event a second
        // time.
        slider->event(event);
        Slider_Losgelassen();
        return true;
    }
    // The fields are corrected after each key. VON is held to 1..70 minus the type, so with type
    // 10 an entry of 65 becomes 60. BIS falls back to 70 when it leaves 1..70. The two are not
    // compared here; berechnenKlick passes both to the model's checks.
    if (event->type() == QEvent::KeyRelease && (watched == txtVon_ || watched == txtBis_)) {
        if (watched == txtVon_) {
            if (feldWert(txtVon_) < 1)
                txtVon_->setText(QStringLiteral("1"));
            if (feldWert(txtVon_) > 70 - modell_.typ())
                txtVon_->setText(QString::number(70 - modell_.typ()));
        } else if (feldWert(txtBis_) > 70 || feldWert(txtBis_) < 1) {
            txtBis_->setText(QStringLiteral("70"));
        }
    }
    return QDialog::eventFilter(watched, event);
}

int frmTippsummen::feldWert(const QLineEdit* feld) { return static_cast<int>(Val(feld->text())); }

// ====================================================================== what the model holds

void frmTippsummen::zustandZeigen()
{
    // Enabled states come from the model alone, so this has to follow every call that may change
    // what the model offers.
    knoepfe_[1]->setEnabled(modell_.zurueckBereit());
    knoepfe_[3]->setEnabled(modell_.zoomBereit());
    knoepfe_[4]->setEnabled(modell_.speichernBereit());
    for (QSlider* s : Slider1_)
        s->setEnabled(modell_.schieberBereit());
}

void frmTippsummen::schieberZeigen()
{
    // setRange may shift the current value and emit valueChanged, which would reach Slider_Bewegt
    // and write a half-updated position back into the model. Both sliders stay blocked until the
    // function returns.
    const QSignalBlocker b0(Slider1_[0]), b1(Slider1_[1]);
    const SliderBereiche& b = modell_.bereiche();
    // The ranges have to come before the values: setValue cuts to the current range, so 300 would
    // end as 99 while a slider still has Qt's default range of 0..99.
    Slider1_[0]->setRange(b.untenMin, b.untenMax);
    Slider1_[1]->setRange(b.obenMin, b.obenMax);
    Slider1_[0]->setValue(modell_.unten());
    Slider1_[1]->setValue(modell_.oben());
}

void frmTippsummen::zeichne(const TippsummenAnsicht& ansicht)
{
    // The update bracket holds points, titles and fonts together as one change of the chart.
    Graph1_->beginUpdate();
    Graph1_->clearPoints();
    Graph1_->setPoints(ansicht.punkte);
    Graph1_->setTitel(ansicht.titel);
    Graph1_->setTitelSchrift(8, true);
    Graph1_->setFusszeile(QStringLiteral("Stand: ") + LetzteZiehungDatum);
    Graph1_->setFusszeilenSchrift(8, false);
    Graph1_->endUpdate();
}

// ====================================================================== buttons and options

void frmTippsummen::cmdButton_Click(int index)
{
    // Goes through QPushButton::click, so the status text is emptied as with a real click and a
    // disabled button does nothing. An index without a button is ignored.
    if (QPushButton* b = knoepfe_[index])
        b->click();
}

void frmTippsummen::schliessenKlick() { close(); }

void frmTippsummen::zurueckKlick()
{
    // The model steps back first; the three calls after it merely read its new state.
    modell_.zurueck();
    schieberZeigen();
    zeichne(modell_.ansicht());
    zustandZeigen();
}

void frmTippsummen::zoomKlick()
{
    modell_.zoomAufDurchschnitt();
    schieberZeigen();
    zeichne(modell_.ansicht());
    zustandZeigen();
}

void frmTippsummen::optTyp_Click(int index)
{
    // The outcome is reported last, so sliders, buttons and the emptied chart already match the
    // model while the message box is open. The title takes the type from the model and not from
    // index. The chart stays empty until something draws it again.
    const Ergebnis e = modell_.typWaehlen(index + 2, feldWert(txtVon_), feldWert(txtBis_));
    schieberZeigen();
    zustandZeigen();
    Graph1_->beginUpdate();
    Graph1_->clearPoints();
    Graph1_->setTitel(QStringLiteral("Kenotyp ") + QString::number(modell_.typ()));
    Graph1_->setFusszeile(QString());
    Graph1_->endUpdate();
    if (!e)
        ShowMsgBox(e.grund, vbOKOnly + vbInformation, e.titel);
}

void frmTippsummen::Slider_Bewegt(int index, int wert)
{
    // The setters return whether there is something new to show; on false the chart and the
    // buttons are left as they are.
    if (index == 0 ? modell_.untenSetzen(wert) : modell_.obenSetzen(wert)) {
        zeichne(modell_.ansicht());
        zustandZeigen();
    }
}

void frmTippsummen::Slider_Losgelassen()
{
    // After a drag or a click on the track the model decides whether the chart has to be drawn
    // again; if so, the focus moves to VON. The enabled states are refreshed in both cases.
    if (modell_.schieberLosgelassen()) {
        zeichne(modell_.ansicht());
        txtVon_->setFocus();
    }
    zustandZeigen();
}

// ====================================================================== computation

void frmTippsummen::berechnenKlick()
{
    const int von = feldWert(txtVon_);
    const int bis = feldWert(txtBis_);
    // Ergebnis converts to true on success, so !e means refused. Both checks run before
    // berechnungBeginnen, and a refused entry returns with sliders, buttons and chart untouched.
    if (const Ergebnis e = modell_.eingabePruefen(von, bis); !e) {
        ShowMsgBox(e.grund, vbOKOnly + vbExclamation, e.titel);
        return;
    }
    if (const Ergebnis e = modell_.abstandPruefen(von, bis); !e) {
        ShowMsgBox(e.grund, vbOKOnly + vbInformation, e.titel);
        return;
    }
    modell_.berechnungBeginnen(von, bis);
    schieberZeigen();
    zustandZeigen();

    const QString kenoDat = platform::inProgramFolder(QStringLiteral("KENO.dat"));
    // Read once before the run; the same number serves the progress total and both status texts.
    const qint64 n = recordCount(kenoDat, ZiehungsSatz::Size);
    knoepfe_[0]->hide();
    knoepfe_[5]->show();
    // Declared outside the block because the result is needed after the runner has been destroyed.
    // The runner ends first, then the buttons change back and the outcome is reported.
    Ergebnis e;
    {
        // Button 5 is handed over as the one that cancels, which is why it has no click handler of
        // its own.
        platform::LangerBefehlTeile teile = knoepfe_.teile(this, 5, {picSlider_, sevFrame1_, txtVon_, txtBis_});
        teile.panel = Panel(4);
        teile.sanduhr = true;
        platform::LangerBefehl lauf(teile);
        setStatus(QStringLiteral("Prüfung von ") + FormatDeutsch(n, kFormatAnzahl6) + QStringLiteral(" Ziehungen läuft"));
        // The total is at least 1, so a history without records does not give an empty progress
        // range.
        lauf(0, std::max<qint64>(n, 1));
        // Counted on the runner's worker: the window keeps answering and leaves the model alone.
        e = lauf.imHintergrund([&](const platform::Progress& p) { return modell_.berechnen(kenoDat, p); });
    }
    knoepfe_[5]->hide();
    knoepfe_[0]->show();
    zustandZeigen();
    // Cancelling is tested ahead of errors and leaves just a status text, without a message box.
    // In both cases the function returns before zeichne, so the chart is not redrawn.
    if (e.istAbgebrochen()) {
        setStatus(QStringLiteral("Berechnung abgebrochen!"));
        return;
    }
    if (e.istFehler()) {
        setStatus(QString());
        ShowMsgBox(e.grund, vbOKOnly + vbExclamation, QStringLiteral("Fehler"));
        return;
    }
    setStatus(FormatDeutsch(n, kFormatLeerBeiNull4) + QStringLiteral(" Ziehungen geprüft"));
    zeichne(modell_.ansicht());
}

// ====================================================================== storing

void frmTippsummen::speichernKlick()
{
    // Asking and declining are both reported to the model, and zustandZeigen follows each, since
    // either may change which buttons are usable.
    const QString frage = modell_.speichernFragen();
    zustandZeigen();
    const int antwort = ShowPlainMsgBox(frage, vbYesNo + vbQuestion, QStringLiteral("Tippsummenbereich als Vorgabe speichern"));
    // The answer is also left in the shared MsgAntwort, as text.
    MsgAntwort = QString::number(antwort);
    if (antwort != vbYes) {
        modell_.nichtSpeichern();
        zustandZeigen();
        return;
    }
    Sanduhr(true);
    const Ergebnis e = modell_.speichern(IniDatei);
    // The wait cursor ends before the result is looked at, so it is gone when the message box
    // opens.
    Sanduhr(false);
    if (e) {
        setStatus(QStringLiteral("Der neue Tippsummenbereich wurde gespeichert"));
        return;
    }
    setStatus(QStringLiteral("Fehler beim Speichern des Tippsummenbereiches"));
    ShowMsgBox(e.grund, vbOKOnly + vbInformation, e.titel);
}
