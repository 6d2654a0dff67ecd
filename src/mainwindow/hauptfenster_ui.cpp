#include "mainwindow/hauptfenster_ui.h"

#include "mainwindow/frmMain.h"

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
    return m ? m->New_Plus5Nr(zeile) : QString();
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

} // namespace hauptfenster
