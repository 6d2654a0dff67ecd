#include "core/modSchreibprobe.h"

#include "platform/atomicfile.h"

namespace {
Schreibprobe g_probe;
}

void setSchreibprobe(Schreibprobe probe)
{
    g_probe = std::move(probe);
    // The renames of files replaced together are named points too: the target's file name.
    if (g_probe)
        platform::setBeforeRenameForTests([](const QString& name) { return !schreibfehlerBei(name.toUtf8().constData()); });
    else
        platform::setBeforeRenameForTests({});
}

bool schreibfehlerBei(const char* stelle) { return g_probe && g_probe(stelle); }
