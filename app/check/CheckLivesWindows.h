#pragma once

#include <string>

#include "engine/input/Key.h"

namespace engine {
class Engine;
}

// Scenes for looking at the lives windows and counters before the map opens them. Both read the
// player's profile and start the player out of lives, as after losing the last one (in memory:
// the profile is saved only when a purchase or a video changes it), and refill lives over time
// as the game does; a stand-in shop takes the player who is short of coins and sends them back.
namespace CheckLivesWindows {

// The map's lives and coins counters at the top of a plain map-coloured screen, the map's
// out-of-lives window, which opens a second after the start, and its extra-life window. The
// key O opens (or closes) the out-of-lives window and E the extra-life window; the lives
// counter's plus opens the out-of-lives window and the coins counter the shop. The strip comes
// over every open window.
//
//     quillmere --scene CheckLivesWindows
inline const std::string kLivesWindows = "CheckLivesWindows";

// Level 1 with the level scene's get-lives window, which opens a second after the start over
// the dimmed board with the strip above it; O opens it again.
//
//     quillmere --scene CheckOutOfLivesOverLevel
inline const std::string kOutOfLivesOverLevel = "CheckOutOfLivesOverLevel";

// Game seconds before the first window opens.
inline constexpr double kOpenAfterSeconds = 1.0;
inline constexpr engine::Key kOutOfLivesKey = engine::Key::O;
inline constexpr engine::Key kExtraLifeKey = engine::Key::E;

void Register(engine::Engine& engine);

}  // namespace CheckLivesWindows
