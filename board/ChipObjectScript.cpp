/*
 * Shows what the chip asks for through parts that may be absent; a call for an absent part does
 * nothing. References to the sprite and animation are looked up at creation. Destruction is
 * polled: the chip starts the animation, then checks each frame for the particle signal and for
 * the end.
 */
#include "board/ChipObjectScript.h"

#include <string>

#include "board/PotionAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

void ChipObjectScript::Created() {
    myAnimation = GetComponent<engine::Animation>();
    // The chip's own sprite is the last direct child named after it; other children are
    // particles and labels.
    for (engine::Transform* child : transform().children()) {
        if (child->gameObject().name().find("chip") != std::string::npos) {
            if (auto* sprite = child->gameObject().GetComponent<engine::SpriteRenderer>()) {
                chipRenderer = sprite;
            }
        }
    }
}

void ChipObjectScript::StartRainbowEffect() {
    if (engine::ParticleSystem* particles = rainbowParticles.get()) {
        particles->Play();
    }
}

// The reference is cleared with the object, so a later StartRainbowEffect does nothing.
void ChipObjectScript::StopRainbowEffect() {
    if (engine::ParticleSystem* particles = rainbowParticles.get()) {
        engine().Destroy(&particles->gameObject());
        rainbowParticles = nullptr;
    }
}

void ChipObjectScript::StartThiefEffect() {
    if (engine::ParticleSystem* particles = thiefParticles.get()) {
        particles->Play();
    }
}

void ChipObjectScript::StopThiefEffect() {
    if (engine::ParticleSystem* particles = thiefParticles.get()) {
        particles->Stop();
    }
}

void ChipObjectScript::PlayDestroyAnimation() {
    if (engine::Animation* animation = myAnimation.get()) {
        animation->Play();
    }
}

// A missing animation counts as finished, otherwise the chip would wait in its destroying state
// forever.
bool ChipObjectScript::IsDestroyAnimationFinished() const {
    const engine::Animation* animation = myAnimation.get();
    return animation == nullptr || !animation->isPlaying();
}

// Only raises a signal; the chip sees the 1 in its next update and has the board play the burst.
void ChipObjectScript::PlayDestroyParticles() {
    canPlayDestroyParticles = 1;
}

void ChipObjectScript::PlayPotionAnimation() {
    if (PotionAnimation* potion = potionAnimation.get()) {
        potion->Activate();
    }
}

// Makes the sprite transparent but leaves the object, its particles and its label in place.
void ChipObjectScript::HideSprite() {
    if (engine::SpriteRenderer* sprite = chipRenderer.get()) {
        sprite->SetColor(engine::Color::Clear());
    }
}
