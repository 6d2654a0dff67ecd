#pragma once
// The message of a step of the draw archive command as the player reads it: the box of a step
// that failed, the import's own message, or the warning of an import whose text forms could
// not follow.
#include "history/modArchiv.h"

// Shows the messages of schritt in the order the command met them: the draw import's, the
// rewrites' of the text forms, then the step's own failure or warning.
void ArchivMeldungZeigen(const ErgebnisMit<ArchivSchritt>& schritt);
