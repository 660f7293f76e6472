/*
 * Sizes a sprite to cover the camera's view, again after each frame's updates, and writes the size
 * only when it has changed.
 */
#include "level/LevelBackground.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void LevelBackground::Fill() {
    auto* picture = GetComponent<engine::SpriteRenderer>();
    // The negated comparison also turns away NaN.
    if (picture == nullptr || !(pictureAspect > 0.0f)) {
        return;
    }
    const engine::Vector2 view = engine().camera().viewSize();
    // Wide enough and high enough, whichever the screen asks more of.
    const float height = std::max(view.y, view.x / pictureAspect);
    const engine::Vector3 scale = transform().lossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) {
        return;
    }
    // Dividing by the world scale cancels it: a height of 10 under scale 2 becomes 5.
    const engine::Vector2 size{height * pictureAspect / std::fabs(scale.x),
                               height / std::fabs(scale.y)};
    if (picture->size().x != size.x || picture->size().y != size.y) {
        picture->SetSize(size);
    }
}
