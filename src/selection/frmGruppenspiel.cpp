#include "selection/frmGruppenspiel.h"

#include "core/globals.h"

frmGruppenspiel::frmGruppenspiel(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGruppenspiel"));
    setWindowTitle(QStringLiteral("KENO-Tippwerk Gruppenspiel - ") + TippDatei.section(QLatin1Char('/'), -1));
}
