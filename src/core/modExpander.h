#pragma once
#include <QString>
#include <QStringList>

// Unpacks the shipped system banks still packed below Systeme and writes EXPANDER.LOG.
// Does nothing when the program was started with any argument.
void Banken_Entpacken(const QStringList& arguments);
