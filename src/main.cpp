#include "core/modMain_ui.h"
#include "core/modSubroutinen_ui.h"
#include "platform/backends_ui.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quotara"));
    QApplication::setWindowIcon(ProgrammIcon());
    platform::installUiBackends();
    const int early = Main(QApplication::arguments().mid(1));
    if (early >= 0)
        return early;
    return QApplication::exec();
}
