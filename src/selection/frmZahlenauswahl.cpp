#include "selection/frmZahlenauswahl.h"

frmZahlenauswahl::frmZahlenauswahl(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmZahlenauswahl"));
    setWindowTitle(QStringLiteral("Zahlenauswahl"));
}
