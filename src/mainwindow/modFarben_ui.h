#pragma once
// Kept for code written against the former place: colours live in platform/farben_ui.h.
#include "platform/farben_ui.h"
