#include "core/modMain_ui.h"

#include "core/globals.h"
#include "mainwindow/frmMain.h"
#include "platform/appdirs.h"
#include "platform/backends_ui.h"

int Main(const QStringList& /*arguments*/)
{
    platform::installUiBackends();
    IniDatei = platform::programFolder() + QLatin1Char('/') + platform::executableBaseName() + QStringLiteral(".ini");
    auto* w = new frmMain;
    w->setAttribute(Qt::WA_DeleteOnClose);
    ProgrammEnde = 0;
    w->show();
    return -1;
}
