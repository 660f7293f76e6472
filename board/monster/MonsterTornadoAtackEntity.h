#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

// One spiral of the tornado: it fades in at the monster, drifts to the middle of the board
// while it widens into a circle around it, turning all the while, and fades out at the end
// of its life of 2.5 s.
class MonsterTornadoAtackEntity : public engine::Behaviour {
public:
    static constexpr float kDepth = -10.0f;
    static constexpr float kMinRadius = 2.5f;
    static constexpr float kMaxRadius = 3.0f;
    static constexpr float kDriftStep = 0.015f;  // 1.11 s to the middle
    static constexpr float kTurnStep = 0.02f;    // of the angle in half-turns: 1.2 a second
    static constexpr float kTurnEnd = 100.0f;
    static constexpr int kLifeMs = 2500;
    static constexpr float kFadeOutFrom = 0.85f;  // of its life
    static constexpr int kFadeOutMs = 375;
    static constexpr int kFadeInMs = 200;
    static constexpr float kParticlesUntil = 0.65f;  // of its life
    static constexpr float kTrailAlpha = 148.0f / 255.0f;

    // At the monster, its angle set by its delay so that the spirals spread round the circle.
    void Prepare(engine::Vector3 start, int delayMs);
    bool Finished() const { return finished; }

    engine::Ref<engine::SpriteRenderer> renderer;
    engine::Ref<engine::ParticleSystem> particles;
    engine::Ref<engine::TrailRenderer> trail;
    engine::Vector3 startPosition;
    float r = 0.0f;
    // 0 the wait, 1 the drift to the middle, 2 the angle, 3 its life, 4 the fade-out,
    // 5 the fade-in.
    std::array<float, 6> per{};
    float delay = 0.0f;
    bool flyEffectsActivated = false;
    bool finishEffectActivated = false;
    bool finished = false;

protected:
    void Update() override;

private:
    void Show();
};
