/*
 * Small value types for positions, colours and rectangles, copied freely and holding no shared
 * state. Vector arithmetic returns new values and works per component. Equality is exact, without
 * tolerance, so results reached by different roundings can differ and a NaN never equals itself.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue = 0.0f)
        : x(xValue), y(yValue), z(zValue) {}
    // Not explicit, so a Vector2 can be passed where a Vector3 is expected, with z becoming 0.
    constexpr Vector3(Vector2 v, float zValue = 0.0f) : x(v.x), y(v.y), z(zValue) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

// Four numbers, as a material's vector parameter holds them.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr bool operator==(const Vector4&) const = default;
};

// Colour with straight alpha, each channel 0..1.
struct Color {
    // Defaults to opaque white, unlike the vectors, which start at zero.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Transparent black: a straight blend halfway to White gives 0.5 in every channel, a
    // half-transparent grey.
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
};

// Axis-aligned rectangle: origin at the lower left corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool operator==(const Rect&) const = default;
    // Left and bottom edges are inside, right and top are outside. With x = 0 and width = 10, 0 is
    // in and 10 is not, so rectangles sharing that edge do not both claim it. A zero width or
    // height contains nothing.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }

    // The smallest rectangle that holds every one of the points (at least one).
    static Rect Around(std::initializer_list<Vector2> points) {
        // Starts from the first point, not zero, which would wrongly stretch the result to the
        // origin. Points (3, 1) and (-2, 5) give x -2, y 1, width 5, height 4; Contains still
        // rejects the points on the right or top edge.
        float left = points.begin()->x, right = left;
        float bottom = points.begin()->y, top = bottom;
        for (const Vector2& p : points) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
        return {left, bottom, right - left, top - bottom};
    }
};

}  // namespace engine
