/*
 * Paints one tip field and turns mouse presses into signals. All boxes sit in one list, k_, where
 * the index alone says what a box is: 0..69 the numbers, 70..78 the types 2..10, 79..82 the stakes
 * if the strip is on. anordnen rebuilds that list when the state or the strip changes, and
 * zustaendeSetzen recolours it from zahlen_, typ_ and einsatz_ after each setter. A press changes
 * none of these; the owner answers the signal by calling a setter.
 */
#include "slips/tippfeld_ui.h"

#include "core/zahlenbrett.h"
#include "platform/farben_ui.h"
#include "platform/twips_ui.h"

#include <QMouseEvent>
#include <QPainter>

using namespace scheine;

namespace {

// Measures inside the field, in twips.
constexpr int kRand = 30;
constexpr int kZelle = 285;
// Pitch of the boxes: 285 for the box and 30 for the gap. Seven columns end at 30 + 6 * 315 + 285
// = 2205, inside the width of 2265; ten rows end at 3150, above the type label at 3210.
constexpr int kRaster = 315;
constexpr int kTypLabelOben = 3210;
constexpr int kTypOben = 3400;
constexpr int kEinsatzLabelOben = 4045;
constexpr int kEinsatzOben = 4245;
constexpr int kLabelHoehe = 180;

// The boxes of the field: the numbers 1..70, then the types 2..10, then the four stakes.
constexpr int kErsterTyp = 70;
// 79, also the number of boxes when the stake strip is off.
constexpr int kErsterEinsatz = kErsterTyp + 9;

// States of a box: its colour pairs.
enum Zustand { Leer = 0, Angekreuzt = 1, EinsatzGesetzt = 2 };

const char* const kEinsatzTexte[] = {"1", "2", "5", "10"};

} // namespace

// Starts with the arrangement for an empty state name, so the field can be painted before setLand
// is called.
Tippfeld::Tippfeld(QWidget* parent) : QWidget(parent), land_(LandScheinFuer(QString()))
{
    const QColor rot = bgrFarbe(0xFF);
    k_.setFarben(Leer, {Qt::white, rot, rot});
    k_.setFarben(Angekreuzt, {Qt::black, Qt::white, Qt::black});
    k_.setFarben(EinsatzGesetzt, {rot, Qt::white, rot});
    k_.setSchrift(QFont(QStringLiteral("Arial"), 10));
    anordnen();
    resize(sizeHint());
}

