// The generator behind Random: xoshiro256**, seeded once per process from the system's
// entropy source, identical on every target.
#pragma once
#include <cstdint>

namespace tdw::lib {

uint64_t RandomBits();
// Uniform in [lo, hi], both included.
int64_t RandomInteger(int64_t lo, int64_t hi);
// Uniform in [0, 1).
double RandomUnit();
// Restarts the sequence from a fixed seed (for tests).
void SeedRandom(uint64_t seed);

}  // namespace tdw::lib
