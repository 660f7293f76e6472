/*
 * Checks the particle count every frame and destroys the object when it returns to zero.
 */
#include "app/ui/DestroyAfterParticlesFinish.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void DestroyAfterParticlesFinish::Created() {
    particles = gameObject().GetComponentInChildren<engine::ParticleSystem>();
}

void DestroyAfterParticlesFinish::Update() {
    const engine::ParticleSystem* system = particles.get();
    if (system == nullptr) {
        return;
    }
    if (system->particleCount() > 0) {
        active = true;
    } else if (active) {
        engine().Destroy(&gameObject());
    }
}
