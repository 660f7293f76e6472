#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace interface_testing {

// Writes every pointer event its widget hears into a shared log, as "name event".
class PointerLog : public engine::Behaviour,
                   public engine::ui::IPointerEnterHandler,
                   public engine::ui::IPointerExitHandler,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IPointerUpHandler,
                   public engine::ui::IPointerClickHandler {
public:
    std::vector<std::string>* log = nullptr;

    void OnPointerEnter(const engine::ui::PointerEventData&) override { Write("enter"); }
    void OnPointerExit(const engine::ui::PointerEventData&) override { Write("exit"); }
    void OnPointerDown(const engine::ui::PointerEventData&) override { Write("down"); }
    void OnPointerUp(const engine::ui::PointerEventData&) override { Write("up"); }
    void OnPointerClick(const engine::ui::PointerEventData&) override { Write("click"); }

private:
    void Write(const std::string& event) { log->push_back(gameObject().name() + " " + event); }
};

// A headless engine on the default 540 x 960 screen with one canvas at one reference pixel
// per screen pixel, unless a test scales it. Open, so that tables of cases can build with it.
class InterfaceTest : public ::testing::Test {
public:
    InterfaceTest() { canvas = MakeCanvas("Canvas", 0); }

    engine::Engine& engine() { return runner.engine(); }

    engine::ui::Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
        auto* made = engine().CreateObject(name)->AddComponent<engine::ui::Canvas>();
        made->SetScaleMode(engine::ui::Canvas::ScaleMode::ConstantPixelSize);
        made->SetSortingOrder(sortingOrder);
        return made;
    }

    // A widget under `parent` (the canvas when null) anchored at one point, `size` large,
    // its pivot `position` from it.
    engine::ui::RectTransform* Widget(const std::string& name, engine::Vector2 anchor,
                                      engine::Vector2 size, engine::Vector2 position = {},
                                      engine::Component* parent = nullptr) {
        engine::Transform* under = parent ? &parent->transform() : &canvas->transform();
        auto* rect = engine().CreateObject(name, under)->AddComponent<engine::ui::RectTransform>();
        rect->Place(anchor, size, position);
        return rect;
    }

    // The same with an image that catches the pointer.
    engine::ui::Image* Picture(const std::string& name, engine::Vector2 anchor,
                               engine::Vector2 size, engine::Vector2 position = {},
                               engine::Component* parent = nullptr) {
        auto* rect = Widget(name, anchor, size, position, parent);
        return rect->gameObject().AddComponent<engine::ui::Image>();
    }

    PointerLog* Listen(engine::Component* widget) {
        auto* made = widget->gameObject().AddComponent<PointerLog>();
        made->log = &log;
        return made;
    }

    void MovePointer(engine::Vector2 screen) {
        engine().input().SetPointerPosition(screen);
        runner.Step();
    }

    engine::HeadlessRunner runner;
    engine::ui::Canvas* canvas = nullptr;
    std::vector<std::string> log;
};

inline void ExpectRect(const engine::Rect& actual, const engine::Rect& expected,
                       const std::string& what) {
    constexpr float kTolerance = 0.01f;
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.width, expected.width, kTolerance) << what;
    EXPECT_NEAR(actual.height, expected.height, kTolerance) << what;
}

}  // namespace interface_testing
