#pragma once
// The chosen federal state: its code, its number, its settings file and its tip rows per slip.
#include <QString>

// Code ("BWB" ... "THU") and number ("1" ... "16") of Bundesland; "" when it is none of
// the 16 names (exact comparison).
QString LandKuerzel();
QString LandNummer();
QString LandKuerzelFor(const QString& land);
QString LandNummerFor(const QString& land);

// The per-state settings file: program folder + "/INI/" + LandKuerzel() + ".ini"
// (INI/NRW.ini, found in other letter cases too); without a state it is the file ".ini" in INI.
QString LandINI();

// Tip rows per play slip for a federal state: 6 for Bremen and Bayern, 8 for Berlin,
// 5 otherwise. The one rule every window uses to group rows into slips.
int TippsJeScheinFuer(const QString& land);
