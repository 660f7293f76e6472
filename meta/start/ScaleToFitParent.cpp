/*
 * Scales an object evenly to its parent's rectangle, on enabling and again in each late update.
 */
#include "meta/start/ScaleToFitParent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void ScaleToFitParent::Fit() {
    const engine::Transform* parent = transform().parent();
    const auto* room = parent != nullptr
                           ? parent->gameObject().GetComponent<engine::ui::RectTransform>()
                           : nullptr;
    if (room == nullptr || !room->laidOut() || designSize.x <= 0.0f || designSize.y <= 0.0f) {
        return;
    }
    const engine::Rect space = room->rect();
    // A 1000 by 1000 design in a 500 by 800 room gives 0.5 and 0.8; the smaller keeps both sides
    // inside.
    const float scale = std::min(space.width / designSize.x, space.height / designSize.y);
    if (scale > 0.0f) {
        transform().SetLocalScale({scale, scale, 1.0f});
    }
}
