#include "statistics/frmAuswertung.h"

frmAuswertung::frmAuswertung(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAuswertung"));
    setWindowTitle(QStringLiteral("Ziehungsanalyse"));
}
