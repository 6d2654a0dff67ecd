#include "slips/formScheinNrVergabe.h"

FormScheinNrVergabe::FormScheinNrVergabe(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormScheinNrVergabe"));
    setWindowTitle(QStringLiteral("Vergabe der ScheinNr."));
}
