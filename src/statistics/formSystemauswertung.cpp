#include "statistics/formSystemauswertung.h"

#include "core/modSubroutinen.h"
#include "core/modSubroutinen_ui.h"

formSystemauswertung::formSystemauswertung(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("formSystemauswertung"));
    setWindowTitle(Get_Caption(QStringLiteral("System-Auswertung"), true));
    NochNichtEnthalten(this);
}
