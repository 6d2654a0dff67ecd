#include "mainwindow/frmSpielsucht.h"

frmSpielsucht::frmSpielsucht(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSpielsucht"));
    setWindowTitle(QStringLiteral("Spielsucht"));
}
