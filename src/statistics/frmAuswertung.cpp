#include "statistics/frmAuswertung.h"

#include "core/modSubroutinen_ui.h"

frmAuswertung::frmAuswertung(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAuswertung"));
    setWindowTitle(QStringLiteral("Ziehungsanalyse"));
    NochNichtEnthalten(this);
}
