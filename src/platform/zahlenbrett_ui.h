#pragma once
// Painted boards of boxes: the 70 numbers of a play slip, or any set of boxes at places given
// in twips (a slip's tip field with its number, type and stake boxes).
//
// How to use it:
//   auto* brett = new platform::Zahlenbrett(parent);
//   std::vector<QPoint> zellen;                       // (column, row) of each box
//   for (const brett::Platz& p : brett::plaetze(a)) zellen.push_back({p.spalte, p.reihe});
//   brett->kaestchen().setPlaetze(platform::Kaestchen::raster(zellen, {60, 60}, {540, 540}, {510, 510}));
//   brett->kaestchen().setFarben(0, {Qt::white, Qt::red});   // colours of state 0
//   brett->setText(i, "07"); brett->setZustand(i, 1);
//   connect(brett, &platform::Zahlenbrett::geklickt, ...);   // box index, mouse button
// A widget that paints boxes among other things holds a Kaestchen of its own and calls
// zeichnen() and feldBei() itself.
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <vector>

class QPainter;

namespace platform {

// A set of boxes painted together. Box i (from 0) lies at a rectangle in twips; it shows its
// text, and over it its mark, in the colour pair of its state.
class Kaestchen {
public:
    enum class Form { Rechteck, Kugel };
    struct Farben {
        QColor hintergrund;        // invalid: nothing behind the text
        QColor text;
        QColor rahmen = {};        // invalid: no frame
    };

    // Boxes on a raster: box i at ursprung + teilung * zellen[i] (zellen as column, row), each
    // of the size groesse; everything in twips.
    static std::vector<QRect> raster(const std::vector<QPoint>& zellen, QPoint ursprung, QSize teilung, QSize groesse);

    // Replaces every box; texts, marks and states start empty (state 0).
    void setPlaetze(std::vector<QRect> twips);
    int anzahl() const { return static_cast<int>(felder_.size()); }
    QRect platz(int i) const { return felder_[static_cast<size_t>(i)].twips; }

    void setText(int i, const QString& text) { felder_[static_cast<size_t>(i)].text = text; }
    QString text(int i) const { return felder_[static_cast<size_t>(i)].text; }
    void setMarke(int i, const QString& marke) { felder_[static_cast<size_t>(i)].marke = marke; }
    QString marke(int i) const { return felder_[static_cast<size_t>(i)].marke; }
    void setZustand(int i, int zustand) { felder_[static_cast<size_t>(i)].zustand = zustand; }
    int zustand(int i) const { return felder_[static_cast<size_t>(i)].zustand; }
    // A box with the small font (kleineSchrift) instead of the box font.
    void setKlein(int i, bool klein) { felder_[static_cast<size_t>(i)].klein = klein; }
    bool klein(int i) const { return felder_[static_cast<size_t>(i)].klein; }

    // The colour pair of a state (0, 1, 2, ...); a state without one paints black on nothing.
    void setFarben(int zustand, const Farben& farben);
    Farben farben(int zustand) const;
    void setForm(Form form) { form_ = form; }
    void setSchrift(const QFont& schrift) { schrift_ = schrift; }
    void setKleineSchrift(const QFont& schrift) { kleineSchrift_ = schrift; }
    // The mark is drawn in its own font and colour, versatzY twips below the box (negative:
    // above).
    void setMarkenSchrift(const QFont& schrift, const QColor& farbe, int versatzY = 0);

    // Paints every box; the twips are turned into pixels for bezug's screen and put at
    // versatz (pixels) in the painter's coordinates.
    void zeichnen(QPainter& p, const QWidget* bezug, QPoint versatz = {}) const;
    // The box at pos (pixels, same coordinates as zeichnen), -1 for none; where boxes overlap
    // the one painted last.
    int feldBei(QPoint pos, const QWidget* bezug, QPoint versatz = {}) const;
    // Box i in pixels.
    QRect rechteck(int i, const QWidget* bezug, QPoint versatz = {}) const;
    // All boxes together, in pixels.
    QRect umriss(const QWidget* bezug) const;

private:
    struct Feld {
        QRect twips;
        QString text;
        QString marke;
        int zustand = 0;
        bool klein = false;
    };
    std::vector<Feld> felder_;
    std::vector<Farben> farben_;
    Form form_ = Form::Rechteck;
    QFont schrift_;
    QFont kleineSchrift_;
    QFont markenSchrift_;
    QColor markenFarbe_ = Qt::black;
    int markenVersatz_ = 0;
};

// A widget that is one Kaestchen: the number board of the number selection, the draw entry
// panel, the system evaluation (as toggles). Clicks and the box under the mouse are reported
// by index.
class Zahlenbrett : public QWidget {
    Q_OBJECT
public:
    explicit Zahlenbrett(QWidget* parent = nullptr);

    Kaestchen& kaestchen() { return k_; }
    const Kaestchen& kaestchen() const { return k_; }

    // Changes that repaint the board.
    void setText(int i, const QString& text);
    void setMarke(int i, const QString& marke);
    void setZustand(int i, int zustand);
    void setKlein(int i, bool klein);
    QString text(int i) const { return k_.text(i); }
    QString marke(int i) const { return k_.marke(i); }
    int zustand(int i) const { return k_.zustand(i); }

    // As toggles: a left click switches a box between state 0 and 1 and reports umgeschaltet.
    void setUmschaltbar(bool an) { umschaltbar_ = an; }
    bool an(int i) const { return k_.zustand(i) == 1; }

    int feldBei(QPoint pos) const { return k_.feldBei(pos, this); }
    QPoint mitte(int i) const { return k_.rechteck(i, this).center(); }
    // What a click on box i does (for a key that stands for the click).
    void klicken(int i, Qt::MouseButton taste = Qt::LeftButton);

    QSize sizeHint() const override;

signals:
    void geklickt(int i, Qt::MouseButton taste);
    void umgeschaltet(int i, bool an);
    void ueberFeld(int i);           // the box under the mouse changed; -1 when none

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void ueber(int i);

    Kaestchen k_;
    bool umschaltbar_ = false;
    int ueber_ = -1;
};

} // namespace platform
