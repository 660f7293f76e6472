#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"
#include "engine/routines/Routine.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

// The level-complete caption of a won level: four trails spiral out to the corners while
// three bursts of particles die down one after another. The bonus phase switches it on and
// follows its "levelComplete" animation; it stays on until the scene ends.
class LevelCopmpleteCaption : public engine::Behaviour {
public:
    static inline constexpr const char* kClip = "levelComplete";

    std::array<engine::Ref<engine::ParticleSystem>, 3> particles;
    std::array<engine::Ref<engine::GameObject>, 4> trails;
    float per = 0.0f;
    bool trailsActivated = false;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine StopParticles();
};
