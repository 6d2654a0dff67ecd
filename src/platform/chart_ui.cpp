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
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

QString schriftFamilie()
{
    static const QString familie = QFontDatabase::families().contains(QStringLiteral("Verdana"))
                                       ? QStringLiteral("Verdana")
                                       : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return familie;
}

// A step of 1, 2 or 5 times a power of ten that divides 0..hoechst into at most teile parts.
qint64 schritt(qint64 hoechst, int teile = 5)
{
    qint64 s = 1;
    while (true) {
        for (int f : {1, 2, 5}) {
            if (s * f * teile >= hoechst)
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
    // Hundreds of bars change their places at each redraw: an index of the scene would be
    // rebuilt each time, where finding the few items under the mouse needs none; and the view
    // is painted whole, faster than clipped to a region of hundreds of rectangles.
    scene()->setItemIndexMethod(QGraphicsScene::NoIndex);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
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
    const int n = pointCount();
    const bool liegend = ausrichtung_ == Ausrichtung::Waagerecht;
    const bool balken = art_ == Art::Balken && n > 0;
    const bool inPlace = balken && satz_ && !achsenOffen_ && liegend == satzLiegend_;
    achsenOffen_ = false;   // a second pass still to come is dropped: drawn afresh here
    // forgotten first: removing them lays the chart out anew, which places the texts
    qDeleteAll(punktItems_);
    punktItems_.clear();
    qDeleteAll(achsenItems_);
    achsenItems_.clear();
    if (!inPlace) {
        datenSerie_ = nullptr;
        werteAchse_ = nullptr;
        satz_ = nullptr;
        kategorien_ = nullptr;
        mitte_ = nullptr;
        c->removeAllSeries();
        for (QAbstractAxis* a : c->axes())
            c->removeAxis(a), delete a;
    }

    titelUmbrechen();
    c->setPlotAreaBackgroundBrush(hintergrund_);
    c->setPlotAreaBackgroundVisible(true);
    c->legend()->setFont(achsenSchrift_);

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
    } else if (balken) {
        c->legend()->hide();
        if (inPlace) {
            // The texts are placed once the bars show the new points (below): placed while an
            // axis hands its new range round, they would set it back to the old points' range.
            platzierend_ = true;
            balkenAendern(liegend);
            platzierend_ = false;
        } else {
            balkenAufbauen(liegend);
            if (inSchritten_) {
                // the bars now, their axes, mean line and texts once events have been looked at
                achsenOffen_ = true;
                const int lauf = ++zeichenLauf_;
                QTimer::singleShot(1, this, [this, lauf] {
                    if (lauf == zeichenLauf_)
                        fertigZeichnen();
                });
                return;
            }
            achsenAufbauen(liegend);
        }
    } else {
        c->legend()->hide();
    }
    texteAufbauen();
}

// The rest of a chart whose bars went up in a pass of their own.
void Diagramm::fertigZeichnen()
{
    if (!achsenOffen_)
        return;
    achsenOffen_ = false;
    achsenAufbauen(ausrichtung_ == Ausrichtung::Waagerecht);
    texteAufbauen();
}

// The point texts, the axis labels under upright bars and the footer, placed.
void Diagramm::texteAufbauen()
{
    QChart* c = chart();
    const int n = pointCount();
    if (art_ == Art::Balken && n > 0) {
        // one text item per point that has the text, in the axis font
        const auto texte = [this, c, n](QString DiagrammPunkt::*text, int z) {
            QVector<QGraphicsSimpleTextItem*> items(n);
            for (int i = 0; i < n; ++i) {
                if ((punkte_[i].*text).isEmpty())
                    continue;
                items[i] = new QGraphicsSimpleTextItem(punkte_[i].*text, c);
                items[i]->setFont(achsenSchrift_);
                items[i]->setZValue(z);
            }
            return items;
        };
        punktItems_ = texte(&DiagrammPunkt::punktText, 10);
        if (ausrichtung_ != Ausrichtung::Waagerecht)
            achsenItems_ = texte(&DiagrammPunkt::label, 11);
    }

    fussItem_->setText(fusszeile_);
    fussItem_->setFont(fussSchrift_);
    fussItem_->setVisible(!fusszeile_.isEmpty());
    achsenZeilen_ = std::any_of(achsenItems_.cbegin(), achsenItems_.cend(), [](auto* t) { return t; }) ? 1 : 0;
    raender();
    textePlatzieren();
}

// Labels stand at the bars they belong to; QCategoryAxis wants distinct texts, so a repeated
// label gets invisible zero-width characters appended.
Diagramm::Kategorien Diagramm::kategorien() const
{
    Kategorien k;
    QHash<QString, int> vorkommen;
    for (int i = 0; i < pointCount(); ++i) {
        const QString& label = punkte_[i].label;
        if (label.isEmpty())
            continue;
        const int wiederholt = vorkommen[label]++;
        k.labels.append(label + QString(wiederholt, QChar(0x200B)));
        k.stellen.append(i);
    }
    return k;
}

// The value axis as the values ask for it, {bottom, top}, and its step.
std::pair<qint64, qint64> Diagramm::werteBereich(qint64* schrittWeite) const
{
    qint64 hoechst = 0, tiefst = 0;
    for (const auto& p : punkte_) {
        hoechst = std::max(hoechst, p.wert);
        tiefst = std::min(tiefst, p.wert);
    }
    const qint64 s = schritt(std::max<qint64>(1, hoechst - tiefst));
    // room above the highest bar for its point text
    const qint64 oben = static_cast<qint64>(std::ceil(hoechst * 1.08 / s)) * s;
    const qint64 unten = tiefst < 0 ? -static_cast<qint64>(std::ceil(-tiefst * 1.08 / s)) * s : 0;
    *schrittWeite = s;
    return {unten, std::max(oben, unten + s)};
}

// The mean as a line across all bars.
QList<QPointF> Diagramm::mittellinie(bool liegend) const
{
    const qreal m = mittelwert();
    const int n = pointCount();
    if (liegend)
        return {QPointF(m, -0.5), QPointF(m, n - 0.5)};
    return {QPointF(-0.5, m), QPointF(n - 0.5, m)};
}

void Diagramm::balkenAufbauen(bool liegend)
{
    QChart* c = chart();
    satz_ = new QBarSet(QString());
    satzLiegend_ = liegend;
    satz_->setColor(balkenFarbe_);
    satz_->setBorderColor(balkenFarbe_.darker(130));
    satzWerte_.clear();
    for (const auto& p : punkte_)
        satzWerte_.append(static_cast<qreal>(p.wert));
    satz_->append(satzWerte_);
    connect(satz_, &QBarSet::hovered, this, [this](bool an, int index) { zeigeBeschreibung(an, index); });
    QAbstractBarSeries* balken = liegend ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries())
                                         : static_cast<QAbstractBarSeries*>(new QBarSeries());
    balken->append(satz_);
    balken->setBarWidth(0.7);
    c->addSeries(balken);
    datenSerie_ = balken;
}

