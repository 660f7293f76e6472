#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/InterfaceFixture.h"

namespace {

using engine::Vector2;
using engine::ui::Button;
using engine::ui::CanvasGroup;
using interface_testing::InterfaceTest;
using Events = std::vector<std::string>;

class PointerEventsTest : public InterfaceTest {
public:
    // Two overlapping pictures on the canvas: "back" (0..200 square) and "front" over its
    // upper right quarter, a later sibling.
    void SetUp() override {
        back = Picture("back", {0, 0}, {200, 200}, {100, 100});
        front = Picture("front", {0, 0}, {200, 200}, {200, 200});
        Listen(back);
        Listen(front);
    }

    engine::ui::Image* back = nullptr;
    engine::ui::Image* front = nullptr;
    const Vector2 overlap{150, 150};
    const Vector2 backOnly{50, 50};
};

// The topmost widget wins: later siblings over earlier ones, children over parents, higher
// canvases over lower ones (whichever was made first); only widgets that are on and catch the
// pointer count.
TEST_F(PointerEventsTest, TopmostWidgetThatCatchesThePointerGetsThePress) {
    struct Case {
        std::string name;
        void (*change)(PointerEventsTest&);
        std::string pressed;  // "" for none: the press is the world's
    };
    const Case cases[] = {
        {"later sibling on top", [](PointerEventsTest&) {}, "front"},
        {"child over its parent",
         [](PointerEventsTest& t) {
             t.front->transform().SetParent(&t.back->transform(), false);
             t.back->transform().SetAsLastSibling();
         },
         "front"},
        {"front does not catch the pointer",
         [](PointerEventsTest& t) { t.front->SetRaycastTarget(false); }, "back"},
        {"front's graphic is off", [](PointerEventsTest& t) { t.front->SetEnabled(false); },
         "back"},
        {"front is switched off",
         [](PointerEventsTest& t) { t.front->gameObject().SetActive(false); }, "back"},
        {"front's group lets the pointer through",
         [](PointerEventsTest& t) {
             t.front->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
         },
         "back"},
        {"a higher canvas made later",
         [](PointerEventsTest& t) {
             engine::ui::Canvas* top = t.MakeCanvas("Top", 3);
             t.Listen(t.Picture("high", {0, 0}, {40, 40}, {150, 150}, top));
         },
         "high"},
        {"a lower canvas made later",
         [](PointerEventsTest& t) {
             engine::ui::Canvas* low = t.MakeCanvas("Low", -1);
             t.Listen(t.Picture("low", {0, 0}, {40, 40}, {150, 150}, low));
         },
         "front"},
        {"the whole canvas is off",
         [](PointerEventsTest& t) { t.canvas->gameObject().SetActive(false); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine().Destroy(&canvas->gameObject());
        if (engine::GameObject* other = engine().Find("Top")) {
            engine().Destroy(other);
        }
        if (engine::GameObject* other = engine().Find("Low")) {
            engine().Destroy(other);
        }
        runner.Step();
        canvas = MakeCanvas("Canvas", 0);
        SetUp();
        c.change(*this);
        runner.PressAtScreen(overlap);
        runner.ReleaseAtScreen(overlap);
        const Events expected = c.pressed.empty() ? Events{}
                                                  : Events{c.pressed + " down", c.pressed + " up",
                                                           c.pressed + " click"};
        Events seen;
        for (const std::string& entry : log) {
            if (entry.find(" enter") == std::string::npos &&
                entry.find(" exit") == std::string::npos) {
                seen.push_back(entry);
            }
        }
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(engine().input().pointerOverInterface(), !c.pressed.empty());
        log.clear();
        MovePointer({500, 900});  // off every widget before the next case
        log.clear();
    }
}

TEST_F(PointerEventsTest, EnterAndExitFollowThePointerAcrossNestedWidgets) {
    auto* inner = Picture("inner", {0.5f, 0.5f}, {50, 50}, {}, back);
    Listen(inner);
    MovePointer(backOnly);
    MovePointer({90, 90});    // inner, inside back
    MovePointer(overlap);     // front
    MovePointer({500, 900});  // nothing
    EXPECT_EQ(log, (Events{"back enter", "inner enter", "inner exit", "back exit", "front enter",
                           "front exit"}));
}

// A click is a press and a release on the same widget; the up goes to the pressed widget
// wherever the release lands.
TEST_F(PointerEventsTest, ClickNeedsThePressAndTheReleaseOnTheSameWidget) {
    runner.PressAtScreen(backOnly);
    runner.ReleaseAtScreen({250, 250});
    EXPECT_EQ(log, (Events{"back enter", "back down", "back exit", "front enter", "back up"}));
    log.clear();
    runner.PressAtScreen({250, 250});
    MovePointer(backOnly);
    MovePointer({250, 250});
    runner.ReleaseAtScreen({250, 250});
    EXPECT_EQ(log, (Events{"front down", "front exit", "back enter", "back exit", "front enter",
                           "front up", "front click"}));
}

// A press that began on the interface belongs to it until it is released, wherever the
// pointer goes: the world sees no held pointer; a press on the world is the world's, even
// when it moves over a widget.
TEST_F(PointerEventsTest, PressesBelongToWhereTheyBegan) {
    engine::Input& input = engine().input();
    runner.PressAtScreen(backOnly);
    EXPECT_TRUE(input.pointerOverInterface());
    EXPECT_TRUE(input.pointerCapturedByInterface());
    EXPECT_FALSE(input.worldPointerHeld());
    EXPECT_FALSE(input.worldPointerPressed());
    MovePointer({400, 600});
    EXPECT_FALSE(input.pointerOverInterface());
    EXPECT_TRUE(input.pointerCapturedByInterface());
    EXPECT_FALSE(input.worldPointerHeld());
    runner.ReleaseAtScreen({400, 600});
    EXPECT_TRUE(input.pointerCapturedByInterface());  // the release is the interface's too
    runner.Step();
    EXPECT_FALSE(input.pointerCapturedByInterface());

    runner.PressAtScreen({400, 600});
    EXPECT_TRUE(input.worldPointerPressed());
    MovePointer(backOnly);
    EXPECT_TRUE(input.pointerOverInterface());
    EXPECT_TRUE(input.worldPointerHeld());
    runner.ReleaseAtScreen(backOnly);
    EXPECT_EQ(log, (Events{"back enter", "back down", "back exit", "back up", "back enter"}));
}

// A button that is not interactable (itself, or through a group above) neither clicks nor
// looks pressed, but still keeps the press from the world.
TEST_F(PointerEventsTest, OnlyInteractableButtonsClick) {
    auto* button = back->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick().Add([&clicks] { ++clicks; });
    runner.PressAtScreen(backOnly);
    EXPECT_TRUE(button->isPressed());
    EXPECT_NE(back->stateTint(), engine::Color::White());
    runner.ReleaseAtScreen(backOnly);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(back->stateTint(), engine::Color::White());

    button->SetInteractable(false);
    runner.PressAtScreen(backOnly);
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(engine().input().pointerCapturedByInterface());
    runner.ReleaseAtScreen(backOnly);
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(true);
    canvas->gameObject().AddComponent<CanvasGroup>()->SetInteractable(false);
    runner.TapAtScreen(backOnly);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(back->stateTint().a, 0.5f);  // shown as not usable
}

// Under a mask a widget catches the pointer only inside the mask: a row of a scroll view
// scrolled out of sight cannot be pressed.
TEST_F(PointerEventsTest, MasksClipWhatCatchesThePointer) {
    front->transform().SetParent(&back->transform(), false);
    back->gameObject().AddComponent<engine::ui::RectMask>();
    runner.TapAtScreen({250, 250});  // on front, outside back
    EXPECT_EQ(engine().ui().pointerTarget(), nullptr);
    runner.TapAtScreen(overlap);
    EXPECT_EQ(engine().ui().pointerTarget(), front->rectTransform());
    EXPECT_TRUE(front->rectTransform()->clipped());
    EXPECT_FALSE(back->rectTransform()->clipped());
    EXPECT_EQ(front->rectTransform()->clip(), (engine::Rect{0, 0, 200, 200}));
}

// A widget without a handler of its own passes the event to the nearest one above it: the
// label on a button clicks the button.
TEST_F(PointerEventsTest, EventsGoToTheNearestHandlerAbove) {
    auto* button = back->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick().Add([&clicks] { ++clicks; });
    auto* label = Picture("label", {0.5f, 0.5f}, {60, 30}, {}, back);
    runner.TapAtScreen({90, 95});  // on the label, clear of "front"
    EXPECT_EQ(engine().ui().pointerTarget(), label->rectTransform());
    EXPECT_EQ(clicks, 1);
}

}  // namespace
