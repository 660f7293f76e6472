#pragma once

#include <string>

#include "engine/input/Key.h"

namespace engine {
class Engine;
}

// The cloud's windows before the map settings window can open them: over a plain map-coloured
// screen the login window opens a second after the start, with its wait panel and its
// connection-error window; the keys open each window again once it is closed: L the login,
// E the connection error, D the disconnect confirmation (its buttons reopen a stand-in of the
// map settings window, a plain panel that C closes) and F the friends leaderboard. The login
// and the disconnect go to the game's own cloud calls and social network, so with no server
// reachable a login ends in the connection-error window.
//
//     quillmere --scene LoginWindows
namespace CheckLoginWindows {

inline const std::string kScene = "LoginWindows";
inline constexpr engine::Key kLoginKey = engine::Key::L;
inline constexpr engine::Key kErrorKey = engine::Key::E;
inline constexpr engine::Key kDisconnectKey = engine::Key::D;
inline constexpr engine::Key kLeaderboardKey = engine::Key::F;
inline constexpr engine::Key kCloseSettingsKey = engine::Key::C;
// The login window opens this many game seconds after the start.
inline constexpr double kOpenAfterSeconds = 1.0;

void Register(engine::Engine& engine);

}  // namespace CheckLoginWindows
