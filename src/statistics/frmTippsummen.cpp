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

constexpr int kKnopfBreite = 1395;
constexpr int kKnopfHoehe = 435;
constexpr int kStreifenHoehe = 900;    // the button strip
constexpr int kZweiteZeile = 540;      // its second row in a narrow window
constexpr int kSliderHoehe = 390;

const QString kZeilenumbruch = QStringLiteral("\r\n");

} // namespace

frmTippsummen::frmTippsummen(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTippsummen"));
    setSizeGripEnabled(false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);

    Graph1_ = new platform::Diagramm(this);
    Graph1_->setObjectName(QStringLiteral("Graph1"));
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
        s->setEnabled(false);
        // Each step of the user redraws (mouse and keyboard); positions the window sets itself
        // are set with the signals blocked.
        connect(s, &QSlider::valueChanged, this, [this] { Slider_Bewegt(); });
        // A release of the mouse button on the slider, after a drag of the handle as after a
        // click on the track (which moves the handle without ever pressing it).
        s->installEventFilter(this);
        Slider1_[static_cast<size_t>(i)] = s;
    }

    picButtons_ = new QWidget(this);
    picButtons_->setObjectName(QStringLiteral("picButtons"));
    picButtons_->setAutoFillBackground(true);

    sevFrame1_ = new QGroupBox(QStringLiteral("Keno-Typ"), picButtons_);
    sevFrame1_->setObjectName(QStringLiteral("sevFrame1"));
    sevFrame1_->setAutoFillBackground(true);
    sevFrame1_->setGeometry(px(60), pxH(60), px(4020), pxH(780));
    QFont optSchrift(QStringLiteral("MS Sans Serif"));
    optSchrift.setPointSizeF(8.25);
    optSchrift.setBold(true);
    for (int i = 0; i < 9; ++i) {
        auto* o = new QRadioButton(QString::number(i + 2), sevFrame1_);
        o->setObjectName(QStringLiteral("optTyp(%1)").arg(i));
        o->setFont(optSchrift);
        o->setAutoFillBackground(true);
        o->setStyleSheet(QStringLiteral("QRadioButton { spacing: 1px; }"));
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
    sevFrame1_->resize(std::max(sevFrame1_->width(), x + px(60)), sevFrame1_->height());

    auto feld = [this](const QString& name, const QString& text, const QString& tip) {
        auto* e = new QLineEdit(text, picButtons_);
        e->setObjectName(name);
        e->setAlignment(Qt::AlignCenter);
        e->setMaxLength(2);
        e->setToolTip(tip);
        InstallKeyAsciiFilter(e, 0, 9, 8, 8);
        platform::TextBeimBetretenWaehlen(e);
        e->installEventFilter(this);
        return e;
    };
    txtVon_ = feld(QStringLiteral("txtVon"), QStringLiteral("1"), QStringLiteral("VON"));
    txtBis_ = feld(QStringLiteral("txtBis"), QStringLiteral("70"), QStringLiteral("BIS"));

    struct Knopf {
        int index;
        const char* caption;
        const char* titel;
        const char* text;
    };
    static const Knopf knoepfe[] = {
        {0, "Schli&eßen", "", ""},
        {1, "&Zurück", "", ""},
        {2, "&Berechnen", "Berechnen",
         "der Tipprsummen-Häufigheiten in angegebenen Zahlenbereich für den gewählten Keno-Typ. Je höher der Keno-Typ, "
         "desto länger dauert die Berechnung."},
        {3, "&Zoom", "Zoom", "auf den sichtbaren Durchschnitt (- gestrichelte rote Linie) und errechnet einen neuen Durchnitt."},
        {4, "&Speichern", "Speichern", "der angezeigte Tippsummenbereich wird unter Optionen gespeichert"},
        {5, "Ab&brechen", "Abbrechen", "laufende Berechnungen werden vorzeitig beendet."},
    };
    for (const Knopf& k : knoepfe) {
        auto* b = new QPushButton(QString::fromUtf8(k.caption), picButtons_);
        b->setObjectName(QStringLiteral("cmdButton(%1)").arg(k.index));
        b->resize(px(kKnopfBreite), pxH(kKnopfHoehe));
        b->setToolTip(platform::ToolTipText(QString::fromUtf8(k.titel), QString::fromUtf8(k.text)));
        b->setAutoDefault(false);
        const int index = k.index;
        connect(b, &QPushButton::clicked, this, [this, index] { cmdButton_Click(index); });
        cmdButton_[static_cast<size_t>(index)] = b;
    }
    cmdButton_[1]->setEnabled(false);
    cmdButton_[3]->setEnabled(false);
    cmdButton_[4]->setEnabled(false);
    cmdButton_[5]->hide();

    StatusBar1_ = new platform::Statusleiste({{0}, {0}, {0}, {0, platform::StatusPanel::Dehnen}}, this);
    StatusBar1_->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1_->setSizeGripEnabled(false);

    Form_Load();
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
    if (InnenHoehe > 0 && RechtsBreite > 0)
        platform::FensterAufFlaeche(this, QRect(px(RechtsLeft), pxH(InnenTop), px(RechtsBreite), pxH(InnenHoehe)));
    else
        resize(px(9600), pxH(7200));
    typ_ = 5;
    optTyp_[3]->setChecked(true);
    Summenbereich_.Typ = typ_;
}

