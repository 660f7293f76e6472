#pragma once

namespace engine {
class Engine;
}
class BoardController;

// The templates of what the monsters' attacks send over the board: the volcano's lava, the
// tornado's spirals, snowballs, gold, cages, seeds with their flowers, rocks and gnomes.
// Registered by name with the engine beside the other board templates; the robber needs none,
// its flying copies are made from the chip templates.
namespace MonsterAtackTemplates {

void Register(engine::Engine& engine);
// Gives the board the names of the entity templates registered here.
void Assign(BoardController& board);

}  // namespace MonsterAtackTemplates
