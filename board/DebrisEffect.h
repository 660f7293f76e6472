#pragma once

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"

namespace engine {
class Random;
class RigidBody2D;
}  // namespace engine

// Pieces of a broken tile layer flying off: on its first frame the effect gives each rigid
// body among its children one push, sideways away from the cell's centre and upward, and
// maybe a spin. Forces and gravity follow the board's x scale, so the flight looks the same
// on a board shown at any size; spins are not scaled. The tile removes the effect after 2 s.
class DebrisEffect : public engine::Behaviour {
public:
    // Every rigid body among the template's children, collected when the effect is made.
    std::vector<engine::Ref<engine::RigidBody2D>> bodies;

protected:
    struct Push {
        float sideways = 0.0f;
        float upward = 0.0f;
        std::optional<float> torque;
    };
    // The push of one piece, `onLeft` when it lies left of the centre (local x below 0).
    // Draws come piece by piece from the effect's own generator, never the game's.
    virtual Push PushFor(bool onLeft, engine::Random& random) = 0;

    void Created() override;
    void Start() override;
};
