#include "slips/formOnlineTippAbgabe.h"

#include "core/modSubroutinen_ui.h"

formOnlineTippAbgabe::formOnlineTippAbgabe(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("formOnlineTippAbgabe"));
    setWindowTitle(QStringLiteral("OnlineTipp-Sendevorschau"));
    NochNichtEnthalten(this);
}
