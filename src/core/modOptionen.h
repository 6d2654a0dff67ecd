#pragma once
// The player's settings that the options window edits: tip-sum ranges per KENO type and the
// address of the draw archive in kenoURL.txt.
#include <QString>
#include <QStringList>
#include <optional>

// Bounds of the tip sum (sum of the numbers of a tip) for KENO type 2..10.
struct TippsummenGrenzen {
    int minimum;     // 1 + 2 + ... + typ
    int maximum;     // 70 + 69 + ... + (71 - typ)
    int standardVon;
    int standardBis;
};
TippsummenGrenzen TippsummenGrenzenFuer(int typ);

// The tip-sum range that applies to type 2..10, the one source for the options window (which
// shows it) and the generators (which filter by it). vonListe and bisListe are [Tippsumme] Von
// and Bis: nine values each in type order, split at single blanks (two blanks together are an
// empty value, read as 0); a value missing from a list reads as 0. A type whose two values are
// both 0, or any type while either list is empty, has its standard range.
struct Tippsummenbereich {
    int von;
    int bis;
    friend bool operator==(const Tippsummenbereich&, const Tippsummenbereich&) = default;
};
Tippsummenbereich TippsummenbereichFuer(int typ, const QString& vonListe, const QString& bisListe);
// The same from [Tippsumme] of the settings file IniDatei.
Tippsummenbereich TippsummenbereichFuer(int typ);

// A "von" value outside the type's bounds becomes the minimum, a "bis" value outside them
// the maximum; a value inside stays.
int TippsummeKlemmen(int typ, bool vonFeld, int wert);

// [Tippsumme] Von / Bis: nine values in type order 2..10 joined by single blanks, no blanks
// at the ends.
QString TippsummenListe(const QStringList& werte);

// kenoURL.txt in the program folder: the first line, trimmed ("" when missing or empty).
QString KenoURL_lesen();
// A non-empty text replaces the file by exactly that one line (Windows-1252, CRLF); an
// empty text changes nothing.
bool KenoURL_schreiben(const QString& text);   // false when the file could not be written

// The program's command line (the arguments after the program name); the archive address
// is offered for editing only when it is not empty. Test seam: a given command line
// (nullopt: the program's own again).
QStringList Kommandozeile();
void SetKommandozeile(const std::optional<QStringList>& arguments);
