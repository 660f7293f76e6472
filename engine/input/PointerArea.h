#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Where a world object takes the pointer: a rectangle centred on the object, `size` local
// units large, so it scales and turns with the object's transform. World objects hear no
// pointer events of their own, so a button drawn in the world (the level's moves display and
// its menu and powerup buttons) asks its area each frame whether the pointer is on it.
//
// The interface is in front of the world: while the pointer is on a widget, or the press
// held began on one, no area has it. An object parked behind the camera's plane (the layout
// that is not in use) has it neither.
class PointerArea : public Component {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }

    // The pointer's world position, through the camera, lies inside and the pointer is the
    // world's this frame.
    bool over() const;
    // The world point lies inside the rectangle (its edges included).
    bool Contains(Vector2 world) const;

private:
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
