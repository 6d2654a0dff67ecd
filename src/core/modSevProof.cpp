#include "core/modSevProof.h"

bool SevTools_pruefen()
{
    return true;
}
