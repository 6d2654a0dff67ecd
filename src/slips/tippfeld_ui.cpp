#include "slips/tippfeld_ui.h"

#include "platform/farben_ui.h"
#include "platform/twips_ui.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Measures inside the field, in twips.
constexpr int kRand = 30;
constexpr int kZelle = 285;
constexpr int kRaster = 315;
constexpr int kTypLabelOben = 3210;
constexpr int kTypOben = 3400;
constexpr int kEinsatzLabelOben = 4045;
constexpr int kEinsatzOben = 4245;
constexpr int kLabelHoehe = 180;

const char* const kEinsatzTexte[] = {"1", "2", "5", "10"};

// Row and column (from 0) of number n in the field: rows of seven, or columns of ten.
QPoint feldPlatz(int n, bool zehnerSpalten)
{
    return zehnerSpalten ? QPoint((n - 1) / 10, (n - 1) % 10) : QPoint((n - 1) % 7, (n - 1) / 7);
}

} // namespace

Tippfeld::Tippfeld(QWidget* parent) : QWidget(parent), land_(LandScheinFuer(QString()))
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    resize(sizeHint());
}

void Tippfeld::setLand(const LandSchein& land)
{
    land_ = land;
    update();
}

void Tippfeld::setZahlen(const std::bitset<71>& zahlen)
{
    zahlen_ = zahlen;
    zahlen_.reset(0);
    update();
}

void Tippfeld::setTyp(int typ)
{
    typ_ = typ >= 2 && typ <= 10 ? typ : 0;
    update();
}

void Tippfeld::setEinsatz(int option)
{
    einsatz_ = option >= 0 && option <= 3 ? option : -1;
    update();
}

QSize Tippfeld::sizeHint() const
{
    return {platform::twipsToPixelsX(BreiteTwips, this), platform::twipsToPixelsY(HoeheTwips, this)};
}

QRect Tippfeld::twipsRect(int links, int oben, int breite, int hoehe) const
{
    const int x = platform::twipsToPixelsX(links, this);
    const int y = platform::twipsToPixelsY(oben, this);
    return {x, y, platform::twipsToPixelsX(links + breite, this) - x, platform::twipsToPixelsY(oben + hoehe, this) - y};
}

QRect Tippfeld::zahlRect(int zahl) const
{
    if (zahl < 1 || zahl > 70)
        return {};
    const QPoint p = feldPlatz(zahl, land_.zehnerSpalten);
    return twipsRect(kRand + p.x() * kRaster, kRand + p.y() * kRaster, kZelle, kZelle);
}

QRect Tippfeld::typRect(int typ) const
{
    if (typ < 2 || typ > 10)
        return {};
    const Typfeld& f = land_.typFeld[static_cast<size_t>(typ - 2)];
    return twipsRect(kRand + f.spalte * kRaster, kTypOben + f.zeile * kRaster, kZelle, kZelle);
}

QRect Tippfeld::einsatzRect(int option) const
{
    if (option < 0 || option > 3)
        return {};
    return twipsRect(kRand + option * kRaster, kEinsatzOben, kZelle, kZelle);
}

QRect Tippfeld::einsatzLabelRect() const
{
    return twipsRect(kRand, kEinsatzLabelOben, BreiteTwips - 2 * kRand, kLabelHoehe);
}

void Tippfeld::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::gray);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QColor rot = bgrFarbe(0xFF);
    auto zelle = [&](const QRect& r, const QString& text, bool markiert, const QColor& markiertHinten) {
        p.fillRect(r, markiert ? markiertHinten : QColor(Qt::white));
        p.setPen(markiert ? markiertHinten : rot);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(markiert ? QColor(Qt::white) : rot);
        p.drawText(r, Qt::AlignCenter, text);
    };
    QFont zahlenFont(QStringLiteral("Arial"), 10);
    p.setFont(zahlenFont);
    for (int n = 1; n <= 70; ++n)
        zelle(zahlRect(n), QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), zahlMarkiert(n), Qt::black);

    QFont klein(QStringLiteral("Arial"), 7);
    p.setFont(klein);
    p.setPen(Qt::black);
    p.drawText(twipsRect(kRand, kTypLabelOben, BreiteTwips - 2 * kRand, kLabelHoehe), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Anzahl angekreuzter Zahlen"));
    p.drawText(einsatzLabelRect(), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Einsatz in Euro"));
    p.setFont(zahlenFont);
    for (int t = 2; t <= 10; ++t)
        zelle(typRect(t), QString::number(t), typ_ == t, Qt::black);
    for (int i = 0; i < 4; ++i)
        zelle(einsatzRect(i), QString::fromLatin1(kEinsatzTexte[i]), einsatz_ == i, rot);
}

void Tippfeld::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    for (int i = 0; i < 4; ++i) {
        if (einsatzRect(i).contains(pos)) {
            emit einsatzGeklickt(i);
            return;
        }
    }
    if (einsatzLabelRect().contains(pos)) {
        emit einsatzLabelGeklickt();
        return;
    }
    for (int n = 1; n <= 70; ++n) {
        if (zahlRect(n).contains(pos)) {
            emit zahlGeklickt(n);
            return;
        }
    }
    QWidget::mousePressEvent(event);
}
