#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {
class Engine;
}

// Scenes for looking at the game's windows in the window, with nothing else of the game
// around them: `quillmere --scene CheckWindowOverLevel`.
namespace CheckWindows {

// The level scene's board of level 1 with the windows' canvas over it: an overlay and a
// check window that opens a second after the start; the key O (or the button in the corner
// while it is closed) opens it again, and O closes it while it is open.
inline const std::string kWindowOverLevel = "CheckWindowOverLevel";

// Game seconds before the window first opens.
inline constexpr double kOpenAfterSeconds = 1.0;
inline constexpr engine::Key kToggleKey = engine::Key::O;
// The windows' canvas: in front of the level's own interface, behind the house ad and the
// curtain.
inline constexpr int kWindowsSortingOrder = 100;
// The canvas matches width and height by halves, so the same panel suits portrait and
// landscape screens.
inline constexpr float kWindowsMatch = 0.5f;

// The open button, in the lower right corner: its size and its centre from the corner, in
// reference pixels.
inline constexpr engine::Vector2 kOpenButtonSize{360.0f, 130.0f};
inline constexpr engine::Vector2 kOpenButtonPosition{-220.0f, 100.0f};

void Register(engine::Engine& engine);

}  // namespace CheckWindows
