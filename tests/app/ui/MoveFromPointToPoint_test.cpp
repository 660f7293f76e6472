/*
 * Flies birds between two points under a headless engine and checks, frame by frame, the position,
 * the facing and the path of each. Two tests build one bird through the fixture with a fixed
 * start, step it 30 frames and compare each x with the one before, so a jump or a turn shows up as
 * a change between neighbouring frames. The last test builds its own flock and looks at the spread
 * after a single frame.
 */
#include "app/ui/MoveFromPointToPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"

namespace {

// A bird flying from x 0 to x 10 in 0.1 s (six frames), starting at A, heading for B.
class MoveFromPointToPointTest : public ::testing::Test {
protected:
    MoveFromPointToPoint* Bird(bool bounce) {
        engine::Engine::BuildScope scope(engine());
        bird = engine().CreateObject("bird");
        auto* mover = bird->AddComponent<MoveFromPointToPoint>();
        mover->objectToMove = bird;
        mover->pointA = {0, 0, -5};
        mover->pointB = {10, 0, -5};
        mover->speed = 100;
        // With a random start the bird could begin anywhere on the way, and the tests' initial
        // last = 0 would no longer match its place at A.
        mover->randomizeAtStart = false;
        mover->bounce = bounce;
        return mover;
    }
    engine::Engine& engine() { return runner.engine(); }
    float X() const { return bird->transform().localPosition().x; }
    float ScaleX() const { return bird->transform().localScale().x; }

    engine::HeadlessRunner runner;
    // Set by Bird(), which has to run before X() or ScaleX() reads through it.
    engine::GameObject* bird = nullptr;
};

constexpr float kStep = 10.0f / 6.0f;  // how far it flies in one frame
constexpr float kSlack = 1e-3f;

TEST_F(MoveFromPointToPointTest, WithoutBounceItJumpsBackToAAfterReachingB) {
    Bird(false);
    int jumps = 0;
    float last = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        runner.Step();
        const float x = X();
        if (x < last) {
            EXPECT_FLOAT_EQ(x, 0.0f) << "the only way back is the jump to A";
            // One step is about 1.667, so the last place before a jump must lie beyond about
            // 8.332.
            EXPECT_GT(last, 10.0f - kStep - kSlack) << "and only from just before B";
            ++jumps;
        } else {
            EXPECT_LE(x - last, kStep + kSlack);
        }
        EXPECT_FLOAT_EQ(ScaleX(), 1.0f) << "always heading for B";
        EXPECT_FLOAT_EQ(bird->transform().localPosition().z, -5.0f);
        last = x;
    }
    // Thirty frames hold at most five crossings of six frames; asking for four leaves room for
    // frames spent on the jumps.
    EXPECT_GE(jumps, 4);
}

TEST_F(MoveFromPointToPointTest, WithBounceItTurnsBackAndFacesTheWayItGoes) {
    MoveFromPointToPoint* mover = Bird(true);
    int turns = 0;
    float last = 0.0f;
    // Starts positive because the bird first heads for B, so its first move is not counted as a
    // turn.
    float lastMove = 1.0f;
    for (int frame = 0; frame < 30; ++frame) {
        runner.Step();
        const float move = X() - last;
        EXPECT_LE(std::abs(move), kStep + kSlack) << "no jumps";
        // A frame without movement has no direction, so the last real one is kept for the next
        // comparison.
        if (move != 0.0f) {
            if ((move > 0.0f) != (lastMove > 0.0f)) {
                ++turns;
            }
            lastMove = move;
        }
        // Facing the point it heads for now: mirrored on its way to A.
        EXPECT_FLOAT_EQ(ScaleX(), mover->dPer == 0.0f ? -1.0f : 1.0f);
        EXPECT_GE(X(), 0.0f);
        EXPECT_LE(X(), 10.0f);
        last = X();
    }
    EXPECT_GE(turns, 3);
}

// Copies of one mover start at random places and directions, each facing its way.
TEST_F(MoveFromPointToPointTest, ARandomStartPutsEachCopySomewhereOnTheWay) {
    std::vector<MoveFromPointToPoint*> flock;
    {
        engine::Engine::BuildScope scope(engine());
        for (int i = 0; i < 20; ++i) {
            engine::GameObject* one = engine().CreateObject("bird");
            auto* mover = one->AddComponent<MoveFromPointToPoint>();
            mover->objectToMove = one;
            // Random start is left at its default here, and the test depends on that.
            mover->pointB = {10, 0, 0};
            flock.push_back(mover);
        }
    }
    runner.Step();  // started, and one step on
    int towardA = 0;
    std::set<float> places;
    for (const MoveFromPointToPoint* mover : flock) {
        EXPECT_GE(mover->per, 0.0f);
        EXPECT_LE(mover->per, 1.0f);
        const float facing = mover->objectToMove->transform().localScale().x;
        EXPECT_FLOAT_EQ(facing, mover->dPer == 0.0f ? -1.0f : 1.0f);
        towardA += mover->dPer == 0.0f ? 1 : 0;
        places.insert(mover->per);
    }
    EXPECT_GT(towardA, 0);
    EXPECT_LT(towardA, 20);
    // A few of the twenty may coincide, but a shared starting place would leave far fewer distinct
    // values.
    EXPECT_GT(places.size(), 15u);
}

}  // namespace
