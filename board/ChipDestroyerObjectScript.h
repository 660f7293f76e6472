#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"

namespace engine {
class ParticleSystem;
}

// The view of an effect runner: the particles its picture carries.
class ChipDestroyerObjectScript : public engine::Behaviour {
public:
    void StartParticles();
    void StopParticles();
    // Tints the particles for a chip colour; the plain runner keeps its own.
    virtual void SetParticlesColor(int /*id*/) {}

    engine::Ref<engine::ParticleSystem> particles;

protected:
    void Created() override;
};
