#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"

namespace engine {
class ParticleSystem;
}

// Removes a one-shot effect once its particles are all gone: the object goes as soon as its
// particle system, having had particles, has none left. A system that never emits keeps its
// object.
class DestroyAfterParticlesFinish : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> particles;  // its object's, else its children's first
    bool active = false;                            // the system has had particles

protected:
    void Created() override;
    void Update() override;
};
