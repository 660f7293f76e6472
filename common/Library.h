#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "engine/core/Math.h"

// Small helpers every part of the game uses: the frame-stepped progress behind all
// animation, random picks from lists, membership tests, texts of arrays, and points on
// arcs and curves.
namespace Library {

// Moves the progress `per` toward `dPer` by `sPer` per sixtieth of a second of the current
// frame, never past `dPer`. A step that is not a finite number (a duration of 0 ms gives an
// infinite one) finishes the move at once.
float UpdatePer(float per, float dPer, float sPer);

// The step that takes a progress from 0 to 1 in `time` milliseconds at `fps` frames a
// second; infinite for a duration of 0.
float TimeToPerStep(int32_t time, float fps);

namespace detail {
// An index in [0, count) from the engine's generator.
int RandomIndex(std::size_t count);

template <class T>
std::string ElementText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "1" : "0";
    } else if constexpr (std::is_enum_v<T>) {
        return ElementText(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
        // Integers in plain decimal, floating-point numbers in the shortest text that
        // reads back as the same value.
        char buffer[64];
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
        return error == std::errc() ? std::string(buffer, end) : std::string();
    } else {
        static_assert(std::is_convertible_v<const T&, std::string_view>,
                      "an element needs a text form");
        return std::string(std::string_view(value));
    }
}
}  // namespace detail

// A random element of the list, or nothing for an empty list, so a caller can tell "no
// candidate" from a real element such as the cell (0, 0).
template <std::ranges::random_access_range List>
requires std::ranges::sized_range<List> std::optional<std::ranges::range_value_t<List>>
RandFromList(const List& list) {
    const auto count = static_cast<std::size_t>(std::ranges::size(list));
    if (count == 0) {
        return std::nullopt;
    }
    return std::ranges::begin(list)[detail::RandomIndex(count)];
}

// A random element other than `without` where one turns up within 100 draws; after 100
// draws of `without` it is the answer after all. 0 for an empty list.
int32_t RandFromIntListWithout(std::span<const int32_t> list, int32_t without);

// True when `value` equals one of the candidates, tested in order.
template <class T, class... Candidates>
requires(std::equality_comparable_with<const T&, const Candidates&>&&...) constexpr bool IsOneOf(
    const T& value, const Candidates&... candidates) {
    return ((value == candidates) || ...);
}

template <std::ranges::input_range Array, class T>
requires std::equality_comparable_with < std::ranges::range_reference_t<const Array&>,
const T& > constexpr bool ArrayContains(const Array& array, const T& value) {
    for (auto&& element : array) {
        if (element == value) {
            return true;
        }
    }
    return false;
}

// The elements' texts with `separator` between them.
template <std::ranges::input_range Array>
std::string ArrayToString(const Array& array, std::string_view separator) {
    using Element = std::ranges::range_value_t<Array>;
    std::string text;
    bool first = true;
    for (auto&& element : array) {
        if (!first) {
            text += separator;
        }
        text += detail::ElementText(static_cast<const Element&>(element));
        first = false;
    }
    return text;
}

template <std::ranges::input_range List>
std::string ListToString(const List& list, std::string_view separator) {
    return ArrayToString(list, separator);
}

// Every element, row after row, joined by "|" with nothing extra between rows; bools are
// written 1 and 0.
template <std::ranges::input_range Rows>
requires std::ranges::input_range<std::ranges::range_value_t<Rows>> std::string Array2DToString(
    const Rows& array) {
    std::string text;
    bool first = true;
    for (auto&& row : array) {
        using Element = std::ranges::range_value_t<std::remove_cvref_t<decltype(row)>>;
        for (auto&& element : row) {
            if (!first) {
                text += '|';
            }
            text += detail::ElementText(static_cast<const Element&>(element));
            first = false;
        }
    }
    return text;
}

// The same for a grid read by (row, column), such as the level's grids.
template <class Grid>
requires requires(const Grid& grid) {
    { grid.rows() } -> std::convertible_to<int>;
    { grid.columns() } -> std::convertible_to<int>;
    grid(0, 0);
}
std::string Array2DToString(const Grid& array) {
    std::string text;
    for (int r = 0; r < array.rows(); ++r) {
        for (int c = 0; c < array.columns(); ++c) {
            if (r > 0 || c > 0) {
                text += '|';
            }
            text += detail::ElementText(array(r, c));
        }
    }
    return text;
}

// A point on the circle whose diameter runs from `a` to `b`: the direction from `a` to `b`
// turned by `dir` quarter turns about the middle (0 gives `b`, 1 a quarter turn
// counter-clockwise, 2 gives `a`), at depth `z`. It is the control point of curved paths.
engine::Vector3 MiddleOnCircle(engine::Vector2 a, engine::Vector2 b, float z, float dir);

// One coordinate of the quadratic curve from `a` through the control `m` to `b`; exactly
// `b` from `per` 1 on.
float UpdateBezier(float a, float b, float m, float per);

// "1h30m", "2h", "45m"; empty for no time at all or less.
std::string MinutesToHoursString(int32_t minutes);

}  // namespace Library
