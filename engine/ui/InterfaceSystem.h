#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/PointerRouter.h"

namespace engine {
class Engine;
}

namespace engine::ui {

class Canvas;
class RectTransform;

// The engine's interface: its active canvases, laid out and hit by the pointer. Once a
// frame, after the behaviours' Start and before physics and Update, BeginFrame
//   1. lays every active canvas out for the screen as it is now (a resize just lays out
//      again),
//   2. finds the topmost widget under the pointer that catches it (canvases by sorting
//      order, then tree order) and tells the input whether there is one, so that a press that
//      lands on the interface never reaches the world (Input::pointerOverInterface,
//      pointerCapturedByInterface),
//   3. gives the pointer's enter, exit, down, up, click and drag events to the widgets'
//      handlers (PointerEvents.h).
// Changes that behaviours make later in the frame show from the next layout: the window
// backend lays out again before it draws, and Canvas::ForceUpdate lays out at once.
class InterfaceSystem {
public:
    // How far a held press moves, in screen pixels, before it becomes a drag.
    static constexpr float kDragThreshold = 10.0f;

    explicit InterfaceSystem(Engine& engine) : engine_(engine) {}
    InterfaceSystem(const InterfaceSystem&) = delete;
    InterfaceSystem& operator=(const InterfaceSystem&) = delete;

    void BeginFrame();
    void LayOutAll();

    // The canvases drawn, back to front, as the last layout sorted them (active, not nested).
    const std::vector<Canvas*>& canvases() const { return drawn_; }
    // The topmost widget under a screen point that catches the pointer, or null.
    RectTransform* Raycast(Vector2 screen) const;
    // The widget the pointer was found on at the start of this frame, or null.
    RectTransform* pointerTarget() const { return router_.hit(); }

private:
    friend class Canvas;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    Engine& engine_;
    std::vector<Canvas*> registered_;
    std::vector<Canvas*> drawn_;
    uint64_t enableCount_ = 0;
    PointerRouter router_;
};

}  // namespace engine::ui