// The axes and the mean line of the bars balkenAufbauen put up.
void Diagramm::achsenAufbauen(bool liegend)
{
    QChart* c = chart();
    const int n = pointCount();
    auto* balken = static_cast<QAbstractBarSeries*>(datenSerie_);
    kategorien_ = new QCategoryAxis();
    kategorien_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    kategorien_->setRange(-0.5, n - 0.5);
    kategorien_->setGridLineVisible(false);
    kategorien_->setLabelsFont(achsenSchrift_);
    // Under upright bars the axis would cut a label short that is wider than its share
    // of the axis ("Rh..."); there the labels are drawn here, whole (achsenTextePlatzieren).
    kategorien_->setLabelsVisible(liegend);
    kategorien_->setReverse(liegend);   // lying bars: point 1 at the top
    kategorienGezeigt_ = kategorien();
    for (qsizetype j = 0; j < kategorienGezeigt_.labels.size(); ++j)
        kategorien_->append(kategorienGezeigt_.labels[j], kategorienGezeigt_.stellen[j]);
    auto* werte = new QValueAxis();
    qint64 s = 1;
    const auto [unten, oben] = werteBereich(&s);
    werte->setRange(static_cast<qreal>(unten), static_cast<qreal>(oben));
    basisOben_ = static_cast<qreal>(oben);
    werte->setTickCount(static_cast<int>((oben - unten) / s) + 1);
    werte->setLabelFormat(QStringLiteral("%.0f"));
    werteAchse_ = werte;
    werte->setLabelsFont(achsenSchrift_);
    c->addAxis(kategorien_, liegend ? Qt::AlignLeft : Qt::AlignBottom);
    c->addAxis(werte, liegend ? Qt::AlignBottom : Qt::AlignLeft);
    balken->attachAxis(kategorien_);
    balken->attachAxis(werte);

    // the mean as a dashed red line across all bars
    mitte_ = new QLineSeries();
    mitte_->append(mittellinie(liegend));
    QPen stift(Qt::red);
    stift.setStyle(Qt::DashLine);
    stift.setWidth(2);
    mitte_->setPen(stift);
    c->addSeries(mitte_);
    mitte_->attachAxis(kategorien_);
    mitte_->attachAxis(werte);
}

