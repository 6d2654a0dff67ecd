/*
 * Builds the panel with which the user shifts the print margins in small steps. Each arrow click
 * goes through pfeil, which changes justierung_ in memory and refreshes the two counters; the file
 * is written only by a click on the open safe. That safe therefore doubles as the sign of steps
 * waiting to be saved: releasing an arrow shows it, a successful save hides it. oeffnen must
 * supply the state's file first, as it loads the values the steps start from.
 */
#include "slips/windrose_ui.h"

#include "core/modSevMsgbox.h"
#include "platform/tooltip.h"
#include "platform/twips_ui.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

using platform::twipsRect;

namespace {

constexpr int kBreite = 5235;
constexpr int kHoehe = 1800;
constexpr int kBild = 480;              // arrows and safes, twips
constexpr int kWiederholung = 400;      // ms between two steps of a held arrow

const QColor kBlau(0, 0, 255);          // &H00FF0000&

// An arrow drawn by the program: yellow on the panel's blue, pressed a shade darker, grey while
// the panel is locked.
class Pfeil : public QAbstractButton {
public:
    // drehung is in degrees clockwise, applied to an arrow that points up: 90 points right, 270
    // left.
    Pfeil(int drehung, QWidget* parent) : QAbstractButton(parent), drehung_(drehung) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The shorter side sets the scale, so the arrow keeps its shape in a button that is not
        // square.
        const double s = std::min(width(), height());
        // Moving the origin to the middle before turning makes the arrow turn about its own
        // centre; the other way round it would swing out of the button.
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(drehung_);
        // pointing up: head and shaft
        QPainterPath pfad;
        pfad.moveTo(0, -0.45 * s);
        pfad.lineTo(0.4 * s, 0);
        pfad.lineTo(0.15 * s, 0);
        pfad.lineTo(0.15 * s, 0.45 * s);
        pfad.lineTo(-0.15 * s, 0.45 * s);
        pfad.lineTo(-0.15 * s, 0);
        pfad.lineTo(-0.4 * s, 0);
        pfad.closeSubpath();
        p.setPen(QPen(Qt::white, 1.5));
        // Disabled is tested first, so a locked arrow is grey even if it is held down.
        p.setBrush(!isEnabled() ? QColor(150, 150, 170) : isDown() ? QColor(200, 160, 0) : QColor(255, 215, 0));
        p.drawPath(pfad);
    }

private:
    int drehung_;
};

// A safe drawn by the program: closed grey with its dial, or open with the door swung aside.
class Tresor : public QAbstractButton {
public:
    Tresor(bool offen, QWidget* parent) : QAbstractButton(parent), offen_(offen) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double s = std::min(width(), height());
        // The body ends at 0.9 of the side, which leaves room on the right for the open door
        // reaching to 0.98.
        const QRectF koerper(0.1 * s, 0.15 * s, 0.8 * s, 0.7 * s);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(koerper);
        if (!offen_) {
            p.setBrush(QColor(190, 190, 190));
            p.drawRect(koerper.adjusted(0.06 * s, 0.06 * s, -0.06 * s, -0.06 * s));
            p.setBrush(QColor(90, 90, 90));
            p.drawEllipse(koerper.center(), 0.12 * s, 0.12 * s);
            // The pointer of the dial, from its centre straight up to its rim.
            p.drawLine(koerper.center(), koerper.center() + QPointF(0, -0.12 * s));
            return;
        }
        p.setBrush(QColor(40, 40, 40));   // the empty inside
        p.drawRect(koerper.adjusted(0.06 * s, 0.06 * s, -0.06 * s, -0.06 * s));
        QPolygonF tuer;                    // the door, opened to the right
        tuer << QPointF(koerper.right(), koerper.top()) << QPointF(0.98 * s, 0.05 * s)
             << QPointF(0.98 * s, 0.95 * s) << QPointF(koerper.right(), koerper.bottom());
        p.setBrush(QColor(190, 190, 190));
        p.drawPolygon(tuer);
        p.setBrush(isEnabled() ? QColor(0, 170, 0) : QColor(120, 120, 120));   // the hint to click: a green dot inside
        p.drawEllipse(koerper.center(), 0.1 * s, 0.1 * s);
    }

