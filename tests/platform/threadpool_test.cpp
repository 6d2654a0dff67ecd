#include "platform/threadpool.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <mutex>
#include <set>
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

// A pool's threads outlive it, asleep: the next pool is served by them (no thread started or
// ended in between), also when it is made at once after the first one ended.
TEST(ThreadPool, ANewPoolGetsTheThreadsOfOneThatEnded)
{
    const auto threadsEinerRunde = [](platform::ThreadPool& pool) {
        std::mutex m;
        std::set<pid_t> ids;
        pool.starte(2, [&](int) {
            std::lock_guard<std::mutex> lock(m);
            ids.insert(gettid());
        });
        pool.warte();
        return ids;
    };
    std::set<pid_t> erste;
    {
        platform::ThreadPool pool(2);
        erste = threadsEinerRunde(pool);
    }
    ASSERT_EQ(erste.size(), 2u);
    EXPECT_FALSE(erste.count(gettid()));
    for (int i = 0; i < 20; ++i) {
        platform::ThreadPool pool(2);
        EXPECT_EQ(threadsEinerRunde(pool), erste) << "pool " << i;
    }
}

} // namespace
