#pragma once

namespace engine {
class Engine;
}
class BoardController;

// The board's effect templates that move or change pieces: the debris that flies off broken
// layers (pieces with rigid bodies), the clonner's chip recolouring and emitter, the hammer's
// blow and the ivy growth. Registered by name with the engine beside the other board
// templates.
namespace BoardEffectTemplates {

void Register(engine::Engine& engine);
// Gives the board the names of the clonner, hammer and ivy templates registered here (the debris
// keep the names the board already has for its break templates).
void Assign(BoardController& board);

}  // namespace BoardEffectTemplates
