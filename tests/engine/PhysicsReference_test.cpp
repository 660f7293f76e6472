// Our bodies fly as Box2D's: the same pieces, pushed the same way, follow Box2D's path frame
// by frame for two seconds, so the board's debris looks as it did when Box2D moved it.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/time/Time.h"

namespace {

using engine::RigidBody2D;
using engine::Vector2;

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

// What a flight runs into, checked on Box2D's side so that each case shows what it is for.
enum class Limit { None, Turn, Step, Sleep };

struct Flight {
    const char* name;
    Limit limit = Limit::None;
    RigidBody2D::Shape shape = RigidBody2D::Shape::Box;
    Vector2 size{0.32f, 0.32f};
    float boardScale = 1.0f;
    float mass = 0.5f;
    float gravityScale = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 2.0f;
    float rotation = 0.0f;  // degrees, in the effect
    Vector2 force;
    float torque = 0.0f;
    std::optional<Vector2> secondPush = std::nullopt;  // given before frame 61
};

// The body as Box2D makes it from the same settings: a box or circle fixture whose density
// gives the body its mass, colliding with nothing.
b2Body* ReferenceBody(b2World& world, const Flight& f, const engine::Transform& piece) {
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position.Set(piece.position().x, piece.position().y);
    definition.angle = piece.rotation() / kDegreesPerRadian;
    definition.gravityScale = f.gravityScale;
    definition.linearDamping = f.linearDamping;
    definition.angularDamping = f.angularDamping;
    b2Body* body = world.CreateBody(&definition);

    const engine::Vector3 scale = piece.lossyScale();
    const float width = std::max(std::abs(f.size.x * scale.x), 0.01f);
    const float height = std::max(std::abs(f.size.y * scale.y), 0.01f);
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef fixture;
    float area = width * height;
    if (f.shape == RigidBody2D::Shape::Circle) {
        circle.m_radius = std::max(width, height) * 0.5f;
        area = std::numbers::pi_v<float> * circle.m_radius * circle.m_radius;
        fixture.shape = &circle;
    } else {
        box.SetAsBox(width * 0.5f, height * 0.5f);
        fixture.shape = &box;
    }
    fixture.density = f.mass / area;
    fixture.filter.maskBits = 0;
    body->CreateFixture(&fixture);
    return body;
}

TEST(PhysicsReferenceTest, PiecesFollowBox2DsPathFrameByFrameForTwoSeconds) {
    const Flight flights[] = {
        // A chain piece on a half-size board: its spin is held at the turn limit at first.
        {.name = "spinning piece on a half-size board",
         .limit = Limit::Turn,
         .boardScale = 0.5f,
         .gravityScale = 0.5f,
         .force = {-6.0f, 75.0f},
         .torque = 50.0f},
        {.name = "gold piece turned in its cell",
         .rotation = 120.0f,
         .force = {7.0f, 120.0f},
         .torque = -30.0f},
        {.name = "damped circle",
         .shape = RigidBody2D::Shape::Circle,
         .size = {0.4f, 0.4f},
         .mass = 2.0f,
         .linearDamping = 0.8f,
         .angularDamping = 0.05f,
         .force = {40.0f, 300.0f},
         .torque = 3.0f},
        {.name = "piece pushed past the step limit",
         .limit = Limit::Step,
         .mass = 1.0f,
         .force = {1500.0f, 20000.0f}},
        // Slow enough to fall asleep after half a second; the second push wakes it.
        {.name = "drifting piece that falls asleep",
         .limit = Limit::Sleep,
         .mass = 1.0f,
         .gravityScale = 0.0f,
         .force = {0.3f, 0.0f},
         .secondPush = Vector2{0.0f, 30.0f}},
    };
    for (const Flight& f : flights) {
        SCOPED_TRACE(f.name);
        engine::HeadlessRunner runner;
        engine::Engine& e = runner.engine();
        engine::GameObject* board = e.CreateObject("board");
        board->transform().SetLocalPosition({-3.0f, 1.5f, 0.0f});
        board->transform().SetLocalScale({f.boardScale, 1.25f * f.boardScale, 1.0f});
        // A turned parent, so that the pieces' places go back through a turn and a scale.
        engine::GameObject* effect = e.CreateObject("effect", &board->transform());
        effect->transform().SetLocalPosition({2.5f, -1.0f, -50.0f});
        effect->transform().SetLocalRotation(25.0f);
        engine::GameObject* piece = e.CreateObject("piece", &effect->transform());
        piece->transform().SetLocalPosition({-0.22f, 0.22f, 0.0f});
        piece->transform().SetLocalRotation(f.rotation);
        auto* body = piece->AddComponent<RigidBody2D>();
        body->SetShape(f.shape);
        body->SetSize(f.size);
        body->SetMass(f.mass);
        body->SetGravityScale(f.gravityScale);
        body->SetLinearDamping(f.linearDamping);
        body->SetAngularDamping(f.angularDamping);
        body->AddForce(f.force);
        body->AddTorque(f.torque);

        b2World world(b2Vec2(0.0f, -9.81f));
        b2Body* reference = ReferenceBody(world, f, piece->transform());
        reference->ApplyForceToCenter(b2Vec2(f.force.x, f.force.y), true);
        reference->ApplyTorque(f.torque, true);

        for (int frame = 1; frame <= 120; ++frame) {
            if (frame == 61 && f.secondPush) {
                body->AddForce(*f.secondPush);
                reference->ApplyForceToCenter(b2Vec2(f.secondPush->x, f.secondPush->y), true);
            }
            runner.Step(1);
            world.Step(engine::Time::kFixedStep, 8, 3);
            const b2Vec2 p = reference->GetPosition();
            const engine::Vector3 ours = piece->transform().position();
            ASSERT_NEAR(ours.x, p.x, 1e-4f) << "frame " << frame;
            ASSERT_NEAR(ours.y, p.y, 1e-4f) << "frame " << frame;
            ASSERT_NEAR(piece->transform().rotation(), reference->GetAngle() * kDegreesPerRadian,
                        0.01f)
                << "frame " << frame;
            ASSERT_NEAR(body->velocity().x, reference->GetLinearVelocity().x, 1e-4f);
            ASSERT_NEAR(body->velocity().y, reference->GetLinearVelocity().y, 1e-4f);
            EXPECT_FLOAT_EQ(ours.z, -50.0f);
            const float h = engine::Time::kFixedStep;
            if (frame == 1 && f.limit == Limit::Turn) {
                EXPECT_FLOAT_EQ(std::abs(reference->GetAngularVelocity()) * h, 0.5f * b2_pi);
            }
            if (frame == 1 && f.limit == Limit::Step) {
                EXPECT_NEAR(reference->GetLinearVelocity().Length() * h, 2.0f, 1e-4f);
            }
            if (frame == 60 && f.limit == Limit::Sleep) {
                EXPECT_FALSE(reference->IsAwake());
                EXPECT_EQ(body->velocity(), Vector2{});
            }
        }
    }
}

}  // namespace
