// The stock of memory made ready at start: kept on the heap once the worker has touched it,
// and a big block taken afterwards comes out of it, without the heap growing.
#include "platform/speichervorrat.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Under a sanitizer the program's blocks do not come from glibc's heap: nothing to see there.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define OHNE_GLIBC_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define OHNE_GLIBC_HEAP 1
#endif

#if defined(__GLIBC__) && !defined(OHNE_GLIBC_HEAP)
TEST(Speichervorrat, TheStockStaysOnTheHeapAndABigBlockComesOutOfIt)
{
    constexpr std::size_t kVorrat = 16 << 20;
    const auto frei = [] { return mallinfo2().fordblks; };
    const std::size_t vorher = frei();
    platform::speicherVorhalten(kVorrat);
    const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (frei() < vorher + kVorrat && std::chrono::steady_clock::now() < bis)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GE(frei(), vorher + kVorrat);
    const std::size_t heap = mallinfo2().arena;
    void* block = std::malloc(5 << 20);   // a window's first frame, 1280 x 1024 pixels
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(mallinfo2().arena, heap);
    std::free(block);
}
#endif

} // namespace
