/*
 * Puts a press handler on an image in a canvas and counts its callbacks while a pointer is
 * pressed, held, released and tapped elsewhere.
 */
#include "app/ui/UIButtonPressHandler.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// The handler answers the moment the pointer goes down on it; the release adds nothing, and a
// press beside it is nothing.
TEST(UIButtonPressHandlerTest, FiresOnThePressNotTheRelease) {
    engine::HeadlessRunner runner;
    engine::Engine& engine = runner.engine();
    auto* canvas = engine.CreateObject("Canvas")->AddComponent<engine::ui::Canvas>();
    // With a constant pixel size the rect's numbers can be used as screen pixels: the point 100,
    // 100 lies on it and 300, 300 well outside.
    canvas->SetScaleMode(engine::ui::Canvas::ScaleMode::ConstantPixelSize);
    auto* rect = engine.CreateObject("Powerup", &canvas->transform())
                     ->AddComponent<engine::ui::RectTransform>();
    rect->Place({0.0f, 0.0f}, {100.0f, 100.0f}, {100.0f, 100.0f});
    rect->gameObject().AddComponent<engine::ui::Image>();
    auto* handler = rect->gameObject().AddComponent<UIButtonPressHandler>();
    int presses = 0;
    handler->OnPress.Add([&] { ++presses; });
    runner.Step();

    runner.PressAtScreen({100.0f, 100.0f});
    // Checked before another frame runs, so the callback must come from within the press itself.
    // The ten frames held afterwards must not repeat it.
    EXPECT_EQ(presses, 1);
    runner.Step(10);
    runner.ReleaseAtScreen({100.0f, 100.0f});
    runner.Step();
    EXPECT_EQ(presses, 1);

    runner.TapAtScreen({300.0f, 300.0f});
    EXPECT_EQ(presses, 1);
}

}  // namespace
