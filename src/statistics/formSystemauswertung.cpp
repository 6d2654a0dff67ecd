#include "statistics/formSystemauswertung.h"

#include "core/modSubroutinen.h"

formSystemauswertung::formSystemauswertung(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("formSystemauswertung"));
    setWindowTitle(Get_Caption(QStringLiteral("System-Auswertung"), true));
}