// The bars, axes and mean line of the chart take the points as balkenAufbauen would show them.
void Diagramm::balkenAendern(bool liegend)
{
    const int n = pointCount();
    if (satz_->color() != balkenFarbe_)
        satz_->setColor(balkenFarbe_);
    if (satz_->borderColor() != balkenFarbe_.darker(130))
        satz_->setBorderColor(balkenFarbe_.darker(130));
    QList<qreal> werte;
    werte.reserve(n);
    for (const auto& p : punkte_)
        werte.append(static_cast<qreal>(p.wert));
    werteUebernehmen(werte);

    kategorien_->setRange(-0.5, n - 0.5);
    if (kategorien_->labelsFont() != achsenSchrift_)
        kategorien_->setLabelsFont(achsenSchrift_);
    Kategorien k = kategorien();
    if (k != kategorienGezeigt_) {
        // from the end: removing a category in front of another stretches that one
        for (qsizetype j = kategorienGezeigt_.labels.size() - 1; j >= 0; --j)
            kategorien_->remove(kategorienGezeigt_.labels[j]);
        for (qsizetype j = 0; j < k.labels.size(); ++j)
            kategorien_->append(k.labels[j], k.stellen[j]);
        kategorienGezeigt_ = std::move(k);
    }

    qint64 s = 1;
    const auto [unten, oben] = werteBereich(&s);
    basisOben_ = static_cast<qreal>(oben);
    werteAchse_->setRange(static_cast<qreal>(unten), static_cast<qreal>(oben));
    werteAchse_->setTickCount(static_cast<int>((oben - unten) / s) + 1);
    if (werteAchse_->labelsFont() != achsenSchrift_)
        werteAchse_->setLabelsFont(achsenSchrift_);
    mitte_->replace(mittellinie(liegend));
}

