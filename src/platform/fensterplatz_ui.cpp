/*
 * Places windows by their outer frame and keeps them inside the usable area of a screen. The three
 * public functions differ only in the rule that yields the wanted frame. That rule goes to a
 * helper object owned by the window, which applies it at once, again at the first show, and then
 * whenever the frame margins change during about two seconds. A window already visible is placed
 * just once.
 */
#include "platform/fensterplatz_ui.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace platform {

// The minimum may enlarge the rectangle, but the work area caps it last, which also keeps the
// limits of both clamps in order. In an area of 1000 x 800 at 0,0, a 300 x 200 rectangle at
// 900,100 moves to 700,100.
QRect InArbeitsbereich(const QRect& r, const QRect& arbeitsbereich, const QSize& minimum)
{
    const QRect& a = arbeitsbereich;
    const int b = std::min(std::max(r.width(), minimum.width()), a.width());
    const int h = std::min(std::max(r.height(), minimum.height()), a.height());
    const int x = std::clamp(r.x(), a.left(), a.left() + a.width() - b);
    const int y = std::clamp(r.y(), a.top(), a.top() + a.height() - h);
    return {x, y, b, h};
}

QRect VerfuegbareFlaeche(const QWidget* window, const QRect& r)
{
    const QScreen* s = QGuiApplication::screenAt(r.center());
    if (!s && window)
        s = window->screen();
    if (!s)
        s = QGuiApplication::primaryScreen();
    // Without any screen r is its own area, so fitting does not move it.
    return s ? s->availableGeometry() : r;
}

namespace {

QMargins rahmenVon(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    // Before the native window exists the margins count as zero; a later check corrects the
    // placement.
    return handle ? handle->frameMargins() : QMargins();
}

// Keeps a window's outer frame where its placement wants it while the window system is
// still telling the size of the frame.
class Einpassen : public QObject {
public:
    using Wunsch = std::function<QRect(const QMargins& rahmen)>;   // the outer frame wanted

    Einpassen(QWidget* window, Wunsch wunsch) : QObject(window), window_(window), wunsch_(std::move(wunsch))
    {
        setObjectName(QStringLiteral("FensterEinpassen"));
    }

    void anwenden()
    {
        // Stored before setGeometry(), so the move and resize events that call causes find the
        // margins unchanged in pruefen() and do not start another round.
        rahmen_ = rahmenVon(window_);
        // Twice at most: the window's own resize handler may raise its minimum size.
        for (int i = 0; i < 2; ++i) {
            // setGeometry() takes the inside without the frame. With margins of 8 left, right and
            // below and 31 above, an outer 800 x 600 at 100,100 gives 784 x 561 at 108,131.
            const QRect innen = aussenrahmen().marginsRemoved(rahmen_);
            if (window_->geometry() == innen)
                break;
            window_->setGeometry(innen);
        }
    }

    void nachDemZeigenBeobachten()
    {
        uhr_.start();
        auto* takt = new QTimer(this);
        takt->setInterval(40);
        // Polls as well, so that a changed frame is noticed even without a move or resize event.
        // After the time limit the helper removes itself; deleteLater() is needed because this
        // runs from its own child timer.
        connect(takt, &QTimer::timeout, this, [this] {
            pruefen();
            if (uhr_.elapsed() > 2000) {
                window_->removeEventFilter(this);
                deleteLater();
            }
        });
        takt->start();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (!gezeigt_) {
                // The minimum size is known now (the resize handler ran before the show).
                gezeigt_ = true;
                anwenden();
                nachDemZeigenBeobachten();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (gezeigt_)
                pruefen();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QRect aussenrahmen() const
    {
        const QRect wunsch = wunsch_(rahmen_);
        const QSize rahmen(rahmen_.left() + rahmen_.right(), rahmen_.top() + rahmen_.bottom());
        // minimumSize() is an inside measure, so the frame is added before it is compared with the
        // outer rectangle.
        return InArbeitsbereich(wunsch, VerfuegbareFlaeche(window_, wunsch), window_->minimumSize() + rahmen);
    }
    void pruefen()
    {
        // Acts only on changed margins, so a move by the user with the same frame stays.
        // Minimised, maximised and full-screen windows keep their state.
        if (!(window_->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
            && rahmenVon(window_) != rahmen_)
            anwenden();
    }

    QWidget* window_;
    Wunsch wunsch_;
    QMargins rahmen_;
    QElapsedTimer uhr_;
    bool gezeigt_ = false;
};

void platzieren(QWidget* window, Einpassen::Wunsch wunsch)
{
    if (!window)
        return;
    // An older placement still watching the window would pull it back to its own place.
    for (QObject* alt : window->findChildren<QObject*>(QStringLiteral("FensterEinpassen"), Qt::FindDirectChildrenOnly))
        delete alt;
    auto* einpassen = new Einpassen(window, std::move(wunsch));
    einpassen->anwenden();
    if (window->isVisible()) {
        // Shown already: its frame is known; a move by the user from now on stays.
        delete einpassen;
        return;
    }
    window->installEventFilter(einpassen);
}

} // namespace

void FensterAufFlaeche(QWidget* window, const QRect& flaeche)
{
    platzieren(window, [flaeche](const QMargins&) { return flaeche; });
}

void FensterMitInnenmass(QWidget* window, const QSize& innen, const QPoint& linksOben)
{
    // linksOben is the corner of the outer frame, while innen excludes it. The size is worked out
    // anew for the margins of each round.
    platzieren(window, [innen, linksOben](const QMargins& r) {
        return QRect(linksOben, innen + QSize(r.left() + r.right(), r.top() + r.bottom()));
    });
}

void FensterZentrieren(QWidget* window, const QSize& innen, const QRect& ueber)
{
    platzieren(window, [window, innen, ueber](const QMargins& r) {
        // A minimum the window's resize handler set after the call counts as its size.
        const QSize aussen = innen.expandedTo(window->minimumSize()) + QSize(r.left() + r.right(), r.top() + r.bottom());
        // An empty ueber centres on the screen's usable area. An outer size of 416 x 339 around
        // the centre 500,400 starts at 292,231.
        const QRect mitte = ueber.isEmpty() ? VerfuegbareFlaeche(window, window->frameGeometry()) : ueber;
        return QRect(mitte.center() - QPoint(aussen.width() / 2, aussen.height() / 2), aussen);
    });
}

} // namespace platform
