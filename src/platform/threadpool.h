#pragma once
// Worker threads kept for the length of one computation: a long loop makes one pool when it
// starts and hands it its parts block after block, instead of starting threads anew for each
// block. The pool ends when it goes out of scope: it waits until its threads have left it.
// Its threads are then kept, asleep, for the next pool (for kBehalten): starting a thread,
// and ending one, can cost more than a short computation's whole share (hundreds of
// microseconds each on a virtual machine), and a kept thread wakes on the processor it ran on.
//
// How to use it:
//   - parallel(teile, fn): fn(i) for i = 0 .. teile - 1, part 0 on the calling thread, the
//     others on whichever thread takes them first (a worker, or the caller once it is done
//     with what it had); returns when all parts have returned. A part that shares out work
//     in small pieces (an atomic counter) thus never waits for a worker that has not woken.
//   - starte(teile, fn) and warte(): every part on a worker, while the calling thread does
//     something else (say, writes what the workers made, in order).
// fn must not throw.
//
// A loop hands out its blocks back to back, so a worker that has finished its part, and the
// caller waiting for the workers, first look for the next round (or the end of this one) for
// a short while (kKurzWarten) before they sleep: a round then costs no wake-up of a sleeping
// thread, which takes longer than a small block's part.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace platform {

class ThreadPool {
public:
    // Takes `worker` threads, kept ones first, new ones for the rest (none for 0 or less: every
    // part then runs on the caller).
    explicit ThreadPool(int worker);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    int worker() const { return worker_; }

    // fn(i) for i = 0 .. teile - 1: part 0 here, parts 1 .. teile - 1 taken by the workers and
    // by this thread after its part 0, each exactly once. Returns when all are done.
    void parallel(int teile, const std::function<void(int)>& fn);

    // fn(i) for i = 0 .. teile - 1 on the workers (teile at most worker(); 0 workers: here, at
    // once); returns without waiting. warte() waits for them.
    void starte(int teile, std::function<void(int)> fn);
    void warte();

    // The processor count, at least 1.
    static int prozessoren();

    // How long a thread looks for what it waits for before it sleeps.
    static constexpr std::chrono::microseconds kKurzWarten{200};
    // How long a thread no pool uses is kept before it ends.
    static constexpr std::chrono::seconds kBehalten{30};

private:
    void arbeite();
    void runde(int von, int bis, bool einzeln, std::function<void(int)> fn);
    bool nimm(uint32_t runde, int bis, int& teil);
    void erledigt();

    int worker_ = 0;
    int dabei_ = 0;                    // threads not yet out of arbeite() (under mutex_)
    std::mutex mutex_;
    std::condition_variable auftragDa_;
    std::condition_variable fertig_;
    std::function<void(int)> fn_;
    int bis_ = 0;                      // the round's parts end before bis_
    bool einzeln_ = false;             // a worker takes one part of the round at most (starte)
    std::atomic<uint64_t> vergabe_{0}; // the round's number (high half), its next part (low half)
    std::atomic<int> offen_{0};        // parts of the round not yet returned
    std::atomic<uint64_t> runde_{0};   // set, like the fields above, under mutex_
    std::atomic<bool> ende_{false};
};

} // namespace platform
