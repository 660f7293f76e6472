/*
 * Checks the mapping between world, screen and viewport coordinates of an orthographic camera, and
 * the limits that Screen and Camera put on their settings. The camera takes its pixel size from
 * the Screen it is built with, so the tests set up a screen first and then compare points with
 * worked values or send them there and back.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/render/Screen.h"

namespace {

using engine::Camera;
using engine::Screen;
using engine::Vector3;

// Compares with a tolerance, since the scaling and its inverse leave small rounding errors.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST(CameraTest, ScreenPointsArePixelsFromTheLowerLeft) {
    Screen screen;  // 540 x 960
    Camera camera(screen);
    camera.SetPosition({1, 2, -10});
    camera.SetOrthographicSize(4);  // 8 units high: 120 pixels per unit
    EXPECT_FLOAT_EQ(camera.pixelsPerUnit(), 120.0f);
    // The camera's own x and y land in the middle of the screen, and z is the distance in front of
    // the camera: 0 - (-10) = 10.
    ExpectNear(camera.WorldToScreenPoint({1, 2, 0}), {270, 480, 10});
    ExpectNear(camera.WorldToScreenPoint({1, 6, 0}), {270, 960, 10});  // top edge
    // One unit left of and below the centre: 270 - 120 and 480 - 120.
    ExpectNear(camera.WorldToScreenPoint({0, 1, 0}), {150, 360, 10});
    // Viewport coordinates run from 0 to 1 across the view, which is 540 / 120 = 4.5 units wide,
    // so its edges lie 2.25 from the centre.
    ExpectNear(camera.ViewportToWorldPoint({0, 0, 0}), {1 - 2.25f, -2, -10});
    ExpectNear(camera.ViewportToWorldPoint({1, 1, 10}), {1 + 2.25f, 6, 0});
    EXPECT_FLOAT_EQ(camera.viewSize().x, 4.5f);
}

TEST(CameraTest, WorldAndScreenRoundTrip) {
    struct Case {
        int width, height;
        Vector3 cameraPosition;
        float size;
    };
    const Case cases[] = {
        {540, 960, {0, 0, -10}, 5},
        {1920, 1080, {-7.5f, 30, -10}, 6.4f},
        {1, 1, {0, 0, 0}, 0.5f},
    };
    // The second point lies behind the cameras at z -10, and its negative depth must survive the
    // round trip too.
    const Vector3 points[] = {{0, 0, 0}, {-3.25f, 8, -15}, {100, -42.5f, 3}};
    for (const Case& c : cases) {
        Screen screen;
        screen.SetSize(c.width, c.height);
        Camera camera(screen);
        camera.SetPosition(c.cameraPosition);
        camera.SetOrthographicSize(c.size);
        for (const Vector3& p : points) {
            ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(p)), p);
            ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(p)), p);
        }
    }
}

TEST(CameraTest, BrokenSettingsAreRefused) {
    Screen screen;
    screen.SetSize(0, -5);
    EXPECT_EQ(screen.width(), 1);
    EXPECT_EQ(screen.height(), 1);
    Camera camera(screen);
    // Zero and negative sizes leave the earlier value in place; they are not clamped to a small
    // one.
    camera.SetOrthographicSize(0);
    camera.SetOrthographicSize(-1);
    EXPECT_FLOAT_EQ(camera.orthographicSize(), Camera::kDefaultOrthographicSize);
}

TEST(ScreenTest, OrientationAndSafeArea) {
    Screen screen;
    EXPECT_TRUE(screen.portrait());
    EXPECT_EQ(screen.safeArea(), (engine::Rect{0, 0, 540, 960}));
    screen.SetSize(800, 800);
    EXPECT_FALSE(screen.portrait());  // square lays out as landscape
    // Clipped to the screen: x from -10 to 890 becomes 0 to 800, while y from 40 to 740 already
    // fits.
    screen.SetSafeArea({-10, 40, 900, 700});
    EXPECT_EQ(screen.safeArea(), (engine::Rect{0, 40, 800, 700}));
    // A new size drops the old safe area and makes the whole screen safe again.
    screen.SetSize(1280, 720);
    EXPECT_EQ(screen.safeArea(), (engine::Rect{0, 0, 1280, 720}));
}

}  // namespace