// The places must be appended in the order numbers, types, stakes, since painting, hit tests and
// the rectangle methods all count on those indexes. The marks live outside k_ and are applied
// again at the end, so a rearranged field keeps them.
void Tippfeld::anordnen()
{
    std::vector<QRect> plaetze;
    for (const brett::Platz& p : brett::plaetze(brett::anordnungFuer(land_.name)))
        plaetze.emplace_back(kRand + p.spalte * kRaster, kRand + p.reihe * kRaster, kZelle, kZelle);
    for (int t = 2; t <= 10; ++t) {
        const Typfeld& f = land_.typFeld[static_cast<size_t>(t - 2)];
        // Column 3, row 1 lies at x = 30 + 3 * 315 = 975 and y = 3400 + 315 = 3715.
        plaetze.emplace_back(kRand + f.spalte * kRaster, kTypOben + f.zeile * kRaster, kZelle, kZelle);
    }
    if (einsatzStreifen_)
        for (int i = 0; i < 4; ++i)
            plaetze.emplace_back(kRand + i * kRaster, kEinsatzOben, kZelle, kZelle);
    k_.setPlaetze(std::move(plaetze));
    for (int n = 1; n <= 70; ++n)
        k_.setText(n - 1, QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    for (int t = 2; t <= 10; ++t)
        k_.setText(kErsterTyp + t - 2, QString::number(t));
    // The condition keeps the loop from touching indexes 79..82, which do not exist without the
    // strip.
    for (int i = 0; i < 4 && einsatzStreifen_; ++i)
        k_.setText(kErsterEinsatz + i, QString::fromLatin1(kEinsatzTexte[i]));
    zustaendeSetzen();
}

// typ_ 0 and einsatz_ -1 match no box, so "none" needs no case of its own.
void Tippfeld::zustaendeSetzen()
{
    for (int n = 1; n <= 70; ++n)
        k_.setZustand(n - 1, zahlMarkiert(n) ? Angekreuzt : Leer);
    for (int t = 2; t <= 10; ++t)
        k_.setZustand(kErsterTyp + t - 2, typ_ == t ? Angekreuzt : Leer);
    for (int i = 0; i < 4 && einsatzStreifen_; ++i)
        k_.setZustand(kErsterEinsatz + i, einsatz_ == i ? EinsatzGesetzt : Leer);
    update();
}

void Tippfeld::setLand(const LandSchein& land)
{
    land_ = land;
    anordnen();
}

// einsatz_ is kept while the strip is off and shows again when it returns. The size hint depends
// on the strip, so the widget resizes itself and tells a surrounding layout.
void Tippfeld::setEinsatzStreifen(bool an)
{
    if (an == einsatzStreifen_)
        return;
    einsatzStreifen_ = an;
    anordnen();
    resize(sizeHint());
    updateGeometry();
}

void Tippfeld::setZahlen(const std::bitset<71>& zahlen)
{
    zahlen_ = zahlen;
    // Bit 0 stands for no number; clearing it keeps it out of what zahlen() returns.
    zahlen_.reset(0);
    zustaendeSetzen();
}

// Values outside 2..10 become 0, so 1 or 11 clears the type box. The type is not compared with the
// count of marked numbers.
void Tippfeld::setTyp(int typ)
{
    typ_ = typ >= 2 && typ <= 10 ? typ : 0;
    zustaendeSetzen();
}

void Tippfeld::setEinsatz(int option)
{
    einsatz_ = option >= 0 && option <= 3 ? option : -1;
    zustaendeSetzen();
}

QSize Tippfeld::sizeHint() const
{
    return {platform::twipsToPixelsX(BreiteTwips, this),
            platform::twipsToPixelsY(einsatzStreifen_ ? HoeheTwips : HoeheOhneEinsatzTwips, this)};
}

// An invalid number gives a null rectangle, which contains no point; typRect and einsatzRect do
// the same.
QRect Tippfeld::zahlRect(int zahl) const { return zahl >= 1 && zahl <= 70 ? k_.rechteck(zahl - 1, this) : QRect(); }

QRect Tippfeld::typRect(int typ) const { return typ >= 2 && typ <= 10 ? k_.rechteck(kErsterTyp + typ - 2, this) : QRect(); }

QRect Tippfeld::einsatzRect(int option) const
{
    return option >= 0 && option <= 3 && einsatzStreifen_ ? k_.rechteck(kErsterEinsatz + option, this) : QRect();
}

QRect Tippfeld::einsatzLabelRect() const
{
    return platform::twipsRect(kRand, kEinsatzLabelOben, BreiteTwips - 2 * kRand, kLabelHoehe, this);
}

void Tippfeld::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::gray);
    // One pixel less on the right and bottom, because drawRect puts those lines just outside the
    // given rectangle.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setFont(QFont(QStringLiteral("Arial"), 7));
    p.setPen(Qt::black);
    p.drawText(platform::twipsRect(kRand, kTypLabelOben, BreiteTwips - 2 * kRand, kLabelHoehe, this),
               Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Anzahl angekreuzter Zahlen"));
    if (einsatzStreifen_)
        p.drawText(einsatzLabelRect(), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Einsatz in Euro"));
    k_.zeichnen(p, this);
}

void Tippfeld::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int i = k_.feldBei(pos, this);
    // Highest range first: box 81 reports option 2, the stake "5"; box 16 reports number 17. Type
    // boxes and free space fall through to QWidget, which ignores the press so that the parent
    // gets it.
    if (i >= kErsterEinsatz)
        emit einsatzGeklickt(i - kErsterEinsatz);
    else if (i >= 0 && i < kErsterTyp)
        emit zahlGeklickt(i + 1);
    else if (i < 0 && einsatzStreifen_ && einsatzLabelRect().contains(pos))
        emit einsatzLabelGeklickt();
    else
        QWidget::mousePressEvent(event);
}
