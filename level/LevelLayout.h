#pragma once

#include "common/VectorGeneric2.h"
#include "engine/core/Math.h"

// The sums of the level's screen layout, apart from the scene objects they move: how much the
// panels grow or shrink with the screen's shape, and where the board goes and how large its
// cells are between the reference points that bound it. World units throughout, for a camera
// centred on the origin.
namespace LevelLayout {

// The board's depth in the level scene; everything it draws is in front of it.
inline constexpr float kBoardDepth = -15.0f;

// Portrait panels take the screen's whole width up to an aspect (width over height) of 0.625,
// and shrink to 0.84 of it from an aspect of 0.75 on, falling evenly in between, so that a
// squat screen keeps room for the board.
float PortraitPanelFactor(float aspect);
// Landscape panels keep their size up to an aspect of 4:3 and grow to 1.18 times it from an
// aspect of 1.6 on, rising evenly in between, so that a wide screen's sides are not empty.
float LandscapePanelFactor(float aspect);

// Where the board object goes and how large one cell is.
struct BoardPlacement {
    engine::Vector3 position;
    float scale = 1.0f;
};

// Portrait: the used rows (`usedDims` x) and columns (y) fill the room between the two
// bumpers' heights or 96% of the screen's width, whichever is smaller; the board is centred
// in that room, shifted by `shiftRows` and `shiftCols` (half a cell each) so that its used
// cells are the ones centred.
BoardPlacement PortraitBoard(float worldWidth, float bumperTopY, float bumperBottomY,
                             VectorGeneric2<int> usedDims, int shiftRows, int shiftCols);
// Landscape: the used cells fill the room between the two bumpers' x or 90% of the screen's
// height, whichever is smaller, centred across that room and on the screen's middle height.
BoardPlacement LandscapeBoard(float halfHeight, float bumperLeftX, float bumperRightX,
                              VectorGeneric2<int> usedDims, int shiftRows, int shiftCols);

}  // namespace LevelLayout
