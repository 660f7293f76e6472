#pragma once

#include <string>

namespace engine {
class Engine;
}
class GameController;
struct LevelDefinition;

// The bonus phase of a won level, over and over, for the window's draw benchmark
// (bench/sdl/draw-bench.sh) and the headless one: the level scene plays level 1 and wins it
// the moment it has started, all of its moves left, so the level-complete caption comes on,
// the sparks turn the moves into specials wave after wave and the board fires them. When the
// phase has written its result, the level starts again and is won again.
//
//     quillmere --scene BonusPhase --seed 7 --bench-draw 600
namespace CheckBonusPhase {

inline const std::string kBonusPhase = "BonusPhase";

// Meets every objective of the level at once through the controller's own win cheat, once
// the level has started and while it is still being played; true when it did.
bool WinAtOnce(GameController& game);

// Starts `level` again on the level scene after its bonus phase has ended: a fresh
// level-complete caption in place of the one that has played (the caption plays once in a
// scene), the level summary closed, and the level laid out anew with all of its moves.
void PlayAgain(engine::Engine& engine, GameController& game, const LevelDefinition& level);

void Register(engine::Engine& engine);

}  // namespace CheckBonusPhase