private:
    bool offen_;
};

// The label belongs to parent, so callers may drop the returned pointer when the text never
// changes. White text is needed against the blue that paintEvent fills in.
QLabel* label(QWidget* parent, const char* name, const QString& text, double punkte)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(punkte);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(pal);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

} // namespace

// Creates all children with this widget as parent, so Qt deletes them with the panel. The object
// names let the parts be found by name from outside.
PicWindrose::PicWindrose(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PicWindrose"));
    resize(platform::twipsToPixelsX(kBreite, this), platform::twipsToPixelsY(kHoehe, this));

    struct Bild {
        const char* name;
        int links, oben, drehung;
        const char* tip;
    };
    // Indexed by Richtung in the loop below, so the rows must stay in the order of that enum;
    // swapped rows would give an arrow the wrong picture and tip for its step. The arrows form a
    // cross around the safe at (960, 660): each is offset by 540 with a size of 480, leaving a gap
    // of 60.
    const Bild bilder[4] = {
        {"imgTop", 960, 120, 0, "verringert den  Abstand zum oberen Rand um 1/10 mm"},
        {"imgBottom", 960, 1200, 180, "vergrößert den Abstand zum oberen Rand um 1/10 mm"},
        {"imgLeft", 420, 660, 270, "verringert den  Abstand zum linken Rand um 1/10 mm"},
        {"imgRight", 1500, 660, 90, "vergrößert den  Abstand zum linken Rand um 1/10 mm"},
    };
    for (int r = Oben; r <= Rechts; ++r) {
        const Bild& b = bilder[r];
        auto* a = new Pfeil(b.drehung, this);
        a->setObjectName(QString::fromLatin1(b.name));
        a->setGeometry(twipsRect(b.links, b.oben, kBild, kBild, this));
        a->setToolTip(QString::fromUtf8(b.tip));
        // Makes a held arrow emit clicked again and again, which pfeil counts as steps.
        a->setAutoRepeat(true);
        connect(a, &QAbstractButton::clicked, this, [this, r] { pfeil(static_cast<Richtung>(r)); });
        img_[r] = a;
    }
    const QString tresorTip = QStringLiteral("speichert die Einstellungen der Ränder");
    imgSafeClose_ = new Tresor(false, this);
    imgSafeClose_->setObjectName(QStringLiteral("imgSafeClose"));
    imgSafeOpen_ = new Tresor(true, this);
    imgSafeOpen_->setObjectName(QStringLiteral("imgSafeOpen"));
    // Both safes share one place. The closed one has no click handler and stays visible
    // underneath; showing or hiding the open one on top switches the picture.
    for (QAbstractButton* t : {imgSafeClose_, imgSafeOpen_}) {
        t->setGeometry(twipsRect(960, 660, kBild, kBild, this));
        t->setToolTip(tresorTip);
    }
    imgSafeOpen_->raise();
    imgSafeOpen_->hide();
    connect(imgSafeOpen_, &QAbstractButton::clicked, this, &PicWindrose::imgSafeOpen_Click);

    const int zeile = 255;
    label(this, "lblTop", QStringLiteral("Oben"), 8.25)->setGeometry(twipsRect(120, 180, 480, zeile, this));
    lblCountTop_ = label(this, "lblCountTop", QStringLiteral("0"), 9);
    lblCountTop_->setGeometry(twipsRect(600, 180, 360, zeile, this));
    label(this, "lblLeft", QStringLiteral("Links"), 8.25)->setGeometry(twipsRect(120, 1320, 480, zeile, this));
    lblCountLeft_ = label(this, "lblCountLeft", QStringLiteral("0"), 9);
    lblCountLeft_->setGeometry(twipsRect(600, 1320, 360, zeile, this));
    const char* info[3] = {"Zum Speichern auf den offenen Tresor klicken",
                           "Maustaste gedrückt halten,um größere Änderungen einzugeben.",
                           "Maßänderungen erfolgen in Schritten zu 1/10 mm."};
    // The tops run downwards in value, so the last text stands highest and the first, about
    // saving, lowest. Each is 450 high, so the one at 60 ends at 510, where the next begins.
    const int infoOben[3] = {960, 510, 60};
    for (int i = 0; i < 3; ++i) {
        QLabel* l = label(this, QStringLiteral("lblRoseInfo(%1)").arg(i).toLatin1().constData(), QString::fromUtf8(info[i]), 8.25);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setGeometry(twipsRect(2160, infoOben[i], kBreite - 2160 - 60, 450, this));
    }

    Command1_ = new QPushButton(QStringLiteral("&Schließen"), this);
    Command1_->setObjectName(QStringLiteral("Command1"));
    Command1_->setGeometry(twipsRect(3780, 1320, 1320, 375, this));
    Command1_->setToolTip(platform::ToolTipText(QStringLiteral("Schließen"), QStringLiteral("aublenden des Justier-Werkzeuges")));
    // Closing only hides the panel; steps not yet saved are not written.
    connect(Command1_, &QPushButton::clicked, this, &QWidget::hide);

    setWiederholIntervall(kWiederholung);
    // A child widget would otherwise appear together with its parent; this one waits for oeffnen.
    hide();
}

