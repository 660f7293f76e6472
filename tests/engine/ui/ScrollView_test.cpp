#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/InterfaceFixture.h"

namespace {

using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::ScrollView;
using interface_testing::ExpectRect;
using interface_testing::InterfaceTest;

// A viewport 400 pixels high over the middle of the screen (y 280..680) and content 1200 high
// starting with its top at the viewport's top, with a row near its bottom.
class ScrollViewTest : public InterfaceTest {
protected:
    void SetUp() override {
        auto* view = Picture("viewport", {0.5f, 0.5f}, {540, 400});
        scroll = view->gameObject().AddComponent<ScrollView>();
        content = Widget("content", {}, {}, {}, view);
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1200});
        row = Widget("row", {0.5f, 0}, {540, 100}, {0, 50}, content);
        scroll->SetContent(content);
        runner.Step();
    }

    // Press in the viewport, move `dy` pixels over `frames` frames, release.
    void Drag(float dy, int frames, bool release = true) {
        const Vector2 from{270, 480};
        runner.PressAtScreen(from);
        for (int i = 1; i <= frames; ++i) {
            MovePointer({from.x, from.y + dy * static_cast<float>(i) / static_cast<float>(frames)});
        }
        if (release) {
            runner.ReleaseAtScreen({from.x, from.y + dy});
        }
    }

    // Not moving and not about to: no speed, and where it was the frame before.
    bool Resting() {
        const float y = content->anchoredPosition().y;
        const bool still = scroll->velocity() == 0.0f && y == lastY;
        lastY = y;
        return still;
    }

    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
    float lastY = -1.0f;
    RectTransform* row = nullptr;
};

TEST_F(ScrollViewTest, NormalizedPositionRunsFromBottomToTop) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 800.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
}

// The map's operation: everything on the content is in its new place at once, before any
// frame runs.
TEST_F(ScrollViewTest, DirtyPositionTakesEffectAtOnce) {
    ExpectRect(row->screenRect(), {0, -520, 540, 100}, "before");
    scroll->SetVerticalNormalizedPositionDirty(0.0f);
    ExpectRect(row->screenRect(), {0, 280, 540, 100}, "after");
}

TEST_F(ScrollViewTest, DragMovesTheContentWithThePointer) {
    scroll->SetInertia(false);
    Drag(200.0f, 10, false);
    EXPECT_TRUE(scroll->dragging());
    EXPECT_NEAR(content->anchoredPosition().y, 200.0f, 1e-3f);
    runner.ReleaseAtScreen({270, 680});
    runner.Step(10);
    EXPECT_FALSE(scroll->dragging());
    EXPECT_NEAR(content->anchoredPosition().y, 200.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4f);
}

TEST_F(ScrollViewTest, EndsClampOrSpringBack) {
    scroll->SetMovementType(ScrollView::MovementType::Clamped);
    Drag(-300.0f, 6);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

    scroll->SetMovementType(ScrollView::MovementType::Elastic);
    Drag(-300.0f, 6, false);
    const float stretched = content->anchoredPosition().y;
    EXPECT_LT(stretched, 0.0f);
    EXPECT_GT(stretched, -290.0f);  // pulled past the end it gives less than the pointer
    runner.ReleaseAtScreen({270, 180});
    EXPECT_TRUE(runner.RunUntil([&] { return Resting(); }, 120));
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.01f);
}

TEST_F(ScrollViewTest, InertiaCarriesTheContentOnUntilItStops) {
    Drag(300.0f, 5);
    const float released = content->anchoredPosition().y;
    EXPECT_GT(scroll->velocity(), 1000.0f);
    runner.Step(5);
    EXPECT_GT(content->anchoredPosition().y, released);
    EXPECT_TRUE(runner.RunUntil([&] { return Resting(); }, 1200));
    const float rest = content->anchoredPosition().y;
    runner.Step(30);
    EXPECT_EQ(content->anchoredPosition().y, rest);
    EXPECT_LE(rest, 800.01f);
    EXPECT_GE(rest, 0.0f);

    // A touch stops a fling where it is.
    scroll->SetVelocity(-2000.0f);
    runner.PressAtScreen({270, 480});
    EXPECT_EQ(scroll->velocity(), 0.0f);
    runner.ReleaseAtScreen({270, 480});
}

}  // namespace
