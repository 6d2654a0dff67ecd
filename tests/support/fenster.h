#pragma once
// A child window as the player opens it: made, shown, and its first events handled.
#include <QCoreApplication>
#include <QStringList>
#include <QWidget>
#include <memory>

namespace testenv {

// A new window W, shown, after `durchlaeufe` passes over the pending events (its first paint
// and the work its show event puts off).
template <typename W>
std::unique_ptr<W> gezeigtesFenster(int durchlaeufe = 1)
{
    auto w = std::make_unique<W>();
    w->show();
    for (int i = 0; i < durchlaeufe; ++i)
        QCoreApplication::processEvents();
    return w;
}

// The controls of w whose updates are still off (class and object name of each): a window that
// draws its parts after its first frame has drawn them all once this is empty.
inline QStringList ungezeichnet(const QWidget& w)
{
    QStringList namen;
    for (const QWidget* c : w.findChildren<QWidget*>())
        if (!c->updatesEnabled())
            namen << QString::fromLatin1(c->metaObject()->className()) + QLatin1Char(' ') + c->objectName();
    return namen;
}

} // namespace testenv
