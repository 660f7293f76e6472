#pragma once

#include <cstddef>
#include <numbers>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class RigidBody2D;

// The engine's 2D rigid-body world, one per engine. The engine steps it once a frame with
// the frame's step, after the behaviours' Start and before their Update, and each step writes
// every body's position and rotation back to its object. Units are world units; gravity is
// that of a phone game's default, 9.81 world units per second squared downward.
//
// Our bodies never touch one another (the board's debris flies through itself), so the world
// is only an integrator: each step moves every body on its own, semi-implicit Euler as the
// usual physics engines do it, speed first and then place, with their per-step limits and
// their rest rule. The debris therefore flies the same, frame for frame, as it did when the
// world was a full collision engine, at a fraction of the cost.
class PhysicsWorld {
public:
    static constexpr Vector2 kDefaultGravity{0.0f, -9.81f};
    // No body moves further than this in one step, nor turns further than this (radians):
    // a body pushed harder flies at the speed these allow.
    static constexpr float kMaxTranslation = 2.0f;
    static constexpr float kMaxRotation = 0.5f * std::numbers::pi_v<float>;
    // A body slower than these (world units and radians per second) for kTimeToSleep falls
    // asleep: it stops dead and stays put until a force or a torque wakes it.
    static constexpr float kLinearSleepTolerance = 0.01f;
    static constexpr float kAngularSleepTolerance = 2.0f / 180.0f * std::numbers::pi_v<float>;
    static constexpr float kTimeToSleep = 0.5f;

    PhysicsWorld() = default;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    Vector2 gravity() const { return gravity_; }
    void SetGravity(Vector2 gravity) { gravity_ = gravity; }

    // Advances every body by `deltaSeconds`; forces added since the last step act for this
    // step only. A step that is not a positive finite number does nothing.
    void Step(float deltaSeconds);

    size_t bodyCount() const { return bodies_.size(); }

private:
    friend class RigidBody2D;

    // One body's motion. Angles are in radians here; the objects hear degrees.
    struct Body {
        RigidBody2D* owner = nullptr;
        Vector2 position;
        float angle = 0.0f;
        Vector2 velocity;
        float angularVelocity = 0.0f;
        Vector2 force;
        float torque = 0.0f;
        float mass = 1.0f;
        float inverseMass = 1.0f;
        float inverseInertia = 0.0f;
        float gravityScale = 1.0f;
        float linearDamping = 0.0f;
        float angularDamping = 0.0f;
        float sleepTime = 0.0f;
        bool awake = true;
        bool enabled = true;
    };

    // The new body's slot; a slot stays the body's until it is removed, when the last body
    // moves into it (its owner hears of the move).
    size_t Add(const Body& body);
    void Remove(size_t slot);
    Body& body(size_t slot) { return bodies_[slot]; }
    const Body& body(size_t slot) const { return bodies_[slot]; }
    static void Integrate(Body& body, Vector2 gravity, float h);

    Vector2 gravity_ = kDefaultGravity;
    std::vector<Body> bodies_;
};

}  // namespace engine
