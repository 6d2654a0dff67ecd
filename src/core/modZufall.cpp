#include "core/modZufall.h"

#include <chrono>
#include <random>

namespace {

class Xoshiro final : public Zufallsquelle {
public:
    Xoshiro()
    {
        std::random_device rd;
        uint64_t x = (uint64_t(rd()) << 32) ^ rd()
                     ^ static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        for (uint64_t& w : s_)
            w = splitmix(x);
    }

    double naechste() override { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

    void mitTageszeitMischen() override
    {
        using namespace std::chrono;
        const auto ms = static_cast<uint64_t>(
            duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() % 86400000);
        uint64_t x = ms ^ next();
        s_[0] ^= splitmix(x);
        s_[2] ^= splitmix(x);
        if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0)
            s_[0] = 1;
    }

private:
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static uint64_t splitmix(uint64_t& x)
    {
        uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint64_t next()
    {
        const uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }
    uint64_t s_[4];
};

Zufallsquelle* g_test = nullptr;

} // namespace

Zufallsquelle& Zufall()
{
    if (g_test)
        return *g_test;
    static Xoshiro eigene;
    return eigene;
}

void setZufallFuerTests(Zufallsquelle* quelle) { g_test = quelle; }
