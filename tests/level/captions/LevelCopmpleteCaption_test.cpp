/*
 * Switches on a level-complete caption that was built inactive, then follows its three particle
 * bursts and four trails by counting frames. The bursts are checked just before and just after
 * each stop time, and the trails once their progress reaches 1. The frame counts build on one
 * another, so adding a step anywhere moves every later check.
 */
#include "level/captions/LevelCopmpleteCaption.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/render/ParticleSystem.h"

namespace {

TEST(LevelCopmpleteCaptionTest, TrailsSpiralToTheCornersAsTheBurstsDieDownInTurn) {
    engine::HeadlessRunner runner;
    engine::Engine& engine = runner.engine();
    LevelCopmpleteCaption* caption = nullptr;
    {
        engine::Engine::BuildScope scope(engine);
        engine::GameObject* root = engine.CreateObject("LevelCompleteCaption");
        caption = root->AddComponent<LevelCopmpleteCaption>();
        for (auto& burst : caption->particles) {
            burst = engine.CreateObject("burst", &root->transform())
                        ->AddComponent<engine::ParticleSystem>();
        }
        for (auto& trail : caption->trails) {
            trail = engine.CreateObject("trail", &root->transform());
            trail->SetActive(false);
        }
        root->SetActive(false);
    }
    // Ten frames pass while the caption is off. They must not count towards the bursts' times,
    // which start when it is switched on.
    runner.Step(10);
    caption->gameObject().SetActive(true);  // the win
    runner.Step();
    for (const auto& trail : caption->trails) {
        EXPECT_TRUE(trail->activeSelf());
    }
    // The bursts stop 1.5 s, 2 s and 2.2 s after the caption came on.
    auto emitting = [&] {
        std::array<bool, 3> on{};
        for (size_t i = 0; i < on.size(); ++i) {
            on[i] = caption->particles[i]->isEmitting();
        }
        return on;
    };
    // With the step above this makes 89 frames, one short of 1.5 s at 60 a second. The later
    // checks fall at frames 91, 121 and 133, just past the stops at 90, 120 and 132.
    runner.Step(88);
    EXPECT_EQ(emitting(), (std::array<bool, 3>{true, true, true}));
    runner.Step(2);
    EXPECT_EQ(emitting(), (std::array<bool, 3>{false, true, true}));
    runner.Step(30);
    EXPECT_EQ(emitting(), (std::array<bool, 3>{false, false, true}));
    runner.Step(12);
    EXPECT_EQ(emitting(), (std::array<bool, 3>{false, false, false}));

    ASSERT_TRUE(runner.RunUntil([&] { return caption->per >= 1.0f; }, 300));
    // 5 pi at the end: each trail sits 0.2 off its corner, the pairs to opposite sides.
    const float corners[4][2] = {{1.2f, 1.2f}, {-1.2f, 1.2f}, {1.2f, -1.2f}, {-1.2f, -1.2f}};
    // The sign says which way a trail is off its corner in y. Trail 0 ends at 1.2 + 0.2 = 1.4 and
    // trail 1 at 1.2 - 0.2 = 1.0, while x is right on the corner.
    const float side[4] = {-1.0f, 1.0f, -1.0f, 1.0f};
    for (size_t i = 0; i < 4; ++i) {
        const engine::Vector3 at = caption->trails[i]->transform().localPosition();
        EXPECT_NEAR(at.x, corners[i][0], 1e-4f) << i;
        EXPECT_NEAR(at.y, corners[i][1] - 0.2f * side[i], 1e-4f) << i;
        EXPECT_EQ(at.z, -0.1f);
    }
}

}  // namespace
