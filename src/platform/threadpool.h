#pragma once
// Worker threads kept for the length of one computation: a long loop makes one pool when it
// starts and hands it its parts block after block, instead of starting threads anew for each
// block. The pool ends (and joins its threads) when it goes out of scope.
//
// How to use it:
//   - parallel(teile, fn): fn(i) for i = 0 .. teile - 1, part 0 on the calling thread, the
//     others on the workers; returns when all parts have returned.
//   - starte(teile, fn) and warte(): every part on a worker, while the calling thread does
//     something else (say, writes what the workers made, in order).
// fn must not throw.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class ThreadPool {
public:
    // Starts `worker` threads (none for 0 or less: every part then runs on the caller).
    explicit ThreadPool(int worker);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    int worker() const { return static_cast<int>(threads_.size()); }

    // fn(i) for i = 0 .. teile - 1: part 0 here, parts 1 .. teile - 1 on the workers (at most
    // worker() of them; with fewer workers the caller runs the rest). Returns when all are done.
    void parallel(int teile, const std::function<void(int)>& fn);

    // fn(i) for i = 0 .. teile - 1 on the workers (teile at most worker(); 0 workers: here, at
    // once); returns without waiting. warte() waits for them.
    void starte(int teile, std::function<void(int)> fn);
    void warte();

    // The processor count, at least 1.
    static int prozessoren();

private:
    void arbeite(int nr);

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable auftragDa_;
    std::condition_variable fertig_;
    std::function<void(int)> fn_;
    int versatz_ = 0;          // worker nr runs part nr + versatz_
    int teile_ = 0;            // parts on the workers in the current round
    int offen_ = 0;            // parts of the round not yet returned
    uint64_t runde_ = 0;
    bool ende_ = false;
};

} // namespace platform
