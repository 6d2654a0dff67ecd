#pragma once
// A child window as the player opens it: made, shown, and its first events handled.
#include <QCoreApplication>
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

} // namespace testenv
