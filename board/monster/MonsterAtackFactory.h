#pragma once

#include <string_view>

#include "common/Enums.h"

namespace engine {
class Engine;
}
class IMonsterAtack;

// Makes the attack of a monster kind on a new root object "MonsterAtackInterface", which
// lives until the level scene is left.
class MonsterAtackFactory {
public:
    static constexpr std::string_view kObjectName = "MonsterAtackInterface";

    // The attack of the kind; a kind without an attack of its own (outside 1..9) gets the
    // empty attack, so a monster always has one.
    static IMonsterAtack& GetAtack(engine::Engine& engine, MONSTER_TYPE id);
};
