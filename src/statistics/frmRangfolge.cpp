#include "statistics/frmRangfolge.h"

frmRangfolge::frmRangfolge(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRangfolge"));
    setWindowTitle(QStringLiteral("Rangfolge der Zahlen"));
}
