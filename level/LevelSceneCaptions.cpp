// The level-complete caption: a ribbon with the words that drops in over the board at the win,
// four sparkling trails that spiral out to the corners and three bursts of stars that die
// down one after another. The layout scales it with the screen, so its own space is about a
// screen wide.
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TrailRenderer.h"
#include "level/GameController.h"
#include "level/LevelSceneParts.h"
#include "level/captions/CaptionClips.h"
#include "level/captions/LevelCopmpleteCaption.h"

namespace LevelScene {

namespace {

// Over the board, its tokens and its captions.
constexpr engine::Vector3 kCaptionAt{0.0f, 0.6f, -62.0f};

constexpr engine::Color kTrailColours[4] = {{1.0f, 0.86f, 0.3f, 1.0f},
                                            {1.0f, 0.5f, 0.75f, 1.0f},
                                            {0.55f, 0.85f, 1.0f, 1.0f},
                                            {0.6f, 1.0f, 0.55f, 1.0f}};
constexpr engine::Color kBurstColours[3] = {
    {1.0f, 0.9f, 0.4f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.6f, 0.3f, 1.0f}};

}  // namespace

void BuildLevelCompletedCaption(engine::Engine& engine, GameController& game) {
    engine::GameObject* root = engine.CreateObject("LevelCompletedCaption");
    root->transform().SetPosition(kCaptionAt);
    auto* caption = root->AddComponent<LevelCopmpleteCaption>();

    // The first animation under the caption is the one the bonus phase follows.
    engine::GameObject* banner = Object(engine, root->transform(), "Banner");
    PlayOnAppear(*banner, CaptionClips::LevelComplete());
    Picture(engine, banner->transform(), "Ribbon", "Level/level_complete", {0.6f, 0.173f});
    Words(engine, banner->transform(), "Text", "<b>Level complete</b>", 0.045f,
          engine::Color::White(), {0.0f, -0.004f, -0.01f});

    for (size_t i = 0; i < caption->trails.size(); ++i) {
        engine::GameObject* trail =
            Object(engine, root->transform(), "Trail" + std::to_string(i + 1), {0.0f, 0.0f, -0.1f});
        Picture(engine, trail->transform(), "Spark", "Level/spark", {0.03f, 0.03f});
        auto* ribbon = trail->AddComponent<engine::TrailRenderer>();
        ribbon->SetTime(0.6f);
        ribbon->SetStartWidth(0.18f);
        ribbon->SetEndWidth(0.0f);
        ribbon->SetColors(kTrailColours[i],
                          {kTrailColours[i].r, kTrailColours[i].g, kTrailColours[i].b, 0.0f});
        trail->SetActive(false);
        caption->trails[i] = trail;
    }
    for (size_t i = 0; i < caption->particles.size(); ++i) {
        engine::GameObject* burst = Object(engine, root->transform(),
                                           "Burst" + std::to_string(i + 1), {0.0f, 0.0f, -0.05f});
        auto* particles = burst->AddComponent<engine::ParticleSystem>();
        engine::ParticleSystem::Settings& s = particles->settings();
        s.duration = 1.0f;
        s.loop = true;
        s.emissionRate = 24.0f;
        s.startLifetime = 1.1f;
        s.startSpeed = 2.5f + static_cast<float>(i);
        s.startSize = 0.14f;
        s.startColor = kBurstColours[i];
        caption->particles[i] = particles;
    }
    root->SetActive(false);
    game.levelCompletedCaption = root;
}

}  // namespace LevelScene
