/*
 * Follows the fill value that a progress bar writes to its sprite's material, first creeping to a
 * target and then set at once.
 */
#include "level/display/PointsProgress.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/render/SpriteRenderer.h"

namespace {

TEST(PointsProgressTest, BarCreepsToItsTargetWithoutPassingIt) {
    engine::HeadlessRunner runner;
    engine::GameObject* object = runner.engine().CreateObject("PointsProgress");
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->SetMaterial("PointsBar");
    auto* bar = object->AddComponent<PointsProgress>();
    runner.Step();
    EXPECT_EQ(sprite->GetVector("_AtlassPosition"), (engine::Vector4{0.0f, 0.0f, 1.0f, 1.0f}));
    // The fallback of -1 tells a fill that was written as 0 from one that was never written.
    EXPECT_EQ(sprite->GetFloat("_Fill", -1.0f), 0.0f);

    bar->Set(0.5f);
    int frames = 0;
    // Half the bar in about 100 frames is 0.005 a frame. The limit of 200 ends the loop if the bar
    // stalls.
    while (sprite->GetFloat("_Fill") < 0.5f && frames < 200) {
        runner.Step();
        ++frames;
        EXPECT_LE(sprite->GetFloat("_Fill"), 0.5f);
    }
    EXPECT_NEAR(frames, 100, 1);
    runner.Step(10);
    EXPECT_EQ(sprite->GetFloat("_Fill"), 0.5f);

    bar->SetImmediately(0.9f);
    EXPECT_EQ(sprite->GetFloat("_Fill"), 0.9f);
}

}  // namespace
