#pragma once

#include <cstdint>

namespace engine {

// The engine's random generator (xorshift128). One instance serves the whole game, so a
// seeded run draws the same numbers every time.
class Random {
public:
    explicit Random(uint32_t seed = 0x5eed1234u) { Seed(seed); }

    void Seed(uint32_t seed);

    // Uniform integer in [minInclusive, maxExclusive); `minInclusive` when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max].
    float Range(float min, float max);
    // Uniform float in [0, 1].
    float Value();

private:
    uint32_t Next();

    uint32_t s0_ = 0;
    uint32_t s1_ = 0;
    uint32_t s2_ = 0;
    uint32_t s3_ = 0;
};

}  // namespace engine