void frmTippsummen::Form_Paint()
{
    const QPalette p = FensterHintergrund(this, Farbschema);
    for (QWidget* w : {picSlider_, picButtons_, static_cast<QWidget*>(sevFrame1_)})
        w->setPalette(p);
    for (QRadioButton* o : optTyp_)
        o->setPalette(p);
}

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
    const int schliessen = breite - 1455;
    const int berechnen = breite - 4365;
    cmdButton_[0]->move(px(schliessen), pxH(rechtsTop));
    cmdButton_[5]->move(px(schliessen), pxH(rechtsTop));
    cmdButton_[1]->move(px(breite - 2910), pxH(rechtsTop));
    cmdButton_[2]->move(px(berechnen), pxH(rechtsTop));
    cmdButton_[4]->move(px(4140), pxH(knopfTop));
    cmdButton_[3]->move(px(5580), pxH(knopfTop));
    txtBis_->setGeometry(px(berechnen - 450), pxH(rechtsTop), px(390), pxH(kKnopfHoehe));
    txtVon_->setGeometry(px(berechnen - 870), pxH(rechtsTop), px(390), pxH(kKnopfHoehe));

    const int sliderTop = streifenTop - 60 - kSliderHoehe;
    const int sliderBreite = breite - 240;
    picSlider_->setGeometry(px(120), pxH(sliderTop), px(sliderBreite), pxH(kSliderHoehe));
    const int halb = px(sliderBreite) / 2;
    Slider1_[0]->setGeometry(0, 0, halb, pxH(kSliderHoehe));
    Slider1_[1]->setGeometry(halb, 0, halb, pxH(kSliderHoehe));

    Graph1_->hide();
    Graph1_->setGeometry(px(60), pxH(60), px(breite - 120), std::max(0, pxH(sliderTop - 120)));
    Graph1_->show();
}

void frmTippsummen::closeEvent(QCloseEvent* event)
{
    Sanduhr(false);
    QDialog::closeEvent(event);
}

