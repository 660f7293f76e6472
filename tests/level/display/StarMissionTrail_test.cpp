/*
 * Sends a star from one canvas widget to another and checks its path on every frame. In the first
 * stage it dips below the straight way and ends half a unit under the target's centre. In the
 * second it circles that centre at the same distance while it fades. Both widgets are laid out by
 * one step before the trail is prepared, since it takes its size and end points from them.
 */
#include "level/display/StarMissionTrail.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

TEST(StarMissionTrailTest, StarDipsDownToTheIndicatorThenCirclesItFading) {
    engine::HeadlessRunner runner;
    engine::Engine& engine = runner.engine();
    auto* canvas = engine.CreateObject("Canvas")->AddComponent<engine::ui::Canvas>();
    canvas->SetScaleMode(engine::ui::Canvas::ScaleMode::ConstantPixelSize);
    auto widget = [&](engine::Vector2 position, engine::Vector2 size) {
        auto* rect = engine.CreateObject("Widget", &canvas->transform())
                         ->AddComponent<engine::ui::RectTransform>();
        rect->Place({0.5f, 0.5f}, size, position);
        return rect;
    };
    // The summary's star high up; the mission indicator lower down, 96 pixels (a unit) high.
    engine::ui::RectTransform* source = widget({0.0f, 200.0f}, {50.0f, 50.0f});
    engine::ui::RectTransform* target = widget({100.0f, -200.0f}, {96.0f, 96.0f});
    runner.Step();

    engine::GameObject* object = engine.CreateObject("StarMissionTrail");
    auto* trail = object->AddComponent<StarMissionTrail>();
    trail->sprite = object->AddComponent<engine::SpriteRenderer>();
    trail->Prepare(source, target);
    // The unit is the target's height in world space, so 96 pixels give 1. It sets the radius of
    // the circle, which is half of it.
    EXPECT_NEAR(trail->unit, 1.0f, 1e-4f);
    const engine::Vector3 from = source->worldCenter();
    const engine::Vector3 to = target->worldCenter();

    // This starts far above any possible value, so the first frame replaces it.
    float lowest = 100.0f;
    int frames = 0;
    while (trail->step == 0 && frames < 100) {
        runner.Step();
        ++frames;
        const engine::Vector3 at = object->transform().position();
        // The height the star would have without the dip at the same progress. The end point lies
        // 0.5 below the target's centre, where the circle begins, so the two stages join without a
        // jump.
        const float straight = from.y + (to.y - 0.5f - from.y) * trail->per[0];
        if (trail->per[0] < 1.0f) {
            EXPECT_LT(at.y, straight + 1e-4f) << "below the straight way";
        }
        lowest = std::min(lowest, at.y - straight);
        EXPECT_EQ(at.z, 0.0f);
    }
    // The loop ends when the stage changes, so the frame count is the length of the first stage.
    EXPECT_NEAR(frames, 34, 1);
    EXPECT_NEAR(lowest, -2.0f, 0.05f) << "two units down at its deepest";
    EXPECT_NEAR(object->transform().position().x, to.x, 1e-4f);
    EXPECT_NEAR(object->transform().position().y, to.y - 0.5f, 1e-4f);
    EXPECT_NEAR(object->transform().localScale().x, 0.75f, 1e-4f);

    // The distance is checked on all 60 frames, because a circle that drifted off and came back
    // would pass a check at the end alone.
    for (int i = 0; i < 60; ++i) {
        runner.Step();
        const engine::Vector3 at = object->transform().position();
        EXPECT_NEAR(std::hypot(at.x - to.x, at.y - to.y), 0.5f, 1e-4f) << "round at half height";
    }
    EXPECT_EQ(trail->sprite->color().a, 0.0f) << "faded out";
    EXPECT_TRUE(object->activeSelf()) << "and left in place";
}

}  // namespace