// Each change of the bar set lays every bar out anew, and a set emptied and filled again
// makes every bar again; so the set takes the new values in as few changes as it can: the
// old values moved by the shift that keeps the most of them (a zoom moved by some steps drops
// bars at one end and adds some at the other), then the values that still differ.
void Diagramm::werteUebernehmen(const QList<qreal>& werte)
{
    const QList<qreal>& alt = satzWerte_;
    const qsizetype a = alt.size(), n = werte.size();
    if (alt == werte)
        return;
    // shift d: new value i is old value i + d, after d values removed in front (d > 0) or -d
    // put in front (d < 0)
    constexpr qsizetype kVorneEinfuegen = 16;   // a value put in front is one change each
    qsizetype bestesD = 0, wenigste = std::numeric_limits<qsizetype>::max();
    const qsizetype weitester = std::max(a, n) / 2;
    for (qsizetype d = -std::min(weitester, kVorneEinfuegen); d <= weitester; ++d) {
        const qsizetype laenge = std::max<qsizetype>(a - d, 0);
        qsizetype aenderungen = d > 0 ? 1 : -d;
        if (laenge != n)
            ++aenderungen;   // values removed or appended at the end
        for (qsizetype i = std::max<qsizetype>(-d, 0); i < std::min(n, laenge) && aenderungen < wenigste; ++i)
            if (werte[i] != alt[i + d])
                ++aenderungen;
        if (aenderungen < wenigste) {
            wenigste = aenderungen;
            bestesD = d;
        }
    }
    constexpr qsizetype kEinzeln = 48;   // beyond this many changes the set is filled anew
    if (wenigste > kEinzeln) {
        satz_->remove(0, static_cast<int>(satz_->count()));
        satz_->append(werte);
        satzWerte_ = werte;
        return;
    }
    if (bestesD > 0)
        satz_->remove(0, static_cast<int>(std::min(bestesD, a)));
    for (qsizetype i = -bestesD - 1; i >= 0; --i)
        satz_->insert(0, werte[i]);
    if (satz_->count() > n)
        satz_->remove(static_cast<int>(n), static_cast<int>(satz_->count() - n));
    else if (satz_->count() < n)
        satz_->append(werte.mid(satz_->count()));
    for (qsizetype i = 0; i < n; ++i)
        if (satz_->at(static_cast<int>(i)) != werte[i])
            satz_->replace(static_cast<int>(i), werte[i]);
    satzWerte_ = werte;
}

// Room below the plot for the footer and the axis labels drawn here.
void Diagramm::raender()
{
    const int fussHoehe = fusszeile_.isEmpty() ? 0 : QFontMetrics(fussSchrift_).height() + 4;
    const int achsenHoehe = achsenZeilen_ * static_cast<int>(std::ceil(QFontMetricsF(achsenSchrift_).lineSpacing() + 1));
    const QMargins m(4, 4, 4, 4 + fussHoehe + achsenHoehe);
    if (chart()->margins() != m)
        chart()->setMargins(m);
}

// The title on as many lines as the chart's width needs, broken between words; one word
// wider than the chart stays on its own line.
void Diagramm::titelUmbrechen()
{
    QChart* c = chart();
    // the title's line is narrower than the chart by its margins and the text's own
    const qreal breite = c->geometry().width() - 60;
    const QFontMetricsF fm(titelSchrift_);
    QStringList zeilen;
    if (breite > 0 && fm.horizontalAdvance(titel_) > breite) {
        QString zeile;
        for (const QString& wort : titel_.split(QLatin1Char(' '))) {
            const QString laenger = zeile.isEmpty() ? wort : zeile + QLatin1Char(' ') + wort;
            if (!zeile.isEmpty() && fm.horizontalAdvance(laenger) > breite) {
                zeilen << zeile;
                zeile = wort;
            } else {
                zeile = laenger;
            }
        }
        zeilen << zeile;
    } else {
        zeilen << titel_;
    }
    for (QString& z : zeilen)
        z = z.toHtmlEscaped();
    const QString titel = zeilen.join(QStringLiteral("<br>"));
    if (c->titleFont() != titelSchrift_)
        c->setTitleFont(titelSchrift_);
    if (c->title() != titel)
        c->setTitle(titel);
}

void Diagramm::textePlatzieren()
{
    // The changes made here lay the chart out anew, which calls this again: those calls only
    // ask for one more pass (at most two in all), so a layout that swings cannot recurse.
    if (platzierend_) {
        nochmal_ = true;
        return;
    }
    platzierend_ = true;
    for (int durchgang = 0; durchgang < 2; ++durchgang) {
        nochmal_ = false;
        texteEinmalPlatzieren();
        if (!nochmal_)
            break;
    }
    platzierend_ = false;
}