bool frmTippsummen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == Slider1_[0] || watched == Slider1_[1])
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // the slider takes the release first, so a drag ends at its last position
        auto* slider = static_cast<QSlider*>(watched);
        slider->event(event);
        Slider_Losgelassen();
        return true;
    }
    if (event->type() == QEvent::KeyRelease && (watched == txtVon_ || watched == txtBis_)) {
        if (watched == txtVon_) {
            if (feldWert(txtVon_) < 1)
                txtVon_->setText(QStringLiteral("1"));
            if (feldWert(txtVon_) > 70 - typ_)
                txtVon_->setText(QString::number(70 - typ_));
        } else if (feldWert(txtBis_) > 70 || feldWert(txtBis_) < 1) {
            txtBis_->setText(QStringLiteral("70"));
        }
    }
    return QDialog::eventFilter(watched, event);
}

int frmTippsummen::feldWert(const QLineEdit* feld) { return static_cast<int>(Val(feld->text())); }

// ====================================================================== buttons and options

void frmTippsummen::cmdButton_Click(int index)
{
    setStatus(QString());
    switch (index) {
    case 0:
        close();
        break;
    case 1: {
        const QSignalBlocker b0(Slider1_[0]), b1(Slider1_[1]);
        Slider1_[0]->setValue(Slider1_[0]->minimum());
        Slider1_[1]->setValue(Slider1_[1]->maximum());
        Graph_fill();
        break;
    }
    case 2: {
        const int von = feldWert(txtVon_);
        const int bis = feldWert(txtBis_);
        if (bis <= von) {
            ShowMsgBox(QStringLiteral("Der VON-Wert des gewählten Zahlenbereichs") + kZeilenumbruch
                           + QStringLiteral("darf nicht größer sein als der BIS-Wert!") + kZeilenumbruch
                           + QStringLiteral("Bitte berichtigen sie die Eingabe"),
                       vbOKOnly + vbExclamation, QStringLiteral("Eingabefehler"));
            return;
        }
        Tippsummen_berechnen(typ_, von, bis);
        break;
    }
    case 3:
        Zoom_Durchschnitt();
        cmdButton_[4]->setEnabled(true);
        break;
    case 4:
        Speichern_Fragen();
        break;
    default:
        break;
    }
}

void frmTippsummen::optTyp_Click(int index)
{
    typ_ = index + 2;
    // The counts belong to the type they were computed for: until the next computation
    // nothing of them can be shown or stored for the new type.
    cmdButton_[3]->setEnabled(false);
    cmdButton_[4]->setEnabled(false);
    cmdButton_[1]->setEnabled(false);
    {
        const QSignalBlocker b0(Slider1_[0]), b1(Slider1_[1]);
        Slider1_[0]->setValue(Slider1_[0]->minimum());
        Slider1_[1]->setValue(Slider1_[1]->maximum());
    }
    Slider1_[0]->setEnabled(false);
    Slider1_[1]->setEnabled(false);
    Graph1_->beginUpdate();
    Graph1_->clearPoints();
    Graph1_->setTitel(QStringLiteral("Kenotyp ") + QString::number(typ_));
    Graph1_->setFusszeile(QString());
    Graph1_->endUpdate();
    Summenbereich_.Typ = typ_;
    if (feldWert(txtBis_) < feldWert(txtVon_) + typ_) {
        const QString t = QString::number(typ_);
        ShowMsgBox(QStringLiteral("Der VON-Wert plus Kenotyp ist größer als der BIS-Wert!") + kZeilenumbruch
                       + QStringLiteral("Für Berechnungen des Kenotyp ") + t + QStringLiteral(" beträgt der") + kZeilenumbruch
                       + QStringLiteral("minimale Zahlenabstand ") + t + kZeilenumbruch + kZeilenumbruch
                       + QStringLiteral("Bitte berichtigen die Zahleneingabe."),
                   vbOKOnly + vbInformation, QStringLiteral("Kenotyp wurde geändert"));
    }
}

// ====================================================================== computation

