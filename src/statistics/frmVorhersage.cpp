#include "statistics/frmVorhersage.h"

#include "core/modSubroutinen.h"
#include "core/modSubroutinen_ui.h"

frmVorhersage::frmVorhersage(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVorhersage"));
    setWindowTitle(Get_Caption(QStringLiteral("Ausbleiber an Ziehungsposition"), true));
    NochNichtEnthalten(this);
}
