#include "slips/frmPrintersetup.h"

#include "core/modSubroutinen.h"
#include "core/modSubroutinen_ui.h"

frmPrintersetup::frmPrintersetup(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintersetup"));
    setWindowTitle(Get_Caption(QStringLiteral("Druckereinstellungen"), true));
    NochNichtEnthalten(this);
}
