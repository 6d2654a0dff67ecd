#pragma once
// How a chosen file is taken as a tip list, the same for the File menu's "Öffnen" and every
// window that loads a list of its own: a list of the older ten-byte record is converted
// first (after the player's word when it holds values that are no numbers), and a file that
// is no valid tip list is taken only when the player wants it. So no window ever writes
// slip numbers or stakes into an old or a foreign file it took for a list.
#include "platform/ergebnis.h"

#include <QString>
#include <functional>

namespace grid {
class ScheinNrVorrat;
}
namespace platform {
struct LangerBefehlTeile;
}

// Whether a name carries the extension of tip lists (".KENO", any case).
bool kenoEndung(const QString& name);

// Runs the conversion of the old list at name under the caller's progress display and
// returns its result (Tippliste_konvertieren with the caller's runner).
using Konvertierung = std::function<Ergebnis(const QString& name)>;

// The message of a conversion of an old list that failed (Tippliste_konvertieren), if it has
// one; nothing for a cancel.
void KonvertierungsfehlerZeigen(const Ergebnis& e);

// True when the file at name may now be read as a current tip list: it is one, it was
// converted, it does not exist (it reads as empty), or the player chose to open it anyway.
// False when the player said no, or the conversion failed (its message shown here) or was
// cancelled: the file is then to be left alone. With pruefTeile, the look at every record
// runs on the worker thread of a runner of those parts, so a long list does not hold the window;
// with vorrat as well, the slip numbers in use in a list that passed the look are collected
// there too (for the grid's first screen, which may need fresh ones).
bool TipplisteAnnehmen(const QString& name, const Konvertierung& konvertieren,
                       const platform::LangerBefehlTeile* pruefTeile = nullptr,
                       grid::ScheinNrVorrat* vorrat = nullptr);

// For the windows that load a list of their own: the file-open dialog (folder TIPPS, any
// name may be typed) with title and filter, then the chosen file taken as above, an old
// list converted under a runner of the caller's parts. The chosen path; "" when the dialog
// was cancelled or the file is to be left alone.
QString TipplisteWaehlen(const QString& titel, const QString& filter, const platform::LangerBefehlTeile& teile);
