#pragma once
// The slip measures Quotara ships in SDKeno.dat, one record per state in the order of the
// state numbers. They are starting values for the common slip of each state: the player checks
// them on a real slip with a test print and corrects them in the printer set-up.
#include "slips/modScheinParameter.h"

#include <QByteArray>

namespace scheine {

// The record of state n (1..16).
ScheinParameterSatz ScheinStartwerte(int n);
// All 16 records as the bytes of SDKeno.dat.
QByteArray SDKenoStartdatei();

} // namespace scheine
