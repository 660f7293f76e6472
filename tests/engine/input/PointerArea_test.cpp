#include "engine/input/PointerArea.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Vector2;

class PointerAreaTest : public ::testing::Test {
protected:
    PointerAreaTest() {
        button = engine().CreateObject("Button");
        area = button->AddComponent<engine::PointerArea>();
        area->SetSize({2.0f, 1.0f});
    }

    engine::Engine& engine() { return runner.engine(); }
    // The pointer fed at a world point and one frame run; whether the area had it then.
    bool OverAfterMovingTo(Vector2 world) {
        engine().input().SetPointerPosition(
            engine().camera().WorldToScreenPoint(engine::Vector3(world)).xy());
        runner.Step();
        return area->over();
    }

    engine::HeadlessRunner runner;
    engine::GameObject* button = nullptr;
    engine::PointerArea* area = nullptr;
};

TEST_F(PointerAreaTest, RectangleIsCentredAndScaledAndTurnedWithItsObject) {
    engine::GameObject* panel = engine().CreateObject("Panel");
    panel->transform().SetLocalPosition({1.0f, 2.0f, 0.0f});
    panel->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    button->transform().SetParent(&panel->transform(), false);
    // The rectangle is 4 x 2 world units around (1, 2).
    const struct {
        Vector2 point;
        bool inside;
    } cases[] = {
        {{1.0f, 2.0f}, true},  {{2.9f, 2.9f}, true},  {{3.1f, 2.0f}, false},
        {{1.0f, 3.1f}, false}, {{-0.9f, 1.1f}, true}, {{-1.1f, 2.0f}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(area->Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(OverAfterMovingTo(c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
    // Turned a quarter, it stands 2 wide and 4 high.
    panel->transform().SetLocalRotation(90.0f);
    EXPECT_TRUE(area->Contains({1.0f, 3.9f}));
    EXPECT_FALSE(area->Contains({2.5f, 2.0f}));
    // Shrunk to nothing, it holds nothing, not even its centre.
    panel->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    EXPECT_FALSE(area->Contains({1.0f, 2.0f}));
}

TEST_F(PointerAreaTest, InterfaceInFrontAndObjectsParkedBehindTheCameraTakeNothing) {
    ASSERT_TRUE(OverAfterMovingTo({0.0f, 0.0f}));

    // A widget over the same spot has the pointer.
    engine::GameObject* cover = engine().CreateObject("Cover");
    cover->AddComponent<engine::ui::Canvas>();
    cover->GetComponent<engine::ui::RectTransform>()->Stretch();
    auto* image = cover->AddComponent<engine::ui::Image>();
    EXPECT_FALSE(OverAfterMovingTo({0.0f, 0.0f}));

    // A press that began on the widget stays the interface's after the widget lets go.
    runner.PressAt({0.0f, 0.0f});
    image->SetEnabled(false);
    EXPECT_FALSE(OverAfterMovingTo({0.1f, 0.0f}));
    runner.ReleaseAt({0.1f, 0.0f});
    EXPECT_TRUE(OverAfterMovingTo({0.0f, 0.0f}));

    // The layout not in use is parked at z -1000, behind the camera.
    button->transform().SetLocalPosition({0.0f, 0.0f, -1000.0f});
    EXPECT_FALSE(OverAfterMovingTo({0.0f, 0.0f}));
    button->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    button->SetActive(false);
    EXPECT_FALSE(OverAfterMovingTo({0.0f, 0.0f}));
}

}  // namespace
