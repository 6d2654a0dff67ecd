#include "slips/formOnlineTippAbgabe.h"

formOnlineTippAbgabe::formOnlineTippAbgabe(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("formOnlineTippAbgabe"));
    setWindowTitle(QStringLiteral("OnlineTipp-Sendevorschau"));
}
