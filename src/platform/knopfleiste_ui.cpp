/*
 * Turns a table of buttons into a row and keeps the buttons and their indexes in two parallel
 * vectors, which the lookup by index relies on. A click first moves the progress bar, if one is
 * set, then runs the button's own slot. For a long command, the row hands over the bar, the cancel
 * button and the widgets to lock.
 */
#include "platform/knopfleiste_ui.h"

#include "platform/tooltip.h"
#include "platform/twips_ui.h"

#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

namespace platform {

void Knopfleiste::bauen(QWidget* eltern, std::vector<Knopf> knoepfe)
{
    for (Knopf& k : knoepfe) {
        auto* b = new QPushButton(k.caption, eltern);
        b->setObjectName(QStringLiteral("cmdButton(%1)").arg(k.index));
        b->setAutoDefault(false);
        b->setToolTip(ToolTipText(k.tipTitel, k.tipText));
        // The bar moves first, so a command the slot starts reports where the player clicked.
        QObject::connect(b, &QPushButton::clicked, b, [this, b] { folgen(b); });
        // Qt calls a signal's slots in the order they were connected, so this connection must stay
        // after the one to folgen.
        if (k.klick)
            QObject::connect(b, &QPushButton::clicked, b, std::move(k.klick));
        knoepfe_.push_back(b);
        indizes_.push_back(k.index);
    }
}

QPushButton* Knopfleiste::operator[](int index) const
{
    // With a duplicate index the first button built wins.
    for (size_t i = 0; i < indizes_.size(); ++i)
        if (indizes_[i] == index)
            return knoepfe_[i];
    return nullptr;
}

void Knopfleiste::balkenFolgt(QProgressBar* bar, BalkenLage lage, int abstandTwips)
{
    balken_ = bar;
    lage_ = lage;
    abstandTwips_ = abstandTwips;
}

void Knopfleiste::folgen(QPushButton* knopf) const
{
    // The QPointer reads null once the bar is destroyed, so a later click moves nothing.
    QProgressBar* bar = balken_;
    if (!bar)
        return;
    // The button's place in the bar's parent (the row may stand in a frame of its own).
    QWidget* ziel = bar->parentWidget();
    QWidget* fenster = knopf->window();
    const QPoint imZiel = ziel && ziel->window() == fenster ? ziel->mapFrom(fenster, knopf->mapTo(fenster, QPoint(0, 0)))
                                                            : knopf->pos();
    // For Darueber, a button at y 100, a bar 10 high and a gap of 4 pixels put the bar at y 86.
    if (lage_ == BalkenLage::Spalte)
        bar->move(imZiel.x(), bar->y());
    else
        bar->move(imZiel.x(), imZiel.y() - bar->height() - twipsToPixelsY(abstandTwips_, knopf));
}

LangerBefehlTeile Knopfleiste::teile(QWidget* fenster, int abbrechen, std::vector<QWidget*> sperren) const
{
    LangerBefehlTeile t;
    t.fenster = fenster;
    t.balken = balken_;
    t.abbrechen = (*this)[abbrechen];
    t.sperren = std::move(sperren);
    for (QPushButton* b : knoepfe_)
        if (b != t.abbrechen)
            t.sperren.push_back(b);
    return t;
}

} // namespace platform
