#include "engine/sdl/DistortionTextures.h"

#include <gtest/gtest.h>

namespace {

namespace distortion = engine::sdl::Distortion;

// Share of a 64 x 64 grid of the sprite's pixels formed at a step, and on the glowing rim.
struct Shares {
    float formed = 0.0f;
    float rim = 0.0f;
};
Shares At(float step) {
    Shares shares;
    constexpr int kSide = 64;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float noise = distortion::Noise((x + 0.5f) / kSide, (y + 0.5f) / kSide, 25.0f);
            const distortion::Look look = distortion::At(noise, step);
            shares.formed += look.formed ? 1.0f : 0.0f;
            shares.rim += look.rim ? 1.0f : 0.0f;
        }
    }
    shares.formed /= kSide * kSide;
    shares.rim /= kSide * kSide;
    return shares;
}

// Step 0 shows nothing, step 1 the whole sprite; in between it forms in specks that only
// ever grow, with a rim of glow ahead of them.
TEST(DistortionTest, StepFormsMoreOfTheSpriteAsItGrows) {
    EXPECT_EQ(At(0.0f).formed, 0.0f);
    EXPECT_EQ(At(0.0f).rim, 0.0f);
    EXPECT_EQ(At(1.0f).formed, 1.0f);
    EXPECT_EQ(At(1.0f).rim, 0.0f);
    const Shares half = At(0.5f);
    EXPECT_GT(half.formed, 0.3f);
    EXPECT_LT(half.formed, 0.7f);
    EXPECT_GT(half.rim, 0.0f);
    float before = 0.0f;
    for (float step = 0.1f; step < 1.0f; step += 0.1f) {
        const float formed = At(step).formed;
        EXPECT_GE(formed, before) << "step " << step;
        before = formed;
    }
    // A pixel once formed stays formed as the step grows.
    for (float noise : {0.0f, 0.3f, 0.6f, 0.99f}) {
        EXPECT_TRUE(distortion::At(noise, noise + 0.01f).formed);
        EXPECT_TRUE(distortion::At(noise, 1.0f).formed);
        EXPECT_FALSE(distortion::At(noise, noise).formed);
    }
}

}  // namespace
