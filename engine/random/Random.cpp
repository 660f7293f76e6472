#include "engine/random/Random.h"

namespace engine {

void Random::Seed(uint32_t seed) {
    // Spread the seed over the four words the way a Mersenne Twister initialises its state.
    s0_ = seed;
    s1_ = s0_ * 1812433253u + 1u;
    s2_ = s1_ * 1812433253u + 1u;
    s3_ = s2_ * 1812433253u + 1u;
    if ((s0_ | s1_ | s2_ | s3_) == 0) {
        s3_ = 1;
    }
}

uint32_t Random::Next() {
    uint32_t t = s0_ ^ (s0_ << 11);
    s0_ = s1_;
    s1_ = s2_;
    s2_ = s3_;
    s3_ = s3_ ^ (s3_ >> 19) ^ t ^ (t >> 8);
    return s3_;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

float Random::Value() {
    // 23 bits of mantissa over [0, 1], both ends included.
    return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine
