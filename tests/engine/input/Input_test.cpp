/*
 * Checks how pointer and key changes fed between frames are turned into held, pressed and released
 * states that a game reads once per frame. Tests feed changes, begin a frame and read the result.
 * Changes wait in line, at most one per frame for the pointer and for each key, so a tap quicker
 * than a frame is still seen as a press and then a release.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace {

using engine::Input;
using engine::Key;
using engine::Vector2;

class InputTest : public ::testing::Test {
protected:
    struct Seen {
        bool held, pressed, released;
        Vector2 position;
        // Compares all four members, so one EXPECT_EQ checks a frame's edges, held state and
        // position together.
        bool operator==(const Seen&) const = default;
    };
    // Each call begins a new frame and so uses up a waiting change; calls in a row stand for
    // successive frames.
    Seen Frame() {
        input.BeginFrame(camera);
        return {input.pointerHeld(), input.pointerPressed(), input.pointerReleased(),
                input.pointerPosition()};
    }

    // Must be declared before the camera, which is built from it: members are initialised in the
    // order of declaration.
    engine::Screen screen;
    engine::Camera camera{screen};
    Input input;
};

TEST_F(InputTest, TapBetweenTwoFramesIsOnePressThenOneRelease) {
    input.SetPointerPosition({100, 200});
    input.SetPointerHeld(true);
    input.SetPointerHeld(false);
    EXPECT_EQ(Frame(), (Seen{true, true, false, {100, 200}}));
    // The release was fed before the first frame too, but it waits a frame so that the press can
    // be seen held.
    EXPECT_EQ(Frame(), (Seen{false, false, true, {100, 200}}));
    EXPECT_EQ(Frame(), (Seen{false, false, false, {100, 200}}));
}

TEST_F(InputTest, HeldButtonGivesOneEdgeEachWay) {
    input.SetPointerHeld(true);
    input.SetPointerHeld(true);  // a repeat of the same state is no new press
    EXPECT_EQ(Frame(), (Seen{true, true, false, {}}));
    // The press is reported for one frame only; after that the button is merely held.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Frame(), (Seen{true, false, false, {}}));
    }
    input.SetPointerHeld(false);
    EXPECT_EQ(Frame(), (Seen{false, false, true, {}}));
    EXPECT_EQ(Frame(), (Seen{false, false, false, {}}));
}

TEST_F(InputTest, EachEdgeIsSeenWhereItHappened) {
    // Press at A, slide to B, let go at B, press again at C: all fed before one frame.
    input.SetPointerPosition({10, 10});
    input.SetPointerHeld(true);
    input.SetPointerPosition({20, 20});
    input.SetPointerHeld(false);
    input.SetPointerPosition({30, 30});
    input.SetPointerHeld(true);
    // Three changes take three frames, and each frame shows the position at the time of its
    // change, not the latest one fed.
    EXPECT_EQ(Frame(), (Seen{true, true, false, {10, 10}}));
    EXPECT_EQ(Frame(), (Seen{false, false, true, {20, 20}}));
    EXPECT_EQ(Frame(), (Seen{true, true, false, {30, 30}}));
    // Moves after the last change come through at once.
    input.SetPointerPosition({40, 40});
    input.SetPointerPosition({50, 50});
    // With no change waiting, only the last move counts; (40, 40) is never seen.
    EXPECT_EQ(Frame(), (Seen{true, false, false, {50, 50}}));
}

TEST_F(InputTest, KeysHaveTheirOwnEdgesAndDoNotHoldEachOtherUp) {
    input.SetKeyHeld(Key::F1, true);
    input.SetKeyHeld(Key::F1, false);
    input.SetKeyHeld(Key::LeftShift, true);
    input.SetKeyHeld(Key::None, true);  // ignored
    // F1's release waits behind F1's press, but the press of LeftShift comes through in this same
    // frame, since each key has its own line.
    input.BeginFrame(camera);
    EXPECT_TRUE(input.KeyPressed(Key::F1));
    EXPECT_TRUE(input.KeyHeld(Key::F1));
    EXPECT_TRUE(input.KeyPressed(Key::LeftShift));
    EXPECT_FALSE(input.KeyReleased(Key::F1));
    EXPECT_TRUE(input.anyKeyPressed());

    input.BeginFrame(camera);
    EXPECT_TRUE(input.KeyReleased(Key::F1));
    EXPECT_FALSE(input.KeyHeld(Key::F1));
    EXPECT_FALSE(input.KeyPressed(Key::LeftShift));
    EXPECT_TRUE(input.KeyHeld(Key::LeftShift));
    EXPECT_FALSE(input.KeyHeld(Key::None));
}

TEST_F(InputTest, WorldPositionGoesThroughTheCameraAsItNowStands) {
    camera.SetPosition({3, -2, -10});
    // The screen's middle maps to the camera's own x and y, so the expected world point is (3,
    // -2).
    input.SetPointerPosition({270, 480});  // the middle of the default screen
    input.BeginFrame(camera);
    EXPECT_FLOAT_EQ(input.pointerWorldPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(input.pointerWorldPosition().y, -2.0f);
    camera.SetPosition({0, 0, -10});  // the map scrolls by moving the camera
    // No new frame was begun: the world position is worked out when it is read, so the camera
    // given to BeginFrame must still exist then.
    EXPECT_FLOAT_EQ(input.pointerWorldPosition().x, 0.0f);
}

TEST_F(InputTest, ResetForgetsWhatWasFedWithoutReportingReleases) {
    input.SetPointerHeld(true);
    input.SetKeyHeld(Key::Space, true);
    Frame();
    // This release is still waiting when Reset comes. It is dropped along with the held states, so
    // neither the pointer nor Space reports a release afterwards.
    input.SetPointerHeld(false);
    input.Reset();
    EXPECT_EQ(Frame(), (Seen{false, false, false, {}}));
    EXPECT_FALSE(input.KeyHeld(Key::Space));
    EXPECT_FALSE(input.KeyReleased(Key::Space));
}

}  // namespace