void frmTippsummen::Tippsummen_berechnen(int typ, int von, int bis)
{
    if (von + typ > bis) {
        const QString t = QString::number(typ);
        ShowMsgBox(QStringLiteral("Der VON-Wert plus Kenotyp ist größer als der BIS-Wert!") + kZeilenumbruch
                       + QStringLiteral("Die Berechnung kann deshalb nicht durchgeführt werden.") + kZeilenumbruch
                       + QStringLiteral("Für Berechnungen des Kenotyp ") + t + QStringLiteral(" beträgt der") + kZeilenumbruch
                       + QStringLiteral("minimale Zahlenabstand ") + t + kZeilenumbruch + kZeilenumbruch
                       + QStringLiteral("Bitte berichtigen die Zahleneingabe."),
                   vbOKOnly + vbInformation, QStringLiteral("Berechnung abgerochen"));
        return;
    }
    setStatus(QString());
    const Summengrenzen g = SummengrenzenFuer(typ, von, bis);
    const SliderBereiche b = SliderBereicheFuer(g);
    {
        const QSignalBlocker b0(Slider1_[0]), b1(Slider1_[1]);
        Slider1_[0]->setRange(b.untenMin, b.untenMax);
        Slider1_[0]->setValue(b.untenMin);
        Slider1_[1]->setRange(b.obenMin, b.obenMax);
        Slider1_[1]->setValue(b.obenMax);
    }
    Slider1_[0]->setEnabled(true);
    Slider1_[1]->setEnabled(true);

    const QString kenoDat = platform::inProgramFolder(QStringLiteral("KENO.dat"));
    const qint64 n = recordCount(kenoDat, ZiehungsSatz::Size);
    cmdButton_[0]->hide();
    cmdButton_[5]->show();
    Ergebnis e;
    {
        platform::LangerBefehlTeile teile;
        teile.fenster = this;
        teile.panel = Panel(4);
        teile.sperren = {picSlider_, sevFrame1_, txtVon_, txtBis_, cmdButton_[1], cmdButton_[2], cmdButton_[3],
                         cmdButton_[4]};
        teile.abbrechen = cmdButton_[5];
        teile.sanduhr = true;
        platform::LangerBefehl lauf(teile);
        setStatus(QStringLiteral("Prüfung von ") + FormatDeutsch(n, kFormatAnzahl6) + QStringLiteral(" Ziehungen läuft"));
        lauf(0, std::max<qint64>(n, 1));
        gezaehlt_ = true;
        // Counted on the runner's worker into a count of its own: the window keeps answering.
        ErgebnisMit<TippsummenZaehlung> z = lauf.imHintergrund(
            [&](const platform::Progress& p) { return statistik::Tippsummen_berechnen(kenoDat, typ, von, bis, p); });
        e = z.status();
        zaehlung_ = std::move(z.wert);
    }
    cmdButton_[5]->hide();
    cmdButton_[0]->show();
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
    Graph_fill();
    cmdButton_[3]->setEnabled(true);
}

// ====================================================================== chart

void frmTippsummen::zeichne(int a, int b, const QString& titel)
{
    const int groesste = zaehlung_.grenzen.groesste;
    const int m = std::max(0, b - a + 1);
    const int h = Beschriftungsschritt(m);
    QVector<platform::DiagrammPunkt> punkte(m);
    for (int i = 0; i < m; ++i) {
        const int s = a + i;
        const qint64 anzahl = zaehlung_.anzahlBei(s);
        platform::DiagrammPunkt& p = punkte[i];
        p.label = SummeBeschriftet(s, h, groesste) ? QString::number(s) : QString();
        p.wert = anzahl;
        p.beschreibung = QStringLiteral("TS %1 = ").arg(s) + FormatDeutsch(anzahl, kFormatAnzahl) + QStringLiteral(" x gezogen");
    }
    Graph1_->beginUpdate();
    Graph1_->clearPoints();
    Graph1_->setPoints(punkte);
    Graph1_->setTitel(titel);
    Graph1_->setTitelSchrift(8, true);
    Graph1_->setFusszeile(QStringLiteral("Stand: ") + LetzteZiehungDatum);
    Graph1_->setFusszeilenSchrift(8, false);
    Graph1_->endUpdate();
}

