/*
 * Goes through the list and stops each system, passing over references that are null.
 */
#include "app/ui/StopParticlesFromAnimation.h"

#include "engine/render/ParticleSystem.h"

void StopParticlesFromAnimation::StopParticles() {
    for (const engine::Ref<engine::ParticleSystem>& ref : particleSystems) {
        if (engine::ParticleSystem* system = ref.get()) {
            system->Stop();
        }
    }
}
