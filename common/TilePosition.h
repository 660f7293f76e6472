#pragma once

#include <cstdint>

#include "engine/core/Math.h"

// A board cell handed from the board to the effects that fly to it: the cell, where its
// tile sits in board space, and one number whose meaning the producer chooses (the special
// kind to make there, or a chip encoded for the monster's attacks).
struct TilePosition {
    int32_t r = 0;
    int32_t c = 0;
    engine::Vector3 position;
    int32_t param = 0;

    constexpr TilePosition() = default;
    constexpr TilePosition(int32_t row, int32_t column, float x, float y, float z,
                           int32_t parameter)
        : r(row), c(column), position(x, y, z), param(parameter) {}

    constexpr bool operator==(const TilePosition&) const = default;
};
