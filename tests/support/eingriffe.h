#pragma once
// Input a player gives a window while one of its long commands runs.
#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;
namespace platform {
class DataGrid;
}

namespace testenv {

// Once the command's runner next lets events through: a click on every button of window w
// but ausser, each of their Alt shortcuts, Return and Delete on the focused widget. The next
// report of the command must come 50 ms or more after this call (well past the frame after
// which the runner lets events through), so the call waits that long. The names of the buttons that
// then took a click are added to geklickt.
void eingriffeWaehrendDesLaufs(QWidget* w, QWidget* ausser, QStringList& geklickt);

// A report of window w written from grid, with the player's input while it runs: two previews
// are awaited (the second only comes when a second report got in); each is counted and closed,
// "Ja" to the question after it. At the report's first page header the input of
// eingriffeWaehrendDesLaufs (all buttons but ausser) goes in. Make it before the command starts.
struct ReportMitEingriffen {
    ReportMitEingriffen(QWidget* w, platform::DataGrid* grid, QWidget* ausser);
    ~ReportMitEingriffen();
    ReportMitEingriffen(const ReportMitEingriffen&) = delete;
    ReportMitEingriffen& operator=(const ReportMitEingriffen&) = delete;

    int vorschauen = 0;
    bool eingegriffen = false;   // the input went in
    QStringList geklickt;        // the buttons that took a click meanwhile

private:
    QMetaObject::Connection kopf_;
};

} // namespace testenv
