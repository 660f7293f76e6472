#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

// Scenes that check and measure the window without the game: the screenshot test draws
// "ScreenCheck" and compares its pixels; the draw benchmark runs a board-sized grid of
// sprites, "BoardGrid8" or "BoardGrid16". Both modes can run them: `quillmere --scene NAME`.
namespace CheckScenes {

inline const std::string kScreenCheck = "ScreenCheck";
inline const std::string kBoardGrid8 = "BoardGrid8";
inline const std::string kBoardGrid16 = "BoardGrid16";

// What ScreenCheck shows, in world units with the default camera, for the test to look at.
struct Swatch {
    Vector3 position;
    Color color;
};
// Plain squares of the white sprite, one world unit a side, tinted.
inline constexpr Swatch kRed{{-1.5f, 3.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f}};
// Scaled 1.5 by its object: a centre and a point 0.65 units off it are green.
inline constexpr Swatch kGreen{{1.5f, 3.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 1.0f}};
// Two squares over each other: the yellow one in front (smaller z) is made first, the blue
// one behind is larger (1.6 units), so only depth order shows yellow in the middle.
inline constexpr Swatch kFront{{0.0f, 1.0f, -1.0f}, {1.0f, 1.0f, 0.0f, 1.0f}};
inline constexpr Swatch kBehind{{0.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
// Equal depth: magenta has the higher sorting order, is made first and is the smaller.
inline constexpr Swatch kOnTop{{-1.5f, 1.0f, 0.0f}, {1.0f, 0.0f, 1.0f, 1.0f}};
inline constexpr Swatch kBelow{{-1.5f, 1.0f, 0.0f}, {0.0f, 1.0f, 1.0f, 1.0f}};
// A bar 1.6 by 0.4 units turned a quarter turn: it stands upright.
inline constexpr Swatch kTurned{{1.5f, 1.0f, 0.0f}, {1.0f, 0.5f, 0.0f, 1.0f}};
// White at half alpha over the background.
inline constexpr Swatch kHalfWhite{{-1.5f, -1.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 0.5f}};
// The red gem of the packaged art, untinted.
inline constexpr Vector3 kRedGem{1.5f, -1.0f, 0.0f};
// A sprite with no file: the missing-sprite mark.
inline constexpr Vector3 kMissing{0.0f, -1.0f, 0.0f};
// White text, 48 at the reference size.
inline constexpr Vector3 kText{0.0f, -2.6f, 0.0f};
// Parked out of the camera's range until the pointer is pressed, then moved to where it was
// pressed.
inline constexpr Color kMarkerColor{0.5f, 1.0f, 0.0f, 1.0f};

// The white square the swatches are made of.
inline const std::string kWhiteSprite = "Common/white";

void Register(Engine& engine);

}  // namespace CheckScenes

}  // namespace engine::sdl
