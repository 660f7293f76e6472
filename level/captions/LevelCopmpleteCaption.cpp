/*
 * Two timelines run side by side: a routine begun in Start stops the bursts by the clock, while
 * Update moves the trails outward along their spirals as per climbs to 1.
 */
#include "level/captions/LevelCopmpleteCaption.h"

#include <cmath>
#include <numbers>

#include "common/Library.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace {

struct Spiral {
    float endX;
    float endY;
    float turn;  // which way the trail turns as it goes
};

constexpr Spiral kSpirals[4] = {
    {1.2f, 1.2f, -1.0f}, {-1.2f, 1.2f, 1.0f}, {1.2f, -1.2f, -1.0f}, {-1.2f, -1.2f, 1.0f}};

constexpr float kTrailDepth = -0.1f;

}  // namespace

void LevelCopmpleteCaption::Start() {
    StartRoutine(StopParticles());
}

engine::Routine LevelCopmpleteCaption::StopParticles() {
    // The three bursts die down one after another.
    constexpr double kPauses[3] = {1.5, 0.5, 0.2};
    for (size_t i = 0; i < particles.size(); ++i) {
        // The pauses add up, so the bursts stop about 1.5, 2.0 and 2.2 s in. Waiting before the
        // null check keeps that timing when a burst is missing.
        co_await engine::WaitSeconds(kPauses[i]);
        if (engine::ParticleSystem* burst = particles[i].get()) {
            burst->Stop();
        }
    }
}

void LevelCopmpleteCaption::Update() {
    per = Library::UpdatePer(per, 1.0f, 0.004f);
    // Two and a half turns in all. The first trail starts at (0, -0.2) and ends at (1.2, 1.4),
    // since the cosine goes from 1 to -1.
    const float angle = 5.0f * std::numbers::pi_v<float> * per;
    for (size_t i = 0; i < trails.size(); ++i) {
        engine::GameObject* trail = trails[i].get();
        if (trail == nullptr) {
            continue;
        }
        const Spiral& spiral = kSpirals[i];
        trail->transform().SetLocalPosition(
            {spiral.endX * per + spiral.turn * 0.2f * std::sin(angle),
             spiral.endY * per + spiral.turn * 0.2f * std::cos(angle), kTrailDepth});
    }
    // Switched on only after the first placement, so the trails do not appear where the scene left
    // them.
    if (!trailsActivated) {
        trailsActivated = true;
        for (const auto& trail : trails) {
            if (engine::GameObject* object = trail.get()) {
                object->SetActive(true);
            }
        }
    }
}
