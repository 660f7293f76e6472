/*
 * Moves a spiral through its life by progress values that Update advances and Show turns into
 * alpha and position. Prepare has to run first, on a fresh entity: it sets the wait's step but
 * resets neither progress nor flags. Until the wait is over, no other value advances.
 */
#include "board/monster/MonsterTornadoAtackEntity.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

void MonsterTornadoAtackEntity::Prepare(engine::Vector3 start, int delayMs) {
    startPosition = {start.x, start.y, kDepth};
    transform().SetLocalPosition(startPosition);
    transform().SetLocalScale(1.0f);
    r = engine().random().Range(kMinRadius, kMaxRadius);
    // In half-turns: delays of 0, 200 and 400 ms give 0, 0.6 and 1.2. Turning starts only after
    // the wait, which costs 0.24 per 200 ms, so neighbours end up 0.36 half-turns, about 65
    // degrees, apart.
    per[2] = static_cast<float>(delayMs) / 1000.0f * 3.0f;
    delay = Library::TimeToPerStep(std::max(delayMs, 1), 60.0f);
    // Show does not run during the wait, so the sprite is hidden here.
    if (engine::SpriteRenderer* sprite = renderer.get()) {
        sprite->SetAlpha(0.0f);
    }
}

void MonsterTornadoAtackEntity::Update() {
    if (finished) {
        return;
    }
    per[0] = Library::UpdatePer(per[0], 1.0f, delay);
    if (per[0] < 1.0f) {
        return;
    }
    if (!flyEffectsActivated) {
        flyEffectsActivated = true;
        if (engine::ParticleSystem* wind = particles.get()) {
            wind->Play();
        }
    }
    per[1] = Library::UpdatePer(per[1], 1.0f, kDriftStep);
    per[2] = Library::UpdatePer(per[2], kTurnEnd, kTurnStep);
    per[3] = Library::UpdatePer(per[3], 1.0f, Library::TimeToPerStep(kLifeMs, 60.0f));
    // 0.85 of 2500 ms is 2125 ms, which leaves exactly the 375 ms the fade-out takes; change the
    // three together.
    if (per[3] > kFadeOutFrom) {
        per[4] = Library::UpdatePer(per[4], 1.0f, Library::TimeToPerStep(kFadeOutMs, 60.0f));
    }
    per[5] = Library::UpdatePer(per[5], 1.0f, Library::TimeToPerStep(kFadeInMs, 60.0f));
    Show();
    if (per[3] >= kParticlesUntil && !finishEffectActivated) {
        finishEffectActivated = true;
        if (engine::ParticleSystem* wind = particles.get()) {
            wind->Stop();
        }
    }
    if (per[3] >= 1.0f) {
        finished = true;
    }
}

void MonsterTornadoAtackEntity::Show() {
    if (engine::SpriteRenderer* sprite = renderer.get()) {
        sprite->SetAlpha(per[5] * (1.0f - per[4]));
    }
    if (engine::TrailRenderer* streak = trail.get()) {
        engine::Color head = streak->color();
        engine::Color tail = streak->endColor();
        head.a = tail.a = (1.0f - per[4]) * kTrailAlpha;
        streak->SetColors(head, tail);
    }
    // The centre drifts from the monster to the middle of the board (the board's origin).
    const float drift = per[1];
    // Drift shrinks the centre's offset and widens the circle together: from (4, 2) with r = 3, a
    // drift of 0.5 gives centre (2, 1) and radius 1.5.
    const float centreX = startPosition.x * (1.0f - drift);
    const float centreY = startPosition.y * (1.0f - drift);
    const float angle = std::numbers::pi_v<float> * per[2];
    transform().SetLocalPosition({centreX + drift * r * std::cos(angle),
                                  centreY + drift * r * std::sin(angle), startPosition.z});
}
