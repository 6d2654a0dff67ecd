#include "platform/chart_ui.h"

#include "platform/atomicfile.h"

#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QCursor>
#include <QFontDatabase>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalBarSeries>
#include <QImageWriter>
#include <QLegend>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPieSeries>
#include <QPieSlice>
#include <QToolTip>
#include <QValueAxis>
#include <cmath>

namespace platform {

namespace {

QString schriftFamilie()
{
    static const QString familie = QFontDatabase::families().contains(QStringLiteral("Verdana"))
                                       ? QStringLiteral("Verdana")
                                       : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return familie;
}

// A step of 1, 2 or 5 times a power of ten that divides 0..hoechst into about five parts.
qint64 schritt(qint64 hoechst)
{
    qint64 s = 1;
    while (true) {
        for (int f : {1, 2, 5}) {
            if (s * f * 5 >= hoechst)
                return s * f;
        }
        s *= 10;
    }
}

} // namespace

Diagramm::Diagramm(QWidget* parent) : QChartView(parent)
{
    titelSchrift_ = schrift(10, true);
    fussSchrift_ = schrift(9, false);
    achsenSchrift_ = schrift(8, false);
    auto* c = new QChart();
    c->setBackgroundRoundness(0);
    c->setMargins(QMargins(4, 4, 4, 4));
    c->legend()->hide();
    c->setAnimationOptions(QChart::NoAnimation);
    // The view hands back the chart it made for itself instead of deleting it.
    QChart* eigenes = chart();
    setChart(c);
    delete eigenes;
    fussItem_ = new QGraphicsSimpleTextItem(c);
    fussItem_->setZValue(20);
    connect(c, &QChart::plotAreaChanged, this, [this] { textePlatzieren(); });
    neuZeichnen();
}

Diagramm::~Diagramm() = default;

QFont Diagramm::schrift(double punkt, bool fett, const QString& familie)
{
    QFont f(familie.isEmpty() ? schriftFamilie() : familie);
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(punkt > 0 ? punkt : 8);
    f.setBold(fett);
    return f;
}

void Diagramm::beginUpdate() { ++updateTiefe_; }

void Diagramm::endUpdate()
{
    if (updateTiefe_ > 0)
        --updateTiefe_;
    if (updateTiefe_ == 0 && veraltet_)
        neuZeichnen();
}

void Diagramm::clearPoints()
{
    punkte_.clear();
    neuZeichnen();
}

void Diagramm::setPointCount(int anzahl)
{
    punkte_ = QVector<DiagrammPunkt>(std::max(0, anzahl));
    neuZeichnen();
}

void Diagramm::setPoint(int i, const QString& label, qint64 wert, const QString& beschreibung,
                        const QString& punktText)
{
    if (i < 1 || i > pointCount())
        return;
    punkte_[i - 1] = DiagrammPunkt{label, wert, beschreibung, punktText};
    neuZeichnen();
}

void Diagramm::setPoints(const QVector<DiagrammPunkt>& punkte)
{
    punkte_ = punkte;
    neuZeichnen();
}

DiagrammPunkt Diagramm::point(int i) const
{
    if (i < 1 || i > pointCount())
        return {};
    return punkte_[i - 1];
}

void Diagramm::setArt(Art art)
{
    art_ = art;
    neuZeichnen();
}

void Diagramm::setLegende(bool mitLegende)
{
    legende_ = mitLegende;
    neuZeichnen();
}

void Diagramm::setAusrichtung(Ausrichtung ausrichtung)
{
    ausrichtung_ = ausrichtung;
    neuZeichnen();
}

void Diagramm::setTitel(const QString& titel)
{
    titel_ = titel;
    neuZeichnen();
}

void Diagramm::setFusszeile(const QString& text)
{
    fusszeile_ = text;
    neuZeichnen();
}

void Diagramm::setTitelSchrift(double punkt, bool fett)
{
    titelSchrift_ = schrift(punkt, fett);
    neuZeichnen();
}

void Diagramm::setFusszeilenSchrift(double punkt, bool fett)
{
    fussSchrift_ = schrift(punkt, fett);
    neuZeichnen();
}

void Diagramm::setAchsenSchrift(double punkt, bool fett)
{
    achsenSchrift_ = schrift(punkt, fett, achsenFamilie_);
    neuZeichnen();
}

void Diagramm::setAchsenFamilie(const QString& familie)
{
    achsenFamilie_ = familie;
    achsenSchrift_ = schrift(achsenSchrift_.pointSizeF(), achsenSchrift_.bold(), achsenFamilie_);
    neuZeichnen();
}

void Diagramm::setHintergrund(const QColor& farbe)
{
    hintergrund_ = farbe;
    neuZeichnen();
}

void Diagramm::setBalkenFarbe(const QColor& farbe)
{
    balkenFarbe_ = farbe;
    neuZeichnen();
}

double Diagramm::mittelwert() const
{
    if (punkte_.isEmpty())
        return 0;
    long double summe = 0;
    for (const auto& p : punkte_)
        summe += p.wert;
    return static_cast<double>(summe / punkte_.size());
}

void Diagramm::neuZeichnen()
{
    if (updateTiefe_ > 0) {
        veraltet_ = true;
        return;
    }
    veraltet_ = false;
    QChart* c = chart();
    c->removeAllSeries();
    datenSerie_ = nullptr;
    for (QAbstractAxis* a : c->axes())
        c->removeAxis(a), delete a;
    qDeleteAll(punktItems_);
    punktItems_.clear();

    c->setTitle(titel_);
    c->setTitleFont(titelSchrift_);
    c->setPlotAreaBackgroundBrush(hintergrund_);
    c->setPlotAreaBackgroundVisible(true);
    c->legend()->setFont(achsenSchrift_);

    const int n = pointCount();
    if (art_ == Art::Torte) {
        auto* torte = new QPieSeries();
        for (int i = 0; i < n; ++i) {
            auto* stueck = torte->append(punkte_[i].label, static_cast<qreal>(std::max<qint64>(0, punkte_[i].wert)));
            connect(stueck, &QPieSlice::hovered, this, [this, i](bool an) { zeigeBeschreibung(an, i); });
        }
        torte->setPieSize(0.75);
        c->addSeries(torte);
        datenSerie_ = torte;
        c->legend()->setVisible(legende_);
        c->legend()->setAlignment(Qt::AlignRight);
    } else if (n > 0) {
        c->legend()->hide();
        const bool liegend = ausrichtung_ == Ausrichtung::Waagerecht;
        auto* satz = new QBarSet(QString());
        satz->setColor(balkenFarbe_);
        satz->setBorderColor(balkenFarbe_.darker(130));
        qint64 hoechst = 0, tiefst = 0;
        for (const auto& p : punkte_) {
            satz->append(static_cast<qreal>(p.wert));
            hoechst = std::max(hoechst, p.wert);
            tiefst = std::min(tiefst, p.wert);
        }
        connect(satz, &QBarSet::hovered, this, [this](bool an, int index) { zeigeBeschreibung(an, index); });
        QAbstractBarSeries* balken = liegend ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries())
                                             : static_cast<QAbstractBarSeries*>(new QBarSeries());
        balken->append(satz);
        balken->setBarWidth(0.7);
        c->addSeries(balken);
        datenSerie_ = balken;

        // Labels stand at the bars they belong to; QCategoryAxis wants distinct texts, so a
        // repeated label gets invisible zero-width characters appended.
        auto* kategorien = new QCategoryAxis();
        kategorien->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        kategorien->setRange(-0.5, n - 0.5);
        kategorien->setGridLineVisible(false);
        kategorien->setLabelsFont(achsenSchrift_);
        kategorien->setReverse(liegend);   // lying bars: point 1 at the top
        QHash<QString, int> vorkommen;
        for (int i = 0; i < n; ++i) {
            const QString& label = punkte_[i].label;
            if (label.isEmpty())
                continue;
            const int k = vorkommen[label]++;
            kategorien->append(label + QString(k, QChar(0x200B)), i);
        }
        auto* werte = new QValueAxis();
        const qint64 s = schritt(std::max<qint64>(1, hoechst - tiefst));
        // room above the highest bar for its point text
        const qint64 oben = static_cast<qint64>(std::ceil(hoechst * 1.08 / s)) * s;
        const qint64 unten = tiefst < 0 ? -static_cast<qint64>(std::ceil(-tiefst * 1.08 / s)) * s : 0;
        werte->setRange(static_cast<qreal>(unten), static_cast<qreal>(std::max(oben, unten + s)));
        werte->setTickCount(static_cast<int>((std::max(oben, unten + s) - unten) / s) + 1);
        werte->setLabelFormat(QStringLiteral("%.0f"));
        werte->setLabelsFont(achsenSchrift_);
        c->addAxis(kategorien, liegend ? Qt::AlignLeft : Qt::AlignBottom);
        c->addAxis(werte, liegend ? Qt::AlignBottom : Qt::AlignLeft);
        balken->attachAxis(kategorien);
        balken->attachAxis(werte);

        // the mean as a dashed red line across all bars
        auto* mitte = new QLineSeries();
        const qreal m = mittelwert();
        if (liegend) {
            mitte->append(m, -0.5);
            mitte->append(m, n - 0.5);
        } else {
            mitte->append(-0.5, m);
            mitte->append(n - 0.5, m);
        }
        QPen stift(Qt::red);
        stift.setStyle(Qt::DashLine);
        stift.setWidth(2);
        mitte->setPen(stift);
        c->addSeries(mitte);
        mitte->attachAxis(kategorien);
        mitte->attachAxis(werte);

        punktItems_.resize(n);
        for (int i = 0; i < n; ++i) {
            if (punkte_[i].punktText.isEmpty())
                continue;
            auto* t = new QGraphicsSimpleTextItem(punkte_[i].punktText, c);
            t->setFont(achsenSchrift_);
            t->setZValue(10);
            punktItems_[i] = t;
        }
    } else {
        c->legend()->hide();
    }

