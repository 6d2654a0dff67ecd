#pragma once
// The chosen-number text (two-digit numbers separated by blanks, e.g. "03 17 45") in
// ascending or random order. Every form of the text is accepted: the working form with blanks
// on either side of each token, the handed-over form and the shuffled form with a trailing
// blank.
#include <QString>
#include <QStringList>

// The distinct numbers 1..70 of the text, ascending, two digits each, single blanks, no outer
// blanks. Tokens are read as numbers and rounded; values outside 1..70 are passed over.
QString Tipp_sortieren(const QString& TipText);

// The tokens of the text in random order, each written as its last two characters after a
// leading "0" ("3" -> "03"), each followed by one blank (so the result ends with a blank).
// Repeated tokens stay.
QString Tipp_mischen(const QString& TipText);

// The same elements in random order; every order has the same chance. The fractions come
// from the selection's random source (modZufall.h), stirred with the time of day first.
QStringList ArrayRandomize(const QStringList& Items);
