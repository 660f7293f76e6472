#pragma once

#include <vector>

#include "level/tutorial/TutorialTip.h"

namespace engine {
class Engine;
}
class GameController;
class Tutorial;
class TutorialOverlay;

namespace testing_support {

// The level scene's tutorial (TutorialScene::Build) joined to a level controller that was
// built without one (the board and powerup harnesses), with the board's geometry handed to its
// overlay as the layout would, and no tips until a test gives it some. Join it after the level
// is loaded, so that the level's own tips (the table's) stay out of the test.
//
//     BoardHarness h;
//     h.Load(kBoard);
//     Tutorial& tutorial = JoinTutorial(h.engine(), h.game());
//     tutorial.tips.push_back(SwapTip(1, {0, 1, 1, 1}));
Tutorial& JoinTutorial(engine::Engine& engine, GameController& game);
TutorialOverlay& OverlayOf(const Tutorial& tutorial);

// A tip that asks for a swap of the two cells given as (row, column) pairs, enabling them,
// opening them and ending on a spent move.
TutorialTip SwapTip(int id, const std::vector<int>& cells);
// A tip that darkens the whole screen, locks the board and ends on a tap.
TutorialTip TapTip(int id);

}  // namespace testing_support
