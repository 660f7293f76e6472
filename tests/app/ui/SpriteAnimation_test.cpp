#include "app/ui/SpriteAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// The sprite shown after each frame, with repeats folded: "a" for 6 frames then "b" is
// {"a", 6}, {"b", ...}.
struct Shown {
    std::string sprite;
    int frames;
    bool operator==(const Shown&) const = default;
};

std::vector<Shown> Watch(engine::HeadlessRunner& runner, const engine::SpriteRenderer& renderer,
                         int frames) {
    std::vector<Shown> shown;
    for (int i = 0; i < frames; ++i) {
        runner.Step();
        if (shown.empty() || shown.back().sprite != renderer.sprite()) {
            shown.push_back({renderer.sprite(), 0});
        }
        ++shown.back().frames;
    }
    return shown;
}

// A flip-book of three pictures, 0.09 s each: six frames a picture at 60 frames a second.
TEST(SpriteAnimationTest, ShowsEachPictureInTurnAndGoesOnWhereItStoppedWhenSwitchedOnAgain) {
    engine::HeadlessRunner runner;
    engine::Engine& engine = runner.engine();
    engine::GameObject* flag = nullptr;
    engine::SpriteRenderer* renderer = nullptr;
    {
        engine::Engine::BuildScope scope(engine);
        flag = engine.CreateObject("flag");
        renderer = flag->AddComponent<engine::SpriteRenderer>();
        auto* animation = flag->AddComponent<SpriteAnimation>();
        animation->speed = 0.09f;
        animation->sprites = {"Map/flag1", "Map/flag2", "Map/flag3"};
    }
    EXPECT_EQ(renderer->sprite(), "Map/flag1") << "the first picture shows at once";
    EXPECT_EQ(Watch(runner, *renderer, 26), (std::vector<Shown>{{"Map/flag1", 5},
                                                                {"Map/flag2", 6},
                                                                {"Map/flag3", 6},
                                                                {"Map/flag1", 6},
                                                                {"Map/flag2", 3}}));

    // Off while the second picture shows, then on again: the first picture, then the third.
    flag->SetActive(false);
    runner.Step(10);
    flag->SetActive(true);
    EXPECT_EQ(renderer->sprite(), "Map/flag1");
    EXPECT_EQ(Watch(runner, *renderer, 12),
              (std::vector<Shown>{{"Map/flag1", 5}, {"Map/flag3", 6}, {"Map/flag1", 1}}));
}

}  // namespace
