/*
 * Both fraction functions ask an installed test function first and then leave the generator alone.
 * Otherwise they take one 64-bit step, keep its top bits and scale them by a power of two. The
 * generator is built and seeded at first use, and stirring alters one of its four state words in
 * place.
 */
#include "core/modZufall.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

std::function<double()> g_source;

// xoshiro256**: small, fast, and its transition mixes any change of the state into every
// later value.
struct Xoshiro {
    uint64_t s[4];

    static uint64_t splitmix(uint64_t& x)
    {
        uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    Xoshiro()
    {
        uint64_t x = (uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
        for (uint64_t& w : s)
            w = splitmix(x);
    }
    uint64_t next()
    {
        const uint64_t result = rotl(s[1] * 5, 7) * 9;
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
    void stir(uint64_t value)
    {
        uint64_t x = value;
        // The mixing is one-to-one, so two different times of day change this word differently.
        s[3] ^= splitmix(x);
        // From an all-zero state every further step would stay zero and yield 0.
        if ((s[0] | s[1] | s[2] | s[3]) == 0)
            s[0] = 1;
    }
};

Xoshiro& generator()
{
    static Xoshiro g;
    return g;
}

double scripted()
{
    const double u = g_source();
    // NaN fails both comparisons, so it reads as 0 too.
    return u >= 0.0 && u < 1.0 ? u : 0.0;
}

} // namespace

double AuswahlZufall()
{
    if (g_source)
        return scripted();
    // 53 bits fit a double exactly; the largest result is 1 - 2^-53, never 1.0.
    return double(generator().next() >> 11) * 0x1.0p-53;
}

double AuswahlZufallEinfach()
{
    if (g_source)
        return std::floor(scripted() * 16777216.0) / 16777216.0;
    return double(generator().next() >> 40) * 0x1.0p-24;
}

void AuswahlZufall_Mischen()
{
    using namespace std::chrono;
    const auto jetzt = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    generator().stir(static_cast<uint64_t>(jetzt % 86400000));
}

void setAuswahlZufall(std::function<double()> source) { g_source = std::move(source); }
