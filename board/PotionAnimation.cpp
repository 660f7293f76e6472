/*
 * Plays a fading wobble by writing numbers into a sprite's colour. Activate starts the run, or
 * restarts one in progress, and Update advances it until it ends in the rest values.
 */
#include "board/PotionAnimation.h"

#include <cmath>
#include <numbers>

#include "common/Library.h"
#include "engine/render/SpriteRenderer.h"

void PotionAnimation::Created() {
    SetRest();
}

void PotionAnimation::Activate() {
    active = true;
    per = 0.0f;
}

void PotionAnimation::SetRest() {
    if (engine::SpriteRenderer* sprite = potion.get()) {
        // The curve in Update gives these same values at per 0 and at per 1, so starting and
        // stopping cause no jump.
        sprite->SetColor({strength, 0.5f, 0.0f, 0.0f});
    }
}

void PotionAnimation::Update() {
    if (!active) {
        return;
    }
    per = Library::UpdatePer(per, 1.0f, 0.01f);
    constexpr float pi = std::numbers::pi_v<float>;
    if (engine::SpriteRenderer* sprite = potion.get()) {
        sprite->SetColor({std::cos(2.0f * pi * per) * strength,
                          0.5f + 0.5f * (1.0f - per) * std::sin(6.0f * pi * per), 0.0f, 0.0f});
    }
    if (per >= 1.0f) {
        active = false;
        SetRest();
    }
}
