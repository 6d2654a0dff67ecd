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

QString Get_LAST_RECORD(bool sortiert)
{
    frmMain* m = frmMain::instance();
    return m ? m->Get_LAST_RECORD(sortiert) : QStringLiteral("FEHLER!");
}

void Close4Replace()
{
    if (frmMain* m = frmMain::instance())
        m->Close4Replace();
}

void mnuDatei_Click(int index)
{
    if (frmMain* m = frmMain::instance())
        m->mnuDatei_Click(index);
}

void mnuZiehungen_Click(int index)
{
    if (frmMain* m = frmMain::instance())
        m->mnuZiehungen_Click(index);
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

void PanelText(int index, const QString& text)
{
    if (QLabel* l = Panel(index))
        l->setText(text);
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
    return platform::execModal(dialog);
}

void watchChild(QWidget* fenster)
{
    if (frmMain* m = frmMain::instance())
        m->watchChild(fenster);
    else
        fenster->setAttribute(Qt::WA_DeleteOnClose);
}

} // namespace hauptfenster
