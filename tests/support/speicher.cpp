#include "support/speicher.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

namespace {

std::atomic<bool> g_scharf{false};
std::atomic<bool> g_verweigert{false};
std::atomic<std::thread::id> g_ausgenommen{};   // no allocation fails on it
std::atomic<std::thread::id> g_nurAuf{};        // only on it, when set

bool trifft()
{
    const std::thread::id hier = std::this_thread::get_id();
    const std::thread::id nur = g_nurAuf.load();
    return nur == std::thread::id() ? hier != g_ausgenommen.load() : hier == nur;
}

void* holen(std::size_t n)
{
    if (g_scharf.load(std::memory_order_relaxed) && trifft() && g_scharf.exchange(false)) {
        g_verweigert = true;
        throw std::bad_alloc();
    }
    if (n == 0)
        n = 1;
    for (;;) {
        if (void* p = std::malloc(n))
            return p;
        std::new_handler h = std::get_new_handler();
        if (!h)
            throw std::bad_alloc();
        h();
    }
}

} // namespace

// Every form that takes or gives back the memory of another: a nothrow form left to the C++
// library (or to a sanitizer) would hand out memory that these forms free, or the other way.
// The nothrow forms fail as the C++ library's do, with null where the others throw.
void* operator new(std::size_t n) { return holen(n); }
void* operator new[](std::size_t n) { return holen(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    try {
        return holen(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace testenv {

KnapperSpeicher::KnapperSpeicher(std::thread::id nurAuf)
{
    g_ausgenommen = std::this_thread::get_id();
    g_nurAuf = nurAuf;
    g_verweigert = false;
    g_scharf = true;
}

KnapperSpeicher::~KnapperSpeicher() { g_scharf = false; }

bool KnapperSpeicher::verweigert() const { return g_verweigert; }

} // namespace testenv