void Diagramm::texteEinmalPlatzieren()
{
    QChart* c = chart();
    if (!c)
        return;
    titelUmbrechen();
    const QRectF g = c->geometry();
    if (fussItem_->isVisible()) {
        const QRectF r = fussItem_->boundingRect();
        fussItem_->setPos(g.left() + (g.width() - r.width()) / 2, g.bottom() - r.height() - 4);
    }
    if (!datenSerie_ || art_ == Art::Torte)
        return;
    achsenTextePlatzieren();
    // Value labels that do not fit above the bars raise the value axis, a step at a time.
    if (!werteAchse_)
        return;
    // From the designed top each time, so that laying the chart out again never raises it
    // further: up as far as the value labels need above their bars.
    werteAchseTeilen(basisOben_);
    const qreal bedarf = punktTextePlatzieren();
    if (bedarf > werteAchse_->max()) {
        werteAchseTeilen(bedarf);
        punktTextePlatzieren();
    }
}

// The value axis up to at least oben, in steps far enough apart for their labels, which the
// axis would cut short otherwise.
void Diagramm::werteAchseTeilen(qreal oben)
{
    const QRectF flaeche = chart()->plotArea();
    const QFontMetricsF fm(achsenSchrift_);
    const bool liegend = ausrichtung_ == Ausrichtung::Waagerecht;
    const qreal unten = werteAchse_->min();
    const qreal platz = liegend ? fm.horizontalAdvance(QString::number(static_cast<qint64>(oben))) + 16 : 2 * fm.height();
    const int teile = std::clamp(static_cast<int>((liegend ? flaeche.width() : flaeche.height()) / platz), 1, 5);
    const qint64 s = schritt(std::max<qint64>(1, static_cast<qint64>(std::ceil(oben - unten))), teile);
    const qreal neu = unten + std::ceil((oben - unten) / static_cast<qreal>(s)) * static_cast<qreal>(s);
    const int ticks = static_cast<int>(std::lround((neu - unten) / static_cast<qreal>(s))) + 1;
    if (neu != werteAchse_->max())
        werteAchse_->setMax(neu);
    if (ticks != werteAchse_->tickCount())
        werteAchse_->setTickCount(ticks);
}

// Each label centred under its bar, on the first line where it stays clear of the labels
// before it: whole, else whole a line lower, else broken at its blank, else broken two lines
// lower. The lines below the plot follow the labels.
void Diagramm::achsenTextePlatzieren()
{
    if (achsenItems_.isEmpty())
        return;
    QChart* c = chart();
    const QRectF g = c->geometry();
    const QRectF flaeche = c->plotArea();
    const qreal zeile = QFontMetricsF(achsenSchrift_).lineSpacing() + 1;
    QVector<QRectF> belegt;
    qreal unterkante = flaeche.bottom() + 4;
    for (int i = 0; i < achsenItems_.size(); ++i) {
        QGraphicsSimpleTextItem* t = achsenItems_[i];
        if (!t)
            continue;
        const QString& label = punkte_[i].label;
        const qsizetype blank = label.indexOf(QLatin1Char(' '));
        const QString gebrochen = blank > 0 ? label.left(blank) + QLatin1Char('\n') + label.mid(blank + 1) : label;
        const qreal mitte = c->mapToPosition(QPointF(i, 0), datenSerie_).x();
        const std::pair<const QString*, int> versuche[] = {{&label, 0}, {&label, 1}, {&gebrochen, 0}, {&gebrochen, 2}};
        QRectF r;
        for (const auto& [text, tiefe] : versuche) {
            if (t->text() != *text)
                t->setText(*text);
            r = t->boundingRect();
            r.moveTo(std::clamp(mitte - r.width() / 2, g.left() + 1, std::max(g.left() + 1, g.right() - r.width() - 1)),
                     flaeche.bottom() + 4 + tiefe * zeile);
            if (std::none_of(belegt.cbegin(), belegt.cend(), [&](const QRectF& b) { return r.adjusted(-2, 1, 2, -1).intersects(b); }))
                break;
        }
        t->setPos(r.topLeft());
        belegt << r;
        unterkante = std::max(unterkante, r.bottom());
    }
    const int zeilen = static_cast<int>(std::ceil((unterkante - flaeche.bottom() - 4) / zeile - 0.01));
    if (zeilen != achsenZeilen_) {
        achsenZeilen_ = zeilen;
        raender();
    }
}

