#pragma once

#include <cstdint>

namespace rw {

// The game's one source of random numbers. Seeded from --seed (or a fixed default), so every headless run with
// the same inputs repeats exactly. The mapping to ranges is our own, not the standard library's distributions,
// whose results differ between library versions.
class Random {
public:
    static constexpr uint64_t DefaultSeed = 20261223;

    static void Seed(uint64_t seed);
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // Uniform in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1].
    static float Value();
    static uint64_t NextBits();
};

}  // namespace rw
