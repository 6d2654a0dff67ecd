#pragma once
// Small routines of every window: the caption, number reading, key filtering, progress steps, work area.
#include "platform/zahltext.h"

#include <QString>

// Window caption: program name, optionally " " + Version, then "  <" + text (or
// "kein Tipp geladen") + ">". Empty while the program closes.
QString Get_Caption(const QString& text, bool withVersion);

// The numeric value of a text (platform/zahltext.h).
using platform::Val;
// Val rounded half to even into the 16-bit range (as stored settings are read).
int ValInt16(const QString& text);

// Filters one key of an entry field: a key outside the digits lowDigit..highDigit (character
// codes 48+lowDigit .. 48+highDigit) that is none of Backspace (8), extraKey1 and extraKey2
// sounds the beep and becomes 0 (dropped). Returns keyAscii, which is changed in place.
int KeyAsciiFilter(int& keyAscii, int lowDigit, int highDigit, int extraKey1, int extraKey2);

// Progress step for a loop over n items by the count of decimal characters of n (a minus
// sign counts): 1 -> 1; 2..4 -> 10; 5..6 -> 100; 7 and more -> 1000.
int GetStepByDigits(long long n);

// The work-area rectangle of the main window. The window measures itself (all values in
// twips, see platform/twips_ui.h) and passes the measures here; the eight program-wide
// variables FensterTop ... InnenHoehe are set from them, each rounded to a whole number.
struct ArbeitsbereichMasse {
    double clientWidth = 0;      // width of the client area
    double clientHeight = 0;     // height of the client area (below the menu bar)
    double toolBarTop = 0;       // top of the tool bar inside the client area
    double toolBarHeight = 0;
    double statusBarHeight = 0;
    double windowTop = 0;        // the window's outer top and left on the screen
    double windowLeft = 0;
    bool menuBarVisible = true;
    bool gridVisible = true;
    double gridWidth = 0;
};
void Arbeitsbereich_berechnen(const ArbeitsbereichMasse& m);
