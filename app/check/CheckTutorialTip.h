#pragma once

#include <string>

namespace engine {
class Engine;
}
class TutorialTip;

// The in-level tutorial's look on level 1, whatever tips the game's table holds: the level
// scene plays level 1 and its tutorial shows one tip the scene gives it, the first tip a new
// player meets there: the board darkened but for the swap's cells, the hand moving from (4, 2)
// to (5, 2) and the guide's balloon at the top. The swap ends the tip, as in the game.
//
//     quillmere --scene TutorialTip
namespace CheckTutorialTip {

inline const std::string kTutorialTip = "TutorialTip";
inline constexpr int kLevel = 1;

// Level 1's first tip: swap (4, 2) with (5, 2) to line up three gems.
TutorialTip FirstTip();

void Register(engine::Engine& engine);

}  // namespace CheckTutorialTip
