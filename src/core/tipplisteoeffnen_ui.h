#pragma once
// How a chosen file is taken as a tip list, the same for the File menu's "Öffnen" and every
// window that loads a list of its own: a list of the older ten-byte record is converted
// first (after the player's word when it holds values that are no numbers), and a file that
// is no valid tip list is taken only when the player wants it. So no window ever writes
// slip numbers or stakes into an old or a foreign file it took for a list.
#include "core/ergebnis.h"

#include <QString>
#include <functional>

// Whether a name carries the extension of tip lists (".KENO", any case).
bool kenoEndung(const QString& name);

// Runs the conversion of the old list at name under the caller's progress display and
// returns its result (Tippliste_konvertieren with the caller's runner).
using Konvertierung = std::function<Ergebnis(const QString& name)>;

// True when the file at name may now be read as a current tip list: it is one, it was
// converted, it does not exist (it reads as empty), or the player chose to open it anyway.
// False when the player said no, or the conversion failed (reported by it) or was
// cancelled: the file is then to be left alone.
bool TipplisteAnnehmen(const QString& name, const Konvertierung& konvertieren);
