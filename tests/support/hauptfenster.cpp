/*
 * Prepares the program folder and the globals for main window tests, and opens the window on a tip
 * list written by the test.
 */
#include "support/hauptfenster.h"

#include "core/globals.h"
#include "mainwindow/frmMain.h"
#include "platform/modal_ui.h"
#include "platform/msgbox.h"
#include "platform/shell.h"

#include <QDir>

void HauptfensterTest::SetUp()
{
    // The base goes first, because path() below needs the folder it sets up.
    ProgramFolderTest::SetUp();
    TippsJeSchein = 5;
    QDir().mkpath(path("TIPPS"));
}

void HauptfensterTest::TearDown()
{
    TippDatei.clear();
    ProgramFolderTest::TearDown();
}

std::unique_ptr<frmMain> HauptfensterTest::fenster(const QString& pfad)
{
    TippDatei = pfad;
    auto w = std::make_unique<frmMain>();
    w->show();
    // Cleared before the list is loaded, so messages that come from loading it stay visible to the
    // test.
    platform::clearMessages();   // the start's own notices (no draw history here)
    platform::clearModals();
    platform::shellCalls().clear();
    if (!pfad.isEmpty())
        w->Grid1_fill(pfad);
    return w;
}

QString HauptfensterTest::tippliste(const QString& name, const std::vector<TippSatz>& recs, const QByteArray& rest)
{
    return testenv::writeFile(path("TIPPS/" + name), serialize(recs) + rest);
}
