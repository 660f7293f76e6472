/*
 * Runs rigid bodies in a headless engine and checks how they move their objects and when they
 * enter and leave the physics world. A body is a component that joins the world on its first
 * frame, so settings and forces given before that wait for its first step. Each frame then
 * advances the world by 1/60 s and writes the result back to the object's transform, where the
 * tests read it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"

namespace {

using engine::RigidBody2D;
using engine::Vector2;

// Makes a half-unit box at a world position. The position is set after the parent is known, so
// `at` means the same place however the parent is moved or scaled.
RigidBody2D* Piece(engine::Engine& e, Vector2 at, engine::Transform* parent = nullptr) {
    engine::GameObject* object = e.CreateObject("piece", parent);
    object->transform().SetPosition({at.x, at.y, -50.0f});
    auto* body = object->AddComponent<RigidBody2D>();
    body->SetSize({0.5f, 0.5f});
    return body;
}

TEST(PhysicsTest, BodyFallsUnderGravityAndMovesItsObjectKeepingItsDepth) {
    engine::HeadlessRunner runner;
    RigidBody2D* body = Piece(runner.engine(), {1.0f, 2.0f});
    EXPECT_FALSE(body->hasBody());
    runner.Step(60);  // the body starts on the first frame and steps in it: one second
    const engine::Vector3 p = body->transform().position();
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    // Each step adds speed before it moves the body, so sixty steps fall 9.81 * 1830 / 3600 = 4.99
    // and not the 4.905 of the smooth formula. The margin covers that difference.
    EXPECT_NEAR(p.y, 2.0f - 0.5f * 9.81f, 0.2f);
    EXPECT_FLOAT_EQ(p.z, -50.0f);
    EXPECT_NEAR(body->velocity().y, -9.81f, 0.05f);
}

TEST(PhysicsTest, OneStepForcePushesTheWayItPointsAndTorqueSpinsCounterClockwise) {
    engine::HeadlessRunner runner;
    RigidBody2D* body = Piece(runner.engine(), {0.0f, 0.0f});
    body->SetGravityScale(0.0f);
    body->SetMass(0.5f);
    // Added before the body exists: acts on its first step.
    body->AddForce({-30.0f, 60.0f});
    body->AddTorque(5.0f);
    runner.Step(1);
    const Vector2 v = body->velocity();
    // Force over mass times one step: -30 / 0.5 / 60 is a speed of -1, and 60 / 0.5 / 60 is 2.
    EXPECT_NEAR(v.x, -30.0f / 0.5f / 60.0f, 1e-3f);
    EXPECT_NEAR(v.y, 60.0f / 0.5f / 60.0f, 1e-3f);
    EXPECT_GT(body->angularVelocity(), 0.0f);
    runner.Step(10);  // for one step only: the speed stays
    EXPECT_NEAR(body->velocity().x, v.x, 1e-3f);
    EXPECT_LT(body->transform().position().x, 0.0f);
    EXPECT_GT(body->transform().rotation(), 0.0f);
}

TEST(PhysicsTest, GravityScaleScalesTheFall) {
    engine::HeadlessRunner runner;
    RigidBody2D* full = Piece(runner.engine(), {0.0f, 0.0f});
    RigidBody2D* half = Piece(runner.engine(), {3.0f, 0.0f});
    half->SetGravityScale(0.5f);
    runner.Step(31);
    // From rest, both speed and distance grow in proportion to gravity. Both pieces start at
    // height 0, so their heights can be compared directly as distances.
    EXPECT_NEAR(half->velocity().y, 0.5f * full->velocity().y, 1e-4f);
    EXPECT_NEAR(half->transform().position().y, 0.5f * full->transform().position().y, 1e-3f);
}

TEST(PhysicsTest, PiecesUnderAMovedParentStartAtTheirWorldPlace) {
    engine::HeadlessRunner runner;
    engine::GameObject* board = runner.engine().CreateObject("board");
    board->transform().SetLocalPosition({5.0f, 5.0f, 0.0f});
    board->transform().SetLocalScale(0.5f);
    engine::GameObject* effect = runner.engine().CreateObject("effect", &board->transform());
    effect->transform().SetLocalPosition({2.0f, 0.0f, -50.0f});
    // The effect sits at 5 + 0.5 * 2 = 6 across and 5 up, so this piece's local x and y are both
    // 0. A body started from local coordinates would be at height 0 and fail the check below.
    RigidBody2D* body = Piece(runner.engine(), {6.0f, 5.0f}, &effect->transform());
    body->SetGravityScale(0.0f);
    body->AddForce({60.0f, 0.0f});
    runner.Step(2);
    EXPECT_NEAR(body->transform().position().y, 5.0f, 1e-4f);
    EXPECT_GT(body->transform().position().x, 6.0f);
}

TEST(PhysicsTest, DestroyedAndDisabledObjectsLeaveTheWorld) {
    engine::HeadlessRunner runner;
    engine::Engine& e = runner.engine();
    RigidBody2D* kept = Piece(e, {0.0f, 0.0f});
    RigidBody2D* gone = Piece(e, {1.0f, 0.0f});
    runner.Step(1);
    EXPECT_EQ(e.physics().bodyCount(), 2u);
    e.Destroy(&gone->gameObject());
    // The count is read after another frame has run, once the destroyed object is gone.
    runner.Step(1);
    EXPECT_EQ(e.physics().bodyCount(), 1u);

    // A hidden piece stands still until shown again.
    kept->gameObject().SetActive(false);
    const float y = kept->transform().position().y;
    runner.Step(5);
    EXPECT_FLOAT_EQ(kept->transform().position().y, y);
    kept->gameObject().SetActive(true);
    // Showing the piece again must bring its body back into the world, or it would hang at the old
    // height.
    runner.Step(2);
    EXPECT_LT(kept->transform().position().y, y);

    // The parent taking its children along.
    engine::GameObject* root = e.CreateObject("root");
    Piece(e, {0.0f, 0.0f}, &root->transform());
    Piece(e, {0.0f, 1.0f}, &root->transform());
    runner.Step(1);
    EXPECT_EQ(e.physics().bodyCount(), 3u);
    e.Destroy(root);
    runner.Step(1);
    // Only the first piece is left: destroying the root removed both of its children's bodies.
    EXPECT_EQ(e.physics().bodyCount(), 1u);
}

TEST(PhysicsTest, SameForcesGiveTheSameFlightsInEveryRun) {
    // Each call builds its own engine, so nothing carries over between the two flights. The pieces
    // start overlapping, with different shapes, damping and pushes.
    auto flight = [] {
        engine::HeadlessRunner runner;
        RigidBody2D* a = Piece(runner.engine(), {0.0f, 0.0f});
        RigidBody2D* b = Piece(runner.engine(), {0.2f, 0.1f});
        b->SetShape(RigidBody2D::Shape::Circle);
        b->SetAngularDamping(2.0f);
        runner.Step(1);
        a->AddForce({-17.0f, 150.0f});
        a->AddTorque(50.0f);
        b->AddForce({9.0f, 120.0f});
        b->AddTorque(-30.0f);
        runner.Step(90);
        return std::array<float, 6>{a->transform().position().x, a->transform().position().y,
                                    a->transform().rotation(),   b->transform().position().x,
                                    b->transform().position().y, b->transform().rotation()};
    };
    // An exact comparison with no tolerance: a difference in the last bit of one coordinate counts
    // as a different flight.
    EXPECT_EQ(flight(), flight());
}

TEST(PhysicsTest, BrokenStepsDoNothing) {
    engine::PhysicsWorld world;
    EXPECT_EQ(world.gravity(), engine::PhysicsWorld::kDefaultGravity);
    // A NaN fails every ordered comparison, so it slips past a plain check for dt <= 0, and
    // infinity is positive. Each needs covering besides zero and negative steps.
    for (float dt : {0.0f, -1.0f, NAN, INFINITY}) {
        world.Step(dt);  // no bodies: nothing to do, nothing to break
    }
    EXPECT_EQ(world.bodyCount(), 0u);
}

}  // namespace
