#include "core/modMain_ui.h"
#include "platform/backends_ui.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quotara"));
    platform::installUiBackends();
    const int early = Main(QApplication::arguments().mid(1));
    if (early >= 0)
        return early;
    return QApplication::exec();
}
