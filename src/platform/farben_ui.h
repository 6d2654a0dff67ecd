#pragma once
// Colours: values written &HBBGGRR (blue, green, red bytes, as settings and tables keep them)
// and the program's three colour schemes (0 blue, 1 green, 2 silver; setting Farbschema).
//
// How to use it:
//   widget->setPalette(...QPalette::Base, bgrFarbe(0xC0FFFF));        // light yellow
//   const FarbSchema& s = farbSchema(Farbschema);                     // out of range: blue
//   caption bar gradient s.hell -> s.dunkel, window back s.hintergrund, odd rows s.akzent
//   window background alone: FensterFarbe(Farbschema)
//   a window painted in its scheme:  const QPalette p = FensterHintergrund(this, Farbschema);
//                                    picButtons->setPalette(p);   // panels that follow it
#include <QColor>
#include <QPalette>
#include <QWidget>
#include <cstdint>

// &HBBGGRR -> QColor
inline QColor bgrFarbe(uint32_t bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}
// The same conversion under the name the option and info windows use.
inline QColor VbFarbe(uint32_t bgr) { return bgrFarbe(bgr); }

// A colour scheme, each colour as &HBBGGRR.
struct FarbSchema {
    uint32_t hintergrund;   // window background
    uint32_t hell;          // light end of caption bars and the tool bar
    uint32_t dunkel;        // dark end of caption bars and the tool bar
    uint32_t akzent;        // back colour of every other grid row
};

inline constexpr FarbSchema kSchemata[3] = {
    {0xD8E9EC, 0xFFE8D0, 0xE75200, 0xFFFFC0},   // blue
    {0xD8E9EC, 0xCDF5F2, 0x80B6A3, 0xC0FFC0},   // green
    {0xE3DFE0, 0xF6F6F6, 0xBEA3A4, 0xE0E0E0},   // silver
};

// The scheme of number schema; any other number gives the blue one.
inline const FarbSchema& farbSchema(int schema) { return kSchemata[schema >= 0 && schema <= 2 ? schema : 0]; }

// Window background of a colour scheme: &HD8E9EC for 0 and 1, &HE3DFE0 for 2.
inline QColor FensterFarbe(int schema) { return bgrFarbe(farbSchema(schema).hintergrund); }

// Fills widget w with the window background of scheme schema and returns its new palette,
// for the panels that take the same background.
inline QPalette FensterHintergrund(QWidget* w, int schema)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, FensterFarbe(schema));
    w->setPalette(p);
    w->setAutoFillBackground(true);
    return p;
}
