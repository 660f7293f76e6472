/*
 * Looks up the picture's particle system once, at creation, and passes start and stop on to it; a
 * picture without one ignores both calls.
 */
#include "board/ChipDestroyerObjectScript.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void ChipDestroyerObjectScript::Created() {
    particles = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
}

void ChipDestroyerObjectScript::StartParticles() {
    if (engine::ParticleSystem* system = particles.get()) {
        system->Play();
    }
}

void ChipDestroyerObjectScript::StopParticles() {
    if (engine::ParticleSystem* system = particles.get()) {
        system->Stop();
    }
}
