#pragma once
// Colours of the windows of this subsystem.
#include <QColor>

// A colour written &HBBGGRR (blue, green and red bytes).
inline QColor VbFarbe(unsigned v)
{
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

// Window background of a colour scheme: &HD8E9EC for 0 and 1, &HE3DFE0 for 2.
inline QColor FensterFarbe(int schema)
{
    return VbFarbe(schema == 2 ? 0xE3DFE0 : 0xD8E9EC);
}
