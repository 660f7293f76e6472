#pragma once

#include <string>
#include <string_view>

#include "engine/io/Result.h"
#include "level/LevelDefinition.h"

class BoardController;
class Tile;

// A board written as text, one cell a token and one row a line, for tests and for the replay
// command. A level is a few header lines followed by its rows:
//
//     moves: 20                 default 30
//     chips: 1 2 3 4            the colours random chips are drawn from; default 1..6
//     objective: 1001 5000      up to three; without any, the level asks for more points
//                               than it can give, so it plays until its moves run out
//     stars: 1000 2000 3000     the default
//     fruits: yes               creators make fruits; also "bush: P", "mushrooms: P",
//     thiefs: 0.5 2 3           "thiefs: P MAX INTERVAL" and "short-finisher: yes"
//     1 2 3 ? ?
//     . ? H3 ?/g2 _/kq801,3
//
// A cell is its chip, then optionally "/" and its layers:
//   chip    "." hole, "_" no chip, "?" random, "1".."7" a gem or the hedgehog, "H3" "V3" "B3"
//           a horizontal liner, vertical liner or bomb of colour 3, "R" rainbow, "F" fruit,
//           "C" coin, "b1".."b3" bush; a gem may be marked "m" (mushroom) or "t" (thief,
//           followed by its counter on a printed board)
//   layers  "g1".."g3" gold, "i1".."i3" ice box, "c1".."c3" cage chain, "s1".."s3" stone,
//           "j" colour and hit points ("j31": a red blob of one hit point), "v" ivy, "e" green
//           tile, "M" monster cover, "k" creator, "f" fruit catcher, "q" a creator queue
//           ("q801,3")
// Text after "#" is a comment.
namespace BoardText {

engine::Result<LevelDefinition> Parse(std::string_view text);

// The live board in the same cell form, columns aligned; a printed board parses back as a
// level (but for specials with marks, which levels cannot hold). In the middle of a move a
// chip being destroyed prints as "*".
std::string Print(const BoardController& board);

// One cell of a live board (a null tile is a hole).
std::string CellToken(const Tile* tile);

// The same text with single spaces between cells and no comments or blank lines, so that a
// board written by hand compares with a printed one.
std::string Normalize(std::string_view text);

}  // namespace BoardText
