#include "slips/frmPrintX.h"

frmPrintX::frmPrintX(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintX"));
    setWindowTitle(QStringLiteral("Spielschein(e) drucken"));
}
