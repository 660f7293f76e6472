/*
 * Keeps the registered canvases and derives from them the sorted list that Raycast searches from
 * its end, front to back. BeginFrame lays out before it looks for the hit, because the search uses
 * that list, and tells the input about the hit before the router calls any handler.
 */
#include "engine/ui/InterfaceSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

void InterfaceSystem::Register(Canvas& canvas) {
    if (std::find(registered_.begin(), registered_.end(), &canvas) == registered_.end()) {
        registered_.push_back(&canvas);
    }
    canvas.registered_ = true;
    // Registering again adds no second entry but still takes a new number, which moves the canvas
    // in front of its equals.
    canvas.enableOrder_ = ++enableCount_;
}

void InterfaceSystem::Unregister(Canvas& canvas) {
    std::erase(registered_, &canvas);
    std::erase(drawn_, &canvas);
    canvas.registered_ = false;
    ++canvas.stamp_;  // its widgets read as not laid out from now on
}

void InterfaceSystem::LayOutAll() {
    drawn_.clear();
    for (Canvas* canvas : registered_) {
        canvas->BuildIfStale();
        if (!canvas->nested()) {
            canvas->LayOut();
            drawn_.push_back(canvas);
        }
    }
    // A handful of canvases: sorted in place, without the buffer a stable sort may take.
    for (size_t i = 1; i < drawn_.size(); ++i) {
        Canvas* canvas = drawn_[i];
        size_t j = i;
        // Equal sorting orders fall back to enableOrder, so the canvas enabled later ends nearer
        // the front: orders 0, 5, 0 become 0, 0, 5.
        while (j > 0 && (drawn_[j - 1]->sortingOrder() > canvas->sortingOrder() ||
                         (drawn_[j - 1]->sortingOrder() == canvas->sortingOrder() &&
                          drawn_[j - 1]->enableOrder() > canvas->enableOrder()))) {
            drawn_[j] = drawn_[j - 1];
            --j;
        }
        drawn_[j] = canvas;
    }
}

RectTransform* InterfaceSystem::Raycast(Vector2 screen) const {
    for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it) {
        if (RectTransform* hit = (*it)->Raycast(screen)) {
            return hit;
        }
    }
    return nullptr;
}

void InterfaceSystem::BeginFrame() {
    LayOutAll();
    Input& input = engine_.input();
    RectTransform* hit = Raycast(input.pointerPosition());
    input.SetPointerOverInterface(hit != nullptr);
    router_.Route(input, hit);
}

}  // namespace engine::ui
