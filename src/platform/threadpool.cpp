#include "platform/threadpool.h"

#include <algorithm>

namespace platform {

ThreadPool::ThreadPool(int worker)
{
    for (int i = 0; i < worker; ++i)
        threads_.emplace_back([this, i] { arbeite(i); });
}

ThreadPool::~ThreadPool()
{
    warte();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ende_ = true;
    }
    auftragDa_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

int ThreadPool::prozessoren() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

void ThreadPool::arbeite(int nr)
{
    uint64_t gesehen = 0;
    for (;;) {
        std::function<void(int)>* fn = nullptr;
        int teil = 0;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            auftragDa_.wait(lock, [&] { return ende_ || runde_ != gesehen; });
            if (ende_)
                return;
            gesehen = runde_;
            if (nr >= teile_)
                continue;
            fn = &fn_;
            teil = nr + versatz_;
        }
        (*fn)(teil);
        std::lock_guard<std::mutex> lock(mutex_);
        if (--offen_ == 0)
            fertig_.notify_all();
    }
}

void ThreadPool::starte(int teile, std::function<void(int)> fn)
{
    warte();
    if (threads_.empty()) {
        for (int i = 0; i < teile; ++i)
            fn(i);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        fn_ = std::move(fn);
        versatz_ = 0;
        teile_ = std::min(teile, worker());
        offen_ = teile_;
        ++runde_;
    }
    auftragDa_.notify_all();
}

void ThreadPool::warte()
{
    std::unique_lock<std::mutex> lock(mutex_);
    fertig_.wait(lock, [&] { return offen_ == 0; });
}

void ThreadPool::parallel(int teile, const std::function<void(int)>& fn)
{
    if (teile <= 0)
        return;
    const int aussen = std::min(teile - 1, worker());
    if (aussen > 0) {
        warte();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            fn_ = fn;
            versatz_ = 1;
            teile_ = aussen;
            offen_ = aussen;
            ++runde_;
        }
        auftragDa_.notify_all();
    }
    fn(0);
    for (int i = aussen + 1; i < teile; ++i)   // more parts than workers: the rest here
        fn(i);
    warte();
}

} // namespace platform