    fussItem_->setText(fusszeile_);
    fussItem_->setFont(fussSchrift_);
    fussItem_->setVisible(!fusszeile_.isEmpty());
    const int fussHoehe = fusszeile_.isEmpty() ? 0 : QFontMetrics(fussSchrift_).height() + 4;
    c->setMargins(QMargins(4, 4, 4, 4 + fussHoehe));
    textePlatzieren();
}

void Diagramm::textePlatzieren()
{
    QChart* c = chart();
    if (!c)
        return;
    const QRectF g = c->geometry();
    if (fussItem_->isVisible()) {
        const QRectF r = fussItem_->boundingRect();
        fussItem_->setPos(g.left() + (g.width() - r.width()) / 2, g.bottom() - r.height() - 4);
    }
    if (!datenSerie_ || punktItems_.isEmpty())
        return;
    const bool liegend = ausrichtung_ == Ausrichtung::Waagerecht;
    for (int i = 0; i < punktItems_.size(); ++i) {
        QGraphicsSimpleTextItem* t = punktItems_[i];
        if (!t)
            continue;
        const qreal w = static_cast<qreal>(punkte_[i].wert);
        const QRectF r = t->boundingRect();
        if (liegend) {
            const QPointF p = c->mapToPosition(QPointF(w, i), datenSerie_);
            t->setPos(p.x() + 3, p.y() - r.height() / 2);
        } else {
            const QPointF p = c->mapToPosition(QPointF(i, w), datenSerie_);
            t->setPos(p.x() - r.width() / 2, p.y() - r.height() - 1);
        }
    }
}

