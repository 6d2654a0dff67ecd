/*
 * Builds a captioned entry field from a label and a line edit, and offers the select-on-entry rule
 * for line edits in general. Both work through event filters that look at an event first and then
 * let the widget handle it. Text from typing and from code meets in the textChanged signal, which
 * leads to the bounds check.
 */
#include "platform/eingabefeld_ui.h"

#include "platform/zahltext.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

namespace {

class TextWaehlen : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!edit)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            // A click places the cursor after the focus came; its release selects (below).
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
                edit->selectAll();
            break;
        case QEvent::MouseButtonRelease:
            // Before the field handles the release, which keeps a selection: a key that
            // follows at once already finds the whole text selected.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                edit->selectAll();
            break;
        default:
            break;
        }
        // Never consumes the event: the field still needs it for its cursor and focus handling.
        return false;
    }
};

} // namespace

void TextBeimBetretenWaehlen(QLineEdit* edit)
{
    const QString name = QStringLiteral("TextBeimBetretenWaehlen");
    // The filter is a named child of the field, so a second call finds it and adds no other. It
    // also dies with the field.
    if (!edit || edit->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new TextWaehlen(edit);
    filter->setObjectName(name);
    edit->installEventFilter(filter);
}

Eingabefeld::Eingabefeld(const QString& caption, QWidget* parent) : QWidget(parent)
{
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    caption_ = new QLabel(caption, this);
    caption_->setAutoFillBackground(true);
    caption_->installEventFilter(this);
    edit_ = new QLineEdit(this);
    lay->addWidget(caption_);
    lay->addWidget(edit_, 1);
    // textChanged is also emitted for setText(), which is how text set from code gets checked.
    connect(edit_, &QLineEdit::textChanged, this, [this] { inGrenzen(); });
    edit_->installEventFilter(this);
}

int Eingabefeld::wert() const { return static_cast<int>(Val(edit_->text())); }

// Takes effect at once on the text already in the field.
void Eingabefeld::setGrenzen(int unten, int oben)
{
    unten_ = unten;
    oben_ = oben;
    inGrenzen();
}

// With bounds 1 to 49, "50" becomes "49", and an empty text, whose value is 0, becomes "1". The
// lower bound is checked last, so it wins if the two are crossed.
void Eingabefeld::inGrenzen()
{
    if (korrigiert_ || !oben_)
        return;
    // setText() below emits textChanged, which calls this method again; the flag ends that inner
    // call at once.
    korrigiert_ = true;
    if (wert() > *oben_)
        edit_->setText(QString::number(*oben_));
    if (unten_ && wert() < *unten_)
        edit_->setText(QString::number(*unten_));
    korrigiert_ = false;
}

// Painted under the caption's text (eventFilter): a style sheet per field would cost a window
// with forty fields much of its opening.
void Eingabefeld::setVerlauf(const QColor& hell, const QColor& dunkel)
{
    verlauf_ = {hell, dunkel};
    QPalette p = caption_->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    caption_->setPalette(p);
    caption_->update();
}

void Eingabefeld::setCaptionBreite(int pixel) { caption_->setFixedWidth(pixel); }

bool Eingabefeld::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == caption_ && event->type() == QEvent::Paint && verlauf_) {
        // The painter lives only in this block: it must be finished before the label opens its own
        // on the same widget to draw the text over the gradient.
        QPainter maler(caption_);
        QLinearGradient g(0, 0, caption_->width(), 0);
        g.setColorAt(0, verlauf_->first);
        g.setColorAt(1, verlauf_->second);
        maler.fillRect(caption_->rect(), g);
    }
    if (watched == caption_ && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        emit captionGeklickt();
    if (watched == edit_ && event->type() == QEvent::KeyRelease)
        inGrenzen();
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
