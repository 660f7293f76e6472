/*
 * Works out panel factors and board placement by plain arithmetic on its arguments, with no state
 * between calls. The panel factors are constant at both ends and linear in between. The board
 * functions take the smaller of the cell size that fits the width and the one that fits the
 * height, then centre the board and shift it by half cells.
 */
#include "level/LevelLayout.h"

#include <algorithm>

namespace LevelLayout {

namespace {

constexpr float kPortraitFullUpTo = 0.625f;
constexpr float kPortraitSmallestFrom = 0.75f;
constexpr float kPortraitSmallest = 0.84f;
constexpr float kLandscapeFullUpTo = 4.0f / 3.0f;
constexpr float kLandscapeLargestFrom = 1.6f;
constexpr float kLandscapeGrowth = 0.18f;
// Share of the screen's width a portrait board may take, and of its height a landscape one
// leaves free.
constexpr float kPortraitBoardWidth = 0.96f;
constexpr float kLandscapeBoardMargin = 0.1f;

// A board has at least one used row and column to divide by.
float Cells(int used) {
    return static_cast<float>(std::max(used, 1));
}

}  // namespace

float PortraitPanelFactor(float aspect) {
    if (aspect <= kPortraitFullUpTo) {
        return 1.0f;
    }
    if (aspect < kPortraitSmallestFrom) {
        // -8 is one over the 0.125 between the two aspects, negated, and 0.16 is the whole shrink:
        // an aspect of 0.6875 gives 1 - 0.0625 * 8 * 0.16 = 0.92. Changing those constants means
        // changing these factors too, or the size jumps at 0.75.
        return 1.0f + (aspect - kPortraitFullUpTo) * -8.0f * 0.16f;
    }
    return kPortraitSmallest;
}

float LandscapePanelFactor(float aspect) {
    if (aspect <= kLandscapeFullUpTo) {
        return 1.0f;
    }
    if (aspect <= kLandscapeLargestFrom) {
        return 1.0f + (aspect - kLandscapeFullUpTo) / (kLandscapeLargestFrom - kLandscapeFullUpTo) *
                          kLandscapeGrowth;
    }
    return 1.0f + kLandscapeGrowth;
}

BoardPlacement PortraitBoard(float worldWidth, float bumperTopY, float bumperBottomY,
                             VectorGeneric2<int> usedDims, int shiftRows, int shiftCols) {
    const float room = bumperTopY - bumperBottomY;
    // With a world width of 5.625, 9 used columns, 8 used rows and a room of 8, the width allows
    // 0.6 and the height 1, so a cell is 0.6. A shift of one column then moves the board 0.3
    // right, and one row 0.3 down.
    const float scale =
        std::min(kPortraitBoardWidth * worldWidth / Cells(usedDims.y), room / Cells(usedDims.x));
    return {{scale / 2.0f * static_cast<float>(shiftCols),
             bumperTopY - room / 2.0f - scale / 2.0f * static_cast<float>(shiftRows), kBoardDepth},
            scale};
}

BoardPlacement LandscapeBoard(float halfHeight, float bumperLeftX, float bumperRightX,
                              VectorGeneric2<int> usedDims, int shiftRows, int shiftCols) {
    const float room = bumperRightX - bumperLeftX;
    const float height = 2.0f * halfHeight;
    const float scale = std::min(room / Cells(usedDims.y),
                                 (height - kLandscapeBoardMargin * height) / Cells(usedDims.x));
    return {{room / 2.0f + bumperLeftX + scale / 2.0f * static_cast<float>(shiftCols),
             -(scale / 2.0f * static_cast<float>(shiftRows)), kBoardDepth},
            scale};
}

}  // namespace LevelLayout
