#pragma once

#include <cstdint>

// Chip kinds on the board and in level files. The number is the stored value, so members
// never move. Liners and bombs are 100, 200 or 300 plus the colour; mushrooms and thieves
// exist only in level files and become a plain chip with a mark when the board is built.
enum class CHIP_ID : int32_t {
    RANDOM = -1,
    CHIP_YELLOW = 1,
    CHIP_ORANGE = 2,
    CHIP_RED = 3,
    CHIP_VOILET = 4,
    CHIP_BLUE = 5,
    CHIP_GREEN = 6,
    CHIP_HEDGEHOG = 7,
    CHIP_YELLOW_HORIZONTAL_LINER = 101,
    CHIP_ORANGE_HORIZONTAL_LINER = 102,
    CHIP_RED_HORIZONTAL_LINER = 103,
    CHIP_VOILET_HORIZONTAL_LINER = 104,
    CHIP_BLUE_HORIZONTAL_LINER = 105,
    CHIP_GREEN_HORIZONTAL_LINER = 106,
    CHIP_HEDGEHOG_HORIZONTAL_LINER = 107,
    CHIP_YELLOW_VERTICAL_LINER = 201,
    CHIP_ORANGE_VERTICAL_LINER = 202,
    CHIP_RED_VERTICAL_LINER = 203,
    CHIP_VOILET_VERTICAL_LINER = 204,
    CHIP_BLUE_VERTICAL_LINER = 205,
    CHIP_GREEN_VERTICAL_LINER = 206,
    CHIP_HEDGEHOG_VERTICAL_LINER = 207,
    CHIP_YELLOW_BOMB = 301,
    CHIP_ORANGE_BOMB = 302,
    CHIP_RED_BOMB = 303,
    CHIP_VOILET_BOMB = 304,
    CHIP_BLUE_BOMB = 305,
    CHIP_GREEN_BOMB = 306,
    CHIP_HEDGEHOG_BOMB = 307,
    RAINBOW = 401,
    BUSH1 = 451,
    BUSH2 = 452,
    BUSH3 = 453,
    FRUITS = 501,
    COIN = 502,
    MUSHROOM_YELLOW = 801,
    MUSHROOM_ORANGE = 802,
    MUSHROOM_RED = 803,
    MUSHROOM_VOILET = 804,
    MUSHROOM_BLUE = 805,
    MUSHROOM_GREEN = 806,
    THIEF_YELLOW = 811,
    THIEF_ORANGE = 812,
    THIEF_RED = 813,
    THIEF_VOILET = 814,
    THIEF_BLUE = 815,
    THIEF_GREEN = 816,
};

// What a special chip does when it goes off. The number is the hundreds of its CHIP_ID, so
// a plain chip becomes a special of kind k by adding k × 100 to its id.
enum class CHIP_SPECIAL_KIND : int32_t {
    NONE = 0,
    HORIZONTAL_LINER = 1,
    VERTICAL_LINER = 2,
    BOMB = 3,
    RAINBOW = 4,
};

// Colour 1..7 of a plain chip, a liner, a bomb, or a mushroom or thief of a level file;
// 0 for kinds without a colour (rainbow, bushes, fruit, coin, random).
constexpr int32_t ChipColor(CHIP_ID chip) {
    const int32_t id = static_cast<int32_t>(chip);
    if (id >= 1 && id <= 7) {
        return id;
    }
    if (id > 100 && id < 400 && id % 100 >= 1 && id % 100 <= 7) {
        return id % 100;
    }
    if (id >= 801 && id <= 806) {
        return id - 800;
    }
    if (id >= 811 && id <= 816) {
        return id - 810;
    }
    return 0;
}

constexpr CHIP_SPECIAL_KIND ChipSpecialKind(CHIP_ID chip) {
    const int32_t id = static_cast<int32_t>(chip);
    if (chip == CHIP_ID::RAINBOW) {
        return CHIP_SPECIAL_KIND::RAINBOW;
    }
    if (id > 100 && id < 400 && id % 100 >= 1 && id % 100 <= 7) {
        return static_cast<CHIP_SPECIAL_KIND>(id / 100);
    }
    return CHIP_SPECIAL_KIND::NONE;
}
