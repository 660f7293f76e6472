/*
 * Compares the two ways a star can become won: at once and without a show, or with a clip, a sound
 * and particles. Two stars share one scene so that each way starts from a hidden star. The
 * animated one is then followed until its particles have been switched on by the clip and off
 * again when they have died down.
 */
#include "level/display/Star.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "level/display/DisplayClips.h"
#include "tests/level/LevelWidgets.h"

namespace {

// Puts a star together with its sprite, its appearing clip and a child that holds the particles.
// All of it is wired inside the build scope, so the star is complete before it starts.
Star* MakeStar(engine::Engine& engine) {
    engine::Engine::BuildScope scope(engine);
    engine::GameObject* root = engine.CreateObject("Star");
    auto* star = root->AddComponent<Star>();
    star->sprite = root->AddComponent<engine::SpriteRenderer>();
    star->animation = root->AddComponent<engine::Animation>();
    star->animation->AddClip(DisplayClips::StarAppear());
    engine::GameObject* particles = engine.CreateObject("particles", &root->transform());
    engine::ParticleSystem::Settings& burst =
        particles->AddComponent<engine::ParticleSystem>()->settings();
    // The burst does not loop and emits for 0.2 s with particles that live 0.3 s. It is over after
    // about half a second, well inside the 120 frames allowed below.
    burst.loop = false;
    burst.duration = 0.2f;
    burst.startLifetime = 0.3f;
    burst.burstCount = 5;
    // The particles start switched off, so finding them active later shows that the clip's event
    // did it.
    particles->SetActive(false);
    star->particles = particles;
    return star;
}

TEST(StarTest, WonStarPopsUpWithItsSoundAndItsParticlesGoWhenDone) {
    level_widgets::WidgetScene scene;
    Star* star = MakeStar(scene.engine());
    Star* reached = MakeStar(scene.engine());
    scene.runner.Step();
    EXPECT_FALSE(star->sprite->enabled()) << "hidden until won";

    reached->EnableImmediately();  // a level that starts with its points
    EXPECT_TRUE(reached->fired);
    EXPECT_TRUE(reached->sprite->enabled());
    EXPECT_FALSE(reached->animation->isPlaying());

    star->PlayAnimation();
    EXPECT_TRUE(star->fired);
    EXPECT_TRUE(star->sprite->enabled());
    EXPECT_TRUE(star->animation->IsPlaying(Star::kAppearClip));
    const std::vector<std::string> played = scene.TakePlayedClips();
    // The sound is counted rather than the whole list compared, so other clips in the record do
    // not matter.
    EXPECT_EQ(std::count(played.begin(), played.end(), "starApear"), 1);

    // The clip's event sets the particles off halfway; they go once they have died down.
    ASSERT_TRUE(scene.runner.RunUntil([&] { return star->flag; }, 30));
    EXPECT_TRUE(star->particles->activeSelf());
    ASSERT_TRUE(scene.runner.RunUntil([&] { return !star->flag; }, 120));
    EXPECT_FALSE(star->particles->activeSelf());
    EXPECT_TRUE(star->fired) << "a star once won stays won";
}

}  // namespace
