/*
 * Each frame, and once on enabling, compares the widget's laid out rectangle with its parent's and
 * writes the resulting scale to the Transform. Those rectangles are measured before scaling, so
 * the scale set here does not feed back into the next frame's answer.
 */
#include "engine/ui/ScaleToFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

float ScaleToFit::ScaleFor(Vector2 size, Vector2 room, Vector2 margin) {
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return 1.0f;
    }
    const float width = std::max(room.x - 2.0f * margin.x, 0.0f);
    const float height = std::max(room.y - 2.0f * margin.y, 0.0f);
    // The tighter direction decides: 1000 by 2000 in a room of 700 by 1000 after margins gives
    // min(0.7, 0.5) = 0.5.
    return std::clamp(std::min(width / size.x, height / size.y), 0.0f, 1.0f);
}

void ScaleToFit::OnEnable() {
    Fit();
}

void ScaleToFit::Update() {
    Fit();
}

void ScaleToFit::Fit() {
    const auto* rect = GetComponent<RectTransform>();
    const Transform* parent = transform().parent();
    const RectTransform* room =
        parent != nullptr ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    // Neither laid out yet (a window opened for the first time): its size is not known.
    if (rect == nullptr || room == nullptr || room->rect().width <= 0.0f ||
        rect->rect().width <= 0.0f) {
        return;
    }
    const float scale = ScaleFor({rect->rect().width, rect->rect().height},
                                 {room->rect().width, room->rect().height}, margin_);
    // Zero means the margins use up the room; the previous scale then stays.
    if (scale > 0.0f) {
        transform().SetLocalScale({scale, scale, 1.0f});
    }
}

}  // namespace engine::ui
