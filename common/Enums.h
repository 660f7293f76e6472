#pragma once

#include <cstdint>

// The game-wide enumerations besides the chip kinds and the reward kinds. The numbers are
// stored in level files, the profile and the cloud copy, so members never move.

// What an objective slot counts. 0 in a level file is an empty slot.
enum class OBJECTIVE_ID : int32_t {
    CHIP_YELLOW = 1,
    CHIP_ORANGE = 2,
    CHIP_RED = 3,
    CHIP_VOILET = 4,
    CHIP_BLUE = 5,
    CHIP_GREEN = 6,
    CHIP_HEDGEHOG = 7,
    BUSH = 451,
    FRUITS = 501,
    POINTS = 1001,
    GOLD_TILES = 1002,
    MUSHROOMS = 1003,
    GRASS = 1004,
    MONSTER = 1005,
    GREEN_TILES = 1006,
    CHAIN = 1007,
    BOX = 1008,
    JELLY_BLOB = 1009,
};

// The board monster, named after its attack.
enum class MONSTER_TYPE : int32_t {
    VOLCANO = 1,
    TORNADO = 2,
    SNOWMAN = 3,
    GOLD_MASTER = 4,
    ROBBER = 5,
    POACHER = 6,
    FLOWER = 7,
    GOLEM = 8,
    GNOME = 9,
};

// Tutorial guides. AUTO picks the guide of the level from Constans::tutorialAvatars.
enum class AVATAR_TYPE : int32_t {
    AUTO = 0,
    FAIRY = 1,
    GNOME = 2,
    DWARF = 3,
    LIZARDMAN = 4,
    MINER = 5,
    KNIGHT_GIRL = 6,
    SORCERESS = 7,
    GOBLIN = 8,
    ROUGE = 9,
    ELF = 10,
    SCOUT = 11,
};

// Rows grow downward: DOWN is row + 1, RIGHT is column + 1.
enum class DIRECTION : int32_t {
    UP = 0,
    DOWN = 1,
    RIGHT = 2,
    LEFT = 3,
};

// PORTRAIT while the screen is narrower than it is high, LANDSCAPE_NARROW otherwise.
enum class GUI_MODE : int32_t {
    PORTRAIT = 0,
    LANDSCAPE_NARROW = 1,
};

// The pieces of the board border.
enum class FRAME_ELEMENT : int32_t {
    UP_FULL = 0,
    DOWN_FULL = 1,
    RIGHT_FULL = 2,
    LEFT_FULL = 3,
    CORNER_IN_UP_RIGHT = 4,
    CORNER_IN_UP_LEFT = 5,
    CORNER_IN_DOWN_RIGHT = 6,
    CORNER_IN_DOWN_LEFT = 7,
    UP_CUT_BOTH = 8,
    DOWN_CUT_BOTH = 9,
    RIGHT_CUT_BOTH = 10,
    LEFT_CUT_BOTH = 11,
    UP_CUT_RIGHT = 12,
    UP_CUT_LEFT = 13,
    DOWN_CUT_RIGHT = 14,
    DOWN_CUT_LEFT = 15,
    RIGHT_CUT_UP = 16,
    RIGHT_CUT_DOWN = 17,
    LEFT_CUT_UP = 18,
    LEFT_CUT_DOWN = 19,
    CORNER_OUT_DOWN_LEFT = 20,
    CORNER_OUT_DOWN_RIGHT = 21,
    CORNER_OUT_UP_LEFT = 22,
    CORNER_OUT_UP_RIGHT = 23,
};

enum class MISSION_TYPE : int32_t {
    PASS_LEVELS = 1,
    PASS_LEVELS_FIRSTTIME = 2,
    COLLECT_STARS = 3,
    FIRE_SUPER_GEMS = 4,
    FIRE_RAINBOWS = 5,
    COLLECT_RED_GEMS = 6,
    COLLECT_BLUE_GEMS = 7,
    COLLECT_YELLOW_GEMS = 8,
    COLLECT_ORANGE_GEMS = 9,
};

// Developer cheats of the level scene.
enum class CHEAT_CODE : int32_t {
    WIN = 0,
    WIN1MOVE = 1,
    LOSE = 2,
};

// Store offers: the six coin packs and the special offer of the moment.
enum class OFFER_ID : int32_t {
    UNKNOWN = 0,
    GOLD_1 = 1,
    GOLD_2 = 2,
    GOLD_3 = 3,
    GOLD_4 = 4,
    GOLD_5 = 5,
    GOLD_6 = 6,
    SPECIAL_OFFER = 7,
};

// The store a build is made for.
enum class ANDROID_TARGET : int32_t {
    GOOGLE = 0,
    AMAZON = 1,
};
