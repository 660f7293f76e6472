/*
 * Converts between the two readings of a widget's placement and answers where the last layout put
 * it on screen. The placement is stored as anchors, pivot, position and size; offsets are computed
 * from these and written back through SetOffsets. Changing it leaves rect_ and toScreen_ alone, so
 * corners, centres and hit tests answer from the previous layout until the Canvas runs another.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x,
            anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1.0f - pivot_.x),
            anchoredPosition_.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    sizeDelta_ = max - min;
    // The inverse of offsetMin and offsetMax: with pivot 0.5, offsets -40 and 60 give size 100 and
    // position -40 + 50 = 10.
    anchoredPosition_ = {min.x + sizeDelta_.x * pivot_.x, min.y + sizeDelta_.y * pivot_.y};
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    SetOffsets(offset, offsetMax());
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    SetOffsets(offsetMin(), offset);
}

void RectTransform::Stretch() {
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    anchoredPosition_ = {};
    sizeDelta_ = {};
}

void RectTransform::Place(Vector2 anchor, Vector2 size, Vector2 position) {
    anchorMin_ = anchor;
    anchorMax_ = anchor;
    sizeDelta_ = size;
    anchoredPosition_ = position;
}

bool RectTransform::laidOut() const {
    const Canvas* canvas = canvas_.get();
    return canvas != nullptr && canvas->laidOut(layoutStamp_);
}

std::array<Vector2, 4> RectTransform::GetScreenCorners() const {
    const float left = rect_.x;
    const float bottom = rect_.y;
    const float right = rect_.x + rect_.width;
    const float top = rect_.y + rect_.height;
    return {toScreen_.Apply({left, bottom}), toScreen_.Apply({left, top}),
            toScreen_.Apply({right, top}), toScreen_.Apply({right, bottom})};
}

Rect RectTransform::screenRect() const {
    const std::array<Vector2, 4> c = GetScreenCorners();
    return Rect::Around({c[0], c[1], c[2], c[3]});
}

Vector2 RectTransform::screenCenter() const {
    return toScreen_.Apply({rect_.x + 0.5f * rect_.width, rect_.y + 0.5f * rect_.height});
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    // Testing in the widget's own space stays exact when it is turned, where screenRect would be
    // too large. Left and lower edges count as inside, right and upper do not, so widgets sharing
    // an edge never both claim a point on it.
    const Vector2 local = toScreen_.Unapply(screen);
    return local.x >= rect_.x && local.y >= rect_.y && local.x < rect_.x + rect_.width &&
           local.y < rect_.y + rect_.height;
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Camera& camera = engine().camera();
    // The screen point's depth that lands on the world plane z = 0.
    const float depth = -camera.position().z;
    std::array<Vector3, 4> world;
    const std::array<Vector2, 4> corners = GetScreenCorners();
    for (size_t i = 0; i < corners.size(); ++i) {
        world[i] = camera.ScreenToWorldPoint({corners[i], depth});
    }
    return world;
}

Vector3 RectTransform::worldCenter() const {
    const Camera& camera = engine().camera();
    return camera.ScreenToWorldPoint({screenCenter(), -camera.position().z});
}

}  // namespace engine::ui
