#pragma once
// The chart of the statistics windows: bars (upright or lying) or a pie over numbered points,
// each point with a label (axis text, may be empty and may repeat), a whole-number value, a
// description (shown as the tool tip of its bar or slice) and a point text (a short text
// drawn at the end of its bar, may be empty). Title and footer with their own fonts; the mean
// of the values shown is drawn over the bars as a dashed red line. Save() writes the chart as
// shown into a Windows bitmap file.
//
// How to use it:
//   auto* graph = new platform::Diagramm(this);
//   graph->beginUpdate();                       // nothing is redrawn until endUpdate()
//   graph->clearPoints();
//   graph->setPointCount(70);
//   for (int i = 1; i <= graph->pointCount(); ++i)
//       graph->setPoint(i, i % 5 == 0 ? QString::number(i) : QString(), wert[i],
//                       QStringLiteral("Zahl %1: %2 x ").arg(i).arg(wert[i]), QString());
//   graph->setTitel(QStringLiteral("..."));
//   graph->setTitelSchrift(10, true);
//   graph->setFusszeile(QStringLiteral("Stand: ..."));
//   graph->endUpdate();
//   graph->setArt(platform::Diagramm::Art::Torte);       // pie; setLegende(true) lists the slices
//   graph->setAusrichtung(platform::Diagramm::Ausrichtung::Waagerecht);   // lying bars
//   graph->setTag(QStringLiteral("Zahlen(12).bmp"));
//   graph->setInSchritten(true);   // hundreds of bars: the bars in one pass, the rest in the next
//   connect(graph, &platform::Diagramm::geklickt, this, ...);
//   if (const Ergebnis e = graph->Save(pfad); !e) ... e.grund is the German reason
// Points are counted from 1. The fonts are "Verdana" where it is installed, else the default
// sans serif font; a chart may give its axis font a family of its own.
// Bars after bars of the same orientation are redrawn in place: the bars, axes and mean line
// stay and take the new values, labels and scales, so that a zoom stepping over hundreds of
// bars redraws in a frame. The chart looks as if drawn afresh.
#include "platform/ergebnis.h"

#include <QAbstractSeries>
#include <QChartView>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <utility>

#include "platform/diagrammpunkt.h"

class QBarSet;
class QCategoryAxis;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QValueAxis;

namespace platform {

class Diagramm : public QChartView {
    Q_OBJECT
public:
    enum class Art { Balken = 0, Torte = 3 };
    enum class Ausrichtung { Waagerecht = 1, Senkrecht = 2 };

    explicit Diagramm(QWidget* parent = nullptr);
    ~Diagramm() override;

    // Batch update: changes between beginUpdate() and endUpdate() are drawn once, at the end.
    // Outside a batch every change is drawn at once.
    void beginUpdate();
    void endUpdate();

    // A chart drawn afresh as bars puts up its bars in one pass and its axes, mean line and
    // texts in the next, once the window's thread has looked at events: for charts of
    // hundreds of bars, whose drawing in one go would hold the window. Off unless set.
    // bild() and Save() draw the rest first; gezeichnet() says whether it is drawn.
    void setInSchritten(bool inSchritten) { inSchritten_ = inSchritten; }
    bool gezeichnet() const { return !achsenOffen_ && updateTiefe_ == 0 && !veraltet_; }

    void clearPoints();
    void setPointCount(int anzahl);          // points 1..anzahl, empty; below 0 counts as 0
    int pointCount() const { return static_cast<int>(punkte_.size()); }
    void setPoint(int i, const QString& label, qint64 wert, const QString& beschreibung = QString(),
                  const QString& punktText = QString());   // i outside 1..pointCount() is ignored
    void setPoints(const QVector<DiagrammPunkt>& punkte);
    DiagrammPunkt point(int i) const;        // an empty point outside 1..pointCount()
    const QVector<DiagrammPunkt>& points() const { return punkte_; }

    void setArt(Art art);
    Art art() const { return art_; }
    void setLegende(bool mitLegende);        // the slices of a pie listed beside it
    bool legende() const { return legende_; }
    void setAusrichtung(Ausrichtung ausrichtung);
    Ausrichtung ausrichtung() const { return ausrichtung_; }

