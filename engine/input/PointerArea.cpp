#include "engine/input/PointerArea.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

bool PointerArea::Contains(Vector2 world) const {
    // A rectangle shrunk to nothing holds no point (the way back to local space would fold the
    // whole world onto its centre).
    const Vector3 scale = transform().lossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) {
        return false;
    }
    const Vector3 local =
        transform().InverseTransformPoint(Vector3(world, transform().position().z));
    return std::fabs(local.x) <= size_.x * 0.5f && std::fabs(local.y) <= size_.y * 0.5f;
}

bool PointerArea::over() const {
    const Input& input = engine().input();
    if (input.pointerOverInterface() || input.pointerCapturedByInterface()) {
        return false;
    }
    if (!gameObject().activeInHierarchy() ||
        transform().position().z < engine().camera().position().z) {
        return false;
    }
    return Contains(input.pointerWorldPosition());
}

}  // namespace engine
