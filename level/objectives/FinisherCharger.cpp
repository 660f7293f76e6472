/*
 * Carries a spark along an arc to its end point and reports the landing once through a callback.
 * Initialize stores the cell, the end and the callback, Start sets the flight going, and Update
 * moves the spark until it lands; later Updates leave its removal to TokenFlight.
 */
#include "level/objectives/FinisherCharger.h"

#include "app/SoundManager.h"
#include "common/Library.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "level/objectives/TokenFlight.h"

namespace {

// How far a bowing spark swings out of its straight way.
constexpr float kArcHeight = 0.75f;

}  // namespace

void FinisherCharger::Initialize(int row, int column, int pwpValue, engine::Vector3 end,
                                 OnEnd onEndCallback) {
    r = row;
    c = column;
    pwp = pwpValue;
    // In the space of the spark's parent: the board for the board's own sparks.
    startPosition = transform().localPosition();
    endPosition = end;
    onEnd = std::move(onEndCallback);
}

// Sets speed to 0.1 over the header's 0.04, so a speed given before the first frame does not last.
void FinisherCharger::Start() {
    particles = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
    per = 0.0f;
    active = true;
    speed = 0.1f;
}

void FinisherCharger::Update() {
    if (landed_) {
        TokenFlight::RemoveOnceLanded(gameObject(), mustDestroy);
        return;
    }
    if (!active) {
        return;
    }
    per = Library::UpdatePer(per, 1.0f, speed);
    transform().SetLocalPosition(TokenFlight::ArcPoint(startPosition, endPosition, per, kArcHeight,
                                                       static_cast<float>(direction)));
    if (per > 0.5f && !soundPlayed) {
        soundPlayed = true;
        if (SoundManager* sound = SoundManager::instance()) {
            sound->PlaySound(sound->finisherCharger, false);
        }
    }
    if (per >= 1.0f) {
        // Both flags change before the callback runs, so it sees a finished flight and cannot be
        // called twice.
        active = false;
        landed_ = true;
        if (onEnd) {
            onEnd(r, c, pwp);
        }
        if (engine::ParticleSystem* sparks = particles.get()) {
            sparks->Stop();
        }
    }
}