    void setTitel(const QString& titel);
    QString titel() const { return titel_; }
    void setFusszeile(const QString& text);
    QString fusszeile() const { return fusszeile_; }
    void setTitelSchrift(double punkt, bool fett);
    void setFusszeilenSchrift(double punkt, bool fett);
    void setAchsenSchrift(double punkt, bool fett = false);
    // The axis font's family for this chart alone (kept when its size changes); a family that
    // is not installed is replaced by the system's sans serif substitute. Empty: the chart font.
    void setAchsenFamilie(const QString& familie);
    QFont titelSchrift() const { return titelSchrift_; }
    QFont fusszeilenSchrift() const { return fussSchrift_; }
    QFont achsenSchrift() const { return achsenSchrift_; }

    void setHintergrund(const QColor& farbe);   // behind the bars
    void setBalkenFarbe(const QColor& farbe);

    // The arithmetic mean of the values of the points shown; 0 without points.
    double mittelwert() const;

    void setTag(const QString& tag) { tag_ = tag; }
    QString tag() const { return tag_; }

    // The chart as shown, at its current size.
    QImage bild();
    // Writes bild() as a Windows bitmap to pfad; an existing file is replaced only by a
    // complete one. Fehler with the German reason when nothing was written.
    Ergebnis Save(const QString& pfad);

signals:
    void geklickt();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void neuZeichnen();
    void balkenAufbauen(bool liegend);
    void achsenAufbauen(bool liegend);
    void fertigZeichnen();
    void texteAufbauen();
    void balkenAendern(bool liegend);
    void werteUebernehmen(const QList<qreal>& werte);
    struct Kategorien {
        QStringList labels;   // distinct texts (see balkenAufbauen)
        QList<int> stellen;   // the point index each stands at
        bool operator==(const Kategorien&) const = default;
    };
    Kategorien kategorien() const;
    std::pair<qint64, qint64> werteBereich(qint64* schritt) const;
    QList<QPointF> mittellinie(bool liegend) const;
    void textePlatzieren();
    void texteEinmalPlatzieren();
    void titelUmbrechen();
    void achsenTextePlatzieren();
    qreal punktTextePlatzieren();
    void werteAchseTeilen(qreal oben);
    void raender();
    void zeigeBeschreibung(bool an, int index);
    static QFont schrift(double punkt, bool fett, const QString& familie = QString());

    QVector<DiagrammPunkt> punkte_;
    Art art_ = Art::Balken;
    Ausrichtung ausrichtung_ = Ausrichtung::Senkrecht;
    bool legende_ = false;
    QString titel_;
    QString fusszeile_;
    QFont titelSchrift_;
    QFont fussSchrift_;
    QFont achsenSchrift_;
    QString achsenFamilie_;
    QColor hintergrund_ = Qt::white;
    QColor balkenFarbe_ = QColor(0x20, 0x60, 0xC0);
    QString tag_;
    int updateTiefe_ = 0;
    bool veraltet_ = false;
    bool inSchritten_ = false;
    bool achsenOffen_ = false;   // the bars are up, their axes, mean line and texts still to come
    int zeichenLauf_ = 0;        // counts the drawings afresh in passes: a pass of an older one is dropped

    QAbstractSeries* datenSerie_ = nullptr;
    QValueAxis* werteAchse_ = nullptr;
    // The parts of a bar chart that a redraw in place changes, with what they show now.
    QBarSet* satz_ = nullptr;
    QList<qreal> satzWerte_;
    bool satzLiegend_ = false;
    QCategoryAxis* kategorien_ = nullptr;
    Kategorien kategorienGezeigt_;
    QLineSeries* mitte_ = nullptr;
    qreal basisOben_ = 0;   // the value axis' top as the values ask for it
    QGraphicsSimpleTextItem* fussItem_ = nullptr;
    QVector<QGraphicsSimpleTextItem*> punktItems_;   // index = point - 1, nullptr without text
    // Upright bars: the axis labels under the bars, drawn here so that none is cut short
    // (index = point - 1, nullptr without label), and the lines they take below the plot.
    QVector<QGraphicsSimpleTextItem*> achsenItems_;
    int achsenZeilen_ = 0;
    bool platzierend_ = false;
    bool nochmal_ = false;
};

} // namespace platform
