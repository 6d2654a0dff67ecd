#pragma once
// The message of a step of the draw archive command as the player reads it: the box of a step
// that failed, or the warning of an import whose text forms could not follow.
#include "history/modArchiv.h"

// Shows the message of schritt, if it has one.
void ArchivMeldungZeigen(const ErgebnisMit<ArchivSchritt>& schritt);
