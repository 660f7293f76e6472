#include "engine/physics/RigidBody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
// Below this a shape's side is too thin for the solver; tiny pieces get this size.
constexpr float kMinimumExtent = 0.01f;

}  // namespace

RigidBody2D::~RigidBody2D() {
    DestroyBody();
}

void RigidBody2D::SetMass(float mass) {
    mass_ = mass;
    if (body_ != nullptr) {
        b2MassData data;
        body_->GetMassData(&data);
        const float wanted = mass_ > 0.0f ? mass_ : 1.0f;
        data.I = data.mass > 0.0f ? data.I * wanted / data.mass : data.I;
        data.mass = wanted;
        body_->SetMassData(&data);
    }
}

void RigidBody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_ != nullptr) {
        body_->SetGravityScale(scale);
    }
}

void RigidBody2D::SetLinearDamping(float damping) {
    linearDamping_ = damping;
    if (body_ != nullptr) {
        body_->SetLinearDamping(damping);
    }
}

void RigidBody2D::SetAngularDamping(float damping) {
    angularDamping_ = damping;
    if (body_ != nullptr) {
        body_->SetAngularDamping(damping);
    }
}

void RigidBody2D::AddForce(Vector2 force) {
    if (body_ != nullptr) {
        body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    } else {
        pendingForce_ = pendingForce_ + force;
    }
}

void RigidBody2D::AddTorque(float torque) {
    if (body_ != nullptr) {
        body_->ApplyTorque(torque, true);
    } else {
        pendingTorque_ += torque;
    }
}

Vector2 RigidBody2D::velocity() const {
    if (body_ == nullptr) {
        return {};
    }
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

float RigidBody2D::angularVelocity() const {
    return body_ == nullptr ? 0.0f : body_->GetAngularVelocity() * kDegreesPerRadian;
}

void RigidBody2D::Start() {
    CreateBody();
}

void RigidBody2D::OnEnable() {
    if (body_ != nullptr) {
        body_->SetEnabled(true);
    }
}

void RigidBody2D::OnDisable() {
    if (body_ != nullptr) {
        body_->SetEnabled(false);
    }
}

void RigidBody2D::OnDestroy() {
    DestroyBody();
}

void RigidBody2D::CreateBody() {
    if (body_ != nullptr) {
        return;
    }
    world_ = &engine().physics();
    const Vector3 position = transform().position();
    const Vector3 scale = transform().lossyScale();

    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position.Set(position.x, position.y);
    definition.angle = transform().rotation() / kDegreesPerRadian;
    definition.gravityScale = gravityScale_;
    definition.linearDamping = linearDamping_;
    definition.angularDamping = angularDamping_;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_->world_->CreateBody(&definition);

    const float width = std::max(std::abs(size_.x * scale.x), kMinimumExtent);
    const float height = std::max(std::abs(size_.y * scale.y), kMinimumExtent);
    b2PolygonShape box;
    b2CircleShape circle;
    float area = 0.0f;
    b2FixtureDef fixture;
    if (shape_ == Shape::Circle) {
        circle.m_radius = std::max(width, height) * 0.5f;
        area = std::numbers::pi_v<float> * circle.m_radius * circle.m_radius;
        fixture.shape = &circle;
    } else {
        box.SetAsBox(width * 0.5f, height * 0.5f);
        area = width * height;
        fixture.shape = &box;
    }
    fixture.density = (mass_ > 0.0f ? mass_ : 1.0f) / area;
    fixture.filter.maskBits = 0;  // moving pieces pass through each other
    body_->CreateFixture(&fixture);

    if (!isActiveAndEnabled()) {
        body_->SetEnabled(false);
    }
    if (pendingForce_.x != 0.0f || pendingForce_.y != 0.0f) {
        body_->ApplyForceToCenter(b2Vec2(pendingForce_.x, pendingForce_.y), true);
    }
    if (pendingTorque_ != 0.0f) {
        body_->ApplyTorque(pendingTorque_, true);
    }
    pendingForce_ = {};
    pendingTorque_ = 0.0f;
}

void RigidBody2D::DestroyBody() {
    if (body_ != nullptr && world_ != nullptr) {
        world_->world_->DestroyBody(body_);
    }
    body_ = nullptr;
}

void RigidBody2D::WriteBack() {
    const b2Vec2 p = body_->GetPosition();
    Transform& t = transform();
    t.SetPosition({p.x, p.y, t.position().z});
    t.SetRotation(body_->GetAngle() * kDegreesPerRadian);
}

}  // namespace engine
