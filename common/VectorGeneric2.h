#pragma once

// A pair of values copied by value. As VectorGeneric2<int> it is a board cell: x is the
// row (0 at the top) and y the column (0 at the left).
template <class T>
struct VectorGeneric2 {
    T x{};
    T y{};

    constexpr VectorGeneric2() = default;
    constexpr VectorGeneric2(T xValue, T yValue) : x(xValue), y(yValue) {}

    constexpr bool operator==(const VectorGeneric2&) const = default;
};
