#pragma once
// The messages of the draw files (core/modZiehungen.h) as the player reads them, the same
// for every window that reads, writes or imports them.
#include "core/modZiehungen.h"

// The message of a failed step that has a reason to show (plain box, critical, its title):
// the start-up's load, the rewrite of KENOsort.txt, an export of a text form, an import.
void ZiehungsFehlerZeigen(const Ergebnis& e);
// An import: its failure as above, or why it took no draw ("Ziehungszahlen aktualisieren").
void ZiehungsImportMeldungZeigen(const ErgebnisMit<ZiehungsImport>& e);
// A record file that could not be rebuilt from its text (DatDatei_Erstellen).
void DatDateiFehlerZeigen(const Ergebnis& e);
