/*
 * Checks that the runner's tap, drag and key helpers reach the game as the right sequence of
 * frames. A probe object notes the engine's input on each update, so a test can count the frames a
 * helper ran and look at each one. The key test reads the input directly instead.
 */
#include "engine/headless/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"

namespace {

using engine::Vector2;

// Writes down what the pointer did on each frame, as a map pin reading it would.
class PointerProbe : public engine::Behaviour {
public:
    // One update's view of the pointer, with the position already converted to world space.
    struct Frame {
        bool held, pressed, released;
        Vector2 world;
    };
    std::vector<Frame> frames;

protected:
    void Update() override {
        const engine::Input& input = engine().input();
        frames.push_back({input.pointerHeld(), input.pointerPressed(), input.pointerReleased(),
                          input.pointerWorldPosition()});
    }
};

class HeadlessRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With the camera off the origin, confusing screen and world coordinates would show up in
        // the positions.
        runner.engine().camera().SetPosition({4, -3, -10});  // scrolled away from the origin
        probe = runner.engine().CreateObject("probe")->AddComponent<PointerProbe>();
        // This first frame is run and thrown away, so frames[0] in a test is the first frame of
        // the helper under test.
        runner.Step();
        probe->frames.clear();
    }
    static void ExpectAt(Vector2 got, Vector2 expected) {
        EXPECT_NEAR(got.x, expected.x, 1e-4f);
        EXPECT_NEAR(got.y, expected.y, 1e-4f);
    }

    engine::HeadlessRunner runner;
    PointerProbe* probe = nullptr;
};

TEST_F(HeadlessRunnerTest, TapAtAWorldPointIsAPressThenAReleaseThere) {
    runner.TapAt({5.5f, -1.25f});
    // Press and release each get a frame of their own, so a behaviour that reads input once per
    // update sees both.
    ASSERT_EQ(probe->frames.size(), 2u);
    EXPECT_TRUE(probe->frames[0].pressed && probe->frames[0].held);
    EXPECT_TRUE(probe->frames[1].released && !probe->frames[1].held);
    ExpectAt(probe->frames[0].world, {5.5f, -1.25f});
    ExpectAt(probe->frames[1].world, {5.5f, -1.25f});
}

TEST_F(HeadlessRunnerTest, DragHoldsThePointerAlongTheWay) {
    runner.DragFromTo({0, 0}, {2, 4}, 4);
    // Four steps make six frames: the press, four moves and the release.
    ASSERT_EQ(probe->frames.size(), 6u);
    EXPECT_TRUE(probe->frames.front().pressed);
    ExpectAt(probe->frames.front().world, {0, 0});
    // The bound leaves out the first and last frames, which hold the press and the release.
    for (size_t i = 1; i + 1 < probe->frames.size(); ++i) {
        EXPECT_TRUE(probe->frames[i].held && !probe->frames[i].pressed);
    }
    // Index 2 is the second of four moves, halfway from (0, 0) to (2, 4).
    ExpectAt(probe->frames[2].world, {1, 2});
    EXPECT_TRUE(probe->frames.back().released);
    ExpectAt(probe->frames.back().world, {2, 4});
}

TEST_F(HeadlessRunnerTest, KeyPressAndFrameLimit) {
    // Fed straight to the input, the key shows as pressed only once a frame begins, and the limit
    // of 1 gives it just that frame.
    runner.engine().input().SetKeyHeld(engine::Key::Escape, true);
    EXPECT_TRUE(runner.RunUntil(
        [&] { return runner.engine().input().KeyPressed(engine::Key::Escape); }, 1));
    runner.SetKeyHeld(engine::Key::Escape, false);
    runner.PressKey(engine::Key::F5);
    // Still readable here because the last frame PressKey runs is the one that reports the
    // release.
    EXPECT_TRUE(runner.engine().input().KeyReleased(engine::Key::F5));

    const uint64_t before = runner.engine().time().frameCount();
    // A condition that never holds uses up the whole limit: false comes back after exactly 30
    // frames.
    EXPECT_FALSE(runner.RunUntil([] { return false; }, 30));
    EXPECT_EQ(runner.engine().time().frameCount(), before + 30);
}

}  // namespace
