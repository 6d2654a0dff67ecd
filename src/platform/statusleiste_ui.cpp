/*
 * Builds a bar from a list of panel descriptions and keeps the labels in panels_ in list order,
 * where the indexed methods find them; a number outside the range changes nothing. A preferred
 * width goes through the label's size hints to the layout, and the label cuts its text while
 * painting to fit the width it got. A one-second timer refills the clock panels, and an event
 * filter turns mouse presses on the labels into panelGeklickt.
 */
#include "platform/statusleiste_ui.h"

#include "platform/twips_ui.h"

#include <QDateTime>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <algorithm>

namespace platform {

void Statusfeld::setBreite(int pixel)
{
    breite_ = pixel;
    // Layouts keep the size hints they have read, so they must be told that the width changed.
    updateGeometry();
}

void Statusfeld::setGanz(bool ganz)
{
    ganz_ = ganz;
    updateGeometry();
}

QSize Statusfeld::sizeHint() const
{
    return {breite_ > 0 ? breite_ : QLabel::sizeHint().width(), QLabel::sizeHint().height()};
}

QSize Statusfeld::minimumSizeHint() const
{
    // A minimum of 1 pixel lets the layout squeeze the panel below its preferred width in a narrow
    // window; ganz_ raises the minimum to that width.
    return {ganz_ ? sizeHint().width() : 1, QLabel::minimumSizeHint().height()};
}

QString Statusfeld::angezeigt() const
{
    // QLabel's indent is -1 unless it was set, so max keeps it from adding a pixel of room.
    const int platz = contentsRect().width() - 2 * margin() - std::max(0, indent());
    // Rich text stays whole: a cut could split a tag, and measuring it as plain text would count
    // the markup.
    if (textFormat() == Qt::RichText || fontMetrics().horizontalAdvance(text()) <= platz)
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, platz);
}

void Statusfeld::paintEvent(QPaintEvent* event)
{
    const QString gezeigt = angezeigt();
    if (gezeigt == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    // QLabel::paintEvent is not called for a cut text, so the frame has to be drawn here.
    drawFrame(&p);
    const QRect r = contentsRect().adjusted(margin() + std::max(0, indent()), margin(), -margin(), -margin());
    style()->drawItemText(&p, r, QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(),
                          gezeigt, foregroundRole());
}

Statusleiste::Statusleiste(const std::vector<StatusPanel>& panels, QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(true);
    bool uhr = false;
    for (size_t i = 0; i < panels.size(); ++i) {
        const StatusPanel& p = panels[i];
        auto* l = new Statusfeld(this);
        l->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setContentsMargins(3, 0, 3, 0);
        QString tip = p.toolTip;
        if (p.art != StatusPanel::Text) {
            uhr = true;
            const int twips = p.breiteTwips > 0 ? p.breiteTwips : p.art == StatusPanel::Datum ? 1200 : 660;
            // A fixed width sets minimum and maximum alike and so overrules the size hints.
            l->setFixedWidth(twipsToPixelsX(twips));   // date and time always whole
            l->setAlignment(Qt::AlignCenter);
            if (tip.isEmpty())
                tip = p.art == StatusPanel::Datum ? QStringLiteral("Datum") : QStringLiteral("Uhrzeit");
            // uhrAktualisieren finds the clock panels by this mark and takes the format from its
            // value.
            l->setProperty("quotaraUhr", static_cast<int>(p.art));
        } else if (p.breiteTwips > 0) {
            l->setBreite(twipsToPixelsX(p.breiteTwips));
        }
        l->setGanz(p.ganz);
        if (!tip.isEmpty())
            l->setToolTip(tip);
        if (p.lage == StatusPanel::Rechts)
            addPermanentWidget(l);
        else
            addWidget(l, p.lage == StatusPanel::Dehnen ? 1 : 0);
        l->installEventFilter(this);
        panels_.push_back(l);
    }
    // One entry for each panel at the same position: zeitweilig and zeitweiligEnde index both
    // vectors after a single range check.
    zeitweilig_.resize(panels_.size());
    if (uhr) {
        uhrAktualisieren();
        uhr_ = new QTimer(this);
        connect(uhr_, &QTimer::timeout, this, &Statusleiste::uhrAktualisieren);
        uhr_->start(1000);
    }
}

QLabel* Statusleiste::Panel(int index) const
{
    return index >= 1 && index <= anzahl() ? panels_[static_cast<size_t>(index - 1)] : nullptr;
}

void Statusleiste::panelText(int index, const QString& text, int randTwips)
{
    if (index < 1 || index > anzahl())
        return;
    Statusfeld* l = panels_[static_cast<size_t>(index - 1)];
    l->setText(text);
    const int schrift = l->fontMetrics().horizontalAdvance(text) + l->contentsMargins().left()
                      + l->contentsMargins().right() + 2 * l->frameWidth() + 4;
    // Twelve characters with randTwips 200 ask for 1400 twips; schrift wins when the font needs
    // more pixels than that.
    l->setBreite(std::max(twipsToPixelsX(static_cast<int>(text.size()) * 100 + randTwips), schrift));
    emit panelTextGesetzt(index, text);
}

void Statusleiste::setBreite(int index, int twips)
{
    if (index >= 1 && index <= anzahl())
        panels_[static_cast<size_t>(index - 1)]->setBreite(twipsToPixelsX(twips));
}

void Statusleiste::zeitweilig(int index, const QString& text)
{
    if (index < 1 || index > anzahl())
        return;
    Zeitweilig& z = zeitweilig_[static_cast<size_t>(index - 1)];
    Statusfeld* l = panels_[static_cast<size_t>(index - 1)];
    // Passing texts in a row keep the own text: with "A" shown, then "B" and "C" passing, eigener
    // stays "A". A text set in between by someone else becomes the new own text.
    if (!z.aktiv || l->text() != z.gezeigt)
        z.eigener = l->text();
    z.gezeigt = text;
    z.aktiv = true;
    l->setText(text);
}

void Statusleiste::zeitweiligEnde(int index)
{
    if (index < 1 || index > anzahl())
        return;
    Zeitweilig& z = zeitweilig_[static_cast<size_t>(index - 1)];
    Statusfeld* l = panels_[static_cast<size_t>(index - 1)];
    if (z.aktiv && l->text() == z.gezeigt)
        l->setText(z.eigener);
    z = Zeitweilig();
}

void Statusleiste::uhrAktualisieren()
{
    const QDateTime jetzt = QDateTime::currentDateTime();
    for (Statusfeld* l : panels_) {
        const QVariant art = l->property("quotaraUhr");
        if (!art.isValid())
            continue;
        l->setText(jetzt.toString(art.toInt() == StatusPanel::Datum ? QStringLiteral("dd.MM.yyyy")
                                                                      : QStringLiteral("HH:mm")));
    }
}

bool Statusleiste::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        for (size_t i = 0; i < panels_.size(); ++i)
            if (watched == panels_[i]) {
                emit panelGeklickt(static_cast<int>(i) + 1);
                break;
            }
    return QStatusBar::eventFilter(watched, event);
}

} // namespace platform
