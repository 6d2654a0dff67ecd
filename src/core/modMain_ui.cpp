#include "core/modMain_ui.h"

#include "core/frmSplash.h"
#include "core/globals.h"
#include "core/modDateien.h"
#include "core/modExpander.h"
#include "core/modHilfe_ui.h"
#include "core/modLAND.h"
#include "core/modMain.h"
#include "core/modSevMsgbox.h"
#include "core/modSevProof.h"
#include "core/modZiehungen.h"
#include "core/ziehungen_ui.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/singleinstance.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <cstdio>

namespace {

// Windows in the order they were loaded.
class WindowOrder : public QObject {
public:
    using QObject::QObject;
    QList<QPointer<QWidget>> windows;

    void note(QWidget* w)
    {
        for (const auto& p : windows)
            if (p == w)
                return;
        windows << w;
    }

    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (ev->type() == QEvent::Show && obj->isWidgetType()) {
            auto* w = static_cast<QWidget*>(obj);
            if (isProgramWindow(w))
                note(w);
        }
        return false;
    }

    static bool isProgramWindow(const QWidget* w)
    {
        if (!w->isWindow())
            return false;
        const Qt::WindowType t = w->windowType();
        return t != Qt::Popup && t != Qt::ToolTip && t != Qt::Desktop && t != Qt::SplashScreen;
    }
};

WindowOrder* g_order = nullptr;
bool g_closing = false;   // the shut-down is running (a window closed by it may call it again)

} // namespace

void FensterVerfolgen()
{
    if (!g_order && qApp) {
        g_order = new WindowOrder(qApp);
        qApp->installEventFilter(g_order);
    }
}

void FensterGeladen(QWidget* window)
{
    FensterVerfolgen();
    if (g_order && window)
        g_order->note(window);
}

int Main(const QStringList& arguments, const std::function<QWidget*()>& hauptfenster)
{
    FensterVerfolgen();
    const QString exe = platform::executableBaseName();

    // One instance per program folder.
    const platform::InstanceLock lock = platform::acquireInstanceLock(platform::programFolder());
    if (lock == platform::InstanceLock::HeldElsewhere) {
        const QString text = QStringLiteral("ACHTUNG!\r\nEs läuft bereits eine Instanz der Anwendung ") + exe
                           + QStringLiteral(".\r\n\r\nEin mehrfaches gleichzeitiges Ausführen ist nicht möglich!");
        const QString title = exe + QStringLiteral(" läuft bereits");
        std::fprintf(stderr, "%s\n%s\n", qPrintable(title), qPrintable(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))));
        std::fflush(stderr);
        ShowPlainMsgBox(text, vbInformation, title);
        return 1;
    }

    // Work files of rewrites that a crash or a power cut ended; as the only instance this
    // one knows that none of them is still being written.
    // A replacement of the draw files that such an end cut between two renames is undone
    // first, from the old contents it kept under work-file names.
    if (lock == platform::InstanceLock::Acquired) {
        if (const Ergebnis e = platform::finishInterruptedReplacement(platform::programFolder()); !e)
            ShowPlainMsgBox(e.grund, vbCritical, QStringLiteral("Fehler in den Ziehungsdaten"));
        platform::removeLeftoverWorkFiles(platform::programFolder(), QString(), true);
        ArchivTexteAufraeumen();
        // Text forms that a crash kept from following a change of the record files follow now.
        const Ergebnis textformen = TextformenNachziehen();
        ZiehungsFehlerZeigen(textformen);
        if (!textformen)
            ShowPlainMsgBox(QStringLiteral("Die Textdateien keno.txt und KENOsort.txt konnten nicht neu geschrieben werden."),
                            vbExclamation, QStringLiteral("Fehler in den Ziehungsdaten"));
    }

    // Version is the project's version (core/globals.cpp).

    if (!SevTools_pruefen()) {
        // The log as written; when the program folder is read-only the log could not be
        // written, and the check's own text stands in for it.
        QString log = ReadWholeFile(platform::inProgramFolder(QStringLiteral("LADEFEHLER.LOG")));
        if (log.isEmpty())
            log = LadefehlerText();
        ShowMsgBox(log, vbCritical,
                   exe + QLatin1Char(' ') + Version + QStringLiteral(" konnte nicht gestartet werden!"));
        platform::releaseInstanceLock();
        return 1;
    }

    CtlStart_Loeschen();

    auto* splash = new frmSplash;
    QCoreApplication::processEvents();   // let the splash appear once

    IniDatei = IniDateiPfad();
    Arbeitsordner_Anlegen();
    INI_Ersetzen(QStringLiteral("Quersumme"), QStringLiteral("Tippsumme"), IniDatei);
    Einstellungen_Laden();
    Banken_Entpacken(arguments);

    // The splash stays one second (a monotonic clock, so midnight or a clock change does
    // not matter) while the main window loads; a slower load ends the wait at once.
    QElapsedTimer clock;
    clock.start();
    QWidget* main = nullptr;
    while (clock.elapsed() < 1000) {
        splash->setCounter(QString::number((1000 - clock.elapsed()) / 1000));
        if (!main) {
            main = hauptfenster();
            main->setAttribute(Qt::WA_DeleteOnClose);
            FensterGeladen(main);
        } else {
            QThread::msleep(10);
        }
    }
    if (!main) {
        main = hauptfenster();
        main->setAttribute(Qt::WA_DeleteOnClose);
        FensterGeladen(main);
    }

    splash->close();
    ProgrammEnde = 0;
    main->show();
    TippsJeSchein = TippsJeScheinFuer(Bundesland);
    return -1;
}

void ProgrammBeenden()
{
    if (g_closing)
        return;
    g_closing = true;
    ProgrammEnde = -1;

    HilfeSchliessen();
    QCoreApplication::processEvents();

    // Newest first: windows whose loading nobody saw count as the newest.
    QList<QPointer<QWidget>> newestFirst;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !WindowOrder::isProgramWindow(w))
            continue;
        bool known = false;
        if (g_order)
            for (const auto& p : g_order->windows)
                known = known || p == w;
        if (!known)
            newestFirst << w;
    }
    if (g_order)
        for (auto it = g_order->windows.crbegin(); it != g_order->windows.crend(); ++it)
            if (*it)
                newestFirst << *it;
    for (const QPointer<QWidget>& w : newestFirst)
        if (w)
            w->close();

    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    platform::releaseInstanceLock();
    g_closing = false;
    QCoreApplication::quit();
}
