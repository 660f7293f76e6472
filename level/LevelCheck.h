#pragma once

#include <string>
#include <vector>

#include "level/LevelDefinition.h"

// Whether a level record holds only what the board can build and play. The board trusts the
// record completely (grid sizes, chip kinds, the monster's block), so a damaged or mistyped
// level file must be stopped here rather than reach it.
class LevelCheck {
public:
    struct Problem {
        std::string field;  // the member, as the level file names it
        std::string text;   // begins with the member and, for a grid, the cell: "chipId[2,5] ..."
    };

    // Every field with a value the board cannot use, each field once (at its first bad cell or
    // entry), in member order; empty for a sound level.
    static std::vector<Problem> Run(const LevelDefinition& level);

    static constexpr int32_t kMinBoardDim = 8;
    static constexpr int32_t kMaxBoardDim = 16;

    // The CHIP_ID values a cell may start with: the board's chips, RANDOM (-1), none (0), and the
    // mushroom and thief kinds that exist in level files only.
    static bool IsLevelChipId(int32_t id);
    // What a creator may emit first: a chip of the board or a mushroom.
    static bool IsCreatorQueueId(int32_t id);
    static bool IsJellyBlobLevel(int32_t value);
};
