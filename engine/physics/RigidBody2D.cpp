/*
 * Holds a component's body settings and carries them into the body the physics world keeps for it.
 * Before CreateBody runs, setters only store their values and pushes add up in the pending sums;
 * afterwards both reach the world's body directly. A non-null world_ means the body exists, and
 * only then does slot_ mean anything. The world may change slot_ when another body is removed, so
 * each method looks the body up again instead of keeping a pointer.
 */
#include "engine/physics/RigidBody2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
// Below this a shape's side is too thin to turn sensibly; tiny pieces get this size.
constexpr float kMinimumExtent = 0.01f;

// The comparison is also false for NaN, so that counts as 1 too and the inverse mass stays usable.
float UsableMass(float mass) {
    return mass > 0.0f ? mass : 1.0f;
}

}  // namespace

RigidBody2D::~RigidBody2D() {
    DestroyBody();
}

// Solid disc (m r² / 2) or solid box (m (w² + h²) / 12). With mass 2, a 1 by 1 box gives 0.333 and
// a circle of diameter 1 gives 0.25. It reads extent_, so CreateBody must fill that first.
float RigidBody2D::Inertia(float mass) const {
    if (shape_ == Shape::Circle) {
        const float radius = std::max(extent_.x, extent_.y) * 0.5f;
        return mass * 0.5f * radius * radius;
    }
    return mass * (extent_.x * extent_.x + extent_.y * extent_.y) / 12.0f;
}

void RigidBody2D::SetMass(float mass) {
    mass_ = mass;
    if (world_ != nullptr) {
        PhysicsWorld::Body& body = world_->body(slot_);
        body.mass = UsableMass(mass_);
        body.inverseMass = 1.0f / body.mass;
        body.inverseInertia = 1.0f / Inertia(body.mass);
    }
}

void RigidBody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (world_ != nullptr) {
        world_->body(slot_).gravityScale = scale;
    }
}

void RigidBody2D::SetLinearDamping(float damping) {
    linearDamping_ = damping;
    if (world_ != nullptr) {
        world_->body(slot_).linearDamping = damping;
    }
}

void RigidBody2D::SetAngularDamping(float damping) {
    angularDamping_ = damping;
    if (world_ != nullptr) {
        world_->body(slot_).angularDamping = damping;
    }
}

void RigidBody2D::AddForce(Vector2 force) {
    if (world_ == nullptr) {
        pendingForce_ = pendingForce_ + force;
        return;
    }
    PhysicsWorld::Body& body = world_->body(slot_);
    // Step skips sleeping bodies yet still clears their force, so without waking the body this
    // push would be lost.
    if (!body.awake) {
        body.awake = true;
        body.sleepTime = 0.0f;
    }
    body.force = body.force + force;
}

void RigidBody2D::AddTorque(float torque) {
    if (world_ == nullptr) {
        pendingTorque_ += torque;
        return;
    }
    PhysicsWorld::Body& body = world_->body(slot_);
    if (!body.awake) {
        body.awake = true;
        body.sleepTime = 0.0f;
    }
    body.torque += torque;
}

Vector2 RigidBody2D::velocity() const {
    return world_ == nullptr ? Vector2{} : world_->body(slot_).velocity;
}

float RigidBody2D::angularVelocity() const {
    return world_ == nullptr ? 0.0f : world_->body(slot_).angularVelocity * kDegreesPerRadian;
}

void RigidBody2D::Start() {
    CreateBody();
}

void RigidBody2D::OnEnable() {
    if (world_ != nullptr) {
        world_->body(slot_).enabled = true;
    }
}

// The body keeps its slot and speed while disabled, but forces added meanwhile are dropped at the
// next step.
void RigidBody2D::OnDisable() {
    if (world_ != nullptr) {
        world_->body(slot_).enabled = false;
    }
}

void RigidBody2D::OnDestroy() {
    DestroyBody();
}

void RigidBody2D::CreateBody() {
    if (world_ != nullptr) {
        return;
    }
    const Vector3 position = transform().position();
    const Vector3 scale = transform().lossyScale();
    // A mirrored object has a negative scale, hence the absolute value. The minimum keeps the
    // inertia above zero, since it is divided by below.
    extent_ = {std::max(std::abs(size_.x * scale.x), kMinimumExtent),
               std::max(std::abs(size_.y * scale.y), kMinimumExtent)};

    PhysicsWorld::Body body;
    body.owner = this;
    body.position = {position.x, position.y};
    body.angle = transform().rotation() / kDegreesPerRadian;
    body.mass = UsableMass(mass_);
    body.inverseMass = 1.0f / body.mass;
    body.inverseInertia = 1.0f / Inertia(body.mass);
    body.gravityScale = gravityScale_;
    body.linearDamping = linearDamping_;
    body.angularDamping = angularDamping_;
    // OnEnable does nothing while there is no body, so the current state is read here.
    body.enabled = isActiveAndEnabled();
    body.force = pendingForce_;
    body.torque = pendingTorque_;
    pendingForce_ = {};
    pendingTorque_ = 0.0f;

    world_ = &engine().physics();
    slot_ = world_->Add(body);
}

// Both OnDestroy and the destructor come here; clearing world_ makes the second call harmless,
// when the slot may already belong to another body.
void RigidBody2D::DestroyBody() {
    if (world_ != nullptr) {
        world_->Remove(slot_);
    }
    world_ = nullptr;
}

}  // namespace engine
