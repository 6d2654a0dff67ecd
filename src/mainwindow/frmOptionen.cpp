#include "mainwindow/frmOptionen.h"

frmOptionen::frmOptionen(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptionen"));
    setWindowTitle(QStringLiteral("Optionen"));
}
