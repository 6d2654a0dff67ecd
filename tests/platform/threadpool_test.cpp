#include "platform/threadpool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Every part runs exactly once per round, over many rounds in a row (a lost wake-up would hang
// or skip a part), with as many, fewer and more parts than workers, and without workers.
TEST(ThreadPool, EveryPartOncePerRound)
{
    for (const auto& [worker, teile] : {std::pair{0, 3}, {1, 2}, {2, 2}, {3, 2}, {2, 5}}) {
        platform::ThreadPool pool(worker);
        std::vector<std::atomic<int>> gelaufen(static_cast<size_t>(teile));
        for (int runde = 0; runde < 500; ++runde)
            pool.parallel(teile, [&](int i) { ++gelaufen[static_cast<size_t>(i)]; });
        for (int i = 0; i < teile; ++i)
            EXPECT_EQ(gelaufen[static_cast<size_t>(i)].load(), 500) << worker << " workers, part " << i;
    }
}

// starte() returns while the workers run; warte() returns only after every part has returned;
// part 0 of parallel() runs on the calling thread.
TEST(ThreadPool, StartAndWait)
{
    platform::ThreadPool pool(2);
    std::atomic<bool> los{false};
    std::atomic<int> fertig{0};
    pool.starte(2, [&](int) {
        while (!los)
            std::this_thread::yield();
        ++fertig;
    });
    EXPECT_EQ(fertig.load(), 0);
    los = true;
    pool.warte();
    EXPECT_EQ(fertig.load(), 2);

    std::thread::id hier;
    pool.parallel(3, [&](int i) {
        if (i == 0)
            hier = std::this_thread::get_id();
    });
    EXPECT_EQ(hier, std::this_thread::get_id());
}

} // namespace
