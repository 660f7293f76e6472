#include "app/ui/SepiaEffect.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"

namespace {

// At 0 a frame is copied as it is; otherwise it goes through the sepia material, blended by
// the intensity.
TEST(SepiaEffectTest, AFrameGoesThroughTheMaterialOnlyWithSomeIntensity) {
    engine::HeadlessRunner runner;
    auto* sepia = runner.engine().CreateObject("camera")->AddComponent<SepiaEffect>();
    ASSERT_TRUE(sepia->material);
    EXPECT_EQ(sepia->material->shader(), "Hidden/SepiaDiffuse");

    EXPECT_FALSE(sepia->RenderImage());
    EXPECT_FALSE(sepia->material->HasFloat("_bwBlend"));
    sepia->intensity = 0.75f;
    EXPECT_TRUE(sepia->RenderImage());
    EXPECT_FLOAT_EQ(sepia->material->GetFloat("_bwBlend"), 0.75f);
}

}  // namespace
