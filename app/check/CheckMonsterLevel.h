#pragma once

#include <string>

namespace engine {
class Engine;
}

// The first level with a board monster, with every powerup at hand, for playing in the window
// what the map cannot open yet: the level scene plays level 12 (its ice golem), and once the
// level has started the five powerup buttons of both layouts are open whatever levels the
// profile has passed. Each powerup used still takes one from the profile and is saved, and a
// won level goes into the profile, as in any level.
//
//     quillmere --scene MonsterLevel
namespace CheckMonsterLevel {

inline const std::string kMonsterLevel = "MonsterLevel";
inline constexpr int kLevel = 12;

void Register(engine::Engine& engine);

}  // namespace CheckMonsterLevel