// Sets the wait before the first repeat and the time between repeats alike, so a held arrow steps
// evenly from the start.
void PicWindrose::setWiederholIntervall(int ms)
{
    for (QAbstractButton* a : img_) {
        a->setAutoRepeatDelay(ms);
        a->setAutoRepeatInterval(ms);
    }
}

// Values are read and shown in the counters before the panel becomes visible. As a child it is
// raised above its siblings, which could cover it; a window of its own is left where it is.
void PicWindrose::oeffnen(const QString& landdatei)
{
    justierung_.lesen(landdatei);
    zaehlerZeigen();
    show();
    if (!isWindow())
        raise();
}

void PicWindrose::pfeil(Richtung r)
{
    // While the arrow is held, its auto-repeat steps; the click of the release steps once
    // more and opens the safe.
    const bool wiederholung = img_[r]->isDown();
    using scheine::Justierung;
    // Four arrows, two measures: up and down change the distance from the top edge, left and right
    // that from the left edge, with -1 moving towards the edge. At 400 ms, an arrow held for 1300
    // ms repeats at 400, 800 and 1200 and steps again on release, four steps in all.
    switch (r) {
    case Oben: justierung_.schritt(Justierung::Oben, -1); break;
    case Unten: justierung_.schritt(Justierung::Oben, 1); break;
    case Links: justierung_.schritt(Justierung::Links, -1); break;
    case Rechts: justierung_.schritt(Justierung::Links, 1); break;
    }
    zaehlerZeigen();
    // Waits for the release, so the safe does not open under a series of steps still running.
    if (!wiederholung)
        imgSafeOpen_->show();
}

void PicWindrose::zaehlerZeigen()
{
    lblCountLeft_->setText(justierung_.text(scheine::Justierung::Links));
    lblCountTop_->setText(justierung_.text(scheine::Justierung::Oben));
}

// A failed save leaves the safe open and the steps in justierung_, so the user can click again
// after reading the message.
void PicWindrose::imgSafeOpen_Click()
{
    if (const Ergebnis e = justierung_.speichern(); !e) {
        ShowMsgBox(e.grund, vbOKOnly + vbCritical, e.titel);
        return;
    }
    imgSafeOpen_->hide();
}

// Only the background is drawn here; arrows, safes and labels are children and paint themselves
// over it.
void PicWindrose::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), kBlau);
}
