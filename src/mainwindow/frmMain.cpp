#include "mainwindow/frmMain.h"

#include "core/modMain_ui.h"
#include "core/modSubroutinen.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QStatusBar>

namespace {
frmMain* g_instance = nullptr;
}

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    g_instance = this;
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(Get_Caption(QString(), true));
    menuBar()->addMenu(QStringLiteral("&Datei"));
    statusBar();
}

frmMain::~frmMain()
{
    if (g_instance == this)
        g_instance = nullptr;
}

frmMain* frmMain::instance() { return g_instance; }

void frmMain::closeEvent(QCloseEvent* event)
{
    event->accept();
    ProgrammBeenden();
}
