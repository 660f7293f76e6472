#pragma once

#include <string_view>

namespace engine {
class Engine;
}
class BoardController;

// The board monster's templates, built in code: the monster over its 2 x 2 block (its picture
// with the hit flash and death picture over it, the health bar with its heart, the moves
// bubble and the hit particles) and the burst it leaves when it vanishes.
namespace MonsterTemplates {

inline constexpr std::string_view kMonster = "Board/Monster";
inline constexpr std::string_view kDestroyEffect = "Board/MonsterDestroyEffect";

void Register(engine::Engine& engine);
// Gives the board the names of the templates registered here.
void Assign(BoardController& board);

}  // namespace MonsterTemplates
