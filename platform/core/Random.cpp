/*
 * Produces the random sequence from one shared 256-bit state. Seed fills the state, NextBits steps
 * it, and both ranges and Value draw from NextBits, so each draw shifts the results of later ones.
 * Nothing here locks the state.
 */
#include "platform/core/Random.h"

namespace rw {

namespace {
// xoshiro256**: small, fast and with a fully specified sequence.
struct Generator {
    uint64_t state[4];
};
Generator g_generator;

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Seeds during static initialization, so draws made from main onwards work without a call to Seed;
// an all-zero state would yield zeros forever.
struct SeedAtStart {
    SeedAtStart() { Random::Seed(Random::DefaultSeed); }
} g_seedAtStart;
}  // namespace

void Random::Seed(uint64_t seed) {
    for (uint64_t& word : g_generator.state) {
        word = SplitMix(seed);
    }
}

uint64_t Random::NextBits() {
    uint64_t* s = g_generator.state;
    const uint64_t result = RotateLeft(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 45);
    return result;
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened first, because the distance between two int32_t values can exceed int32_t.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t bits = NextBits();
    // The limit is a multiple of span. For span 10 it ends in 610 while UINT64_MAX ends in 615, so
    // the top six values are redrawn.
    while (bits >= limit) {
        bits = NextBits();
    }
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(bits % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1, so both ends are reachable.
    return static_cast<float>(NextBits() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace rw
