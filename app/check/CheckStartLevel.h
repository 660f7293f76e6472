#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {
class Engine;
}

// The map's start-level window, for looking at it and playing from it before the map exists:
// level 13 (the level the extra-moves booster arrives on) is made active and its start window
// opens over a plain map with the player's stars and mana. A booster the mana does not cover
// opens the mana window; Play loads the level through the curtain, and the level pays the
// picked boosters as it starts. The O key (or the button in the corner while no window is open)
// opens the start window again.
//
//     quillmere --scene StartLevel
//
// Its twin in the level scene opens over level 13 once the level has started, as the
// level-failed window's retry opens it; Play plays the level again with the picks, the close
// button goes to the map.
//
//     quillmere --scene StartLevelOverLevel
namespace CheckStartLevel {

inline const std::string kStartLevel = "StartLevel";
inline const std::string kStartLevelOverLevel = "StartLevelOverLevel";
inline constexpr int kLevel = 13;
inline constexpr engine::Key kOpenKey = engine::Key::O;

// The windows' canvas matches width and height by halves, as the level's does.
inline constexpr int kWindowsSortingOrder = 100;
inline constexpr float kWindowsMatch = 0.5f;
// The open button, in the lower right corner: its size and its centre from the corner.
inline constexpr engine::Vector2 kOpenButtonSize{360.0f, 130.0f};
inline constexpr engine::Vector2 kOpenButtonPosition{-220.0f, 100.0f};

void Register(engine::Engine& engine);

}  // namespace CheckStartLevel
