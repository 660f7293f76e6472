#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class GameObject;
class Input;
}  // namespace engine

namespace engine::ui {

class RectTransform;

// Turns the pointer's state each frame, with the widget it is on, into the widgets' events:
// enter and exit as it moves between widgets; down on the widget pressed; up to that widget
// on release; a click when the release lands on the widget whose click handler the press
// began on; a drag once a held press has moved far enough, which takes the press over (the
// pressed widget hears up and no click follows) when another widget drags.
class PointerRouter {
public:
    void Route(const Input& input, RectTransform* hit);
    RectTransform* hit() const { return hit_.get(); }

private:
    void UpdateHover(RectTransform* hit, const PointerEventData& data);
    void Press(RectTransform* hit, const PointerEventData& data);
    void Hold(const PointerEventData& data);
    void Release(RectTransform* hit, const PointerEventData& data);
    void EndPress();

    Ref<RectTransform> hit_;
    // The hovered widget and the widgets above it up to its canvas, innermost first.
    std::vector<Ref<GameObject>> hovered_;
    std::vector<Ref<GameObject>> nextHovered_;
    bool pressing_ = false;
    bool dragging_ = false;
    Ref<GameObject> down_;
    Ref<GameObject> click_;
    Ref<GameObject> drag_;
    Vector2 pressPosition_;
    Vector2 lastPosition_;
};

}  // namespace engine::ui
