#include "slips/frmPrintX.h"

#include "core/modSubroutinen_ui.h"

frmPrintX::frmPrintX(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintX"));
    setWindowTitle(QStringLiteral("Spielschein(e) drucken"));
    NochNichtEnthalten(this);
}
