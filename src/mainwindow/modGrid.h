#pragma once
// Kept for code written against the former place: the tip-list model, ScheinNrVorrat and
// scheinDerZeile live in core/modGrid.h. Include that header in new code.
#include "core/modGrid.h"
