#include "selection/frmKenoType.h"

frmKenoType::frmKenoType(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKenoType"));
    setWindowTitle(QStringLiteral("Kenotyp und Tippanzahl"));
}
