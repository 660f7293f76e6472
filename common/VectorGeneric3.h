/*
 * Three values of one type, zero by default for numbers, and equal only when each member matches.
 */
#pragma once

// The three-value twin of VectorGeneric2.
template <class T>
struct VectorGeneric3 {
    T x{};
    T y{};
    T z{};

    constexpr VectorGeneric3() = default;
    constexpr VectorGeneric3(T xValue, T yValue, T zValue) : x(xValue), y(yValue), z(zValue) {}

    constexpr bool operator==(const VectorGeneric3&) const = default;
};
