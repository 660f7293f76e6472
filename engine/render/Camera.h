#pragma once

#include "engine/core/Math.h"

namespace engine {

class Screen;

// The orthographic camera looking down the z axis at the world plane. It sees
// 2 * orthographicSize world units from the bottom of the screen to the top, centred on its
// position, and as wide as the screen's aspect allows.
//
// Screen points are in pixels from the lower left corner of the screen, y up; viewport
// points run from (0, 0) at the lower left to (1, 1) at the upper right. The z of a screen or
// viewport point is the depth from the camera's plane (world z minus the camera's z).
class Camera {
public:
    static constexpr float kDefaultOrthographicSize = 5.0f;

    explicit Camera(const Screen& screen) : screen_(&screen) {}

    Vector3 position() const { return position_; }
    void SetPosition(Vector3 position) { position_ = position; }
    float orthographicSize() const { return orthographicSize_; }
    // Sizes that are not positive and finite are ignored.
    void SetOrthographicSize(float size);
    // Screen width over height.
    float aspect() const;
    // Pixels per world unit.
    float pixelsPerUnit() const;
    // World size of the visible area.
    Vector2 viewSize() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    const Screen& screen() const { return *screen_; }

private:
    const Screen* screen_;
    Vector3 position_{0.0f, 0.0f, -10.0f};
    float orthographicSize_ = kDefaultOrthographicSize;
};

}  // namespace engine
