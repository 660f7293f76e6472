#pragma once

#include <string>

#include "engine/input/Key.h"

namespace engine {
class Engine;
}

// The level-failed window over a level, before a level can be lost through its windows: level
// 13 (the first level of the extra-moves booster) starts, and once it has, the window opens over
// the dimmed board with two lives, the last lost 100 s ago, and mana short of the booster's
// price, so that the countdown runs in the third slot and the video offer shows. All of it in
// memory: the profile is saved only when what the window leads to changes it. Try again leads
// to the level's start window, the video to the start window with the booster picked, the close
// button to the map. The key O opens the window again while no window is open; U starts (or
// ends) ten minutes of unlimited lives.
//
//     quillmere --scene LevelFailedOverLevel
namespace CheckLevelFailed {

inline const std::string kLevelFailedOverLevel = "LevelFailedOverLevel";
inline constexpr int kLevel = 13;
inline constexpr int kLives = 2;
inline constexpr int kSecondsSinceLifeLost = 100;
inline constexpr int kUnlimitedMinutes = 10;
inline constexpr engine::Key kOpenKey = engine::Key::O;
inline constexpr engine::Key kUnlimitedKey = engine::Key::U;

void Register(engine::Engine& engine);

}  // namespace CheckLevelFailed
