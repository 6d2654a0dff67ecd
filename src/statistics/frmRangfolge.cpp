#include "statistics/frmRangfolge.h"

#include "core/modSubroutinen_ui.h"

frmRangfolge::frmRangfolge(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRangfolge"));
    setWindowTitle(QStringLiteral("Rangfolge der Zahlen"));
    NochNichtEnthalten(this);
}
