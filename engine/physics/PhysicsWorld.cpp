#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/RigidBody2D.h"

namespace engine {

namespace {
// Box2D's recommended solver passes for a game step.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
}  // namespace

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(kDefaultGravity.x, kDefaultGravity.y))) {}

PhysicsWorld::~PhysicsWorld() = default;

Vector2 PhysicsWorld::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
    world_->SetGravity(b2Vec2(gravity.x, gravity.y));
}

void PhysicsWorld::Step(float deltaSeconds) {
    if (!(deltaSeconds > 0.0f) || !std::isfinite(deltaSeconds)) {
        return;
    }
    if (world_->GetBodyCount() == 0) {
        return;
    }
    // Forces are cleared after the step, so each one acts for exactly this step.
    world_->Step(deltaSeconds, kVelocityIterations, kPositionIterations);
    for (b2Body* body = world_->GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (auto* owner = reinterpret_cast<RigidBody2D*>(body->GetUserData().pointer)) {
            owner->WriteBack();
        }
    }
}

size_t PhysicsWorld::bodyCount() const {
    return static_cast<size_t>(world_->GetBodyCount());
}

}  // namespace engine
