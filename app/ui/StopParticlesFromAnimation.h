#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"

namespace engine {
class ParticleSystem;
}

// Stops a few particle systems at once, for an animation event that ends an effect.
class StopParticlesFromAnimation : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;

    void StopParticles();
};
