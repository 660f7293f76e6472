#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

// Scenes that check and measure the window without the game: the screenshot test draws
// "ScreenCheck" and "InterfaceCheck" and compares their pixels; the draw benchmark runs a
// board-sized grid of sprites, "BoardGrid8" or "BoardGrid16". Both modes can run them:
// `quillmere --scene NAME`.
namespace CheckScenes {

inline const std::string kScreenCheck = "ScreenCheck";
inline const std::string kInterfaceCheck = "InterfaceCheck";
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

// What InterfaceCheck shows: a red square in the world at the origin, two units a side, a
// dim over the whole screen, and a window's panel over the middle of the screen holding a
// points bar, a gradient text with an inline gem, a toggle that is on and a button. The canvas
// matches a 1080 x 1920 reference half to the screen's width and half to its height, so a
// 540 x 960 and a 960 x 540 screen both draw it at half the reference size. Sizes and
// insets are in reference pixels.
namespace InterfaceCheck {
inline constexpr Vector2 kReference{1080.0f, 1920.0f};
inline constexpr float kMatch = 0.5f;
inline constexpr Color kWorldSquare{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.4f};
// The panel, sliced from the light board tile with 8-pixel borders.
inline constexpr Vector2 kPanelSize{800.0f, 700.0f};
inline const std::string kPanelSprite = "Board/Tiles/tile_light";
inline constexpr Color kPanelColor{0x5b / 255.0f, 0x6f / 255.0f, 0xa8 / 255.0f, 1.0f};
// The bar, `kBarFromTop` below the panel's top edge, filled from its left to kBarFill.
inline constexpr Vector2 kBarSize{600.0f, 60.0f};
inline constexpr float kBarFromTop = 60.0f;
inline constexpr float kBarFill = 0.6f;
inline constexpr Color kBarBack{0.1f, 0.1f, 0.1f, 1.0f};
inline constexpr Color kBarColor{0.2f, 0.85f, 0.3f, 1.0f};
// The text, centred `kTextAbove` above the panel's centre.
inline constexpr float kTextAbove = 50.0f;
inline constexpr int kTextSize = 72;
inline constexpr Color kTextTop{1.0f, 1.0f, 0.6f, 1.0f};
inline constexpr Color kTextBottom{1.0f, 0.45f, 0.0f, 1.0f};
// The toggle in the panel's lower left corner, white, its gem mark shown while on; a tap
// switches it off.
inline constexpr Vector2 kToggleSize{120.0f, 120.0f};
inline constexpr Vector2 kToggleInset{60.0f, 60.0f};
inline constexpr Color kToggleColor{1.0f, 1.0f, 1.0f, 1.0f};
// The button in the panel's lower right corner, sliced from the dark board tile.
inline constexpr Vector2 kButtonSize{300.0f, 120.0f};
inline constexpr Vector2 kButtonInset{60.0f, 60.0f};
inline const std::string kButtonSprite = "Board/Tiles/tile_dark";
inline constexpr Color kButtonColor{0x47 / 255.0f, 0x58 / 255.0f, 0x8d / 255.0f, 1.0f};
}  // namespace InterfaceCheck

void Register(Engine& engine);

}  // namespace CheckScenes

}  // namespace engine::sdl
