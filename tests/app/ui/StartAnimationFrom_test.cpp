/*
 * Plays one shared clip on two objects, with the offset behaviour on the second alone, and
 * compares where each stands after 20 frames. The first serves as the control, and the rotation
 * shows that the pose follows the shifted time.
 */
#include "app/ui/StartAnimationFrom.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/render/Animation.h"

namespace {

// Two flags waving the same 1 s clip: the one started from 0.5 stays half a wave ahead.
TEST(StartAnimationFromTest, CopiesOfOneAnimationDoNotRunInStep) {
    engine::HeadlessRunner runner;
    engine::Engine& engine = runner.engine();
    auto wave = std::make_shared<engine::AnimationClip>("wave", 1.0f, true);
    // Rotation runs from 0 to 100 over the one second, so the angle is simply 100 times the
    // normalized time.
    wave->AddTrack(engine::AnimatedProperty::Rotation, {{0.0f, 0.0f}, {1.0f, 100.0f}});
    engine::Animation* animations[2] = {};
    {
        engine::Engine::BuildScope scope(engine);
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* flag = engine.CreateObject("flag");
            animations[i] = flag->AddComponent<engine::Animation>();
            animations[i]->AddClip(wave);
            animations[i]->SetPlayAutomatically(true);
        }
        auto* offset = animations[1]->gameObject().AddComponent<StartAnimationFrom>();
        offset->animation = animations[1];
        offset->animationName = "wave";
        offset->time = 0.5f;
    }
    runner.Step(20);
    EXPECT_NEAR(animations[0]->normalizedTime(), 20.0f / 60.0f, 0.01f);
    // 0.5 + 20/60 is about 0.833, still short of the clip's end, so no wrap-around enters the
    // comparison. The matching angle is about 83.3.
    EXPECT_NEAR(animations[1]->normalizedTime(), 0.5f + 20.0f / 60.0f, 0.01f);
    EXPECT_TRUE(animations[1]->IsPlaying("wave"));
    EXPECT_NEAR(animations[1]->gameObject().transform().localRotation(),
                100.0f * animations[1]->normalizedTime(), 0.01f)
        << "posed where the clip stands";
}

}  // namespace
