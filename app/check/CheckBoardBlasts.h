#pragma once

#include <string>

namespace engine {
class Engine;
}

// The level scene's biggest moments, over and over, for the window's draw benchmark
// (bench/sdl/draw-bench.sh): a board of liners and bombs in the level scene, set off, left
// to clear, fall and settle, turned back into specials and set off again. Each board is the
// level scene's own (its board, its runners with their trails, particles and points
// captions), fitted to the window as a level is.
//
//     quillmere --scene SpecialsChain8 --bench-draw 600
namespace CheckBoardBlasts {

// The corner special set off: the chain spreads over the whole board.
inline const std::string kSpecialsChain8 = "SpecialsChain8";
inline const std::string kSpecialsChain16 = "SpecialsChain16";
// A bomb swapped onto the liner beside it in the middle of the board: the liner and bomb
// combination, which sets off the specials it crosses.
inline const std::string kLinerWithBomb8 = "LinerWithBomb8";
inline const std::string kLinerWithBomb16 = "LinerWithBomb16";

// Frames a settled board rests before it turns back into specials (a row a frame), and the
// specials before they go off.
inline constexpr int kRestFrames = 20;
inline constexpr int kShowFrames = 20;

// The board of `dim` x `dim` specials: horizontal liners, vertical liners and bombs in turn,
// five colours along the diagonals so that no three of a colour line up; new chips come in
// at the top row.
std::string SpecialsBoard(int dim);

void Register(engine::Engine& engine);

}  // namespace CheckBoardBlasts
