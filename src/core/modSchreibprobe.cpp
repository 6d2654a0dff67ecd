#include "core/modSchreibprobe.h"

namespace {
Schreibprobe g_probe;
}

void setSchreibprobe(Schreibprobe probe) { g_probe = std::move(probe); }

bool schreibfehlerBei(const char* stelle) { return g_probe && g_probe(stelle); }
