#include "platform/drucker.h"

namespace platform {

Druckerwahl& aktuellerDrucker()
{
    static Druckerwahl wahl;
    return wahl;
}

} // namespace platform
