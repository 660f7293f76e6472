#pragma once

#include <string>

#include "engine/input/Key.h"

namespace engine {
class Engine;
}

// The level's out-of-moves window over level 13 (three objectives) as the player meets it,
// before the map lets a level be lost and tried again: a second after the level has started its
// moves run out, and the level opens the window itself. The key O runs the moves out again
// while the level plays, G sticks the board as ten reshuffles in a row would (the game-over
// window), M opens the more-moves window and Q the give-up window, as the moves display and the
// settings window do. What the windows take or give goes into the player's profile, as in the
// game.
//
//     quillmere --scene CheckOutOfMovesOverLevel
namespace CheckEndWindows {

inline const std::string kOutOfMovesOverLevel = "CheckOutOfMovesOverLevel";
inline constexpr int kLevel = 13;
// Game seconds after the level's start before its moves run out.
inline constexpr double kOutOfMovesAfterSeconds = 1.0;
inline constexpr engine::Key kOutOfMovesKey = engine::Key::O;
inline constexpr engine::Key kGameOverKey = engine::Key::G;
inline constexpr engine::Key kMoreMovesKey = engine::Key::M;
inline constexpr engine::Key kGiveUpKey = engine::Key::Q;

void Register(engine::Engine& engine);

}  // namespace CheckEndWindows
