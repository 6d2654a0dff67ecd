#include "platform/speichervorrat.h"

#include <cstdlib>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void speicherVorhalten(std::size_t bytes)
{
#if defined(__GLIBC__)
    // Blocks up to 64 MB come from the heap, and the heap gives back to the system only what
    // lies free beyond 256 MB at its end: memory once touched is used again.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    // Taken here, on the heap of the calling thread, so that its allocations find it there.
    auto* vorrat = static_cast<volatile char*>(std::malloc(bytes));
    if (!vorrat)
        return;
    std::thread([vorrat, bytes] {
        for (std::size_t i = 0; i < bytes; i += 4096)
            vorrat[i] = 0;
        std::free(const_cast<char*>(vorrat));
    }).detach();
#else
    (void)bytes;
#endif
}

} // namespace platform
