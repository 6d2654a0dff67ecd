#include "winnings/frmGewinne.h"

frmGewinne::frmGewinne(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGewinne"));
    setWindowTitle(QStringLiteral("Gewinnermittlung"));
}
