#pragma once

#include <string>

#include "common/VectorGeneric2.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace GameScenes {

// Name of the scene the game starts in (a build setting).
const std::string& FirstScene();

// The level scene: the board of one level with its level controller and sounds.
inline const std::string kCoreGame = "CoreGame";
// The level the game opens on at start-up, and the one a level scene started on its own plays.
inline constexpr int kFirstLevel = 1;

// The level scene's camera: far enough in front of the board (at z -15) to see everything
// the board draws, down to its points captions 60 board units in front of it.
inline constexpr engine::Vector3 kLevelCameraPosition{0.0f, 0.0f, -100.0f};
inline constexpr float kLevelCameraSize = 5.0f;
// Share of the screen's width (portrait) or height (landscape) the used cells of a board shown
// on its own take (the check scenes' boards; a level's board goes where the level's layout
// puts it, between its panels).
inline constexpr float kBoardRoom = 0.9f;

// Where the board object goes and how large a cell is, in world units.
struct BoardPlacement {
    engine::Vector3 position;
    float scale = 1.0f;
};

// Fits the board's used rows and columns (`usedDims`: x rows, y columns) into the camera's
// view with its frame around it, centred; a board whose used cells are off centre in its
// grid is shifted by `shiftRows` and `shiftCols` (BoardController::ShiftRows, ShiftCols) so
// that the used cells are centred. Portrait and landscape screens alike: the smaller of the
// two fits wins.
BoardPlacement FitBoard(const engine::Camera& camera, VectorGeneric2<int> usedDims, int shiftRows,
                        int shiftCols);

// Builds the level scene playing level `levelNumber`, whatever level the application object
// has made active (the check scenes).
void BuildLevelSceneOf(engine::Engine& engine, int levelNumber);

// The application object as the first scene makes it, with the game's service templates; a
// copy made while one is alive removes itself (the check scenes, started on their own, make
// theirs this way).
void CreateApplicationObject(engine::Engine& engine);

// Registers the builders of every scene the game has.
void Register(engine::Engine& engine);

}  // namespace GameScenes
