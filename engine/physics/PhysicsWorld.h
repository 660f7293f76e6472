#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/Math.h"

class b2World;

namespace engine {

// The engine's 2D rigid-body world, one per engine. The engine steps it once a frame with
// the frame's step, after the behaviours' Start and before their Update, and each step writes
// every body's position and rotation back to its object. Units are world units; gravity is
// that of a phone game's default, 9.81 world units per second squared downward.
class PhysicsWorld {
public:
    static constexpr Vector2 kDefaultGravity{0.0f, -9.81f};

    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);

    // Advances every body by `deltaSeconds`; forces added since the last step act for this
    // step only. A step that is not a positive finite number does nothing.
    void Step(float deltaSeconds);

    size_t bodyCount() const;

private:
    friend class RigidBody2D;

    std::unique_ptr<b2World> world_;
};

}  // namespace engine
