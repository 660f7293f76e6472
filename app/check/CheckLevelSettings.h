#pragma once

#include <string>

#include "engine/input/Key.h"

namespace engine {
class Engine;
}

// Scenes for looking at the level's powerup purchase windows and its settings window over a
// started level (level 8, the hammer's), with the player's own profile. Each window opens once
// the level has started and again at its key while no window is open.
//
//     quillmere --scene BuyPowerupsOverLevel      the hammer's packs; keys 1 to 5 the packs of
//                                                  powerups 1 to 5
//     quillmere --scene BuyPowerupsCounterOverLevel  the older counter window, for shufflers
//     quillmere --scene SettingsOverLevel         the settings; the menu button opens it too
namespace CheckLevelSettings {

inline const std::string kBuyPowerups = "BuyPowerupsOverLevel";
inline const std::string kBuyPowerupsCounter = "BuyPowerupsCounterOverLevel";
inline const std::string kSettings = "SettingsOverLevel";
inline constexpr int kLevel = 8;
inline constexpr engine::Key kOpenKey = engine::Key::O;

void Register(engine::Engine& engine);

}  // namespace CheckLevelSettings
