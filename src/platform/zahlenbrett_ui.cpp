/*
 * Lays out, paints and hit-tests a set of boxes placed in twips, and wraps one such set in a
 * widget. rechteck converts a box from twips to pixels anew on each call; painting, hit-testing,
 * repaint areas and the size hint go through it and so agree with each other. A mouse press is
 * resolved to a box index and handed to klicken, which may switch the box and then reports the
 * click. Mouse moves and leaving the widget feed ueber, which sets the cursor and reports a change
 * of box.
 */
#include "platform/zahlenbrett_ui.h"

#include "platform/twips_ui.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

namespace platform {

// With ursprung (60, 60), teilung 540 x 540 and groesse 510 x 510, cell (2, 1) starts at (1140,
// 600); the gap to the next box is 540 - 510 = 30 twips.
std::vector<QRect> Kaestchen::raster(const std::vector<QPoint>& zellen, QPoint ursprung, QSize teilung, QSize groesse)
{
    std::vector<QRect> r;
    r.reserve(zellen.size());
    for (const QPoint& z : zellen)
        r.emplace_back(QPoint(ursprung.x() + teilung.width() * z.x(), ursprung.y() + teilung.height() * z.y()), groesse);
    return r;
}

void Kaestchen::setPlaetze(std::vector<QRect> twips)
{
    // Colours, fonts and form are kept. After a switch to fewer boxes old indices may be out of
    // range, and the accessors do not check them.
    felder_.assign(twips.size(), Feld{});
    for (size_t i = 0; i < twips.size(); ++i)
        felder_[i].twips = twips[i];
}

void Kaestchen::setFarben(int zustand, const Farben& farben)
{
    if (zustand < 0)
        return;
    // States skipped on the way get black text on nothing: setFarben(2, ...) on an empty table
    // also creates 0 and 1 that way.
    if (static_cast<size_t>(zustand) >= farben_.size())
        farben_.resize(static_cast<size_t>(zustand) + 1, Farben{QColor(), Qt::black});
    farben_[static_cast<size_t>(zustand)] = farben;
}

Kaestchen::Farben Kaestchen::farben(int zustand) const
{
    if (zustand >= 0 && static_cast<size_t>(zustand) < farben_.size())
        return farben_[static_cast<size_t>(zustand)];
    return {QColor(), Qt::black};
}

void Kaestchen::setMarkenSchrift(const QFont& schrift, const QColor& farbe, int versatzY)
{
    markenSchrift_ = schrift;
    markenFarbe_ = farbe;
    markenVersatz_ = versatzY;
}

QRect Kaestchen::rechteck(int i, const QWidget* bezug, QPoint versatz) const
{
    const QRect t = platz(i);
    return twipsRect(t.x(), t.y(), t.width(), t.height(), bezug).translated(versatz);
}

QRect Kaestchen::umriss(const QWidget* bezug) const
{
    QRect u;
    // Uniting with a null rectangle yields the other one, so the first box needs no special case
    // and no boxes give a null rectangle.
    for (int i = 0; i < anzahl(); ++i)
        u |= rechteck(i, bezug);
    return u;
}

int Kaestchen::feldBei(QPoint pos, const QWidget* bezug, QPoint versatz) const
{
    // Backwards, because zeichnen paints upwards from 0 and a later box covers an earlier one.
    for (int i = anzahl() - 1; i >= 0; --i)
        if (rechteck(i, bezug, versatz).contains(pos))
            return i;
    return -1;
}

void Kaestchen::zeichnen(QPainter& p, const QWidget* bezug, QPoint versatz) const
{
    // The painter belongs to the caller, who gets its pen, brush, font and render hint back at the
    // restore.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, form_ == Form::Kugel);
    for (int i = 0; i < anzahl(); ++i) {
        const Feld& f = felder_[static_cast<size_t>(i)];
        const Farben c = farben(f.zustand);
        const QRect r = rechteck(i, bezug, versatz);
        if (form_ == Form::Kugel) {
            const QRectF k = QRectF(r).adjusted(1, 1, -1, -1);
            // The light spot sits a fifth of the width and height up and left of the centre: for a
            // ball 30 pixels wide, 6 pixels each way, fading over a radius of 21.
            QRadialGradient verlauf(k.center() - QPointF(k.width() / 5, k.height() / 5), k.width() * 0.7);
            verlauf.setColorAt(0, c.hintergrund.lighter(160));
            verlauf.setColorAt(1, c.hintergrund);
            p.setBrush(verlauf);
            p.setPen(c.rahmen.isValid() ? c.rahmen : c.hintergrund.darker(140));
            p.drawEllipse(k);
        } else {
            if (c.hintergrund.isValid())
                p.fillRect(r, c.hintergrund);
            if (c.rahmen.isValid()) {
                p.setPen(c.rahmen);
                p.setBrush(Qt::NoBrush);
                // drawRect with a thin pen covers one pixel more than the width and height, so one
                // is taken off to keep the frame inside the area that setZustand repaints.
                p.drawRect(r.adjusted(0, 0, -1, -1));
            }
        }
        if (!f.text.isEmpty()) {
            p.setFont(f.klein ? kleineSchrift_ : schrift_);
            p.setPen(c.text);
            p.drawText(r, Qt::AlignCenter, f.text);
        }
        if (!f.marke.isEmpty()) {
            p.setFont(markenSchrift_);
            p.setPen(markenFarbe_);
            p.drawText(r.translated(0, twipsToPixelsY(markenVersatz_, bezug)), Qt::AlignCenter, f.marke);
        }
    }
    p.restore();
}

// ---- the widget

Zahlenbrett::Zahlenbrett(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt sends moves only while a button is held, and ueber would miss plain
    // hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void Zahlenbrett::setText(int i, const QString& text)
{
    if (k_.text(i) == text)
        return;
    k_.setText(i, text);
    update(k_.rechteck(i, this));
}

void Zahlenbrett::setMarke(int i, const QString& marke)
{
    if (k_.marke(i) == marke)
        return;
    k_.setMarke(i, marke);
    update();                       // the mark may reach beyond its box
}

void Zahlenbrett::setZustand(int i, int zustand)
{
    if (k_.zustand(i) == zustand)
        return;
    k_.setZustand(i, zustand);
    update(k_.rechteck(i, this));
}

void Zahlenbrett::setKlein(int i, bool klein)
{
    if (k_.klein(i) == klein)
        return;
    k_.setKlein(i, klein);
    update(k_.rechteck(i, this));
}

void Zahlenbrett::klicken(int i, Qt::MouseButton taste)
{
    // Needed because callers may pass any index, while the box accessors below do not check
    // theirs.
    if (i < 0 || i >= k_.anzahl())
        return;
    if (umschaltbar_ && taste == Qt::LeftButton) {
        // A state other than 1 counts as off, so 2 becomes 1. The switch comes before both
        // signals, so a slot of geklickt already reads the new state.
        setZustand(i, an(i) ? 0 : 1);
        emit umgeschaltet(i, an(i));
    }
    emit geklickt(i, taste);
}

QSize Zahlenbrett::sizeHint() const
{
    const QRect u = k_.umriss(this);
    // right() is left + width - 1, hence the + 1; the size reaches from the widget's origin and so
    // includes the margin before the first box. Without boxes it is 0 x 0.
    return QSize(u.right() + 1, u.bottom() + 1).expandedTo(QSize(0, 0));
}

void Zahlenbrett::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    k_.zeichnen(p, this);
}

void Zahlenbrett::mousePressEvent(QMouseEvent* event)
{
    const int i = feldBei(event->position().toPoint());
    if (i < 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    klicken(i, event->button());
}

void Zahlenbrett::mouseMoveEvent(QMouseEvent* event)
{
    ueber(feldBei(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void Zahlenbrett::leaveEvent(QEvent* event)
{
    ueber(-1);
    QWidget::leaveEvent(event);
}

void Zahlenbrett::ueber(int i)
{
    if (i == ueber_)
        return;
    ueber_ = i;
    if (i < 0)
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
    emit ueberFeld(i);
}

} // namespace platform
