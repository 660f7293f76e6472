#include "app/check/CheckWindows.h"

#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "app/check/CheckWindow.h"
#include "app/ui/UIOverlay.h"
#include "board/BoardController.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/render/Animation.h"
#include "engine/ui/RectTransform.h"

namespace {

// The check scene as a person runs it: level 1's board comes up, the window falls in after a
// second over the dimmed board, its close button and the key take it away and bring it back.
TEST(CheckWindowsTest, WindowOpensOverTheLevelAndClosesAndOpensAgain) {
    engine::TempDataFolder dataFolder;
    engine::HeadlessRunner runner;
    engine::Engine& engine = runner.engine();
    GameScenes::Register(engine);
    CheckWindows::Register(engine);
    ASSERT_TRUE(engine.scenes().LoadScene(CheckWindows::kWindowOverLevel));
    runner.Step();
    engine::GameObject* windowObject = engine.Find("WindowsCanvas/CheckWindow");
    engine::GameObject* overlayObject = engine.Find("WindowsCanvas/UIOverlay");
    ASSERT_NE(windowObject, nullptr);
    ASSERT_NE(overlayObject, nullptr);
    auto* window = windowObject->GetComponent<CheckWindow>();
    auto* overlay = overlayObject->GetComponent<UIOverlay>();
    ASSERT_NE(BoardController::instance(), nullptr);
    EXPECT_GT(BoardController::instance()->grid.rows(), 0) << "level 1 is on the board";

    ASSERT_TRUE(runner.RunUntil([&] { return windowObject->activeSelf(); }, 90));
    EXPECT_NEAR(engine.time().time(), CheckWindows::kOpenAfterSeconds, 2.5 / 60.0)
        << "opens a second after the start";
    EXPECT_TRUE(windowObject->GetComponent<engine::Animation>()->IsPlaying("panelFallDown"));
    runner.Step(30);
    EXPECT_TRUE(overlay->AnyWindowActive());
    EXPECT_FLOAT_EQ(overlay->per, 1.0f);
    // The dimming keeps the pointer from the board behind the window.
    engine.input().SetPointerPosition({10.0f, 480.0f});
    runner.Step();
    EXPECT_TRUE(engine.input().pointerOverInterface());

    const auto* close =
        windowObject->FindChild("Panel/Close")->GetComponent<engine::ui::RectTransform>();
    runner.TapAtScreen(close->screenCenter());
    EXPECT_TRUE(window->closeing);
    ASSERT_TRUE(runner.RunUntil([&] { return !windowObject->activeSelf(); }, 30));
    ASSERT_TRUE(runner.RunUntil([&] { return !overlay->active; }, 30));

    runner.PressKey(CheckWindows::kToggleKey);
    EXPECT_TRUE(windowObject->activeSelf());
    runner.Step(30);
    runner.PressKey(CheckWindows::kToggleKey);
    EXPECT_TRUE(window->closeing);
    ASSERT_TRUE(runner.RunUntil([&] { return !windowObject->activeSelf(); }, 30));

    // The button at the foot of the screen, uncovered again once the dimming has gone.
    ASSERT_TRUE(runner.RunUntil([&] { return !overlay->active; }, 30));
    const auto* open =
        engine.Find("WindowsCanvas/OpenButton")->GetComponent<engine::ui::RectTransform>();
    runner.TapAtScreen(open->screenCenter());
    EXPECT_TRUE(windowObject->activeSelf());
}

}  // namespace
