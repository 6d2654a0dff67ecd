#include "core/modMain_ui.h"
#include "core/modSubroutinen_ui.h"
#include "mainwindow/frmMain.h"
#include "platform/backends_ui.h"
#include "platform/htmlpreview_ui.h"
#include "platform/speichervorrat.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv)
{
    // Before anything big is made: the first frames of the windows come out of memory made ready.
    platform::speicherVorhalten(32 << 20);
    QApplication app(argc, argv);
    const platform::PreviewPagesAtExit seiten;
    QApplication::setApplicationName(QStringLiteral("Quotara"));
    QApplication::setWindowIcon(ProgrammIcon());
    // Qt's own dialogs (file dialog, print dialog, standard buttons) speak German like the rest of
    // the program; without the translation files they stay English and nothing else changes.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTranslator qtDeutsch;
    if (qtDeutsch.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtDeutsch);
    platform::installUiBackends();
    // The composition: start-up first, then the main window it shows.
    const int early = Main(QApplication::arguments().mid(1), [] { return new frmMain; });
    if (early >= 0)
        return early;
    return QApplication::exec();
}
