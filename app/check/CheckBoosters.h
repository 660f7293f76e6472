#pragma once

#include <string>

#include "engine/input/Key.h"

namespace engine {
class Engine;
}

// The pre-level boosters window over a level, for looking at it before the map's start window
// leads to it: level 13 plays, and once its board has settled the window opens with all three
// boosters, as if they had been paid (no mana is taken). The keys 1, 2 and 3 open it again with
// the bombs, with the extra moves and the bombs, and with all three, once it has gone.
//
//     quillmere --scene BoostersOverLevel
namespace CheckBoosters {

inline const std::string kBoostersOverLevel = "BoostersOverLevel";
inline constexpr int kLevel = 13;
inline constexpr engine::Key kOneKey = engine::Key::Digit1;
inline constexpr engine::Key kTwoKey = engine::Key::Digit2;
inline constexpr engine::Key kThreeKey = engine::Key::Digit3;

void Register(engine::Engine& engine);

}  // namespace CheckBoosters
