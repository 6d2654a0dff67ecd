#include "core/modExpander.h"

void Banken_Entpacken(const QStringList& /*arguments*/)
{
}
