#include "platform/threadpool.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace platform {

namespace {

// true as soon as da() holds, false when it still does not after ThreadPool::kKurzWarten.
template <typename Da>
bool kurzWarten(Da da)
{
    const auto bis = std::chrono::steady_clock::now() + ThreadPool::kKurzWarten;
    for (unsigned i = 1;; ++i) {
        if (da())
            return true;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
        if (i % 64 == 0 && std::chrono::steady_clock::now() > bis)
            return false;
    }
}

// The threads no pool uses at the moment, each asleep until it is given a task or has slept
// for ThreadPool::kBehalten (then it ends). The one that slept the shortest is taken first.
// Never destroyed: a sleeping thread may still hold it when the program ends.
class Vorrat {
public:
    // A task gets frei: once it has called it, its thread is counted free again and may be
    // given the next task, which it begins when this one returns.
    using Aufgabe = std::function<void(const std::function<void()>& frei)>;

    static Vorrat& der()
    {
        static Vorrat* v = new Vorrat;
        return *v;
    }

    // aufgabe on a kept thread, or on a new one when none is free.
    void starte(Aufgabe aufgabe)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (frei_.empty()) {
            lock.unlock();
            auto* h = new Helfer;
            h->aufgabe = std::move(aufgabe);
            std::thread([this, h] { lebe(h); }).detach();
            return;
        }
        Helfer* h = frei_.back();
        frei_.pop_back();
        h->aufgabe = std::move(aufgabe);
        h->geweckt.notify_one();
    }

private:
    struct Helfer {
        std::condition_variable geweckt;
        Aufgabe aufgabe;
    };

    void lebe(Helfer* h)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            const auto hatAufgabe = [&] { return static_cast<bool>(h->aufgabe); };
            if (!h->geweckt.wait_for(lock, ThreadPool::kBehalten, hatAufgabe)) {
                frei_.erase(std::find(frei_.begin(), frei_.end(), h));
                break;
            }
            Aufgabe aufgabe = std::move(h->aufgabe);
            h->aufgabe = nullptr;
            lock.unlock();
            bool istFrei = false;
            aufgabe([&] {
                std::lock_guard<std::mutex> l(mutex_);
                frei_.push_back(h);
                istFrei = true;
            });
            aufgabe = nullptr;
            lock.lock();
            if (!istFrei)
                frei_.push_back(h);
        }
        lock.unlock();
        delete h;
    }

    std::mutex mutex_;
    std::vector<Helfer*> frei_;
};

} // namespace

ThreadPool::ThreadPool(int worker) : worker_(std::max(0, worker)), dabei_(worker_)
{
    for (int i = 0; i < worker_; ++i)
        Vorrat::der().starte([this](const std::function<void()>& frei) {
            arbeite();
            // Free for the next pool before this one may end, so that a pool made right after
            // it finds the thread; the notify under the pool's lock is the last touch of it.
            frei();
            std::lock_guard<std::mutex> lock(mutex_);
            --dabei_;
            fertig_.notify_all();
        });
}

ThreadPool::~ThreadPool()
{
    warte();
    std::unique_lock<std::mutex> lock(mutex_);
    ende_ = true;
    auftragDa_.notify_all();
    fertig_.wait(lock, [&] { return dabei_ == 0; });
}

int ThreadPool::prozessoren() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

bool ThreadPool::nimm(uint32_t runde, int bis, int& teil)
{
    uint64_t v = vergabe_.load(std::memory_order_acquire);
    for (;;) {
        if (static_cast<uint32_t>(v >> 32) != runde || static_cast<int>(static_cast<uint32_t>(v)) >= bis)
            return false;
        if (vergabe_.compare_exchange_weak(v, v + 1, std::memory_order_acq_rel, std::memory_order_acquire)) {
            teil = static_cast<int>(static_cast<uint32_t>(v));
            return true;
        }
    }
}

void ThreadPool::erledigt()
{
    if (offen_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        std::lock_guard<std::mutex> lock(mutex_);   // the waiter is asleep or sees 0 before it sleeps
        fertig_.notify_all();
    }
}

void ThreadPool::runde(int von, int bis, bool einzeln, std::function<void(int)> fn)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        fn_ = std::move(fn);
        bis_ = bis;
        einzeln_ = einzeln;
        offen_.store(bis - von, std::memory_order_relaxed);
        const uint64_t r = runde_.load(std::memory_order_relaxed) + 1;
        vergabe_.store((r << 32) | static_cast<uint32_t>(von), std::memory_order_release);
        runde_.store(r, std::memory_order_release);
    }
    auftragDa_.notify_all();
}

void ThreadPool::arbeite()
{
    uint64_t gesehen = 0;
    const auto neu = [&] { return ende_.load(std::memory_order_acquire) || runde_.load(std::memory_order_acquire) != gesehen; };
    for (;;) {
        kurzWarten(neu);
        int bis = 0;
        bool einzeln = false;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            auftragDa_.wait(lock, neu);
            if (ende_)
                return;
            gesehen = runde_;
            bis = bis_;
            einzeln = einzeln_;
        }
        // The parts of this round that nobody has begun yet, one after the other. A round
        // that has ended meanwhile hands out nothing more (its number no longer matches).
        for (int teil = 0; nimm(static_cast<uint32_t>(gesehen), bis, teil);) {
            fn_(teil);
            erledigt();
            if (einzeln)
                break;
        }
    }
}

void ThreadPool::starte(int teile, std::function<void(int)> fn)
{
    warte();
    if (worker_ == 0) {
        for (int i = 0; i < teile; ++i)
            fn(i);
        return;
    }
    runde(0, std::min(teile, worker()), true, std::move(fn));
}

void ThreadPool::warte()
{
    const auto fertig = [&] { return offen_.load(std::memory_order_acquire) == 0; };
    if (kurzWarten(fertig))
        return;
    std::unique_lock<std::mutex> lock(mutex_);
    fertig_.wait(lock, fertig);
}

void ThreadPool::parallel(int teile, const std::function<void(int)>& fn)
{
    if (teile <= 0)
        return;
    if (teile == 1 || worker_ == 0) {
        for (int i = 0; i < teile; ++i)
            fn(i);
        return;
    }
    warte();
    runde(1, teile, false, fn);
    fn(0);
    // The parts no worker has begun yet run here: a worker that is slow to wake (or has no
    // processor free) holds up nothing it has not started.
    const auto r = static_cast<uint32_t>(runde_.load(std::memory_order_relaxed));
    for (int teil = 0; nimm(r, teile, teil);) {
        fn(teil);
        erledigt();
    }
    warte();
}

} // namespace platform