// Each value label at the end of its bar, clear of the dashed mean line (moved past it) and
// of the labels placed before it (moved on by a line). Gives the top of the value axis at
// which every label would stand inside the plot.
qreal Diagramm::punktTextePlatzieren()
{
    QChart* c = chart();
    const QRectF g = c->geometry();
    const QRectF flaeche = c->plotArea();
    const bool liegend = ausrichtung_ == Ausrichtung::Waagerecht;
    const qreal m = mittelwert();
    const QPointF mitte = c->mapToPosition(liegend ? QPointF(m, 0) : QPointF(0, m), datenSerie_);
    QVector<QRectF> belegt;
    const qreal unten = werteAchse_->min();
    const qreal laenge = liegend ? flaeche.width() : flaeche.height();
    qreal bedarf = 0;
    // a label reaching d pixels beyond its bar's end needs the bar at most laenge - d long
    const auto brauche = [&](qreal wert, qreal d) {
        const qreal rest = std::max(laenge - d, laenge / 4);
        bedarf = std::max(bedarf, unten + (wert - unten) * laenge / rest);
    };
    for (int i = 0; i < punktItems_.size(); ++i) {
        QGraphicsSimpleTextItem* t = punktItems_[i];
        if (!t)
            continue;
        const qreal w = static_cast<qreal>(punkte_[i].wert);
        const QSizeF gr = t->boundingRect().size();
        QRectF r;
        if (liegend) {
            const QPointF p = c->mapToPosition(QPointF(w, i), datenSerie_);
            r = QRectF(QPointF(p.x() + 3, p.y() - gr.height() / 2), gr);
            // moved only to the right, so this ends
            for (bool frei = false; !frei;) {
                frei = true;
                if (r.left() <= mitte.x() + 2 && r.right() >= mitte.x() - 2) {
                    r.moveLeft(mitte.x() + 4);
                    frei = false;
                }
                for (const QRectF& b : belegt)
                    if (r.intersects(b)) {
                        r.moveLeft(b.right() + 3);
                        frei = false;
                    }
            }
            brauche(w, r.right() - c->mapToPosition(QPointF(w, i), datenSerie_).x());
        } else {
            const QPointF p = c->mapToPosition(QPointF(i, w), datenSerie_);
            r = QRectF(QPointF(p.x() - gr.width() / 2, p.y() - gr.height() - 1), gr);
            r.moveLeft(std::clamp(r.left(), g.left() + 1, std::max(g.left() + 1, g.right() - gr.width() - 1)));
            // moved only upwards, so this ends
            for (bool frei = false; !frei;) {
                frei = true;
                if (r.top() <= mitte.y() + 2 && r.bottom() >= mitte.y() - 2) {
                    r.moveBottom(mitte.y() - 3);
                    frei = false;
                }
                for (const QRectF& b : belegt)
                    if (r.intersects(b)) {
                        r.moveBottom(b.top() - 1);
                        frei = false;
                    }
            }
            brauche(w, c->mapToPosition(QPointF(i, w), datenSerie_).y() - r.top());
        }
        t->setPos(r.topLeft());
        belegt << r;
    }
    return bedarf;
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
    fertigZeichnen();
    if (QGraphicsLayout* l = chart()->layout())
        l->activate();
    QImage img = grab().toImage();
    // the layout settles on the first paint; the texts follow it
    textePlatzieren();
    img = grab().toImage();
    return img.convertToFormat(QImage::Format_RGB32);
}

Ergebnis Diagramm::Save(const QString& pfad)
{
    QByteArray daten;
    {
        QBuffer puffer(&daten);
        puffer.open(QIODevice::WriteOnly);
        QImageWriter schreiber(&puffer, "bmp");
        if (!schreiber.write(bild()))
            return Ergebnis::fehler(QStringLiteral("Das Bild konnte nicht erzeugt werden."));
    }
    AtomicFile datei(pfad);
    if (!datei.open() || !datei.write(daten) || !datei.commit())
        return Ergebnis::fehler(datei.errorString());
    return Ergebnis::ok();
}

} // namespace platform
