/*
 * Holds back input with an event filter on the whole application while a long walk runs. The
 * filter notes a press in an atomic flag, and eingabeWartet() reads and clears it, so the two may
 * run on different threads.
 */
#include "platform/eingabe_ui.h"

#include <QApplication>
#include <QEvent>
#include <QMutex>

namespace platform {
namespace {
QMutex g_testMutex;
std::function<bool()> g_test;
} // namespace

void setEingabeFuerTests(std::function<bool()> f)
{
    QMutexLocker lock(&g_testMutex);
    g_test = std::move(f);
}

EingabeWache::EingabeWache()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        fenster_.emplace_back(w);
    qApp->installEventFilter(this);
}

EingabeWache::~EingabeWache() { qApp->removeEventFilter(this); }

bool EingabeWache::eingabeWartet()
{
    {
        QMutexLocker lock(&g_testMutex);
        // Runs with the mutex held, so the function must not call setEingabeFuerTests() itself. A
        // true answer leaves wartet_ set for a later call.
        if (g_test && g_test())
            return true;
    }
    return wartet_.exchange(false);
}

bool EingabeWache::eventFilter(QObject* o, QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::ShortcutOverride:
        break;
    default:
        return QObject::eventFilter(o, e);
    }
    if (!o->isWidgetType())
        return QObject::eventFilter(o, e);
    QWidget* oben = static_cast<QWidget*>(o)->window();
    bool unser = false;
    // A window closed meanwhile leaves a null pointer here, which matches nothing.
    for (const QPointer<QWidget>& w : fenster_)
        unser = unser || w == oben;
    if (!unser)
        return QObject::eventFilter(o, e);
    // Releases are swallowed without being noted, so letting go of an earlier key does not count
    // as input.
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress
        || e->type() == QEvent::MouseButtonDblClick)
        wartet_ = true;
    if (e->type() == QEvent::ShortcutOverride)
        e->accept();   // the key then comes as a key press, which is held back here
    return true;
}

} // namespace platform
