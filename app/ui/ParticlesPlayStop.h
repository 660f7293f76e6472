#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"

namespace engine {
class ParticleSystem;
}

// Starts and stops the particle systems of a few objects by number, for an animation whose
// events call StartParticles(n) and StopParticles(n) at the right moments.
class ParticlesPlayStop : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> particleObjects;      // objects with a system
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;  // theirs, in that order

    // A number without a system does nothing.
    void StartParticles(int number);
    void StopParticles(int number);

protected:
    void Created() override;

private:
    engine::ParticleSystem* System(int number) const;
};
