#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"

namespace engine {
class Animation;
class ParticleSystem;
class SpriteRenderer;
class TextLabel;
}  // namespace engine
class PotionAnimation;

// The view of a chip: its sprite, its destroy animation, and the particles and label that
// some kinds carry. The chip tells it what to show; it tells the chip when the destroy clip
// has reached the moment for its burst of particles.
class ChipObjectScript : public engine::Behaviour {
public:
    void StartRainbowEffect();
    // Removes the rainbow's particles for good.
    void StopRainbowEffect();
    void StartThiefEffect();
    void StopThiefEffect();
    void PlayDestroyAnimation();
    bool IsDestroyAnimationFinished() const;
    // Called by the destroy clip at the moment its particles should appear.
    void PlayDestroyParticles();
    void PlayPotionAnimation();
    void HideSprite();

    // Set by the chip templates.
    engine::Ref<engine::ParticleSystem> rainbowParticles;
    engine::Ref<engine::ParticleSystem> thiefParticles;
    engine::Ref<engine::TextLabel> thiefCounter;
    engine::Ref<PotionAnimation> potionAnimation;
    // Found on the object when it is created.
    engine::Ref<engine::SpriteRenderer> chipRenderer;
    engine::Ref<engine::Animation> myAnimation;
    // 0 nothing yet, 1 the destroy clip reached its particle moment, 2 particles played.
    int canPlayDestroyParticles = 0;

protected:
    void Created() override;
};
