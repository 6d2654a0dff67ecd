#pragma once
#include <QString>

// Window caption: program name, optionally " " + Version, then "  <" + text (or
// "kein Tipp geladen") + ">". Empty while the program closes.
QString Get_Caption(const QString& text, bool withVersion);
