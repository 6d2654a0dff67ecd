#pragma once
// Reading a number from a text the way every number field and settings reader of the program does.
#include <QString>

namespace platform {

// The numeric value of a text as every reader of numbers takes it: from the start as far
// as it forms a number (sign, digits, decimal point ".", exponent), leading blanks and tabs
// ignored, 0 when it holds none. "12abc" -> 12, " -3.5" -> -3.5, "" -> 0, "x1" -> 0.
double Val(const QString& text);

} // namespace platform
