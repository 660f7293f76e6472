#pragma once

#include <string_view>

namespace engine {
class Engine;
}
class BoardController;

// The board's templates, built in code and registered with the engine by name: chips of
// every kind, tiles, layers and their debris, border pieces, effect runners. Each carries its
// sprite by name, so the window backend can draw it; headless they are plain state.
namespace BoardTemplates {

inline constexpr std::string_view kSelector = "Board/Selector";

// Registers every board template once per engine.
void Register(engine::Engine& engine);
// Gives the board the names of the templates registered here.
void Assign(BoardController& board);

}  // namespace BoardTemplates
