/*
 * Checks where widgets land on the screen once a canvas has laid out its tree. The tests build
 * trees through the fixture's Widget helper, let a frame or a forced update run the layout, and
 * then read back screen rectangles, canvas elements or world corners. Rectangles are given as x,
 * y, width and height from the lower left corner of the screen, with y going up. A widget's
 * position and size come from its anchors in the parent, its pivot and its offsets, then from the
 * scales and turns above it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/InterfaceFixture.h"

namespace {

using engine::Rect;
using engine::Vector2;
using engine::ui::AspectRatioFitter;
using engine::ui::Canvas;
using engine::ui::RectTransform;
using interface_testing::ExpectRect;
using interface_testing::InterfaceTest;

// Takes the canvas, the runner and the Widget helper from InterfaceTest. Widget is given a name,
// an anchor point, a size, a position and a parent, which is the canvas if left out.
class CanvasLayoutTest : public InterfaceTest {};

// Each case builds a small tree on a 540 x 960 screen at one reference pixel per screen pixel
// and names the widget to look at, with the screen rectangle it must land on.
TEST_F(CanvasLayoutTest, AnchorsOffsetsAndPivotPlaceWidgetsInTheirParent) {
    struct Case {
        std::string name;
        // Gets the fixture as an argument, since each tree can be built only once its case has a
        // fresh canvas.
        std::function<RectTransform*(CanvasLayoutTest&)> build;
        Rect expected;
    };
    const Case cases[] = {
        {"stretch",
         [](CanvasLayoutTest& t) {
             auto* w = t.Widget("w", {}, {});
             w->Stretch();
             return w;
         },
         {0, 0, 540, 960}},
        {"stretch with offsets",
         [](CanvasLayoutTest& t) {
             auto* w = t.Widget("w", {}, {});
             w->SetAnchors({0, 0}, {1, 1});
             // The first pair moves the lower left corner and the second the upper right, so
             // negative values there shrink the widget: it spans (10, 20) to (510, 920).
             w->SetOffsets({10, 20}, {-30, -40});
             return w;
         },
         {10, 20, 500, 900}},
        {"upper right corner",
         [](CanvasLayoutTest& t) {
             // The anchor is the corner at (540, 960) and the offset brings the pivot to (530,
             // 950). With the pivot at the widget's own upper right, its lower left falls on (430,
             // 900).
             auto* w = t.Widget("w", {1, 1}, {100, 50}, {-10, -10});
             w->SetPivot({1, 1});
             return w;
         },
         {430, 900, 100, 50}},
        {"centre",
         [](CanvasLayoutTest& t) {
             // The pivot is at the widget's middle unless set: 270 - 100 and 480 - 50.
             return t.Widget("w", {0.5f, 0.5f}, {200, 100});
         },
         {170, 430, 200, 100}},
        {"pivot at the lower left",
         [](CanvasLayoutTest& t) {
             auto* w = t.Widget("w", {0.5f, 0.5f}, {200, 100});
             w->SetPivot({0, 0});
             return w;
         },
         {270, 480, 200, 100}},
        {"a top bar across the width",
         [](CanvasLayoutTest& t) {
             auto* w = t.Widget("w", {}, {});
             w->SetAnchors({0, 1}, {1, 1});
             w->SetPivot({0.5f, 1});
             // Where the anchors are apart, the size is added to the span between them: 540 - 40 =
             // 500 wide. Where they coincide it is the size itself, here 120. The pivot at the top
             // makes the bar hang down from the edge.
             w->SetSizeDelta({-40, 120});
             return w;
         },
         {20, 840, 500, 120}},
        {"nested: a column stretched down a placed parent",
         [](CanvasLayoutTest& t) {
             auto* parent = t.Widget("parent", {0, 0}, {200, 200}, {100, 100});
             parent->SetPivot({0, 0});
             auto* w = t.Widget("w", {}, {50, 0}, {}, parent);
             // The parent covers 100 to 300 both ways. The column is centred on x = 200, so it
             // starts at 175, and its height delta of 0 gives it the parent's full 200.
             w->SetAnchors({0.5f, 0}, {0.5f, 1});
             return w;
         },
         {175, 100, 50, 200}},
        {"nested under a parent scaled about its pivot",
         [](CanvasLayoutTest& t) {
             auto* parent = t.Widget("parent", {0.5f, 0.5f}, {100, 100});
             // The doubled parent covers 170 to 370 across and 380 to 580 up. The child fills its
             // upper right quarter, 50 x 50 before the scale and 100 x 100 after it.
             parent->transform().SetLocalScale(2.0f);
             auto* w = t.Widget("w", {}, {}, {}, parent);
             w->SetAnchors({0.5f, 0.5f}, {1, 1});
             w->SetOffsets({}, {});
             return w;
         },
         {270, 480, 100, 100}},
        {"turned a quarter about its pivot",
         [](CanvasLayoutTest& t) {
             auto* w = t.Widget("w", {0.5f, 0.5f}, {200, 100});
             // The screen rectangle is the box around the turned corners, so width and height
             // change places about the centre at (270, 480).
             w->transform().SetLocalRotation(90.0f);
             return w;
         },
         {220, 380, 100, 200}},
        {"press scale about the pivot",
         [](CanvasLayoutTest& t) {
             auto* w = t.Widget("w", {0, 0}, {100, 100}, {100, 100});
             w->SetPivot({0, 0});
             // Multiplies the size on screen while the pivot stays at (100, 100).
             w->SetPressScale(0.5f);
             return w;
         },
         {100, 100, 50, 50}},
        {"fit in parent",
         [](CanvasLayoutTest& t) {
             auto* w = t.Widget("w", {0.5f, 0.5f}, {10, 10});
             auto* fit = w->gameObject().AddComponent<AspectRatioFitter>();
             // Takes the largest size of that ratio inside the parent. A square on 540 x 960 is
             // 540 wide and is centred with (960 - 540) / 2 = 210 below it; the 10 x 10 size gives
             // way.
             fit->SetMode(AspectRatioFitter::Mode::FitInParent);
             fit->SetAspectRatio(1.0f);
             return w;
         },
         {0, 210, 540, 540}},
        {"envelope parent",
         [](CanvasLayoutTest& t) {
             auto* w = t.Widget("w", {0.5f, 0.5f}, {10, 10});
             auto* fit = w->gameObject().AddComponent<AspectRatioFitter>();
             // Takes the smallest size that covers the parent instead, so the square is 960 wide
             // and sticks out by 210 on both sides.
             fit->SetMode(AspectRatioFitter::Mode::EnvelopeParent);
             fit->SetAspectRatio(1.0f);
             return w;
         },
         {-210, 0, 960, 960}},
        {"width controls height",
         [](CanvasLayoutTest& t) {
             auto* w = t.Widget("w", {0.5f, 0.5f}, {300, 10});
             w->SetPivot({0.5f, 0});
             auto* fit = w->gameObject().AddComponent<AspectRatioFitter>();
             fit->SetMode(AspectRatioFitter::Mode::WidthControlsHeight);
             // The ratio is width over height, so 300 wide gives 150 high and the height of 10 is
             // replaced. With the pivot at the bottom the widget grows up from y = 480.
             fit->SetAspectRatio(2.0f);
             return w;
         },
         {120, 480, 300, 150}},
        {"height controls width",
         [](CanvasLayoutTest& t) {
             auto* w = t.Widget("w", {}, {});
             w->SetAnchors({0, 0}, {0, 1});
             w->SetPivot({0, 0.5f});
             auto* fit = w->gameObject().AddComponent<AspectRatioFitter>();
             fit->SetMode(AspectRatioFitter::Mode::HeightControlsWidth);
             // The height comes from the stretched anchors, 960, and the width follows from it:
             // 960 x 0.25 = 240.
             fit->SetAspectRatio(0.25f);
             return w;
         },
         {0, 0, 240, 960}},
        {"inside the safe area",
         [](CanvasLayoutTest& t) {
             t.engine().screen().SetSafeArea({0, 40, 540, 860});
             auto* w = t.Widget("w", {}, {});
             w->Stretch();
             // The stretch now fills the safe part of the screen instead of the whole, leaving 40
             // pixels free below and 60 above.
             w->SetFitsSafeArea(true);
             return w;
         },
         {0, 40, 540, 860}},
        {"a child of a widget in the safe area",
         [](CanvasLayoutTest& t) {
             t.engine().screen().SetSafeArea({30, 0, 480, 900});
             auto* safe = t.Widget("safe", {}, {});
             safe->Stretch();
             safe->SetFitsSafeArea(true);
             // Anchored to the corner of the safe widget at (510, 900), not to that of the screen.
             auto* w = t.Widget("w", {1, 1}, {100, 100}, {}, safe);
             w->SetPivot({1, 1});
             return w;
         },
         {410, 800, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine().Destroy(&canvas->gameObject());
        // The old canvas goes at the end of a frame, so one has to pass before the next is built.
        runner.Step();
        engine().screen().SetSize(540, 960);  // the whole screen safe again
        canvas = MakeCanvas("Canvas", 0);
        RectTransform* widget = c.build(*this);
        runner.Step();
        ASSERT_TRUE(widget->laidOut());
        ExpectRect(widget->screenRect(), c.expected, c.name);
    }
}

// The reference resolution is matched to the screen's width, its height or a blend; the
// same tree serves both orientations.
TEST_F(CanvasLayoutTest, ReferenceResolutionScalesToTheScreenInBothOrientations) {
    struct Case {
        int width;
        int height;
        float match;
        float scale;
        Vector2 size;  // of the canvas, in reference pixels
        Rect bar;      // the top bar, 200 reference pixels high, in screen pixels
    };
    // The canvas is designed for 1080 x 1920. In portrait both sides give a scale of 0.5, so the
    // match makes no difference. In landscape the width gives 960 / 1080, about 0.889, and the
    // height 540 / 1920, about 0.281. Halfway between is the geometric mean, the root of 0.889 x
    // 0.281 = 0.5, not the average of 0.585.
    const Case cases[] = {
        {540, 960, 0.0f, 0.5f, {1080, 1920}, {0, 860, 540, 100}},
        {540, 960, 1.0f, 0.5f, {1080, 1920}, {0, 860, 540, 100}},
        {960,
         540,
         0.0f,
         960.0f / 1080.0f,
         {1080, 607.5f},
         {0, 540 - 200 * 960.0f / 1080.0f, 960, 200 * 960.0f / 1080.0f}},
        {960,
         540,
         1.0f,
         540.0f / 1920.0f,
         {960 * 1920.0f / 540.0f, 1920},
         {0, 540 - 200 * 540.0f / 1920.0f, 960, 200 * 540.0f / 1920.0f}},
        {960, 540, 0.5f, 0.5f, {1920, 1080}, {0, 440, 960, 100}},
    };
    canvas->SetScaleMode(Canvas::ScaleMode::ScaleWithScreenSize);
    // Stretched across the top with a fixed height in reference pixels, so its height on screen
    // shows the scale directly: 200 x 0.5 = 100.
    auto* bar = Widget("bar", {}, {});
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({0, 200});
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) +
                                 " match " + std::to_string(c.match);
        engine().screen().SetSize(c.width, c.height);
        canvas->SetMatchWidthOrHeight(c.match);
        runner.Step();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << name;
        EXPECT_NEAR(canvas->size().x, c.size.x, 0.05f) << name;
        EXPECT_NEAR(canvas->size().y, c.size.y, 0.05f) << name;
        ExpectRect(bar->screenRect(), c.bar, name);
    }
}

TEST_F(CanvasLayoutTest, OffsetsAndAnchoredPositionAreOneState) {
    auto* w = Widget("w", {}, {});
    w->SetAnchors({0.2f, 0.2f}, {0.8f, 0.6f});
    w->SetPivot({0.25f, 0.75f});
    w->SetOffsets({-10, 5}, {30, -15});
    // The size delta is the upper offset minus the lower. The anchored position is the lower
    // offset plus the pivot's share of that size: -10 + 0.25 x 40 = 0 and 5 + 0.75 x -20 = -10.
    EXPECT_EQ(w->sizeDelta(), (Vector2{40, -20}));
    EXPECT_EQ(w->anchoredPosition(), (Vector2{0, -10}));
    // Moving one corner leaves the other where it was, so both size and position have to change
    // behind it.
    w->SetOffsetMax({50, 5});
    EXPECT_EQ(w->offsetMin(), (Vector2{-10, 5}));
    EXPECT_EQ(w->offsetMax(), (Vector2{50, 5}));
    w->SetAnchoredPosition({1, 2});
    EXPECT_EQ(w->sizeDelta(), (Vector2{60, 0}));
    // Setting the position keeps the size of (60, 0) and moves both corners: 1 - 0.25 x 60 = -14.
    EXPECT_EQ(w->offsetMin(), (Vector2{-14, 2}));
}

// A resize needs nothing but the next layout; switched off, a branch is not laid out and
// comes back where it belongs when switched on.
TEST_F(CanvasLayoutTest, LayoutFollowsTheScreenAndTheBranchesThatAreOn) {
    auto* panel = Widget("panel", {}, {});
    panel->Stretch();
    auto* button = Widget("button", {0.5f, 0}, {100, 100}, {0, 50}, panel);
    runner.Step();
    ExpectRect(button->screenRect(), {220, 0, 100, 100}, "portrait");
    // Nothing is told to the widgets; the next layout finds the new middle at 480, and the button
    // moves to 430.
    engine().screen().SetSize(960, 540);
    runner.Step();
    ExpectRect(button->screenRect(), {430, 0, 100, 100}, "landscape");

    panel->gameObject().SetActive(false);
    runner.Step();
    EXPECT_FALSE(panel->laidOut());
    EXPECT_FALSE(button->laidOut());
    panel->gameObject().SetActive(true);
    // Lays out at once, without a frame in between.
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(button->laidOut());
    canvas->gameObject().SetActive(false);
    // Holds right after the switch, with no step or forced update: a widget under a canvas that is
    // off does not count as laid out.
    EXPECT_FALSE(button->laidOut());
}

// Objects created, moved or destroyed under a canvas are seen at the next layout; a branch
// without a RectTransform is not part of the interface.
TEST_F(CanvasLayoutTest, TreeChangesAreSeenAtTheNextLayout) {
    auto* a = Widget("a", {0, 0}, {10, 10}, {5, 5});
    runner.Step();
    // The canvas's own rectangle is element 0, so a single widget makes two.
    ASSERT_EQ(canvas->elements().size(), 2u);
    auto* b = Widget("b", {1, 1}, {10, 10}, {-5, -5});
    engine::GameObject* plain = engine().CreateObject("plain", &canvas->transform());
    // It has a RectTransform, but the plain object above it breaks the chain to the canvas, so the
    // count below stays at three.
    engine().CreateObject("under plain", &plain->transform())->AddComponent<RectTransform>();
    canvas->ForceUpdate();
    ASSERT_EQ(canvas->elements().size(), 3u);
    EXPECT_EQ(canvas->elements()[2].rect, b);
    // Passing false keeps the local values as they are, so the widget is placed anew by its anchor
    // in a. That corner is at (10, 10) and the offset brings the centre to (5, 5).
    b->transform().SetParent(&a->transform(), false);
    canvas->ForceUpdate();
    // Parents are given as an index into the same list, and a stands at 1.
    EXPECT_EQ(canvas->elements()[2].parent, 1);
    ExpectRect(b->screenRect(), {0, 0, 10, 10}, "b at a's upper right corner");
    engine().Destroy(&a->gameObject());
    runner.Step();  // gone at the end of the frame
    canvas->ForceUpdate();
    // Destroying a takes b along with it, which leaves the canvas alone.
    EXPECT_EQ(canvas->elements().size(), 1u);
}

// The corners in world units, through the engine's camera (96 pixels a unit on the default
// screen), for flying world objects to a widget.
TEST_F(CanvasLayoutTest, WorldCornersGoThroughTheCamera) {
    auto* w = Widget("w", {0, 1}, {96, 48}, {});
    w->SetPivot({0, 1});
    runner.Step();
    // The corners go round from the lower left by way of the upper left and upper right to the
    // lower right.
    const auto corners = w->GetWorldCorners();
    // The view's middle is the world origin, so the left edge lies 270 pixels, or 2.8125 units, to
    // its left and the top edge 5 units up. The widget measures 1 by 0.5 units.
    const float left = -270.0f / 96.0f;
    EXPECT_NEAR(corners[0].x, left, 1e-4f);
    EXPECT_NEAR(corners[0].y, 4.5f, 1e-4f);
    EXPECT_NEAR(corners[1].y, 5.0f, 1e-4f);
    EXPECT_NEAR(corners[2].x, left + 1.0f, 1e-4f);
    EXPECT_NEAR(corners[3].y, 4.5f, 1e-4f);
    EXPECT_NEAR(corners[0].z, 0.0f, 1e-4f);
    EXPECT_NEAR(w->worldCenter().x, left + 0.5f, 1e-4f);
    EXPECT_NEAR(w->worldCenter().y, 4.75f, 1e-4f);
}

}  // namespace
