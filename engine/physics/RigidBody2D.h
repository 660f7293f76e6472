#pragma once

#include <cstddef>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

// A dynamic 2D rigid body that moves its object. The body is made when the component
// starts, at the object's world position and rotation, and removed with the object; from
// then on each physics step writes its position and rotation back to the object (the
// object's depth stays). Bodies only move: they do not collide with each other.
class RigidBody2D : public Behaviour {
public:
    enum class Shape { Box, Circle };

    ~RigidBody2D() override;

    // The shape's extent in the object's local units: a box's width and height, or a
    // circle's diameter (x); scaled by the object's world scale when the body is made. The
    // shape only gives the body its resistance to turning: the same torque spins a small
    // piece faster than a large one of the same mass.
    Shape shape() const { return shape_; }
    void SetShape(Shape shape) { shape_ = shape; }
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }

    // A mass of 0 or less counts as 1.
    float mass() const { return mass_; }
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float linearDamping() const { return linearDamping_; }
    void SetLinearDamping(float damping);
    float angularDamping() const { return angularDamping_; }
    void SetAngularDamping(float damping);

    // A force on the body's centre for the next physics step only; forces added before the
    // body exists act on its first step. A force or a torque wakes a body that fell asleep.
    void AddForce(Vector2 force);
    // A torque (counter-clockwise positive) for the next physics step only.
    void AddTorque(float torque);

    // World units per second; zero before the body exists.
    Vector2 velocity() const;
    // Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    bool hasBody() const { return world_ != nullptr; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    void CreateBody();
    void DestroyBody();
    // The turning resistance of the body's shape at its mass, from its extent in the world.
    float Inertia(float mass) const;
    // The world moved the body to another slot, or is going before it.
    void Moved(size_t slot) { slot_ = slot; }
    void Detached() { world_ = nullptr; }

    Shape shape_ = Shape::Box;
    Vector2 size_{1.0f, 1.0f};
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.05f;
    Vector2 pendingForce_;
    float pendingTorque_ = 0.0f;
    // The shape's extent in the world when the body was made.
    Vector2 extent_;

    PhysicsWorld* world_ = nullptr;
    size_t slot_ = 0;
};

}  // namespace engine
