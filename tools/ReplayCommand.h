#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelDefinition.h"

// `quillmere replay`: plays a level headless, swap by swap, and prints the board after each
// settled move, so that level designers and tests can see what a level does.
//
//     quillmere replay --level FILE --seed N --swaps "r1,c1,r2,c2;..."
//
// FILE is a level file (MS-NRBF), or a board in the board text form when it ends in ".txt"
// (board/BoardText.h). Each swap is the player's drag from (r1, c1) onto its neighbour
// (r2, c2), made once the board has settled. Before each board come the lines of what the
// move set off, when it set anything off (tools/ReplayEffects.h):
//
//     combination: liner + bomb at 3,4
//     fired: liners and bombs 4, rainbows 0: H 2,4; H 3,4; H 4,4; B 5,1
//     effects in flight: 2
//
// and, on a level with a monster, thieves or ivy, what they did (tools/ReplayTurns.h):
//
//     monster: health 12 of 15, attacks in 2 moves
//     thieves: 5 moves stolen, 10 in all
//     ivy: 7 cells, grew onto 2,3; 3,3
//
// and after the last board the level's count of fired specials and its result, once a won
// level's bonus phase has played (a lost level ends where its window would open):
//
//     result: won, 2 stars, 5430 points, 0 moves left
//     result: lost (out of moves), 1 star, 3100 points, 0 moves left
//
// `--autoplay` in place of `--swaps` lets the level play its own hint swaps to its result and
// adds the frames it played; a new player plays, and a lost level is then given up through its
// window as a player gives it up (out of moves or game over, then the level-failed window),
// with what that cost:
//
//     given up: out of moves, level failed
//     lives 5 -> 4, attempts 0 -> 1
//
// The same level, seed and swaps always print the same boards.
class ReplayCommand {
public:
    struct Swap {
        int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
        bool operator==(const Swap&) const = default;
    };

    // `args` after "replay". 0 when every swap was played or the level ended, 1 for a level
    // file that is refused or a board that does not settle, 2 for a usage error; errors are
    // one line each on `err`.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static const char* Usage();
    // The command from the game's own command line ("quillmere replay ..."), on the standard
    // streams.
    static int Main(int argc, char** argv);

    // The replay of a level record.
    static int Replay(const LevelDefinition& level, uint32_t seed, const std::vector<Swap>& swaps,
                      std::ostream& out, std::ostream& err);
    // The level plays itself (the developer autoplay: the hint swap on every settled frame) to
    // its result, bonus phase included; prints the first and the last board, the result line
    // and the frames played, and for a lost level the give-up and its cost. 1 when a lost
    // level is not given up through its window.
    static int Autoplay(const LevelDefinition& level, uint32_t seed, std::ostream& out,
                        std::ostream& err);

    // "r1,c1,r2,c2;..." of neighbouring cells; nothing, with the reason, for any other text.
    static std::optional<std::vector<Swap>> ParseSwaps(std::string_view text, std::string& error);
};
