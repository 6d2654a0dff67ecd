#include "statistics/frmTippsummen.h"

#include "core/modSubroutinen.h"

frmTippsummen::frmTippsummen(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTippsummen"));
    setWindowTitle(Get_Caption(QStringLiteral("Tippsummen"), true));
}
