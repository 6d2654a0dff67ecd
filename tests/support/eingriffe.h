#pragma once
// Input a player gives a window while one of its long commands runs.
#include <QString>
#include <QStringList>

class QWidget;

namespace testenv {

// Once the command's runner next lets events through: a click on every button of window w
// but ausser, each of their Alt shortcuts, Return and Delete on the focused widget. The next
// report of the command must come 50 ms or more after this call (the runner lets events
// through at most every 50 ms), so the call waits that long. The names of the buttons that
// then took a click are added to geklickt.
void eingriffeWaehrendDesLaufs(QWidget* w, QWidget* ausser, QStringList& geklickt);

} // namespace testenv
