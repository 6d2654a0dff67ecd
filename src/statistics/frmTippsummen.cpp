#include "statistics/frmTippsummen.h"

#include "core/modSubroutinen.h"
#include "core/modSubroutinen_ui.h"

frmTippsummen::frmTippsummen(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTippsummen"));
    setWindowTitle(Get_Caption(QStringLiteral("Tippsummen"), true));
    NochNichtEnthalten(this);
}
