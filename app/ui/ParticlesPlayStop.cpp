/*
 * Looks up each object's particle system once, at creation, so that the numbered start and stop
 * calls only index the stored list.
 */
#include "app/ui/ParticlesPlayStop.h"

#include "engine/render/ParticleSystem.h"

void ParticlesPlayStop::Created() {
    particleSystems.clear();
    for (const engine::Ref<engine::GameObject>& object : particleObjects) {
        // An object that is missing or has no system still takes a null entry; skipping it would
        // shift the numbers of those after it.
        particleSystems.emplace_back(object ? object->GetComponent<engine::ParticleSystem>()
                                            : nullptr);
    }
}

engine::ParticleSystem* ParticlesPlayStop::System(int number) const {
    if (number < 0 || static_cast<size_t>(number) >= particleSystems.size()) {
        return nullptr;
    }
    return particleSystems[static_cast<size_t>(number)].get();
}

void ParticlesPlayStop::StartParticles(int number) {
    if (engine::ParticleSystem* system = System(number)) {
        system->Play();
    }
}

void ParticlesPlayStop::StopParticles(int number) {
    if (engine::ParticleSystem* system = System(number)) {
        system->Stop();
    }
}
