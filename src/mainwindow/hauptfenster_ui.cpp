/*
 * Forwards calls from child windows to the single main window. The instance is fetched anew on
 * each call and no pointer to it is kept, so callers may run before it exists or after it is gone.
 */
#include "mainwindow/hauptfenster_ui.h"

#include "mainwindow/frmMain.h"
#include "platform/modal_ui.h"

#include <QDialog>
#include <QLabel>

namespace hauptfenster {

QWidget* Fenster() { return frmMain::instance(); }

void Grid1_fill(const QString& datei)
{
    if (frmMain* m = frmMain::instance())
        m->Grid1_fill(datei);
}

QString New_Plus5Nr(qint64 zeile)
{
    frmMain* m = frmMain::instance();
    return m ? m->New_Plus5Nr(zeile) : QStringLiteral("00000");
}

void Close4Replace()
{
    if (frmMain* m = frmMain::instance())
        m->Close4Replace();
}

QAction* mnuWin(int index)
{
    frmMain* m = frmMain::instance();
    return m ? m->mnuWin(index) : nullptr;
}

QLabel* Panel(int index)
{
    frmMain* m = frmMain::instance();
    return m ? m->Panel(index) : nullptr;
}

void Panels_Zuruecksetzen()
{
    if (frmMain* m = frmMain::instance())
        m->Panels_Zuruecksetzen();
}

QString Tag()
{
    frmMain* m = frmMain::instance();
    return m ? m->Tag : QString();
}

void SetTag(const QString& text)
{
    if (frmMain* m = frmMain::instance())
        m->Tag = text;
}

int ShowModal(QDialog* dialog)
{
    if (frmMain* m = frmMain::instance())
        return m->ShowModal(dialog);
    // The dialog's result is returned on either path.
    return platform::execModal(dialog);
}

void watchChild(QWidget* fenster)
{
    // The window must have been created with new, since it is deleted on closing in the fallback
    // as well; callers must not use their pointer after that.
    if (frmMain* m = frmMain::instance())
        m->watchChild(fenster);
    else
        fenster->setAttribute(Qt::WA_DeleteOnClose);
}

} // namespace hauptfenster
