/*
 * Asks the processor for its instruction sets on the first query and answers from that stored
 * result afterwards; in a build for anything but x86-64 the answers stay false.
 */
#include "platform/prozessor.h"

namespace platform {

namespace {

struct Faehigkeiten {
    bool popcnt = false;
    bool avx2 = false;
    bool avx512Popcnt = false;
    bool avx512Konflikte = false;
};

Faehigkeiten ermitteln()
{
    Faehigkeiten f;
#if defined(__x86_64__)
    __builtin_cpu_init();
    f.popcnt = __builtin_cpu_supports("popcnt");
    f.avx2 = __builtin_cpu_supports("avx2");
    // An extension counts only together with the AVX-512 foundation, so callers need one query.
    f.avx512Popcnt = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vpopcntdq");
    f.avx512Konflikte = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512cd");
#endif
    return f;
}

const Faehigkeiten& faehigkeiten()
{
    // Initialised once, even when several threads ask first.
    static const Faehigkeiten f = ermitteln();
    return f;
}

} // namespace

bool hatPopcnt() { return faehigkeiten().popcnt; }
bool hatAvx2() { return faehigkeiten().avx2; }
bool hatAvx512Popcnt() { return faehigkeiten().avx512Popcnt; }
bool hatAvx512Konflikte() { return faehigkeiten().avx512Konflikte; }

} // namespace platform