void frmTippsummen::Graph_fill()
{
    const Summengrenzen& g = zaehlung_.grenzen;
    zeichne(g.kleinste, g.groesste,
            QStringLiteral("Tippsummenbereich der Zahlen %1 bis %2 - Tippsummen %3 - %4")
                .arg(zaehlung_.von)
                .arg(zaehlung_.bis)
                .arg(g.kleinste)
                .arg(g.groesste));
    Summenbereich_ = {g.kleinste, g.groesste, zaehlung_.typ};
    gezoomt_ = false;
}

void frmTippsummen::Graph_Zoom()
{
    const int a = Slider1_[0]->value();
    const int b = Slider1_[1]->value();
    zeichne(a, b, QStringLiteral("Zoombereich - Tippsummen %1 - %2").arg(a).arg(b));
    Summenbereich_.UntereSumme = a;
    Summenbereich_.ObereSumme = b;
    gezoomt_ = true;
    cmdButton_[1]->setEnabled(true);
}

void frmTippsummen::Slider_Bewegt()
{
    if (gezaehlt_)
        Graph_Zoom();
}

void frmTippsummen::Slider_Losgelassen()
{
    if (!gezaehlt_)
        return;
    Graph_Zoom();
    txtVon_->setFocus();
    cmdButton_[4]->setEnabled(true);
}

void frmTippsummen::Zoom_Durchschnitt()
{
    // The bars on display: the whole range, or the zoom between the two sliders.
    const int a = gezoomt_ ? Slider1_[0]->value() : zaehlung_.grenzen.kleinste;
    const int b = gezoomt_ ? Slider1_[1]->value() : zaehlung_.grenzen.groesste;
    const ZoomBereich z = ZoomAufDurchschnitt(zaehlung_, a, b);
    {
        const QSignalBlocker b0(Slider1_[0]), b1(Slider1_[1]);
        Slider1_[0]->setValue(z.lo);   // limited to its own range by the slider
        Slider1_[1]->setValue(z.hi);
    }
    Graph_Zoom();
}

// ====================================================================== storing

void frmTippsummen::Speichern_Fragen()
{
    cmdButton_[4]->setEnabled(false);
    const int antwort = ShowPlainMsgBox(
        QStringLiteral("Möchten Sie den Tippsummenbereich %1 - %2 für den Keno-Typ %3 speichern?")
                .arg(Summenbereich_.UntereSumme)
                .arg(Summenbereich_.ObereSumme)
                .arg(Summenbereich_.Typ)
            + kZeilenumbruch
            + QStringLiteral("Dieser Bereich wird dann zukünftig als Vorgabe bei der Erstellung der Tippreihen verwendet."),
        vbYesNo + vbQuestion, QStringLiteral("Tippsummenbereich als Vorgabe speichern"));
    MsgAntwort = QString::number(antwort);
    if (antwort != vbYes) {
        cmdButton_[4]->setEnabled(true);
        return;
    }
    Sanduhr(true);
    const Ergebnis e = Tippsummenbereich_speichern(IniDatei, Summenbereich_.Typ, Summenbereich_.UntereSumme,
                                                   Summenbereich_.ObereSumme);
    Sanduhr(false);
    if (e) {
        setStatus(QStringLiteral("Der neue Tippsummenbereich wurde gespeichert"));
        return;
    }
    setStatus(QStringLiteral("Fehler beim Speichern des Tippsummenbereiches"));
    ShowMsgBox(QStringLiteral("Der neue Tippsummenbereich konnte nicht gespeichert werden!") + kZeilenumbruch
                   + QStringLiteral("Möglicherweise ist die Quotara.ini defekt.") + kZeilenumbruch + kZeilenumbruch + e.grund,
               vbOKOnly + vbInformation, QStringLiteral("Fehler beim Speichern"));
}
