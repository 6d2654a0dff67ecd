#pragma once
// Before a transfer: a server that is still the shipped placeholder is not tried. The player
// gets a box that says no server for the draw data is set up yet and where to set one.
#include <QString>

// True when adresse names a server; otherwise the box is shown and the answer is false.
bool ServerEingerichtet(const QString& adresse);
