#pragma once

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/Math.h"

namespace engine::ui {

// A 2D affine map, x' = a x + c y + tx, y' = b x + d y + ty: how a widget's own space (its
// pivot at the origin) lands on the screen, composed down the interface tree.
struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    static constexpr Affine2D Identity() { return {}; }
    static constexpr Affine2D Translation(Vector2 t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.x, t.y}; }
    static constexpr Affine2D Scale(float sx, float sy) { return {sx, 0.0f, 0.0f, sy, 0.0f, 0.0f}; }
    // Counter-clockwise, in degrees.
    static Affine2D Rotation(float degrees) {
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        const float cs = std::cos(radians);
        const float sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0.0f, 0.0f};
    }

    constexpr Vector2 Apply(Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // This map after `inner`: (this * inner)(p) = this(inner(p)).
    constexpr Affine2D operator*(const Affine2D& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    // The map back; a map that flattens everything (a widget scaled to nothing) has none and
    // gives a point nowhere near any rectangle.
    Vector2 Unapply(Vector2 p) const {
        const float det = Determinant();
        if (det == 0.0f || !std::isfinite(det)) {
            return {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
        }
        const float x = p.x - tx;
        const float y = p.y - ty;
        return {(d * x - c * y) / det, (-b * x + a * y) / det};
    }
    // How far the map turns the x axis, in degrees counter-clockwise.
    float RotationDegrees() const { return std::atan2(b, a) * 180.0f / std::numbers::pi_v<float>; }
    // Lengths of the images of the unit axes.
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    float ScaleY() const { return std::sqrt(c * c + d * d); }
    constexpr bool operator==(const Affine2D&) const = default;
};

}  // namespace engine::ui
