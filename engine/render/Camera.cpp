/*
 * Converts points between world units, screen pixels and viewport fractions. The scale comes from
 * the screen's height alone, and both viewport conversions go through the screen ones, so the
 * camera offset is applied in one place. The screen is read on each call, so a resize takes effect
 * at once.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/render/Screen.h"

namespace engine {

void Camera::SetOrthographicSize(float size) {
    // Zero would make pixelsPerUnit divide by zero, so the previous size stays instead.
    if (size > 0.0f && std::isfinite(size)) {
        orthographicSize_ = size;
    }
}

float Camera::aspect() const {
    return static_cast<float>(screen_->width()) / static_cast<float>(screen_->height());
}

float Camera::pixelsPerUnit() const {
    return static_cast<float>(screen_->height()) / (2.0f * orthographicSize_);
}

Vector2 Camera::viewSize() const {
    return {2.0f * orthographicSize_ * aspect(), 2.0f * orthographicSize_};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const float ppu = pixelsPerUnit();
    // On a 540 by 960 screen with size 5, one unit is 96 pixels; a point one unit right of the
    // camera lands at x = 96 + 270 = 366.
    return {(world.x - position_.x) * ppu + 0.5f * static_cast<float>(screen_->width()),
            (world.y - position_.y) * ppu + 0.5f * static_cast<float>(screen_->height()),
            world.z - position_.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const float ppu = pixelsPerUnit();
    return {(screen.x - 0.5f * static_cast<float>(screen_->width())) / ppu + position_.x,
            (screen.y - 0.5f * static_cast<float>(screen_->height())) / ppu + position_.y,
            screen.z + position_.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 onScreen = WorldToScreenPoint(world);
    return {onScreen.x / static_cast<float>(screen_->width()),
            onScreen.y / static_cast<float>(screen_->height()), onScreen.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ScreenToWorldPoint({viewport.x * static_cast<float>(screen_->width()),
                               viewport.y * static_cast<float>(screen_->height()), viewport.z});
}

}  // namespace engine
