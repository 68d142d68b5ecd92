#include "lib/random_source.h"
#include <chrono>
#include <random>

namespace tdw::lib {

namespace {
struct Xoshiro256 {
    uint64_t s[4];
    bool seeded = false;
};
Xoshiro256 g_state;

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// splitmix64 spreads one seed word over the four state words.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void EnsureSeeded() {
    if (g_state.seeded) return;
    uint64_t seed = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    try {
        std::random_device rd;
        seed ^= (uint64_t(rd()) << 32) ^ rd();
    } catch (...) {
        // No entropy device: the clock alone seeds the generator.
    }
    SeedRandom(seed);
}
}  // namespace

void SeedRandom(uint64_t seed) {
    for (auto& w : g_state.s) w = SplitMix(seed);
    g_state.seeded = true;
}

uint64_t RandomBits() {
    EnsureSeeded();
    uint64_t* s = g_state.s;
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int64_t RandomInteger(int64_t lo, int64_t hi) {
    if (lo > hi) std::swap(lo, hi);
    uint64_t span = uint64_t(hi) - uint64_t(lo);
    if (span == UINT64_MAX) return int64_t(RandomBits());
    uint64_t range = span + 1;
    // Rejection sampling keeps every value equally likely.
    uint64_t limit = UINT64_MAX - (UINT64_MAX % range);
    uint64_t r;
    do r = RandomBits();
    while (r >= limit);
    return int64_t(uint64_t(lo) + r % range);
}

double RandomUnit() { return double(RandomBits() >> 11) * 0x1.0p-53; }

}  // namespace tdw::lib
