#include "slips/formScheinNrVergabe.h"

#include "core/modSubroutinen_ui.h"

FormScheinNrVergabe::FormScheinNrVergabe(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormScheinNrVergabe"));
    setWindowTitle(QStringLiteral("Vergabe der ScheinNr."));
    NochNichtEnthalten(this);
}