void Diagramm::zeigeBeschreibung(bool an, int index)
{
    if (!an || index < 0 || index >= pointCount()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(QCursor::pos(), punkte_[index].beschreibung, this);
}

void Diagramm::mouseReleaseEvent(QMouseEvent* e)
{
    QChartView::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton)
        emit geklickt();
}

void Diagramm::resizeEvent(QResizeEvent* e)
{
    QChartView::resizeEvent(e);
    textePlatzieren();
}

QImage Diagramm::bild()
{
    if (QGraphicsLayout* l = chart()->layout())
        l->activate();
    QImage img = grab().toImage();
    // the layout settles on the first paint; the texts follow it
    textePlatzieren();
    img = grab().toImage();
    return img.convertToFormat(QImage::Format_RGB32);
}

bool Diagramm::Save(const QString& pfad)
{
    saveFehler_.clear();
    QByteArray daten;
    {
        QBuffer puffer(&daten);
        puffer.open(QIODevice::WriteOnly);
        QImageWriter schreiber(&puffer, "bmp");
        if (!schreiber.write(bild())) {
            saveFehler_ = QStringLiteral("Das Bild konnte nicht erzeugt werden.");
            return false;
        }
    }
    AtomicFile datei(pfad);
    if (!datei.open() || !datei.write(daten) || !datei.commit()) {
        saveFehler_ = datei.errorString();
        return false;
    }
    return true;
}

} // namespace platform
